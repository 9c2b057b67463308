#include "game/templates/SceneLoading.h"

#include <cmath>
#include <numbers>
#include <string>

#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/levels/SceneLoadManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/kit/KitProgressBar.h"
#include "platform/ui/kit/UICamera.h"

namespace App::Content {

namespace {

constexpr int SampleRate = 22050;

// A sine tone that fades out, so it ends without a click.
std::shared_ptr<Engine::AudioClip> Tone(std::string name, float frequency, float seconds) {
    const int count = static_cast<int>(seconds * SampleRate);
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        samples[static_cast<std::size_t>(i)] = 0.3f * fade * std::sin(2.0f * std::numbers::pi_v<float> * frequency * t);
    }
    return Engine::AudioClip::Create(std::move(name), std::move(samples), 1, SampleRate);
}

void EnsureKitCamera() {
    if (Engine::FindWithTag(Tags::UICamera)) return;
    Engine::GameObject* camera = Engine::GameObject::Create("UICamera");
    camera->SetTag(Tags::UICamera);
    camera->AddComponent<Engine::UICamera>();
}

}  // namespace

void MakeBackdropCamera() {
    Engine::GameObject* go = Engine::GameObject::Create("Camera");
    go->SetTag(Tags::MainCamera);
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetBackgroundColor({0.05f, 0.06f, 0.09f, 1.0f});
}

Engine::KitProgressBar* MakeLoadingBar() {
    EnsureKitCamera();
    Engine::GameObject* go = Engine::GameObject::Create("LoadingBar");
    // The kit's camera shows two units of height; the bar sits near the bottom edge.
    go->Transform().SetPosition({0.0f, -0.8f, 0.0f});
    auto* bar = go->AddComponent<Engine::KitProgressBar>();
    bar->SetSize(1.2f, 0.05f);
    bar->SetColor({0.95f, 0.75f, 0.2f, 1.0f});
    return bar;
}

std::vector<std::shared_ptr<Engine::AudioClip>> LoadingSounds() {
    return {Tone("LoadingTick", 880.0f, 0.06f), Tone("LoadingDone", 660.0f, 0.4f)};
}

Levels::SceneLoadManager* BuildSceneLoading() {
    Engine::KitProgressBar* bar = MakeLoadingBar();
    bar->GameObject().SetActive(false);
    Engine::GameObject* go = Engine::GameObject::Create("SceneLoadManager");
    go->AddComponent<Engine::AudioSource>();
    auto* loader = go->AddComponent<Levels::SceneLoadManager>();
    loader->loadingUI = bar;
    loader->soundForLoading = LoadingSounds();
    bar->ChangeCalls().Add(*loader, "ProgressSoundLoading");
    return loader;
}

}  // namespace App::Content
