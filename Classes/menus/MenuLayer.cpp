// MenuLayer: the mode menu.
#include "Classes/menus/MenuLayer.h"

#include <vector>

#include "Classes/common/GameHelper.h"
#include "Classes/common/RowFit.h"
#include "Classes/menus/ModeLocks.h"
#include "Classes/menus/PlaySceneEntry.h"
#include "Classes/rules/Unlocks.h"
#include "Classes/session/SessionHelper.h"
#include "addon/GameLanguage.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/scene/Director.h"

// Runs the mode menu: gives each mode's button its handler, shows the season's stars and lets a
// mode be entered only if the unlock rules allow it. initResource reads the star total into
// seasonStars_, and the label, the locks and modeAllowed all work from that one value. A press
// goes through enter, which checks the mode, writes it to the session and goes on to the stage
// chooser or straight into play.
CK_REGISTER_CLASS(MenuLayer);

namespace {
constexpr int kStarsLabelTag = 4;
constexpr const char* kReturnButton = "5-1";
constexpr int kStarBoxTag = 6;
// The rows of mode buttons, the bottom one first.
const std::vector<std::vector<const char*>> kModeRows = {{"5-5", "5-6"}, {"5-2", "5-3", "5-4"}};
// The least room between two mode buttons, and between a button and the window's side or the star box.
constexpr float kModeGap = 6;

float middleOf(const std::vector<engine::Node*>& row) {
    // The row must not be empty, since front and back need an element; layOutModes skips empty
    // rows before calling this. Outer edges at 100 and 500 give 300.
    return (row.front()->boundingBox().minX() + row.back()->boundingBox().maxX()) / 2;
}
}  // namespace

void MenuLayer::initResource() {
    if (auto* item = dynamic_cast<engine::MenuItem*>(getChildByTagPath(kReturnButton)))
        item->setTarget(this, &MenuLayer::menuActionReturn);
    // Each mode's button enters it, as its menuActionPlay... operation does.
    for (const rules::Mode& mode : rules::modes())
        if (auto* item = dynamic_cast<engine::MenuItem*>(getChildByTagPath(mode.menuButton)))
            item->setHandler([this, number = mode.number](engine::Ref*) { enter(number); });
    seasonStars_ = GameHelper::getTotalStar(SessionHelper::sharedInstance()->seasonId);
    if (auto* stars = dynamic_cast<CKNumberLabel*>(getChildByTag(kStarsLabelTag))) stars->setNumber(seasonStars_);
    ModeLocks::show(*this, seasonStars_);
    layOutModes();
    GameHelper::playMenuMusic();
}

void MenuLayer::layOutModes() {
    const engine::Size window = engine::Director::shared().winSize();
    std::vector<std::vector<engine::Node*>> rows;
    for (const auto& paths : kModeRows) {
        std::vector<std::vector<engine::Node*>> buttons;
        std::vector<engine::Node*> row;
        for (const char* path : paths)
            if (engine::Node* button = getChildByTagPath(path)) {
                buttons.push_back({button});
                row.push_back(button);
            }
        if (row.empty()) continue;
        // Taken before fitClusters can move the buttons, so that the row can be brought back to
        // the same middle.
        const float middle = middleOf(row);
        if (fitClusters(buttons, kModeGap, window.width - kModeGap, kModeGap)) {
            // If fitting took the middle from 400 to 380, back is 20 and every button in the row
            // moves right by 20, which keeps the spacing just fitted.
            const engine::Vec2 back{middle - middleOf(row), 0};
            for (engine::Node* button : row) button->setPosition(button->position() + back);
        }
        // row is moved from here and must not be read afterwards; the next pass makes its own.
        rows.push_back(std::move(row));
    }
    const engine::Node* starBox = getChildByTag(kStarBoxTag);
    // The rows must end below the star box, or below the window's top edge when there is none.
    const float below = starBox ? starBox->boundingBox().minY() - kModeGap : window.height - kModeGap;
    fitColumn(rows, kModeGap, below, kModeGap);
}

void MenuLayer::menuActionReturn(engine::Ref* /*sender*/) { GameHelper::replaceSceneEffect1("ChooseSeason"); }

void MenuLayer::menuActionPlayClassic(engine::Ref* /*sender*/) { enter(GameModeClassic); }

void MenuLayer::menuActionPlayMirror(engine::Ref* /*sender*/) { enter(GameModeMirror); }

void MenuLayer::menuActionPlayUnless(engine::Ref* /*sender*/) { enter(GameModeUnless); }

void MenuLayer::menuActionPlayVS(engine::Ref* /*sender*/) { enter(GameModeVs); }

void MenuLayer::menuActionPlayFree(engine::Ref* /*sender*/) { enter(GameModeFree); }

bool MenuLayer::modeAllowed(GameMode mode) const {
    if (rules::modeOpen(mode, seasonStars_)) return true;
    // The text key ends in the mode's number, so mode 3 asks for "unlock.refused.3"; a mode that
    // can be refused needs a text under its own key.
    engine::messageBox(gameText("unlock.refused." + std::to_string(mode)), gameText("unlock.messageTitle"));
    return false;
}

void MenuLayer::enter(GameMode mode) {
    if (!modeAllowed(mode)) return;
    // Written only after the check, so a refused press leaves the session's mode as it was, and
    // before the scene change, because the stage chooser reads it for its page key and star sums.
    SessionHelper::sharedInstance()->mode = mode;
    if (rules::modeFor(mode).wayIn == rules::WayIn::StageChooser)
        GameHelper::replaceSceneEffect1("ChooseGuanka");
    else
        enterPlayScene();
}
