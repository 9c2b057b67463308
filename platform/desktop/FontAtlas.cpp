/*
 * Turns UTF-8 text into textured quads with stb_truetype, baking a whole atlas the first time a
 * pixel size is asked for. Layout first lets Learn collect characters outside the fixed ranges,
 * which may throw away all baked sizes, and then takes the atlas from Size. Texture, Ascent and
 * Measure go through Size as well, so each of them can start a bake. Baking and dropping sizes
 * call OpenGL and need a current context.
 */
#include "platform/desktop/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace Engine {

namespace {

struct Range {
    int first;
    int count;
};
// Code points 32 to 126, 160 to 255 and 0x400 to 0x45F. '?' has to stay covered, as Layout falls
// back to its glyph.
constexpr Range Ranges[] = {{32, 95}, {160, 96}, {0x400, 0x60}};
constexpr int MinAtlasSize = 1024;
constexpr int MaxAtlasSize = 4096;

// One code point from UTF-8; malformed bytes read as '?'.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three.
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Only the lead byte is consumed here, so the caller's loop still moves on when a sequence is
    // cut off by the end of the text.
    if (extra < 0 || i + extra > text.size()) return U'?';
    // The mask keeps the lead byte's payload bits. For 0xD0 0x96 that is 0x10, then 0x10 << 6 |
    // 0x16 gives 0x416.
    char32_t code = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) code = (code << 6) | (byte(i++) & 0x3F);
    return code;
}

bool InRanges(int code) {
    return std::any_of(std::begin(Ranges), std::end(Ranges),
                       [code](const Range& r) { return code >= r.first && code < r.first + r.count; });
}

// A square atlas with room for that many glyphs of the size: CJK glyphs fill their whole em square.
int AtlasSideFor(int glyphs, int pixelSize) {
    const float cell = static_cast<float>(pixelSize) * 1.2f + 2.0f;
    // Treats the glyphs as a square grid: 287 glyphs at 96 pixels make 17 columns of 117.2, about
    // 1993 pixels, so the side doubles once to 2048.
    const float needed = std::ceil(std::sqrt(static_cast<float>(glyphs))) * cell;
    int side = MinAtlasSize;
    while (side < MaxAtlasSize && static_cast<float>(side) < needed) side *= 2;
    return side;
}

}  // namespace

// The atlas of one pixel size. The entries of chars run parallel to Ranges and those of extraChars
// to extraCodePoints, so a code point's index there is also its glyph's index here.
struct FontAtlas::Baked {
    unsigned texture = 0;
    int side = MinAtlasSize;
    float ascent = 0.0f;
    float lineHeight = 0.0f;
    std::vector<stbtt_packedchar> chars[std::size(Ranges)];
    std::vector<stbtt_packedchar> extraChars;
};

const char* FontAtlas::FontFileFor(SystemLanguage language) {
    const bool cjk = language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
                     language == SystemLanguage::ChineseTraditional || language == SystemLanguage::Japanese ||
                     language == SystemLanguage::Korean;
    // With an error code, a failed check counts as a missing font instead of throwing.
    std::error_code ignored;
    if (cjk && std::filesystem::exists(RUVOR_CJK_FONT, ignored)) return RUVOR_CJK_FONT;
    return RUVOR_UI_FONT;
}

FontAtlas::FontAtlas(const char* fontFile) {
    std::ifstream in(fontFile, std::ios::binary);
    fontData.assign(std::istreambuf_iterator<char>(in), {});
    stbtt_fontinfo info;
    // An empty file is turned away before stb reads its header; -1 is also what stb returns for
    // data it does not recognise as a font.
    fontOffset = fontData.empty() ? -1 : stbtt_GetFontOffsetForIndex(fontData.data(), 0);
    if (fontOffset < 0 || !stbtt_InitFont(&info, fontData.data(), fontOffset))
        throw std::runtime_error(std::string("cannot load the UI font ") + fontFile);
}

FontAtlas::~FontAtlas() { DropSizes(); }

// Texture names and quads handed out before this call no longer match any atlas.
void FontAtlas::DropSizes() {
    for (auto& [size, baked] : sizes) glDeleteTextures(1, &baked->texture);
    sizes.clear();
}

void FontAtlas::Learn(std::string_view text) {
    stbtt_fontinfo info;
    stbtt_InitFont(&info, fontData.data(), fontOffset);
    bool learned = false;
    for (std::size_t i = 0; i < text.size();) {
        const int code = static_cast<int>(NextCodePoint(text, i));
        // A line break is handled by Layout and needs no glyph. Characters already known, present
        // or lacking, are skipped without asking the font again.
        if (code == '\n' || InRanges(code) || lacking.contains(code) ||
            std::binary_search(extraCodePoints.begin(), extraCodePoints.end(), code))
            continue;
        // Glyph index 0 is the font's missing-glyph entry.
        if (stbtt_FindGlyphIndex(&info, code) == 0) {
            lacking.insert(code);
            continue;
        }
        // Inserting in order keeps the binary searches here and in Layout valid; the check above
        // has already kept duplicates out.
        extraCodePoints.insert(std::upper_bound(extraCodePoints.begin(), extraCodePoints.end(), code), code);
        learned = true;
    }
    // Extra glyph indices may have shifted, so no baked size can stay. Dropping once after the
    // whole text saves a rebake for each new character.
    if (learned) DropSizes();
}

