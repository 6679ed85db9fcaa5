// PagedLayer: the paged menu screens' container and swipes.
#include "Classes/menus/PagedLayer.h"

#include "addon/PointForms.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"

// Keeps a row of pages in step with the saved page number. Touches go to the Pager, which answers
// with a target page, and the arrows come in through turnPage; both end in slideTo. That saves the
// page before moving the container, so currentPage already gives the new page while the slide
// still runs. Until addPageContainer has run, only the saved number changes.
void PagedLayer::onEnterTransitionDidFinish() {
    MenuScreen::onEnterTransitionDidFinish();
    setTouchMode(kTouchPriority, true);
    setTouchEnabled(true);
}

int PagedLayer::currentPage() {
    const int stored = storedPage();
    const int page = pager_.validPage(stored);
    // Written back only when it had to be corrected, so an ordinary read causes no save. With 4
    // pages, a stored 7 becomes 1.
    if (page != stored) storePage(page);
    return page;
}

void PagedLayer::addPageContainer() {
    pageContainer_ = engine::Layer::create();
    addChild(pageContainer_);
    arrows_.build(*this, [this](int step) { turnPage(step); });
}

void PagedLayer::turnPage(int step) {
    const int page = currentPage() + step;
    if (page >= 1 && page <= pager_.pageCount()) slideTo(page);
}

void PagedLayer::showCurrentPage() {
    if (pageContainer_) pageContainer_->setPosition({Pager::containerX(currentPage(), longSide()), 0});
}

void PagedLayer::followNewShape() {
    placePages();
    arrows_.place(*this);
    // A slide under way was aimed at an x worked out from the old width, and would pull the
    // container away from the position set next.
    if (pageContainer_) pageContainer_->stopAllActions();
    showCurrentPage();
}

bool PagedLayer::onTouchBegan(engine::Touch* touch) {
    pager_.touchBegan(convertTouchToNodeSpace(touch).x);
    return true;
}

void PagedLayer::onTouchMoved(engine::Touch* touch) {
    // Once a touch has turned its page, its further moves stop here without reading the saved page
    // again.
    if (!pager_.swipeArmed()) return;
    const int page = pager_.touchMoved(convertTouchToNodeSpace(touch).x, currentPage());
    if (page != 0) slideTo(page);
}

void PagedLayer::slideTo(int page) {
    storePage(page);
    if (!pageContainer_) return;
    pageContainer_->stopAllActions();  // a slide still under way gives way to the new one
    pageContainer_->runAction(engine::MoveTo::create(kPageSlideSeconds, {Pager::containerX(page, longSide()), 0}));
}

void PagedLayer::onTouchEnded(engine::Touch* /*touch*/) { pager_.touchEnded(); }

void PagedLayer::onTouchCancelled(engine::Touch* /*touch*/) { pager_.touchCancelled(); }
