#pragma once

#include "platform/desktop/GlTextureCache.h"
#include "platform/desktop/UiPainter.h"

namespace Engine {

class KitLabel;
class Sprite;

// Draws the current world's UI over the frame, bottom to top: the engine widgets in hierarchy order, the
// retained-mode kit's labels (with their shadow or outline) and bars through the active UI camera by depth, the visible touch controls,
// and last the immediate-mode pass's commands.
class UiOverlay {
public:
    void Draw(int width, int height);

private:
    void DrawWidgets();
    void DrawKit();
    // The label's shadow or outline, drawn under its text.
    void DrawKitEffect(const KitLabel& label, const Rect& rect, int size);
    void DrawTouchControls();
    void DrawImmediate();
    // Engine rectangles have their origin at the bottom-left; the painter's is the top-left.
    Rect FromBottomLeft(const Rect& rect) const;
    void DrawSprite(const Sprite& sprite, const Rect& topLeftRect, glm::vec4 colour);

    UiPainter painter;
    GlTextureCache textures;
    int screenHeight = 0;
};

}  // namespace Engine
