/*
 * Builds the street lamp in two forms, standing and broken, from the same shape and mass, so that
 * one can take the other's place without a visible jump. The standing form is held still and
 * carries a reference to the broken template; the broken one is left to the physics and carries
 * the crash sound. Each template is made once, on first request, and shared from then on.
 */
#include "game/templates/StreetPropTemplates.h"

#include <glm/glm.hpp>

#include "combat/BreakableItemInstantiate.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "game/templates/Graybox.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "vehicles/deformations/Destroy.h"

namespace App::Content {

namespace {
constexpr glm::vec4 Iron{0.20f, 0.21f, 0.23f, 1.0f};
constexpr glm::vec4 LampGlow{1.0f, 0.93f, 0.70f, 1.0f};
constexpr float LampHeight = 5.5f;
constexpr float LampReach = 1.4f;
constexpr float LampMass = 150.0f;

// The pole with its collider, the arm and the lamp head: the same shape standing and broken.
void BuildLampShape(Engine::GameObject& root) {
    auto* pole = root.AddComponent<Engine::BoxCollider>();
    pole->SetSize({0.2f, LampHeight, 0.2f});
    // Half the height as centre puts the foot at the object's origin: the box runs from 0 to 5.5.
    pole->SetCenter({0.0f, LampHeight / 2.0f, 0.0f});
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Cylinder(), {0.16f, LampHeight / 2.0f, 0.16f},
                     {0.0f, LampHeight / 2.0f, 0.0f}, Iron);
    // Centred at half its reach, the arm runs from the pole at z = 0 out to 1.4, where the lamp
    // head sits.
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {0.1f, 0.1f, LampReach},
                     {0.0f, LampHeight - 0.1f, LampReach / 2.0f}, Iron);
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {0.3f, 0.12f, 0.6f}, {0.0f, LampHeight - 0.2f, LampReach},
                     LampGlow);
}

// Returns the body so that the standing lamp can go on to make it kinematic; the broken one keeps
// it as it is.
Engine::Rigidbody& AddLampBody(Engine::GameObject& root) {
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(LampMass);
    return *body;
}

void BuildBrokenStreetLamp(Engine::GameObject& root) {
    BuildLampShape(root);
    AddLampBody(root);
    auto* crash = root.AddComponent<Engine::AudioSource>();
    crash->SetPlayOnAwake(false);
    crash->SetSpatialBlend(1.0f);
    crash->SetMaxDistance(60.0f);
    crash->SetClip(Engine::AudioClip::Load("Audio/CarCrash"));
    // The fallen lamp lies where it fell while anyone can see it.
    root.AddComponent<Vehicles::Deformations::Destroy>();
}

void BuildStreetLamp(Engine::GameObject& root) {
    root.SetTag(Tags::Lamp);
    BuildLampShape(root);
    // Kinematic, so gravity and collisions do not move it.
    AddLampBody(root).SetIsKinematic(true);
    // Blasts reach only what can be hurt; the lamp's health itself decides nothing.
    root.AddComponent<Health>();
    root.AddComponent<Vehicles::BreakableItemInstantiate>()->Prefab = BrokenStreetLampTemplate();
}
}  // namespace

// The reference stays valid for the rest of the program, as the static is set once and never
// replaced.
const std::shared_ptr<Engine::Template>& StreetLampTemplate() {
    static const auto lamp = std::make_shared<Engine::Template>("StreetLamp", BuildStreetLamp);
    return lamp;
}

const std::shared_ptr<Engine::Template>& BrokenStreetLampTemplate() {
    static const auto broken = std::make_shared<Engine::Template>("BrokenStreetLamp", BuildBrokenStreetLamp);
    return broken;
}

}  // namespace App::Content
