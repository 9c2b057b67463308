#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "combat/fight/FightMovementDefinitions.h"
#include "combat/fight/HitResolver.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/touch/TouchButton.h"
#include "platform/ui/touch/TouchControlSystem.h"
#include "platform/ui/touch/TouchJoystick.h"
#include "player/camera/CameraRig.h"
#include "player/camera/TramonCamera.h"
#include "player/tests/fixtures/PlayerSurroundings.h"
#include "player/tests/fixtures/TestCharacters.h"
#include "special_vehicles/AirplaneManager.h"
#include "special_vehicles/HelicopterManager.h"
#include "special_vehicles/MechManager.h"
#include "special_vehicles/TankManager.h"
#include "vehicles/AbstractVehicleDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/tests/fixtures/FixtureCar.h"

namespace App::Testing {

// A flat ground, the hit resolver service, what the player looks up around it, the on-screen controls the
// player reads, and the player itself with the follow camera's rig.
// Buttons are pressed by touching them; the joystick is pushed by dragging a finger from its centre. The
// controls are found by name, so a test that brings a scene with controls of its own drives those.
class PlayerTestScene : public Engine::EngineTest {
protected:
    static constexpr float JoystickRadius = 100.0f;

    // With buildScene false the test brings its own scene, with its own controls or calling MakeControls.
    explicit PlayerTestScene(bool buildScene = true) {
        Tags::DeclareAll();
        InputUtils::SetControlMode(ControlMode::touch);
        input.SetScreen(1280, 720, 160.0f);
        if (!buildScene) return;
        auto* resolverObject = Engine::GameObject::Create("HitResolver");
        resolverObject->SetActive(false);
        resolverObject->AddComponent<Combat::HitResolver>()->definitions = Combat::FightMovementDefinitions::Load();
        resolverObject->SetActive(true);
        auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::BoxCollider>();
        ground->SetSize({200.0f, 1.0f, 200.0f});
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
        BuildPlayerSurroundings();
        MakeControls();
    }

    // The on-screen buttons the tests press and the joystick, as objects of the active scene.
    void MakeControls() {
        int column = 0;
        for (const InputButton* button : {&InputUtils::Jump, &InputUtils::RunFast, &InputUtils::Vehicle,
                                          &InputUtils::Interact, &InputUtils::Attack, &InputUtils::Kick}) {
            const glm::vec2 corner{600.0f + 100.0f * static_cast<float>(column++), 0.0f};
            MakeControl<Engine::TouchButton>(std::string(button->ButtonName()), corner, {90.0f, 90.0f});
        }
        MakeControl<Engine::TouchJoystick>("Joystick", {0.0f, 0.0f}, {2.0f * JoystickRadius, 2.0f * JoystickRadius});
    }
    ~PlayerTestScene() override { InputUtils::SetControlMode(ControlMode::touch); }

    Engine::GameObject* SpawnPlayer(glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
        Engine::GameObject* player = Engine::Instantiate(TestPlayer(), at);
        if (!Engine::FindObjectOfType<Camera::TramonCamera>()) cameraRig = Camera::BuildCameraRig();
        StepSeconds(0.5f);  // settle on the ground
        return player;
    }

    // Held from the next frame until Release.
    void Press(const InputButton& button) { input.BeginTouch(FingerOf(button), AreaOf(button.ButtonName()).Center()); }
    void Release(const InputButton& button) { input.EndTouch(FingerOf(button)); }
    void Tap(const InputButton& button) {
        Press(button);
        Step();
        Release(button);
        Step();
    }
    // A desktop key pressed for one frame.
    void TapKey(Engine::KeyCode key) {
        input.SetKey(key, true);
        Step();
        input.SetKey(key, false);
        Step();
    }
    // Frames at 60 per second until `done` holds or the time is up; whether it holds.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !done(); ++frame) Step();
        return done();
    }

