// The interface and audio generators, run into temporary folders: the files
// the game's code and the descriptions name are all made, digit strips cut
// into equal cells, the frames sheet and the particles are well formed, the
// effects are valid WAV files, and a picture comes out the same every time.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <set>
#include <string>

#include "engine/plist/Plist.h"
#include "tools/assetgen/Job.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;
using engine::Dictionary;

namespace {

std::string readFile(const fs::path& file) {
    // A file that cannot be opened reads as an empty string, which the header checks in pngSize
    // and inspectWav then turn away.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The caller must make sure that four bytes follow `at`. The cast to unsigned char keeps bytes
// from 0x80 up from sign-extending over the others; 00 00 01 40 gives 320.
std::uint32_t bigEndian32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

struct PngSize {
    std::uint32_t width = 0, height = 0;
};

PngSize pngSize(const fs::path& file) {
    const std::string s = readFile(file);
    // The length is tested first so that the later reads stay inside the string: width occupies
    // bytes 16 to 19 and height 20 to 23. Anything that is not a PNG yields 0 by 0.
    if (s.size() < 24 || s.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || s.compare(12, 4, "IHDR") != 0) return {};
    return {bigEndian32(s, 16), bigEndian32(s, 20)};
}

std::vector<assetgen::Job> allJobs() {
    std::vector<assetgen::Job> jobs;
    assetgen::addUiJobs(jobs);
    assetgen::addAudioJobs(jobs);
    return jobs;
}

// Judges a job by its first output alone, so a job must list at least one.
bool isMusic(const assetgen::Job& job) { return job.outputs.front().ends_with(".mp3"); }

// Each test runs the jobs it needs into a folder of its own.
class GeneratedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // scratchDir names the folder after the running test, so it is called here, where a test
        // is current, and each test starts with an empty folder.
        folder_ = scratchDir();
    }
    static void TearDownTestSuite() {
        // Drop cairo's and fontconfig's caches, so leak checkers see only our own allocations.
        cairo_debug_reset_static_data();
        // This comes after cairo's reset because cairo's font caches hold fontconfig objects,
        // which must be released before fontconfig shuts down.
        FcFini();
    }

    // Runs every job one of whose outputs is among `files` (all but the music when empty); returns the failures.
    std::string make(const std::set<std::string>& files, const fs::path& into) {
        std::string failures;
        for (auto& job : allJobs()) {
            // A job runs whole, so asking for one of its files also makes its others: requesting
            // uisheet.plist brings the sheet's picture too. A name that no job lists matches
            // nothing and is not reported as a failure.
            const bool wanted = files.empty() ? !isMusic(job)
                                              : std::any_of(job.outputs.begin(), job.outputs.end(),
                                                            [&](const std::string& o) { return files.count(o) > 0; });
            if (!wanted) continue;
            std::string error;
            // Failures are gathered rather than stopping the run, so one assertion against ""
            // shows them all.
            if (!job.make(into, error)) failures += job.outputs.front() + ": " + error + "\n";
        }
        return failures;
    }
    std::string make(const std::set<std::string>& files) { return make(files, folder_); }

    engine::RefPtr<Dictionary> plist(const std::string& name) {
        // As the read is checked with EXPECT only, a failure still returns to the test, which has
        // to ASSERT that the dictionary is not null.
        auto result = engine::readPlistFile((folder_ / name).string());
        EXPECT_TRUE(result) << result.error.describe();
        return engine::RefPtr<Dictionary>(dynamic_cast<Dictionary*>(result.root.get()));
    }

    fs::path folder_;
};

// Every picture and effect, so that sanitizer builds exercise all the drawing and synthesis.
TEST_F(GeneratedAssets, EveryJobButTheMusicSucceeds) { EXPECT_EQ(make({}), ""); }

