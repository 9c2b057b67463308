#include "game/templates/ContinuousGunTemplates.h"

#include <glm/glm.hpp>

#include "combat/guns/BeamWeapon.h"
#include "combat/guns/FlamethrowerWeapon.h"
#include "combat/magic/FrostBeam.h"
#include "foundation/classification/Layers.h"
#include "foundation/effects/ParticlesGroup.h"
#include "foundation/physics/TriggerStaySensor.h"
#include "game/templates/AbilityTemplates.h"
#include "game/templates/EffectTemplates.h"
#include "game/templates/Graybox.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/PrimitiveMeshes.h"

namespace App::Content {

namespace {
constexpr glm::vec3 FlamethrowerBody{0.12f, 0.16f, 0.7f};
constexpr glm::vec4 TankRed{0.55f, 0.12f, 0.08f, 1.0f};
constexpr glm::vec3 BeamGunBody{0.07f, 0.12f, 0.45f};
constexpr glm::vec4 BeamGunGrey{0.4f, 0.42f, 0.48f, 1.0f};
constexpr glm::vec4 BeamGlow{0.4f, 0.8f, 1.0f, 0.7f};
constexpr float BeamRange = 20.0f;
// The frost reaches a little beyond the thin glowing rod, so that a pedestrian it is pointed at stands in it.
constexpr float FrostWidth = 0.8f;
// The flame is as wide as a person's shoulders, so it reaches a pedestrian it is pointed at.
constexpr float FlameWidth = 0.8f;

// The flames leave the nozzle forwards: the particle systems rise along their object's up.
constexpr ParticleLook NozzleFlames{{1.0f, 0.55f, 0.1f, 0.8f}, 0.6f, 0.6f, 20.0f, 120.0f, 8.0f, false};

// A trigger volume of the given cross-section, one unit long in the holder's frame unless stretched, that stays
// out of the rays' way.
Engine::GameObject& AddTriggerVolume(Engine::Transform& holder, const char* name, float width, float length) {
    auto* volume = Engine::GameObject::Create(name, &holder);
    volume->SetLayer(Layers::IgnoreRaycast);
    auto* box = volume->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({width, width, length});
    box->SetCenter({0.0f, 0.0f, length * 0.5f});
    volume->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    return *volume;
}

// The barrel of both guns runs along the hand's forward; the muzzle is at its end.
Engine::Transform& AddMuzzle(Engine::GameObject& root, const glm::vec3& body, const glm::vec4& colour) {
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), body, {0.0f, 0.0f, body.z * 0.5f}, colour);
    auto* muzzle = Engine::GameObject::Create("Muzzle", &root.Transform());
    muzzle->Transform().SetLocalPosition({0.0f, 0.0f, body.z});
    return muzzle->Transform();
}

void BuildFlamethrower(Engine::GameObject& root) {
    auto* audio = root.AddComponent<Engine::AudioSource>();
    audio->SetPlayOnAwake(false);
    audio->SetSpatialBlend(1.0f);
    Engine::Transform& outer = AddMuzzle(root, FlamethrowerBody, TankRed);

    // The flame's length, its local z scale, stretches the volume.
    Engine::GameObject* flame = &AddTriggerVolume(outer, "Flame", FlameWidth, 1.0f);
    flame->SetActive(false);

    auto* particles = Engine::GameObject::Create("FlameParticles", &outer);
    particles->Transform().SetLocalRotation(glm::quat(glm::vec3(glm::radians(90.0f), 0.0f, 0.0f)));
    AddParticles(particles->Transform(), "Flames", NozzleFlames);

    auto* weapon = root.AddComponent<Combat::FlamethrowerWeapon>();
    weapon->flameOuter = &outer;
    weapon->flameCollider = flame->AddComponent<TriggerStaySensor>();
    weapon->flameParticles = particles->AddComponent<Particles::ParticlesGroup>();
    weapon->layerMask = (1 << Layers::Default) | (1 << Layers::Ground);
}

void BuildBeamGun(Engine::GameObject& root) {
    root.AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
    Engine::Transform& muzzle = AddMuzzle(root, BeamGunBody, BeamGunGrey);
    // The beam freezes what it touches while the gun switches it on.
    Engine::GameObject* beam = &AddTriggerVolume(muzzle, "Beam", FrostWidth, BeamRange);
    AddGrayboxVisual(*beam, Engine::PrimitiveMeshes::Box(), {0.04f, 0.04f, BeamRange}, {0.0f, 0.0f, BeamRange * 0.5f},
                     BeamGlow);
    beam->AddComponent<Combat::FrostBeam>()->frostEffect = IceCrystalTemplate();
    auto* weapon = root.AddComponent<Combat::BeamWeapon>();
    weapon->gunName = "Beam";
    weapon->beam = beam;
    weapon->range = BeamRange;
}
}  // namespace

// Made on first use and kept, since a template's identity is its address.
const std::shared_ptr<Engine::Template>& FlamethrowerTemplate() {
    static const auto flamethrower = std::make_shared<Engine::Template>("Flamethrower", BuildFlamethrower);
    return flamethrower;
}

const std::shared_ptr<Engine::Template>& BeamTemplate() {
    static const auto beam = std::make_shared<Engine::Template>("Beam", BuildBeamGun);
    return beam;
}

}  // namespace App::Content
