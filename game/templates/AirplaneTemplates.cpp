#include "game/templates/AirplaneTemplates.h"

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "foundation/catalogues/VehiclePrefabId.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/settings/SettingsManager.h"
#include "game/templates/EffectTemplates.h"
#include "game/templates/Graybox.h"
#include "game/templates/Widgets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Label.h"
#include "platform/ui/touch/TouchButton.h"
#include "special_vehicles/AirplaneManager.h"
#include "special_vehicles/airplane/AirplaneAudio.h"
#include "special_vehicles/airplane/AirplaneController.h"
#include "special_vehicles/airplane/AirplaneJetEffect.h"
#include "special_vehicles/airplane/AirplanePanel.h"
#include "special_vehicles/airplane/AirplanePropellerAnimator.h"
#include "special_vehicles/airplane/AirplaneWheel.h"
#include "special_vehicles/airplane/PlayerAirplaneController.h"
#include "vehicles/VehicleComponents.h"

namespace App::Content {

namespace {

using Vehicles::Airplane::AirplaneController;

constexpr float Mass = 1000.0f;
// Through the air the drag grows with speed (the flight model adds to this), so the top speed stays within
// the playable area's reach.
constexpr float AirDrag = 0.02f;
constexpr float SpinDrag = 0.05f;
constexpr float WheelRadius = 0.5f;
constexpr float SuspensionTravel = 0.5f;
constexpr float RollingResistance = 150.0f;
// Pulled fully back, the stick's air brakes stop a landing within the runway.
constexpr float AirBrakes = 8.0f;

// What sets the two kinds apart: how hard the engine pulls and how much the wings carry. Both lift off the
// runway at a little over 40 m/s, well within its length.
struct Performance {
    const char* id;
    float enginePower;
    float lift;
    glm::vec4 colour;
};
constexpr Performance Propeller{"Propeller", 18.0f, 0.006f, {0.85f, 0.2f, 0.15f, 1.0f}};
constexpr Performance Jet{"Jet", 28.0f, 0.0055f, {0.75f, 0.78f, 0.82f, 1.0f}};
constexpr glm::vec4 Dark{0.12f, 0.12f, 0.12f, 1.0f};
constexpr glm::vec4 Canopy{0.55f, 0.75f, 0.9f, 1.0f};
constexpr glm::vec4 ExhaustColour{1.0f, 0.55f, 0.15f, 0.9f};

// Positions in the airplane's frame: origin on the ground under the fuselage, +z forward.
constexpr glm::vec3 SeatAt{0.0f, 1.9f, 0.6f};
// Behind and above the tail, where the chase camera looks from.
constexpr glm::vec3 CameraPointAt{0.0f, 5.0f, -16.0f};
// On the left, beside the nose and ahead of the wing, so that the pilot stands clear of it.
constexpr glm::vec3 HandleAt{-1.6f, 0.0f, 2.6f};
// The wheels' tops (where their rays start) above the fuselage's underside, so that even a landing that
// bottoms the legs out leaves them above the ground; the mains well back, so that a hard pull on the runway
// does not drag the tail.
constexpr glm::vec3 NoseWheelAt{0.0f, 0.9f, 2.6f};
constexpr glm::vec3 CentreOfMassAt{0.0f, 1.2f, 0.4f};
constexpr glm::vec3 MainWheelsAt[] = {{-1.5f, 0.9f, -0.9f}, {1.5f, 0.9f, -0.9f}};

// The pilot's screen's texts.
constexpr int BorderWarningTextId = 8300;
constexpr int ResetTextId = 8301;

Engine::BoxCollider* AddBoxCollider(Engine::GameObject& owner, const glm::vec3& centre, const glm::vec3& size) {
    auto* box = owner.AddComponent<Engine::BoxCollider>();
    box->SetCenter(centre);
    box->SetSize(size);
    return box;
}

// The fuselage, wings and tail: solid, and drawn.
void BuildAirframe(Engine::GameObject& root, const glm::vec4& colour) {
    struct Piece {
        glm::vec3 centre, size;
    };
    constexpr Piece pieces[] = {
        {{0.0f, 1.4f, 0.0f}, {1.4f, 1.2f, 7.0f}},    // fuselage
        {{0.0f, 1.3f, 0.2f}, {9.0f, 0.15f, 1.8f}},   // wings
        {{0.0f, 1.6f, -3.2f}, {3.2f, 0.12f, 0.9f}},  // tailplane
        {{0.0f, 2.4f, -3.2f}, {0.12f, 1.4f, 0.9f}},  // fin
    };
    for (const Piece& piece : pieces) {
        AddBoxCollider(root, piece.centre, piece.size);
        AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), piece.size, piece.centre, colour);
    }
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {1.0f, 0.5f, 1.4f}, {0.0f, 2.2f, 0.8f}, Canopy);
}

