// PagedLayer: the paged menu screens' container and swipes.
#include "Classes/menus/PagedLayer.h"

#include "addon/PointForms.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"
#include "engine/nodes/menu/MenuItem.h"

#include <string>

namespace {
constexpr uint8_t kArrowOpacity = 255, kSpentArrowOpacity = 90;
}  // namespace

void PagedLayer::onEnterTransitionDidFinish() {
    MenuScreen::onEnterTransitionDidFinish();
    setTouchMode(kTouchPriority, true);
    setTouchEnabled(true);
}

int PagedLayer::currentPage() {
    const int stored = storedPage();
    const int page = pager_.validPage(stored);
    if (page != stored) storePage(page);
    return page;
}

void PagedLayer::addPageContainer() {
    pageContainer_ = engine::Layer::create();
    addChild(pageContainer_);
}

void PagedLayer::showCurrentPage() {
    const int page = currentPage();
    if (pageContainer_) pageContainer_->setPosition({Pager::containerX(page, longSide()), 0});
    showArrowStates(page);
}

void PagedLayer::connectPageArrows(int menuTag) {
    const std::string menu = std::to_string(menuTag);
    leftArrow_ = dynamic_cast<engine::MenuItem*>(getChildByTagPath(menu + "-2"));
    rightArrow_ = dynamic_cast<engine::MenuItem*>(getChildByTagPath(menu + "-3"));
    if (leftArrow_) leftArrow_->setHandler([this](engine::Ref*) { turnPage(-1); });
    if (rightArrow_) rightArrow_->setHandler([this](engine::Ref*) { turnPage(+1); });
    showArrowStates(currentPage());
}

void PagedLayer::turnPage(int step) {
    const int page = currentPage() + step;
    if (page < 1 || page > pager_.pageCount()) return;
    storePage(page);
    slideTo(page);
}

void PagedLayer::slideTo(int page) {
    showArrowStates(page);
    if (!pageContainer_) return;
    pageContainer_->stopAllActions();  // a slide still under way gives way to the new one
    pageContainer_->runAction(engine::MoveTo::create(kPageSlideSeconds, {Pager::containerX(page, longSide()), 0}));
}

void PagedLayer::showArrowStates(int page) {
    if (leftArrow_) leftArrow_->setOpacity(page > 1 ? kArrowOpacity : kSpentArrowOpacity);
    if (rightArrow_) rightArrow_->setOpacity(page < pager_.pageCount() ? kArrowOpacity : kSpentArrowOpacity);
}

bool PagedLayer::onTouchBegan(engine::Touch* touch) {
    pager_.touchBegan(convertTouchToNodeSpace(touch).x);
    return true;
}

void PagedLayer::onTouchMoved(engine::Touch* touch) {
    if (!pager_.swipeArmed()) return;
    const int page = pager_.touchMoved(convertTouchToNodeSpace(touch).x, currentPage());
    if (page == 0) return;
    storePage(page);
    slideTo(page);
}

void PagedLayer::onTouchEnded(engine::Touch* /*touch*/) { pager_.touchEnded(); }

void PagedLayer::onTouchCancelled(engine::Touch* /*touch*/) { pager_.touchCancelled(); }
