/*
 * Assembles the garbage job out of graybox shapes, triggers and controllers: the truck's lifting
 * gear, the bag of trash, the street container, the landfill and the load gauge. The code here
 * only builds and wires; the behaviour sits in the components, whose fields receive the
 * transforms, colliders and effects made for them. FitOutGarbageTruck extends a root that is
 * already a road car, while the bag, the container and the landfill are templates made on first
 * request and shared afterwards. The measures of truck and container depend on each other, so a
 * change to one calls for a look at the other.
 */
#include "game/templates/GarbageTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/templates/CarTemplates.h"
#include "game/templates/Graybox.h"
#include "game/templates/Widgets.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/ui/kit/KitLabel.h"
#include "platform/ui/kit/KitProgressBar.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/garbage/AIPointController.h"
#include "vehicles/garbage/ContainerDetectorController.h"
#include "vehicles/garbage/ContainerParameters.h"
#include "vehicles/garbage/GarbageAudioController.h"
#include "vehicles/garbage/GarbageCapacity.h"
#include "vehicles/garbage/GarbageTruckAI.h"
#include "vehicles/garbage/GarbageTruckDetectionController.h"
#include "vehicles/garbage/GarbageTruckDispatching.h"
#include "vehicles/garbage/GarbageTruckManager.h"
#include "vehicles/garbage/LandfillController.h"
#include "vehicles/garbage/PlayerGarbageTruckControl.h"
#include "vehicles/garbage/TrashController.h"

