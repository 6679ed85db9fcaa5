/*
 * Checks saved settings and file lookup against real files in a scratch folder. The settings tests
 * open a store on a file, change values and flush, then open it again or read the file to see what
 * reached the disk. The lookup tests write small files whose text tells where they came from, set
 * the search roots and directories, and compare what is found. Both services are shared objects,
 * so each test sets the state it depends on before using it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/plist/Plist.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test a folder and puts the shared lookup back to no roots and no directories
// afterwards. The settings store is not reset here, which is why each settings test starts by
// opening its own file.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratchDir();
    }
    void TearDown() override {
        FileUtils::shared().setSearchRoots({});
        FileUtils::shared().setResourceDirectory("");
        FileUtils::shared().setLanguageDirectory("");
    }
    // Creates the parent folders first, since opening a file stream does not. Binary mode keeps
    // line breaks exactly as given.
    void write(const fs::path& relative, const std::string& text) {
        fs::create_directories((folder_ / relative).parent_path());
        std::ofstream(folder_ / relative, std::ios::binary) << text;
    }
    fs::path folder_;
};

using UserDefaultTest = TempFolder;
using FileUtilsTest = TempFolder;

}  // namespace

TEST_F(UserDefaultTest, ValuesReadBackAcrossReopenWithDefaultsForMissingKeys) {
    auto& storage = UserDefault::shared();
    // Nothing here creates the "sub" folder, so the flush has to make it before it can write.
    fs::path file = folder_ / "sub" / "UserDefault.xml";
    storage.open(file);
    EXPECT_EQ(storage.getInteger("coinNumber"), 0);
    EXPECT_EQ(storage.getInteger("PageNo", 1), 1);
    EXPECT_FALSE(storage.getBool("UnlockRelax"));
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int, even with
    // a minus in front.
    storage.setInteger("coinNumber", -2147483647 - 1);
    storage.setBool("UnlockRelax", true);
    storage.setString("name", "<a & b>\n中文");
    EXPECT_EQ(storage.getInteger("coinNumber"), -2147483647 - 1);  // readable before a flush
    ASSERT_TRUE(storage.flush());

    // Opening again loads from the disk, so the checks below prove what was written, not what was
    // still in memory. The name holds markup characters, a line break and non-ASCII text, which
    // must all survive the round trip.
    storage.open(file);
    EXPECT_EQ(storage.getInteger("coinNumber"), -2147483647 - 1);
    EXPECT_TRUE(storage.getBool("UnlockRelax"));
    // A stored boolean can be read as a number, with true giving 1.
    EXPECT_EQ(storage.getInteger("UnlockRelax"), 1);
    EXPECT_EQ(storage.getString("name"), "<a & b>\n中文");
    storage.remove("name");
    EXPECT_FALSE(storage.has("name"));

    // The file keeps its kinds, so it stays a typed plist for other tools.
    auto text = FileUtils::shared().readFile(file.string());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("<integer>-2147483648</integer>"), std::string::npos);
    EXPECT_NE(text->find("<true/>"), std::string::npos);
}

TEST_F(UserDefaultTest, ReadsConvertBetweenKinds) {
    auto& storage = UserDefault::shared();
    storage.open(folder_ / "UserDefault.xml");
    struct Case { const char* text; int integer; bool boolean; };
    // The defaults 7 and true differ from the plain zero values, so a fallback is visible. "12abc"
    // gives its leading 12, "true" and "NO" have no leading digits and give 7, and "99999999999"
    // is held to the largest int. As booleans, "0" and "NO" are false in spite of the default.
    for (Case c : {Case{"12abc", 12, true}, {"abc", 7, true}, {"0", 0, false}, {"true", 7, true}, {"NO", 7, false},
                   {"99999999999", 2147483647, true}, {" -3", -3, true}}) {
        storage.setString("k", c.text);
        EXPECT_EQ(storage.getInteger("k", 7), c.integer) << c.text;
        EXPECT_EQ(storage.getBool("k", true), c.boolean) << c.text;
    }
}

TEST_F(UserDefaultTest, BrokenFileIsSetAsideWithAWarning) {
    // One text stops before its closing tags; the other is complete but has more characters after
    // the padding of its data. Both hold a readable coinNumber of 5 ahead of the fault, and the
    // store must still answer 0: a broken file is refused whole, not loaded up to the fault.
    const std::string truncated = "<plist><dict><key>coinNumber</key><integer>5</integer>";
    const std::string dataAfterPadding = "<plist><dict><key>coinNumber</key><integer>5</integer>"
                                         "<key>blob</key><data>QQ==QUJD</data></dict></plist>";
    for (const std::string& broken : {truncated, dataAfterPadding}) {
        // Clears what the previous round set aside, so the count below can be exactly one.
        fs::remove_all(folder_);
        write("UserDefault.xml", broken);
        LogCapture log;
        UserDefault::shared().open(folder_ / "UserDefault.xml");
        const std::vector<std::string>& lines = log.lines();

        EXPECT_EQ(UserDefault::shared().getInteger("coinNumber"), 0);
        EXPECT_FALSE(fs::exists(folder_ / "UserDefault.xml"));
        int aside = 0;
        // Finds the renamed file by its prefix, so the test does not depend on the rest of the
        // name.
        for (const auto& entry : fs::directory_iterator(folder_))
            aside += entry.path().filename().string().starts_with("UserDefault.xml.broken-");
        EXPECT_EQ(aside, 1);
        EXPECT_TRUE(fs::exists(UserDefault::shared().setAsidePath()));
        EXPECT_TRUE(UserDefault::shared().setAsidePath().filename().string().starts_with("UserDefault.xml.broken-"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("warning"), std::string::npos);
        EXPECT_NE(lines[0].find("UserDefault.xml:1:"), std::string::npos);  // names the fault's position

        // The next start finds no file: nothing to tell the player again.
        UserDefault::shared().open(folder_ / "UserDefault.xml");
        EXPECT_TRUE(UserDefault::shared().setAsidePath().empty());
    }
}

TEST_F(UserDefaultTest, FlushFailureIsReportedNotHidden) {
    // A plain file stands where the settings file needs a folder, so neither the folder nor the
    // file can be created and the flush must fail.
    write("blocker", "a file where a folder should be");
    UserDefault::shared().open(folder_ / "blocker" / "UserDefault.xml");
    UserDefault::shared().setInteger("k", 1);
    int persisted = 0;
    UserDefault::shared().setFlushListener([&] { ++persisted; });
    LogCapture quiet;
    EXPECT_FALSE(UserDefault::shared().flush());
    EXPECT_EQ(persisted, 0);  // nothing written, nothing to copy on
    // The listener refers to a local variable and the store outlives this test, so it must be
    // taken out before the variable goes.
    UserDefault::shared().setFlushListener(nullptr);
}

TEST_F(UserDefaultTest, TheFlushListenerRunsOnceTheFileIsInPlace) {
    const auto file = folder_ / "UserDefault.xml";
    UserDefault::shared().open(file);
    UserDefault::shared().setInteger("coinNumber", 12);
    std::string seen;
    // Reads the file from inside the callback. The new value is found there only if the flush has
    // finished writing and put the file under its final name before it calls the listener.
    UserDefault::shared().setFlushListener([&] {
        std::ifstream in(file, std::ios::binary);
        seen.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    ASSERT_TRUE(UserDefault::shared().flush());
    EXPECT_NE(seen.find("<integer>12</integer>"), std::string::npos);
    UserDefault::shared().setFlushListener(nullptr);
}

TEST_F(FileUtilsTest, LanguageThenResourceDirectoryFirstWithinEachRootInOrder) {
    write("a/lang/en/w.png", "a-english");
    write("a/normal/w.png", "a-normal-w");
    write("a/normal/x.png", "a-normal");
    write("a/y.png", "a-root");
    write("b/lang/en/v.png", "b-english");
    write("b/normal/y.png", "b-normal");
    write("b/z.png", "b-root");
    auto& files = FileUtils::shared();
    // Each root is tried completely before the next, in the order language directory, resource
    // directory, root itself. So y.png comes from the top of "a" although "b" has one in its
    // resource directory, while v.png is found in b's language directory because "a" has none at
    // all.
    files.setSearchRoots({folder_ / "a", folder_ / "b"});
    files.setResourceDirectory("normal");
    files.setLanguageDirectory("lang/en");
    struct Case { const char* name; const char* contents; };
    for (Case c : {Case{"w.png", "a-english"}, {"v.png", "b-english"}, {"x.png", "a-normal"}, {"y.png", "a-root"},
                   {"z.png", "b-root"}})
        EXPECT_EQ(files.readFile(c.name).value_or("<none>"), c.contents) << c.name;
    // Without a language the shared files serve.
    files.setLanguageDirectory("");
    EXPECT_EQ(files.readFile("w.png").value_or("<none>"), "a-normal-w");
    EXPECT_EQ(files.fullPath("missing.png"), "");
    EXPECT_FALSE(files.readFile("missing.png"));
    EXPECT_EQ(files.fullPath((folder_ / "b/z.png").string()), (folder_ / "b/z.png").string());  // absolute as is
}

TEST_F(FileUtilsTest, NamesThatClimbOutOfTheRootsAreRejected) {
    write("secret.txt", "outside");
    write("root/normal/inside.txt", "inside");
    auto& files = FileUtils::shared();
    files.setSearchRoots({folder_ / "root"});
    files.setResourceDirectory("normal");
    // The first three names would reach the file outside the root from the root or from its
    // resource directory. The last would end at a file inside, yet it is refused too: a parent
    // step is not accepted even when the result stays within the roots.
    for (const char* name : {"../secret.txt", "../../secret.txt", "normal/../../secret.txt", "a/../inside.txt"})
        EXPECT_EQ(files.fullPath(name), "") << name;
    EXPECT_FALSE(files.fullPath("inside.txt").empty());
    EXPECT_EQ(files.fullPath(folder_.string()), "");  // a folder is not a file
}

TEST_F(FileUtilsTest, PlistFilesAreFoundThroughTheRoots) {
    write("res/conf.plist", "<plist><dict><key>FirstScene</key><string>CoverLayer</string></dict></plist>");
    write("res/bad.plist", "<plist><dict>");
    FileUtils::shared().setSearchRoots({folder_ / "res"});
    // The bare name works because the reader looks through the search roots, not the working
    // directory.
    auto dict = readPlistDictionary("conf.plist");
    ASSERT_TRUE(dict);
    EXPECT_EQ(*dict->string("FirstScene"), "CoverLayer");

    LogCapture log;
    // Both failures return nothing and log one line each. The unreadable file is reported with the
    // line of its fault, the absent one by its name.
    EXPECT_FALSE(readPlistDictionary("bad.plist"));
    EXPECT_FALSE(readPlistDictionary("absent.plist"));
    const std::vector<std::string>& lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("bad.plist:1:"), std::string::npos);
    EXPECT_NE(lines[1].find("absent.plist"), std::string::npos);
}
