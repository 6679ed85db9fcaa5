#include <gtest/gtest.h>

#include <random>

#include "engine/plist/Plist.h"

using namespace engine;

namespace {

RefPtr<Ref> parseOk(std::string_view text, PlistReadOptions options = {}) {
    PlistResult result = parsePlist(text, "test.plist", options);
    EXPECT_TRUE(result) << result.error.describe();
    return result.root;
}

const std::string& textAt(const Ref* root, std::string_view key) {
    static const std::string missing = "<missing>";
    auto* dict = dynamic_cast<const Dictionary*>(root);
    const std::string* text = dict ? dict->string(key) : nullptr;
    return text ? *text : missing;
}

}  // namespace

TEST(PlistReader, ScalarsBecomeTheirText) {
    auto root = parseOk(
        "<plist><dict><key>i</key><integer> -12 </integer><key>r</key><real>1.50</real><key>t</key><true/>"
        "<key>f</key><false/><key>d</key><date>2020-01-02T03:04:05Z</date><key>b</key><data>aGk=</data>"
        "<key>s</key><string> a&amp;b </string></dict></plist>");
    struct Case { const char* key; const char* text; };
    for (Case c : {Case{"i", "-12"}, {"r", "1.50"}, {"t", "1"}, {"f", "0"}, {"d", "2020-01-02T03:04:05Z"}, {"b", "hi"}, {"s", " a&b "}})
        EXPECT_EQ(textAt(root.get(), c.key), c.text) << c.key;
}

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

// Malformed base64 is refused at the start of the element's content, however
// it is malformed; data that only looks complete is no exception.
TEST(PlistReader, MalformedBase64IsRefusedWithItsPosition) {
    for (const char* data : {"QQ==QUJD", "QQ==Q", "QUI=QUJD", "QQ==\n=", "AB$C", "ABC", "A===", "QQ=A"}) {
        PlistResult result = parsePlist(std::string("<plist>\n  <data>") + data + "</data></plist>", "bad.plist");
        EXPECT_FALSE(result) << data;
        EXPECT_EQ(result.error.describe(), "bad.plist:2:9: invalid base64 data") << data;
    }
    auto root = parseOk("<plist><array><data>QQ==</data><data>QUI=</data><data> QU\nJD </data></array></plist>");
    auto* array = dynamic_cast<Array*>(root.get());
    ASSERT_EQ(array->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(dynamic_cast<String*>(array->at(i))->str(), std::string("ABC").substr(0, i + 1));
}

TEST(PlistReader, KeepKindsRemembersElements) {
    auto root = parseOk("<plist><array><integer>1</integer><true/><string>s</string><data>AA==</data></array></plist>",
                        {.keepKinds = true});
    auto* array = dynamic_cast<Array*>(root.get());
    ASSERT_EQ(array->size(), 4u);
    EXPECT_EQ(dynamic_cast<PlistScalar*>(array->at(0))->kind(), PlistKind::Integer);
    EXPECT_EQ(dynamic_cast<PlistScalar*>(array->at(1))->kind(), PlistKind::True);
    EXPECT_EQ(dynamic_cast<PlistScalar*>(array->at(2)), nullptr);  // plain strings stay String
    EXPECT_EQ(dynamic_cast<PlistScalar*>(array->at(3))->str(), std::string(1, '\0'));
}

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
    EXPECT_EQ(writePlist(back.get()), text);
    EXPECT_EQ(textAt(back.get(), "<&>\"'"), "a]]>b\r\n\tc &amp; 中文");
}

TEST(PlistWriter, ReplacesCharactersXmlCannotCarryAndLeavesOutOtherObjects) {
    auto root = makeRef<Dictionary>();
    root->set("text", makeRef<String>(std::string("a\x01" "b", 3)).get());
    root->set("null", Null::shared());
    auto list = makeRef<Array>();
    list->add(Null::shared());
    list->add(makeRef<String>("kept").get());
    root->set("list", list.get());
    auto back = parseOk(writePlist(root.get()));
    auto* dict = dynamic_cast<Dictionary*>(back.get());
    ASSERT_EQ(dict->size(), 2u);
    EXPECT_EQ(*dict->string("text"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(dict->getAs<Array>("list")->size(), 1u);
    EXPECT_EQ(writePlist(nullptr), writePlist(makeRef<Dictionary>().get()));
}

// Random byte mutations of a valid document: every result either parses or
// fails with a position inside the document; nothing crashes.
TEST(PlistReader, SurvivesRandomMutations) {
    const std::string seed =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE plist>\n<plist version=\"1.0\"><dict><key>a&lt;</key><array>"
        "<string>x<![CDATA[y]]>&#x4e2d;</string><integer>12</integer><dict/><data>aGVsbG8=</data><true/></array>"
        "<!-- c --><key>b</key><real>1.5</real></dict></plist>\n";
    const char alphabet[] = "<>/&;#x![]-?=\"' \nadkeystringCDATA0123456789";
    std::mt19937 rng(12345);
    for (int round = 0; round < 20000; ++round) {
        std::string text = seed;
        int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            size_t at = rng() % text.size();
            switch (rng() % 4) {
            case 0: text[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
            case 1: text.erase(at, 1 + rng() % 8); break;
            case 2: text.insert(at, 1, static_cast<char>(rng())); break;
            default: text.resize(at); break;
            }
            if (text.empty()) break;
        }
        PlistResult result = parsePlist(text, "fuzz");
        if (!result) {
            ASSERT_GE(result.error.line, 1);
            ASSERT_GE(result.error.column, 1);
            ASSERT_FALSE(result.error.message.empty());
        }
    }
}
