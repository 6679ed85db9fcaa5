// Every interface and audio job's recipe carries the source digest of its own
// family, the pseudo-language pictures included: an edit of a family's sources
// makes exactly its jobs run again.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/Job.h"
#include "tools/assetgen/SourceDigests.h"
#include "tools/assetgen/audio/Sounds.h"
#include "tools/assetgen/ui/Pictures.h"
#include "tools/assetgen/ui/Words.h"

namespace assetgen {
namespace {

// The family digest each output file's job must carry.
std::map<std::string, std::string> expectedDigests() {
    // Builds the map from output name to family digest that the test below looks its outputs up
    // in. Writing through operator[] means a name met twice keeps the digest written last.
    std::map<std::string, std::string> expected;
    // Pairs the function that lists a family's pictures with that family's digest. A new picture
    // family needs a row here, or its outputs fail the lookup in the test.
    const std::pair<std::vector<ui::PictureSpec> (*)(), const char*> pictureFamilies[] = {
        {ui::playPictures, digests::kPlayPictures},       {ui::menuPictures, digests::kMenuPictures},
        {ui::panelPictures, digests::kPanelPictures},     {ui::digitPictures, digests::kDigitPictures},
        {ui::comfortPictures, digests::kComfortPictures}, {ui::iconPictures, digests::kIconPictures},
        {ui::guidePictures, digests::kGuidePictures},     {ui::turnDevicePictures, digests::kTurnDevicePictures},
    };
    std::vector<std::string> folders = {""};
    for (const auto& language : ui::paintedLanguages()) folders.push_back(language.folder);
    folders.push_back(ui::pseudoLanguage().folder);
    // Each picture is entered once per folder with the same digest, so a translated copy is held
    // to its family just like the others.
    for (const auto& [family, digest] : pictureFamilies)
        for (const auto& picture : family())
            for (const auto& folder : folders) expected[folder + picture.file] = digest;
    for (const char* file : {"uisheet.png", "uisheet.plist", "star.plist", "starparticle.png"})
        expected[file] = digests::kSheets;
    for (const auto& effect : audio::effects()) expected[effect.file] = digests::kEffects;
    expected["sound/Letusgo.wav"] = digests::kEffects;
    for (const auto& piece : audio::musicPieces()) expected[piece.file] = digests::kMusic;
    return expected;
}

class RecipeDigest : public ::testing::Test {
protected:
    static void TearDownTestSuite() {
        // Drop cairo's and fontconfig's caches, so leak checkers see only our own allocations.
        cairo_debug_reset_static_data();
        // Comes after the cairo reset, because cairo's font caches can hold fontconfig objects
        // that have to be released before fontconfig shuts down.
        FcFini();
    }
};

TEST_F(RecipeDigest, EveryJobCarriesTheDigestOfItsOwnFamilyAndNoOther) {
    std::vector<Job> jobs;
    addUiJobs(jobs);
    addAudioJobs(jobs);
    addPseudoLanguageJobs(jobs);
    const auto expected = expectedDigests();
    // No entry of the expected map uses kLevels, so listing it here makes a recipe fail if it
    // carries the level digest.
    const std::vector<std::string> all = {digests::kPlayPictures,    digests::kMenuPictures,  digests::kPanelPictures,
                                          digests::kDigitPictures,   digests::kComfortPictures, digests::kIconPictures,
                                          digests::kGuidePictures,   digests::kTurnDevicePictures, digests::kSheets,
                                          digests::kEffects,         digests::kMusic,         digests::kLevels};
    for (const Job& job : jobs) {
        if (job.outputs.front() == "fonts/wqy-microhei.ttc") continue;   // a copy, stamped by its content
        for (const auto& output : job.outputs) {
            const auto wanted = expected.find(output);
            // ASSERT ends the test on an unknown output, which matters because wanted is
            // dereferenced just below.
            ASSERT_NE(wanted, expected.end()) << output << " belongs to no family";
            // Comparing two truth values checks presence and absence together: for a menu picture,
            // kMenuPictures must be found and the other digests must not. A job whose outputs came
            // from two families with different digests would fail too.
            for (const auto& digest : all)
                EXPECT_EQ(job.recipe.find(digest) != std::string::npos, digest == wanted->second)
                    << output << ": " << job.recipe;
        }
    }
}

}  // namespace
}  // namespace assetgen
