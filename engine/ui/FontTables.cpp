/*
 * Walks the tables of a TrueType font held in memory and checks that the offsets, counts and
 * lengths stb_truetype would follow stay within the file and within their tables. One object makes
 * a single pass: it finds the face, reads the table directory, then checks metrics, outlines,
 * character maps and kerning. Each step stores what later steps build on, so their order is fixed.
 * The first failure ends the pass and leaves a reason that begins with the name of the table at
 * fault.
 */
#include "engine/ui/FontTables.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

namespace engine {
namespace {

// A part nests at most this deep in a composite glyph (stb_truetype recurses once a level).
constexpr int kDeepestComposite = 16;

// A byte range of the file, used for whole tables and for a single glyph's outline. The 64-bit
// fields keep sums of 32-bit offsets from wrapping.
struct Table {
    uint64_t offset = 0, length = 0;
};

// Keeps only a pointer to the bytes, which must outlive the object. An object serves for one run,
// since nothing resets the tables and results it collects.
class FontCheck {
public:
    explicit FontCheck(std::string_view bytes)
        : data_(reinterpret_cast<const uint8_t*>(bytes.data())), size_(bytes.size()) {}

    bool run(std::string& why) {
        // The && chain stops at the first failure. checkMetrics needs the tables from
        // readDirectory, and checkGlyphs needs the glyph count and offset format from
        // checkMetrics.
        const bool good = findFace() && readDirectory() && checkMetrics() && checkGlyphs() && checkCharacterMaps() &&
                          checkKerning();
        if (!good) why = why_;
        return good;
    }

private:
    // ---- reading within the file and within one table
    bool has(uint64_t at, uint64_t length) const { return at <= size_ && length <= size_ - at; }
    // Numbers are stored with the high byte first: 0x12 0x34 reads as 0x1234. The readers do not
    // check bounds, so a caller must ask has or within beforehand.
    uint16_t u16(uint64_t at) const { return uint16_t(data_[at] << 8 | data_[at + 1]); }
    int16_t s16(uint64_t at) const { return int16_t(u16(at)); }
    uint32_t u32(uint64_t at) const { return uint32_t(u16(at)) << 16 | u16(at + 2); }
    // Subtracts instead of adding, so a huge length cannot wrap around. In a table of 100 bytes,
    // 20 bytes at 90 fail because only 10 are left, while 0 bytes at 100 pass.
    static bool within(const Table& table, uint64_t at, uint64_t length) {
        return at <= table.length && length <= table.length - at;
    }
    uint16_t u16(const Table& table, uint64_t at) const { return u16(table.offset + at); }
    uint32_t u32(const Table& table, uint64_t at) const { return u32(table.offset + at); }

    // Returns false so that a check can record its reason and leave in one statement, also in the
    // form "good || fail(...)".
    bool fail(const char* table, const std::string& what) {
        why_ = std::string(table) + ": " + what;
        return false;
    }
    static std::string number(uint64_t value) { return std::to_string(value); }

    bool isFontTag(uint64_t at) const {
        if (!has(at, 4)) return false;
        const uint32_t tag = u32(at);
        return tag == 0x31000000 || tag == 0x74797031 || tag == 0x4F54544F || tag == 0x00010000 || tag == 0x74727565;
    }

    // ---- the face and its tables
    bool findFace() {
        // A plain font starts at byte 0, which faceStart_ already holds; only a collection has to
        // move it.
        if (isFontTag(0)) return true;
        if (!has(0, 16) || u32(0) != 0x74746366) return fail("file", "neither a font nor a font collection");
        const uint32_t version = u32(4);
        if (version != 0x00010000 && version != 0x00020000) return fail("ttcf", "unknown collection version");
        if (u32(8) < 1) return fail("ttcf", "the collection holds no font");
        faceStart_ = u32(12);
        if (!isFontTag(faceStart_)) return fail("ttcf", "the first font lies outside the file");
        return true;
    }

