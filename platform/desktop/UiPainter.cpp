/*
 * Draws rectangles and text as textured quads, one draw call each, through a single shader that
 * multiplies the texture by a colour. Plain fills sample a one-pixel white texture, so they need
 * no shader of their own. Begin has to run before any drawing, as the quads rely on the program,
 * vertex array, buffer and blending it binds. The last bound texture is remembered between calls
 * to skip repeated binds.
 */
#include "platform/desktop/UiPainter.h"

#include <cstdint>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/system/SystemInfo.h"

namespace Engine {

namespace {

// Maps pixels from the top-left to clip space, turning y over: on a 1280 by 720 screen (0, 0)
// becomes (-1, 1) and (640, 360) becomes (0, 0).
const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const FragmentSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * uColor; }
)";

}  // namespace

UiPainter::UiPainter() : program(VertexSource, FragmentSource), font(FontAtlas::FontFileFor(SystemInfo::SystemLanguage())) {
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minifying filter expects mipmaps, and without them this texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(0);
    // A vertex is four floats, position then texture coordinates. The call records the buffer
    // bound at that moment, so the buffer is bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4, reinterpret_cast<void*>(sizeof(float) * 2));
    glBindVertexArray(0);
}

UiPainter::~UiPainter() {
    glDeleteTextures(1, &white);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void UiPainter::Begin(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    // Quad's corners run clockwise on screen, which back-face culling would drop under GL's
    // default winding.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program.Id());
    glUniform2f(program.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray);
    // A vertex array does not restore this binding, and Quad uploads through it.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Other code may have bound textures since the last frame; zero forces the first quad to bind
    // its own.
    boundTexture = 0;
}

// The corners go round from the top-left, so the fan's two triangles share the diagonal to the
// bottom-right.
void UiPainter::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour) {
    const float vertices[] = {min.x, min.y, uvMin.x, uvMin.y, max.x, min.y, uvMax.x, uvMin.y,
                              max.x, max.y, uvMax.x, uvMax.y, min.x, max.y, uvMin.x, uvMax.y};
    glUniform4fv(program.Uniform("uColor"), 1, glm::value_ptr(colour));
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void UiPainter::Fill(const Rect& rect, glm::vec4 colour) {
    Textured(rect, white, {0.0f, 0.0f}, {1.0f, 1.0f}, colour);
}

// The side strips stop short of the top and bottom ones, so a translucent colour is not blended
// twice in the corners. For height 50 and thickness 2 they are 46 high.
void UiPainter::Frame(const Rect& r, glm::vec4 colour, float t) {
    Fill({r.x, r.y, r.width, t}, colour);
    Fill({r.x, r.y + r.height - t, r.width, t}, colour);
    Fill({r.x, r.y + t, t, r.height - 2 * t}, colour);
    Fill({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, colour);
}

void UiPainter::Textured(const Rect& rect, unsigned texture, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                         glm::vec4 colour) {
    if (texture != boundTexture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
    }
    Quad(rect.Min(), rect.Max(), uvTopLeft, uvBottomRight, colour);
}

void UiPainter::Text(std::string_view text, const Rect& rect, int pixelSize, glm::vec4 colour, Align align) {
    if (text.empty()) return;
    const glm::vec2 size = font.Measure(text, pixelSize);
    const float left = align == Align::Center ? rect.x + (rect.width - size.x) * 0.5f : rect.x;
    // Glyph quads are placed from the baseline, hence the ascent added to the top of the
    // vertically centred text. Text wider than a centred rectangle sticks out equally on both
    // sides.
    const glm::vec2 origin(left, rect.y + (rect.height - size.y) * 0.5f + font.Ascent(pixelSize));
    const unsigned texture = font.Texture(pixelSize);
    // A text with new characters bakes the font again, and a texture name freed then may come back for the new
    // atlas: bind it afresh.
    boundTexture = 0;
    for (const FontAtlas::Quad& q : font.Layout(text, pixelSize)) {
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        Quad(origin + q.min, origin + q.max, q.uvMin, q.uvMax, colour);
    }
}

}  // namespace Engine
