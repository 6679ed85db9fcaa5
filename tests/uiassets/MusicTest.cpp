// The music pieces as synthesised, before encoding: each lasts long enough not
// to wear out over a level, and its end runs on into its start without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/assetgen/audio/Sounds.h"

namespace {

using assetgen::audio::kSampleRate;

TEST(Music, EachPieceLastsAMinuteAndAHalfAndLoopsWithoutAJump) {
    const auto pieces = assetgen::audio::musicPieces();
    ASSERT_EQ(pieces.size(), 4u);
    for (const auto& piece : pieces) {
        const assetgen::audio::Pcm pcm = piece.make();
        ASSERT_EQ(pcm.channels, 2) << piece.file;
        EXPECT_GE(pcm.frames(), static_cast<std::size_t>(90 * kSampleRate)) << piece.file;
        // The step from the last frame to the first is no larger than the steps within the piece.
        double largestStep = 0;
        for (std::size_t i = 2; i < pcm.samples.size(); ++i)
            largestStep = std::max(largestStep, double(std::abs(pcm.samples[i] - pcm.samples[i - 2])));
        for (int channel = 0; channel < 2; ++channel) {
            const double seam = std::abs(pcm.samples[static_cast<std::size_t>(channel)] -
                                         pcm.samples[pcm.samples.size() - 2 + static_cast<std::size_t>(channel)]);
            EXPECT_LE(seam, largestStep) << piece.file << " clicks where it loops";
        }
    }
}

}  // namespace
