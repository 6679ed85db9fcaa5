// Measuring, judging and plotting the difficulty curve of a built set.
#include "tools/assetgen/Curve.h"

#include "tools/assetgen/Check.h"
#include "tools/assetgen/Driver.h"
#include "tools/assetgen/Output.h"
#include "tools/assetgen/PlistRead.h"
#include "tools/assetgen/levels/Difficulty.h"
#include "tools/assetgen/levels/LevelJobs.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace assetgen {
namespace {

// Upper limits for a late median divided by an early one. With a median area of 5000 in the first
// ten levels, the last ten may have at most 3000.
constexpr double kAreaGoal = 0.6;    // levels 81-90 against levels 1-10
constexpr double kShareGoal = 0.7;

// Formats with a fixed number of decimals: figure(0.456, 2) gives "0.46".
std::string figure(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The differences of one level, or a message saying what could not be read.
std::string measureLevel(const std::filesystem::path& folder, int season, int level, const PlistNode& root,
                         std::vector<MeasuredDifference>& out) {
    // Joins three sources for one level: the record says what kind of change was made, the season
    // file says where, and the pictures show how it came out. An empty return means success. After
    // an error, out may already hold some differences, and measureSeasonCurve then drops the whole
    // result.
    const FairnessRules rules;
    std::string record, error;
    if (!readTextFile(folder / recordName(season, level), record)) return "missing " + recordName(season, level);
    Picture base;
    const std::string pictures = seasonPictureFolder(season);
    if (!loadPicture(folder / (pictures + basePictureName(level)), base, error)) return error;
    for (int variant = 1; variant <= kVariants; ++variant) {
        const std::string key = "leftImage" + std::to_string(level) + "_" + std::to_string(variant);
        const PlistNode* entry = root.find(key);
        const PlistNode* image = entry ? entry->find("Image") : nullptr;
        if (!image) return seasonFileName(season) + ": missing " + key;
        Picture changed;
        if (!loadPicture(folder / (pictures + image->text), changed, error)) return error;
        const std::vector<RecordedDifference> kinds = recordedDifferences(record, variant);
        // The n-th recorded difference belongs to the key "different" plus n + 1, so the record
        // and the season file must list them in the same order.
        for (size_t n = 0; n < kinds.size(); ++n) {
            const PlistNode* text = entry->find("different" + std::to_string(n + 1));
            PixelRect rect;
            Change change;
            // The order of the tests matters: text must be known to exist before it is parsed, and
            // rect and change are used only when both conversions succeeded.
            if (!text || !parseRectText(text->text, rect) || !changeNamed(kinds[n].change, change))
                return recordName(season, level) + " does not match " + key;
            const DifficultyInputs inputs = measureDifficulty(base, changed, rect, change, rules.clearDelta);
            // The values are matched to the fields of MeasuredDifference by position, so their
            // order has to follow the struct. Width is cast first so that the area is computed in
            // double.
            out.push_back({level, difficultyScore(inputs), static_cast<double>(rect.width) * rect.height,
                           inputs.clearShare, std::min(rect.width, rect.height)});
        }
    }
    return "";
}

// Takes a copy because nth_element reorders the values. For an even count it averages the two
// middle ones: with {4, 1, 3, 2} the upper middle is 3, the largest value left of it is 2, and the
// result is 2.5. An empty list gives 0, which callers cannot tell from a real median of 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2) return upper;
    return (upper + *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle))) / 2;
}

std::string range(int first, int last) { return "levels " + std::to_string(first) + "-" + std::to_string(last); }

}  // namespace

// Measures the levels in parallel, then joins them in level order. The curve is changed only once
// the whole season has been read, so a failed call leaves the caller's curve as it was.
bool measureSeasonCurve(const std::filesystem::path& folder, int season, unsigned threads, SeasonCurve& curve,
                        std::string& error) {
    std::string xml;
    PlistNode root;
    if (!readTextFile(folder / seasonFileName(season), xml) || !parsePlist(xml, root, error))
        return error = "cannot read " + seasonFileName(season) + " " + error, false;
    std::vector<std::vector<MeasuredDifference>> perLevel(kLevelsPerSeason);
    std::vector<std::string> errors(kLevelsPerSeason);
    parallelFor(kLevelsPerSeason, threads, [&](size_t i) {
        errors[i] = measureLevel(folder, season, static_cast<int>(i) + 1, root, perLevel[i]);
    });
    // Reports the error of the lowest failing level, so the message does not depend on which
    // thread finished first.
    for (const auto& message : errors)
        if (!message.empty()) return error = message, false;
    curve.season = season;
    curve.differences.clear();
    for (const auto& level : perLevel) curve.differences.insert(curve.differences.end(), level.begin(), level.end());
    return true;
}

