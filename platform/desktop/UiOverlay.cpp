/*
 * Turns the state of the UI objects into rectangles, images and text for the painter, once per
 * call of Draw. The passes share one painter and one texture cache, and they run after the screen
 * height is stored, since FromBottomLeft subtracts from it, and after the painter has set up its
 * GL state. Nothing here is depth-tested, so a later call covers an earlier one; that is why the
 * widget and kit passes sort what they collect before drawing it.
 */
#include "platform/desktop/UiOverlay.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/rendering/Sprite.h"
#include "platform/ui/HierarchyOrder.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/kit/KitLabel.h"
#include "platform/ui/kit/KitProgressBar.h"
#include "platform/ui/kit/UICamera.h"
#include "platform/ui/touch/TouchButton.h"
#include "platform/ui/touch/TouchControlSystem.h"
#include "platform/ui/touch/TouchJoystick.h"

namespace Engine {

namespace {

glm::vec4 WithAlpha(glm::vec4 colour, float alpha) { return {colour.x, colour.y, colour.z, alpha}; }

}  // namespace

void UiOverlay::Draw(int width, int height) {
    screenHeight = height;
    painter.Begin(width, height);
    DrawWidgets();
    DrawKit();
    DrawTouchControls();
    DrawImmediate();
    // Comes after the passes, when this frame's textures have all been asked for through Get.
    textures.Collect();
}

// The new y is the distance from the screen's top to the rectangle's top edge: on a 720-pixel-high
// screen, y 100 and height 50 give 720 - 100 - 50 = 570.
Rect UiOverlay::FromBottomLeft(const Rect& r) const {
    return {r.x, static_cast<float>(screenHeight) - r.y - r.height, r.width, r.height};
}

void UiOverlay::DrawSprite(const Sprite& sprite, const Rect& rect, glm::vec4 colour) {
    const glm::vec2 uvMin = sprite.UvMin();
    const glm::vec2 uvMax = sprite.UvMax();
    // The painter takes the corner coordinates top-left first, and the sprite's upper edge has the
    // larger v, so the two v values are swapped.
    painter.Textured(rect, textures.Get(sprite.Texture()), {uvMin.x, uvMax.y}, {uvMax.x, uvMin.y}, colour);
}

// Pairs each drawable graphic with its hierarchy path and sorts by path. Paths compare number by
// number, and one that begins another comes first: {0, 2}, then {0, 2, 1}, then {0, 3}. The
// RectTransform test in the filter is what lets the drawing loop use that component without a null
// check.
void UiOverlay::DrawWidgets() {
    std::vector<std::pair<std::vector<int>, Graphic*>> drawn;
    for (Graphic* graphic : FindObjectsOfType<Graphic>())
        if (graphic->IsEnabled() && graphic->IsDrawn() && graphic->GameObject().GetComponent<RectTransform>())
            drawn.emplace_back(HierarchyPath(graphic->Transform()), graphic);
    // Stable, and comparing paths only, so graphics with equal paths keep the order in which they
    // were found.
    std::stable_sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [path, graphic] : drawn) {
        const Rect rect = FromBottomLeft(graphic->GameObject().GetComponent<RectTransform>()->ScreenRect());
        // The effective alpha replaces the colour's own alpha; it is not multiplied in here.
        const glm::vec4 colour = WithAlpha(graphic->Color(), graphic->EffectiveAlpha());
        if (const auto* label = dynamic_cast<const Label*>(graphic))
            painter.Text(label->Text(), rect, label->FontSize(), colour, UiPainter::Align::Center);
        else if (const auto* image = dynamic_cast<const Image*>(graphic))
            DrawSprite(*image->Sprite(), rect, colour);
    }
}

// The first enabled UICamera places all the widgets; without one the kit draws nothing.
void UiOverlay::DrawKit() {
    const UICamera* camera = nullptr;
    for (UICamera* candidate : FindObjectsOfType<UICamera>())
        if (candidate->IsEnabled()) {
            camera = candidate;
            break;
        }
    if (!camera) return;
    std::vector<KitWidget*> widgets;
    for (KitWidget* widget : FindObjectsOfType<KitWidget>())
        if (widget->IsEnabled()) widgets.push_back(widget);
    // Lower depths are drawn first and end up underneath; equal depths keep the order in which
    // they were found.
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const KitWidget* a, const KitWidget* b) { return a->Depth() < b->Depth(); });
    for (KitWidget* widget : widgets) {
        const Rect screen = camera->ScreenRectOf(*widget);
        const Rect rect = FromBottomLeft(screen);
        if (const auto* label = dynamic_cast<const KitLabel*>(widget)) {
            // The font size is in the widget's own units, like its width and height.
            const float pixelsPerUnit = widget->Height() > 0.0f ? screen.height / widget->Height() : 1.0f;
            // A label 20 units high that covers 40 pixels has 2 pixels per unit, so font size 16
            // becomes 32. The fraction is cut off, and the size stays between 1 and the atlas's
            // maximum.
            int size = std::max(1, static_cast<int>(static_cast<float>(label->FontSize()) * pixelsPerUnit));
            size = std::min(size, FontAtlas::MaxPixelSize);
            if (label->Overflow() == KitLabelOverflow::ShrinkContent) {
                const glm::vec2 natural = painter.Measure(label->Text(), size);
                // The tighter of width and height decides, and the 1.0 keeps text from growing.
                // Text measuring 200 by 30 in a rectangle of 150 by 30 gives 0.75, so size 32
                // becomes 24. An empty measurement counts as fitting, which avoids a division by
                // zero.
                const float fit = std::min({1.0f, natural.x > 0.0f ? rect.width / natural.x : 1.0f,
                                            natural.y > 0.0f ? rect.height / natural.y : 1.0f});
                size = std::max(1, static_cast<int>(static_cast<float>(size) * fit));
            }
            // Needs the final size, so that the copies line up with the text drawn over them.
            DrawKitEffect(*label, rect, size);
            painter.Text(label->Text(), rect, size, label->Color(), UiPainter::Align::Center);
        } else if (const auto* bar = dynamic_cast<const KitProgressBar*>(widget)) {
            const glm::vec4 colour = bar->Color();
            // The track is the bar's colour at a quarter of its brightness, over the full width;
            // the filled part then covers it from the left. At value 0.25 a bar 200 pixels wide is
            // filled for 50.
            painter.Fill(rect, glm::vec4(glm::vec3(colour) * 0.25f, colour.w * 0.6f));
            painter.Fill({rect.x, rect.y, rect.width * bar->Value(), rect.height}, colour);
        }
    }
}

