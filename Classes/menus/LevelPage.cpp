// LevelPage: a page of level buttons.
#include "Classes/menus/LevelPage.h"

#include "Classes/menus/Level.h"
#include "Classes/menus/PlaySceneEntry.h"
#include "Classes/rules/Levels.h"
#include "Classes/session/SessionHelper.h"
#include "addon/CreateNode.h"
#include "addon/PointForms.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/sprite/Sprite.h"

namespace {
// Builds a page's block of level buttons and starts play when one is pressed. initWithStart works
// out the page's range of levels and fills a menu with buttons, each tagged with its level number.
// That tag ties the rest together: updateInfo finds a button by it, placeButtons turns it back
// into a row and column, and menuActionPlay stores it in the session as the level to play.
constexpr int kRows = LevelPage::kLevelsPerPage / LevelPage::kLevelsPerRow;
constexpr const char* kLockPicture = "levelLock.png";
constexpr const char* kPressSound = "sound/button.wav";
constexpr int kButtonZOrder = 1;
constexpr int kMenuZOrder = 1;

// The button at `row` and `column`, on the reference layout.
engine::Vec2 buttonPosition(int row, int column) { return designPoint(160 + 140 * float(column), 529 - 175 * float(row)); }
}  // namespace

LevelPage* LevelPage::create(int pageIndex) {
    return addon::createNode(new LevelPage(), [pageIndex](LevelPage& page) { return page.init() && page.initWithStart(pageIndex); });
}

bool LevelPage::initWithStart(int pageIndex) {
    // Page 0 covers levels 1 to 18 and page 1 levels 19 to 36; the range may run past the stage's
    // last level, for which no button is made.
    firstLevel_ = kLevelsPerPage * pageIndex + 1;
    lastLevel_ = kLevelsPerPage * pageIndex + kLevelsPerPage;
    levels_.clear();
    engine::Menu* menu = engine::Menu::create();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kLevelsPerRow; ++column) {
            const int level = firstLevel_ + kLevelsPerRow * row + column;
            // Ends only this row, but later rows start past the limit too and stop at once. With
            // thirty levels, page 1 fills two rows and its third stays empty.
            if (level > rules::kLevelsPerStage) break;
            Level* button = createLevel(level);
            if (!button) continue;
            button->setPosition(buttonPosition(row, column));
            menu->addChild(button, kButtonZOrder, level);
            levels_.push_back(button);
        }
    }
    menu->setPosition({0, 0});
    addChild(menu, kMenuZOrder, kMenuTag);
    return true;
}

void LevelPage::placeButtons() {
    for (Level* button : levels_) {
        // Level 26 on page 1 gives index 26 - 19 = 7, so row 1, column 1. Going by the tag and not
        // by the place in levels_ keeps each button in its own cell even when an earlier one could
        // not be created.
        const int index = button->tag() - firstLevel_;
        button->setPosition(buttonPosition(index / kLevelsPerRow, index % kLevelsPerRow));
    }
}

Level* LevelPage::createLevel(int level) {
    engine::Sprite* normal = engine::Sprite::create(kLockPicture);
    engine::Sprite* selected = engine::Sprite::create(kLockPicture);
    if (!normal || !selected) return nullptr;
    Level* button = Level::create(normal, selected, this, &LevelPage::menuActionPlay);
    if (button) button->initInfo(level);
    return button;
}

void LevelPage::updateInfo(int level, int stars, bool open) {
    engine::Node* menu = getChildByTag(kMenuTag);
    if (auto* button = menu ? dynamic_cast<Level*>(menu->getChildByTag(level)) : nullptr) button->updateInfo(stars, open);
}

void LevelPage::menuActionPlay(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    engine::Audio::shared().playEffect(kPressSound);
    // enterPlayScene takes no argument, so the session carries the choice and must be set first.
    SessionHelper::sharedInstance()->levelId = button->tag();
    enterPlayScene();
}
