// The play scene's layout arithmetic.
#include "Classes/play/PlayGeometry.h"

#include <algorithm>

#include "addon/PointForms.h"

namespace play {

namespace {
// Half the gap between the two picture centres, shared by both functions below so that they stay
// symmetric about the centre line. While the cap does not apply, a window 800 wide gives 200, so
// the centres stand at 200 and 600.
float halfPictureDistance(float width) { return std::min(width / 4, kReferenceDesignWidth / 4); }
}  // namespace

float leftPictureX(float width) { return width / 2 - halfPictureDistance(width); }
float rightPictureX(float width) { return width / 2 + halfPictureDistance(width); }

engine::Vec2 patchCentre(float width, float height, engine::Size picture, const engine::Rect& diff) {
    // The y axis turns over here: the difference is measured down from the picture's top edge, the
    // window up from its bottom. A picture 400 tall in a window 600 tall has its top edge at 500,
    // so a difference at y 50 and 20 tall is centred at 500 - 50 - 10 = 440.
    return {rightPictureX(width) - 0.5f * picture.width + 0.5f * diff.size.width + diff.origin.x,
            0.5f * height + 0.5f * picture.height - diff.origin.y - 0.5f * diff.size.height};
}

engine::Rect rightRectFor(float width, float height, engine::Size picture, const engine::Rect& diff) {
    const engine::Vec2 centre = patchCentre(width, height, picture, diff);
    return {centre.x - diff.size.width / 2, centre.y - diff.size.height / 2, diff.size.width, diff.size.height};
}

engine::Rect leftRectFor(const engine::Rect& rightRect, float width) {
    engine::Rect left = rightRect;
    left.origin.x -= rightPictureX(width) - leftPictureX(width);
    return left;
}

engine::Rect mirroredLeftRectFor(const engine::Rect& rightRect, float width) {
    engine::Rect left = rightRect;
    // Reflected about the window's centre line, the right edge becomes the left one: in a window
    // 800 wide, a box from 500 to 540 lands on 260 to 300.
    left.origin.x = width - rightRect.origin.x - rightRect.size.width;
    return left;
}

bool diffFitsPicture(const engine::Rect& diff, engine::Size picture) {
    return diff.size.width > 0 && diff.size.height > 0 && diff.origin.x >= 0 && diff.origin.y >= 0 &&
           diff.maxX() <= picture.width && diff.maxY() <= picture.height;
}

float coverScale(engine::Size window, engine::Size picture) {
    if (picture.width <= 0 || picture.height <= 0 || window.width <= 0 || window.height <= 0) return 1;
    const float windowRatio = std::max(window.width, window.height) / std::min(window.width, window.height);
    // A picture relatively narrower than a landscape window is scaled by width and overflows in
    // height: 400 x 300 in 1600 x 800 compares 1.33 with 2 and scales by 4, to 1600 x 1200.
    return picture.width / picture.height < windowRatio ? window.width / picture.width
                                                        : window.height / picture.height;
}

}  // namespace play
