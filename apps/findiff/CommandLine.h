// findiff's command line: what it asks for, parsed and checked before
// anything starts. Bad arguments give a message for the user (exit code 2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/play/PlayRequest.h"
#include "apps/autoplay/AutoplayOptions.h"
#include "apps/headless/HeadlessRunner.h"
#include "engine/app/Application.h"

struct CommandLine {
    engine::LaunchOptions launch;
    bool assetsGiven = false;
    bool dataFolderGiven = false;
    bool frameCountGiven = false;
    unsigned frames = 600;
    std::string scriptFile;
    std::vector<headless::ScreenshotRequest> screenshots;
    unsigned loseContextAtFrame = 0;  // window: drop and re-create the GL context before this frame
    std::string recordFile;           // write the input as a headless script
    bool noJava = false;  // window: run without the embedded Java side
    bool logState = false;  // window: print the probe's state line whenever it changes
    std::optional<std::uint64_t> seed;  // --seed: every arc4random draw reproducible
    std::optional<play::PlayRequest> play;  // --play: open this level through the session
    autoplay::AutoplayOptions autoplay;      // --autoplay and its options
    bool help = false;
};

// The parsed line, or nothing with `error` set.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments, std::string& error);

std::string usageText();
