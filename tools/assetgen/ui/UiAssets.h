// What the interface and audio generators offer the rest of the asset tool:
// the list of files the game's code opens by name, so that a check of a
// built set can verify each one exists and decodes.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Every file the game's code names (pictures, sheets, particles, sounds, music,
// season data, the font and the configuration), relative to the asset folder.
std::vector<std::string> requiredAssetFiles();

}  // namespace assetgen
