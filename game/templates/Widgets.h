#pragma once

#include <string>

#include <glm/glm.hpp>

namespace Engine {
class Button;
class GameObject;
class Transform;
}  // namespace Engine

// Screen-space widgets of the game's screens, placed the way the screens are laid out: by an anchor point of
// the parent's rectangle that is also the widget's pivot, an offset from it and a size in pixels.
namespace App::Content::Widgets {

// An object spanning its parent's rectangle (the screen when the parent has none).
Engine::GameObject* MakeScreen(const std::string& name, Engine::Transform* parent);

Engine::GameObject* MakeWidget(Engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size);

// A line of text centred on the parent, raised by its offset.
Engine::GameObject* MakeCentredLabel(Engine::Transform& parent, const std::string& name, const std::string& text,
                                     int fontSize, float offsetY);

// A dark box with its caption that answers clicks.
Engine::Button* MakeButton(Engine::Transform& parent, const std::string& name, const std::string& caption,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

}  // namespace App::Content::Widgets
