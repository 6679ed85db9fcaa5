// The one pixel density shared by the asset tool and the texture loader:
// pictures are made at this many pixels per design point, so a texture's
// content size in points is its pixel size divided by it.
#pragma once

namespace engine {

inline constexpr float kPixelsPerPoint = 2.0f;

}  // namespace engine
