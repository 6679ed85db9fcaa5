// Opening a level directly.
#include "Classes/play/PlayRequest.h"

#include <charconv>
#include <vector>

#include "Classes/common/GameHelper.h"
#include "Classes/play/FindDiffGameHelper.h"
#include "Classes/rules/Levels.h"
#include "Classes/rules/Modes.h"
#include "Classes/session/SessionHelper.h"
#include "engine/audio/Audio.h"

namespace play {

namespace {

// The whole text has to be the number: "3x", " 3", "+3", an empty text and a value too large for
// int all give nothing. "-1" does parse, so the range is left to the callers.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<GameMode> modeFrom(std::string_view text) {
    // Names are tried before numbers, and either way the result is the number held in the mode
    // table, so a number without a table entry is refused.
    if (const rules::Mode* named = rules::modeNamed(text)) return named->number;
    if (std::optional<int> number = wholeNumber(text))
        if (const rules::Mode* numbered = rules::findMode(*number)) return numbered->number;
    return std::nullopt;
}

// On failure `value` keeps what it held and `error` gets the message; on success `error` is left
// alone. Both ends of 1 to `last` are allowed.
bool readField(std::string_view text, const char* what, int last, int& value, std::string& error) {
    std::optional<int> number = wholeNumber(text);
    if (!number || *number < 1 || *number > last) {
        error = std::string(what) + " must be 1 to " + std::to_string(last) + ", not \"" + std::string(text) + "\"";
        return false;
    }
    value = *number;
    return true;
}

}  // namespace

std::optional<PlayRequest> parsePlayRequest(std::string_view text, std::string& error) {
    std::vector<std::string_view> fields;
    // The loop pushes a field before it looks for the end, so even an empty text yields one field
    // and fields[0] exists. "classic:2" gives two fields, and "classic:" also gives two, the
    // second empty.
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        fields.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (fields.size() > 4) {
        error = "--play wants MODE[:SEASON[:STAGE[:LEVEL]]], not \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    PlayRequest request;
    std::optional<GameMode> mode = modeFrom(fields[0]);
    if (!mode) {
        error = "the mode must be " + std::string(rules::modeNameList()) + ", or " +
                std::to_string(rules::firstModeNumber()) + " to " + std::to_string(rules::lastModeNumber()) +
                ", not \"" + std::string(fields[0]) + "\"";
        return std::nullopt;
    }
    request.mode = *mode;
    // The size test comes first, so an absent field is not read and keeps its default of 1. A
    // field that is present but empty is an error, not a default. The same holds for the stage and
    // the level below.
    if (fields.size() > 1 && !readField(fields[1], "the season", rules::kSeasonCount, request.season, error))
        return std::nullopt;
    if (fields.size() > 2 && !readField(fields[2], "the stage", rules::kStagesPerSeason, request.stage, error))
        return std::nullopt;
    if (fields.size() > 3 && !readField(fields[3], "the level", rules::kLevelsPerStage, request.level, error))
        return std::nullopt;
    return request;
}

// The values go into the session without a range check, so a request built by hand must already be
// in range. The session is written before the scene is created, so a play scene that reads it
// while being built finds the requested level.
void openPlay(const PlayRequest& request) {
    SessionHelper* session = SessionHelper::sharedInstance();
    session->mode = request.mode;
    session->seasonId = request.season;
    session->stageId = request.stage;
    session->levelId = request.level;
    engine::Audio::shared().stopBackgroundMusic();
    GameHelper::replaceSceneEffect1(FindDiffGameHelper::scene());
}

}  // namespace play