FontAtlas::Baked& FontAtlas::Size(int pixelSize) {
    // Clamped before the lookup, so sizes 3 and 6 share one atlas.
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    if (auto found = sizes.find(pixelSize); found != sizes.end()) return *found->second;
    auto owned = std::make_unique<Baked>();
    Baked* baked = owned.get();
    std::vector<stbtt_pack_range> ranges;
    for (std::size_t r = 0; r < std::size(Ranges); ++r) {
        // Sized before its address goes into the pack range, because stb writes the glyph data
        // through that pointer.
        baked->chars[r].resize(static_cast<std::size_t>(Ranges[r].count));
        ranges.push_back({static_cast<float>(pixelSize), Ranges[r].first, nullptr, Ranges[r].count,
                          baked->chars[r].data(), 0, 0});
    }
    if (!extraCodePoints.empty()) {
        baked->extraChars.resize(extraCodePoints.size());
        // With an array of code points given, stb ignores the first code point, here 0.
        ranges.push_back({static_cast<float>(pixelSize), 0, extraCodePoints.data(),
                          static_cast<int>(extraCodePoints.size()), baked->extraChars.data(), 0, 0});
    }
    int glyphs = 0;
    for (const stbtt_pack_range& r : ranges) glyphs += r.num_chars;
    std::vector<unsigned char> alpha;
    // A full atlas drops the glyphs that did not fit; a bigger one is tried before settling for that.
    for (baked->side = AtlasSideFor(glyphs, pixelSize);; baked->side *= 2) {
        alpha.assign(static_cast<std::size_t>(baked->side) * static_cast<std::size_t>(baked->side), 0);
        stbtt_pack_context pack{};
        // One pixel of padding keeps linear filtering from picking up a neighbouring glyph.
        stbtt_PackBegin(&pack, alpha.data(), baked->side, baked->side, 0, 1, nullptr);
        stbtt_PackSetOversampling(&pack, 1, 1);
        const bool packed = stbtt_PackFontRanges(&pack, fontData.data(), 0, ranges.data(),
                                                 static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&pack);
        if (packed || baked->side >= MaxAtlasSize) break;
    }
    stbtt_fontinfo info;
    stbtt_InitFont(&info, fontData.data(), fontOffset);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    baked->ascent = ascent * scale;
    // Font metrics give the descent as a negative number, so subtracting it adds to the height.
    baked->lineHeight = (ascent - descent + gap) * scale;
    // White glyphs with the coverage as alpha, so text shares the painter's tinted-texture path.
    std::vector<unsigned char> rgba(alpha.size() * 4, 255);
    for (std::size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    glGenTextures(1, &baked->texture);
    glBindTexture(GL_TEXTURE_2D, baked->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, baked->side, baked->side, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Moving the owner leaves the Baked where it is, so the raw pointer stays valid for the
    // return.
    sizes[pixelSize] = std::move(owned);
    return *baked;
}

unsigned FontAtlas::Texture(int pixelSize) { return Size(pixelSize).texture; }

float FontAtlas::Ascent(int pixelSize) { return Size(pixelSize).ascent; }

std::vector<FontAtlas::Quad> FontAtlas::Layout(std::string_view text, int pixelSize) {
    // Must come before Size: learning a new character would destroy the Baked that the reference
    // points to.
    Learn(text);
    Baked& baked = Size(pixelSize);
    std::vector<Quad> quads;
    float x = 0.0f, y = 0.0f;
    const auto glyph = [&](char32_t c) -> const stbtt_packedchar* {
        const int code = static_cast<int>(c);
        for (std::size_t r = 0; r < std::size(Ranges); ++r)
            if (code >= Ranges[r].first && code < Ranges[r].first + Ranges[r].count)
                return &baked.chars[r][static_cast<std::size_t>(code - Ranges[r].first)];
        const auto found = std::lower_bound(extraCodePoints.begin(), extraCodePoints.end(), code);
        if (found == extraCodePoints.end() || *found != code) return nullptr;
        return &baked.extraChars[static_cast<std::size_t>(found - extraCodePoints.begin())];
    };
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = NextCodePoint(text, i);
        if (code == U'\n') {
            x = 0.0f;
            y += baked.lineHeight;
            continue;
        }
        const stbtt_packedchar* packed = glyph(code);
        if (!packed) packed = glyph(U'?');
        stbtt_aligned_quad q;
        // Moves x on by the glyph's advance and gives the quad relative to the baseline, so parts
        // above it have a smaller y. The last 0 turns off snapping to whole pixels.
        stbtt_GetPackedQuad(packed, baked.side, baked.side, 0, &x, &y, &q, 0);
        quads.push_back({{q.x0, q.y0}, {q.x1, q.y1}, {q.s0, q.t0}, {q.s1, q.t1}});
    }
    return quads;
}

glm::vec2 FontAtlas::Measure(std::string_view text, int pixelSize) {
    // An empty text still counts as one line, and "a\n" as two.
    const float lines = 1.0f + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
    float width = 0.0f;
    // The width is the furthest right edge of a quad, not the final pen position, so the last
    // glyph's advance is not included.
    for (const Quad& q : Layout(text, pixelSize)) width = std::max(width, q.max.x);
    return {width, lines * Size(pixelSize).lineHeight};
}

}  // namespace Engine
