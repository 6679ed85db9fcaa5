// scratchDir: an empty folder of the running test's own, under the build
// tree's tests/scratch/<test program>/<suite>.<test>[/<name>]. It is emptied
// when asked for (so a test starts clean and leaves its files behind to look
// at), and never shared: ctest runs every case as its own process, in parallel.
//
//   std::filesystem::path dir = scratchDir();          // the test's folder
//   std::filesystem::path data = scratchDir("data");   // a sub-folder of it
#pragma once

#include <filesystem>
#include <string>

std::filesystem::path scratchDir(const std::string& name = "");

// Writes `contents` to `path`, making its folders.
void writeFile(const std::filesystem::path& path, const std::string& contents);
