// The words painted into pictures: every name has every language, no English
// text is left in Chinese, every picture with words comes out in each
// language from the table, and the fit check catches text that does not fit.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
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

std::vector<PictureSpec> allPictures() { return interfacePictures(); }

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
        const PictureSize zhSize = pictureSize(picture, language("zh")), enSize = pictureSize(picture, language("en"));
        Canvas chinese(zhSize.width, zhSize.height), english(enSize.width, enSize.height);
        paintWorded(picture, language("zh"), chinese);
        paintWorded(picture, language("en"), english);
        EXPECT_TRUE(chinese.fitProblems().empty()) << picture.file << ": " << chinese.fitProblems().front();
        EXPECT_TRUE(english.fitProblems().empty()) << picture.file << ": " << english.fitProblems().front();
        EXPECT_NE(pixels(chinese), pixels(english)) << picture.file << " is the same in English and Chinese";
    }
    EXPECT_GT(worded, 0);
}

// The shop's offer panels end short of their pictures' right and bottom
// edges by their shadow's reach: the shadow fades out inside the picture and
// leaves no hard-edged dark square behind the rounded corners, in every language.
TEST_F(PaintedWords, TheOfferPanelsShadowFadesOutInsideItsPicture) {
    for (const PictureSpec& picture : allPictures()) {
        if (picture.file != "itemtiao1.png" && picture.file != "itemtiao2.png") continue;
        for (const auto& l : paintedLanguages()) {
            const PictureSize size = pictureSize(picture, l);
            Canvas canvas(size.width, size.height);
            paintWorded(picture, l, canvas);
            cairo_surface_flush(canvas.surface());
            cairo_surface_t* surface = canvas.surface();
            const unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
            const auto alpha = [&](int x, int y) { return data[y * stride + x * 4 + 3]; };
            int darkest = 0;
            for (int y = 0; y < h; ++y) darkest = std::max<int>(darkest, alpha(w - 1, y));
            for (int x = 0; x < w; ++x) darkest = std::max<int>(darkest, alpha(x, h - 1));
            // Faded to 3 % at the edge, where no edge shows.
            EXPECT_LE(darkest, 8) << picture.file << " in " << l.code << ": the shadow is cut off at the edge";
        }
    }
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
        {"wrapped within its box", "Room for two", {8, palette::white, palette::outline, 0, true, Align::center, 40, 20},
         40, nullptr},
        {"wrapped, taller than its box", "Room for two", {8, palette::white, palette::outline, 0, true, Align::center, 40, 12},
         40, "lines"},
        {"a word wider than its room", "Unbreakable", {8, palette::white, palette::outline, 0, true, Align::center, 30, 20},
         40, "room"},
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

// A text that fits its room paints the same whether or not its box has height
// to wrap into; one that does not fits its box on more lines, at its size.
TEST_F(PaintedWords, ATooWideTextWrapsAtSpacesIntoEvenLinesAtItsSize) {
    auto painted = [](const std::string& text, const TextStyle& style) {
        auto canvas = std::make_unique<Canvas>(80, 40);
        canvas->setFontFamily(language("en").fontFamily);
        drawText(canvas->cr(), text, 40, 20, style);
        return canvas;
    };
    const TextStyle oneLine{10, palette::white, palette::outline, 2, true, Align::center, 70};
    TextStyle box = oneLine;
    box.height = 36;
    EXPECT_EQ(pixels(*painted("Fits", oneLine)), pixels(*painted("Fits", box)));
    const auto wrapped = painted("Extra Time for you", box);
    EXPECT_TRUE(wrapped->fitProblems().empty()) << wrapped->fitProblems().front();
    EXPECT_EQ(wrapped->textSizes(), (std::vector<double>{10, 10}));

    cairo_t* cr = wrapped->cr();
    const TextLines even = wrapText(cr, "aaaa bbbb cccc dd", oneLine, neededRoom(cr, "aaaa bbbb cccc", oneLine));
    EXPECT_EQ(even.lines, (std::vector<std::string>{"aaaa bbbb", "cccc dd"}));
    EXPECT_DOUBLE_EQ(even.height, 10 + linePitch(oneLine));
    // A run of spaces parts phrases: the break falls there when it costs no extra line.
    const TextLines phrases = wrapText(cr, "Extra: +30 s    Lens: a hint", oneLine, 90);
    EXPECT_EQ(phrases.lines, (std::vector<std::string>{"Extra: +30 s", "Lens: a hint"}));
    EXPECT_LE(phrases.width, 90.25);
    EXPECT_EQ(wrapText(cr, "One line", oneLine, 0).lines, (std::vector<std::string>{"One line"}));
}

// The test language is the English lengthened by about 40 %: every picture
// holds it as it holds Chinese and English (what `assetgen --pseudo` lists).
TEST_F(PaintedWords, EveryPictureWithWordsHoldsThePseudoLanguage) {
    const PaintedLanguage pseudo = pseudoLanguage();
    EXPECT_EQ(pseudo.fontFamily, language("en").fontFamily);
    EXPECT_GT(paintedText("cover.start", pseudo).size(), paintedText("cover.start", language("en")).size());
    for (const PictureSpec& picture : allPictures()) {
        if (!picture.paintWords) continue;
        const PictureSize size = pictureSize(picture, pseudo);
        Canvas canvas(size.width, size.height);
        paintWorded(picture, pseudo, canvas);
        for (const std::string& problem : wordFitProblems(canvas, smallestChineseTextSize(picture)))
            ADD_FAILURE() << picture.file << ": " << problem;
    }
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
