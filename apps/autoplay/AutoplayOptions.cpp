/*
 * Turns command-line words into AutoplayOptions, one option per call, and supplies the matching
 * help text. The caller owns the loop and the index: a call looks at one argument, steps over its
 * value if it has one, and reports whether the option was taken, bad or not its own. Values are
 * checked before they are stored, so a bad one leaves the options as they were.
 */
#include "apps/autoplay/AutoplayOptions.h"

#include "apps/autoplay/Tour.h"
#include "engine/core/Text.h"

namespace autoplay {

namespace {

// Writes `share` only on success, so a refused text keeps the default or an earlier value.
bool readShare(const std::string& text, double& share) {
    std::optional<double> value = engine::wholeNumber<double>(text);
    // Asking for the range and negating it also refuses NaN, for which both comparisons are false.
    if (!value || !(*value >= 0 && *value <= 1)) return false;
    share = *value;
    return true;
}

}  // namespace

OptionTaken parseAutoplayOption(const std::vector<std::string>& arguments, std::size_t& i, AutoplayOptions& options,
                                std::string& error) {
    const std::string& option = arguments[i];
    if (option == "--autoplay") {
        options.enabled = true;
        return OptionTaken::Yes;
    }
    if (option == "--autoplay-fast") {
        // The fast form switches the bot on by itself, so --autoplay need not be given too;
        // --autoplay-measure does not do this.
        options.enabled = options.fast = true;
        return OptionTaken::Yes;
    }
    if (option == "--autoplay-measure") {
        options.measure = true;
        return OptionTaken::Yes;
    }
    // Every option that takes a value must be listed here as well as handled below; one left out
    // would come back as No.
    const bool takesValue = option == "--autoplay-levels" || option == "--autoplay-tour" || option == "--autoplay-wrong" ||
                            option == "--autoplay-tools" || option == "--autoplay-pairs";
    if (!takesValue) return OptionTaken::No;
    // The index has not moved yet, so it still points at the option that lacks its value.
    if (i + 1 >= arguments.size()) {
        error = option + " needs a value";
        return OptionTaken::Bad;
    }
    // `option` stays bound to the earlier element after the index moves, so the comparisons and
    // messages below still see the option's name.
    const std::string& text = arguments[++i];
    bool good = true;
    if (option == "--autoplay-levels" || option == "--autoplay-pairs") {
        std::optional<unsigned> number = engine::wholeNumber<unsigned>(text);
        good = number.has_value();
        // The conditional picks which field receives the number: "--autoplay-levels 12" sets
        // levels to 12, and the same value after --autoplay-pairs sets endlessPairs.
        if (good) (option == "--autoplay-levels" ? options.levels : options.endlessPairs) = *number;
        if (!good) error = option + " wants a whole number, not \"" + text + "\"";
    } else if (option == "--autoplay-tour") {
        good = isTourName(text);
        if (good) options.tour = text;
        else error = "--autoplay-tour wants " + std::string(tourNames()) + ", not \"" + text + "\"";
    } else {
        // Only the wrong and tools options are left at this point, so anything but the first means
        // the tool share.
        good = readShare(text, option == "--autoplay-wrong" ? options.wrongShare : options.toolShare);
        if (!good) error = option + " wants a share from 0 to 1, such as 0.1, not \"" + text + "\"";
    }
    return good ? OptionTaken::Yes : OptionTaken::Bad;
}

// The defaults quoted here are plain text repeating the initial values in AutoplayOptions, so a
// change to one needs the same change in the other.
const char* autoplayUsage() {
    return "  --autoplay            a bot plays through real taps: from the title screen through the\n"
           "                        menus (or from --play), one JSON line per level and a summary;\n"
           "                        exit 0 when every level ended as the rules say, 1 when not\n"
           "  --autoplay-fast       the same, headless frames as fast as they come (no pacing)\n"
           "  --autoplay-levels N   levels to play (default: the whole tour)\n"
           "  --autoplay-tour NAME  all-modes: each season's Classic stage 1, Mirror, Unless, Free, Vs\n"
           "                        and Classic stage 2 (200 levels); classic: every Classic level of\n"
           "                        every season (360 levels, each of the 1,080 picture pairs once);\n"
           "                        with --play the tour goes on from that level in its mode\n"
           "  --autoplay-wrong S    share of taps that miss on purpose (default 0.1)\n"
           "  --autoplay-tools S    share of actions that use a tool or pause (default 0.04)\n"
           "  --autoplay-pairs N    pairs an Unless or Free run clears before it lets the time run out (2)\n"
           "  --autoplay-measure    add resident memory and wall time to the summary\n";
}

}  // namespace autoplay