TEST_F(GeneratedAssets, DigitStripsDivideIntoEqualCellsOfWholePoints) {
    const std::pair<const char*, int> strips[] = {{"starnumber.png", 10}, {"coinshowNum.png", 10},
                                                  {"levelnumber.png", 10}, {"sbtn.png", 10},
                                                  {"skillNum.png", 10}, {"resultnum.png", 13}};
    std::set<std::string> files;
    for (const auto& strip : strips) files.insert(strip.first);
    ASSERT_EQ(make(files), "");
    for (const auto& [file, cells] : strips) {
        const PngSize size = pngSize(folder_ / file);
        // This must stop the test: a missing or malformed picture has width 0, and 0 would pass
        // the remainder checks below. For real widths, 10 cells need a multiple of 20 pixels and
        // 13 cells a multiple of 26.
        ASSERT_GT(size.width, 0u) << file;
        // Two pixels per point: each cell a whole, even number of pixels.
        EXPECT_EQ(size.width % (2 * cells), 0u) << file << " is " << size.width << " pixels wide";
        EXPECT_EQ(size.height % 2, 0u) << file;
    }
}

TEST_F(GeneratedAssets, EveryFileTheCodeNamesIsMade) {
    std::set<std::string> made;
    // Only the outputs the jobs declare are compared here; no job is run.
    for (const auto& job : allJobs()) made.insert(job.outputs.begin(), job.outputs.end());
    for (const auto& file : assetgen::requiredAssetFiles()) {
        // Season data comes from the level generator, the descriptions and text tables from the source tree.
        if (file.starts_with("resources") || file.starts_with("texts/") || file == "GameConfiguration.plist") continue;
        EXPECT_TRUE(made.count(file)) << file << " is named by the game but made by no job";
    }
}

// Collects the picture, sound and sheet names the descriptions use.
void describedFiles(const Dictionary& d, std::set<std::string>& files, std::set<std::string>& frames) {
    // Both flags are read before the loop because they decide what this node's ImageName means,
    // whatever order the keys come in. They are not passed down: each child reads its own.
    const bool batch = d.string("Instance") && *d.string("Instance") == "SpriteBatch";
    const bool fromSheet = d.string("UseBatchNode") && *d.string("UseBatchNode") == "1";
    for (const auto& [key, value] : d) {
        if (const auto* child = dynamic_cast<const Dictionary*>(value.get())) {
            describedFiles(*child, files, frames);
            continue;
        }
        const auto* text = dynamic_cast<const engine::String*>(value.get());
        if (!text) continue;
        // A batch names its sheet without an extension, so "uisheet" stands for both uisheet.png
        // and uisheet.plist. This case is tested first and wins if both flags are set.
        if (key == "ImageName" && batch) {
            files.insert(text->str() + ".png");
            files.insert(text->str() + ".plist");
        } else if (key == "ImageName" && fromSheet) {
            // Here the name is a frame within a sheet, not a file, so it goes into the separate
            // set that is looked up in the sheet's frames list.
            frames.insert(text->str());
        } else if (key == "ImageName" || key.starts_with("ImageFile") || key == "Sound" || key == "FramesFile" ||
                   key == "ParticleFile") {
            files.insert(text->str());
        }
    }
}

TEST_F(GeneratedAssets, EveryFileAndFrameTheDescriptionsNameIsMade) {
    auto result = engine::readPlistFile(FINDIFF_SOURCE_DIR "/assets/GameConfiguration.plist");
    ASSERT_TRUE(result) << result.error.describe();
    std::set<std::string> files, frames;
    describedFiles(dynamic_cast<const Dictionary&>(*result.root), files, frames);
    std::set<std::string> made;
    for (const auto& job : allJobs()) made.insert(job.outputs.begin(), job.outputs.end());
    for (const auto& file : files) EXPECT_TRUE(made.count(file)) << file << " is made by no job";
    // File names were checked against the declared outputs, but frame names exist only inside the
    // written sheet, so this job has to run.
    ASSERT_EQ(make({"uisheet.plist"}), "");
    auto sheet = plist("uisheet.plist");
    ASSERT_TRUE(sheet);
    const auto* listed = sheet->getAs<Dictionary>("frames");
    ASSERT_NE(listed, nullptr);
    // Frames are sought in uisheet.plist alone; a description that takes a frame from some other
    // sheet would fail here.
    for (const auto& frame : frames) EXPECT_NE(listed->get(frame), nullptr) << frame << " is not in the sheet";
}

