// Tap judging over the current pair's differences.
#include "Classes/play/TapJudge.h"

#include "Classes/data/DiffDef.h"

namespace play {

// Tries the records before the picture boxes, so a tap inside a difference is not judged Wrong
// even though it also lies on a picture.
TapVerdict judgeTap(const engine::Array& diffs, engine::Vec2 point, bool versus, const engine::Rect& leftPicture,
                    const engine::Rect& rightPicture) {
    for (std::size_t i = 0; i < diffs.size(); ++i) {
        const auto* diff = dynamic_cast<const DiffDef*>(diffs.at(i));
        if (!diff) continue;
        const bool onRight = diff->rightRect.contains(point);
        if (!onRight && !diff->leftRect.contains(point)) continue;
        TapVerdict verdict;
        verdict.kind = diff->found ? TapKind::FoundBefore : TapKind::NewFind;
        verdict.index = static_cast<int>(i);
        // Outside Vs the side is dropped: a hit on the right-hand rectangle still reports false.
        verdict.onRight = versus && onRight;
        return verdict;
    }
    TapVerdict verdict;
    // The index stays -1 from here on, and the right picture wins where both boxes contain the
    // point.
    if (rightPicture.contains(point)) {
        verdict.kind = TapKind::Wrong;
        verdict.onRight = true;
    } else if (leftPicture.contains(point)) {
        verdict.kind = TapKind::Wrong;
    }
    return verdict;
}

}  // namespace play
