#include "game/templates/WantedLevel.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "ai/AIMechSpawner.h"
#include "ai/AITankSpawner.h"
#include "foundation/classification/Tags.h"
#include "foundation/scene/CameraSounds.h"
#include "game/templates/Widgets.h"
#include "gui/CrimeMeter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "player/wanted/CrimeManager.h"

namespace App::Content {

namespace {

// A punch or two is forgiven, a killing gives a star at once, and a spree reaches the war vehicles.
const std::vector<float> StarThresholds{50.0f, 150.0f, 300.0f, 600.0f};

constexpr int StarCount = 4;
constexpr float StarSize = 34.0f;
constexpr float StarSpacing = 42.0f;
constexpr glm::vec4 StarColour{0.96f, 0.74f, 0.18f, 1.0f};

// A siren sweeping between two pitches, made here because the game ships no alarm recording.
std::shared_ptr<Engine::AudioClip> MakeAlarm() {
    constexpr int frequency = 22050;
    constexpr float seconds = 1.6f, low = 600.0f, high = 900.0f, sweepsPerSecond = 1.25f;
    std::vector<float> samples(static_cast<std::size_t>(seconds * frequency));
    float phase = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / frequency;
        const float sweep = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * sweepsPerSecond * t);
        phase += 2.0f * std::numbers::pi_v<float> * (low + (high - low) * sweep) / frequency;
        samples[i] = 0.4f * std::sin(phase);
    }
    return Engine::AudioClip::Create("Alarm", std::move(samples), 1, frequency);
}

// Out of the player's reach at once, but near enough to be on him in a few seconds, and within the city's
// blocks from most of its streets.
constexpr AI::SpawnConfig WarVehicleArrival{30.0f, 40.0f};

// The spawners read their distances when they are made, so they are set on an inactive object.
template <class Spawner>
void BuildWarVehicleSpawner(const char* name) {
    Engine::GameObject* holder = Engine::GameObject::Create(name);
    holder->SetActive(false);
    holder->AddComponent<Spawner>()->Config = WarVehicleArrival;
    holder->SetActive(true);
}

void BuildCameraSounds() {
    Engine::GameObject* camera = Engine::FindWithTag(Tags::MainCamera);
    if (!camera) {
        Engine::Debug::LogError("The wanted level found no camera for its sounds.");
        return;
    }
    Engine::GameObject::Create(Util::CameraSounds::SourceName, &camera->Transform())->AddComponent<Engine::AudioSource>();
    camera->AddComponent<Util::CameraSounds>();
}

void BuildCrimeMeter() {
    Engine::GameObject* hud = Engine::FindObject("SharedGui");
    if (!hud) {
        Engine::Debug::LogError("The wanted level found no HUD for its stars.");
        return;
    }
    Engine::GameObject* meter = Widgets::MakeWidget(hud->Transform(), "CrimeMeter", {1.0f, 1.0f}, {-150.0f, -40.0f},
                                                    {StarSpacing * StarCount, StarSize});
    meter->SetActive(false);
    auto* crimeMeter = meter->AddComponent<GUI::CrimeMeter>();
    for (int i = 0; i < StarCount; ++i) {
        const float x = (static_cast<float>(i) - (StarCount - 1) / 2.0f) * StarSpacing;
        Engine::Image* star =
            Widgets::MakePanel(meter->Transform(), "Star" + std::to_string(i + 1), {x, 0.0f}, glm::vec2(StarSize), StarColour);
        star->GameObject().SetActive(false);
        crimeMeter->stars.emplace_back(&star->GameObject());
    }
    meter->SetActive(true);
}

}  // namespace

void BuildWantedLevel() {
    BuildWarVehicleSpawner<AI::AIMechSpawner>("AIMechSpawner");
    BuildWarVehicleSpawner<AI::AITankSpawner>("AITankSpawner");
    BuildCameraSounds();
    Engine::GameObject* holder = Engine::GameObject::Create("CrimeManager");
    holder->SetActive(false);
    auto* crime = holder->AddComponent<Player::CrimeManager>();
    crime->criminalityTresholds = StarThresholds;
    crime->Alarm = MakeAlarm();
    holder->SetActive(true);
    BuildCrimeMeter();
}

}  // namespace App::Content
