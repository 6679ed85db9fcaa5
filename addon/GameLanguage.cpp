// Choosing and using the game's language (see GameLanguage.h).
#include "addon/GameLanguage.h"

#include <cctype>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/core/PseudoText.h"
#include "engine/core/Value.h"
#include "engine/plist/Plist.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

// Turns locale-like strings into one of three language codes, then points file lookup at that
// language's folder and fills two maps, the texts in use and the Chinese fallback. A lookup tries
// the first map, then the second, and ends with the name itself. Both maps, the code and the last
// tried search generation are shared state on the singleton. `use` refills them all; a lookup made
// earlier loads the Chinese table by itself, at most once per search generation.
template class Singleton<GameLanguage>;

namespace {
std::string tableFile(const std::string& code) { return "texts/" + code + ".plist"; }
}  // namespace

// The text before the first "_", "-", "." or "@" must be exactly two letters, so "EN-us" gives
// "en", while "eng" and "C.UTF-8" give "zh".
std::string GameLanguage::languageOfLocale(std::string_view locale) {
    if (locale.empty()) return {};
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
    const bool english = language.size() == 2 && std::tolower(static_cast<unsigned char>(language[0])) == 'e' &&
                         std::tolower(static_cast<unsigned char>(language[1])) == 'n';
    return english ? kEnglish : kChinese;
}

std::string GameLanguage::desktopLocale() {
    // A variable that is set but empty is passed over: LC_ALL="" with LANG="en_GB" gives "en_GB".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return {};
}

std::string GameLanguage::choose(std::string_view once, std::string_view stored, std::string_view systemLocale) {
    if (once == kPseudo) return kPseudo;
    // The first source that is not empty decides, even if its language is unknown: stored "fr"
    // gives "zh" although the system says "en_US". A stored "qps" also ends as "zh" here.
    for (std::string_view source : {once, stored, systemLocale})
        if (std::string language = languageOfLocale(source); !language.empty()) return language;
    return kChinese;
}

std::vector<std::string> GameLanguage::picturePackages(const std::string& code,
                                                       const std::vector<std::string>& shared) {
    std::vector<std::string> packages;
    if (code.empty() || code == kChinese) return packages;
    for (const std::string& package : shared) packages.push_back(package + "_" + code);
    return packages;
}

bool GameLanguage::readTable(const std::string& code, std::unordered_map<std::string, std::string>& into) {
    // Cleared before reading, so a failed read leaves no texts of the previous language and
    // lookups fall through to the Chinese map.
    into.clear();
    engine::RefPtr<engine::Dictionary> table = engine::readPlistDictionary(tableFile(code));
    if (!table) return false;
    for (const auto& [name, value] : *table)
        if (const auto* text = dynamic_cast<const engine::String*>(value.get())) into.emplace(name, text->str());
    return true;
}

bool GameLanguage::use(const std::string& code) {
    const bool pseudo = code == kPseudo;
    const std::string language = pseudo ? code : languageOfLocale(code);
    engine::FileUtils::shared().setLanguageDirectory(language == kChinese ? "" : "lang/" + language);
    code_ = language;
    // Read again each time: this launch may look for files somewhere else than the last one.
    if (!readTable(kChinese, chinese_)) engine::log("GameLanguage: no Chinese text table");
    // Taken after the language directory is set, so a generation changed by that call does not
    // make the attempt just made look stale.
    triedGeneration_ = engine::FileUtils::shared().searchGeneration();
    if (language == kChinese) {
        texts_ = chinese_;
        return !chinese_.empty();
    }
    const bool read = readTable(pseudo ? kEnglish : language, texts_);
    if (!read) engine::log("GameLanguage: cannot read the %s text table; the Chinese texts stand in", language.c_str());
    if (pseudo)
        for (auto& [name, text] : texts_) text = engine::pseudoText(text);
    return read;
}

void GameLanguage::readChineseIfMissing() {
    // A screen opened before any `use` (a test's) reads Chinese; once for each
    // place the files are looked for.
    const unsigned generation = engine::FileUtils::shared().searchGeneration();
    if (!chinese_.empty() || triedGeneration_ == generation) return;
    triedGeneration_ = generation;
    // With another language in use only the fallback is filled; its own texts stay as they are.
    if (readTable(kChinese, chinese_) && code_ == kChinese) texts_ = chinese_;
}

bool GameLanguage::has(std::string_view name) {
    readChineseIfMissing();
    const std::string key(name);
    return texts_.count(key) > 0 || chinese_.count(key) > 0;
}

// The reference points into a map: later insertions keep it valid, but the next `use` refills both
// maps and ends it.
const std::string& GameLanguage::text(std::string_view name) {
    readChineseIfMissing();
    const std::string key(name);
    if (auto found = texts_.find(key); found != texts_.end()) return found->second;
    if (auto found = chinese_.find(key); found != chinese_.end()) return found->second;
    engine::log("GameLanguage: no text named %s", key.c_str());
    // Remembered, so the name is logged once and the reference stays valid.
    return texts_.emplace(key, key).first->second;
}

std::string GameLanguage::storedChoice() {
    return engine::UserDefault::shared().getString(kStoredChoiceKey);
}

const std::string& gameText(std::string_view name) { return GameLanguage::sharedInstance()->text(name); }

// Works on a copy, as the stored text is shared. Just the first "{}" is replaced: "{} of {}" with
// 3 gives "3 of {}".
std::string gameText(std::string_view name, int number) {
    std::string text = gameText(name);
    if (const auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

void GameLanguage::storeChoice(const std::string& code) {
    engine::UserDefault& storage = engine::UserDefault::shared();
    storage.setString(kStoredChoiceKey, code);
    storage.flush();
}
