// One output file of the asset tool and how to make it.
//
// Every generator adds jobs; the driver runs them in parallel, skips a job
// whose output exists with the same recipe stamp (incremental builds), and
// prints a progress line. A job must be deterministic: the same recipe makes
// the same bytes.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Job {
    // Paths relative to the output folder, for example "imageResource/1_1.png".
    std::vector<std::string> outputs;
    // Changes whenever what the job makes changes: its family's source digest (SourceDigests.h)
    // plus its parameters.
    std::string recipe;
    // Writes every output under `outputFolder`; returns false with a message on failure.
    std::function<bool(const std::filesystem::path& outputFolder, std::string& error)> make;
    // Jobs of a later stage start only after every job of the earlier stages has finished,
    // so a job may read what earlier ones wrote (a season file gathers its scenes' rectangles).
    int stage = 0;
};

// Each generator family adds its jobs here.
void addLevelJobs(std::vector<Job>& jobs);   // level pictures and season files
void addUiJobs(std::vector<Job>& jobs);      // every other picture, frames sheets, particles, font
void addAudioJobs(std::vector<Job>& jobs);   // effects and music
// The pictures with words in the test language, into "lang/qps/" ("--pseudo"). A text that
// does not fit is what they are for: it is printed, and fails nothing.
void addPseudoLanguageJobs(std::vector<Job>& jobs);

// Files that `--check` requires beside the ones the screen descriptions name (defined by the UI family).
std::vector<std::string> requiredAssetFiles();

}  // namespace assetgen
