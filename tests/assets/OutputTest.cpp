// The shared PNG writer: opaque and translucent surfaces decode to the drawn colours.
#include "tools/assetgen/Check.h"
#include "tools/assetgen/Output.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace assetgen {
namespace {

// Cairo keeps ARGB32 pixels multiplied by their alpha, while PNG stores plain colours.
// Half-transparent orange is about 80 80 40 00 in memory and must come back as 80 FF 80 00, so the
// writer has to divide by alpha.
TEST(WritePng, KeepsOpaqueColoursAndStraightensTranslucentOnes) {
    // The folder is not made beforehand, so writePng has to create it. The second format
    // overwrites the first one's file.
    const auto file = std::filesystem::temp_directory_path() / ("assetgen-output-" + std::to_string(getpid())) / "picture.png";
    for (const cairo_format_t format : {CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32}) {
        cairo_surface_t* surface = cairo_image_surface_create(format, 4, 2);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgba(cr, 1, 0.5, 0, format == CAIRO_FORMAT_ARGB32 ? 0.5 : 1.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        std::string error;
        ASSERT_TRUE(writePng(surface, file, error)) << error;
        cairo_surface_destroy(surface);

        Picture picture;
        ASSERT_TRUE(loadPicture(file, picture, error)) << error;
        ASSERT_EQ(picture.width, 4);
        ASSERT_EQ(picture.height, 2);
        const uint32_t expected = format == CAIRO_FORMAT_ARGB32 ? 0x80FF8000u : 0xFFFF8000u;
        // Half of 255 is no whole number, so one level of rounding is allowed per channel. The
        // pixel read is the last one of the last row.
        EXPECT_LE(channelDelta(picture.at(3, 1), expected), 1) << std::hex << picture.at(3, 1);
    }
    std::filesystem::remove_all(file.parent_path());
}

}  // namespace
}  // namespace assetgen
