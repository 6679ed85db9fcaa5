// The painted words of every language (see Words.h).
#include "tools/assetgen/ui/Words.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/PseudoText.h"

namespace assetgen::ui {

namespace {

// Holds the painted texts in one constant table and looks them up by name and language column. A
// language with a negative column reads the English text and has it lengthened by pseudoText.
// There are two ways in: paintedText and hasPaintedText answer quietly for an unknown name, while
// Words, used by painting code, stops the tool. The list of languages and the table's columns must
// agree, since each language carries the index of its column. The table's stamp goes into picture
// recipes, so edited texts show up there.
constexpr int kLanguageColumns = 2;

// A null text means the language has none, while "" is a deliberate blank, as in the English
// "stage.before". Columns left out of a row's initializer become null.
struct PaintedRow {
    const char* name;
    std::array<const char*, kLanguageColumns> texts;  // zh, en
};

// Short and friendly in every language; "{}" stands for a number the picture fills in.
constexpr PaintedRow kRows[] = {
    // Title screen.
    {"cover.title", {"四季找不同", "Seasons"}},
    {"cover.subtitle", {"火眼金睛 · 找出不同", "Sharp eyes · Spot the difference"}},
    {"cover.start", {"开始游戏", "Play"}},
    {"cover.skills", {"技能", "Skills"}},
    {"cover.shop", {"商店", "Shop"}},
    // Each language's own name, on the switch that turns to it.
    {"language.name", {"中文", "EN"}},
    // Screen titles and the paging hint.
    {"title.mode", {"选择模式", "Game Modes"}},
    {"title.season", {"选择季节", "Seasons"}},
    {"title.stage", {"选择关卡", "Stages"}},
    {"hint.swipe", {"◀  左右滑动切换  ▶", "◀  Swipe for more  ▶"}},
    // Season and stage cards.
    {"season.1", {"春天", "Spring"}},
    {"season.2", {"夏天", "Summer"}},
    {"season.3", {"秋天", "Autumn"}},
    {"season.4", {"冬天", "Winter"}},
    {"stage.heading", {"关卡", "Stage"}},
    // English reads "Stage" over the number; a word before it alone would push the row off the middle.
    {"stage.before", {"第", ""}},
    {"stage.after", {"关", ""}},
    // Mode buttons.
    {"mode.classic", {"经典模式", "Classic"}},
    {"mode.classic.note", {"限时找出不同", "Beat the clock"}},
    {"mode.mirror", {"镜面模式", "Mirror"}},
    {"mode.unless", {"挑战模式", "Endless"}},
    {"mode.vs", {"双人对战", "2 Players"}},
    {"mode.vs.note", {"两人同屏比拼", "Head to head"}},
    {"mode.free", {"休闲模式", "Relax"}},
    {"hint.firstFind", {"点出两幅图不一样的地方，点哪一幅都行", "Tap what differs, on either picture"}},
    {"mode.opensAt", {"{}颗星开启", "Opens at {} ★"}},
    // Play screen.
    {"play.time", {"时间", "Time"}},
    {"play.score", {"得分", "Pts"}},
    {"play.go", {"开始!", "Go!"}},
    {"play.great", {"太棒了!", "Great!"}},
    {"play.bonusSeconds", {"+{}秒", "+{}s"}},
    {"play.secondsUnit", {"秒", "s"}},
    {"play.timeFull", {"时间已满", "Time full"}},
    {"unplayable.title", {"哎呀", "Oops"}},
    {"unplayable.line1", {"这一关的图片打不开", "This level's pictures won't open"}},
    {"unplayable.line2", {"请返回选择别的关卡", "Please go back and pick another"}},
    {"notice.back", {"返回", "Back"}},
    {"pause.title", {"游戏暂停", "Paused"}},
    // Shop.
    {"shop.tab.tools", {"道具", "Tools"}},
    {"shop.tab.coins", {"金币", "Coins"}},
    {"shop.addTime", {"加时器 ×{}", "Extra Time ×{}"}},
    {"shop.magnifier", {"放大镜 ×{}", "Magnifier ×{}"}},
    {"shop.forCoins", {"{}金币兑换", "for {} coins"}},
    {"shop.tools.footer", {"加时器：时间+{}秒    放大镜：找出一处不同", "Extra Time: +{} s    Magnifier: shows a difference"}},
    {"shop.coins", {"{}金币", "{} Coins"}},
    {"shop.pack.1", {"小袋金币", "A handful"}},
    {"shop.pack.2", {"一袋金币", "A bag of coins"}},
    {"shop.pack.3", {"一箱金币", "A chest of coins"}},
    {"shop.pack.4", {"超值大礼包", "Best value!"}},
    {"shop.coins.footer", {"金币可以兑换道具、升级技能", "Spend coins on tools and skills"}},
    {"shop.exchange", {"兑换", "Get"}},
    {"shop.buy", {"购买", "Buy"}},
    // Skills.
    {"skills.title", {"技能升级", "Skills"}},
    {"skills.footer", {"用金币升级技能，效果永久有效", "Upgrade with coins: it lasts forever"}},
    {"skills.upgrade", {"升级", "Up"}},
    {"skill.1", {"时间延长", "More Time"}},
    {"skill.1.effect", {"每级+{}秒", "+{}s/level"}},
    {"skill.2", {"找对加时", "Find Bonus"}},
    {"skill.2.effect", {"每级+{}秒", "+{}s/level"}},
    {"skill.3", {"减少惩罚", "Soft Miss"}},
    {"skill.3.effect", {"每级少扣{}秒", "-{}s/level"}},
    {"skill.4", {"金币加量", "More Coins"}},
    {"skill.4.effect", {"每级多{}枚", "+{}/level"}},
    {"skill.5", {"幸运金币", "Coin Luck"}},
    {"skill.5.effect", {"每级几率+{}%", "+{}%/level"}},
    {"skill.6", {"过关奖励", "Win Bonus"}},
    {"skill.6.effect", {"每级倍数+{}", "+{}×/level"}},
    // Result screens.
    {"result.clear", {"恭喜过关", "Well Done!"}},
    {"result.score", {"得分", "Score"}},
    {"result.coins", {"金币奖励", "Coins"}},
    {"result.timeUp", {"时间到", "Time's Up!"}},
    {"result.timeUp.line1", {"很遗憾，时间用完了", "Oh no, you ran out of time"}},
    {"result.timeUp.line2", {"再试一次吧！", "Give it another go!"}},
    {"result.thisRun", {"本次得分", "This Run"}},
    {"result.best", {"最高得分", "Best"}},
    {"result.vsOver", {"对战结束", "Game Over"}},
    {"result.win", {"胜利", "Win!"}},
    {"result.lose", {"失败", "Lose"}},
    {"result.negative", {"负分", "Minus"}},
    // The browser's picture over the paused game while the device stands upright.
    {"turn.ask", {"请把设备横过来", "Rotate your device"}},
    {"turn.paused", {"游戏已暂停", "Game paused"}},
};

// Compares names exactly, row by row, and returns the first match, so a second row with the same
// name would never be read. The pointer stays valid because the table is constant.
const PaintedRow* rowNamed(std::string_view name) {
    for (const PaintedRow& row : kRows)
        if (name == row.name) return &row;
    return nullptr;
}

// The pseudo language reads the English column.
std::size_t columnOf(const PaintedLanguage& language) {
    // Maps -1 to 1 and leaves 0 and 1 as they are. There is no upper check here, so callers must
    // compare the column with kLanguageColumns before indexing.
    return static_cast<std::size_t>(language.column < 0 ? 1 : language.column);
}

constexpr char kCjkFace[] = "WenQuanYi Micro Hei";
constexpr char kLatinFace[] = "DejaVu Sans";

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep
// references into it. The order matters: the size checks take the first entry, column 0, as the
// Chinese they measure the others against.
const std::vector<PaintedLanguage>& paintedLanguages() {
    static const std::vector<PaintedLanguage> languages = {
        {"zh", "", kCjkFace, 0},
        {"en", "lang/en/", kLatinFace, 1},
    };
    return languages;
}

// Matches by code alone: "zh" gives English, and "en" at index 1 gives (1 + 1) % 2 = 0, so Chinese
// again. A code that is not in the list, such as the pseudo language's "qps", gives the first
// language.
PaintedLanguage nextPaintedLanguage(const PaintedLanguage& language) {
    const auto& languages = paintedLanguages();
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == language.code) return languages[(i + 1) % languages.size()];
    return languages.front();
}

// The column -1 marks the language as pseudo for columnOf and paintedText. It is kept out of
// paintedLanguages so that loops over the real languages do not paint it.
PaintedLanguage pseudoLanguage() { return {"qps", "lang/qps/", kLatinFace, -1}; }

// Tells a missing text from an empty one, which paintedText cannot, as it returns an empty string
// for both. The pseudo language has a text wherever English has one.
bool hasPaintedText(std::string_view name, const PaintedLanguage& language) {
    const PaintedRow* row = rowNamed(name);
    if (!row || language.column >= kLanguageColumns) return false;
    return row->texts[columnOf(language)] != nullptr;
}

std::string paintedText(std::string_view name, const PaintedLanguage& language) {
    const PaintedRow* row = rowNamed(name);
    if (!row) return {};
    // Has to come before the indexing below, which would otherwise read past the end of the row.
    if (language.column >= kLanguageColumns) return {};
    const char* text = row->texts[columnOf(language)];
    if (!text) return {};
    // Only the pseudo language has a negative column, so real languages get the table's text
    // unchanged.
    return language.column < 0 ? engine::pseudoText(text) : text;
}

// Only an unknown name aborts; a known name whose text is empty in this language returns an empty
// string, and the picture is painted without it.
std::string Words::operator()(std::string_view name) const {
    if (!rowNamed(name)) {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "assetgen: the painted text \"%.*s\" is not in the table\n", static_cast<int>(name.size()),
                     name.data());
        std::abort();
    }
    return paintedText(name, language_);
}

