// Registration of the "Node" kind.
#include "addon/kinds/CKNode.h"

CK_REGISTER_CLASS_AS(CKNode, "Node");
