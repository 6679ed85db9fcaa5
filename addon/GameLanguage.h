// The language the game speaks: Chinese ("zh", the first language) or
// English ("en"). The choice for one run (`findiff --lang`) wins, then the
// player's stored choice (its own storage key), then the system's locale;
// anything that is not English gives Chinese. Using a language puts its
// picture folder ("lang/en/") first in the file lookup and loads its text
// table ("texts/en.plist", a dictionary of name → text); a text the table
// lacks comes from the Chinese one.
//
// "qps" is a test language: the English texts lengthened with accented
// letters (engine/core/PseudoText.h), its pictures under "lang/qps/" when a
// build has painted them. It is used only when asked for by name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "addon/Singleton.h"

class GameLanguage : public Singleton<GameLanguage> {
public:
    using Singleton::sharedInstance;

    static constexpr const char* kChinese = "zh";
    static constexpr const char* kEnglish = "en";
    static constexpr const char* kPseudo = "qps";
    // The stored choice: "zh" or "en".
    static constexpr const char* kStoredChoiceKey = "language";

    // "en" for a locale or code whose language is English ("en", "en_GB.UTF-8",
    // "en-US"), "zh" for any other, "" for an empty one.
    static std::string languageOfLocale(std::string_view locale);
    // The desktop's locale: the first set of LC_ALL, LC_MESSAGES and LANG.
    static std::string desktopLocale();
    // The language to use: `once` (this run's choice), else `stored`, else
    // `systemLocale`, else Chinese. Only `once` may name the test language.
    static std::string choose(std::string_view once, std::string_view stored, std::string_view systemLocale);

    // Uses `code`: its pictures and its texts. A table that cannot be read is
    // logged and leaves the Chinese texts (or none) in place; returns false then.
    bool use(const std::string& code);
    // The language in use ("zh" before any `use`).
    const std::string& code() const { return code_; }
    // The text of `name` in the language in use; the Chinese one when that
    // language lacks it; the name itself when neither has it (logged). Before
    // any `use` the Chinese table is read on the first call.
    const std::string& text(std::string_view name);
    // Whether either table has `name`.
    bool has(std::string_view name);
    // Whether the table of the language in use has `name` itself.
    bool hasOwnText(std::string_view name) const { return texts_.count(std::string(name)) > 0; }

    // Where a platform downloads pictures when they are needed (a browser):
    // the packages holding `code`'s own copies of the pictures of the `shared`
    // packages ("title" gives "title_en"); none for Chinese, whose pictures
    // are the shared ones.
    static std::vector<std::string> picturePackages(const std::string& code, const std::vector<std::string>& shared);

    // The player's stored choice, empty when none; storing one flushes it at once.
    static std::string storedChoice();
    static void storeChoice(const std::string& code);

private:
    friend class Singleton<GameLanguage>;
    GameLanguage() = default;
    GameLanguage(const GameLanguage&) = delete;
    GameLanguage& operator=(const GameLanguage&) = delete;

    static bool readTable(const std::string& code, std::unordered_map<std::string, std::string>& into);
    void readChineseIfMissing();

    std::string code_ = kChinese;
    std::unordered_map<std::string, std::string> texts_;    // the language in use
    std::unordered_map<std::string, std::string> chinese_;  // the fallback
    unsigned triedGeneration_ = ~0u;                        // the file search the Chinese table was last looked for in
};

extern template class Singleton<GameLanguage>;

// The text of `name` in the game's language.
const std::string& gameText(std::string_view name);
// The same with "{}" replaced by `number`.
std::string gameText(std::string_view name, int number);
