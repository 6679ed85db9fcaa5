// PagedLayer: a menu screen whose pages stand side by side in one container,
// one window-wide page each, turned by swipes (Pager) and remembered in saved
// progress. Once its entering transition has finished the screen takes the
// touches that no menu claims (priority 1000, swallowed); it gives them up
// when it leaves.
#pragma once

#include "Classes/menus/MenuScreen.h"
#include "Classes/menus/PageArrows.h"
#include "Classes/menus/Pager.h"
#include "Classes/common/ScreenLayout.h"

class PagedLayer : public MenuScreen, public ShapeFollower {
public:
    static constexpr int kTouchPriority = 1000;
    static constexpr float kPageSlideSeconds = 0.5f;

    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    engine::Layer* pageContainer() const { return pageContainer_; }
    const Pager& pager() const { return pager_; }
    // The saved page; one outside the screen's pages is replaced by 1 and saved.
    int currentPage();
    // One page on (+1) or back (-1), as a swipe turns it; nothing past either end.
    void turnPage(int step);
    const PageArrows& arrows() const { return arrows_; }
    // A page is one window wide: the pages and the container move to the new width.
    void followNewShape() override;

protected:
    PagedLayer(int pageCount, Pager::Cancel cancel) : pager_(pageCount, cancel) {}

    // The saved page as stored (0 or anything else when never or badly stored).
    virtual int storedPage() = 0;
    // Saves the page and flushes.
    virtual void storePage(int page) = 0;

    // Makes the container and adds it to the screen, with the arrow buttons.
    void addPageContainer();
    // Places the container on the current page at once.
    void showCurrentPage();
    // Places the pages (or the cards on them) in the container for the window's size now.
    virtual void placePages() = 0;

private:
    Pager pager_;
    void slideTo(int page);

    engine::Layer* pageContainer_ = nullptr;  // a child of the screen
    PageArrows arrows_;
};
