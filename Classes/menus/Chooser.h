// Chooser: what the season and stage choosers share: one card per page at the
// window's centre, the menu music, the return button "3-1" (and the Back key)
// and the page kept under the screen's own key.
#pragma once

#include <vector>

#include <string>

#include "Classes/menus/PagedLayer.h"

class Chooser : public PagedLayer {
public:
    void initResource() override;

    // The saved page as stored, 0 when absent.
    int getCurrentPageNumber();
    // Saves the page and flushes.
    void setCurrentPageeNumber(int page);
    void menuActionReturn(engine::Ref* sender);

protected:
    Chooser(int cardCount, const char* returnScene)
        : PagedLayer(cardCount, Pager::Cancel::KeepsArmed), cardCount_(cardCount), returnScene_(returnScene) {}

    // The storage key of the screen's page.
    virtual std::string pageKey() const = 0;
    // A new autoreleased card for id 1 to the card count, or null.
    virtual engine::Node* createCard(int id) = 0;
    virtual int cardZOrder(int /*id*/) const { return 0; }

    int storedPage() override { return getCurrentPageNumber(); }
    void storePage(int page) override { setCurrentPageeNumber(page); }
    void backKeyAction() override { menuActionReturn(nullptr); }
    void placePages() override;

private:
    int cardCount_;
    std::vector<engine::Node*> cards_;  // children of the page container, by id from 1
    const char* returnScene_;
};
