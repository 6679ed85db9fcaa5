// The audio half of the asset tool: one job per effect, one for the spoken
// cue, and one per music piece (synthesised, then encoded to MP3 by lame).
#include "tools/assetgen/Job.h"
#include "tools/assetgen/SourceDigests.h"
#include "tools/assetgen/audio/Process.h"
#include "tools/assetgen/audio/Sounds.h"

namespace assetgen {

namespace {
bool encodeMp3(const audio::Pcm& pcm, const std::filesystem::path& output, std::string& error) {
    const auto wav = std::filesystem::path(output).replace_extension(".loop.wav");
    if (!audio::writeWav(wav, pcm, error)) return false;
    // Fixed arguments: constant 56 kbit/s (four tracks of a minute and a half stay under 3 MB for the
    // browser), good quality, no tags beyond lame's own header.
    const bool encoded = audio::runProgram(
        {"lame", "--quiet", "-b", "56", "-q", "2", "--noreplaygain", wav.string(), output.string()}, error);
    std::error_code ec;
    std::filesystem::remove(wav, ec);
    return encoded;
}
}  // namespace

void addAudioJobs(std::vector<Job>& jobs) {
    for (const auto& effect : audio::effects()) {
        jobs.push_back({{effect.file}, digests::kEffects, [effect](const std::filesystem::path& folder, std::string& error) {
                            return audio::writeWav(folder / effect.file, effect.make(), error);
                        }});
    }
    jobs.push_back({{"sound/Letusgo.wav"}, digests::kEffects, [](const std::filesystem::path& folder, std::string& error) {
                        return audio::makeLetsGo(folder / "sound/Letusgo.wav", error);
                    }});
    for (const auto& piece : audio::musicPieces()) {
        jobs.push_back({{piece.file}, digests::kMusic, [piece](const std::filesystem::path& folder, std::string& error) {
                            return encodeMp3(piece.make(), folder / piece.file, error);
                        }});
    }
}

}  // namespace assetgen