    bool readDirectory() {
        if (!has(faceStart_, 12)) return fail("directory", "cut off");
        const uint16_t count = u16(faceStart_ + 4);
        // After a 12-byte header each record takes 16 bytes, so 10 tables need 172 bytes from the
        // start of the face.
        if (!has(faceStart_ + 12, uint64_t(count) * 16)) return fail("directory", "its records pass the end of the file");
        for (uint16_t i = 0; i < count; ++i) {
            const uint64_t record = faceStart_ + 12 + uint64_t(i) * 16;
            const std::string tag(reinterpret_cast<const char*>(data_ + record), 4);
            const Table table{u32(record + 8), u32(record + 12)};
            // Applies to every table in the directory, also those not looked into later. Once it
            // holds, a position that lies within a table lies within the file too, which the table
            // readers rely on.
            if (!has(table.offset, table.length))
                return fail(tag.c_str(), "lies outside the file (offset " + number(table.offset) + ", length " +
                                             number(table.length) + ", file " + number(size_) + " bytes)");
            tables_.emplace(tag, table);  // the first of a tag, as stb_truetype finds it
        }
        // table() throws on a tag that is not in the map, so the tables fetched through it must be
        // known to exist from here on.
        for (const char* required : {"cmap", "head", "hhea", "hmtx", "maxp"})
            if (!tables_.count(required)) return fail(required, "missing");
        if (!tables_.count("glyf") || !tables_.count("loca"))
            return fail("glyf", "missing (outlines in CFF are not read)");
        return true;
    }

    const Table& table(const char* tag) const { return tables_.at(tag); }
    // Gives null for an absent table, which is how the kerning tables may be left out.
    const Table* optionalTable(const char* tag) const {
        auto found = tables_.find(tag);
        return found == tables_.end() ? nullptr : &found->second;
    }

    bool checkMetrics() {
        const Table& head = table("head");
        if (!within(head, 0, 54)) return fail("head", "shorter than 54 bytes");
        longOffsets_ = int16_t(u16(head, 50));
        if (longOffsets_ != 0 && longOffsets_ != 1) return fail("head", "unknown glyph offset format");
        const Table& maxp = table("maxp");
        if (!within(maxp, 0, 6)) return fail("maxp", "shorter than 6 bytes");
        glyphCount_ = u16(maxp, 4);
        if (glyphCount_ == 0) return fail("maxp", "no glyphs");
        const Table& hhea = table("hhea");
        if (!within(hhea, 0, 36)) return fail("hhea", "shorter than 36 bytes");
        // The subtraction is done in int, as two 16-bit values could overflow: ascent 800 and
        // descent -200 give a height of 1000. stb_truetype divides by this height to get its
        // scale, so it must be above zero.
        if (int(int16_t(u16(hhea, 4))) - int16_t(u16(hhea, 6)) <= 0) return fail("hhea", "no height between ascent and descent");
        const uint16_t longMetrics = u16(hhea, 34);
        if (longMetrics == 0) return fail("hhea", "no horizontal metrics");
        // Glyphs past the long metrics have a 2-byte entry instead of 4 bytes: 100 glyphs with 40
        // long metrics need 40 * 4 + 60 * 2 = 280 bytes. The comparison keeps the unsigned
        // difference from wrapping when there are more long metrics than glyphs.
        const uint64_t shortMetrics = glyphCount_ > longMetrics ? glyphCount_ - longMetrics : 0;
        if (!within(table("hmtx"), 0, uint64_t(longMetrics) * 4 + shortMetrics * 2))
            return fail("hmtx", "shorter than the metrics of " + number(glyphCount_) + " glyphs");
        return true;
    }

    // ---- outlines
    bool checkGlyphs() {
        const Table& loca = table("loca");
        const uint64_t entry = longOffsets_ ? 4 : 2;
        // There is one offset more than there are glyphs, because a glyph ends where the next one
        // starts.
        if (!within(loca, 0, (uint64_t(glyphCount_) + 1) * entry))
            return fail("loca", "shorter than the offsets of " + number(glyphCount_) + " glyphs");
        const Table& glyf = table("glyf");
        glyphStarts_.resize(glyphCount_ + 1);
        // Two-byte offsets are stored halved, so a stored 50 means byte 100; four-byte offsets are
        // plain byte positions.
        for (uint32_t i = 0; i <= glyphCount_; ++i)
            glyphStarts_[i] = longOffsets_ ? u32(loca, i * 4) : uint64_t(u16(loca, i * 2)) * 2;
        for (uint32_t i = 0; i < glyphCount_; ++i) {
            // With starts that never fall and ends within the table, every start is within it as
            // well, and the length taken in checkGlyph cannot wrap.
            if (glyphStarts_[i + 1] < glyphStarts_[i] || glyphStarts_[i + 1] > glyf.length)
                return fail("loca", "glyph " + number(i) + " lies outside the glyf table");
        }
        parts_.assign(glyphCount_, {});
        // All glyphs are read before any nesting is measured, since a composite may name a glyph
        // that comes later.
        for (uint32_t i = 0; i < glyphCount_; ++i)
            if (!checkGlyph(i)) return false;
        depths_.assign(glyphCount_, 0);
        for (uint32_t i = 0; i < glyphCount_; ++i)
            if (!parts_[i].empty() && nesting(i, 1) < 0)
                return fail("glyf", "composite glyph " + number(i) + " nests deeper than " +
                                        number(kDeepestComposite) + " levels or contains itself");
        return true;
    }

