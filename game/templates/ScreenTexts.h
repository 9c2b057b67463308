#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Button;
class GameObject;
class Transform;
}  // namespace Engine

// The start and pause screens' texts, by their ids in the text tables ("Texts/<code>"), so that they follow
// the player's language.
namespace App::Content::ScreenTexts {

inline constexpr int ConsentTitle = 7001;
inline constexpr int ConsentText = 7002;
inline constexpr int Accept = 7003;
inline constexpr int LoadingCity = 7004;
inline constexpr int LoadingMenu = 7005;
inline constexpr int GameTitle = 7006;
inline constexpr int Play = 7007;
inline constexpr int Characters = 7008;
inline constexpr int Select = 7009;
inline constexpr int Back = 7010;
inline constexpr int Paused = 7011;
inline constexpr int Resume = 7012;
inline constexpr int Menu = 7013;
inline constexpr int EscToResume = 7014;
inline constexpr int ChooseCharacter = 7015;
inline constexpr int AllLevelsComplete = 7016;

// The text in the language loaded, for texts put together in code (a caption with its percentage).
std::string Text(int id);

// The label on the object shows the text of the id, looked up again whenever the label is enabled.
void Localize(Engine::GameObject& labelObject, int id);
// The button's caption.
void Localize(Engine::Button& button, int id);
// A shadowed label made by the widgets, with its shadow.
void LocalizeShadowed(Engine::Transform& parent, std::string_view name, int id);

}  // namespace App::Content::ScreenTexts