void AddWheel(Engine::Transform& airplane, const char* name, const glm::vec3& at) {
    Engine::GameObject* wheel = MakeEmpty(name, airplane, at);
    wheel->SetLayer(Layers::Impact);
    auto* collider = wheel->AddComponent<Engine::WheelCollider>();
    collider->SetRadius(WheelRadius);
    collider->SetSuspensionDistance(SuspensionTravel);
    collider->SetSuspensionSpring({80000.0f, 8000.0f, 0.5f});
    // The wheels' own rolling resistance: nothing against the engine, but a parked airplane stays put and a
    // landing one rolls out on the runway.
    collider->SetBrakeTorque(RollingResistance);
    wheel->AddComponent<Vehicles::Airplane::AirplaneWheel>();
    // Drawn where the leg holds it at rest, halfway down its travel.
    AddGrayboxVisual(*wheel, Engine::PrimitiveMeshes::Cylinder(), {0.25f, 2.0f * WheelRadius, 2.0f * WheelRadius},
                     {0.0f, -SuspensionTravel / 2.0f, 0.0f}, Dark);
    if (Engine::Transform* visual = wheel->Transform().Find("Visual"))
        visual->SetLocalRotation(Engine::Mathf::Euler(0.0f, 0.0f, 90.0f));
}

Engine::AudioSource* AddSound(Engine::GameObject& root, const char* clip, bool loop, float volume) {
    auto* source = root.AddComponent<Engine::AudioSource>();
    source->SetClip(Engine::AudioClip::Load(clip));
    source->SetLoop(loop);
    source->SetPlayOnAwake(false);
    source->SetVolume(volume);
    source->SetSpatialBlend(1.0f);
    return source;
}

// The blades turn about the nose's axis; the blurred disc replaces them at speed.
void AddPropeller(Engine::GameObject& root) {
    Engine::GameObject* blades = MakeEmpty("Propeller", root.Transform(), {0.0f, 1.4f, 3.6f});
    AddGrayboxVisual(*blades, Engine::PrimitiveMeshes::Box(), {2.4f, 0.2f, 0.08f}, glm::vec3(0.0f), Dark);
    Engine::GameObject* disc = MakeEmpty("PropellerBlur", root.Transform(), {0.0f, 1.4f, 3.62f});
    AddGrayboxVisual(*disc, Engine::PrimitiveMeshes::Cylinder(), {2.4f, 0.01f, 2.4f}, glm::vec3(0.0f),
                     {0.2f, 0.2f, 0.2f, 0.35f});
    if (Engine::Transform* visual = disc->Transform().Find("Visual"))
        visual->SetLocalRotation(Engine::Mathf::Euler(90.0f, 0.0f, 0.0f));
    auto* animator = root.AddComponent<Player::AirplanePropellerAnimator>();
    animator->m_PropellorModel = blades->Transform().Find("Visual");
    animator->m_PropellorBlur = disc->Transform().Find("Visual");
}

// Two exhausts at the tail, pointing back.
void AddJets(Engine::GameObject& root) {
    const ParticleLook exhaust{ExhaustColour, 0.8f, 0.4f, 12.0f, 60.0f, 4.0f, true};
    for (float side : {-0.4f, 0.4f}) {
        Engine::GameObject* nozzle = MakeEmpty("JetNozzle", root.Transform(), {side, 1.3f, -3.6f}, 180.0f);
        Engine::ParticleSystem& particles = AddParticles(nozzle->Transform(), "Jet", exhaust);
        // Along the nozzle's own forward, which looks back.
        particles.Transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        particles.GameObject().AddComponent<Vehicles::Airplane::AirplaneJetEffect>()->minColour = {1.0f, 0.9f, 0.7f, 0.2f};
    }
}

