// Choosing pictures, variants and the music track.
#include "Classes/play/PairChoice.h"

#include <algorithm>

#include "Classes/rules/Levels.h"
#include "Classes/rules/Skills.h"

namespace play {

// Works out which pictures and music come next from the numbers passed in and keeps no state, so
// callers store the last variant or track themselves. In the variant cycle a stored 3 gives 3 % 3
// + 1 = 1, and a stored 0 gives the random value unchecked.
int nextVariant(int stored, int random) {
    if (stored < 1 || stored > kVariantsPerLevel) return random;
    return stored % kVariantsPerLevel + 1;
}

std::string pictureDirectory(int season) {
    if (season == 1) return "imageResource/";
    if (season >= 2 && season <= rules::kSeasonCount) return "imageResource" + std::to_string(season) + "/";
    return "";
}

std::string picturePackage(int season) { return "season" + std::to_string(season); }

std::string levelPicturePackage(int season, int levelKey) {
    return picturePackage(season) + "-" + std::to_string(levelKey);
}

std::vector<std::string> playPackages(const rules::Mode& mode, int season, int stage, int level) {
    std::vector<std::string> packages{picturePackage(season)};
    if (!mode.play.randomPictures) {
        packages.push_back(levelPicturePackage(season, rules::levelKey(mode, stage, level)));
        return packages;
    }
    // Vs runs through all the season's stages, other random modes through the current one alone,
    // which makes 1 + 20 = 21 packages.
    const int firstStage = mode.play.versus ? 1 : stage, lastStage = mode.play.versus ? rules::kStagesPerSeason : stage;
    for (int s = firstStage; s <= lastStage; ++s)
        for (int picture = 1; picture <= kRandomPictureCount; ++picture)
            packages.push_back(levelPicturePackage(season, rules::levelKey(mode, s, picture)));
    return packages;
}

std::vector<int> distinctNumbers(int n, int count, const std::function<std::uint32_t()>& random) {
    std::vector<int> pool;
    for (int number = 1; number <= count; ++number) pool.push_back(number);
    std::vector<int> drawn;
    // The cap keeps the pool from running empty, which would make the modulo below divide by zero.
    // Erasing the drawn entry rules out repeats: from 1, 2, 3 a draw of 4 takes index 1, the
    // number 2, and leaves 1 and 3.
    for (int i = 0; i < std::min(n, count); ++i) {
        const std::size_t at = random() % pool.size();
        drawn.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return drawn;
}

int drawMusicTrack(int lastTrack, const std::function<long()>& lrand48Draw) {
    // Starting at lastTrack makes the loop draw at least once. The draws must vary, since a source
    // that kept giving lastTrack would never let it end.
    int track = lastTrack;
    while (track == lastTrack) track = rules::rollFromLrand48(lrand48Draw(), kMusicTracks);
    return track;
}

std::string musicFile(int track) { return "sound/gamebg" + std::to_string(track) + ".mp3"; }

}  // namespace play
