/*
 * Turns draw commands into pixels by building one span of source colours at a time and blending it
 * into the framebuffer. A surface must be made with resize, which also resets the mapping, and
 * setDesignMapping then fixes where design points land and which pixels may be touched. render
 * cuts that clip into bands of rows, and each band walks the whole command list with its own
 * scratch. Quads aligned to the pixel grid take a fast path; other quads, loose triangles and
 * lines go through the edge-function rasteriser. Both paths share one rule for which pixel centres
 * belong to a shape.
 */
#include "engine/render/software/SoftwareRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/base/Log.h"
#include "engine/core/NumberCast.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/PngFile.h"

#include "engine/render/Texture.h"
#include "engine/render/software/Blend.h"
#include "engine/render/software/Lanes.h"

namespace engine {
namespace {

using Vertex = SoftwareRenderer::Vertex;
namespace lanes = software::lanes;

// First pixel whose centre lies at or right of `edge` (also the end, exclusive,
// of a span bounded on the right), so neighbouring shapes share edges exactly.
// Edges far outside any surface (a node scaled by 1e26) are held to the int
// range, and NaN gives INT_MIN, which every clip then empties.
inline int firstPixelFrom(float edge) { return clampedInteger<int>(std::ceil(edge - 0.5f), INT_MIN, INT_MAX); }

// Rounds to the nearest byte, so 12.5 gives 13. The clamp matters because colours stepped across a
// span can stray slightly past 0 or 255, and an unclamped cast would wrap or be undefined.
inline uint8_t clampByte(float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 255 ? 255 : v + 0.5f); }

// Scales a texel by a tint with rounding: 128 tinted by 128 is (16384 + 127) / 255 = 64, and a
// tint of 255 leaves the channel unchanged. A channel is read before its own byte is written, so
// `out` may be the same address as `texel`, as callers rely on.
inline void modulate(uint8_t* out, const uint8_t* texel, int r, int g, int b, int a) {
    out[0] = static_cast<uint8_t>((texel[0] * r + 127) / 255);
    out[1] = static_cast<uint8_t>((texel[1] * g + 127) / 255);
    out[2] = static_cast<uint8_t>((texel[2] * b + 127) / 255);
    out[3] = static_cast<uint8_t>((texel[3] * a + 127) / 255);
}

// Texel-space coordinates in 16.16 fixed point, texel centres at integers.
inline int toFixed(float texels, int size) {
    // Positions beyond the border read the edge texel anyway, so holding them to one texel outside
    // changes no colour and keeps the product below within an int for sizes under 32767.
    const float clamped = texels < -1 ? -1 : texels > float(size + 1) ? float(size + 1) : texels;
    return static_cast<int>(clamped * 65536.0f);
}

// Mixes two RGBA8 pixels held in 32-bit words, two channels per multiply;
// `w` (0..256) is the weight of `b`.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
    // A channel times its weights sums to at most 255 * 256 = 65280, which fits the 16 bits
    // between the masked channels, so nothing carries into the neighbour. Mixing 100 and 200 with
    // w = 64 gives (100 * 192 + 200 * 64) >> 8 = 125.
    const uint32_t rb = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    // These two channels were shifted down before the multiply, so the high byte of each product
    // already sits in its final place and needs no shift back.
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

// memcpy permits an unaligned address. The machine's byte order does not matter, since mix treats
// the four bytes alike and the word is stored back the same way.
inline uint32_t load(const uint8_t* p) { uint32_t v; std::memcpy(&v, p, 4); return v; }

[[gnu::always_inline]] inline void sampleBilinear(const Texture& texture, int s, int t, uint8_t* out) {
    const int w = texture.pixelWidth(), h = texture.pixelHeight();
    const int x0 = s >> 16, y0 = t >> 16;  // arithmetic shifts: floor
    const uint32_t wx = uint32_t(s >> 8) & 0xFF, wy = uint32_t(t >> 8) & 0xFF;
    const int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
    const int ya = std::clamp(y0, 0, h - 1), yb = std::clamp(y0 + 1, 0, h - 1);
    const uint8_t* rowA = texture.pixels() + std::size_t(ya) * w * 4;
    const uint8_t* rowB = texture.pixels() + std::size_t(yb) * w * 4;
    const uint32_t top = mix(load(rowA + xa * 4), load(rowA + xb * 4), wx);
    const uint32_t bottom = mix(load(rowB + xa * 4), load(rowB + xb * 4), wx);
    const uint32_t value = mix(top, bottom, wy);
    std::memcpy(out, &value, 4);
}

// Exact comparison is enough here, because toScreen makes these floats from whole bytes.
bool sameColor(const Vertex (&q)[4]) {
    for (int i = 1; i < 4; ++i)
        for (int c = 2; c < 6; ++c)
            if (q[i].attr[c] != q[0].attr[c]) return false;
    return true;
}

bool nearlyInteger(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

// Blending an opaque source with its own alpha gives the source itself, so
// such spans are plain copies.
BlendFunc blendForOpaque(BlendFunc blend, bool opaque) {
    // At full alpha both of these blends give the destination a weight of zero. Other blends pass
    // through unchanged, since an additive one, for instance, still needs the framebuffer under an
    // opaque source.
    const bool byAlpha = blend == BlendFunc::alphaBlend() || blend == BlendFunc::premultiplied();
    return opaque && byAlpha ? BlendFunc{1, 0} : blend;
}

// Below this many pixels a surface is drawn on the calling thread alone, and
// no band is shorter than kMinBandRows: waking the workers would cost more.
constexpr std::size_t kBandedPixels = 256 * 256;
constexpr int kMinBandRows = 16;

}  // namespace

bool SoftwareRenderer::resize(int width, int height) {
    if (!acceptsSize("software renderer", width, height)) return false;
    // Made aside and swapped in, so a failed allocation leaves the old surface whole.
    std::vector<uint8_t> framebuffer;
    // One band per pool thread, which is the upper limit splitIntoBands and clear use when they
    // choose how many to run.
    std::vector<Band> bands(std::size_t(WorkerPool::shared().threads()));
    try {
        framebuffer.assign(std::size_t(width) * height * 4, 0);
        // One pixel more than a row: spans are worked in pairs of pixels.
        for (Band& band : bands) {
            // A span of five pixels is worked as three pairs, so the sixth slot is written even on
            // a surface five pixels wide.
            band.span.assign((std::size_t(width) + 1) * 4, 0);
            band.columns.assign(std::size_t(width) + 1, {});
            for (auto& filtered : band.rows) filtered.assign((std::size_t(width) + 1) * 4, 0);
        }
    } catch (const std::bad_alloc&) {
        log("software renderer: not enough memory for a surface of %dx%d pixels", width, height);
        return false;
    }
    // Swapping vectors does not allocate, so from here the framebuffer, the scratch and the size
    // change together.
    framebuffer_.swap(framebuffer);
    bands_.swap(bands);
    width_ = width;
    height_ = height;
    // Must follow the new width and height, which bound the clip. The viewport becomes the whole
    // surface and the old scales stay until the caller sets a new mapping.
    setDesignMapping({0, 0, float(width_), float(height_)}, scaleX_, scaleY_);
    return true;
}

// The viewport keeps its fractions for placing vertices, while the clip is rounded to whole pixels
// and held inside the surface. A viewport starting at 900 on a surface 800 wide gives x0 = 900 and
// x1 = 800, an empty clip that render turns away.
void SoftwareRenderer::setDesignMapping(Rect viewportPixels, float scaleX, float scaleY) {
    viewport_ = viewportPixels;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    clip_ = {std::max(0, int(std::lround(viewportPixels.minX()))), std::max(0, int(std::lround(viewportPixels.minY()))),
             std::min(width_, int(std::lround(viewportPixels.maxX()))), std::min(height_, int(std::lround(viewportPixels.maxY())))};
}

// Builds row 0 first and copies it to the other rows, so that row must be complete before the
// workers start. The clip is ignored, which means the bars around a letterboxed viewport are
// cleared too.
void SoftwareRenderer::clear(Color4B color) {
    if (framebuffer_.empty()) return;
    const std::size_t rowBytes = std::size_t(width_) * 4;
    const uint8_t pixel[4] = {color.r, color.g, color.b, color.a};
    for (std::size_t i = 0; i < rowBytes; i += 4) std::memcpy(&framebuffer_[i], pixel, 4);
    const int bands = std::size_t(width_) * height_ < kBandedPixels ? 1 : std::min(int(bands_.size()), height_);
    WorkerPool::shared().run(bands, [&](int i) {
        // Row 0 is the source of the copies and is skipped, as memcpy may not copy a row onto
        // itself. The end of one band is computed like the start of the next, so no row is missed
        // or written twice.
        for (int y = std::max(1, height_ * i / bands); y < height_ * (i + 1) / bands; ++y)
            std::memcpy(&framebuffer_[y * rowBytes], framebuffer_.data(), rowBytes);
    });
}

Color4B SoftwareRenderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &framebuffer_[(std::size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Design y grows upward and rows grow downward. With a viewport at (0, 100) that is 400 high and a
// scale of 2, point (10, 10) is pixel (20, 480). Flooring sends -0.5 to -1, outside the surface,
// where a plain cast would give pixel 0.
Color4B SoftwareRenderer::pixelAtDesign(Vec2 point) const {
    float x = viewport_.minX() + point.x * scaleX_;
    float y = viewport_.minY() + viewport_.size.height - point.y * scaleY_;
    return pixel(int(std::floor(x)), int(std::floor(y)));
}

bool SoftwareRenderer::writePng(const std::string& path, std::string& error) const {
    std::vector<uint8_t> rgb(std::size_t(width_) * height_ * 3);
    for (std::size_t i = 0, j = 0; i < framebuffer_.size(); i += 4, j += 3) std::memcpy(&rgb[j], &framebuffer_[i], 3);
    return writePngFile(path, width_, height_, 3, rgb.data(), error);
}

// Texture coordinates become texels with texel edges at integers, so u = 0.5 on a picture 64 wide
// is 32; the samplers later subtract half a texel to reach centres. Without a texture both become
// 0, which keeps them from failing the alignment test for quads.
SoftwareRenderer::Vertex SoftwareRenderer::toScreen(const DrawVertex& v, const Texture* texture) const {
    float tw = texture ? float(texture->pixelWidth()) : 0, th = texture ? float(texture->pixelHeight()) : 0;
    return {viewport_.minX() + v.x * scaleX_, viewport_.minY() + viewport_.size.height - v.y * scaleY_,
            {v.u * tw, v.v * th, float(v.color.r), float(v.color.g), float(v.color.b), float(v.color.a)}};
}

// Expects a clip that is not empty, which render checks first. Cutting 70 rows into 4 bands puts
// the borders at 0, 17, 35, 52 and 70, so the bands meet exactly and differ by at most one row. A
// clip of 40 rows gets at most 40 / 16 = 2 bands.
int SoftwareRenderer::splitIntoBands() {
    const int rows = clip_.y1 - clip_.y0;
    int count = std::size_t(width_) * height_ < kBandedPixels ? 1 : int(bands_.size());
    count = std::max(1, std::min(count, rows / kMinBandRows));
    for (int i = 0; i < count; ++i)
        bands_[std::size_t(i)].clip = {clip_.x0, clip_.y0 + rows * i / count, clip_.x1, clip_.y0 + rows * (i + 1) / count};
    return count;
}

void SoftwareRenderer::render(const DrawList& list) {
    if (framebuffer_.empty() || clip_.x0 >= clip_.x1 || clip_.y0 >= clip_.y1) return;
    WorkerPool::shared().run(splitIntoBands(), [this, &list](int i) {
        Band& band = bands_[std::size_t(i)];
        // A pixel lies in one band, and that band takes the commands in list order, so overlapping
        // shapes blend in the right order without any waiting between bands.
        for (const DrawCommand& command : list.commands()) {
            if (command.kind == DrawKind::Lines) drawLines(band, list, command);
            else drawTriangles(band, list, command);
        }
    });
}

void SoftwareRenderer::drawTriangles(Band& band, const DrawList& list, const DrawCommand& command) {
    const auto& vertices = list.vertices();
    const uint32_t* index = list.indices().data() + command.firstIndex;
    // A texture without pixels is drawn as plain colour, which also keeps the samplers from
    // clamping to an empty range.
    const Texture* texture = command.texture && command.texture->pixelWidth() > 0 ? command.texture : nullptr;
    uint32_t i = 0;
    // Takes indices six at a time to find quads. Nine indices make one group of six and a single
    // triangle for the loop below; one or two left over are ignored. Six that do not form a quad
    // are drawn as two separate triangles.
    for (; i + 6 <= command.indexCount; i += 6) {
        const uint32_t* q = index + i;
        const uint32_t b = q[0];
        bool quadPattern = q[1] == b + 1 && q[2] == b + 2 && q[3] == b + 2 && q[4] == b + 1 && q[5] == b + 3;
        if (quadPattern) {
            Vertex quad[4] = {toScreen(vertices[b], texture), toScreen(vertices[b + 1], texture),
                              toScreen(vertices[b + 2], texture), toScreen(vertices[b + 3], texture)};
            // True means the quad is dealt with, even if it covers no pixel in this band.
            // Otherwise it is split along the diagonal from corner 1 to corner 2, and the edge
            // rule gives a pixel centre on that diagonal to one of the two triangles.
            if (drawAxisAlignedQuad(band, quad, texture, command.blend)) continue;
            rasterTriangle(band, quad[0], quad[1], quad[2], texture, command.blend);
            rasterTriangle(band, quad[2], quad[1], quad[3], texture, command.blend);
            continue;
        }
        for (int t = 0; t < 6; t += 3)
            rasterTriangle(band, toScreen(vertices[q[t]], texture), toScreen(vertices[q[t + 1]], texture),
                           toScreen(vertices[q[t + 2]], texture), texture, command.blend);
    }
    for (; i + 3 <= command.indexCount; i += 3)
        rasterTriangle(band, toScreen(vertices[index[i]], texture), toScreen(vertices[index[i + 1]], texture),
                       toScreen(vertices[index[i + 2]], texture), texture, command.blend);
}

// Quads whose sides and texture axes line up with the pixel grid: a span per
// row with a constant texel step, and a plain copy at one texel per pixel.
bool SoftwareRenderer::drawAxisAlignedQuad(Band& band, const Vertex (&q)[4], const Texture* texture, BlendFunc blend) {
    const bool aligned = q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[2].x && q[1].x == q[3].x &&
                         q[0].attr[1] == q[1].attr[1] && q[2].attr[1] == q[3].attr[1] &&
                         q[0].attr[0] == q[2].attr[0] && q[1].attr[0] == q[3].attr[0] && sameColor(q);
    // A skewed quad returns false and goes to the triangles. An aligned one without width or
    // height returns true with nothing drawn, before the divisions by its sides further down.
    if (!aligned || q[0].x == q[1].x || q[0].y == q[2].y) return aligned;
    const Clip& clip = band.clip;
    // Sides at 10.3 and 20.5 give pixels 10 to 19. The centre of pixel 20 lies exactly on the
    // right side and belongs to a neighbour that starts there. Taking the minimum and maximum lets
    // mirrored quads through.
    const int x0 = std::max(clip.x0, firstPixelFrom(std::min(q[0].x, q[1].x)));
    const int x1 = std::min(clip.x1, firstPixelFrom(std::max(q[0].x, q[1].x)));
    const int y0 = std::max(clip.y0, firstPixelFrom(std::min(q[0].y, q[2].y)));
    const int y1 = std::min(clip.y1, firstPixelFrom(std::max(q[0].y, q[2].y)));
    if (x0 >= x1 || y0 >= y1) return true;
    const int count = x1 - x0;
    const int r = int(q[0].attr[2]), g = int(q[0].attr[3]), b = int(q[0].attr[4]), a = int(q[0].attr[5]);
    const bool white = r == 255 && g == 255 && b == 255 && a == 255;
    uint8_t* span = band.span.data();

    if (!texture) {
        for (int i = 0; i < count; ++i) {
            span[i * 4] = uint8_t(r); span[i * 4 + 1] = uint8_t(g); span[i * 4 + 2] = uint8_t(b); span[i * 4 + 3] = uint8_t(a);
        }
        blend = blendForOpaque(blend, a == 255);
        for (int y = y0; y < y1; ++y) software::blendSpan(pixelAddress(x0, y), span, count, blend);
        return true;
    }
    // A tint keeps an opaque picture opaque only at full alpha.
    blend = blendForOpaque(blend, texture->isOpaque() && a == 255);

    // Texel position (centres at integers) of pixel centres.
    const float dsdx = (q[1].attr[0] - q[0].attr[0]) / (q[1].x - q[0].x);
    const float dtdy = (q[2].attr[1] - q[0].attr[1]) / (q[2].y - q[0].y);
    // Measured from the first visible pixel, so a quad cut by the clip starts partway into its
    // picture. Stretching 32 texels over 64 pixels gives a step of 0.5 and, uncut, a start of 0.5
    // * 0.5 - 0.5 = -0.25, just before the first texel centre.
    const float s0 = q[0].attr[0] + (x0 + 0.5f - q[0].x) * dsdx - 0.5f;
    // Size alone does not make a quad exact. Moved half a pixel, a picture at its own size starts
    // at -0.5 between two texels and must be filtered. The absolute values admit mirrored
    // pictures.
    const bool exact = std::fabs(std::fabs(dsdx) - 1) < 1e-4f && std::fabs(std::fabs(dtdy) - 1) < 1e-4f &&
                       nearlyInteger(s0) && nearlyInteger(q[0].attr[1] + (y0 + 0.5f - q[0].y) * dtdy - 0.5f);
    const int tw = texture->pixelWidth(), th = texture->pixelHeight();
    const uint8_t* texels = texture->pixels();
    if (!exact) {
        // Every row samples the same columns: work out their texels and weights once.
        const int step = int(dsdx * 65536.0f);
        int sFixed = toFixed(s0, tw);
        for (int i = 0; i < count; ++i, sFixed += step) {
            const int x = sFixed >> 16;
            band.columns[std::size_t(i)] = {uint32_t(std::clamp(x, 0, tw - 1)) * 4, uint32_t(std::clamp(x + 1, 0, tw - 1)) * 4,
                                            uint32_t(sFixed >> 8) & 0xFF};
        }
        band.columns[std::size_t(count)] = band.columns[std::size_t(count) - 1];
        // The scratch outlives the quad, and a row number kept from an earlier one may mean
        // another texture or other columns. -1 matches no clamped row, so both rows are filtered
        // afresh.
        band.rowOf[0] = band.rowOf[1] = -1;
    }
    // A texture row filtered across the span's columns (16 bits a channel),
    // kept while the rows of the quad that sample it are drawn: each is used
    // by several rows when the picture is enlarged. `other` is the row the
    // caller still needs. Pixels go in pairs; an odd span's last pair repeats
    // its last column into the spare slot past the end.
    auto filteredRow = [&](int textureRow, int other) -> const uint16_t* {
        for (int k = 0; k < 2; ++k)
            if (band.rowOf[k] == textureRow) return band.rows[k].data();
        // Overwrites the slot the caller does not need. With rows 4 and 5 held and 5 and 6 wanted,
        // row 5 is found, then row 6 replaces row 4. This also keeps the pointer returned for the
        // top row valid while the bottom row is made.
        const int k = band.rowOf[0] == other ? 1 : 0;
        const uint8_t* source = texels + std::size_t(textureRow) * tw * 4;
        uint16_t* out = band.rows[k].data();
        const Column* c = band.columns.data();
        for (int i = 0; i < count; i += 2) {
            const lanes::Lanes weights = {uint16_t(c[i].weight), uint16_t(c[i].weight), uint16_t(c[i].weight),
                                          uint16_t(c[i].weight), uint16_t(c[i + 1].weight), uint16_t(c[i + 1].weight),
                                          uint16_t(c[i + 1].weight), uint16_t(c[i + 1].weight)};
            const lanes::Lanes mixed = lanes::mix(lanes::widen(source + c[i].left, source + c[i + 1].left),
                                                  lanes::widen(source + c[i].right, source + c[i + 1].right), weights);
            std::memcpy(out + i * 4, &mixed, sizeof mixed);
        }
        band.rowOf[k] = textureRow;
        return out;
    };
    for (int y = y0; y < y1; ++y) {
        // Worked out from y rather than added up row by row, so a band starting halfway down the
        // quad gets the same position as one that starts at its top.
        const float t = q[0].attr[1] + (y + 0.5f - q[0].y) * dtdy - 0.5f;
        uint8_t* destination = pixelAddress(x0, y);
        if (exact) {
            const int row = std::clamp(int(std::lround(t)), 0, th - 1);
            const int start = int(std::lround(s0)), step = dsdx > 0 ? 1 : -1;
            const uint8_t* texelRow = texels + std::size_t(row) * tw * 4;
            // The texture row itself can serve as the source when nothing is tinted, mirrored or
            // clamped. Other cases build the span below: a mirrored picture 8 texels wide starts
            // at column 7 and steps down to 0.
            if (white && step == 1 && start >= 0 && start + count <= tw) {
                software::blendSpan(destination, texelRow + std::size_t(start) * 4, count, blend);
                continue;
            }
            for (int i = 0; i < count; ++i) {
                const int column = std::clamp(start + i * step, 0, tw - 1);
                modulate(span + i * 4, texelRow + column * 4, r, g, b, a);
            }
        } else {
            const int tFixed = toFixed(t, th);
            const int y0t = tFixed >> 16;
            const uint32_t wy = uint32_t(tFixed >> 8) & 0xFF;
            const int rowA = std::clamp(y0t, 0, th - 1), rowB = std::clamp(y0t + 1, 0, th - 1);
            const uint16_t* top = filteredRow(rowA, rowB);
            const uint16_t* bottom = filteredRow(rowB, rowA);
            const lanes::Lanes weight = lanes::Lanes{} + uint16_t(wy);
            auto sample = [&](int i) {
                lanes::Lanes upper, lower;
                std::memcpy(&upper, top + i * 4, sizeof upper);
                std::memcpy(&lower, bottom + i * 4, sizeof lower);
                return lanes::mix(upper, lower, weight);
            };
            // Pairs go to the span first because an odd count writes one pixel too many, which in
            // the framebuffer would land beyond the quad. The copy then takes exactly `count`
            // pixels.
            if (white && blend == BlendFunc{1, 0}) {
                for (int i = 0; i < count; i += 2) lanes::narrow(span + i * 4, sample(i));
                std::memcpy(destination, span, std::size_t(count) * 4);
                continue;
            }
            if (white && blend == BlendFunc::alphaBlend()) {
                // Straight onto the framebuffer; an odd last pixel goes through the span.
                int i = 0;
                for (; i + 2 <= count; i += 2) lanes::over(destination + i * 4, sample(i));
                if (i < count) {
                    lanes::narrow(span, sample(i));
                    software::blendSpan(destination + i * 4, span, 1, blend);
                }
                continue;
            }
            for (int i = 0; i < count; i += 2) lanes::narrow(span + i * 4, sample(i));
            if (!white)
                for (int i = 0; i < count; ++i) modulate(span + i * 4, span + i * 4, r, g, b, a);
        }
        software::blendSpan(destination, span, count, blend);
    }
    return true;
}

void SoftwareRenderer::rasterTriangle(Band& band, const Vertex& a, const Vertex& b0, const Vertex& c0,
                                      const Texture* texture, BlendFunc blend) {
    // Twice the signed area. Zero or non-finite triangles are dropped before the divisions, and
    // swapping b and c for a negative area gives the rest one winding, which the edge signs below
    // depend on.
    float det = (b0.x - a.x) * (c0.y - a.y) - (c0.x - a.x) * (b0.y - a.y);
    if (det == 0 || !std::isfinite(det)) return;
    const Vertex& b = det > 0 ? b0 : c0;
    const Vertex& c = det > 0 ? c0 : b0;
    det = std::fabs(det);

    // Gradients of every attribute over the screen.
    float dx[6], dy[6];
    for (int k = 0; k < 6; ++k) {
        float d1 = b.attr[k] - a.attr[k], d2 = c.attr[k] - a.attr[k];
        // Solves for the change per pixel from the differences along two sides. For corners (0,
        // 0), (10, 0) and (0, 10) with a channel of 0, 255 and 0, the area term is 100, dx is 255
        // * 10 / 100 = 25.5 and dy is 0.
        dx[k] = (d1 * (c.y - a.y) - d2 * (b.y - a.y)) / det;
        dy[k] = (d2 * (b.x - a.x) - d1 * (c.x - a.x)) / det;
    }
    // Edge functions E(p) = A*x + B*y + C, positive inside.
    const Vertex* from[3] = {&a, &b, &c};
    const Vertex* to[3] = {&b, &c, &a};
    float edgeA[3], edgeB[3], edgeC[3];
    for (int e = 0; e < 3; ++e) {
        edgeA[e] = -(to[e]->y - from[e]->y);
        edgeB[e] = to[e]->x - from[e]->x;
        edgeC[e] = -(edgeA[e] * from[e]->x + edgeB[e] * from[e]->y);
    }
    const int y0 = std::max(band.clip.y0, firstPixelFrom(std::min({a.y, b.y, c.y})));
    const int y1 = std::min(band.clip.y1, firstPixelFrom(std::max({a.y, b.y, c.y})));
    const bool flatColor = std::equal(a.attr + 2, a.attr + 6, b.attr + 2) && std::equal(a.attr + 2, a.attr + 6, c.attr + 2);
    const int tw = texture ? texture->pixelWidth() : 0, th = texture ? texture->pixelHeight() : 0;
    uint8_t* span = band.span.data();
    for (int y = y0; y < y1; ++y) {
        const float cy = y + 0.5f;
        int start = band.clip.x0, end = band.clip.x1;
        bool empty = false;
        // Narrows the row to the pixels inside the three edges. In the triangle with corners (0,
        // 0), (10, 0) and (0, 10), row 2 has its centre at 2.5, the slanted edge crosses at 7.5,
        // and pixels 0 to 6 remain. A horizontal edge accepts or rejects the whole row: a centre
        // exactly on a top edge counts as inside and one on a bottom edge as outside, so stacked
        // triangles do not draw it twice.
        for (int e = 0; e < 3 && !empty; ++e) {
            const float k = edgeB[e] * cy + edgeC[e];
            if (edgeA[e] > 0) start = std::max(start, firstPixelFrom(-k / edgeA[e]));
            else if (edgeA[e] < 0) end = std::min(end, firstPixelFrom(-k / edgeA[e]));
            else empty = edgeB[e] > 0 ? k < 0 : k <= 0;
        }
        if (empty || start >= end) continue;
        const int count = end - start;
        float v[6];
        // Starts again from corner a on each row, so rounding from stepping along one row does not
        // reach the next and the band's first row has no influence.
        for (int k = 0; k < 6; ++k) v[k] = a.attr[k] + dx[k] * (start + 0.5f - a.x) + dy[k] * (cy - a.y);
        if (flatColor) {
            const int r = int(a.attr[2]), g = int(a.attr[3]), bl = int(a.attr[4]), al = int(a.attr[5]);
            const bool white = r == 255 && g == 255 && bl == 255 && al == 255;
            if (texture) {
                // Inside the triangle the texel position stays within the picture, so
                // stepping it in fixed point cannot overflow.
                int sFixed = toFixed(v[0] - 0.5f, tw), tFixed = toFixed(v[1] - 0.5f, th);
                const int sStep = int(dx[0] * 65536.0f), tStep = int(dx[1] * 65536.0f);
                for (int i = 0; i < count; ++i, sFixed += sStep, tFixed += tStep) {
                    uint8_t* out = span + i * 4;
                    sampleBilinear(*texture, sFixed, tFixed, out);
                    if (!white) modulate(out, out, r, g, bl, al);
                }
            } else {
                for (int i = 0; i < count; ++i) {
                    uint8_t* out = span + i * 4;
                    out[0] = uint8_t(r); out[1] = uint8_t(g); out[2] = uint8_t(bl); out[3] = uint8_t(al);
                }
            }
        } else {
            // With varying colours the texel position is converted anew for each pixel from the
            // stepped floats, and the texel is tinted by the colour at that pixel.
            for (int i = 0; i < count; ++i) {
                uint8_t* out = span + i * 4;
                const uint8_t r = clampByte(v[2]), g = clampByte(v[3]), bl = clampByte(v[4]), al = clampByte(v[5]);
                if (texture) {
                    uint8_t texel[4];
                    sampleBilinear(*texture, toFixed(v[0] - 0.5f, tw), toFixed(v[1] - 0.5f, th), texel);
                    modulate(out, texel, r, g, bl, al);
                } else {
                    out[0] = r; out[1] = g; out[2] = bl; out[3] = al;
                }
                for (int k = 0; k < 6; ++k) v[k] += dx[k];
            }
        }
        software::blendSpan(pixelAddress(start, y), span, count, blend);
    }
}

// Each pair of vertices is a segment, drawn as a rectangle `width` points wide
// with square ends, so the segments of an outline meet without gaps.
void SoftwareRenderer::drawLines(Band& band, const DrawList& list, const DrawCommand& command) {
    const auto& vertices = list.vertices();
    const uint32_t* index = list.indices().data() + command.firstIndex;
    // The width is scaled by the mean of both scales and held to at least one pixel, so a line one
    // point wide at scale 0.5 does not break up.
    const float halfWidth = std::max(1.0f, command.lineWidth * (scaleX_ + scaleY_) * 0.5f) * 0.5f;
    for (uint32_t i = 0; i + 2 <= command.indexCount; i += 2) {
        Vertex p = toScreen(vertices[index[i]], nullptr), q = toScreen(vertices[index[i + 1]], nullptr);
        float ux = q.x - p.x, uy = q.y - p.y;
        const float length = std::sqrt(ux * ux + uy * uy);
        // A segment without length has no direction to divide by.
        if (length == 0) continue;
        ux = ux / length * halfWidth;
        uy = uy / length * halfWidth;
        Vertex corners[4] = {p, p, q, q};
        // Moves both ends outward by half the width and then to either side. A segment from (0, 0)
        // to (10, 0) with a half width of 1 gets corners (-1, -1), (-1, 1), (11, -1) and (11, 1).
        // The corners keep the colours of their own end, so the line can shade from one to the
        // other.
        const float ox[4] = {-ux + uy, -ux - uy, ux + uy, ux - uy};
        const float oy[4] = {-uy - ux, -uy + ux, uy - ux, uy + ux};
        for (int k = 0; k < 4; ++k) { corners[k].x += ox[k]; corners[k].y += oy[k]; }
        rasterTriangle(band, corners[0], corners[1], corners[2], nullptr, command.blend);
        rasterTriangle(band, corners[2], corners[1], corners[3], nullptr, command.blend);
    }
}

}  // namespace engine