// Median of one field, chosen by a pointer to member, over the levels first to last, both
// included. It pools the single differences, not the medians of the levels, and gives 0 when the
// range holds none. The parameter hides the function figure() in here.
double medianOver(const SeasonCurve& curve, int first, int last, double MeasuredDifference::*figure) {
    std::vector<double> values;
    for (const auto& d : curve.differences)
        if (d.level >= first && d.level <= last) values.push_back(d.*figure);
    return median(values);
}

// Returns five lines for the reader and judges nothing; curveProblems compares the same medians
// with the goals.
std::vector<std::string> describeCurve(const SeasonCurve& curve) {
    const std::string season = "season " + std::to_string(curve.season) + ": ";
    std::string stages = season + "median score by stage";
    std::string parts = season + "median score of levels 1-10 -> 21-30 of each stage:";
    for (int stage = 0; stage < 3; ++stage) {
        // First level of the stage, counted from 1. With 30 levels a stage, the second one starts
        // at 31, so its parts are levels 31-40 and 51-60.
        const int first = stage * kLevelsPerStage + 1;
        stages += (stage ? " / " : " ") + figure(medianOver(curve, first, first + kLevelsPerStage - 1, &MeasuredDifference::score), 1);
        parts += " " + figure(medianOver(curve, first, first + 9, &MeasuredDifference::score), 1) + " -> " +
                 figure(medianOver(curve, first + 20, first + 29, &MeasuredDifference::score), 1) + (stage < 2 ? "," : "");
    }
    const double areaEarly = medianOver(curve, 1, 10, &MeasuredDifference::area);
    const double areaLate = medianOver(curve, 81, 90, &MeasuredDifference::area);
    const double shareEarly = medianOver(curve, 1, 10, &MeasuredDifference::clearShare);
    const double shareLate = medianOver(curve, 81, 90, &MeasuredDifference::clearShare);
    // Both start high, so that the minimum settles on values from the curve.
    double lowestShare = 1;
    int shortestSide = 1 << 20;
    for (const auto& d : curve.differences) lowestShare = std::min(lowestShare, d.clearShare), shortestSide = std::min(shortestSide, d.shortestSide);
    return {stages, parts,
            season + "median area " + figure(areaEarly, 0) + " px2 in levels 1-10, " + figure(areaLate, 0) +
                " px2 in levels 81-90 (" + figure(areaLate / areaEarly, 2) + "x, goal <= " + figure(kAreaGoal, 1) + "x)",
            season + "median clear share " + figure(shareEarly * 100, 1) + " % in levels 1-10, " + figure(shareLate * 100, 1) +
                " % in levels 81-90 (" + figure(shareLate / shareEarly, 2) + "x, goal <= " + figure(kShareGoal, 1) + "x)",
            season + "faintest difference " + figure(lowestShare * 100, 1) + " % clear, shortest side " +
                std::to_string(shortestSide) + " px"};
}

