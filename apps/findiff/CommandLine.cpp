/*
 * Reads the program's arguments into a CommandLine, or returns nothing with a message in `error`.
 * Each argument is offered to the autoplay parser first and then matched against the options here,
 * which take their values from the next argument and check them on the spot. Rules that join
 * several options wait until all arguments are read, so the order in which they are given does not
 * matter to them. usageText() holds the matching help.
 */
#include "apps/findiff/CommandLine.h"

#include "engine/core/Text.h"

#include "engine/render/Renderer.h"

namespace {

// `value` is left alone when the text is no number, so a default survives a failed parse.
bool parseUnsigned(const std::string& text, unsigned& value) {
    const std::optional<unsigned> number = engine::wholeNumber<unsigned>(text);
    if (number) value = *number;
    return number.has_value();
}

// Too large is kept apart from malformed so that the message can name the limit instead of the
// format.
enum class SizeText { Good, Malformed, TooLarge };

// The first 'x' splits the text: "1136x640" gives 1136 and 640. A side of 0 counts as malformed.
// `size` is written only when the result is Good.
SizeText parseSize(const std::string& text, engine::Size& size) {
    std::size_t x = text.find('x');
    unsigned width = 0, height = 0;
    if (x == std::string::npos || !parseUnsigned(text.substr(0, x), width) ||
        !parseUnsigned(text.substr(x + 1), height) || width == 0 || height == 0)
        return SizeText::Malformed;
    constexpr unsigned kMaxSide = engine::Renderer::kMaxSide;
    if (width > kMaxSide || height > kMaxSide) return SizeText::TooLarge;
    size = {static_cast<float>(width), static_cast<float>(height)};
    return SizeText::Good;
}

// FILE@FRAME; the last '@' splits, so file names may hold one.
bool parseScreenshot(const std::string& text, headless::ScreenshotRequest& request) {
    std::size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0 || !parseUnsigned(text.substr(at + 1), request.frame) || request.frame == 0)
        return false;
    request.file = text.substr(0, at);
    return true;
}

}  // namespace

