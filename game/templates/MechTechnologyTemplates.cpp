#include "game/templates/MechTechnologyTemplates.h"

#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "game/templates/Graybox.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "special_vehicles/mech/JetControl.h"
#include "special_vehicles/mech/MechJetpack.h"
#include "special_vehicles/mech/MechRoller.h"
#include "special_vehicles/mech/MechSounds.h"
#include "special_vehicles/mech/MechTechnology.h"

namespace App::Content {
namespace {

constexpr glm::vec4 JetFlame{1.0f, 0.55f, 0.1f, 1.0f};
constexpr glm::vec4 WheelColour{0.1f, 0.1f, 0.1f, 1.0f};

// In the mech's frame: origin between the feet on the ground, +z forward. The jets hang behind the cabin.
constexpr glm::vec3 JetsAt[] = {{-0.6f, 2.2f, -1.1f}, {0.6f, 2.2f, -1.1f}};
constexpr glm::vec3 JetFlameSize{0.35f, 0.9f, 0.35f};
// One wheel beneath each foot, just above the ground.
constexpr glm::vec3 WheelsAt[] = {{-0.7f, 0.25f, 0.0f}, {0.7f, 0.25f, 0.0f}};
constexpr glm::vec3 WheelSize{0.5f, 0.2f, 0.5f};

// The jetpack's forces, per kilogram of the mech, so that any mech flies alike: a launch at 10 m/s climbs some
// 5 m, well beyond the 1 m within which it lands; the fly buttons climb and sink at 8 m/s^2; a full stick pushes
// at 10 m/s^2, which the flight's drag of 1 holds to about 10 m/s.
constexpr float LaunchSpeed = 10.0f;
constexpr float ClimbAcceleration = 8.0f;
constexpr float PushAcceleration = 10.0f;

SpecialVehicles::MechSounds& SoundsOf(Engine::GameObject& mech) {
    auto* sounds = mech.GetComponentInChildren<SpecialVehicles::MechSounds>(true);
    if (!sounds) throw std::logic_error("mech '" + mech.Name() + "' gets an add-on before its MechSounds");
    return *sounds;
}

Engine::AudioSource* AddLoop(Engine::GameObject& owner, const char* clip) {
    auto* source = owner.AddComponent<Engine::AudioSource>();
    source->SetClip(Engine::AudioClip::Load(clip));
    source->SetLoop(true);
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    return source;
}

// The switch's clunks, played on the mech's Effects source.
void SetUp(SpecialVehicles::MechTechnology& technology, SpecialVehicles::MechSounds& sounds) {
    if (!sounds.Effects) {
        auto* effects = sounds.GameObject().AddComponent<Engine::AudioSource>();
        effects->SetPlayOnAwake(false);
        effects->SetSpatialBlend(1.0f);
        sounds.Effects = effects;
    }
    technology.activationSound = Engine::AudioClip::Load("Audio/CarDoorClose");
    technology.deactivationSound = Engine::AudioClip::Load("Audio/CarDoorOpen");
}

}  // namespace

void AddMechJetpack(Engine::GameObject& mech) {
    SpecialVehicles::MechSounds& sounds = SoundsOf(mech);
    auto* jetpack = mech.AddComponent<SpecialVehicles::MechJetpack>();
    SetUp(*jetpack, sounds);
    jetpack->launchSound = Engine::AudioClip::Load("Audio/EngineHighAccel");
    if (const auto* body = mech.GetComponent<Engine::Rigidbody>()) {
        const float mass = body->Mass();
        jetpack->LaunchForce = mass * LaunchSpeed;
        jetpack->UpForce = jetpack->DownForce = mass * ClimbAcceleration;
        // The push is MoveForce x the stick x the add-on's speed scale.
        jetpack->MoveForce = mass * PushAcceleration / jetpack->MaxForwardSpeed();
    }
    int index = 0;
    for (const glm::vec3& at : JetsAt) {
        const std::string name = "Jet" + std::to_string(++index);
        Engine::GameObject* jet = MakeEmpty(name.c_str(), mech.Transform(), at);
        AddGrayboxVisual(*jet, Engine::PrimitiveMeshes::Cylinder(), JetFlameSize, {0.0f, -JetFlameSize.y / 2.0f, 0.0f},
                         JetFlame);
        AddLoop(*jet, "Audio/EngineHighAccel");
        jet->AddComponent<SpecialVehicles::JetControl>();
    }
}

void AddMechRoller(Engine::GameObject& mech) {
    SpecialVehicles::MechSounds& sounds = SoundsOf(mech);
    SetUp(*mech.AddComponent<SpecialVehicles::MechRoller>(), sounds);
    if (!sounds.Roller) sounds.Roller = AddLoop(sounds.GameObject(), "Audio/EngineLowAccel");
    Engine::GameObject* wheels = MakeEmpty("RollerWheels", mech.Transform(), glm::vec3(0.0f));
    for (const glm::vec3& at : WheelsAt)
        AddGrayboxVisual(*wheels, Engine::PrimitiveMeshes::Cylinder(), WheelSize, at, WheelColour);
}

}  // namespace App::Content
