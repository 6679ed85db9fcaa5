// FindDiffGameHelper: where the screen's pieces stand at the window's size
// now, by the layout rule of addon/PointForms. The corner pieces hold to
// their corners; the counters between them hold to the centre and slide off
// the corners where they would run into them; the tools sit in the bottom bar
// under the pictures; the pictures and the time bar stand about the centre
// line. On the 16:9 reference every piece stands at its described point.
#include "Classes/play/FindDiffGameHelper.h"

#include <algorithm>

#include "Classes/common/RowFit.h"
#include "Classes/data/DiffDef.h"
#include "Classes/play/MissedReveal.h"
#include "Classes/play/Pause.h"
#include "Classes/play/PlayGeometry.h"
#include "Classes/play/PlayNodes.h"
#include "Classes/play/Round.h"
#include "Classes/rules/Modes.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/base/NotificationCenter.h"
#include "engine/nodes/layer/LayerColor.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/nodes/progress/ProgressTimer.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/scene/Director.h"

namespace {

// The least room between two pieces of the top bar that slide.
constexpr float kRowGap = 4;

using Piece = play::HudPiece;
using Cluster = std::vector<Piece>;

bool shown(const engine::Node* node) { return node && node->isVisible(); }

void place(const Piece& piece, HeldTo side, float slide = 0) {
    if (piece.node) piece.node->setPosition(heldPoint(piece.x, piece.y, side) + engine::Vec2{slide, 0});
}

// The span the shown pieces of a cluster cover now.
std::optional<RowSpan> spanOf(const Cluster& cluster) {
    std::optional<RowSpan> span;
    for (const Piece& piece : cluster) {
        if (!shown(piece.node)) continue;
        const engine::Rect box = piece.node->boundingBox();
        if (!span) span = RowSpan{box.minX(), box.maxX()};
        span->minX = std::min(span->minX, box.minX());
        span->maxX = std::max(span->maxX, box.maxX());
    }
    return span;
}

// Places the clusters held to the centre, then slides them into the room left between the corners.
bool fitBetweenCorners(const std::vector<Cluster>& clusters, float minX, float maxX) {
    std::vector<std::vector<engine::Node*>> nodes;
    for (const Cluster& cluster : clusters) {
        nodes.emplace_back();
        for (const Piece& piece : cluster) {
            place(piece, HeldTo::Centre);
            nodes.back().push_back(piece.node);
        }
    }
    return fitClusters(nodes, minX + kRowGap, maxX - kRowGap, kRowGap);
}

// How much wider the clusters are, side by side, than the room fitBetweenCorners gives them.
float excessWidth(const std::vector<Cluster>& clusters, float minX, float maxX) {
    float width = -kRowGap;
    for (const Cluster& cluster : clusters)
        if (const std::optional<RowSpan> span = spanOf(cluster)) width += span->maxX - span->minX + kRowGap;
    return width - (maxX - minX - 2 * kRowGap);
}

float rightmostOf(std::initializer_list<const engine::Node*> nodes, float none) {
    float edge = none;
    for (const engine::Node* node : nodes)
        if (shown(node)) edge = std::max(edge, node->boundingBox().maxX());
    return edge;
}

float leftmostOf(std::initializer_list<const engine::Node*> nodes, float none) {
    float edge = none;
    for (const engine::Node* node : nodes)
        if (shown(node)) edge = std::min(edge, node->boundingBox().minX());
    return edge;
}

}  // namespace

void FindDiffGameHelper::listenForNewShapes() {
    engine::NotificationCenter::shared().addObserver(this, [this](engine::Ref*) { layOut(); },
                                                     engine::Director::kDesignSizeChanged);
}

void FindDiffGameHelper::layOut() {
    const engine::Size window = engine::Director::shared().winSize();
    winWidth = window.width;
    winHeight = window.height;
    if (backdrop) backdrop->setContentSize(window);
    for (engine::Sprite* bar : {topBar, bottomBar})
        if (bar) {
            bar->setPosition({window.width / 2, bar->position().y});
            bar->setScaleX(longSide() / bar->contentSize().width);
        }
    layOutTopRow();
    layOutTools();
    placePictures();
    const engine::Vec2 centre{winWidth / 2, winHeight / 2};
    if (timeBar) timeBar->setPosition(centre);
    if (engine::Node* frame = getChildByTag(kTimerFrameTag)) frame->setPosition(centre);
    if (pauseLayer) pauseLayer->layOut();
}

