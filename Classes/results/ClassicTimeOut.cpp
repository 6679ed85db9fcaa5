// ClassicTimeOut: the time-out screen of Classic and Mirror.
#include "Classes/results/ClassicTimeOut.h"

CK_REGISTER_CLASS(ClassicTimeOut);

namespace {
constexpr int kMenuTag = 4;
}

void ClassicTimeOut::initResource() { initCommonResource(kMenuTag); }
