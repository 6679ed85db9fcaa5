// Multi-file interface assets: the decoration frames sheet (a picture and its
// frame list, read by sprite batches) and the star burst particles (a particle
// property list and its texture).
#pragma once

#include "tools/assetgen/Job.h"

namespace assetgen::ui {

// "uisheet.png" and "uisheet.plist".
Job framesSheetJob();
// "star.plist" and "starparticle.png".
Job starParticlesJob();

}  // namespace assetgen::ui
