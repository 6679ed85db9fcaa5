// The painted texts that carry rule numbers.
#include "tools/assetgen/ui/RuleTexts.h"

#include <array>
#include <tuple>
#include <type_traits>

#include "Classes/rules/ShopOffers.h"
#include "Classes/rules/Unlocks.h"

namespace assetgen::ui {

namespace {

struct StepWords {
    rules::SkillId skill;
    const char* before;
    const char* after;
};
constexpr std::array<StepWords, rules::kSkillCount> kStepWords = {{
    {rules::SkillId::TimeLimit, "每级+", "秒"},
    {rules::SkillId::FindBonus, "每级+", "秒"},
    {rules::SkillId::WrongTapPenalty, "每级少扣", "秒"},
    {rules::SkillId::CoinsPerAward, "每级多", "枚"},
    {rules::SkillId::AwardChance, "每级几率+", "%"},
    {rules::SkillId::ClearReward, "每级倍数+", ""},
}};

constexpr std::array<const char*, 4> kPackNames = {"小袋金币", "一袋金币", "一箱金币", "超值大礼包"};

const char* toolName(rules::Tool tool) { return tool == rules::Tool::AddTime ? "加时器" : "放大镜"; }

}  // namespace

std::vector<OfferText> toolOfferTexts() {
    std::vector<OfferText> texts;
    for (const rules::ToolExchange& exchange : rules::shopExchanges())
        texts.push_back({std::string(toolName(exchange.tool)) + " ×" + std::to_string(exchange.amount),
                         std::to_string(exchange.price) + "金币兑换"});
    return texts;
}

std::vector<OfferText> coinPackTexts() {
    static_assert(kPackNames.size() == std::tuple_size_v<std::decay_t<decltype(rules::coinPacks())>>);
    std::vector<OfferText> texts;
    for (std::size_t i = 0; i < kPackNames.size(); ++i)
        texts.push_back({std::to_string(rules::coinPacks()[i].coins) + "金币", kPackNames[i]});
    return texts;
}

std::string skillStepText(rules::SkillId skill) {
    const int step = rules::skillEffect(skill, 1) - rules::skillEffect(skill, 0);
    for (const StepWords& words : kStepWords)
        if (words.skill == skill) return words.before + std::to_string(step) + words.after;
    return std::to_string(step);
}

std::string unlockText(GameMode mode) {
    const rules::ModeUnlock* unlock = rules::unlockFor(mode);
    return unlock ? std::to_string(unlock->stars) + "颗星开启" : "";
}

}  // namespace assetgen::ui
