// The texts the pictures paint with numbers from the game's rule tables: the
// shop's offer rows, what a skill level adds, the stars that open a mode; in
// the language of `words`.
#pragma once

#include <string>
#include <vector>

#include "Classes/rules/GameMode.h"
#include "Classes/rules/Skills.h"
#include "Classes/rules/Tools.h"
#include "tools/assetgen/ui/Words.h"

namespace assetgen::ui {

struct OfferText {
    std::string title, detail;
};

// "加时器 ×5" / "50金币兑换", one per exchange in the shop's order.
std::vector<OfferText> toolOfferTexts(const Words& words);
// "加时器：时间+30秒    放大镜：找出一处不同": the tools tab's foot line, with the seconds an add-time tool adds.
std::string toolsFooterText(const Words& words);
// "200金币" / the pack's name, one per coin pack in the shop's order.
std::vector<OfferText> coinPackTexts(const Words& words);
// The name of `skill` on the skills board ("时间延长").
std::string skillNameText(rules::SkillId skill, const Words& words);
// What one level of `skill` adds, as the skills board says it ("每级+10秒").
std::string skillStepText(rules::SkillId skill, const Words& words);
// "30颗星开启": the season stars that open `mode`; "" for a mode that is always open.
std::string unlockText(GameMode mode, const Words& words);

}  // namespace assetgen::ui
