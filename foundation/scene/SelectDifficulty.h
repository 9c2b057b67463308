#pragma once

#include "platform/core/Component.h"

namespace App {

// For the difficulty toggles of a screen: each call turns its own toggle on and the other two off, and
// stores nothing. Every argument is an object carrying a toggle; an object without one is left alone.
class SelectDifficulty : public Engine::Behaviour {
public:
    void SelectEasy(Engine::GameObject* easy, Engine::GameObject* med, Engine::GameObject* hard);
    void SelectMed(Engine::GameObject* easy, Engine::GameObject* med, Engine::GameObject* hard);
    void SelectHard(Engine::GameObject* easy, Engine::GameObject* med, Engine::GameObject* hard);

private:
    static void Select(Engine::GameObject* on, Engine::GameObject* off1, Engine::GameObject* off2);
};

}  // namespace App