// Judges the medians against each other and the goals, then each difference against the fairness
// floors. It goes on after a problem, so the list can hold several for the same stage. An empty
// result means the curve passes.
std::vector<std::string> curveProblems(const SeasonCurve& curve) {
    const FairnessRules rules;
    const std::string season = "season " + std::to_string(curve.season) + ": ";
    const auto score = &MeasuredDifference::score;
    std::vector<std::string> problems;
    for (int stage = 0; stage < 3; ++stage) {
        const int first = stage * kLevelsPerStage + 1;
        const double start = medianOver(curve, first, first + 9, score), end = medianOver(curve, first + 20, first + 29, score);
        // Equal medians count as a problem too: the score has to rise within a stage, not merely
        // hold.
        if (end <= start)
            problems.push_back(season + "stage " + std::to_string(stage + 1) + " does not get harder: median score " +
                               figure(start, 1) + " in its levels 1-10, " + figure(end, 1) + " in 21-30");
        // The first stage has no predecessor to be compared with.
        if (stage == 0) continue;
        // Here the whole stages are compared: for the second one, levels 1-30 against 31-60.
        const double before = medianOver(curve, first - kLevelsPerStage, first - 1, score);
        const double now = medianOver(curve, first, first + kLevelsPerStage - 1, score);
        if (now <= before)
            problems.push_back(season + "stage " + std::to_string(stage + 1) + " is not harder than stage " +
                               std::to_string(stage) + ": median score " + figure(now, 1) + " after " + figure(before, 1));
    }
    const double areaRatio = medianOver(curve, 81, 90, &MeasuredDifference::area) / medianOver(curve, 1, 10, &MeasuredDifference::area);
    // Written as a negated <= so that NaN is caught as well. When both medians are 0 the ratio is
    // 0/0, which compares false with everything, and a plain > would let it pass.
    if (!(areaRatio <= kAreaGoal))
        problems.push_back(season + "the median area of " + range(81, 90) + " is " + figure(areaRatio, 2) + "x that of " +
                           range(1, 10) + ", more than " + figure(kAreaGoal, 1) + "x");
    const double shareRatio =
        medianOver(curve, 81, 90, &MeasuredDifference::clearShare) / medianOver(curve, 1, 10, &MeasuredDifference::clearShare);
    if (!(shareRatio <= kShareGoal))
        problems.push_back(season + "the median clear share of " + range(81, 90) + " is " + figure(shareRatio, 2) +
                           "x that of " + range(1, 10) + ", more than " + figure(kShareGoal, 1) + "x");
    // The medians can look fine while a single difference is too faint or too narrow, so each one
    // is tested. A value exactly on the floor still passes.
    for (const auto& d : curve.differences)
        if (d.clearShare < rules.minClearShare || d.shortestSide < rules.minSide)
            problems.push_back(season + "a difference of level " + std::to_string(d.level) + " is below the fairness floors (" +
                               figure(d.clearShare * 100, 1) + " % clear, side " + std::to_string(d.shortestSide) + " px)");
    // Without differences the medians are 0 and the checks above already complain; this line gives
    // the actual reason.
    if (curve.differences.empty()) problems.push_back(season + "no differences measured");
    return problems;
}

namespace {

constexpr int kPlotWidth = 1100, kLeft = 70, kRight = 30;
constexpr int kScoreHeight = 240, kSmallHeight = 90, kPanelGap = 46;
// Comes to 240 + 2 * 90 + 2 * 18 + 46 = 502 pixels per season. drawSeason uses 22 for the heading,
// the three charts and two gaps of 18, together 478, which leaves 24 before the next season. The
// 18 is repeated there, so change both together.
constexpr int kPanelHeight = kScoreHeight + 2 * kSmallHeight + 2 * 18 + kPanelGap;

// Maps levels and values to pixels inside one rectangle. low and high must differ, since py
// divides by their distance.
struct Chart {
    double x, y, width, height, low, high;

