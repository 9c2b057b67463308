#include "platform/desktop/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>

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
constexpr Range Ranges[] = {{32, 95}, {160, 96}, {0x400, 0x60}};
constexpr int AtlasSize = 1024;

// One code point from UTF-8; malformed bytes read as '?'.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra > text.size()) return U'?';
    char32_t code = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) code = (code << 6) | (byte(i++) & 0x3F);
    return code;
}

}  // namespace

struct FontAtlas::Baked {
    unsigned texture = 0;
    float ascent = 0.0f;
    float lineHeight = 0.0f;
    std::vector<stbtt_packedchar> chars[std::size(Ranges)];
};

FontAtlas::FontAtlas(const char* fontFile) {
    std::ifstream in(fontFile, std::ios::binary);
    fontData.assign(std::istreambuf_iterator<char>(in), {});
    stbtt_fontinfo info;
    if (fontData.empty() || !stbtt_InitFont(&info, fontData.data(), 0))
        throw std::runtime_error(std::string("cannot load the UI font ") + fontFile);
}

FontAtlas::~FontAtlas() {
    for (auto& [size, baked] : sizes) glDeleteTextures(1, &baked->texture);
}

FontAtlas::Baked& FontAtlas::Size(int pixelSize) {
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    if (auto found = sizes.find(pixelSize); found != sizes.end()) return *found->second;
    auto owned = std::make_unique<Baked>();
    Baked* baked = owned.get();
    std::vector<unsigned char> alpha(AtlasSize * AtlasSize);
    stbtt_pack_context pack{};
    stbtt_PackBegin(&pack, alpha.data(), AtlasSize, AtlasSize, 0, 1, nullptr);
    stbtt_PackSetOversampling(&pack, 1, 1);
    for (std::size_t r = 0; r < std::size(Ranges); ++r) {
        baked->chars[r].resize(Ranges[r].count);
        stbtt_PackFontRange(&pack, fontData.data(), 0, static_cast<float>(pixelSize), Ranges[r].first,
                            Ranges[r].count, baked->chars[r].data());
    }
    stbtt_PackEnd(&pack);
    stbtt_fontinfo info;
    stbtt_InitFont(&info, fontData.data(), 0);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    baked->ascent = ascent * scale;
    baked->lineHeight = (ascent - descent + gap) * scale;
    // White glyphs with the coverage as alpha, so text shares the painter's tinted-texture path.
    std::vector<unsigned char> rgba(alpha.size() * 4, 255);
    for (std::size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    glGenTextures(1, &baked->texture);
    glBindTexture(GL_TEXTURE_2D, baked->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AtlasSize, AtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    sizes[pixelSize] = std::move(owned);
    return *baked;
}

unsigned FontAtlas::Texture(int pixelSize) { return Size(pixelSize).texture; }

float FontAtlas::Ascent(int pixelSize) { return Size(pixelSize).ascent; }

std::vector<FontAtlas::Quad> FontAtlas::Layout(std::string_view text, int pixelSize) {
    Baked& baked = Size(pixelSize);
    std::vector<Quad> quads;
    float x = 0.0f, y = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = NextCodePoint(text, i);
        if (code == U'\n') {
            x = 0.0f;
            y += baked.lineHeight;
            continue;
        }
        const auto locate = [&](char32_t c) -> std::pair<int, int> {
            for (std::size_t r = 0; r < std::size(Ranges); ++r)
                if (static_cast<int>(c) >= Ranges[r].first && static_cast<int>(c) < Ranges[r].first + Ranges[r].count)
                    return {static_cast<int>(r), static_cast<int>(c) - Ranges[r].first};
            return {-1, 0};
        };
        auto [range, index] = locate(code);
        if (range < 0) std::tie(range, index) = locate(U'?');
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(baked.chars[range].data(), AtlasSize, AtlasSize, index, &x, &y, &q, 0);
        quads.push_back({{q.x0, q.y0}, {q.x1, q.y1}, {q.s0, q.t0}, {q.s1, q.t1}});
    }
    return quads;
}

glm::vec2 FontAtlas::Measure(std::string_view text, int pixelSize) {
    const float lines = 1.0f + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
    float width = 0.0f;
    for (const Quad& q : Layout(text, pixelSize)) width = std::max(width, q.max.x);
    return {width, lines * Size(pixelSize).lineHeight};
}

}  // namespace Engine