// The autoplay options bring their own help text, which goes in just before --help. The defaults
// and ranges quoted here are plain text and have to be kept in step with the parsing by hand.
std::string usageText() {
    return std::string("usage: findiff [options]\n"
           "  --size WxH            window size in pixels (default 1136x640)\n"
           "  --fullscreen          fill the screen\n"
           "  --assets DIR          where the game's assets are\n"
           "  --data-dir DIR        where saved progress lives\n"
           "  --headless            run without a window\n"
           "  --frames N            run N frames of 1/60 s, then exit (headless: default 600;\n"
           "                        a window runs until it is closed unless given)\n"
           "  --script FILE         headless: input at given frames, one per line:\n"
           "                        FRAME down|move|up|tap X Y, FRAME key back|menu, # comment\n"
           "                        (X, Y in window pixels from the top-left corner)\n"
           "  --screenshot FILE@FRAME  write a PNG of that frame (repeatable)\n"
           "  --record FILE         write the input (the mouse's, the keys', the bot's) as a --script file\n"
           "  --seed N              every draw of the game's pictures, variants, differences and\n"
           "                        stages follows from N (coin rolls and music follow a fixed\n"
           "                        sequence anyway): the same seed, size, data and input make the\n"
           "                        same run, so --record FILE and --seed N --script FILE replay it\n"
           "  --lose-context-at N   window: drop and re-create the GL context before frame N\n"
           "  --no-java             window: run without the Java side (purchases, offer wall, ...)\n"
           "  --log-state           window: print \"findiff state: ...\" whenever what it shows changes:\n"
           "                        the screen, the window's size and, in play, pair, finds,\n"
           "                        countdown, pause and where a difference and the pause button\n"
           "                        lie (window pixels), for tests that drive the window from outside\n"
           "  --scene NAME          open this scene first instead of \"FirstScene\"\n"
           "  --lang zh|en          the game's language for this run (the stored choice and the\n"
           "                        system's LC_ALL, LC_MESSAGES or LANG otherwise)\n"
           "  --play MODE[:SEASON[:STAGE[:LEVEL]]]\n"
           "                        open a level as the menus would: MODE classic, mirror, unless,\n"
           "                        free, vs or 1-5; SEASON 1-4, STAGE 1-3, LEVEL 1-30; missing\n"
           "                        values are 1 (--play classic:2:3:7, --play vs)\n")
           + std::string(autoplay::autoplayUsage()) +
           "  --help                show this text\n";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Refers to the option's own argument even after `i` has moved on to its value, so
        // messages name the right option.
        const std::string& option = arguments[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as an
        // option. The value is taken as it stands, even if it begins with dashes; only a missing
        // one is an error.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = option + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        // The `continue` goes on to the next argument, while the `break` for No only leaves the
        // switch and lets the chain below try the option.
        switch (autoplay::parseAutoplayOption(arguments, i, line.autoplay, error)) {
        case autoplay::OptionTaken::Bad: return std::nullopt;
        case autoplay::OptionTaken::Yes: continue;
        case autoplay::OptionTaken::No: break;
        }
        if (option == "--help" || option == "-h") {
            // Only sets a flag; parsing goes on, so a bad option after --help is still reported as
            // an error.
            line.help = true;
        } else if (option == "--fullscreen") {
            line.launch.fullscreen = true;
        } else if (option == "--headless") {
            line.launch.headless = true;
        } else if (option == "--size") {
            if (!value(text)) return std::nullopt;
            // Writes straight into the launch options, which keep their default size if the text
            // is refused.
            SizeText parsed = parseSize(text, line.launch.windowSize);
            if (parsed == SizeText::Malformed) {
                error = "--size wants WIDTHxHEIGHT in pixels, such as 1136x640, not \"" + text + "\"";
                return std::nullopt;
            }
            if (parsed == SizeText::TooLarge) {
                error = "--size allows at most " + std::to_string(engine::Renderer::kMaxSide) + " pixels a side, not \"" +
                        text + "\"";
                return std::nullopt;
            }
        } else if (option == "--assets") {
            if (!value(text)) return std::nullopt;
            line.launch.assetsFolder = text;
            // Remembers that the folder came from the user, apart from the folder itself.
            line.assetsGiven = true;
        } else if (option == "--data-dir") {
            if (!value(text)) return std::nullopt;
            line.launch.dataFolder = text;
            line.dataFolderGiven = true;
        } else if (option == "--frames") {
            if (!value(text)) return std::nullopt;
            if (!parseUnsigned(text, line.frames)) {
                error = "--frames wants a whole number of frames, not \"" + text + "\"";
                return std::nullopt;
            }
            // line.frames has a value with or without the option, so this flag is what tells a
            // chosen count from the default.
            line.frameCountGiven = true;
        } else if (option == "--script") {
            if (!value(line.scriptFile)) return std::nullopt;
        } else if (option == "--screenshot") {
            if (!value(text)) return std::nullopt;
            headless::ScreenshotRequest request;
            if (!parseScreenshot(text, request)) {
                error = "--screenshot wants FILE@FRAME with a frame from 1 on, such as shot.png@60, not \"" + text + "\"";
                return std::nullopt;
            }
            // Adds to the list, so the option can be repeated; the frame is checked against the
            // run's length further down.
            line.screenshots.push_back(request);
        } else if (option == "--no-java") {
            line.noJava = true;
        } else if (option == "--log-state") {
            line.logState = true;
        } else if (option == "--lose-context-at") {
            if (!value(text)) return std::nullopt;
            // 0 is refused here because the window front end reads it as "never".
            if (!parseUnsigned(text, line.loseContextAtFrame) || line.loseContextAtFrame == 0) {
                error = "--lose-context-at wants a frame from 1 on, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (option == "--seed") {
            if (!value(text)) return std::nullopt;
            // Stays optional in the command line, so a seed of 0 differs from no seed at all.
            line.seed = engine::wholeNumber<std::uint64_t>(text);
            if (!line.seed) {
                error = "--seed wants a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (option == "--record") {
            if (!value(line.recordFile)) return std::nullopt;
        } else if (option == "--lang") {
            if (!value(line.launch.language)) return std::nullopt;
            // The value is stored before it is checked, which does no harm since a refusal returns
            // no command line.
            if (line.launch.language != "zh" && line.launch.language != "en") {
                error = "--lang wants zh or en, not \"" + line.launch.language + "\"";
                return std::nullopt;
            }
        } else if (option == "--scene") {
            if (!value(line.launch.firstScene)) return std::nullopt;
            // An empty argument, such as --scene "", passes value() and has to be caught here.
            if (line.launch.firstScene.empty()) {
                error = "--scene needs a scene name";
                return std::nullopt;
            }
        } else if (option == "--play") {
            if (!value(text)) return std::nullopt;
            std::string playError;
            line.play = play::parsePlayRequest(text, playError);
            // An empty result means the text was refused, with the reason in playError; the
            // message puts the user's text in front of it.
            if (!line.play) {
                error = "--play " + text + ": " + playError;
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + option + "\"";
            return std::nullopt;
        }
    }
    // Tested after the loop, so --lose-context-at is refused whether it stands before or after
    // --headless. The value is 0 unless the option was given.
    if (line.launch.headless && line.loseContextAtFrame) {
        error = "--lose-context-at needs the window, not --headless";
        return std::nullopt;
    }
    if (line.launch.headless && line.logState) {
        error = "--log-state needs the window, not --headless";
        return std::nullopt;
    }
    // Fast autoplay implies a headless run. This must come before the next line, which reads the
    // headless flag.
    if (line.autoplay.fast) line.launch.headless = true;
    // The last frame is known when a count was given, or when a headless run without autoplay
    // stops at the default. An open-ended window or autoplay run has no last frame to compare
    // with.
    bool frameLimit = line.frameCountGiven || (line.launch.headless && !line.autoplay.enabled);
    // With line.frames at 600, a screenshot of frame 600 passes and one of 601 is refused, so a
    // picture that could never be taken is reported before the game starts.
    for (const auto& shot : line.screenshots)
        if (frameLimit && shot.frame > line.frames) {
            error = "--screenshot " + shot.file + "@" + std::to_string(shot.frame) + " is after the last frame (" +
                    std::to_string(line.frames) + ")";
            return std::nullopt;
        }
    return line;
}
