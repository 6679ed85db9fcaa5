// Stand-ins for the generator families that live in ui/ and audio/.
//
// They are weak, so the tool links and builds the level set on its own; the
// families' real definitions replace them as soon as their sources are built in.
#include "tools/assetgen/Job.h"

namespace assetgen {

__attribute__((weak)) void addUiJobs(std::vector<Job>&) {}
__attribute__((weak)) void addAudioJobs(std::vector<Job>&) {}
__attribute__((weak)) void addPseudoLanguageJobs(std::vector<Job>&) {}
__attribute__((weak)) std::vector<std::string> requiredAssetFiles() { return {}; }

}  // namespace assetgen
