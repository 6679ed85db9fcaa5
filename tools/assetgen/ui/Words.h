// The words painted into pictures, one column per language, looked up by name.
// Chinese is the game's first language: its pictures go to the shared folder,
// every other language's to "lang/<code>/", which the game's file lookup tries
// first when that language is chosen. Adding a language is one more column
// here and one more row in `paintedLanguages`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assetgen::ui {

struct PaintedLanguage {
    std::string code;        // "zh", "en"
    std::string folder;      // where its pictures go, relative to the output folder ("" for the shared one)
    std::string fontFamily;  // the face its words are painted in
    int column;              // its column of the text table
};

// Chinese first; the ones the build paints.
const std::vector<PaintedLanguage>& paintedLanguages();
// The language after `language` in the painted ones, round to the first: the
// one the title screen's language switch turns to.
PaintedLanguage nextPaintedLanguage(const PaintedLanguage& language);
// A test language: the English texts lengthened by about 40 % with accented
// letters, painted in the Latin face, so layouts can be tried on long text.
PaintedLanguage pseudoLanguage();

class Words {
public:
    explicit Words(const PaintedLanguage& language) : language_(language) {}
    const PaintedLanguage& language() const { return language_; }
    // The text of `name`; an unknown name is a fault of the painting code and ends the tool.
    std::string operator()(std::string_view name) const;
    // The text of `name` with "{}" replaced by `number`.
    std::string operator()(std::string_view name, int number) const;

private:
    PaintedLanguage language_;
};

// Every name of the table, for checks that walk them all.
std::vector<std::string> paintedTextNames();
// Changes whenever a text of the table changes.
std::string paintedTableStamp();
// Whether the table has a text of `name` in `language` (an empty one counts:
// "nothing here in this language").
bool hasPaintedText(std::string_view name, const PaintedLanguage& language);
// The text of `name` in `language`, empty when the table has none.
std::string paintedText(std::string_view name, const PaintedLanguage& language);

}  // namespace assetgen::ui
