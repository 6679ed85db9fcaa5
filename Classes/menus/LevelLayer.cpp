// LevelLayer: the level grid.
#include "Classes/menus/LevelLayer.h"

#include "Classes/common/GameHelper.h"
#include "Classes/common/RowFit.h"
#include "Classes/session/SessionHelper.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/scene/Director.h"

CK_REGISTER_CLASS(LevelLayer);

namespace {
constexpr int kStarSumLabelTag = 4;
constexpr const char* kReturnButton = "5-1";
constexpr int kTitleTag = 6, kStarBoxTag = 7;
// The least room between two pieces of the top row, and between a piece and the window's side.
constexpr float kTopRowGap = 6;
}  // namespace

// The pages side by side, each one window wide, their buttons placed for the
// window; and the top row for the window.
void LevelLayer::placePages() {
    for (std::size_t index = 0; index < pages_.size(); ++index) {
        pages_[index]->setPosition({float(index) * longSide(), 0});
        pages_[index]->placeButtons();
    }
    fitTopRow();
}

// Back, title and star box (with its sum) keep clear of each other on a
// narrow window: the star box gives way to the right before the title leaves
// the middle.
void LevelLayer::fitTopRow() {
    engine::Node* back = getChildByTagPath(kReturnButton);
    engine::Node* title = getChildByTag(kTitleTag);
    engine::Node* starBox = getChildByTag(kStarBoxTag);
    engine::Node* starSum = getChildByTag(kStarSumLabelTag);
    if (!back || !title || !starBox || !starSum) return;
    fitClusters({{back}, {title}, {starBox, starSum}}, kTopRowGap,
                engine::Director::shared().winSize().width - kTopRowGap, kTopRowGap);
}

void LevelLayer::initResource() {
    const SessionHelper& session = *SessionHelper::sharedInstance();
    const int stageStars = GameHelper::getGuanKaTotalStar(session.mode, session.seasonId, session.stageId);
    if (auto* label = dynamic_cast<CKNumberLabel*>(getChildByTag(kStarSumLabelTag))) label->setNumber(stageStars);
    addPageContainer();
    pages_.clear();
    for (int index = 0; index < kPageCount; ++index) {
        LevelPage* page = LevelPage::create(index);
        if (!page) continue;
        pageContainer()->addChild(page);
        pages_.push_back(page);
    }
    placePages();
    if (auto* back = dynamic_cast<engine::MenuItem*>(getChildByTagPath(kReturnButton)))
        back->setTarget(this, &LevelLayer::menuActionReturn);
    // Play stops its own music on every way out, Back to this grid included.
    GameHelper::playMenuMusic();
}

void LevelLayer::onEnter() {
    PagedLayer::onEnter();
    updateInfo();
    showCurrentPage();
}

void LevelLayer::onExit() {
    unscheduleAll();
    PagedLayer::onExit();
}

void LevelLayer::updateInfo() {
    const SessionHelper& session = *SessionHelper::sharedInstance();
    const int passedLevel = GameHelper::getPassedLevel(session.mode, session.seasonId, session.stageId);
    for (int level = 1; level <= rules::kLevelsPerStage; ++level) {
        const int stars = GameHelper::getLevelStar(session.mode, session.seasonId, level, session.stageId);
        updateInfo(level, stars, level <= passedLevel);
    }
    if (rules::hasNextLevel(passedLevel)) updateInfo(passedLevel + 1, 0, true);
}

void LevelLayer::updateInfo(int level, int stars, bool open) {
    for (LevelPage* page : pages_) {
        if (!page->includeLevel(level)) continue;
        page->updateInfo(level, stars, open);
        return;
    }
}

int LevelLayer::getCurrentPageNo() {
    const SessionHelper& session = *SessionHelper::sharedInstance();
    return GameHelper::getPageNo(session.mode, session.seasonId, session.stageId);
}

void LevelLayer::setCurrentPageNo(int page) {
    const SessionHelper& session = *SessionHelper::sharedInstance();
    GameHelper::setPageNo(session.mode, session.seasonId, page, session.stageId);
}

void LevelLayer::menuActionReturn(engine::Ref* /*sender*/) { GameHelper::replaceSceneEffect1("ChooseGuanka"); }
