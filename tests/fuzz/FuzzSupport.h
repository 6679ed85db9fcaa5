// Shared by the fuzz targets: a quiet log, a scratch folder of the process's
// own and a check that stops the run as a crash libFuzzer reports and keeps.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"

namespace fuzz {

// Hostile input makes many log lines; writing them would slow every run.
inline void silenceLog() {
    engine::setLogSink([](const std::string&) {});
}

// A fresh folder for this process, on the memory file system where there is
// one, so the storage's fsyncs cost nothing. Removed when the process exits
// normally (a crash leaves it for a look).
inline std::filesystem::path scratchFolder(const std::string& target) {
    static std::filesystem::path folder;
    std::error_code ignored;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored) ? std::filesystem::path("/dev/shm")
                                                                                    : std::filesystem::temp_directory_path();
    folder = base / ("findiff-fuzz-" + target + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    });
    return folder;
}

}  // namespace fuzz

// A property the target holds whatever its input; a breach aborts, and
// libFuzzer saves the input as a crash.
#define FUZZ_CHECK(condition)                                                                       \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                           \
        }                                                                                           \
    } while (0)
