// Paging by swipes, without nodes: which page a touch turns to, and when.
#include <gtest/gtest.h>

#include "Classes/menus/Pager.h"

namespace {

TEST(Pager, OneTouchTurnsOnePageHoweverFarItTravels) {
    Pager pager(4, Pager::Cancel::KeepsArmed);
    pager.touchBegan(500);
    EXPECT_EQ(pager.touchMoved(499.5f, 2), 3);  // the first move left turns at once: no threshold
    EXPECT_FALSE(pager.swipeArmed());
    // The first move used up the touch, so later positions on either side of the start answer 0
    // until touchBegan arms the pager again.
    for (float x : {400.f, 100.f, -900.f, 900.f}) EXPECT_EQ(pager.touchMoved(x, 3), 0) << x;
    pager.touchEnded();
    pager.touchBegan(100);
    EXPECT_EQ(pager.touchMoved(300, 3), 2);  // a new touch, to the right: the page before
}

TEST(Pager, TheEndPagesRefuseToTurnPastThemselvesAndStayArmed) {
    struct Case {
        int page;
        float toX;
        int turnsTo;
    };
    // Each touch starts at x 500, so 600 is a move right and 400 a move left. Page 1 to 600 would
    // need page 0 and answers 0; page 2 at 500 has not moved, so it turns nowhere either.
    const Case cases[] = {{1, 600, 0}, {1, 400, 2}, {4, 400, 0}, {4, 600, 3}, {2, 500, 0}};
    for (const Case& c : cases) {
        Pager pager(4, Pager::Cancel::KeepsArmed);
        pager.touchBegan(500);
        EXPECT_EQ(pager.touchMoved(c.toX, c.page), c.turnsTo) << "page " << c.page << " to x " << c.toX;
        EXPECT_EQ(pager.swipeArmed(), c.turnsTo == 0);
    }
}

TEST(Pager, OnlyTheGridsCancelledTouchDisarms) {
    for (auto [cancel, armedAfter] : {std::pair{Pager::Cancel::Disarms, false}, {Pager::Cancel::KeepsArmed, true}}) {
        Pager pager(2, cancel);
        pager.touchBegan(10);
        pager.touchCancelled();
        EXPECT_EQ(pager.swipeArmed(), armedAfter);
        // From 10 to 0 is a move left, so a pager still armed turns page 1 to 2.
        EXPECT_EQ(pager.touchMoved(0, 1), armedAfter ? 2 : 0);
    }
    Pager pager(2, Pager::Cancel::KeepsArmed);
    EXPECT_EQ(pager.touchMoved(0, 1), 0);  // no touch has begun
}

TEST(Pager, StoredPagesOutsideTheRangeReadAsTheFirst) {
    // With three pages, 4 is not clamped to 3: it falls back to 1, as 0 and negatives do.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {3, 3}, {4, 1}, {-2, 1}, {1 << 30, 1}};
    Pager pager(3, Pager::Cancel::KeepsArmed);
    for (auto [stored, page] : cases) EXPECT_EQ(pager.validPage(stored), page) << stored;
    EXPECT_EQ(Pager::containerX(1, 568), 0);
    // Page 3 lies two widths along: -(3 - 1) * 568 = -1136.
    EXPECT_EQ(Pager::containerX(3, 568), -1136);
}

}  // namespace
