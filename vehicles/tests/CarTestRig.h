#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "vehicles/car/CarController.h"

namespace App::Vehicles::Testing {

// A flat test track and a plain four-wheeled car on it, built inactive so that a test can add parts before
// the car is created (Activate). Wheels in the controller's order: front left, front right, rear left, rear
// right; each has a mesh object of its own.
struct CarTestRig {
    static constexpr float Mass = 1200.0f;
    static constexpr float WheelRadius = 0.35f;

    Engine::GameObject* track = nullptr;
    Engine::GameObject* car = nullptr;
    Engine::Rigidbody* body = nullptr;
    CarController* controller = nullptr;
    std::vector<Engine::WheelCollider*> wheels;
    std::vector<Engine::GameObject*> meshes;

    explicit CarTestRig(int wheelCount = 4) {
        track = Engine::GameObject::Create("Track");
        track->Transform().SetPosition({0.0f, -0.5f, 0.0f});
        track->AddComponent<Engine::BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});

        car = Engine::GameObject::Create("Car");
        car->SetActive(false);
        car->Transform().SetPosition({0.0f, 0.1f, 0.0f});
        body = car->AddComponent<Engine::Rigidbody>();
        body->SetMass(Mass);
        body->SetDrag(0.0f);
        auto* chassis = car->AddComponent<Engine::BoxCollider>();
        chassis->SetCenter({0.0f, 0.8f, 0.0f});
        chassis->SetSize({1.8f, 0.6f, 4.0f});
        controller = car->AddComponent<CarController>();
        controller->m_FullTorqueOverAllWheels = 2400.0f;
        controller->m_ReverseTorque = 400.0f;
        controller->m_MaximumSteerAngle = 30.0f;
        controller->m_BrakeTorque = 1000.0f;
        controller->m_SlipLimit = 0.35f;
        // The car's origin is on the ground; its weight sits at the axles' height.
        controller->m_CentreOfMassOffset = {0.0f, 0.4f, 0.0f};
        for (int i = 0; i < wheelCount; ++i) {
            const float x = i % 2 == 0 ? -0.8f : 0.8f;
            constexpr float rows[] = {1.35f, -1.35f, 0.0f};  // front, rear, then extra wheels between
            const float z = rows[std::min(i / 2, 2)];
            auto* wheelObject = Engine::GameObject::Create("Wheel" + std::to_string(i), &car->Transform());
            wheelObject->Transform().SetLocalPosition({x, 0.45f, z});
            auto* wheel = wheelObject->AddComponent<Engine::WheelCollider>();
            wheel->SetRadius(WheelRadius);
            auto* mesh = Engine::GameObject::Create("WheelMesh" + std::to_string(i), &car->Transform());
            mesh->Transform().SetLocalPosition({x, 0.4f, z});
            wheels.push_back(wheel);
            meshes.push_back(mesh);
            controller->m_WheelColliders.emplace_back(wheel);
            controller->m_WheelMeshes.emplace_back(mesh);
        }
    }

    void Activate() { car->SetActive(true); }

    float ForwardSpeed() const { return glm::dot(body->Velocity(), car->Transform().Forward()); }
};

}  // namespace App::Vehicles::Testing