// Draws the whole text once more per offset, so Outline8 costs eight extra text draws.
void UiOverlay::DrawKitEffect(const KitLabel& label, const Rect& rect, int size) {
    // Offsets in pixels: the shadow falls right and down; outlines ring the text in four or eight directions.
    static constexpr glm::vec2 shadow[] = {{1, 1}};
    static constexpr glm::vec2 outline[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    static constexpr glm::vec2 outline8[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    std::span<const glm::vec2> offsets;
    switch (label.Effect()) {
        case KitLabelEffect::None: return;
        case KitLabelEffect::Shadow: offsets = shadow; break;
        case KitLabelEffect::Outline: offsets = outline; break;
        case KitLabelEffect::Outline8: offsets = outline8; break;
    }
    // Multiplying by the label's alpha makes the effect fade along with its text: 0.8 on a label
    // at 0.5 gives 0.4.
    const glm::vec4 colour = WithAlpha(label.EffectColor(), label.EffectColor().w * label.Color().w);
    for (glm::vec2 o : offsets)
        painter.Text(label.Text(), {rect.x + o.x, rect.y + o.y, rect.width, rect.height}, size, colour,
                     UiPainter::Align::Center);
}

void UiOverlay::DrawTouchControls() {
    for (const Ref<TouchControl>& ref : TouchControlSystem::Current().Controls()) {
        TouchControl* control = ref.Get();
        // The null test must come first, as the others go through the pointer.
        if (!control || !control->IsEnabled() || !control->GameObject().ActiveInHierarchy() || !control->Visible())
            continue;
        const std::optional<Rect> area = control->Area();
        if (!area) continue;
        const Rect rect = FromBottomLeft(*area);
        if (const auto* button = dynamic_cast<const TouchButton*>(control)) {
            // A button without a sprite still shows, as a plain rectangle at half its colour's
            // alpha.
            if (button->CurrentSprite())
                DrawSprite(*button->CurrentSprite(), rect, button->CurrentColor());
            else
                painter.Fill(rect, button->CurrentColor() * glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
            if (!button->Caption().empty())
                painter.Text(button->Caption(), rect, 14, {1.0f, 1.0f, 1.0f, 0.9f}, UiPainter::Align::Center);
        } else if (const auto* stick = dynamic_cast<const TouchJoystick*>(control)) {
            painter.Frame(rect, {1.0f, 1.0f, 1.0f, 0.5f}, 2.0f);
            const float reach = std::min(rect.width, rect.height) * 0.5f;
            // The stick's y is negated because the painter's y grows downward. In a 100 by 100
            // area at the origin, reach is 50 and a value of (0, 1) puts the knob's centre at (50,
            // 0), on the top edge.
            const glm::vec2 knob = rect.Center() + glm::vec2(stick->Value().x, -stick->Value().y) * reach;
            const float k = reach * 0.35f;
            painter.Fill({knob.x - k, knob.y - k, 2 * k, 2 * k}, {1.0f, 1.0f, 1.0f, stick->Touched() ? 0.8f : 0.5f});
        }
    }
}

// Replays the commands in the order they are stored. Their rectangles go to the painter unflipped,
// so they are taken as measured from the top-left already.
void UiOverlay::DrawImmediate() {
    for (const GuiCommand& command : ImmediateGui::Current().Commands()) {
        switch (command.kind) {
            case GuiCommandKind::Texture:
                // A command without a texture draws nothing. The v range runs from 1 to 0 to put
                // the texture's upper edge at the top.
                if (command.texture)
                    painter.Textured(command.rect, textures.Get(command.texture), {0.0f, 1.0f}, {1.0f, 0.0f},
                                     glm::vec4(1.0f));
                break;
            case GuiCommandKind::Label:
                painter.Text(command.text, command.rect, 14, glm::vec4(1.0f), UiPainter::Align::Left);
                break;
            case GuiCommandKind::Button:
                painter.Fill(command.rect, {0.15f, 0.15f, 0.15f, 0.8f});
                painter.Frame(command.rect, {0.8f, 0.8f, 0.8f, 1.0f}, 1.0f);
                painter.Text(command.text, command.rect, 14, glm::vec4(1.0f), UiPainter::Align::Center);
                break;
        }
    }
}

}  // namespace Engine
