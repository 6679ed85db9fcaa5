// Runs a build-time helper program (the MP3 encoder, the speech synthesiser)
// with a fixed argument list: no shell, so no argument is ever re-parsed.
#pragma once

#include <string>
#include <vector>

namespace assetgen::audio {

// Runs argv[0] found on PATH with the given arguments and waits for it. True
// when it exits with status 0; otherwise false with a message.
bool runProgram(const std::vector<std::string>& argv, std::string& error);

}  // namespace assetgen::audio
