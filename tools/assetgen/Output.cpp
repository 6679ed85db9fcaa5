// Atomic writers for generated files.
#include "tools/assetgen/Output.h"

#include <png.h>

#include <csetjmp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace assetgen {
namespace {

// Writes pictures and text through a temporary file and a rename, and reads text back. writePng
// and writeTextFile take the same path: make the folder, fill the temporary file, check that the
// writing succeeded, then move it over the target. The temporary file lies beside its target, with
// 1_1.png filled as .1_1.png.tmp, so the rename stays within one folder. Since the name depends on
// the target alone, two threads must not write the same target at once.
std::filesystem::path temporaryNameFor(const std::filesystem::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".tmp");
}

// An existing folder is no error to create_directories, so jobs running in parallel can share one.
bool prepareFolder(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
    return !ec;
}

bool moveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) error = "cannot write " + file.string() + ": " + ec.message();
    return !ec;
}

// One row of a cairo surface as PNG bytes: RGB for opaque surfaces, straight (not premultiplied) RGBA otherwise.
void convertRow(const uint32_t* pixels, int width, bool alpha, std::vector<unsigned char>& row) {
    unsigned char* out = row.data();
    for (int x = 0; x < width; ++x) {
        // Cairo keeps a pixel as one 32-bit number in the machine's own byte order, so shifting
        // the whole number finds the channels on either kind of machine.
        const uint32_t p = pixels[x];
        unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (!alpha) {
            *out++ = static_cast<unsigned char>(r), *out++ = static_cast<unsigned char>(g), *out++ = static_cast<unsigned char>(b);
            continue;
        }
        const unsigned a = p >> 24;
        // Cairo stores colours multiplied by alpha and PNG wants them plain. The division is
        // rounded by adding half of alpha: red 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // Alpha 0 is left out to avoid dividing by zero, and at 255 the value would not change.
        if (a != 0 && a != 255) r = (r * 255 + a / 2) / a, g = (g * 255 + a / 2) / a, b = (b * 255 + a / 2) / a;
        *out++ = static_cast<unsigned char>(r), *out++ = static_cast<unsigned char>(g), *out++ = static_cast<unsigned char>(b);
        *out++ = static_cast<unsigned char>(a);
    }
}

// Writes with a single fixed filter and a moderate zlib level: about twice as fast as libpng's
// adaptive filtering for some 8% more bytes, and no time chunk, so the bytes depend only on the pixels.
bool encodePng(cairo_surface_t* surface, FILE* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The buffer is created before setjmp on purpose: a jump back from libpng skips destructors of
    // objects made after it, whereas this one is still released by the normal return.
    std::vector<unsigned char> row(static_cast<size_t>(width) * (alpha ? 4 : 3));
    // With no error handler given, libpng reports a failure in the calls below by jumping back
    // here, and setjmp then returns nonzero.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride, which cairo may make longer than the visible pixels.
        convertRow(reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride), width, alpha, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error) {
    if (!prepareFolder(file, error)) return false;
    // Drawing that cairo still holds back must reach the memory before encodePng reads the pixels
    // directly.
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) {
        error = "cannot write " + file.string() + ": only RGB24 and ARGB32 image surfaces are supported";
        return false;
    }
    const auto temporary = temporaryNameFor(file);
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    const bool encoded = encodePng(surface, out);
    // fclose stands first so that the file is closed even when encoding failed. Its result matters
    // as well, since buffered bytes may only meet a full disk at this point.
    if (std::fclose(out) != 0 || !encoded) {
        error = "cannot write " + file.string();
        return false;
    }
    return moveIntoPlace(temporary, file, error);
}

bool writeTextFile(const std::filesystem::path& file, const std::string& content, std::string& error) {
    if (!prepareFolder(file, error)) return false;
    const auto temporary = temporaryNameFor(file);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        // Flushing brings out a write error while the old target is still untouched. The enclosing
        // block then closes the stream before the rename.
        if (!out.flush()) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return moveIntoPlace(temporary, file, error);
}

// When the file cannot be opened, `content` keeps what it held, so callers that ignore the result
// should pass in an empty string.
bool readTextFile(const std::filesystem::path& file, std::string& content) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    content = buffer.str();
    return true;
}

// Working through the input once, character by character, keeps the ampersands of inserted
// entities from being escaped again. Other bytes, UTF-8 sequences included, pass through
// unchanged.
std::string xmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace assetgen