    bool checkGlyph(uint32_t glyph) {
        const uint64_t length = glyphStarts_[glyph + 1] - glyphStarts_[glyph];
        // Two equal starts mean a glyph without an outline, such as a space.
        if (length == 0) return true;
        const Table outline{table("glyf").offset + glyphStarts_[glyph], length};
        const std::string name = "glyph " + number(glyph);
        if (length < 10) return fail("glyf", name + " is shorter than its header");
        const int16_t contours = int16_t(u16(outline, 0));
        if (contours < 0) return checkComposite(glyph, outline);
        if (contours == 0) return true;
        // Each contour has a 2-byte end after the 10-byte header, followed by the 2-byte
        // instruction length. With 2 contours the ends are at 10 and 12, the length is at 14, and
        // 16 bytes must be there.
        uint64_t at = 10 + uint64_t(contours) * 2;
        if (!within(outline, 0, at + 2)) return fail("glyf", name + ": its contour ends pass its length");
        // A contour end is the index of its last point, so the last end plus one is the number of
        // points: ends 3 and 7 mean 8 points.
        const uint32_t points = uint32_t(u16(outline, at - 2)) + 1;
        // This may move past the outline. There is at least one point, so the check before the
        // first flag byte catches it.
        at += 2 + u16(outline, at);  // the instructions
        // Flags, each possibly repeated, then the x and the y coordinates of every point.
        uint64_t xBytes = 0, yBytes = 0;
        uint8_t flags = 0, repeats = 0;
        for (uint32_t point = 0; point < points; ++point) {
            if (repeats == 0) {
                if (!within(outline, at, 1)) return fail("glyf", name + ": its point flags pass its length");
                flags = data_[outline.offset + at++];
                // Bit 8 says that a count follows: a count of 3 lets one flag byte serve this
                // point and the next three.
                if (flags & 8) {
                    if (!within(outline, at, 1)) return fail("glyf", name + ": its point flags pass its length");
                    repeats = data_[outline.offset + at++];
                }
            } else {
                --repeats;
            }
            // An x takes one byte with bit 2, none with bit 16 alone (it repeats the previous x),
            // else two; y works the same way with bits 4 and 32. The sizes are only added up here,
            // because all the coordinates follow after the last flag.
            xBytes += (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
            yBytes += (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
        }
        if (!within(outline, at, xBytes + yBytes)) return fail("glyf", name + ": its coordinates pass its length");
        return true;
    }

    bool checkComposite(uint32_t glyph, const Table& outline) {
        const std::string name = "composite glyph " + number(glyph);
        uint64_t at = 10;
        // Each round takes one part: its flags, its glyph number, its placement and an optional
        // scale.
        for (bool more = true; more;) {
            if (!within(outline, at, 4)) return fail("glyf", name + ": its parts pass its length");
            const uint16_t flags = u16(outline, at), part = u16(outline, at + 2);
            if (part >= glyphCount_) return fail("glyf", name + " names glyph " + number(part) + ", past the last");
            if (!(flags & 2)) return fail("glyf", name + " places a part by matching points, which is not read");
            // The two placement values take two bytes each with bit 1, else one. The scale then
            // adds one, two or four 2-byte numbers: flags 1, 2 and 8 together make a part of 4 + 4
            // + 2 = 10 bytes.
            at += 4 + ((flags & 1) ? 4 : 2);
            at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            if (!within(outline, 0, at)) return fail("glyf", name + ": its parts pass its length");
            // Recorded for nesting(), which follows these numbers as indices and relies on the
            // range check above.
            parts_[glyph].push_back(part);
            // Bit 32 announces another part. The loop ends in any case, since each round moves
            // forward and must stay within the outline.
            more = flags & 32;
        }
        return true;
    }

    // The depth of a glyph's parts, or -1 past the deepest allowed (a glyph within itself never ends).
    int nesting(uint32_t glyph, int level) {
        // A glyph that names itself goes down to level 17 and ends here, because its own depth is
        // stored only after all its parts are done.
        if (level > kDeepestComposite) return -1;
        if (depths_[glyph] != 0) return depths_[glyph];
        int deepest = 0;
        for (uint16_t part : parts_[glyph]) {
            const int depth = nesting(part, level + 1);
            if (depth < 0) return -1;
            deepest = std::max(deepest, depth);
        }
        // A glyph without parts gets depth 1, so 0 in depths_ can stand for not worked out yet.
        return depths_[glyph] = deepest + 1;
    }

    // ---- character maps: the subtables stb_truetype may choose (Unicode ones)
    bool checkCharacterMaps() {
        const Table& cmap = table("cmap");
        if (!within(cmap, 0, 4)) return fail("cmap", "shorter than its header");
        const uint16_t count = u16(cmap, 2);
        if (!within(cmap, 4, uint64_t(count) * 8)) return fail("cmap", "its records pass its length");
        bool unicode = false;
        for (uint16_t i = 0; i < count; ++i) {
            const uint64_t record = 4 + uint64_t(i) * 8;
            const uint16_t platform = u16(cmap, record), encoding = u16(cmap, record + 2);
            // Accepts platform 0 with any encoding and platform 3 with encoding 1 or 10; records
            // for other maps are passed over without a look at their data.
            if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
            unicode = true;
            // The check does not stop at the first Unicode map, so a damaged one fails the font
            // even when another is intact.
            if (!checkCharacterMap(cmap, u32(cmap, record + 4))) return false;
        }
        return unicode || fail("cmap", "no Unicode character map");
    }

    bool checkCharacterMap(const Table& cmap, uint64_t at) {
        if (!within(cmap, at, 4)) return fail("cmap", "a subtable lies outside the table");
        switch (u16(cmap, at)) {
        // The length comes from the subtable itself. A stated length below 6 is raised to 6, as
        // the header alone takes that much.
        case 0: return within(cmap, at, std::max<uint64_t>(u16(cmap, at + 2), 6)) || fail("cmap", "format 0 is cut off");
        case 4: return checkSegmentMap(cmap, at);
        case 6:
            // The header takes 10 bytes and each character 2, so a count of 50 needs 110 bytes.
            return (within(cmap, at, 10) && within(cmap, at + 10, uint64_t(u16(cmap, at + 8)) * 2)) ||
                   fail("cmap", "format 6 is cut off");
        case 12:
        case 13:
            // Both formats have a 16-byte header and 12-byte groups. The count has 32 bits, so the
            // product is taken in 64 bits to keep it from wrapping.
            return (within(cmap, at, 16) && within(cmap, at + 16, uint64_t(u32(cmap, at + 12)) * 12)) ||
                   fail("cmap", "its groups pass its length");
        default: return fail("cmap", "a Unicode map in format " + number(u16(cmap, at)) + ", which is not read");
        }
    }

    // Format 4: the segment search reads where the header's search fields send
    // it, then the four arrays at the segment found, then the glyph array.
    bool checkSegmentMap(const Table& cmap, uint64_t at) {
        if (!within(cmap, at, 14)) return fail("cmap", "format 4 is cut off");
        // The header stores this count and the search fields doubled, as byte sizes: a stored 20
        // means 10 segments.
        const uint64_t segments = u16(cmap, at + 6) / 2;
        uint64_t searchRange = u16(cmap, at + 8) / 2;
        const uint64_t steps = u16(cmap, at + 10), rangeShift = u16(cmap, at + 12) / 2;
        uint64_t lastItem = rangeShift;  // in entries of two bytes from the first segment end
        // Each step halves the range and may move ahead by it, so the sum is the farthest entry
        // the search can reach. For 10 segments the header holds 16, 3 and 4, which gives 2 + 4 +
        // 2 + 1 = 9, the last segment.
        for (uint64_t step = 0; step < steps && searchRange > 0; ++step) lastItem += searchRange >>= 1;
        // Before this array come the 14-byte header, the segment ends, 2 bytes of padding, the
        // starts and the deltas, each array with 2 bytes a segment.
        const uint64_t ranges = at + 16 + segments * 6;  // the idRangeOffset array
        // Search fields that do not fit the segment count can lead past the last segment, so the
        // larger of the two reaches is checked.
        const uint64_t items = std::max(segments, lastItem + 1);
        // This array comes last of the four, so when it fits for this many items, the ends and
        // starts read below fit as well.
        if (!within(cmap, ranges, items * 2)) return fail("cmap", "format 4's segments pass its length");
        for (uint64_t item = 0; item < items; ++item) {
            const uint16_t rangeOffset = u16(cmap, ranges + item * 2);
            const uint16_t start = u16(cmap, at + 16 + segments * 2 + item * 2), last = u16(cmap, at + 14 + item * 2);
            // An offset of 0 means the segment does not use the glyph array, and a segment that
            // ends before it starts holds no character.
            if (rangeOffset == 0 || last < start) continue;
            // The offset counts from its own place in the array, not from the subtable. A segment
            // from 65 to 90 reads 26 entries, or 52 bytes, from there.
            if (!within(cmap, ranges + item * 2 + rangeOffset, (uint64_t(last) - start + 1) * 2))
                return fail("cmap", "format 4's glyph array passes its length");
        }
        return true;
    }

    // ---- kerning: GPOS pair adjustments when there are any, else the kern table
    bool checkKerning() {
        if (const Table* gpos = optionalTable("GPOS")) return checkPairPositioning(*gpos);
        const Table* kern = optionalTable("kern");
        if (!kern) return true;
        if (!within(*kern, 0, 12)) return fail("kern", "shorter than its header");
        if (u16(*kern, 2) < 1 || u16(*kern, 8) != 1) return true;  // not read
        // The pairs start at byte 18 and take 6 bytes each, so 100 pairs need 600 bytes from
        // there.
        return within(*kern, 18, uint64_t(u16(*kern, 10)) * 6) || fail("kern", "its pairs pass its length");
    }

    bool checkPairPositioning(const Table& gpos) {
        if (!within(gpos, 0, 10)) return fail("GPOS", "shorter than its header");
        if (u16(gpos, 0) != 1 || u16(gpos, 2) != 0) return true;  // a version that is not read
        const uint64_t list = u16(gpos, 8);
        if (!within(gpos, list, 2) || !within(gpos, list + 2, uint64_t(u16(gpos, list)) * 2))
            return fail("GPOS", "its lookup list passes its length");
        for (uint16_t i = 0, count = u16(gpos, list); i < count; ++i) {
            // Offsets are relative at each level: a lookup's counts from the lookup list, a
            // subtable's from its lookup. Each level is checked before the offsets in it are
            // followed.
            const uint64_t lookup = list + u16(gpos, list + 2 + uint64_t(i) * 2);
            if (!within(gpos, lookup, 6)) return fail("GPOS", "lookup " + number(i) + " passes its length");
            // Only lookups of type 2, pair adjustment, are followed.
            if (u16(gpos, lookup) != 2) continue;
            const uint16_t subtables = u16(gpos, lookup + 4);
            if (!within(gpos, lookup + 6, uint64_t(subtables) * 2)) return fail("GPOS", "lookup " + number(i) + " passes its length");
            for (uint16_t s = 0; s < subtables; ++s)
                if (!checkPairSubtable(gpos, lookup + u16(gpos, lookup + 6 + uint64_t(s) * 2))) return false;
        }
        return true;
    }

    bool checkPairSubtable(const Table& gpos, uint64_t at) {
        if (!within(gpos, at, 4)) return fail("GPOS", "a pair subtable passes its length");
        int64_t lastCovered = -1;
        // The coverage index of the first glyph selects its pair set, so the highest index tells
        // how many pair sets must be there.
        if (!coverage(gpos, at + u16(gpos, at + 2), lastCovered)) return false;
        if (lastCovered < 0) return true;  // never matches: nothing further is read
        if (!within(gpos, at, 8)) return fail("GPOS", "a pair subtable passes its length");
        if (u16(gpos, at + 4) != 4 || u16(gpos, at + 6) != 0) return true;  // value formats not read
        if (u16(gpos, at) == 1) {
            // Indices start at 0, so a highest index of 4 needs 5 offsets, or 10 bytes from byte
            // 10.
            if (!within(gpos, at + 10, uint64_t(lastCovered + 1) * 2)) return fail("GPOS", "its pair sets pass its length");
            for (int64_t index = 0; index <= lastCovered; ++index) {
                const uint64_t set = at + u16(gpos, at + 10 + uint64_t(index) * 2);
                // A pair set is a 2-byte count followed by 4 bytes for each pair, the second glyph
                // and one value.
                if (!within(gpos, set, 2) || !within(gpos, set + 2, uint64_t(u16(gpos, set)) * 4))
                    return fail("GPOS", "a pair set passes its length");
            }
        } else if (u16(gpos, at) == 2) {
            if (!within(gpos, at, 16)) return fail("GPOS", "a class pair subtable passes its length");
            if (!classes(gpos, at + u16(gpos, at + 8)) || !classes(gpos, at + u16(gpos, at + 10))) return false;
            // There is one 2-byte value for each combination of a first and a second class: 10 by
            // 20 classes need 400 bytes. The cast keeps the product in 64 bits.
            if (!within(gpos, at + 16, uint64_t(u16(gpos, at + 12)) * u16(gpos, at + 14) * 2))
                return fail("GPOS", "its class records pass its length");
        }
        return true;
    }

    // The highest coverage index a glyph can get (-1: none), as stb_truetype computes it.
    bool coverage(const Table& gpos, uint64_t at, int64_t& lastIndex) {
        if (!within(gpos, at, 4)) return fail("GPOS", "a coverage table passes its length");
        const uint16_t format = u16(gpos, at), count = u16(gpos, at + 2);
        if (format == 1) {
            if (!within(gpos, at + 4, uint64_t(count) * 2)) return fail("GPOS", "a coverage table passes its length");
            // In format 1 a glyph's index is its position in the list, so an empty list gives -1,
            // no glyph covered.
            lastIndex = int64_t(count) - 1;
        } else if (format == 2) {
            if (!within(gpos, at + 4, uint64_t(count) * 6)) return fail("GPOS", "a coverage table passes its length");
            for (uint16_t i = 0; i < count; ++i) {
                const uint64_t range = at + 4 + uint64_t(i) * 6;
                const uint16_t first = u16(gpos, range), last = u16(gpos, range + 2);
                // The first glyph of a range gets the index stored with it and the others count up
                // from there: glyphs 30 to 34 from index 7 reach 11. The maximum is kept because
                // the ranges need not come in rising order of index.
                if (last >= first) lastIndex = std::max<int64_t>(lastIndex, int64_t(u16(gpos, range + 4)) + last - first);
            }
        }
        return true;
    }

    bool classes(const Table& gpos, uint64_t at) {
        if (!within(gpos, at, 2)) return fail("GPOS", "a class table passes its length");
        const uint16_t format = u16(gpos, at);
        // Format 1 lists a 2-byte class for each glyph in a row, format 2 lists ranges of 6 bytes;
        // another format passes with no further check.
        const bool good = format == 1   ? within(gpos, at, 6) && within(gpos, at + 6, uint64_t(u16(gpos, at + 4)) * 2)
                          : format == 2 ? within(gpos, at, 4) && within(gpos, at + 4, uint64_t(u16(gpos, at + 2)) * 6)
                                        : true;
        return good || fail("GPOS", "a class table passes its length");
    }

    const uint8_t* data_;
    uint64_t size_;
    // Only the directory is found from here; the table offsets in it count from the start of the
    // file, also within a collection.
    uint64_t faceStart_ = 0;
    std::map<std::string, Table> tables_;
    int longOffsets_ = 0;
    uint32_t glyphCount_ = 0;
    // Byte offsets into the glyf table, with one extra at the end that closes the last glyph.
    std::vector<uint64_t> glyphStarts_;
    // The glyph numbers each composite is made of; empty for simple glyphs and for those without
    // an outline.
    std::vector<std::vector<uint16_t>> parts_;
    std::vector<int> depths_;
    std::string why_;
};

}  // namespace

// Writes to `why` only on failure, and the bytes are needed only during the call.
bool checkFontTables(std::string_view bytes, std::string& why) { return FontCheck(bytes).run(why); }

}  // namespace engine
