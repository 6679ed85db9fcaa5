// LevelLayer: the level grid: the thirty levels of the chosen stage, mode and
// season on two swipeable pages, with the stage's star sum. Every cleared
// level and the one after the highest cleared are open.
#pragma once

#include <vector>

#include "Classes/menus/LevelPage.h"
#include "Classes/menus/PagedLayer.h"
#include "Classes/rules/Levels.h"

class LevelLayer : public PagedLayer {
public:
    CK_DECLARE_CLASS();
    static constexpr int kPageCount = (rules::kLevelsPerStage + LevelPage::kLevelsPerPage - 1) / LevelPage::kLevelsPerPage;

    static LevelLayer* createNode() { return createLayer<LevelLayer>(); }
    void initResource() override;
    // Refreshes from saved progress and shows the saved page.
    void onEnter() override;
    void onExit() override;

    // Every button from saved progress.
    void updateInfo();
    // One button's state, handed to the page that holds the level.
    void updateInfo(int level, int stars, bool open);
    // The grid's saved page for the session's mode, season and stage (1 when never paged).
    int getCurrentPageNo();
    void setCurrentPageNo(int page);
    void menuActionReturn(engine::Ref* sender);

    const std::vector<LevelPage*>& pages() const { return pages_; }

protected:
    LevelLayer() : PagedLayer(kPageCount, Pager::Cancel::Disarms) {}
    friend class CKLayer;

    int storedPage() override { return getCurrentPageNo(); }
    void storePage(int page) override { setCurrentPageNo(page); }
    void backKeyAction() override { menuActionReturn(nullptr); }
    void placePages() override;

private:
    void fitTopRow();

    std::vector<LevelPage*> pages_;  // children of the page container
};
