// Points and how the counters show them.
#include "Classes/play/PlayScoring.h"

namespace play {

float scoreLabelScale(int score) {
    if (score > 999) return 0.65f;
    if (score > 99) return 0.85f;
    return 1.0f;
}

float toolCountLabelScale(int count) { return count > 1000 ? 0.85f : 1.0f; }

SignedCount signedCount(int count) {
    if (count < 0) return {-count, true};
    return {count, false};
}

}  // namespace play