    // Each level gets an equal column and is drawn at its centre. With 90 levels on a width of
    // 1000, level 1 lies 5.6 pixels from the left edge. Taking a double lets a border fall between
    // two levels: 30.5 lands at 333.3.
    double px(double level) const { return x + (level - 0.5) / kLevelsPerSeason * width; }
    // Cairo's y grows downward, so the scale is flipped: on a chart from 0 to 100 that is 240
    // high, the value 25 lies 180 below the top.
    double py(double value) const { return y + height - (value - low) / (high - low) * height; }
};

// Draws in the current source colour, so callers set that first. The point is the left end of the
// text's baseline, not its top corner.
void label(cairo_t* cr, double x, double y, const std::string& text, double size, bool bold = false) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// The frame, the stage borders and a few labelled grid lines.
void drawFrame(cairo_t* cr, const Chart& c, const std::string& title, double step, int decimals) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, c.x, c.y, c.width, c.height);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    // Adding a step such as 0.2 again and again can end slightly above high; the small tolerance
    // keeps the top grid line from being lost to rounding.
    for (double v = c.low; v <= c.high + 1e-9; v += step) {
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_move_to(cr, c.x, c.py(v));
        cairo_line_to(cr, c.x + c.width, c.py(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        label(cr, c.x - 44, c.py(v) + 4, figure(v, decimals), 11);
    }
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    for (int stage = 1; stage < 3; ++stage) {
        cairo_move_to(cr, c.px(stage * kLevelsPerStage + 0.5), c.y);
        cairo_line_to(cr, c.px(stage * kLevelsPerStage + 0.5), c.y + c.height);
        cairo_stroke(cr);
    }
    // The outline is drawn after the grid and stage lines, so it covers their ends.
    cairo_rectangle(cr, c.x, c.y, c.width, c.height);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    label(cr, c.x + 6, c.y + 14, title, 12, true);
}

// One value per level, joined by a line, with a dot per level.
void drawSeries(cairo_t* cr, const Chart& c, const std::function<double(int)>& value, double r, double g, double b) {
    // Calls value twice per level, once for the line and once for the dot, so the function passed
    // in must return the same result both times.
    cairo_set_source_rgb(cr, r, g, b);
    cairo_set_line_width(cr, 1.5);
    for (int level = 1; level <= kLevelsPerSeason; ++level) {
        // Values beyond the scale are drawn on the chart's edge: an area of 12000 on a scale up to
        // 10000 sits on the top line.
        const double v = std::clamp(value(level), c.low, c.high);
        // A new line starts at the first level of each stage (1, 31, 61), so no stroke runs across
        // a stage border.
        if (level == 1 || level % kLevelsPerStage == 1) cairo_move_to(cr, c.px(level), c.py(v));
        else cairo_line_to(cr, c.px(level), c.py(v));
    }
    cairo_stroke(cr);
    for (int level = 1; level <= kLevelsPerSeason; ++level) {
        cairo_arc(cr, c.px(level), c.py(std::clamp(value(level), c.low, c.high)), 2.2, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Draws one season from top downward, placing each chart by the bottom of the one above. Later
// drawing covers earlier, so the order is frame, single differences, target line and then the
// level medians.
void drawSeason(cairo_t* cr, const SeasonCurve& curve, double top) {
    const double width = kPlotWidth - kLeft - kRight;
    const Chart score{kLeft, top + 22, width, kScoreHeight, 0, 100};
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    label(cr, kLeft, top + 14, "season " + std::to_string(curve.season) + "  (stages of 30 levels; x: level 1-90)", 15, true);
    drawFrame(cr, score, "difficulty score: each difference (grey), level median (blue), target (orange)", 20, 0);
    // Mostly transparent, so places where several differences overlap show darker.
    cairo_set_source_rgba(cr, 0.4, 0.4, 0.4, 0.35);
    for (const auto& d : curve.differences) {
        cairo_arc(cr, score.px(d.level), score.py(d.score), 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.95, 0.55, 0.1);
    cairo_set_line_width(cr, 2);
    for (int level = 1; level <= kLevelsPerSeason; ++level) {
        if (level % kLevelsPerStage == 1) cairo_move_to(cr, score.px(level), score.py(targetScore(level)));
        else cairo_line_to(cr, score.px(level), score.py(targetScore(level)));
    }
    cairo_stroke(cr);
    // Makes the function that drawSeries asks for each level's median. f is captured by copy
    // because it is a parameter of the outer lambda and is gone once that returns; curve outlives
    // the drawing and is held by reference.
    auto perLevel = [&](double MeasuredDifference::*f) {
        return [&curve, f](int level) { return medianOver(curve, level, level, f); };
    };
    drawSeries(cr, score, perLevel(&MeasuredDifference::score), 0.15, 0.35, 0.8);
    const Chart area{kLeft, score.y + score.height + 18, width, kSmallHeight, 2000, 10000};
    drawFrame(cr, area, "median rectangle area (px2)", 2000, 0);
    drawSeries(cr, area, perLevel(&MeasuredDifference::area), 0.2, 0.6, 0.3);
    const Chart share{kLeft, area.y + area.height + 18, width, kSmallHeight, 0, 0.8};
    drawFrame(cr, share, "median clear share (faintest vision)", 0.2, 1);
    drawSeries(cr, share, perLevel(&MeasuredDifference::clearShare), 0.75, 0.2, 0.5);
}

}  // namespace

// Stacks the seasons in one picture with 10 pixels above and below: two seasons need 2 * 502 + 20
// = 1024 in height. An empty list gives just a strip of background.
bool writeCurvePlot(const std::vector<SeasonCurve>& curves, const std::filesystem::path& file, std::string& error) {
    const int height = static_cast<int>(curves.size()) * kPanelHeight + 20;
    cairo_surface_t* plot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPlotWidth, height);
    cairo_t* cr = cairo_create(plot);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.93);
    cairo_paint(cr);
    for (size_t i = 0; i < curves.size(); ++i) drawSeason(cr, curves[i], 10 + static_cast<double>(i) * kPanelHeight);
    cairo_destroy(cr);
    // The result is kept in a variable so that the surface is released whether or not the writing
    // succeeded.
    const bool ok = writePng(plot, file, error);
    cairo_surface_destroy(plot);
    return ok;
}

}  // namespace assetgen
