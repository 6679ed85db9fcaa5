// Pager: one finger turning full-width pages, as the choosers and the level
// grid do it. Node-free.
//
// A touch arms the pager where it begins. The first move whose x differs from
// the start turns one page toward the finger's side (right: the page before,
// left: the page after) unless the current page is the first or the last;
// there is no distance threshold, and one touch turns at most one page. The
// screen stores the new page at once and slides its pages there.
#pragma once

class Pager {
public:
    // Whether a cancelled touch disarms the pager (the level grid) or leaves it
    // armed until the next touch begins afresh (the choosers).
    enum class Cancel { Disarms, KeepsArmed };

    Pager(int pageCount, Cancel cancel) : pageCount_(pageCount), cancel_(cancel) {}

    int pageCount() const { return pageCount_; }
    // A stored page, or 1 when it lies outside 1 to pageCount (0 is "never stored").
    int validPage(int storedPage) const;
    // The x at which the container of side-by-side pages shows `page`.
    static float containerX(int page, float pageWidth) { return -pageWidth * float(page - 1); }

    void touchBegan(float x);
    // The page to turn to from `currentPage` now, or 0 for none. Disarms when it turns.
    int touchMoved(float x, int currentPage);
    void touchEnded() { swipeArmed_ = false; }
    void touchCancelled();

    bool swipeArmed() const { return swipeArmed_; }
    float touchStartX() const { return touchStartX_; }

private:
    int pageCount_;
    Cancel cancel_;
    bool swipeArmed_ = false;
    float touchStartX_ = 0;
};
