// The layout check: the boxes of what a screen shows (pictures, buttons,
// counters) in world points, and the faults among them: a piece that stands
// partly outside the window, or two pieces that partly cover each other. A
// piece wholly on another (a label on its button, a button on its panel, a
// counter in its bar) is meant; so is a pair named in `meant`, and a button
// on its panel's foot while it stands between the panel's sides. Effects in
// flight (nodes running actions) and particles are left out.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

struct LayoutPiece {
    std::string name;  // the picture's file name, "number <atlas>" for a counter
    engine::Rect box;  // in world points
};

// The visible pieces under `root`, leaving out those wholly outside the window
// (put away), those that cover the whole window (backdrops) and those drawn
// before an opaque backdrop (a panel's cover hides the screen under it).
std::vector<LayoutPiece> layoutPieces(const engine::Node& root, engine::Size window);

// A pair of names whose pieces may partly cover each other, in either order.
using MeantOverlap = std::pair<std::string, std::string>;

// What may stand over what: the pairs in `anywhere` in any way; in `onEdge`,
// a piece (second) over the edge of its panel (first) only while it stands
// between the panel's sides (a button on a panel's foot, not past its corner).
struct MeantOverlaps {
    std::set<MeantOverlap> anywhere;
    std::set<MeantOverlap> onEdge;
};

// One line per fault; empty when the layout holds. The pieces named in `bands`
// may run past the window's edges (a band of art drawn edge to edge).
std::vector<std::string> layoutFaults(const std::vector<LayoutPiece>& pieces, engine::Size window,
                                      const MeantOverlaps& meant, const std::set<std::string>& bands);

// The check of the running game's screens at the window's size now, with the
// overlaps they mean, the bands of art they draw edge to edge and the scenery
// behind them named in LayoutCheck.cpp.
std::vector<std::string> screenLayoutFaults(const engine::Node& scene);
