// Registration of the "Layer" kind.
#include "addon/kinds/CKLayer.h"

CK_REGISTER_CLASS_AS(CKLayer, "Layer");
