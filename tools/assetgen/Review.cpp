// Contact sheets: pairs from the start, middle and end of each season, so the
// look of the pictures and the rise in difficulty can be judged at a glance.
#include "tools/assetgen/Review.h"

#include "tools/assetgen/Check.h"
#include "tools/assetgen/Output.h"
#include "tools/assetgen/PlistRead.h"
#include "tools/assetgen/levels/LevelJobs.h"
#include "tools/assetgen/levels/Scene.h"

#include <cairo.h>

#include <array>
#include <sstream>

namespace assetgen {
namespace {

constexpr std::array<int, 6> kSampleLevels{1, 18, 36, 54, 72, 90};
constexpr int kGap = 16, kCaption = 26, kColumns = 2;
constexpr int kPairWidth = 2 * kPictureWidth + kGap;
constexpr int kCellHeight = kPictureHeight + kCaption;

// The kinds of change the generator recorded for one variant, in rectangle order (empty when unknown).
std::vector<std::string> recordedChanges(const std::filesystem::path& assets, int season, int level, int variant) {
    std::string record;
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
        cairo_rectangle(cr, dx + r.x + 1, dy + r.y + 1, r.width - 2, r.height - 2);
        cairo_stroke(cr);
        if (i >= changes.size()) continue;
        cairo_move_to(cr, dx + r.x + 3, dy + r.y + 12);
        cairo_text_path(cr, changes[i].c_str());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 0.8, 0, 0);
        cairo_fill(cr);
    }
}

bool drawPair(cairo_t* cr, const std::filesystem::path& assets, int season, int level, int variant, const PlistNode& entry,
              const std::string& caption, double x, double y, std::string& error) {
    const PlistNode* image = entry.find("Image");
    const PlistNode* image1 = entry.find("Image1");
    if (!image || !image1) return error = caption + ": missing picture names", false;
    std::vector<PixelRect> rects;
    for (int n = 1; n <= 8; ++n) {
        PixelRect r;
        const PlistNode* text = entry.find("different" + std::to_string(n));
        if (text && parseRectText(text->text, r)) rects.push_back(r);
    }
    const std::string folder = (assets / seasonPictureFolder(season)).string();
    const std::array<std::string, 2> files{folder + image1->text, folder + image->text};
    for (int side = 0; side < 2; ++side) {
        cairo_surface_t* picture = cairo_image_surface_create_from_png(files[side].c_str());
        const bool ok = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS;
        if (ok) {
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

bool writeSeasonSheet(const std::filesystem::path& assets, const std::filesystem::path& out, int season, std::string& error) {
    std::string xml;
    PlistNode root;
    if (!readTextFile(assets / seasonFileName(season), xml) || !parsePlist(xml, root, error))
        return error = "cannot read " + (assets / seasonFileName(season)).string() + " " + error, false;
    const int rows = (static_cast<int>(kSampleLevels.size()) + kColumns - 1) / kColumns;
    const int width = kColumns * kPairWidth + (kColumns + 1) * kGap * 2, height = rows * (kCellHeight + kGap) + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
    cairo_paint(cr);
    bool ok = true;
    for (size_t i = 0; i < kSampleLevels.size() && ok; ++i) {
        const int level = kSampleLevels[i], variant = static_cast<int>(i % 3) + 1;
        const std::string key = "leftImage" + std::to_string(level) + "_" + std::to_string(variant);
        const PlistNode* entry = root.find(key);
        const double x = kGap * 2 + static_cast<double>(i % kColumns) * (kPairWidth + kGap * 2);
        const double y = kGap + static_cast<double>(i / kColumns) * (kCellHeight + kGap);
        const std::string caption = "season " + std::to_string(season) + "  level " + std::to_string(level) + "  variant " +
                                    std::to_string(variant) + "  (base | changed)";
        ok = entry ? drawPair(cr, assets, season, level, variant, *entry, caption, x, y, error) : (error = "missing " + key, false);
    }
    cairo_destroy(cr);
    if (ok) ok = writePng(sheet, out / ("review_season" + std::to_string(season) + ".png"), error);
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace

bool writeReviewSheets(const std::filesystem::path& assets, const std::filesystem::path& out, std::string& error) {
    for (int season = 1; season <= kSeasons; ++season)
        if (!writeSeasonSheet(assets, out, season, error)) return false;
    return true;
}

}  // namespace assetgen
