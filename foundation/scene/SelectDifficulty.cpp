/*
 * Turns one of three toggles on and the other two off. The public methods all take easy, medium
 * and hard in that order, and differ only in which one they hand to Select as its first argument,
 * the one to turn on.
 */
#include "foundation/scene/SelectDifficulty.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Toggle.h"

namespace App {

namespace {
void SetToggle(Engine::GameObject* holder, bool on) {
    // A holder that is no longer alive is passed over without an error.
    if (Engine::Toggle* toggle = Engine::IsAlive(holder) ? holder->GetComponent<Engine::Toggle>() : nullptr)
        toggle->SetIsOn(on);
}
}  // namespace

void SelectDifficulty::Select(Engine::GameObject* on, Engine::GameObject* off1, Engine::GameObject* off2) {
    SetToggle(on, true);
    SetToggle(off1, false);
    SetToggle(off2, false);
}

void SelectDifficulty::SelectEasy(Engine::GameObject* easy, Engine::GameObject* med, Engine::GameObject* hard) {
    Select(easy, med, hard);
}
void SelectDifficulty::SelectMed(Engine::GameObject* easy, Engine::GameObject* med, Engine::GameObject* hard) {
    Select(med, easy, hard);
}
void SelectDifficulty::SelectHard(Engine::GameObject* easy, Engine::GameObject* med, Engine::GameObject* hard) {
    Select(hard, easy, med);
}

}  // namespace App
