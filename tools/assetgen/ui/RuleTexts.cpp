// The painted texts that carry rule numbers.
#include "tools/assetgen/ui/RuleTexts.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

#include "Classes/rules/ShopOffers.h"
#include "Classes/rules/Unlocks.h"

namespace assetgen::ui {

namespace {
// Pairs wording with rule numbers so that painted pictures follow the rule tables. Each text
// starts from a rules value or a word key, and `words` turns the key, with a number where there is
// one, into the final string. The shop texts go through whole tables in order, while the skill and
// mode texts look up one entry.
constexpr int kPackNames = 4;  // "shop.pack.1" to "shop.pack.4"

// "skill.1" to "skill.6", in the order of rules::kAllSkills.
std::string skillName(rules::SkillId skill) {
    // The number in the key is the position plus one, so the third skill gives "skill.3". A skill
    // absent from the list would give one more than the last number.
    const auto at = std::find(rules::kAllSkills.begin(), rules::kAllSkills.end(), skill);
    return "skill." + std::to_string(at - rules::kAllSkills.begin() + 1);
}
}  // namespace

std::vector<OfferText> toolOfferTexts(const Words& words) {
    std::vector<OfferText> texts;
    for (const rules::ToolExchange& exchange : rules::shopExchanges())
        texts.push_back({words(exchange.tool == rules::Tool::AddTime ? "shop.addTime" : "shop.magnifier", exchange.amount),
                         words("shop.forCoins", exchange.price)});
    return texts;
}

std::string toolsFooterText(const Words& words) { return words("shop.tools.footer", rules::kAddTimeSeconds); }

std::vector<OfferText> coinPackTexts(const Words& words) {
    // The loop indexes the packs by kPackNames, so a table of another size must stop the build.
    static_assert(kPackNames == std::tuple_size_v<std::decay_t<decltype(rules::coinPacks())>>);
    std::vector<OfferText> texts;
    for (int i = 0; i < kPackNames; ++i)
        texts.push_back({words("shop.coins", rules::coinPacks()[static_cast<std::size_t>(i)].coins),
                         words("shop.pack." + std::to_string(i + 1))});
    return texts;
}

std::string skillNameText(rules::SkillId skill, const Words& words) { return words(skillName(skill)); }

std::string skillStepText(rules::SkillId skill, const Words& words) {
    // The step is measured from level 0 to level 1 and holds for later levels only while the
    // effect grows evenly.
    const int step = rules::skillEffect(skill, 1) - rules::skillEffect(skill, 0);
    return words(skillName(skill) + ".effect", step);
}

std::string unlockText(GameMode mode, const Words& words) {
    const rules::ModeUnlock* unlock = rules::unlockFor(mode);
    // A null entry means that the mode has no star condition, hence the empty text.
    return unlock ? words("mode.opensAt", unlock->stars) : "";
}

}  // namespace assetgen::ui