namespace App::Content {

namespace {

using Engine::GameObject;
using Engine::PrimitiveMeshes;
using Engine::Transform;
namespace Garbage = Vehicles::Garbage;

constexpr glm::vec4 Steel{0.55f, 0.57f, 0.6f, 1.0f};
constexpr glm::vec4 CargoGreen{0.22f, 0.45f, 0.25f, 1.0f};
constexpr glm::vec4 ContainerGreen{0.15f, 0.38f, 0.2f, 1.0f};
constexpr glm::vec4 LidGrey{0.25f, 0.27f, 0.28f, 1.0f};
// Shared by the container's stop lines, the landfill's beacon pole and the beacon's light, so the
// job's signs on the road keep one colour.
constexpr glm::vec4 Marker{1.0f, 0.85f, 0.1f, 1.0f};
// Shared by the bag of trash, both falling garbage effects and the landfill's ground.
constexpr glm::vec4 Refuse{0.32f, 0.26f, 0.18f, 1.0f};
// The gauge's caption in the text tables.
constexpr int LoadCaptionText = 8200;

// A trigger box of its own object: on the layer rays pass through, so that wheels and the AI's rays do not
// take it for something solid.
Engine::BoxCollider* MakeTriggerBox(GameObject& holder, const glm::vec3& centre, const glm::vec3& size) {
    holder.SetLayer(Layers::IgnoreRaycast);
    auto* trigger = holder.AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetCenter(centre);
    trigger->SetSize(size);
    return trigger;
}

// An emitter that stays quiet until it is played. With a lifetime of one second the steady number
// of live particles is about the rate: 30 for the truck's falling garbage, 20 for the container's,
// 6 for the stink.
Engine::ParticleSystem* MakeParticles(const char* name, Transform& parent, const glm::vec3& at, const glm::vec4& colour,
                                      float rate) {
    auto* holder = MakeEmpty(name, parent, at);
    auto* particles = holder->AddComponent<Engine::ParticleSystem>();
    particles->Main().playOnAwake = false;
    particles->Main().startLifetime = 1.0f;
    particles->Main().startSpeed = 1.0f;
    particles->Main().startSize = 0.3f;
    particles->Main().startColor = colour;
    // World space leaves particles already in the air where they are, instead of dragging them
    // along when the truck moves.
    particles->Main().simulationSpace = Engine::ParticleSimulationSpace::World;
    particles->Emission().rateOverTime = rate;
    return particles;
}

// A bag of trash left on the road: it falls and stays until the player is far away.
const std::shared_ptr<Engine::Template>& TrashTemplate() {
    // The static is initialised on the first call, and later calls return the same shared
    // template. The builder works only on the root it is handed, so nothing is shared between
    // bags.
    static const auto trash = std::make_shared<Engine::Template>("Trash", [](GameObject& root) {
        constexpr glm::vec3 Size{0.4f, 0.35f, 0.4f};
        root.AddComponent<Engine::BoxCollider>()->SetSize(Size);
        root.AddComponent<Engine::Rigidbody>()->SetMass(2.0f);
        AddGrayboxVisual(root, PrimitiveMeshes::Box(), Size, glm::vec3(0.0f), Refuse);
        root.AddComponent<Garbage::TrashController>();
    });
    return trash;
}

// The car's sound holder becomes the truck's: the car's sources stay, the gear's join them.
void FitOutSounds(Vehicles::VehicleComponents& hub) {
    // The hub must already hold the car's sounds: the pointer is used without a check, so the road
    // car has to be built before this runs.
    Vehicles::CarSounds* car = hub.carSounds.Get();
    GameObject& holder = car->GameObject();
    auto* sounds = holder.AddComponent<Garbage::GarbageAudioController>();
    // The sources are taken over while the old component still exists; these assignments have to
    // stay ahead of its destruction below.
    sounds->idleEngine = car->idleEngine;
    sounds->crash = car->crash;
    sounds->horn = car->horn;
    sounds->openDoor = car->openDoor;
    sounds->closeDoor = car->closeDoor;
    sounds->recycle = AddVehicleSound(holder, "Audio/CarCrash");
    sounds->pitchforkUp = AddVehicleSound(holder, "Audio/EngineLowAccel", true);
    sounds->pitchforkDown = AddVehicleSound(holder, "Audio/EngineLowDecel", true);
    sounds->cargoUp = AddVehicleSound(holder, "Audio/EngineLowAccel", true);
    sounds->cargoDown = AddVehicleSound(holder, "Audio/EngineLowDecel", true);
    // Removed at once, so that the holder does not carry two sound components, and the hub is
    // pointed at the new one straight after, since its old reference has just lost its object.
    Engine::DestroyImmediate(car);
    hub.carSounds = sounds;
}

}  // namespace

// Expects a root built as a road car, with a VehicleComponents hub on it that is used without a
// check. Positions are in the truck's frame, with +Z ahead and the origin halfway along the body.
void FitOutGarbageTruck(GameObject& root) {
    Transform& truck = root.Transform();
    auto* hub = root.GetComponent<Vehicles::VehicleComponents>();
    // Half of 7.6, so the bumper is at z = 3.8 and the rear end at z = -3.8.
    constexpr float Front = GarbageTruckSize::Length / 2.0f;

    // The cargo box behind the cab, tipped by the gear.
    GameObject* gear = MakeEmpty("Gear", truck, glm::vec3(0.0f));
    // Centred at 2.35 and 1.7 high, the box spans heights 1.5 to 3.2, so its floor lies exactly on
    // a body of BodyHeight 1.5. Lengthwise it runs from z = -3.6 to 1.0.
    AddGrayboxVisual(*gear, PrimitiveMeshes::Box(), {GarbageTruckSize::Width, 1.7f, 4.6f}, {0.0f, 2.35f, -1.3f}, CargoGreen);
    auto* animator = gear->AddComponent<Engine::Animator>();
    animator->SetController(Engine::AnimatorController::Load("Animation/GarbageTruck"));

    // The pitchfork reaches ahead of the bumper; the container it lifts rides on it.
    GameObject* pitchfork = MakeEmpty("Pitchfork", truck, {0.0f, 0.6f, Front});
    // Each prong is 1.4 long and centred 0.7 ahead of the holder, so it starts at the bumper and
    // ends at z = 5.2. At 0.7 to either side both fit within the container's 1.8 width.
    for (float x : {-0.7f, 0.7f})
        AddGrayboxVisual(*pitchfork, PrimitiveMeshes::Box(), {0.15f, 0.1f, 1.4f}, {x, 0.0f, 0.7f}, Steel);
    GameObject* detectorObject = MakeEmpty("ContainerDetector", pitchfork->Transform(), glm::vec3(0.0f));
    // Reaches from the bumper to 2.4 ahead of it, a metre past the prong tips, so a container is
    // noticed before the prongs touch it. As a child of the pitchfork the box moves with it.
    MakeTriggerBox(*detectorObject, {0.0f, 0.4f, 1.2f}, {2.0f, 1.2f, 2.4f});
    detectorObject->AddComponent<Garbage::ContainerDetectorController>();

    auto* manager = root.AddComponent<Garbage::GarbageTruckManager>();
    manager->animator = animator;
    manager->containerPosition = &MakeEmpty("ContainerPosition", pitchfork->Transform(), {0.0f, 0.3f, 1.0f})->Transform();
    manager->trashPrefab = TrashTemplate();
    // 0.6 behind the rear end, at z = -4.4, which keeps a bag of 0.4 clear of the truck's own body
    // when it appears.
    manager->trashPosition = &MakeEmpty("TrashPosition", truck, {0.0f, 0.8f, -Front - 0.6f})->Transform();
    manager->effects.emplace_back(MakeParticles("FallingGarbage", truck, {0.0f, 1.2f, -Front}, Refuse, 30.0f));
    manager->Front = &MakeEmpty("Front", truck, {0.0f, 1.0f, Front})->Transform();
    manager->Back = &MakeEmpty("Back", truck, {0.0f, 1.0f, -Front})->Transform();

    FitOutSounds(*hub);
    hub->playerGarbageTruckControl = root.AddComponent<Garbage::PlayerGarbageTruckControl>();
    root.AddComponent<Garbage::GarbageTruckDispatching>();
    root.AddComponent<Garbage::GarbageTruckAI>();
}

// The root's origin is on the ground under the middle of the container, hence the half-height
// offsets of the collider and its visual. The parts are made first and handed to
// ContainerParameters at the end.
const std::shared_ptr<Engine::Template>& DumpsterTemplate() {
    static const auto dumpster = std::make_shared<Engine::Template>("Dumpster", [](GameObject& root) {
        // Local +X faces the road; the truck lifts it square to its own heading.
        constexpr glm::vec3 Body{1.2f, 1.3f, 1.8f};
        root.SetTag(Tags::Dumpster);
        Transform& dumpster = root.Transform();
        auto* body = root.AddComponent<Engine::BoxCollider>();
        body->SetCenter({0.0f, Body.y / 2.0f, 0.0f});
        body->SetSize(Body);
        AddGrayboxVisual(root, PrimitiveMeshes::Box(), Body, {0.0f, Body.y / 2.0f, 0.0f}, ContainerGreen);
        // The emptying sound, on the container itself.
        AddVehicleSound(root, "Audio/CarCrash");

        GameObject* lid = MakeEmpty("Lid", dumpster, {0.0f, Body.y, 0.0f});
        lid->AddComponent<Engine::Animator>()->SetController(Engine::AnimatorController::Load("Animation/Dumpster"));
        // The two doors split the lid along z: each is 0.9 deep and centred 0.45 from the middle,
        // so together they cover the full 1.8. Raising them by half their thickness rests them on
        // the body's top.
        GameObject* leftDoor = MakeEmpty("LeftDoor", lid->Transform(), {0.0f, 0.03f, -Body.z / 4.0f});
        AddGrayboxVisual(*leftDoor, PrimitiveMeshes::Box(), {Body.x, 0.06f, Body.z / 2.0f}, glm::vec3(0.0f), LidGrey);
        GameObject* rightDoor = MakeEmpty("RightDoor", lid->Transform(), {0.0f, 0.03f, Body.z / 4.0f});
        AddGrayboxVisual(*rightDoor, PrimitiveMeshes::Box(), {Body.x, 0.06f, Body.z / 2.0f}, glm::vec3(0.0f), LidGrey);

        GameObject* contact = MakeEmpty(Garbage::GarbageSettings::ContactColliderName.data(), dumpster, glm::vec3(0.0f));
        contact->SetTag(Tags::Dumpster);
        // The trigger is 0.3 larger than the solid body in each dimension, so it stands out 0.15
        // on every side and is entered before the body itself blocks the way.
        MakeTriggerBox(*contact, {0.0f, Body.y / 2.0f, 0.0f}, Body + glm::vec3(0.3f));

        // An AI truck comes in from across the road, stops with its pitchfork at the container and backs out.
        GameObject* approach = MakeEmpty(Garbage::GarbageSettings::AiPointName.data(), dumpster, {13.0f, 0.0f, 0.0f}, -90.0f);
        approach->SetTag(Tags::Dumpster);
        auto* point = approach->AddComponent<Garbage::AIPointController>();
        // A truck whose origin stops here has its bumper at 5.8 - 3.8 = 2.0 and its prong tips at
        // 2.0 - 1.4 = 0.6, just at the container's face (half of 1.2). Changing the truck's
        // length, the prongs or the body's depth means moving this point.
        point->finish = &MakeEmpty("Finish", dumpster, {5.8f, 0.0f, 0.0f}, -90.0f)->Transform();
        point->virtualBack = &MakeEmpty("VirtualBack", dumpster, {2.5f, 0.0f, 0.0f})->Transform();
        point->virtualLeft = &MakeEmpty("VirtualLeft", dumpster, {5.8f, 0.0f, -5.0f})->Transform();
        point->virtualRight = &MakeEmpty("VirtualRight", dumpster, {5.8f, 0.0f, 5.0f})->Transform();

        GameObject* truckDetector = MakeEmpty("TruckDetector", dumpster, glm::vec3(0.0f));
        // Covers x from 2.5 to 9.5 on the road side: the finish point at 5.8 is inside, the
        // approach point at 13 is outside.
        MakeTriggerBox(*truckDetector, {6.0f, 1.0f, 0.0f}, {7.0f, 2.0f, 4.0f});
        truckDetector->AddComponent<Garbage::GarbageTruckDetectionController>();

        auto* container = root.AddComponent<Garbage::ContainerParameters>();
        container->MainCollider = body;
        container->garbageTruckDetector = truckDetector;
        container->contactCollider = contact;
        container->leftDoor = &leftDoor->Transform();
        container->rightDoor = &rightDoor->Transform();
        container->effects.emplace_back(MakeParticles("FallingGarbage", dumpster, {0.0f, Body.y, 0.0f}, Refuse, 20.0f));
        Engine::ParticleSystem* stink = MakeParticles("Stink", dumpster, {0.0f, Body.y + 0.3f, 0.0f}, {0.5f, 0.6f, 0.2f, 0.4f}, 6.0f);
        // Its whole object starts switched off, unlike the falling garbage, which is merely not
        // playing.
        stink->GameObject().SetActive(false);
        container->stinkEffect = stink;
        // Two lines on the road that show the player where to stop.
        for (float z : {-1.3f, 1.3f}) {
            // The lines run from x = 1 to 6 with their centres 2.6 apart, slightly more than the
            // truck's width of 2.4, so a truck standing square fits between them. The side with
            // negative z counts as left.
            GameObject* line = MakeEmpty(z < 0.0f ? "LeftPulsingLine" : "RightPulsingLine", dumpster, {3.5f, 0.02f, z});
            AddGrayboxVisual(*line, PrimitiveMeshes::Box(), {5.0f, 0.02f, 0.15f}, glm::vec3(0.0f), Marker);
            line->SetActive(false);
            (z < 0.0f ? container->leftPulsingLine : container->rightPulsingLine) = line;
        }
    });
    return dumpster;
}

const std::shared_ptr<Engine::Template>& LandfillTemplate() {
    static const auto landfill = std::make_shared<Engine::Template>("Landfill", [](GameObject& root) {
        constexpr float Radius = 8.0f;
        root.SetTag(Tags::Dump);
        root.SetLayer(Layers::IgnoreRaycast);
        AddGrayboxVisual(root, PrimitiveMeshes::Box(), {2.0f * Radius, 0.05f, 2.0f * Radius}, {0.0f, 0.03f, 0.0f}, Refuse);
        auto* trigger = root.AddComponent<Engine::SphereCollider>();
        trigger->SetIsTrigger(true);
        // The visible ground is a square of 16 by 16, but the trigger is a sphere: the corners,
        // about 11.3 from the middle, look like landfill and lie outside it.
        trigger->SetRadius(Radius);
        trigger->SetCenter({0.0f, 1.0f, 0.0f});
        GameObject* beacon = MakeEmpty("Beacon", root.Transform(), {0.0f, 0.0f, Radius});
        AddGrayboxVisual(*beacon, PrimitiveMeshes::Box(), {0.3f, 5.0f, 0.3f}, {0.0f, 2.5f, 0.0f}, Marker);
        // Hangs under the beacon, just above its pole of 5, so that switching the beacon object
        // handed to the controller below takes the light with it.
        auto* light = MakeEmpty("Light", beacon->Transform(), {0.0f, 5.2f, 0.0f})->AddComponent<Engine::Light>();
        light->SetType(Engine::LightType::Point);
        light->SetColor(Marker);
        light->SetRange(20.0f);
        light->SetIntensity(3.0f);
        root.AddComponent<Garbage::LandfillController>()->Effect = beacon;
    });
    return landfill;
}

void BuildGarbageGauge() {
    GameObject* gauge = GameObject::Create("GarbageCapacity");
    // Kept inactive while it is put together and switched on as the last step, so that
    // GarbageCapacity does not start working before its slider and text are set.
    gauge->SetActive(false);
    // The kit's camera shows two units of height: the gauge sits under the top edge.
    GameObject* bar = GameObject::Create("LoadGauge", &gauge->Transform());
    bar->Transform().SetPosition({0.0f, 0.82f, 0.0f});
    auto* slider = bar->AddComponent<Engine::KitProgressBar>();
    slider->SetSize(0.5f, 0.04f);
    slider->SetColor(Widgets::ScreenColours::Accent);
    Engine::KitLabel* caption = Engine::KitLabel::AddChild(*gauge, "LoadCaption");
    caption->Transform().SetPosition({0.0f, 0.88f, 0.0f});
    // Label sizes are given in units of a screen 720 high, and the camera shows 2 units, so one
    // label unit is 2/720. The width of 300 becomes about 0.83 on screen.
    constexpr float CaptionUnit = 2.0f / 720.0f;
    caption->Transform().SetLocalScale({CaptionUnit, CaptionUnit, 1.0f});
    caption->SetSize(300.0f, 30.0f);
    caption->SetFontSize(22);
    caption->SetColor(Widgets::ScreenColours::Text);
    // The language has to be loaded before the next line reads the caption, because the text is
    // fetched once here and then stored in the label.
    LocalizationManager::Instance().LoadSystemLanguage();
    caption->SetText(LocalizationManager::Instance().GetText(LoadCaptionText));
    auto* capacity = gauge->AddComponent<GarbageCapacity>();
    capacity->slider = slider;
    capacity->text = &caption->GameObject();
    gauge->SetActive(true);
}

}  // namespace App::Content
