/*
 * Builds the interface's screens, labels, panels and buttons by creating a child object, giving it
 * a RectTransform and then hanging an image, a label or a button on it. MakeScreen stretches its
 * rectangle over the parent, while the other builders go through MakeWidget, which pins a fixed
 * size to one anchor point. AddBox and AddLabel supply the visible part, and the boxes share a
 * single sprite, so that they differ just in colour and size.
 */
#include "game/templates/Widgets.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Sprite.h"
#include "platform/rendering/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace App::Content::Widgets {

namespace {

// Labels are laid out wider than their text needs: the back end centres the text in the rectangle.
constexpr float LabelWidth = 900.0f;
// How far the drop shadow falls, right and down.
constexpr glm::vec2 ShadowOffset{3.0f, -3.0f};

// What a button's look decides: the colour of its box, and the colour and font size of its
// caption.
struct ButtonColours {
    glm::vec4 box;
    glm::vec4 caption;
    int fontSize;
};

ButtonColours ColoursOf(ButtonLook look) {
    switch (look) {
    case ButtonLook::Quiet: return {{0.1f, 0.1f, 0.1f, 0.6f}, ScreenColours::Text, 24};
    case ButtonLook::Prominent: return {ScreenColours::Accent, ScreenColours::OnAccent, 30};
    }
    // Reached only by a value outside the enum, which gets a font size of 0; a new look needs its
    // own case above.
    return {};
}

Engine::Label* AddLabel(Engine::GameObject& go, const std::string& text, int fontSize, glm::vec4 colour) {
    auto* label = go.AddComponent<Engine::Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(colour);
    return label;
}

Engine::GameObject* MakeLabelObject(Engine::Transform& parent, const std::string& name, const std::string& text,
                                    int fontSize, glm::vec2 position, glm::vec4 colour) {
    // The rectangle's height follows the font: a size of 24 gives 36 pixels.
    Engine::GameObject* go =
        MakeWidget(parent, name, {0.5f, 0.5f}, position, {LabelWidth, static_cast<float>(fontSize) * 1.5f});
    AddLabel(*go, text, fontSize, colour);
    return go;
}

// One white pixel, tinted by each image that shows it.
std::shared_ptr<Engine::Sprite> PlainSprite() {
    // Made on the first call and kept for the rest of the program, so a change to this texture
    // would show in each box.
    static const std::shared_ptr<Engine::Sprite> sprite = [] {
        auto texture = std::make_shared<Engine::Texture2D>(1, 1);
        texture->SetPixel(0, 0, glm::vec4(1.0f));
        texture->Apply();
        return Engine::Sprite::Create(texture, {0.0f, 0.0f, 1.0f, 1.0f});
    }();
    return sprite;
}

Engine::Image* AddBox(Engine::GameObject& go, glm::vec4 colour) {
    auto* box = go.AddComponent<Engine::Image>();
    box->SetSprite(PlainSprite());
    box->SetColor(colour);
    return box;
}

}  // namespace

Engine::GameObject* MakeScreen(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    // With the anchors on the parent's opposite corners, the size is counted from the parent's
    // own, so zero means an exact fit that follows the parent when it is resized.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return go;
}

Engine::GameObject* MakeWidget(Engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    // Both anchors and the pivot are the same point, so the size is the widget's full size and the
    // position runs from the parent's point to the widget's matching one. An anchor of {1, 1} with
    // position {-150, -40} and size {168, 34} covers 150 to 318 pixels left of the parent's right
    // edge and 40 to 74 below its top.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

Engine::GameObject* MakeCentredLabel(Engine::Transform& parent, const std::string& name, const std::string& text,
                                     int fontSize, float offsetY) {
    return MakeLabelObject(parent, name, text, fontSize, {0.0f, offsetY}, ScreenColours::Text);
}

Engine::Label* MakeShadowedLabel(Engine::Transform& parent, const std::string& name, const std::string& text,
                                 int fontSize, float offsetY) {
    // An offset of 100 puts the shadow at {3, 97}, behind text at {0, 100}.
    MakeLabelObject(parent, name + "Shadow", text, fontSize, glm::vec2(0.0f, offsetY) + ShadowOffset,
                    ScreenColours::TextShadow);
    return MakeCentredLabel(parent, name, text, fontSize, offsetY)->GetComponent<Engine::Label>();
}

Engine::Image* MakePanel(Engine::Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                         glm::vec4 colour) {
    Engine::Image* panel = AddBox(*MakeWidget(parent, name, {0.5f, 0.5f}, position, size), colour);
    // MakeButton calls AddBox directly and leaves this setting alone, since its box has to take
    // the clicks.
    panel->SetRaycastTarget(false);
    return panel;
}

Engine::Button* MakeButton(Engine::Transform& parent, const std::string& name, const std::string& caption,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, ButtonLook look) {
    const ButtonColours colours = ColoursOf(look);
    Engine::GameObject* go = MakeWidget(parent, name, anchor, position, size);
    AddBox(*go, colours.box);
    // The caption is a child as large as the button and centred on it, whatever the button's own
    // anchor is.
    AddLabel(*MakeWidget(go->Transform(), "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, size), caption, colours.fontSize,
             colours.caption);
    return go->AddComponent<Engine::Button>();
}

}  // namespace App::Content::Widgets
