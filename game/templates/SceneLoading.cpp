/*
 * Puts together what a scene needs to show and sound its loading: a progress bar with a percentage
 * caption, two generated tones and the load manager that is given both. BuildSceneLoading ties
 * them together, and a change of the bar's value goes two ways, to the caption and to the manager.
 * The bar and the backdrop camera can also be made on their own.
 */
#include "game/templates/SceneLoading.h"

#include <cmath>
#include <numbers>
#include <string>

#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/levels/SceneLoadManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/templates/ScreenTexts.h"
#include "game/templates/Widgets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/kit/KitLabel.h"
#include "platform/ui/kit/KitProgressBar.h"
#include "platform/ui/kit/UICamera.h"

namespace App::Content {

namespace {

constexpr int SampleRate = 22050;
// The caption is laid out in units of a pixel at a 720-pixel-high window (the kit's camera shows two world
// units of height), so that it scales with the window like the bar.
constexpr float CaptionUnit = 2.0f / 720.0f;

// A sine tone that fades out, so it ends without a click.
std::shared_ptr<Engine::AudioClip> Tone(std::string name, float frequency, float seconds) {
    // The length in samples: 0.06 s at 22050 a second is about 1323, and 0.4 s is 8820.
    const int count = static_cast<int>(seconds * SampleRate);
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        // The fade falls in a straight line from 1 at the first sample to 1/count at the last, so
        // the volume starts at 0.3 at most and ends close to silence.
        samples[static_cast<std::size_t>(i)] = 0.3f * fade * std::sin(2.0f * std::numbers::pi_v<float> * frequency * t);
    }
    return Engine::AudioClip::Create(std::move(name), std::move(samples), 1, SampleRate);
}

// The tag is both the test and the mark: a camera made here carries it, so a later call finds that
// one instead of adding a second.
void EnsureKitCamera() {
    if (Engine::FindWithTag(Tags::UICamera)) return;
    Engine::GameObject* camera = Engine::GameObject::Create("UICamera");
    camera->SetTag(Tags::UICamera);
    camera->AddComponent<Engine::UICamera>();
}

// Expects a fraction from 0 to 1 and rounds to the nearest whole percent: 0.375 reads as 38%.
std::string LoadingCaption(const std::string& whatLoads, float value) {
    return whatLoads + " " + std::to_string(std::lround(value * 100.0f)) + "%";
}

void AddCaption(Engine::KitProgressBar& bar, std::string whatLoads) {
    Engine::KitLabel* caption = Engine::KitLabel::AddChild(bar.GameObject(), "Caption");
    caption->Transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    // At this scale the 800 by 40 label is about 2.2 by 0.11 world units, wider than the 1.2 bar
    // below it.
    caption->Transform().SetLocalScale({CaptionUnit, CaptionUnit, 1.0f});
    caption->SetSize(800.0f, 40.0f);
    caption->SetFontSize(28);
    caption->SetColor(Widgets::ScreenColours::Text);
    caption->SetEffect(Engine::KitLabelEffect::Outline8);
    // The first text is set by hand, since the handler below writes only when the bar reports a
    // change.
    caption->SetText(LoadingCaption(whatLoads, bar.Value()));
    // The handler belongs to the bar and may be called after the caption is gone, hence the
    // checked reference rather than a bare pointer. It keeps its own copy of the words.
    bar.OnChange.Add([caption = Engine::Ref<Engine::KitLabel>(caption), whatLoads](float value) {
        if (caption) caption->SetText(LoadingCaption(whatLoads, value));
    });
}

}  // namespace

void MakeBackdropCamera() {
    Engine::GameObject* go = Engine::GameObject::Create("Camera");
    go->SetTag(Tags::MainCamera);
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetBackgroundColor(Widgets::ScreenColours::Backdrop);
}

Engine::KitProgressBar* MakeLoadingBar(std::string whatLoads) {
    EnsureKitCamera();
    Engine::GameObject* go = Engine::GameObject::Create("LoadingBar");
    // The kit's camera shows two units of height; the bar sits near the bottom edge.
    go->Transform().SetPosition({0.0f, -0.8f, 0.0f});
    auto* bar = go->AddComponent<Engine::KitProgressBar>();
    bar->SetSize(1.2f, 0.05f);
    bar->SetColor(Widgets::ScreenColours::Accent);
    AddCaption(*bar, std::move(whatLoads));
    return bar;
}

std::vector<std::shared_ptr<Engine::AudioClip>> LoadingSounds() {
    return {Tone("LoadingTick", 880.0f, 0.06f), Tone("LoadingDone", 660.0f, 0.4f)};
}

// The language is loaded before the bar is made, because the caption's words are fetched once and
// then kept as a plain string.
Levels::SceneLoadManager* BuildSceneLoading() {
    // A scene started on its own (not through the loading scene) still shows the system language's texts.
    LocalizationManager::Instance().LoadSystemLanguage();
    // The caption names the destination, not the current scene: from the menu the city is loaded,
    // from anywhere else the menu.
    const bool inMenu = Engine::SceneManager::Current().ActiveScene().Name() == Levels::SceneLoadManager::MenuScene;
    Engine::KitProgressBar* bar =
        MakeLoadingBar(ScreenTexts::Text(inMenu ? ScreenTexts::LoadingCity : ScreenTexts::LoadingMenu));
    bar->GameObject().SetActive(false);
    Engine::GameObject* go = Engine::GameObject::Create("SceneLoadManager");
    go->AddComponent<Engine::AudioSource>();
    auto* loader = go->AddComponent<Levels::SceneLoadManager>();
    loader->loadingUI = bar;
    loader->soundForLoading = LoadingSounds();
    // The method is bound by its name as a string, so renaming it in the manager means changing it
    // here too; the compiler won't notice a mismatch.
    bar->ChangeCalls().Add(*loader, "ProgressSoundLoading");
    return loader;
}

}  // namespace App::Content
