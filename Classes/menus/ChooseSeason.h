// ChooseSeason: the season chooser: four season cards, one per page.
#pragma once

#include "Classes/menus/Chooser.h"
#include "Classes/rules/Levels.h"

class ChooseSeason : public Chooser {
public:
    CK_DECLARE_CLASS();
    static ChooseSeason* createNode() { return createLayer<ChooseSeason>(); }

protected:
    ChooseSeason() : Chooser(rules::kSeasonCount, "CoverLayer") {}
    friend class CKLayer;

    // One key for every season.
    std::string pageKey() const override;
    engine::Node* createCard(int id) override;
};