// Replaces the first "{}" only, so "play.bonusSeconds" with 5 gives "+5s" in English. A text
// without "{}" comes back unchanged and the number is dropped. An unknown name aborts in the call
// below.
std::string Words::operator()(std::string_view name, int number) const {
    std::string text = (*this)(name);
    const auto at = text.find("{}");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

std::string paintedTableStamp() {
    // FNV-1a over every name and text.
    std::uint64_t hash = 1469598103934665603ull;
    auto add = [&hash](std::string_view text) {
        // Reading the bytes as unsigned keeps those above 0x7f from being sign-extended before the
        // xor. The product wraps modulo 2^64, which is what the hash expects.
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
        // Closes each string with 0xff, a byte that never occurs in UTF-8. Without it "ab", "c"
        // and "a", "bc" would hash alike, and text moved from one column to the next could go
        // unnoticed.
        hash = (hash ^ 0xffu) * 1099511628211ull;
    };
    for (const PaintedRow& row : kRows) {
        // Names are hashed too, and in table order, so renaming or reordering rows also changes
        // the stamp.
        add(row.name);
        for (const char* text : row.texts) add(text);
    }
    return std::to_string(hash);
}

// Names come in table order, as copies the caller owns.
std::vector<std::string> paintedTextNames() {
    std::vector<std::string> names;
    for (const PaintedRow& row : kRows) names.emplace_back(row.name);
    return names;
}

}  // namespace assetgen::ui
