/*
 * Feeds small property lists, written as strings, to parsePlist and inspects the resulting tree or
 * the exact error text with its position. The writer is tested mostly by reading its output back,
 * so those tests depend on the reader being right. The last test sends thousands of damaged
 * documents through the reader.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/plist/Plist.h"

using namespace engine;

namespace {

// A failed parse is recorded but does not stop the test, and the caller then gets a null root. The
// returned RefPtr owns the tree, so it must stay in scope while raw pointers into it are used.
RefPtr<Ref> parseOk(std::string_view text, PlistReadOptions options = {}) {
    PlistResult result = parsePlist(text, "test.plist", options);
    EXPECT_TRUE(result) << result.error.describe();
    return result.root;
}

// Returns a reference, so the fallback has to be static to outlive the call. A null root, a root
// that is no dictionary and an absent key all give "<missing>", which shows up in the failed
// comparison instead of crashing.
const std::string& textAt(const Ref* root, std::string_view key) {
    static const std::string missing = "<missing>";
    auto* dict = dynamic_cast<const Dictionary*>(root);
    const std::string* text = dict ? dict->string(key) : nullptr;
    return text ? *text : missing;
}

}  // namespace

// Numbers keep their spelling, so "1.50" does not become 1.5, but the blanks around " -12 " go.
// Booleans become "1" and "0", data is decoded ("aGk=" is "hi"), and a string keeps its blanks.
TEST(PlistReader, ScalarsBecomeTheirText) {
    auto root = parseOk(
        "<plist><dict><key>i</key><integer> -12 </integer><key>r</key><real>1.50</real><key>t</key><true/>"
        "<key>f</key><false/><key>d</key><date>2020-01-02T03:04:05Z</date><key>b</key><data>aGk=</data>"
        "<key>s</key><string> a&amp;b </string></dict></plist>");
    struct Case { const char* key; const char* text; };
    for (Case c : {Case{"i", "-12"}, {"r", "1.50"}, {"t", "1"}, {"f", "0"}, {"d", "2020-01-02T03:04:05Z"}, {"b", "hi"}, {"s", " a&b "}})
        EXPECT_EQ(textAt(root.get(), c.key), c.text) << c.key;
}

// The second "a" replaces the value in the existing slot: the order stays a, b, while the value
// becomes "3".
TEST(PlistReader, DuplicateKeyKeepsFirstPlaceAndLastValue) {
    auto root = parseOk("<plist><dict><key>a</key><string>1</string><key>b</key><string>2</string>"
                        "<key>a</key><string>3</string></dict></plist>");
    auto* dict = dynamic_cast<Dictionary*>(root.get());
    ASSERT_NE(dict, nullptr);
    ASSERT_EQ(dict->size(), 2u);
    EXPECT_EQ(dict->begin()->first, "a");
    EXPECT_EQ(textAt(dict, "a"), "3");
}

TEST(PlistReader, ErrorNamesFileLineAndColumnAndGivesNoTree) {
    PlistResult result = parsePlist("<plist>\n<dict>\n  <key>a</key>\n  <string>b</strin>\n</dict></plist>", "season.plist");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.root, nullptr);
    EXPECT_EQ(result.error.describe(), "season.plist:4:12: closing tag </strin> does not match <string>");
}

// Malformed base64 is refused at the byte at fault (the end of the content
// when it stops inside a group), wherever the content came from.
TEST(PlistReader, MalformedBase64IsRefusedWhereItGoesWrong) {
    struct Case { const char* data; const char* position; };
    // The content starts at column 9, after two blanks and <data>. In "AB$C" the bad byte is thus
    // at 11. A character reference counts with its full written length: three of six characters
    // and one "=" put the fault of the "&#x51;" case at 28.
    for (Case c : {Case{"QQ==QUJD", "2:13"}, {"QQ==Q", "2:13"}, {"QUI=QUJD", "2:13"}, {"QQ==\n=", "3:1"}, {"AB$C", "2:11"},
                   {"ABC", "2:12"}, {"ABC \n ", "3:2"}, {"A===", "2:10"}, {"QQ=A", "2:12"}, {"QUJD\x7F", "2:13"},
                   {"QU<!-- c -->JD$", "2:23"}, {"&#x51;&#x51;&#x3D;=QQ", "2:28"}, {"QU\r\nJ<![CDATA[D\r\nA$]]>", "4:2"}}) {
        PlistResult result = parsePlist(std::string("<plist>\n  <data>") + c.data + "</data></plist>", "bad.plist");
        EXPECT_FALSE(result) << c.data;
        EXPECT_EQ(result.error.describe(), std::string("bad.plist:") + c.position + ": invalid base64 data") << c.data;
    }
    // The accepted counterparts: blanks and line breaks between the characters, a comment inside a
    // group and a character reference (&#x4A; is J) do not disturb decoding, and an empty element
    // gives empty text.
    auto root = parseOk("<plist><array><data>QQ==</data><data>QUI=</data><data> QU\nJD </data><data>Q<!---->U&#x4A;D</data>"
                        "<data>QUJDRA==</data><data/></array></plist>");
    auto* array = dynamic_cast<Array*>(root.get());
    ASSERT_EQ(array->size(), 6u);
    std::vector<std::string> texts;
    for (const auto& item : *array) texts.push_back(dynamic_cast<String*>(item.get())->str());
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "AB", "ABC", "ABC", "ABCD", ""}));
}

// A comment or processing instruction ends at the first end marker after its
// opening one: "<!-->" and "<!--->" open a comment, "<?>" an instruction.
TEST(PlistReader, CommentsEndAfterTheirOpeningMarker) {
    struct Case { const char* body; const char* text; };
    // The dashes of the opening marker cannot serve as part of the end marker. In "x<!-->y-->z"
    // the comment therefore runs on to the second "-->", and "xz" remains.
    for (Case c : {Case{"<string>x<!-->y-->z</string>", "xz"}, {"<string>x<!--->y-->z</string>", "xz"},
                   {"<string>x<!---->z</string>", "xz"}, {"<!-->a--><string>x</string>", "x"},
                   {"<!--->a--><string>x</string><!---->", "x"}, {"<?a?><string>x</string><?b x?>", "x"}}) {
        PlistResult result = parsePlist(std::string("<plist>") + c.body + "</plist>", "test.plist");
        ASSERT_TRUE(result) << c.body << ": " << result.error.describe();
        EXPECT_EQ(dynamic_cast<String*>(result.root.get())->str(), c.text) << c.body;
    }
    // By the same rule both bodies open something that is not closed: the question mark of "<?>"
    // belongs to the opening, and "<!-->" is still waiting for its end.
    for (const char* body : {"<?><string>x</string>", "<string>x<!-->y</string>"}) {
        PlistResult result = parsePlist(std::string("<plist>") + body + "</plist>", "test.plist");
        EXPECT_FALSE(result) << body;
    }
}

// Faults with a message that names them: the end of the file before
// </plist>, a binary list, a declared or byte-order-marked encoding other
// than UTF-8, text beside the root value.
TEST(PlistReader, NamesTheFault) {
    // The document is a std::string because some cases contain zero bytes; those are built with an
    // explicit length.
    struct Case { std::string document; const char* error; };
    const std::string utf16("\xFF\xFE<\0p\0", 6);
    // A column counts characters, not bytes. In the UTF-16 declaration case the encoding name
    // would be at column 33, and the three-byte order mark in front moves it by one to 34. In the
    // DOCTYPE case, the apostrophe in the comment opens no quotation and the quoted "]>" does not
    // end the declaration.
    for (const Case& c : {Case{"<plist>\n<string>a</string>\n", "t:3:1: unexpected end of file, expected </plist>"},
                          {"<plist><string>a</string>b</plist>", "t:1:26: text outside an element"},
                          {"<plist><string>a</string><string>b</string></plist>", "t:1:26: plist element holds more than one value"},
                          {std::string("bplist00\xD1\x01\x02", 11), "t:1:1: binary property lists are not read, only XML ones"},
                          {utf16, "t:1:1: UTF-16 text is not read, only UTF-8"},
                          {std::string("<\0p\0", 4), "t:1:1: UTF-16 text is not read, only UTF-8"},
                          {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><string>\xE9</string></plist>",
                           "t:1:31: encoding \"ISO-8859-1\" is not read, only UTF-8"},
                          {"\xEF\xBB\xBF<?xml version='1.0' encoding = 'UTF-16'?><plist/>", "t:1:34: encoding \"UTF-16\" is not read, only UTF-8"},
                          {"<!DOCTYPE plist [ <!-- it's -->\n<!ENTITY x \"]>\"> ]>\n<plist><integer>1</integer>\n", "t:4:1: unexpected end of file, expected </plist>"}}) {
        PlistResult result = parsePlist(c.document, "t");
        EXPECT_FALSE(result) << c.error;
        EXPECT_EQ(result.error.describe(), c.error);
    }
    // Forms that must stay accepted: lower-case "utf-8", no encoding at all, a UTF-8 byte order
    // mark, and a lone quote inside a comment or an instruction within the DOCTYPE.
    for (const char* declaration : {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<?xml version='1.0' encoding='utf-8'?>",
                                    "<?xml version=\"1.0\"?>", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                    "<!DOCTYPE plist [ <!-- it's --> <?pi \"?> ]>"})
        parseOk(std::string(declaration) + "<plist><string>a</string></plist>");
}

// Numbers and dates in the forms every reader accepts, and nothing else.
TEST(PlistReader, RefusesNumbersAndDatesOutsideTheirForm) {
    struct Case { const char* element; const char* text; bool valid; };
    // Dates follow the calendar: 29 February exists in 2020 but not in 2021, nor in 1900, which
    // divides by 100 but not by 400. A real may exceed the range of double, as 1e400 does, since
    // its text is what is kept. A hexadecimal integer takes no sign.
    for (Case c : {Case{"date", "2020-02-29T23:59:59Z", true}, {"date", " 0001-01-01T00:00:00Z\n", true},
                   {"date", "9999-12-31T00:00:00Z", true}, {"date", "garbage", false}, {"date", "", false},
                   {"date", "2020-13-01T00:00:00Z", false}, {"date", "2020-01-01T00:00:00", false},
                   {"date", "2021-02-29T00:00:00Z", false}, {"date", "1900-02-29T00:00:00Z", false},
                   {"date", "2020-04-31T00:00:00Z", false}, {"date", "2020-00-10T00:00:00Z", false},
                   {"date", "2020-01-00T00:00:00Z", false}, {"date", "0000-01-01T00:00:00Z", false},
                   {"date", "2020-01-01T24:00:00Z", false}, {"date", "2020-01-01T00:60:00Z", false},
                   {"date", "2020-01-01T00:00:60Z", false}, {"date", "2020-01-01T00:00:00Zjunk", false},
                   {"date", "2020-1-01T00:00:00Z", false}, {"date", "+020-01-01T00:00:00Z", false},
                   {"real", "nan", true}, {"real", "-inf", true}, {"real", "1e400", true}, {"real", "+1.5", true},
                   {"real", "nan(1)", false}, {"real", "nan()", false}, {"real", "0x10", false},
                   {"integer", "0x1F", true}, {"integer", "-12", true}, {"integer", "+7", true},
                   {"integer", "-0x10", false}, {"integer", "+0x10", false}, {"integer", "0x", false}, {"integer", "-", false}}) {
        std::string document = std::string("<plist>\n<") + c.element + ">" + c.text + "</" + c.element + "></plist>";
        PlistResult result = parsePlist(document, "t");
        EXPECT_EQ(bool(result), c.valid) << c.element << " " << c.text;
        if (!c.valid) {
            // The error points at the start of the content, not at the byte at fault as for
            // base64. For "date" that is column 4 + 3 = 7: six characters for the opening tag,
            // then the next one.
            std::string expected = std::string("t:2:") + std::to_string(std::strlen(c.element) + 3) + ": invalid " + c.element;
            EXPECT_EQ(result.error.describe(), expected);
        }
    }
}

// With keepKinds set, typed elements become PlistScalar and remember which element they came from,
// even where the text alone would not tell: <true/> and <integer>1</integer> both read "1".
TEST(PlistReader, KeepKindsRemembersElements) {
    auto root = parseOk("<plist><array><integer>1</integer><true/><string>s</string><data>AA==</data></array></plist>",
                        {.keepKinds = true});
    auto* array = dynamic_cast<Array*>(root.get());
    ASSERT_EQ(array->size(), 4u);
    EXPECT_EQ(dynamic_cast<PlistScalar*>(array->at(0))->kind(), PlistKind::Integer);
    EXPECT_EQ(dynamic_cast<PlistScalar*>(array->at(1))->kind(), PlistKind::True);
    EXPECT_EQ(dynamic_cast<PlistScalar*>(array->at(2)), nullptr);  // plain strings stay String
    // "AA==" decodes to a single zero byte, so the expected string is built by length; a literal
    // would be taken as empty.
    EXPECT_EQ(dynamic_cast<PlistScalar*>(array->at(3))->str(), std::string(1, '\0'));
}

// The texts are chosen to hurt a careless writer: "]]>" and markup characters need escaping,
// "&amp;" must not be unescaped twice, and a carriage return must be written as a reference, since
// XML readers turn a raw CR LF into LF.
TEST(PlistWriter, RoundTripsEscapesKindsAndEmptyContainers) {
    auto root = makeRef<Dictionary>();
    root->set("<&>\"'", makeRef<String>("a]]>b\r\n\tc &amp; 中文").get());
    root->set("empty", makeRef<Dictionary>().get());
    auto list = makeRef<Array>();
    list->add(makeRef<Array>().get());
    list->add(makeRef<PlistScalar>(PlistKind::Integer, "-7").get());
    list->add(makeRef<PlistScalar>(PlistKind::False, "0").get());
    list->add(makeRef<PlistScalar>(PlistKind::Data, std::string("\0\xff\x01", 3)).get());
    root->set("list", list.get());

    std::string text = writePlist(root.get());
    auto back = parseOk(text, {.keepKinds = true});
    // Comparing the second writing with the first covers order, kinds and nested empty containers
    // at once; a loss in either direction would change the text.
    EXPECT_EQ(writePlist(back.get()), text);
    EXPECT_EQ(textAt(back.get(), "<&>\"'"), "a]]>b\r\n\tc &amp; 中文");
}

// Text XML cannot carry (control characters, U+FFFE, U+FFFF, bytes that are
// not UTF-8) is written as U+FFFD, in keys and values alike.
TEST(PlistWriter, ReplacesCharactersXmlCannotCarryAndLeavesOutOtherObjects) {
    struct Case { std::string text, written; };
    const std::string fffd = "\xEF\xBF\xBD";
    // The literals are split before "b" because it would otherwise be read as another hex digit of
    // the escape. The last case must pass unchanged: U+FFFD itself, U+FFFC and U+10FFFF are all
    // characters XML can carry.
    std::vector<Case> cases = {{std::string("a\x01" "b", 3), "a" + fffd + "b"},
                               {"a\xEF\xBF\xBE" "b\xEF\xBF\xBF", "a" + fffd + "b" + fffd},
                               {"\xFF" "c\xE4\xB8", fffd + "c" + fffd + fffd},
                               {"\xED\xA0\x80", fffd + fffd + fffd},
                               {"\xEF\xBF\xBD\xEF\xBF\xBC\xF4\x8F\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBC\xF4\x8F\xBF\xBF"}};
    for (const Case& c : cases) {
        auto root = makeRef<Dictionary>();
        // The same text serves as key and value, so one dictionary tests both places.
        root->set(c.text, makeRef<String>(c.text).get());
        auto back = parseOk(writePlist(root.get()));
        auto* dict = dynamic_cast<Dictionary*>(back.get());
        ASSERT_EQ(dict->size(), 1u);
        EXPECT_EQ(dict->begin()->first, c.written);
        EXPECT_EQ(textAt(dict, c.written), c.written);
        // The reader reads the same text raw in a file as the writer writes it.
        if (c.text.find('\x01') != std::string::npos) continue;  // raw control characters are refused
        // Here the text goes into the document unescaped, once as plain content and once in a
        // CDATA section. The value must therefore hold the repaired text twice.
        auto raw = parseOk("<plist><dict><key>" + c.text + "</key><string>" + c.text + "<![CDATA[" + c.text + "]]></string></dict></plist>");
        EXPECT_EQ(dynamic_cast<Dictionary*>(raw.get())->begin()->first, c.written);
        EXPECT_EQ(textAt(raw.get(), c.written), c.written + c.written);
    }

    // Null has no property list form and is left out of both containers: "null" disappears from
    // the dictionary, and the array keeps just "kept". A null root is written like an empty
    // dictionary.
    auto root = makeRef<Dictionary>();
    root->set("null", Null::shared());
    auto list = makeRef<Array>();
    list->add(Null::shared());
    list->add(makeRef<String>("kept").get());
    root->set("list", list.get());
    auto back = parseOk(writePlist(root.get()));
    auto* dict = dynamic_cast<Dictionary*>(back.get());
    ASSERT_EQ(dict->size(), 1u);
    EXPECT_EQ(dict->getAs<Array>("list")->size(), 1u);
    EXPECT_EQ(writePlist(nullptr), writePlist(makeRef<Dictionary>().get()));
}

// A typed scalar whose text its element cannot hold is written as a string,
// so the file stays readable and the text is kept.
TEST(PlistWriter, WritesScalarsTheirElementCannotHoldAsStrings) {
    struct Case { PlistKind kind; const char* text; const char* element; };
    // Each kind is tried with a text its element refuses and one it accepts, so falling back to a
    // string depends on the text, not on the kind. "-0x10" fails because hexadecimal takes no
    // sign, while "0x10" stays an integer.
    for (Case c : {Case{PlistKind::Integer, "-0x10", "string"}, {PlistKind::Integer, "0x10", "integer"},
                   {PlistKind::Real, "nan(1)", "string"}, {PlistKind::Real, "-inf", "real"},
                   {PlistKind::Date, "2020-13-01T00:00:00Z", "string"}, {PlistKind::Date, "2020-12-01T00:00:00Z", "date"}}) {
        auto list = makeRef<Array>();
        list->add(makeRef<PlistScalar>(c.kind, c.text).get());
        std::string text = writePlist(list.get());
        EXPECT_NE(text.find(std::string("<") + c.element + ">" + c.text + "</"), std::string::npos) << text;
        auto back = parseOk(text);
        EXPECT_EQ(dynamic_cast<String*>(dynamic_cast<Array*>(back.get())->at(0))->str(), c.text);
    }
}

// Random byte mutations of a valid document: every result either parses or
// fails with a position inside the document; nothing crashes.
TEST(PlistReader, SurvivesRandomMutations) {
    // The seed contains many of the constructs the reader handles, among them CDATA, references, a
    // comment, nested containers and base64, so that small edits can land inside each of them.
    const std::string seed =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE plist>\n<plist version=\"1.0\"><dict><key>a&lt;</key><array>"
        "<string>x<![CDATA[y]]>&#x4e2d;</string><integer>12</integer><dict/><data>aGVsbG8=</data><true/></array>"
        "<!-- c --><key>b</key><real>1.5</real></dict></plist>\n";
    // Mostly markup characters and letters of element names, since these are likelier than random
    // bytes to give almost valid documents.
    const char alphabet[] = "<>/&;#x![]-?=\"' \nadkeystringCDATA0123456789";
    // The fixed seed makes every run produce the same mutations, so a failure can be repeated.
    std::mt19937 rng(12345);
    for (int round = 0; round < 20000; ++round) {
        std::string text = seed;
        int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            size_t at = rng() % text.size();
            switch (rng() % 4) {
            // The size is reduced by one to leave out the literal's terminating zero.
            case 0: text[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
            // Removes 1 to 8 bytes; erase stops at the end of the string when fewer are left.
            case 1: text.erase(at, 1 + rng() % 8); break;
            case 2: text.insert(at, 1, static_cast<char>(rng())); break;
            default: text.resize(at); break;
            }
            // An empty text would make the next edit divide by zero in the remainder. This leaves
            // only the edit loop, so the empty document is still parsed.
            if (text.empty()) break;
        }
        PlistResult result = parsePlist(text, "fuzz");
        // A mutation may leave the document valid, so success is accepted without further checks.
        // A failure must carry a message and a position, both counted from 1.
        if (!result) {
            ASSERT_GE(result.error.line, 1);
            ASSERT_GE(result.error.column, 1);
            ASSERT_FALSE(result.error.message.empty());
        }
    }
}
