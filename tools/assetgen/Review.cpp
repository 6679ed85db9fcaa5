// Contact sheets: pairs from the first and the last levels of each season, so the
// look of the pictures and the rise in difficulty can be judged at a glance.
#include "tools/assetgen/Review.h"

#include "tools/assetgen/Check.h"
#include "tools/assetgen/Curve.h"
#include "tools/assetgen/Output.h"
#include "tools/assetgen/PlistRead.h"
#include "tools/assetgen/levels/ColourVision.h"
#include "tools/assetgen/levels/LevelJobs.h"
#include "tools/assetgen/levels/Scene.h"

#include <cairo.h>

#include <array>
#include <sstream>

namespace assetgen {
namespace {

// Draws picture pairs side by side onto sheets, with the differences framed and labelled, and
// finishes with the difficulty plot. writeReviewSheets chooses between one pair in every vision
// and a set of season sheets. Both go through writeSheet, which lays out the grid and calls back
// for each cell; the callback looks up the season file's entry and lets drawPair paint it. The
// first failure stops the run, and its message travels back through the shared `error` string.
constexpr std::array<int, 6> kSampleLevels{1, 5, 10, 81, 85, 90};
constexpr int kGap = 16, kCaption = 26, kColumns = 2;
constexpr int kPairWidth = 2 * kPictureWidth + kGap;
constexpr int kCellHeight = kPictureHeight + kCaption;

// The kinds of change the generator recorded for one variant, in rectangle order (empty when unknown).
std::vector<std::string> recordedChanges(const std::filesystem::path& assets, int season, int level, int variant) {
    std::string record;
    // The result is left unchecked because the labels are an extra: a record that cannot be read
    // leaves the text empty, and the sheet is still drawn.
    readTextFile(assets / recordName(season, level), record);
    std::vector<std::string> changes;
    for (const RecordedDifference& difference : recordedDifferences(record, variant)) changes.push_back(difference.change);
    return changes;
}

void outline(cairo_t* cr, const std::vector<PixelRect>& rects, const std::vector<std::string>& changes, double dx, double dy) {
    cairo_set_line_width(cr, 2);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (size_t i = 0; i < rects.size(); ++i) {
        const PixelRect& r = rects[i];
        cairo_set_source_rgb(cr, 1, 0.1, 0.1);
        // A stroke is centred on its path, so the frame is drawn one pixel inside to keep the
        // 2-pixel line within the rectangle. For x 10 and width 40 the path runs from 11 to 49 and
        // the ink covers 10 to 50.
        cairo_rectangle(cr, dx + r.x + 1, dy + r.y + 1, r.width - 2, r.height - 2);
        cairo_stroke(cr);
        // There may be fewer labels than rectangles; the frame is then drawn without one. The base
        // picture relies on this by passing an empty list.
        if (i >= changes.size()) continue;
        cairo_move_to(cr, dx + r.x + 3, dy + r.y + 12);
        cairo_text_path(cr, changes[i].c_str());
        cairo_set_source_rgb(cr, 1, 1, 1);
        // The white stroke keeps the path, so the red fill can use it again. The white edge that
        // remains makes the letters readable on any background.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 0.8, 0, 0);
        cairo_fill(cr);
    }
}

// Repaints an opaque picture as `vision` sees it.
void simulate(cairo_surface_t* picture, Vision vision) {
    // Normal vision needs no change, so the pixels stay as they were read.
    if (vision == Vision::Normal) return;
    cairo_surface_flush(picture);
    const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    unsigned char* data = cairo_image_surface_get_data(picture);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) row[x] = seenWith(vision, row[x]);
    }
    // Cairo has to be told that the pixels were changed behind its back, or it may paint from an
    // older copy. The flush above is the counterpart, needed before touching them.
    cairo_surface_mark_dirty(picture);
}

struct PairPlace {
    int season, level, variant;
    Vision vision;
};

std::string pairCaption(const PairPlace& pair) {
    std::string caption = "season " + std::to_string(pair.season) + "  level " + std::to_string(pair.level) + "  variant " +
                          std::to_string(pair.variant);
    if (pair.vision != Vision::Normal) caption += std::string("  as seen with ") + visionName(pair.vision);
    return caption + "  (base | changed)";
}

bool drawPair(cairo_t* cr, const std::filesystem::path& assets, const PairPlace& pair, const PlistNode& entry, double x,
              double y, std::string& error) {
    const int season = pair.season, level = pair.level, variant = pair.variant;
    const std::string caption = pairCaption(pair);
    const PlistNode* image = entry.find("Image");
    const PlistNode* image1 = entry.find("Image1");
    if (!image || !image1) return error = caption + ": missing picture names", false;
    std::vector<PixelRect> rects;
    // Keys that are missing or do not parse as a rectangle are skipped, so a pair may have fewer
    // than eight. Labels are matched to the rectangles by their position in this list.
    for (int n = 1; n <= 8; ++n) {
        PixelRect r;
        const PlistNode* text = entry.find("different" + std::to_string(n));
        if (text && parseRectText(text->text, r)) rects.push_back(r);
    }
    const std::string folder = (assets / seasonPictureFolder(season)).string();
    // The order decides the sides: Image1 is drawn on the left as the base and Image on the right
    // as the changed picture, in agreement with the caption. Only the right one gets labels.
    const std::array<std::string, 2> files{folder + image1->text, folder + image->text};
    for (int side = 0; side < 2; ++side) {
        // Cairo returns a surface even when reading fails, with the failure in its status. That is
        // why the status is tested instead of the pointer, and why the surface is destroyed on
        // both paths.
        cairo_surface_t* picture = cairo_image_surface_create_from_png(files[side].c_str());
        const bool ok = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS;
        if (ok) {
            simulate(picture, pair.vision);
            const double px = x + side * (kPictureWidth + kGap), py = y + kCaption;
            cairo_set_source_surface(cr, picture, px, py);
            cairo_paint(cr);
            outline(cr, rects, side == 1 ? recordedChanges(assets, season, level, variant) : std::vector<std::string>{}, px, py);
        }
        cairo_surface_destroy(picture);
        if (!ok) return error = "cannot read " + files[side], false;
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, x, y + 18);
    cairo_show_text(cr, caption.c_str());
    return true;
}

