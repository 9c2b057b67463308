/*
 * Builds the objects the garbage tests work on: the truck's gear, street containers, the load
 * gauge and the player. Apart from the player, each is assembled on an inactive root and switched
 * on once its references are set, so its components first become active fully wired. The
 * containers, gauge and player come ready to use, while GearRig leaves its truck inactive until
 * Activate is called, which lets a test add more components first.
 */
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/kit/KitProgressBar.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/garbage/AIPointController.h"
#include "vehicles/garbage/ContainerDetectorController.h"
#include "vehicles/garbage/ContainerParameters.h"
#include "vehicles/garbage/GarbageAudioController.h"
#include "vehicles/garbage/GarbageCapacity.h"
#include "vehicles/garbage/GarbageSettings.h"
#include "vehicles/garbage/GarbageTruckManager.h"

namespace App::Vehicles::Garbage::Testing {

// A garbage truck's gear without a car under it: the hub with the truck's sound set, the mode switch, the
// gear with its animator, pitchfork detector, trash and the drain effects. Built inactive: Activate makes it.
struct GearRig {
    Engine::GameObject* truck = nullptr;
    VehicleModesHandler* modes = nullptr;
    GarbageTruckManager* manager = nullptr;
    ContainerDetectorController* detector = nullptr;
    GarbageAudioController* audio = nullptr;
    Engine::Animator* animator = nullptr;
    // How many trash objects the gear has dropped.
    std::shared_ptr<int> trashMade = std::make_shared<int>(0);

    // Wires the parts to each other by hand: the hub gets the sounds and the mode switch, the
    // manager its animator, attachment points and trash template. The mode is set before
    // activation, so the truck starts out in it.
    explicit GearRig(VehicleMode mode, const glm::vec3& at = glm::vec3(0.0f)) {
        truck = Engine::GameObject::Create("GarbageTruck");
        truck->SetActive(false);
        truck->SetTag(Tags::Vehicle);
        truck->Transform().SetPosition(at);
        auto* hub = truck->AddComponent<VehicleComponents>();
        auto* sounds = Engine::GameObject::Create("Sounds", &truck->Transform());
        audio = sounds->AddComponent<GarbageAudioController>();
        // Each of the five sound slots gets an AudioSource of its own, all on the one Sounds
        // object.
        for (auto* source : {&audio->recycle, &audio->pitchforkUp, &audio->pitchforkDown, &audio->cargoUp, &audio->cargoDown})
            *source = sounds->AddComponent<Engine::AudioSource>();
        hub->carSounds = audio;
        modes = truck->AddComponent<VehicleModesHandler>();
        modes->mode = mode;
        hub->vehicleModesHandler = modes;
        auto* fork = Engine::GameObject::Create("ContainerDetector", &truck->Transform());
        detector = fork->AddComponent<ContainerDetectorController>();
        auto* gear = Engine::GameObject::Create("Gear", &truck->Transform());
        animator = gear->AddComponent<Engine::Animator>();
        animator->SetController(Engine::AnimatorController::Load("Animation/GarbageTruck"));
        manager = truck->AddComponent<GarbageTruckManager>();
        manager->animator = animator;
        // The container's place hangs under the detector's object and so moves with it, while the
        // trash position is fixed to the truck itself.
        manager->containerPosition = &Engine::GameObject::Create("ContainerPosition", &fork->Transform())->Transform();
        manager->trashPosition = &Engine::GameObject::Create("TrashPosition", &truck->Transform())->Transform();
        // The callback holds its own share of the counter, so counting stays valid even if the
        // template outlives the rig, and a copy of the rig reads the same count.
        manager->trashPrefab =
            std::make_shared<Engine::Template>("Trash", [made = trashMade](Engine::GameObject&) { ++*made; });
        manager->Front = &Engine::GameObject::Create("Front", &truck->Transform())->Transform();
        // Front and Back lie on the truck's z axis, 7.6 m apart, which is what lets a test choose
        // the end that points at the landfill just by placing the truck.
        manager->Front->SetLocalPosition({0.0f, 0.0f, 3.8f});
        manager->Back = &Engine::GameObject::Create("Back", &truck->Transform())->Transform();
        manager->Back->SetLocalPosition({0.0f, 0.0f, -3.8f});
    }