void FindDiffGameHelper::layOutTopRow() {
    place({coinIcon, 850, 720}, HeldTo::Right);
    place({coinLabel, 800, 695}, HeldTo::Right);
    showCoins();
    place({pauseButton, 950, 720}, HeldTo::Right);
    place({timeFrame, 15, 720}, HeldTo::Left);
    vsCounters.placePairCounter();
    const float leftEnd = rightmostOf({timeFrame, vsCounters.pictureLabel, vsCounters.pairBadge}, 0);
    const float rightEnd = leftmostOf({coinIcon, coinLabel, pauseButton}, engine::Director::shared().winSize().width);

    Cluster lights;
    for (int i = 0; engine::Node* light = getChildByTag(kLightTagBase + i); ++i) {
        const rules::LightPlace at = rules::lightPlace(rules::modeFor(round_.mode()), i);
        lights.push_back({light, float(at.x), float(at.y)});
    }
    if (round_.settings().versus) {
        vsCounters.showPointsWhole();
        const std::vector<Cluster> row = {vsCounters.leftSide(), lights, vsCounters.rightSide()};
        if (!fitBetweenCorners(row, leftEnd, rightEnd)) {
            // No room beside the pair's number: it goes down to the bottom bar (Vs has no tools there).
            moveToBottomMiddle(vsCounters.pairCounter());
            if (!fitBetweenCorners(row, 0, rightEnd)) {
                // Points too long for the bar even so shrink until the row fits.
                vsCounters.shrinkPoints(excessWidth(row, 0, rightEnd));
                fitBetweenCorners(row, 0, rightEnd);
            }
        }
        vsCounters.keepSlides();
        return;
    }
    // The points (random modes) or the pair's number (levels of several pairs), then the lights.
    const Cluster counter = round_.settings().randomPictures ? Cluster{{scoreBadge, 370, 710}, {scoreLabel, 420, 695}}
                                                             : Cluster{{pairLabel, 405, 718}};
    if (fitBetweenCorners({counter, lights}, leftEnd, rightEnd)) return;
    // No room for both: the counter goes down to the middle of the bottom bar, the lights keep the top.
    fitBetweenCorners({lights}, leftEnd, rightEnd);
    moveToBottomMiddle(counter);
}

void FindDiffGameHelper::moveToBottomMiddle(const std::vector<play::HudPiece>& cluster) {
    const float down = heldPoint(0, 710, HeldTo::Left).y - (bottomBar ? bottomBar->boundingBox().midY() : 0);
    for (const Piece& piece : cluster) place(piece, HeldTo::Centre);
    const std::optional<RowSpan> span = spanOf(cluster);
    const float across = span ? engine::Director::shared().winSize().width / 2 - (span->minX + span->maxX) / 2 : 0;
    for (const Piece& piece : cluster)
        if (piece.node) piece.node->setPosition(piece.node->position() + engine::Vec2{across, -down});
}

// The tools at their bottom corners, lowered where they would reach above the bottom bar onto the pictures.
void FindDiffGameHelper::layOutTools() {
    const float barTop = bottomBar ? bottomBar->boundingBox().maxY() : 0;
    const auto corner = [this, barTop](engine::Node* button, Piece count, HeldTo side, float x) {
        place({button, x, 60}, side);
        place(count, side);
        if (!button || !bottomBar) return;
        const float lower = std::max(0.0f, button->boundingBox().maxY() - barTop);
        for (engine::Node* node : {button, count.node})
            if (node) node->setPosition(node->position() - engine::Vec2{0, lower});
    };
    corner(tools.addTimeButton, {tools.addTimeLabel, 80, 30}, HeldTo::Left, 60);
    corner(tools.magnifierButton, {tools.magnifierLabel, 930, 30}, HeldTo::Right, 900);
    firstFindHint.placeBetween(rightmostOf({tools.addTimeButton, tools.addTimeLabel}, 0),
                               leftmostOf({tools.magnifierButton, tools.magnifierLabel},
                                          engine::Director::shared().winSize().width));
}

// The pictures about the centre line; the patches, the differences' places,
// what the latest taps set off and a reveal of missed differences go with them.
void FindDiffGameHelper::placePictures() {
    const float w = winWidth, h = winHeight;
    const auto move = [h](engine::Node* node, float x) -> engine::Vec2 {
        const engine::Vec2 by = engine::Vec2{x, h / 2} - node->position();
        node->setPosition({x, h / 2});
        return by;
    };
    if (!leftPicture || !rightPicture) return;
    const engine::Vec2 leftBy = move(leftPicture, play::leftPictureX(w));
    const engine::Vec2 rightBy = move(rightPicture, play::rightPictureX(w));
    if (leftBy == engine::Vec2{} && rightBy == engine::Vec2{}) return;
    for (std::size_t i = 0; i < round_.diffCount(); ++i) {
        if (engine::Node* patch = getChildByTag(kPatchTagBase + int(i)))
            patch->setPosition(patch->position() + rightBy);
        if (DiffDef* diff = round_.diff(i)) {
            diff->rightRect.origin = diff->rightRect.origin + rightBy;
            diff->leftRect.origin = diff->leftRect.origin + leftBy;
        }
    }
    pictureEffects.follow(leftBy, rightBy);
    if (missedReveal) missedReveal->setOutlines(missedOutlines());
}
