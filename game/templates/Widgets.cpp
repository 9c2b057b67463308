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

void AddLabel(Engine::GameObject& go, const std::string& text, int fontSize) {
    auto* label = go.AddComponent<Engine::Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
}

// One white pixel, tinted by each image that shows it.
std::shared_ptr<Engine::Sprite> PlainSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = [] {
        auto texture = std::make_shared<Engine::Texture2D>(1, 1);
        texture->SetPixel(0, 0, glm::vec4(1.0f));
        texture->Apply();
        return Engine::Sprite::Create(texture, {0.0f, 0.0f, 1.0f, 1.0f});
    }();
    return sprite;
}

}  // namespace

Engine::GameObject* MakeScreen(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return go;
}

Engine::GameObject* MakeWidget(Engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

Engine::GameObject* MakeCentredLabel(Engine::Transform& parent, const std::string& name, const std::string& text,
                                     int fontSize, float offsetY) {
    Engine::GameObject* go =
        MakeWidget(parent, name, {0.5f, 0.5f}, {0.0f, offsetY}, {600.0f, static_cast<float>(fontSize) * 1.5f});
    AddLabel(*go, text, fontSize);
    return go;
}

Engine::Button* MakeButton(Engine::Transform& parent, const std::string& name, const std::string& caption,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Engine::GameObject* go = MakeWidget(parent, name, anchor, position, size);
    auto* box = go->AddComponent<Engine::Image>();
    box->SetSprite(PlainSprite());
    box->SetColor({0.1f, 0.1f, 0.1f, 0.6f});
    AddLabel(*MakeWidget(go->Transform(), "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, size), caption, 24);
    return go->AddComponent<Engine::Button>();
}

}  // namespace App::Content::Widgets
