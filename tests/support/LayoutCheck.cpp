// Collects a screen's pieces and finds where they collide.
#include "tests/support/LayoutCheck.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "addon/NodeServices.h"
#include "engine/nodes/label/LabelAtlas.h"
#include "engine/nodes/layer/LayerColor.h"
#include "engine/nodes/particles/ParticleSystem.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace {

// Overlaps the screens mean, by the two pieces' names.
const MeantOverlaps kMeantOverlaps = {{
    {"jinengbg.png", "coinjia.png"},            // the skills panel's coin counter on the band's edge
    {"jinengbg.png", "number coinshowNum.png"},
    {"clock.png", "number starnumber.png"},     // a tool's count on the button's corner
    {"find.png", "number starnumber.png"},
    {"showWhich.png", "number starnumber.png"}, // the Vs pair count's "/5": its clear margin over the number
    {"pausetu.png", "menuIcon.png"},            // the pause title's empty margin over the buttons
    {"pausetu.png", "play.png"},
    {"clearPanel.png", "coinjia.png"},          // the result's coin counter on the panel's edge
    {"vsSideRed.png", "red.png"},               // each player's badge on the top of the card
    {"vsSideBlue.png", "blue.png"},
}, {
    {"clearPanel.png", "restart.png"},          // the result's buttons on the panel's foot
    {"clearPanel.png", "menuIcon.png"},
    {"clearPanel.png", "nextIcon.png"},
}};
// The menus' decorations (clouds, sparkles, the sun) from their sheet: scenery behind the pieces.
const std::set<std::string> kScenery = {"uisheet.png"};
// Art drawn edge to edge, past the window's sides.
const std::set<std::string> kBands = {"jinengbg.png"};


// Less than this (points) is rounding, not a fault.
constexpr float kSlack = 0.75f;

std::string fileNameOf(const engine::Texture* texture) {
    return texture ? std::filesystem::path(texture->path()).filename().string() : std::string("(no picture)");
}

bool contains(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    const float width = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float height = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return width > kSlack && height > kSlack;
}

bool disjoint(const engine::Rect& a, const engine::Rect& b) { return !overlap(a, b); }

bool betweenSides(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack;
}

bool named(const std::set<MeantOverlap>& pairs, const LayoutPiece& a, const LayoutPiece& b) {
    return pairs.count({a.name, b.name}) > 0 || pairs.count({b.name, a.name}) > 0;
}

std::string describe(const LayoutPiece& piece) {
    std::ostringstream text;
    text << piece.name << " [" << piece.box.minX() << ".." << piece.box.maxX() << " x " << piece.box.minY() << ".."
         << piece.box.maxY() << "]";
    return text.str();
}

// A node that paints the whole window: what was drawn before it is hidden.
bool coversWindow(const engine::Node& node, const engine::Rect& box, const engine::Rect& window) {
    const bool paints = dynamic_cast<const engine::Sprite*>(&node) || dynamic_cast<const engine::LayerColor*>(&node);
    return paints && node.opacity() == 255 && contains(box, window);
}

void take(const engine::Node& node, const engine::Rect& window, std::vector<LayoutPiece>& pieces) {
    const engine::Rect box = NodeServices::worldBoundingBox(node);
    if (coversWindow(node, box, window)) {
        pieces.clear();
        return;
    }
    std::string name;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) name = fileNameOf(sprite->texture());
    if (const auto* label = dynamic_cast<const engine::LabelAtlas*>(&node))
        name = "number " + fileNameOf(label->texture());
    if (!name.empty() && box.size.width > 0 && box.size.height > 0 && overlap(box, window) && !contains(box, window))
        pieces.push_back({name, box});
}

// In drawing order: the children below the node, the node, the children above.
void collect(const engine::Node& node, const engine::Rect& window, std::vector<LayoutPiece>& pieces) {
    // Effects in flight (a find's ring, a penalty flying off) are no part of the layout.
    if (!node.isVisible() || node.opacity() == 0 || dynamic_cast<const engine::ParticleSystem*>(&node) ||
        node.numberOfRunningActions() > 0)
        return;
    const std::vector<engine::Node*>& children = node.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i) collect(*children[i], window, pieces);
    take(node, window, pieces);
    for (; i < children.size(); ++i) collect(*children[i], window, pieces);
}

}  // namespace

std::vector<LayoutPiece> layoutPieces(const engine::Node& root, engine::Size window) {
    std::vector<LayoutPiece> pieces;
    collect(root, engine::Rect{{0, 0}, window}, pieces);
    return pieces;
}

std::vector<std::string> layoutFaults(const std::vector<LayoutPiece>& pieces, engine::Size window,
                                      const MeantOverlaps& meant, const std::set<std::string>& bands) {
    std::vector<std::string> faults;
    const engine::Rect whole{{0, 0}, window};
    for (const LayoutPiece& piece : pieces)
        if (!bands.count(piece.name) && !contains(whole, piece.box)) faults.push_back(describe(piece) + " stands outside the window");
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const LayoutPiece& a = pieces[i];
            const LayoutPiece& b = pieces[j];
            if (disjoint(a.box, b.box) || contains(a.box, b.box) || contains(b.box, a.box)) continue;
            if (named(meant.anywhere, a, b)) continue;
            if (named(meant.onEdge, a, b)) {
                const bool aIsPanel = meant.onEdge.count({a.name, b.name}) > 0;
                const LayoutPiece& panel = aIsPanel ? a : b;
                const LayoutPiece& piece = aIsPanel ? b : a;
                if (betweenSides(panel.box, piece.box)) continue;
                faults.push_back(describe(piece) + " stands past the side of " + describe(panel));
                continue;
            }
            faults.push_back(describe(a) + " and " + describe(b) + " cover each other");
        }
    return faults;
}

std::vector<std::string> screenLayoutFaults(const engine::Node& scene) {
    const engine::Size window = engine::Director::shared().winSize();
    std::vector<LayoutPiece> pieces = layoutPieces(scene, window);
    std::erase_if(pieces, [](const LayoutPiece& piece) { return kScenery.count(piece.name) > 0; });
    return layoutFaults(pieces, window, kMeantOverlaps, kBands);
}
