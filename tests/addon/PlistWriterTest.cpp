// The property-list writer's exact layout and its round trips.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/addon/AddonTestSupport.h"
#include "addon/PlistWriter.h"

namespace {

// Writes dictionaries to scratch files and compares what lands on disk, either line by line or
// after parsing it again. The layout tests build a dictionary from plist text, write it and read
// the raw lines back, while the expected body is wrapped in a fixed header and closing tags. The
// round-trip tests share one dictionary full of awkward text and read its file once with the
// engine's parser and once with Python's plistlib. The remaining tests cover unopenable paths and
// the repair of broken text.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> written(const engine::Dictionary& dictionary) {
    auto file = scratchDir("writer") / "layout.plist";
    // EXPECT is used because ASSERT needs a function that returns void. After a failed write the
    // test carries on, and a missing file then gives an empty list of lines.
    EXPECT_TRUE(PlistWriter::writeToFile(dictionary, file.string()));
    return linesOf(file);
}

// The header ends with the root's opening dict tag, so framed adds just the two closing tags.
const std::vector<std::string> kHeader = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">",
    "<plist version=\"1.0\">", "<dict>"};

// Body lines must bring their own indentation. An empty body gives six lines: the four of the
// header, then the closing dict and plist tags.
std::vector<std::string> framed(std::vector<std::string> body) {
    std::vector<std::string> lines = kHeader;
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("</dict>");
    lines.push_back("</plist>");
    return lines;
}

TEST(PlistWriter, ExactLayout) {
    struct Case { const char* name; std::string entries; std::vector<std::string> body; };
    // Indentation depends on the kind of value. Under a key at 4 spaces, a dictionary's tag stays
    // at 4 but an array's tag moves to 8. Inside that array a string stays at 8, while a nested
    // dictionary or array moves to 12. An empty array still takes two lines.
    const Case cases[] = {
        {"empty", "", {}},
        {"one string", "<key>a</key><string>b</string>", {"    <key>a</key>", "    <string>b</string>"}},
        {"array with a string and a dictionary",
         "<key>list</key><array><string>x</string><dict><key>k</key><string>v</string></dict></array>",
         {"    <key>list</key>", "        <array>", "        <string>x</string>", "            <dict>",
          "                <key>k</key>", "                <string>v</string>", "            </dict>",
          "        </array>"}},
        {"nested dictionary and a nested array",
         "<key>d</key><dict><key>n</key><array><array/></array></dict><key>z</key><string>1</string>",
         {"    <key>d</key>", "    <dict>", "        <key>n</key>", "            <array>", "                <array>",
          "                </array>", "            </array>", "    </dict>", "    <key>z</key>", "    <string>1</string>"}},
    };
    for (const Case& c : cases) {
        auto dictionary = describe(c.entries);
        EXPECT_EQ(written(*dictionary), framed(c.body)) << c.name;
    }
}

TEST(PlistWriter, ValuesOfOtherKindsLeaveTheirKeyAlone) {
    auto dictionary = describe("<key>a</key><string>b</string>");
    // A null object is neither string, array nor dictionary, so its key is written with no value
    // line after it.
    dictionary->set("placeholder", engine::Null::shared());
    EXPECT_EQ(written(*dictionary), framed({"    <key>a</key>", "    <string>b</string>", "    <key>placeholder</key>"}));
}

TEST(PlistWriter, WritingTwiceGivesTheSameFile) {
    auto dictionary = describe("<key>a</key><array><dict><key>b</key><string>c</string></dict></array>");
    // Both writes take the same object, so a write that altered the dictionary would show up as a
    // difference.
    EXPECT_EQ(written(*dictionary), written(*dictionary));
}

TEST(PlistWriter, UnopenableFileIsAFailure) {
    auto dictionary = describe("<key>a</key><string>b</string>");
    auto folder = scratchDir("writer");
    // The first path lies in a folder that is not there, which the writer must not create. The
    // second path is itself a folder.
    EXPECT_FALSE(PlistWriter::writeToFile(*dictionary, (folder / "no-such-folder" / "x.plist").string()));
    EXPECT_FALSE(PlistWriter::writeToFile(*dictionary, folder.string()));
}