void BuildAirplane(Engine::GameObject& root, const Performance& kind) {
    root.SetTag(Tags::Vehicle);
    root.SetLayer(Layers::Impact);
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(Mass);
    body->SetDrag(AirDrag);
    body->SetAngularDrag(SpinDrag);
    BuildAirframe(root, kind.colour);
    Engine::Transform& airplane = root.Transform();
    AddWheel(airplane, "NoseWheel", NoseWheelAt);
    for (const glm::vec3& at : MainWheelsAt) AddWheel(airplane, "MainWheel", at);

    auto* handle = MakeEmpty("Handle Trigger", airplane, HandleAt, 90.0f);
    handle->SetTag(Tags::HandleTrigger);
    handle->SetLayer(Layers::IgnoreRaycast);
    AddBoxCollider(*handle, {0.0f, 1.0f, 0.0f}, {1.4f, 2.0f, 1.4f})->SetIsTrigger(true);

    auto* health = root.AddComponent<Health>();
    auto* audio = root.AddComponent<Vehicles::Airplane::AirplaneAudio>();
    audio->m_EngineAudio = AddSound(root, "Audio/EngineHighAccel", true, 0.8f);
    audio->m_WindAudio = AddSound(root, "Audio/EngineLowDecel", true, 0.5f);
    audio->m_CrashAudio = AddSound(root, "Audio/CarCrash", false, 1.0f);
    root.AddComponent<VehiclePrefabId>()->tid = kind.id;

    auto* flight = root.AddComponent<AirplaneController>();
    // Between the wheels: the colliders' own centre would lean it on its handle's trigger side.
    flight->m_CenterOfMass = &MakeEmpty("CenterOfMass", airplane, CentreOfMassAt)->Transform();
    flight->m_MaxEnginePower = kind.enginePower;
    flight->m_Lift = kind.lift;
    flight->m_AirBrakesEffect = AirBrakes;
    flight->airplaneBounds = {{0.0f, 1.6f, 0.0f}, {4.5f, 1.6f, 3.6f}};
    auto* manager = root.AddComponent<SpecialVehicles::AirplaneManager>();
    root.AddComponent<Player::PlayerAirplaneController>();

    auto* hub = root.AddComponent<Vehicles::VehicleComponents>();
    hub->type = VehicleType::Airplane;
    hub->displayName = kind.id;
    hub->handleTrigger = &handle->Transform();
    hub->sitPoint = &MakeEmpty("Sit Point", airplane, SeatAt)->Transform();
    hub->cameraTarget = &MakeEmpty("CameraTarget", airplane, CameraPointAt)->Transform();
    hub->health = health;
    hub->airplaneManager = manager;
}

}  // namespace

const std::shared_ptr<Engine::Template>& PropellerAirplaneTemplate() {
    static const auto made = std::make_shared<Engine::Template>(Propeller.id, [](Engine::GameObject& root) {
        BuildAirplane(root, Propeller);
        AddPropeller(root);
    });
    return made;
}

const std::shared_ptr<Engine::Template>& JetAirplaneTemplate() {
    static const auto made = std::make_shared<Engine::Template>(Jet.id, [](Engine::GameObject& root) {
        BuildAirplane(root, Jet);
        AddJets(root);
    });
    return made;
}

void RegisterAirplaneTemplates() {
    for (const auto& [id, made] : {std::pair{Propeller.id, PropellerAirplaneTemplate()}, std::pair{Jet.id, JetAirplaneTemplate()}}) {
        const VehicleSettingsItem* entry = SettingsManager::VehicleSettings()[id];
        if (entry && !entry->DeformablePrefab().empty()) Engine::Resources::RegisterTemplate(entry->DeformablePrefab(), made);
    }
}

void BuildAirplanePanel(Engine::GameObject& switcher) {
    Engine::GameObject* screen = Widgets::MakeScreen("AirplanePanel", &switcher.Transform());
    screen->SetActive(false);
    auto* panel = screen->AddComponent<GUI::AirplanePanel>();
    const LocalizationManager& texts = LocalizationManager::Instance();
    Engine::GameObject* warning =
        Widgets::MakeCentredLabel(screen->Transform(), "BorderWarning", texts.GetText(BorderWarningTextId), 36, 180.0f);
    Engine::GameObject* countdown = Widgets::MakeCentredLabel(screen->Transform(), "BorderCountdown", "", 64, 120.0f);
    panel->textWarning = warning;
    panel->textCountdown = countdown->GetComponent<Engine::Label>();
    // At the right edge above the other buttons: on touch it is pressed, at a desktop I does the same.
    constexpr float ButtonSize = 110.0f;
    Engine::GameObject* reset =
        Widgets::MakeWidget(screen->Transform(), std::string(InputUtils::AirplaneReset.ButtonName()), {1.0f, 0.0f},
                            {-40.0f, 40.0f + 4.0f * (ButtonSize + 12.0f)}, {ButtonSize, ButtonSize});
    reset->AddComponent<Engine::TouchButton>()->SetCaption(texts.GetText(ResetTextId));
    panel->buttonReset = reset;
}

}  // namespace App::Content
