// ChooseGuanka: the stage chooser: three stage cards of the chosen season and
// mode, one per page.
#pragma once

#include "Classes/menus/Chooser.h"
#include "Classes/rules/Levels.h"

class ChooseGuanka : public Chooser {
public:
    CK_DECLARE_CLASS();
    static ChooseGuanka* createNode() { return createLayer<ChooseGuanka>(); }

protected:
    ChooseGuanka() : Chooser(rules::kStagesPerSeason, "MenuLayer") {}
    friend class CKLayer;

    // A page of its own per season and mode.
    std::string pageKey() const override;
    engine::Node* createCard(int id) override;
    int cardZOrder(int id) const override;
};