// "{{x,y},{w,h}}" into four numbers.
std::vector<int> numbersIn(const std::string& text) {
    std::vector<int> numbers;
    std::string digits;
    // The added comma closes a number that ends the text. "{{2,4},{30,18}}" gives 2, 4, 30, 18.
    // Only whole, non-negative numbers come through intact: a minus sign is dropped and "1.5"
    // splits into 1 and 5.
    for (char c : text + ",") {
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
        else if (!digits.empty()) numbers.push_back(std::stoi(digits)), digits.clear();
    }
    return numbers;
}

TEST_F(GeneratedAssets, FramesSheetListsFramesInsideItsPicture) {
    ASSERT_EQ(make({"uisheet.plist"}), "");
    auto sheet = plist("uisheet.plist");
    ASSERT_TRUE(sheet);
    const auto* metadata = sheet->getAs<Dictionary>("metadata");
    ASSERT_NE(metadata, nullptr);
    EXPECT_EQ(*metadata->string("format"), "2");
    // The texture name is taken relative to the folder the sheet was made in, and an unreadable
    // picture gives a size of 0 by 0.
    const PngSize size = pngSize(folder_ / *metadata->string("textureFileName"));
    EXPECT_EQ(numbersIn(*metadata->string("size")), (std::vector<int>{int(size.width), int(size.height)}));
    for (const auto& [name, value] : *sheet->getAs<Dictionary>("frames")) {
        const auto& frame = dynamic_cast<const Dictionary&>(*value);
        const auto rect = numbersIn(*frame.string("frame"));
        // Stops before the indexing below if the text did not hold exactly x, y, width and height.
        ASSERT_EQ(rect.size(), 4u) << name;
        // A frame may touch the edge: x 100 and width 28 fit a picture 128 wide, width 29 does
        // not.
        EXPECT_LE(std::uint32_t(rect[0] + rect[2]), size.width) << name;
        EXPECT_LE(std::uint32_t(rect[1] + rect[3]), size.height) << name;
        EXPECT_EQ(*frame.string("rotated"), "0") << name;
        // The source size must equal the frame's own width and height, so frames are stored
        // neither trimmed nor, by the check above, turned on their side.
        EXPECT_EQ(numbersIn(*frame.string("sourceSize")), (std::vector<int>{rect[2], rect[3]})) << name;
    }
}

TEST_F(GeneratedAssets, StarParticlesAreAShortAlphaBlendedBurstWithTheirTexture) {
    ASSERT_EQ(make({"star.plist"}), "");
    auto star = plist("star.plist");
    ASSERT_TRUE(star);
    for (const char* key : {"maxParticles", "duration", "particleLifespan", "speed", "angle", "gravityx", "gravityy",
                            "startParticleSize", "finishParticleSize", "startColorRed", "finishColorAlpha",
                            "startColorVarianceRed", "emitterType", "blendFuncSource", "blendFuncDestination"}) {
        // Checks only that each key is present as text; the values that matter are tested below.
        EXPECT_NE(star->string(key), nullptr) << key;
    }
    const double duration = std::stod(*star->string("duration"));
    EXPECT_GT(duration, 0);  // a burst, not an endless emitter (-1)
    EXPECT_LT(duration, 2);
    EXPECT_EQ(*star->string("emitterType"), "0");
    EXPECT_EQ(*star->string("blendFuncSource"), "770");
    EXPECT_EQ(*star->string("blendFuncDestination"), "771");  // gold over the light result panel
    // A missing or malformed texture reads as width 0 and fails here.
    EXPECT_GT(pngSize(folder_ / *star->string("textureFileName")).width, 0u);
}