    // x to the right, y forward, each in -1..1.
    void PushJoystick(glm::vec2 value) {
        const Engine::Rect stick = AreaOf("Joystick");
        if (!joystickHeld) {
            input.BeginTouch(JoystickFinger, stick.Center());
            Step();
            joystickHeld = true;
        }
        input.MoveTouch(JoystickFinger, stick.Center() + value * std::min(stick.width, stick.height) * 0.5f);
    }
    void ReleaseJoystick() {
        input.EndTouch(JoystickFinger);
        joystickHeld = false;
    }

    // A car-like vehicle of the kind with a door handle trigger (tag "HandleTrigger") at the given place.
    Vehicles::VehicleComponents* MakeVehicle(VehicleType type, glm::vec3 handleAt, glm::vec3 bodyAt) {
        auto* root = Engine::GameObject::Create("Vehicle");
        root->Transform().SetPosition(bodyAt);
        root->SetTag(Tags::Vehicle);
        auto* body = root->AddComponent<Engine::BoxCollider>();
        body->SetSize({1.8f, 1.4f, 4.0f});
        body->SetCenter({0.0f, 0.7f, 0.0f});
        auto* handle = Engine::GameObject::Create("Handle", &root->Transform());
        handle->SetTag(Tags::HandleTrigger);
        handle->Transform().SetPosition(handleAt);
        auto* trigger = handle->AddComponent<Engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({0.6f, 2.0f, 0.6f});
        trigger->SetCenter({0.0f, 1.0f, 0.0f});
        auto* components = root->AddComponent<Vehicles::VehicleComponents>();
        components->type = type;
        if (type == VehicleType::Car) {
            root->AddComponent<FixtureDrive>();
            AddDriveParts(*components);
        }
        // The kinds that are switched on and off by a manager of their own.
        if (type == VehicleType::Tank) root->AddComponent<SpecialVehicles::TankManager>();
        if (type == VehicleType::Mech) root->AddComponent<SpecialVehicles::MechManager>();
        if (type == VehicleType::Airplane) root->AddComponent<SpecialVehicles::AirplaneManager>();
        if (type == VehicleType::Helicopter) {
            // Hovering a little, so that the landing ray starts above the ground.
            root->AddComponent<SpecialVehicles::HelicopterManager>();
            root->Transform().SetPosition(bodyAt + glm::vec3(0.0f, 2.0f, 0.0f));
            handle->Transform().SetPosition(handleAt);
        }
        components->handleTrigger = &handle->Transform();
        return components;
    }

    // Puts a vehicle's handle at the player, lets the handle sensor see it, runs the driver, then takes the
    // handle away so that further vehicles can be boarded too.
    Vehicles::VehicleComponents* Board(Engine::GameObject& player, Vehicles::AbstractVehicleDriver& driver,
                                       VehicleType type) {
        const glm::vec3 at = player.Transform().Position();
        Vehicles::VehicleComponents* vehicle = MakeVehicle(type, at, at + glm::vec3(0.0f, 0.0f, 30.0f));
        Step(3);
        driver.Run(false, false, false);
        vehicle->handleTrigger->GameObject().SetActive(false);
        Step(3);
        // A car is entered through its door: the seat is reached once the entry has played.
        for (int frame = 0; frame < 8 * 60 && driver.Running() && !driver.SittingInVehicle(); ++frame) Step();
        return vehicle;
    }

    Engine::InputSystem& input = world.Module<Engine::InputSystem>();
    // The follow camera's rig that SpawnPlayer made, if it made one.
    Engine::GameObject* cameraRig = nullptr;

private:
    static constexpr int JoystickFinger = 20;

    static Engine::Rect AreaOf(std::string_view controlName) {
        const Engine::TouchControl* control = Engine::TouchControlSystem::Current().Find(controlName);
        if (!control || !control->Area()) throw std::logic_error("no on-screen control " + std::string(controlName));
        return *control->Area();
    }

    static int FingerOf(const InputButton& button) {
        return static_cast<int>(std::hash<std::string_view>{}(button.ButtonName()) % 1000) + 100;
    }

    template <class T>
    void MakeControl(const std::string& name, glm::vec2 corner, glm::vec2 size) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        auto* rect = go->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(corner);
        go->AddComponent<T>();
    }

    bool joystickHeld = false;
};

}  // namespace App::Testing
