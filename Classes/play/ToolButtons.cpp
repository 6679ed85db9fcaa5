// The play screen's tools.
#include "Classes/play/ToolButtons.h"

#include "Classes/common/NumberFit.h"
#include "Classes/play/PlayNodes.h"
#include "Classes/play/PlayScoring.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKMenuItems.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/nodes/menu/Menu.h"

namespace {

constexpr const char* kDigits = "starnumber.png";
constexpr const char* kButtonSound = "sound/button.wav";
constexpr int kToolZ = 6;
constexpr float kMagnifierCountX = 930, kAddTimeCountX = 80, kCountY = 30;
// A count's room, in points: what the magnifier's count has from its place to
// the window's right edge (it is held to that edge), less a margin; the
// add-time count gets as much. A count too long for it shrinks until it fits,
// so the whole number always shows.
constexpr float kEdgeMargin = 4;
constexpr float kCountRoom = kReferenceDesignWidth * (1024 - kMagnifierCountX) / 1024 - kEdgeMargin;

void showCount(CKNumberLabel* label, int count, float describedScale) {
    if (label) showNumberIn(*label, count, kCountRoom, describedScale);
}

// One picture for all three states and the button sound, at `place` in `menu`; null when the picture is missing.
engine::MenuItem* addButton(engine::Menu& menu, const char* picture, engine::Vec2 place,
                            engine::MenuItem::Handler handler) {
    CKImageItem* button = CKImageItem::create(picture, picture, picture, kButtonSound, std::move(handler));
    if (!button) return nullptr;
    button->setPosition(place);
    menu.addChild(button, kToolZ);
    return button;
}

}  // namespace

void ToolButtons::build(engine::Node& layer, engine::Menu& menu, int magnifiers, int addTimes,
                        engine::MenuItem::Handler onMagnifier, engine::MenuItem::Handler onAddTime) {
    magnifierLabel = play::addNumberLabel(layer, kDigits, magnifiers, designPoint(kMagnifierCountX, kCountY), kToolZ);
    showMagnifiers(magnifiers);
    magnifierButton = addButton(menu, "find.png", designPoint(900, 60), std::move(onMagnifier));
    addTimeLabel = play::addNumberLabel(layer, kDigits, addTimes, designPoint(kAddTimeCountX, kCountY), kToolZ);
    showAddTimes(addTimes);
    addTimeButton = addButton(menu, "clock.png", designPoint(60, 60), std::move(onAddTime));
}

void ToolButtons::showMagnifiers(int count) { showCount(magnifierLabel, count, play::toolCountLabelScale(count)); }

void ToolButtons::showAddTimes(int count) { showCount(addTimeLabel, count, 1); }