// XML readers reject files with bytes that are not UTF-8, so such bytes
// (here a surrogate and an overlong "/") are written as U+FFFD.
TEST(PlistWriter, TextThatIsNotUtf8IsRepaired) {
    // Each bad byte gets its own replacement: three for ED A0 80, two for C0 AF and one for FF.
    // Ordinary escaping still applies beside them, so & becomes &amp;.
    EXPECT_EQ(PlistWriter::escapeText("x\xED\xA0\x80y\xC0\xAFz&\xFF"),
              "x\uFFFD\uFFFD\uFFFDy\uFFFD\uFFFDz&amp;\uFFFD");
}

// Text that XML treats specially comes back unchanged, through our reader and through plistlib.
class PlistWriterRoundTrip : public ::testing::Test {
protected:
    static engine::RefPtr<engine::Dictionary> tricky() {
        auto dictionary = engine::makeRef<engine::Dictionary>();
        dictionary->set("a<b>&c", engine::String::create("5 < 6 && 7 > 3"));
        dictionary->set("quotes", engine::String::create("\"double\" 'single' ]]> &amp;"));
        // XML parsers turn a literal carriage return and line feed into a single line feed, so the
        // carriage return survives only if it is written as a character reference.
        dictionary->set("lines", engine::String::create("one\ntwo\r\nthree\tfour"));
        dictionary->set("中文", engine::String::create("恭喜过关 ✓"));
        dictionary->set("spaces", engine::String::create("  padded  "));
        auto array = engine::makeRef<engine::Array>();
        array->add(engine::String::create("<item/>"));
        dictionary->set("list", array.get());
        return dictionary;
    }
};

TEST_F(PlistWriterRoundTrip, OurReaderReadsBackEqual) {
    auto file = scratchDir("writer") / "tricky.plist";
    auto dictionary = tricky();
    ASSERT_TRUE(PlistWriter::writeToFile(*dictionary, file.string()));
    engine::PlistResult read = engine::readPlistFile(file.string());
    ASSERT_TRUE(read) << read.error.describe();
    // The cast gives null when the root is not a dictionary. The pointer is borrowed from
    // read.root, so read has to stay alive while back is used.
    auto* back = dynamic_cast<engine::Dictionary*>(read.root.get());
    ASSERT_NE(back, nullptr);
    // The two dictionaries are compared as text from the engine's own plist output, not from the
    // writer under test.
    EXPECT_EQ(engine::writePlist(back), engine::writePlist(dictionary.get()));
}

TEST_F(PlistWriterRoundTrip, PlistlibReadsBackEqual) {
    auto folder = scratchDir("writer");
    auto file = folder / "tricky-plistlib.plist";
    ASSERT_TRUE(PlistWriter::writeToFile(*tricky(), file.string()));
    // plistlib prints what it read as JSON with sorted keys and ASCII escapes.
    std::string command = std::string(FINDIFF_PYTHON) +
        " -c \"import plistlib,json,sys; print(json.dumps(plistlib.load(open(sys.argv[1],'rb')), sort_keys=True))\" '" +
        file.string() + "'";
    // The shell strips the double quotes around the Python program, which is why that program uses
    // single quotes for its own strings.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // The output is read to its end before pclose, which waits for Python and returns its exit
    // status. A parse error in plistlib ends Python with a non-zero status.
    ASSERT_EQ(pclose(pipe), 0) << output;
    EXPECT_EQ(output,
              "{\"a<b>&c\": \"5 < 6 && 7 > 3\", \"lines\": \"one\\ntwo\\r\\nthree\\tfour\", "
              "\"list\": [\"<item/>\"], \"quotes\": \"\\\"double\\\" 'single' ]]> &amp;\", "
              "\"spaces\": \"  padded  \", \"\\u4e2d\\u6587\": \"\\u606d\\u559c\\u8fc7\\u5173 \\u2713\"}\n");
}

}  // namespace