// The defaults stand for a file that was turned away, so a bad header shows up as pcm16 being
// false. The peak is a fraction of full scale, from 0 to 1.
struct WavInfo {
    bool pcm16 = false;
    int channels = 0, rate = 0;
    std::size_t frames = 0;
    double peak = 0;
};

// An independent reading of the header, so a fault in the writer cannot hide itself.
WavInfo inspectWav(const fs::path& file) {
    const std::string s = readFile(file);
    WavInfo info;
    if (s.size() < 44 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 8, "WAVEfmt ") != 0) return info;
    // Bytes are joined low first and unsigned: 44 AC gives 0xAC44, which is 44100.
    auto le16 = [&](std::size_t at) { return int(std::uint8_t(s[at]) | (std::uint8_t(s[at + 1]) << 8)); };
    auto le32 = [&](std::size_t at) { return std::uint32_t(le16(at)) | (std::uint32_t(le16(at + 2)) << 16); };
    // The RIFF size leaves out the first 8 bytes and the data size the 44-byte header, so a file
    // of 1000 bytes must state 992 and 956. A file with additional chunks is rejected, as the
    // samples are expected right after the header.
    if (le32(4) != s.size() - 8 || s.compare(36, 4, "data") != 0 || le32(40) != s.size() - 44) return info;
    info.pcm16 = le16(20) == 1 && le16(34) == 16;
    info.channels = le16(22);
    info.rate = int(le32(24));
    // Two bytes per sample, then one sample per channel: 400 data bytes in stereo are 100 frames.
    // The max keeps a header that states 0 channels from dividing by zero.
    info.frames = (s.size() - 44) / 2 / std::max(1, info.channels);
    // The cast to a signed 16-bit value restores the sign, so the stored 0xC000 is -16384 and
    // counts as a peak of 0.5. The at + 1 test leaves out an odd last byte.
    for (std::size_t at = 44; at + 1 < s.size(); at += 2)
        info.peak = std::max(info.peak, std::abs(double(std::int16_t(le16(at)))) / 32768.0);
    return info;
}

TEST_F(GeneratedAssets, EffectsAreAudiblePcmWavFiles) {
    std::set<std::string> effects;
    for (const auto& job : allJobs())
        if (job.outputs.front().ends_with(".wav")) effects.insert(job.outputs.front());
    // The count is fixed, so adding or removing an effect means changing it here as well.
    EXPECT_EQ(effects.size(), 11u);
    ASSERT_EQ(make(effects), "");
    for (const auto& file : effects) {
        const WavInfo info = inspectWav(folder_ / file);
        EXPECT_TRUE(info.pcm16) << file << " is not a well-formed 16-bit PCM WAV";
        EXPECT_EQ(info.rate, 44100) << file;
        // 44100 / 20 is 2205, and the effect must have more frames than that.
        EXPECT_GT(info.frames, 44100u / 20) << file << " is shorter than 50 ms";
        EXPECT_GT(info.peak, 0.2) << file << " is nearly silent";
        // The bound is strict: a sample of 32735 still passes, while 32736, at about 0.99902 of
        // full scale, counts as clipping.
        EXPECT_LT(info.peak, 0.999) << file << " clips";
    }
}

TEST_F(GeneratedAssets, APictureComesOutTheSameEveryTime) {
    const std::set<std::string> files = {"coverbg.png", "levelnumber.png", "season3.png"};
    ASSERT_EQ(make(files), "");
    // The second run goes to a sub-folder so that it does not overwrite the first, and both stay
    // on disk for comparison.
    ASSERT_EQ(make(files, folder_ / "again"), "");
    // The encoded files are compared byte for byte, so a varying field in the PNG would fail this
    // as surely as a differing pixel.
    for (const auto& file : files) EXPECT_EQ(readFile(folder_ / file), readFile(folder_ / "again" / file)) << file;
}

}  // namespace
