/*
 * While enabled, listens for scene-loaded notices and answers each by scheduling a call of Disable
 * by name, which deactivates the object after the delay.
 */
#include "foundation/levels/LoadingSceneWait.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace App {

// Invoke asks for Disable by this registered name, so the string here and the one in OnSceneLoaded
// must stay the same.
LoadingSceneWait::LoadingSceneWait() { Methods().Add("Disable", &LoadingSceneWait::Disable); }

void LoadingSceneWait::OnEnable() {
    Engine::Debug::Log("LoadingSceneWait enabled");
    Engine::SceneManager::Current().SceneLoaded.Add(
        this, [this](Engine::Scene& scene, Engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void LoadingSceneWait::OnDisable() {
    Engine::Debug::Log("LoadingSceneWait disabled");
    Engine::SceneManager::Current().SceneLoaded.RemoveOwner(this);
}

void LoadingSceneWait::Disable() { GameObject().SetActive(false); }

void LoadingSceneWait::OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode) {
    Engine::Debug::Log("OnSceneLoaded: {0}", scene.Name());
    Engine::Debug::Log(mode == Engine::LoadSceneMode::Single ? "Single" : "Additive");
    Invoke("Disable", HideDelaySeconds);
}

}  // namespace App
