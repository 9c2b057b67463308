#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/GlProgram.h"
#include "platform/ui/Rect.h"

namespace Engine {

// Flat 2D drawing over the frame in screen pixels from the top-left corner, y down: tinted rectangles,
// textured rectangles and text in the UI font.
class UiPainter {
public:
    enum class Align { Left, Center };

    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Sets the screen size and the blending for the UI pass.
    void Begin(int width, int height);
    void Fill(const Rect& rect, glm::vec4 colour);
    void Frame(const Rect& rect, glm::vec4 colour, float thickness);
    void Textured(const Rect& rect, unsigned texture, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 colour);
    // Text inside the rectangle, vertically centred; Left starts at the rectangle's left edge.
    void Text(std::string_view text, const Rect& rect, int pixelSize, glm::vec4 colour, Align align);
    glm::vec2 Measure(std::string_view text, int pixelSize) { return font.Measure(text, pixelSize); }

private:
    void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour);

    GlProgram program;
    FontAtlas font;
    unsigned white = 0;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned boundTexture = 0;
};

}  // namespace Engine
