// The words painted into pictures: every name has every language, no English
// text is left in Chinese, every picture with words comes out in each
// language from the table, and the fit check catches text that does not fit.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/Utf8.h"
#include "tests/support/ScratchDir.h"
#include "tools/assetgen/Job.h"
#include "tools/assetgen/ui/Pictures.h"

using namespace assetgen::ui;

namespace {

const PaintedLanguage& language(const std::string& code) {
    for (const auto& l : paintedLanguages())
        if (l.code == code) return l;
    static const PaintedLanguage none{};
    ADD_FAILURE() << "no painted language " << code;
    return none;
}

bool hasHan(const std::string& text) {
    for (char16_t unit : engine::utf8ToUtf16(text))
        if ((unit >= 0x3000 && unit <= 0x9fff) || (unit >= 0xff00 && unit <= 0xffef)) return true;
    return false;
}

std::vector<PictureSpec> allPictures() {
    std::vector<PictureSpec> all;
    for (auto family : {playPictures, menuPictures, panelPictures, digitPictures, turnDevicePictures})
        for (auto& picture : family()) all.push_back(std::move(picture));
    return all;
}

std::string pixels(Canvas& canvas) {
    cairo_surface_flush(canvas.surface());
    const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(canvas.surface()));
    return {data, static_cast<std::size_t>(cairo_image_surface_get_stride(canvas.surface()) *
                                           cairo_image_surface_get_height(canvas.surface()))};
}

class PaintedWords : public ::testing::Test {
protected:
    static void TearDownTestSuite() {
        // Drop cairo's and fontconfig's caches, so leak checkers see only our own allocations.
        cairo_debug_reset_static_data();
        FcFini();
    }
};

}  // namespace

TEST_F(PaintedWords, EveryNameHasATextInEveryLanguageAndNoEnglishTextIsChinese) {
    for (const std::string& name : paintedTextNames()) {
        for (const auto& l : paintedLanguages()) EXPECT_TRUE(hasPaintedText(name, l)) << name << " in " << l.code;
        EXPECT_FALSE(paintedText(name, language("zh")).empty()) << name;
        // The switch to Chinese names Chinese in Chinese.
        if (name != "language.name") {
            EXPECT_FALSE(hasHan(paintedText(name, language("en")))) << name;
        }
    }
}

// A picture with words painted the same in two languages would be one whose
// words do not come from the table.
TEST_F(PaintedWords, EveryPictureWithWordsIsPaintedFromTheTableInEachLanguage) {
    int worded = 0;
    for (const PictureSpec& picture : allPictures()) {
        if (!picture.paintWords) continue;
        ++worded;
        Canvas chinese(picture.width, picture.height), english(picture.width, picture.height);
        paintWorded(picture, language("zh"), chinese);
        paintWorded(picture, language("en"), english);
        EXPECT_TRUE(chinese.fitProblems().empty()) << picture.file << ": " << chinese.fitProblems().front();
        EXPECT_TRUE(english.fitProblems().empty()) << picture.file << ": " << english.fitProblems().front();
        EXPECT_NE(pixels(chinese), pixels(english)) << picture.file << " is the same in English and Chinese";
    }
    EXPECT_GT(worded, 0);
}

TEST_F(PaintedWords, TheFitCheckCatchesTextPastThePictureOrItsRoom) {
    struct Case {
        const char* what;
        std::string text;
        TextStyle style;
        double x;
        const char* problem;  // nullptr: fits
    };
    const Case cases[] = {
        {"fits", "OK", {10, palette::white, palette::outline, 2, true}, 40, nullptr},
        {"past the edges", "A text far too long", {10, palette::white, palette::outline, 2, true}, 40, "edge"},
        {"left-aligned past the right edge", "Wide", {10, palette::white, palette::outline, 0, true, Align::left}, 70,
         "edge"},
        {"wider than its room", "Room", {10, palette::white, palette::outline, 0, true, Align::center, 12}, 40, "room"},
        {"within its room", "Ro", {10, palette::white, palette::outline, 0, true, Align::center, 30}, 40, nullptr},
    };
    for (const Case& c : cases) {
        Canvas canvas(80, 20);
        canvas.setFontFamily(language("en").fontFamily);
        drawText(canvas.cr(), c.text, c.x, 10, c.style);
        if (!c.problem) {
            EXPECT_TRUE(canvas.fitProblems().empty()) << c.what;
            continue;
        }
        ASSERT_EQ(canvas.fitProblems().size(), 1u) << c.what;
        EXPECT_NE(canvas.fitProblems()[0].find(c.problem), std::string::npos) << c.what << ": " << canvas.fitProblems()[0];
    }
}

// The test language is the English lengthened: long enough that some picture
// no longer fits, which is what it is for.
TEST_F(PaintedWords, ThePseudoLanguageLengthensTheEnglishUntilSomethingOverflows) {
    const PaintedLanguage pseudo = pseudoLanguage();
    EXPECT_EQ(pseudo.fontFamily, language("en").fontFamily);
    EXPECT_GT(paintedText("cover.start", pseudo).size(), paintedText("cover.start", language("en")).size());
    int overflowing = 0;
    for (const PictureSpec& picture : allPictures()) {
        if (!picture.paintWords) continue;
        Canvas canvas(picture.width, picture.height);
        paintWorded(picture, pseudo, canvas);
        overflowing += canvas.fitProblems().empty() ? 0 : 1;
    }
    EXPECT_GT(overflowing, 0);
}

// `assetgen --pseudo`: the test language's pictures are made even where their
// texts overflow, each beside the others in lang/qps/.
TEST_F(PaintedWords, ThePseudoBuildMakesEveryPictureWithWordsDespiteOverflows) {
    std::vector<assetgen::Job> jobs;
    assetgen::addPseudoLanguageJobs(jobs);
    int worded = 0;
    for (const PictureSpec& picture : allPictures()) worded += picture.paintWords ? 1 : 0;
    ASSERT_EQ(static_cast<int>(jobs.size()), worded);
    const std::filesystem::path folder = scratchDir("pseudo");
    for (auto& job : jobs) {
        ASSERT_EQ(job.outputs.size(), 1u);
        EXPECT_EQ(job.outputs[0].rfind("lang/qps/", 0), 0u) << job.outputs[0];
        if (job.outputs[0] != "lang/qps/time.png" && job.outputs[0] != "lang/qps/great.png") continue;
        std::string error;
        EXPECT_TRUE(job.make(folder, error)) << error;
        EXPECT_TRUE(std::filesystem::exists(folder / job.outputs[0]));
    }
}
