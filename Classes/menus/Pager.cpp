// Pager: paging by swipes.
#include "Classes/menus/Pager.h"

// Decides from x positions alone whether a touch turns the page, and to which one.
int Pager::validPage(int storedPage) const { return storedPage >= 1 && storedPage <= pageCount_ ? storedPage : 1; }

void Pager::touchBegan(float x) {
    touchStartX_ = x;
    swipeArmed_ = true;
}

int Pager::touchMoved(float x, int currentPage) {
    if (!swipeArmed_ || x == touchStartX_) return 0;
    const int target = x > touchStartX_ ? currentPage - 1 : currentPage + 1;
    // A move past either end leaves the pager armed, so the same touch can still turn the page by
    // crossing to the other side of its start.
    if (target < 1 || target > pageCount_) return 0;
    swipeArmed_ = false;
    return target;
}

void Pager::touchCancelled() {
    if (cancel_ == Cancel::Disarms) swipeArmed_ = false;
}
