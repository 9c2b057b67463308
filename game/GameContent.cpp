#include "game/GameContent.h"

#include "foundation/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace App {

namespace {
void BuildLoadingScene(Engine::Scene&) { Engine::GameObject::Create("LoadingScreen"); }

void BuildMenuScene(Engine::Scene&) { Engine::GameObject::Create("Menu"); }

void BuildGameScene(Engine::Scene&) {
    auto* ground = Engine::GameObject::Create("Ground");
    ground->Transform().SetLocalScale({200.0f, 1.0f, 200.0f});
    Engine::GameObject::Create("PlayerInitPosition")->Transform().SetPosition({0.0f, 0.5f, 0.0f});
}
}  // namespace

void SetUpGame(Engine::SceneManager& scenes) {
    Tags::DeclareAll();
    scenes.Register("Loading", BuildLoadingScene);
    scenes.Register("Menu", BuildMenuScene);
    scenes.Register("RuvorIzaz (Simple)", BuildGameScene);
}

}  // namespace App