// A parse failure leaves its own message in `error`, which is then appended to the file's name.
bool readSeasonFile(const std::filesystem::path& assets, int season, PlistNode& root, std::string& error) {
    std::string xml;
    if (readTextFile(assets / seasonFileName(season), xml) && parsePlist(xml, root, error)) return true;
    return error = "cannot read " + (assets / seasonFileName(season)).string() + " " + error, false;
}

// Level 22, variant 3 becomes "leftImage22_3".
std::string entryKey(int level, int variant) { return "leftImage" + std::to_string(level) + "_" + std::to_string(variant); }

// A sheet of `cells` pairs in `columns` columns on the review background; `draw(cr, i, x, y)` paints cell i.
template <typename DrawCell>
bool writeSheet(const std::filesystem::path& file, int cells, int columns, DrawCell draw, std::string& error) {
    // Rounds up so that a partly filled last row still gets its space: 5 cells in 2 columns give
    // (5 + 1) / 2 = 3 rows.
    const int rows = (cells + columns - 1) / columns;
    // Side margins and the space between columns are two gaps wide, rows are one gap apart. Two
    // columns thus need three such margins, which matches the cell positions computed below.
    const int width = columns * kPairWidth + (columns + 1) * kGap * 2, height = rows * (kCellHeight + kGap) + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
    cairo_paint(cr);
    bool ok = true;
    for (int i = 0; i < cells && ok; ++i) {
        const double x = kGap * 2 + static_cast<double>(i % columns) * (kPairWidth + kGap * 2);
        const double y = kGap + static_cast<double>(i / columns) * (kCellHeight + kGap);
        ok = draw(cr, i, x, y);
    }
    cairo_destroy(cr);
    // The sheet is written only when each cell was drawn, so a failed one leaves no partial
    // picture. The surface is released either way.
    if (ok) ok = writePng(sheet, file, error);
    cairo_surface_destroy(sheet);
    return ok;
}

bool writeSeasonSheet(const std::filesystem::path& assets, const std::filesystem::path& out, int season, Vision vision,
                      std::string& error) {
    PlistNode root;
    if (!readSeasonFile(assets, season, root, error)) return false;
    // The vision becomes part of the name, so the sets made by "--vision all" do not overwrite one
    // another.
    const std::string suffix = vision == Vision::Normal ? "" : std::string("_") + visionName(vision);
    const auto file = out / ("review_season" + std::to_string(season) + suffix + ".png");
    return writeSheet(file, static_cast<int>(kSampleLevels.size()), kColumns, [&](cairo_t* cr, int i, double x, double y) {
        // The variant moves on with the cell, starting again at 1 after the last: level 1 is shown
        // in variant 1, and the levels after it take the following ones in turn.
        const PairPlace pair{season, kSampleLevels[static_cast<size_t>(i)], i % kVariants + 1, vision};
        const PlistNode* entry = root.find(entryKey(pair.level, pair.variant));
        if (!entry) return error = "missing " + entryKey(pair.level, pair.variant), false;
        return drawPair(cr, assets, pair, *entry, x, y, error);
    }, error);
}

// One pair in every vision, one above the other.
bool writePairSheet(const std::filesystem::path& assets, const std::filesystem::path& out, const ReviewPair& pair,
                    std::string& error) {
    PlistNode root;
    if (!readSeasonFile(assets, pair.season, root, error)) return false;
    // The entry points into `root`, which therefore has to live until writeSheet has drawn the
    // last cell.
    const PlistNode* entry = root.find(entryKey(pair.level, pair.variant));
    if (!entry) return error = seasonFileName(pair.season) + " has no " + entryKey(pair.level, pair.variant), false;
    const auto file = out / ("review_" + std::to_string(pair.season) + "_" + std::to_string(pair.level) + "_" +
                             std::to_string(pair.variant) + ".png");
    return writeSheet(file, kVisionCount, 1, [&](cairo_t* cr, int i, double x, double y) {
        const PairPlace place{pair.season, pair.level, pair.variant, kVisions[static_cast<size_t>(i)]};
        return drawPair(cr, assets, place, *entry, x, y, error);
    }, error);
}

}  // namespace

bool writeReviewSheets(const std::filesystem::path& assets, const std::filesystem::path& out, const ReviewOptions& options,
                       std::string& error) {
    std::error_code ec;
    // The error code is not looked at here, because writePng prepares the folder again for each
    // sheet and reports a failure with its path.
    std::filesystem::create_directories(out, ec);
    // A single pair is shown in every vision regardless of `visions`, and no plot is made for it.
    if (options.pair) return writePairSheet(assets, out, *options.pair, error);
    for (Vision vision : options.visions)
        for (int season = 1; season <= kSeasons; ++season)
            if (!writeSeasonSheet(assets, out, season, vision, error)) return false;
    // Sized beforehand so that each season lands in its own slot, season 1 at index 0.
    std::vector<SeasonCurve> curves(kSeasons);
    for (int season = 1; season <= kSeasons; ++season)
        if (!measureSeasonCurve(assets, season, options.threads, curves[static_cast<size_t>(season - 1)], error)) return false;
    return writeCurvePlot(curves, out / "difficulty_curve.png", error);
}

}  // namespace assetgen
