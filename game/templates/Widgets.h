#pragma once

#include <string>

#include <glm/glm.hpp>

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
class Transform;
}  // namespace Engine

// Screen-space widgets of the game's screens, placed the way the screens are laid out: by an anchor point of
// the parent's rectangle that is also the widget's pivot, an offset from it and a size in pixels.
namespace App::Content::Widgets {

// The screens' colours. Text and the prominent buttons keep a contrast of at least 4.5 : 1 on what they are
// drawn over, so the start screens read at a glance.
namespace ScreenColours {
// Behind the screens of the scenes without a world to show.
inline constexpr glm::vec4 Backdrop{0.05f, 0.06f, 0.09f, 1.0f};
// A panel that groups a screen's content over the backdrop.
inline constexpr glm::vec4 Card{0.13f, 0.15f, 0.21f, 1.0f};
// A see-through panel that keeps text readable over the many-coloured city.
inline constexpr glm::vec4 Veil{0.03f, 0.04f, 0.07f, 0.72f};
inline constexpr glm::vec4 Text{0.96f, 0.96f, 0.97f, 1.0f};
inline constexpr glm::vec4 TextShadow{0.0f, 0.0f, 0.0f, 0.8f};
// The one thing to press on a screen, and the loading bars.
inline constexpr glm::vec4 Accent{0.96f, 0.74f, 0.18f, 1.0f};
inline constexpr glm::vec4 OnAccent{0.07f, 0.07f, 0.09f, 1.0f};
}  // namespace ScreenColours

// Quiet buttons are see-through dark boxes for secondary choices over the game; a prominent one is the
// screen's main action.
enum class ButtonLook { Quiet, Prominent };

// An object spanning its parent's rectangle (the screen when the parent has none).
Engine::GameObject* MakeScreen(const std::string& name, Engine::Transform* parent);

Engine::GameObject* MakeWidget(Engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size);

// A line of text centred on the parent, raised by its offset.
Engine::GameObject* MakeCentredLabel(Engine::Transform& parent, const std::string& name, const std::string& text,
                                     int fontSize, float offsetY);

// A centred line of text with a drop shadow (a dark copy, "<name>Shadow", made just before it so that it is
// drawn under it), for text over a busy picture. Returns the text's label.
Engine::Label* MakeShadowedLabel(Engine::Transform& parent, const std::string& name, const std::string& text,
                                 int fontSize, float offsetY);

// A plain box of colour centred on the parent and raised by its offset; it lets clicks through to what is
// under it, since it only decorates.
Engine::Image* MakePanel(Engine::Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                         glm::vec4 colour);

// A box with its caption ("Caption") that answers clicks.
Engine::Button* MakeButton(Engine::Transform& parent, const std::string& name, const std::string& caption,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, ButtonLook look = ButtonLook::Quiet);

}  // namespace App::Content::Widgets
