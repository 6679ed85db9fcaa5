// The texts the pictures paint with numbers from the game's rule tables: the
// shop's offer rows, what a skill level adds, the stars that open a mode.
#pragma once

#include <string>
#include <vector>

#include "Classes/rules/GameMode.h"
#include "Classes/rules/Skills.h"
#include "Classes/rules/Tools.h"

namespace assetgen::ui {

struct OfferText {
    std::string title, detail;
};

// "加时器 ×5" / "50金币兑换", one per exchange in the shop's order.
std::vector<OfferText> toolOfferTexts();
// "200金币" / the pack's name, one per coin pack in the shop's order.
std::vector<OfferText> coinPackTexts();
// What one level of `skill` adds, as the skills board says it ("每级+10秒").
std::string skillStepText(rules::SkillId skill);
// "30颗星开启": the season stars that open `mode`; "" for a mode that is always open.
std::string unlockText(GameMode mode);

}  // namespace assetgen::ui
