// A damaged font: the message boxes' font with bytes changed where a reader
// that trusts its offsets would read outside the file. Each is refused when
// it loads, with the table named; a box still draws, without that font.
// Skipped when the assets were not built.
#include <gtest/gtest.h>

#include <stb/stb_truetype.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/messagebox/MessageBox.h"
#include "engine/messagebox/MessageBoxOverlay.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/FontTables.h"
#include "engine/ui/TrueTypeFont.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace rendertest {
namespace {

using namespace engine;

const std::filesystem::path kFont = std::filesystem::path(FINDIFF_ASSETS_DIR) / "fonts/wqy-microhei.ttc";

// The first face of the collection, read and written big-endian as the file is.
class FontBytes {
public:
    explicit FontBytes(std::string bytes) : bytes_(std::move(bytes)) {
        face_ = u32(12);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
        stbtt_InitFont(&info_, data, int(face_));
    }
    std::string& bytes() { return bytes_; }
    uint32_t u16(uint64_t at) const { return uint8_t(bytes_[at]) << 8 | uint8_t(bytes_[at + 1]); }
    uint32_t u32(uint64_t at) const { return u16(at) << 16 | u16(at + 2); }
    void put16(uint64_t at, uint32_t value) {
        bytes_[at] = char(value >> 8);
        bytes_[at + 1] = char(value);
    }
    // Where the directory record of `tag` is, and where its table is.
    uint64_t record(const char* tag) const {
        for (uint32_t i = 0, count = u16(face_ + 4); i < count; ++i)
            if (bytes_.compare(face_ + 12 + i * 16, 4, tag) == 0) return face_ + 12 + i * 16;
        ADD_FAILURE() << "no table " << tag;
        return 0;
    }
    uint64_t table(const char* tag) const { return u32(record(tag) + 8); }
    int glyphOf(char32_t code) const { return stbtt_FindGlyphIndex(&info_, int(code)); }
    // The loca entry of a glyph (this font keeps 4-byte offsets) and the glyph itself.
    uint64_t locaEntry(int glyph) const { return table("loca") + uint64_t(glyph) * 4; }
    uint64_t glyph(int glyph) const { return table("glyf") + u32(locaEntry(glyph)); }

private:
    std::string bytes_;
    uint64_t face_ = 0;
    stbtt_fontinfo info_{};
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Damage {
    const char* name;
    const char* table;  // named in the reason
    std::function<void(FontBytes&)> apply;
};

// "O" is drawn in every box (its OK button).
const Damage kDamages[] = {
    {"the glyph offset of O sent past the file", "loca",
     [](FontBytes& f) { f.put16(f.locaEntry(f.glyphOf(U'O')), f.u16(f.locaEntry(f.glyphOf(U'O'))) ^ 0x7F00); }},
    {"the last contour end of O raised to 65535", "glyf",
     [](FontBytes& f) {
         const uint64_t glyph = f.glyph(f.glyphOf(U'O'));
         f.put16(glyph + 10 + f.u16(glyph) * 2 - 2, 0xFFFF);
     }},
    {"O claims 32767 contours", "glyf", [](FontBytes& f) { f.put16(f.glyph(f.glyphOf(U'O')), 0x7FFF); }},
    {"the segment count of the character map raised", "cmap",
     [](FontBytes& f) { f.put16(f.table("cmap") + f.u32(f.table("cmap") + 8) + 6, 0xFFFE); }},
    {"no long horizontal metrics", "hhea", [](FontBytes& f) { f.put16(f.table("hhea") + 34, 0); }},
    {"the kerning lookups sent past their table", "GPOS", [](FontBytes& f) { f.put16(f.table("GPOS") + 8, 0xFFF0); }},
    {"the glyph table longer than the file", "glyf", [](FontBytes& f) { f.put16(f.record("glyf") + 12, 0x7FFF); }},
    {"the file cut in half", "lies outside the file", [](FontBytes& f) { f.bytes().resize(f.bytes().size() / 2); }},
    {"three bytes left", "neither a font", [](FontBytes& f) { f.bytes().resize(3); }},
};

class DamagedFont : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no built font at " << kFont;
        original = readFile(kFont);
    }
    std::string original;
};

TEST_F(DamagedFont, EachDamageIsRefusedWhenTheFontLoadsNamingTheTable) {
    std::string why;
    ASSERT_TRUE(checkFontTables(original, why)) << why;
    ASSERT_TRUE(TrueTypeFont::load(kFont.string())) << "the undamaged font loads";
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        FontBytes font(original);
        damage.apply(font);
        const std::filesystem::path file = scratchDir() / "damaged.ttc";
        writeFile(file, font.bytes());
        LogCapture log;
        EXPECT_EQ(TrueTypeFont::load(file.string()), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("is damaged and not used"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(damage.table), std::string::npos) << log.lines()[0];
    }
}

TEST_F(DamagedFont, AMessageBoxStillDrawsAndTheLogSaysWhy) {
    // A box shown earlier in the process, on the undamaged font.
    FileUtils::shared().setSearchRoots({kFont.parent_path().parent_path()});
    MessageBoxOverlay::shared().attach();
    messageBox("Earlier", "box");
    drawDirector();
    MessageBoxQueue::shared().clear();

    FontBytes font(original);
    kDamages[0].apply(font);  // what crashed the game at its first box
    writeFile(resources / "fonts/wqy-microhei.ttc", font.bytes());
    FileUtils::shared().setSearchRoots({resources});
    LogCapture log;
    MessageBoxOverlay::shared().attach();
    messageBox("支付成功", "恭喜");
    drawDirector();
    EXPECT_GT(MessageBoxOverlay::shared().panelRect().size.width, 0);
    EXPECT_GT(MessageBoxOverlay::shared().okButtonRect().size.width, 0);
    EXPECT_TRUE(log.anyContains("wqy-microhei.ttc is damaged and not used: loca: glyph "));
    MessageBoxOverlay::shared().detach();
    MessageBoxQueue::shared().clear();
}

}  // namespace
}  // namespace rendertest