    void Activate() { truck->SetActive(true); }
};

// A street container named as the job offers it, with its AI point, its lid animator and its contact
// collider; standing at the point, turned by the yaw.
inline ContainerParameters* MakeContainer(const glm::vec3& at, float yaw = 90.0f, Engine::Transform* parent = nullptr) {
    auto* root = Engine::GameObject::Create(std::string(GarbageSettings::ReallyDumpsterName), parent);
    root->SetActive(false);
    root->SetTag(Tags::Dumpster);
    // The default yaw of 90 degrees turns local +x to world -z, the side the AI point and the
    // finish lie on. For a container at z = 10 the point, 13 m out, is at z = -3 and the finish,
    // 5.8 m out, at z = 4.2.
    root->Transform().SetPositionAndRotation(at, Engine::Mathf::Euler(0.0f, yaw, 0.0f));
    auto* body = root->AddComponent<Engine::BoxCollider>();
    body->SetSize({1.2f, 1.3f, 1.8f});
    root->AddComponent<Engine::AudioSource>();
    auto* lid = Engine::GameObject::Create("Lid", &root->Transform());
    lid->AddComponent<Engine::Animator>()->SetController(Engine::AnimatorController::Load("Animation/Dumpster"));
    auto* contact = Engine::GameObject::Create(std::string(GarbageSettings::ContactColliderName), &root->Transform());
    // The contact collider and the AI point carry the same tag as the root, so a lookup by that
    // tag can meet three objects for one container.
    contact->SetTag(Tags::Dumpster);
    contact->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    auto* point = Engine::GameObject::Create(std::string(GarbageSettings::AiPointName), &root->Transform());
    point->SetTag(Tags::Dumpster);
    point->Transform().SetLocalPosition({13.0f, 0.0f, 0.0f});
    auto* ai = point->AddComponent<AIPointController>();
    ai->finish = &Engine::GameObject::Create("Finish", &root->Transform())->Transform();
    ai->finish->SetLocalPosition({5.8f, 0.0f, 0.0f});
    auto* container = root->AddComponent<ContainerParameters>();
    container->MainCollider = body;
    container->contactCollider = contact;
    auto* stink = Engine::GameObject::Create("Stink", &root->Transform());
    stink->SetActive(false);
    container->stinkEffect = stink->AddComponent<Engine::ParticleSystem>();
    // Walks the addresses of the two members, so that each gets a line object of its own, hidden
    // at first.
    for (auto* line : {&container->leftPulsingLine, &container->rightPulsingLine}) {
        *line = Engine::GameObject::Create("PulsingLine", &root->Transform());
        (*line)->SetActive(false);
    }
    // Stays last: the collider, contact, stink and line references must be in place before the
    // container becomes active.
    root->SetActive(true);
    return container;
}

// The HUD's load gauge with its bar and caption.
inline GarbageCapacity* MakeGauge() {
    auto* root = Engine::GameObject::Create("GarbageCapacity");
    root->SetActive(false);
    auto* gauge = root->AddComponent<GarbageCapacity>();
    gauge->slider = Engine::GameObject::Create("Bar", &root->Transform())->AddComponent<Engine::KitProgressBar>();
    gauge->text = Engine::GameObject::Create("Caption", &root->Transform());
    // The bar and caption are set by now; activating the root does not show them, which takes a
    // call to the gauge's Activate.
    root->SetActive(true);
    return gauge;
}

// The player the clean-up distances are measured to.
inline Engine::GameObject* MakePlayer(const glm::vec3& at) {
    // Created active, unlike the others, so Health joins a live object, as does anything a test
    // adds later.
    auto* player = Engine::GameObject::Create("Player");
    player->SetTag(Tags::Player);
    player->Transform().SetPosition(at);
    player->AddComponent<Health>();
    return player;
}

}  // namespace App::Vehicles::Garbage::Testing
