// Which picture pair comes next: the variant cycle of Classic and Mirror, the
// level key of the season file per mode, the season's picture folder, draws of
// distinct numbers, and the play-music track. Node-free; the random draws come
// from the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/rules/Modes.h"

namespace play {

constexpr int kVariantsPerLevel = 3;
// Unless, Free and Vs draw their pictures from the first 20 levels of a stage.
constexpr int kRandomPictureCount = 20;
constexpr int kMusicTracks = 3;

// The variant after `stored` in the cycle 1 → 2 → 3 → 1, or `random` when
// `stored` is no variant (none shown yet).
int nextVariant(int stored, int random);
// "imageResource/" for season 1, "imageResource<N>/" for seasons 2 to 4, "" for any other.
std::string pictureDirectory(int season);
// The asset package that holds a season's season file: "season<N>" (a browser
// downloads it when the season is chosen).
std::string picturePackage(int season);
// The asset package of one level key's pictures (its base picture and its
// variants): "season<N>-<key>".
std::string levelPicturePackage(int season, int levelKey);
// What a play of `mode` may show: the season file and the pictures of the
// level where the pictures follow the levels (Classic, Mirror), of the first 20
// levels of the stage where they are drawn at random (Unless, Free), of the
// first 20 levels of every stage where each pair draws its stage (Vs).
std::vector<std::string> playPackages(const rules::Mode& mode, int season, int stage, int level);

// `n` distinct numbers of 1 to `count` in random order: n times the entry at
// `uniform(pool size)` is taken out of a pool holding 1 … count. `n` is capped at `count`.
std::vector<int> distinctNumbers(int n, int count, const std::function<std::uint32_t()>& random);

// A track 1 to 3 other than `lastTrack`, drawn from lrand48 draws until one differs.
int drawMusicTrack(int lastTrack, const std::function<long()>& lrand48Draw);
std::string musicFile(int track);

}  // namespace play
