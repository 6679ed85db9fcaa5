// What a tap on the play screen means: a new find, a difference found before,
// a wrong tap on a picture, or nothing. Node-free: it reads the current pair's
// DiffDef records and the pictures' boxes, and changes nothing.
//
// The records are scanned in list order and the first one hit decides.
// Rectangles include their edges. In Vs the right-hand rectangle is tried
// before the left-hand one of the same record, so the side says which player
// found it.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

namespace play {

enum class TapKind {
    NewFind,      // a difference not found before: `index` and, in Vs, `onRight`
    FoundBefore,  // a difference already found: ignored
    Wrong,        // on a picture but on no difference: `onRight` says which picture
    Outside,      // on neither picture: ignored
};

struct TapVerdict {
    TapKind kind = TapKind::Outside;
    int index = -1;        // the record hit, for NewFind and FoundBefore
    bool onRight = false;  // NewFind in Vs: its right-hand rectangle; Wrong: the right picture
};

// `diffs` holds DiffDef records (others are skipped).
TapVerdict judgeTap(const engine::Array& diffs, engine::Vec2 point, bool versus, const engine::Rect& leftPicture,
                    const engine::Rect& rightPicture);

}  // namespace play
