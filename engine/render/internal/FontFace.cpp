/*
 * Reads a font file into memory, measures text from its unscaled tables, and rasterises a fixed
 * set of characters into one texture per pixel size. Load keeps the file's bytes next to the
 * stb_truetype state that points into them, and the other methods work from that pair. MakeAtlas
 * packs the glyphs into a coverage buffer, turns that into a white bitmap with coverage as alpha,
 * and converts each glyph's box to the engine's y-up axes. Atlas and direct measurements share the
 * same em-based scale, so their sizes agree.
 */
#include "engine/render/internal/FontFace.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace loam::internal {

// info holds pointers into data, so the bytes must stay unchanged and alive for as long as info is
// used.
struct FontFace::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font " + path.string();
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    auto face = std::unique_ptr<FontFace>(new FontFace);
    face->impl_ = std::make_unique<Impl>();
    face->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* d = face->impl_->data.data();
    // Files of 12 bytes or fewer are turned down before stb reads their header. Index 0 picks the
    // first face when the file is a collection.
    int offset = face->impl_->data.size() > 12 ? stbtt_GetFontOffsetForIndex(d, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&face->impl_->info, d, offset)) {
        if (error) *error = "not a TrueType font: " + path.string();
        return nullptr;
    }
    return face;
}

namespace {

struct Range {
    int first, count;
};
// The character set: ASCII, Latin-1, general punctuation, currency, arrows, Cyrillic.
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {0x2010, 0x28}, {0x20AC, 1},
                             {0x2122, 1}, {0x2190, 4}, {0x0400, 0x60}};

}  // namespace

std::unique_ptr<FontAtlas> FontFace::MakeAtlas(int pixelSize) const {
    const stbtt_fontinfo* info = &impl_->info;
    auto atlas = std::make_unique<FontAtlas>();
    atlas->pixelSize = pixelSize;
    float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixelSize));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &asc, &desc, &gap);
    atlas->ascent = asc * scale;
    atlas->descent = desc * scale;
    atlas->lineGap = gap * scale;
    // Small sizes are rasterised at twice the horizontal resolution, which keeps them sharper at
    // fractional positions; from 40 pixels up one sample is used.
    atlas->oversample = pixelSize < 40 ? 2 : 1;

    std::vector<stbtt_pack_range> ranges;
    std::vector<std::vector<stbtt_packedchar>> packed;
    int glyphCount = 0;
    for (const Range& r : kRanges) {
        if (r.count == 0) continue;
        // One array per non-empty range. The later loops skip empty ranges in the same way, so
        // counting with k keeps ranges and arrays matched.
        packed.emplace_back(r.count);
        glyphCount += r.count;
    }
    size_t k = 0;
    for (const Range& r : kRanges) {
        if (r.count == 0) continue;
        stbtt_pack_range pr{};
        pr.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));  // em size, as the metrics
        pr.first_unicode_codepoint_in_range = r.first;
        pr.num_chars = r.count;
        pr.chardata_for_range = packed[k++].data();
        ranges.push_back(pr);
    }
    // Square-ish atlas big enough for every glyph cell with padding, rounded up to 64.
    float cell = (pixelSize + 2.0f) * 1.25f;
    // Example: the ranges hold 333 characters. At 32 pixels a cell is 34 * 1.25 = 42.5, the area
    // with oversampling 2 is about 1202963, its root about 1096.8, and rounding up to a multiple
    // of 64 gives 1152.
    int side =
        static_cast<int>(std::ceil(std::sqrt(glyphCount * cell * cell * atlas->oversample) / 64.0f)) * 64;
    int width = side, height = side;
    std::vector<unsigned char> coverage;
    for (int attempt = 0; attempt < 4; ++attempt) {
        coverage.assign(static_cast<size_t>(width) * height, 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, coverage.data(), width, height, 0, 1, nullptr)) return nullptr;
        stbtt_PackSetOversampling(&pc, atlas->oversample, 1);
        int ok =
            stbtt_PackFontRanges(&pc, impl_->data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&pc);
        if (ok) break;
        height *= 2;
    }

    // White everywhere with alpha 0, so a tint colours the glyph directly and linear filtering at
    // its edge does not mix in a dark colour.
    Bitmap img(width, height, {255, 255, 255, 0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.at(x, y).a = coverage[static_cast<size_t>(y) * width + x];

    k = 0;
    for (const Range& r : kRanges) {
        if (r.count == 0) continue;
        const std::vector<stbtt_packedchar>& chars = packed[k++];
        for (int i = 0; i < r.count; ++i) {
            uint32_t cp = static_cast<uint32_t>(r.first + i);
            // Index 0 means the font lacks the character, so it gets no entry. The space is kept
            // even then, because text needs its advance.
            if (stbtt_FindGlyphIndex(info, static_cast<int>(cp)) == 0 && cp != ' ') continue;
            stbtt_aligned_quad q;
            float px = 0, py = 0;
            // The pen starts at 0,0 for each glyph, so the quad is relative to the pen position on
            // the baseline. The final 0 leaves fractional positions unrounded.
            stbtt_GetPackedQuad(chars.data(), width, height, i, &px, &py, &q, 0);
            Glyph g;
            g.advance = chars[i].xadvance;
            // stb's quads are y down from the baseline; ours are y up.
            g.x0 = q.x0;
            g.x1 = q.x1;
            // Example: a glyph from 10 above to 2 below the baseline has q.y0 = -10 and q.y1 = 2,
            // which becomes y0 = -2 and y1 = 10.
            g.y0 = -q.y1;
            g.y1 = -q.y0;
            // The texture is uploaded bottom row first: v flips.
            g.uv = {q.s0, 1.0f - q.t1, q.s1, 1.0f - q.t0};
            atlas->glyphs.emplace(cp, g);
        }
    }
    atlas->texture = Texture::Make(std::move(img), TextureFilter::Linear, TextureWrap::Clamp, true);
    atlas->texture->name = "font atlas " + std::to_string(pixelSize);
    // The function captures a pointer into this face's Impl, so it may be called only while the
    // FontFace is alive.
    atlas->kerning = [info, scale](uint32_t a, uint32_t b) {
        return stbtt_GetCodepointKernAdvance(info, static_cast<int>(a), static_cast<int>(b)) * scale;
    };
    return atlas;
}

float FontFace::Advance(uint32_t codepoint, float pixelSize) const {
    const stbtt_fontinfo* info = &impl_->info;
    int cp = static_cast<int>(codepoint);
    // A character missing from the font is measured as a question mark.
    if (stbtt_FindGlyphIndex(info, cp) == 0) cp = '?';
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info, cp, &advance, &bearing);
    return advance * stbtt_ScaleForMappingEmToPixels(info, pixelSize);
}

float FontFace::Ascent(float pixelSize) const {
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
    return asc * stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

float FontFace::LineHeight(float pixelSize) const {
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
    // desc is normally negative, so subtracting it adds the part below the baseline: 1900 - (-500)
    // + 0 gives 2400 font units before scaling.
    return (asc - desc + gap) * stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

}  // namespace loam::internal
