// Creating the one session record.
#include "Classes/session/SessionHelper.h"

template class Singleton<SessionHelper>;
