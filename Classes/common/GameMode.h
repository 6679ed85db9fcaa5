// The mode numbers now live with the rest of the mode table.
#pragma once

#include "Classes/rules/GameMode.h"
