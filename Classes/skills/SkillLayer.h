// SkillLayer: the skills panel: six permanent upgrades bought with coins.
//
// Built in code; only the title screen makes it, slides it in over itself and
// removes it when its back button (tag 2000) reports to the opener it was
// given (the title screen's `skillAction`).
// Each skill has a row of five stars, an upgrade button (tag = skill id), the
// price of its next level and the value its level gives.
#pragma once

#include <array>

#include "Classes/rules/Skills.h"
#include "Classes/common/PanelParts.h"
#include "Classes/common/ScreenLayout.h"
#include "engine/scene/Layer.h"

class CKNumberLabel;

class SkillLayer : public engine::Layer, public ShapeFollower {
public:
    // Builds the whole panel from the stored balance and levels; the caller holds the one reference.
    SkillLayer();
    ~SkillLayer() override;

    static constexpr int kClosedCode = 2;  // what the back button reports to the opener

    void setOpener(PanelParts::Opener opener) { opener_ = std::move(opener); }

    // The one handler of every button: tags 1 to 6 upgrade that skill, 2000 closes the panel.
    void changeView(engine::Ref* sender);

    // A new window shape: every piece to where it stands when the panel opens at that shape.
    void followNewShape() override;

    int coinBalance() const { return coins_; }
    CKNumberLabel* coinLabel() const { return coinLabel_; }
    CKNumberLabel* priceLabel(int skillId) const { return skills_.at(index(skillId)).priceLabel; }
    CKNumberLabel* effectLabel(int skillId) const { return skills_.at(index(skillId)).effectLabel; }

private:
    struct SkillRow {
        rules::SkillId id{};
        int level = 0;
        int price = 0;
        int effect = 0;
        CKNumberLabel* priceLabel = nullptr;  // children of the layer
        CKNumberLabel* effectLabel = nullptr;
    };

    static std::size_t index(int skillId) { return static_cast<std::size_t>(skillId - 1); }
    void addStars(const SkillRow& skill);
    void addFilledStar(const SkillRow& skill, int star);
    void addUpgradeButtons();
    void placeSkill(const SkillRow& skill);
    void fitInColumn(const SkillRow& skill, engine::Node* button);
    void upgrade(SkillRow& skill);
    void showValues(const SkillRow& skill);
    void takeStoredBalance();

    PanelParts::Opener opener_;
    int coins_ = 0;
    std::array<SkillRow, rules::kSkillCount> skills_{};
    CKNumberLabel* coinLabel_ = nullptr;
};
