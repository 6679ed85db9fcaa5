// Chooser: the cards, page and return button of the two choosers.
#include "Classes/menus/Chooser.h"

#include "Classes/common/GameHelper.h"
#include "Classes/progress/Progress.h"
#include "addon/PointForms.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/scene/Director.h"

// Builds a paged row of cards from what the subclass supplies through createCard, cardZOrder and
// pageKey. The page container has to be added before the cards that go into it, and placePages
// then spreads them one longSide() apart. The page number is read and saved through Progress under
// the subclass's key.
void Chooser::initResource() {
    GameHelper::playMenuMusic();
    if (auto* back = dynamic_cast<engine::MenuItem*>(getChildByTagPath("3-1"))) back->setTarget(this, &Chooser::menuActionReturn);
    addPageContainer();
    showCurrentPage();
    for (int id = 1; id <= cardCount_; ++id) {
        engine::Node* card = createCard(id);
        // A null card is skipped and takes no slot in cards_, so the cards after it move up a
        // page.
        if (!card) continue;
        pageContainer()->addChild(card, cardZOrder(id));
        cards_.push_back(card);
    }
    placePages();
}

// Each card in the middle of its page.
void Chooser::placePages() {
    const engine::Size window = engine::Director::shared().winSize();
    for (std::size_t i = 0; i < cards_.size(); ++i)
        cards_[i]->setPosition({window.width / 2 + float(i) * longSide(), window.height / 2});
}

int Chooser::getCurrentPageNumber() { return Progress::chooserPage(pageKey()); }

void Chooser::setCurrentPageeNumber(int page) {
    Progress::setChooserPage(pageKey(), page);
}

void Chooser::menuActionReturn(engine::Ref* /*sender*/) { GameHelper::replaceSceneEffect1(returnScene_); }
