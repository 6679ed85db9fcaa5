// The engine's text pieces and number readers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PseudoText.h"
#include "engine/core/Text.h"
#include "engine/core/Utf8.h"

namespace {

using engine::TrailingEmpty;
using Pieces = std::vector<std::string>;

TEST(TextSplit, TheTwoKindsDifferOnlyAtTheEnd) {
    struct Case {
        const char* text;
        Pieces kept, dropped;
    };
    // Dropping removes at most one empty piece, the one after the last separator. "a,," splits
    // into "a" and two empties and keeps one of them, and "," keeps its first. Empty text is one
    // empty piece when kept and no piece at all when dropped; empties at the front or in the
    // middle stay in both kinds.
    const Case cases[] = {
        {"a,b", {"a", "b"}, {"a", "b"}},
        {"a,,b", {"a", "", "b"}, {"a", "", "b"}},
        {"a,b,", {"a", "b", ""}, {"a", "b"}},
        {"a,,", {"a", "", ""}, {"a", ""}},
        {",", {"", ""}, {""}},
        {"", {""}, {}},
        {",a", {"", "a"}, {"", "a"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::split(c.text, ',', TrailingEmpty::Kept), c.kept) << '"' << c.text << '"';
        EXPECT_EQ(engine::split(c.text, ',', TrailingEmpty::Dropped), c.dropped) << '"' << c.text << '"';
    }
    Pieces pieces{"x"};
    // This form adds to the caller's list and does not clear it.
    engine::split("", ',', TrailingEmpty::Dropped, pieces);  // appending nothing keeps what was there
    EXPECT_EQ(pieces, Pieces{"x"});
}

TEST(TextSplit, WordsAreRunsBetweenBlanks) {
    // Tabs and carriage returns separate words just as spaces do, so a line with a Windows ending
    // leaves no stray character in its last word.
    EXPECT_EQ(engine::words("  12 tap\t3  4\r"), (std::vector<std::string_view>{"12", "tap", "3", "4"}));
    EXPECT_TRUE(engine::words(" \t ").empty());
}

TEST(TextNumbers, WholeNumberTakesTheWholeTextOnly) {
    EXPECT_EQ(engine::wholeNumber<unsigned>("42"), 42u);
    // Blanks, signs and trailing characters all make the text fail, and so does a number too large
    // for the type: nothing is clamped here.
    for (const char* bad : {"", " 42", "42 ", "+42", "-1", "4x", "99999999999"})
        EXPECT_EQ(engine::wholeNumber<unsigned>(bad), std::nullopt) << '"' << bad << '"';
    EXPECT_EQ(engine::wholeNumber<float>("-2.5"), -2.5f);
    // The 2.5 could be read, but the "e" is left over, so the whole text is refused.
    EXPECT_EQ(engine::wholeNumber<float>("2.5e"), std::nullopt);
}

TEST(TextNumbers, LeadingDecimalIsPlainAndIgnoresWhatFollows) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // An exponent counts as part of the number, so "1e2px" gives 100. A sign or a point without
    // digits is no number, and neither are the words for infinity and not-a-number. A value too
    // large for a double gives nothing instead of infinity.
    const Case cases[] = {
        {"12.5,7", 12.5}, {"  -3", -3.0}, {"+.5x", 0.5}, {"1e2px", 100.0}, {"7.", 7.0},
        {"", std::nullopt}, {"abc", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::leadingDecimal(c.text), c.value) << '"' << c.text << '"';
}

// The C reading keeps "nan" and "inf" visible, so a reader can refuse them.
TEST(TextNumbers, LeadingNumberReadsAsStrtod) {
    EXPECT_EQ(engine::leadingNumber(" 2.5px"), 2.5);
    EXPECT_EQ(engine::leadingNumber("0x10"), 16.0);
    EXPECT_EQ(engine::leadingNumber("inf"), HUGE_VAL);
    EXPECT_TRUE(std::isnan(*engine::leadingNumber("nan")));
    EXPECT_EQ(engine::leadingNumber("px"), std::nullopt);
    // Unlike leadingDecimal, overflow comes back as infinity.
    EXPECT_EQ(engine::leadingNumberFloat("1e999"), HUGE_VALF);
    // Braces and commas are passed over. The "nan" keeps its place in the list, so 40.5 stays the
    // fourth number and does not slip into the third.
    const std::vector<float> numbers = engine::numbersIn("{{2,-4},{nan,40.5}}");
    ASSERT_EQ(numbers.size(), 4u);
    EXPECT_EQ(numbers[0], 2);
    EXPECT_EQ(numbers[1], -4);
    EXPECT_TRUE(std::isnan(numbers[2]));
    EXPECT_EQ(numbers[3], 40.5f);
}

TEST(TextNumbers, LeadingIntegerReadsAsStrtolAndHoldsToInt) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Reading stops at the first character that is not a digit, so "2.9" gives 2. Values beyond
    // int are held to its limits: 2147483648 is one too many and becomes INT_MAX, while
    // -2147483648 is exactly INT_MIN. Just one sign is allowed, so "+-5" has no number.
    const Case cases[] = {
        {"42", 42}, {"  -7 coins", -7}, {"+3", 3}, {"\n12", 12}, {"2.9", 2},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN},
        {"", std::nullopt}, {"x1", std::nullopt}, {"+-5", std::nullopt}, {"-", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::leadingInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace

// Pseudo-translation: about 40 % longer, every plain vowel accented, the
// placeholders and line breaks kept so the text still formats.
TEST(PseudoText, LengthensAccentsAndKeepsPlaceholders) {
    EXPECT_EQ(engine::pseudoText(""), "");
    for (const char* text : {"Play", "Earn %d stars to open Mirror!", "+{}s per level", "Two\nlines", "Endless"}) {
        const std::string pseudo = engine::pseudoText(text);
        // Lengths are compared in UTF-16 units, because an accented letter takes several bytes in
        // UTF-8 and would look like added length.
        const std::u16string plain = engine::utf8ToUtf16(text), lengthened = engine::utf8ToUtf16(pseudo);
        // In whole numbers, the result must be at least 1.3 times as long and at most 1.6 times
        // plus two units, the extra being slack for short texts. "Play" has 4 units, so 6 to 8
        // pass.
        EXPECT_GE(lengthened.size() * 10, plain.size() * 13) << pseudo;
        EXPECT_LE(lengthened.size() * 10, plain.size() * 16 + 20) << pseudo;
        EXPECT_EQ(pseudo.find_first_of("aeiou"), std::string::npos) << pseudo;
        for (const char* kept : {"%d", "{}", "\n"})
            EXPECT_EQ(std::string(text).find(kept) != std::string::npos, pseudo.find(kept) != std::string::npos)
                << kept << " in " << pseudo;
    }
}
