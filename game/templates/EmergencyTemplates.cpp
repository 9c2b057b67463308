#include "game/templates/EmergencyTemplates.h"

#include <memory>

#include "ai/modules/crews/PoliceAIModule.h"
#include "ai/modules/crews/RescuerAIModule.h"
#include "ai/perception/AIScanner.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/car/SireneController.h"
#include "vehicles/emergency/AmbulanceAI.h"
#include "vehicles/emergency/PoliceCarAI.h"
#include "vehicles/traffic/ai/AICarBuilder.h"

namespace App::Content {

namespace {

template <class Duty>
void AddDuty(Engine::GameObject& npc) {
    Engine::Transform* ai = npc.Transform().Find(Vehicles::AICarBuilder::AIObjectName);
    if (!ai) {
        Engine::Debug::LogError("NPC '{0}' has no AI object for his duty.", npc.Name());
        return;
    }
    // The brain switches the duty on while the crew member has a vehicle of his own or a body to attend.
    ai->GameObject().AddComponent<Duty>()->SetEnabled(false);
}

// The police car's own eyes: it feels a player beside it, sees him ahead with a clear line from its roof,
// and keeps a track while he stays in sight.
std::shared_ptr<const AI::AIScannerZonesScriptableObject> PatrolSightBands() {
    static const auto bands = [] {
        auto table = std::make_shared<AI::AIScannerZonesScriptableObject>();
        table->zones = {{5.0f, true, 3.0f, true, false, false},
                        {40.0f, true, 5.0f, false, true, true},
                        {60.0f, false, 2.0f, false, false, true}};
        return std::shared_ptr<const AI::AIScannerZonesScriptableObject>(table);
    }();
    return bands;
}

// Above the roof, so that the line test toward the player starts clear of the car's own body.
constexpr float ScannerEyeAboveRoof = 0.5f;

void AddPatrolScanner(Engine::GameObject& car) {
    Engine::Transform* ai = car.Transform().Find(Vehicles::AICarBuilder::AIObjectName);
    if (!ai) return;
    auto* scanner = ai->GameObject().AddComponent<AI::AIScanner>();
    scanner->zones = PatrolSightBands();
    if (auto* hub = car.GetComponent<Vehicles::VehicleComponents>(); hub && hub->cameraTarget) {
        auto* eye = Engine::GameObject::Create("ScannerEye", hub->cameraTarget.Get());
        eye->Transform().SetLocalPosition({0.0f, ScannerEyeAboveRoof, 0.0f});
        scanner->raycastOrigin = &eye->Transform();
    }
}

}  // namespace

void AddPoliceDuty(Engine::GameObject& npc) { AddDuty<AI::PoliceAIModule>(npc); }

void AddParamedicDuty(Engine::GameObject& npc) { AddDuty<AI::RescuerAIModule>(npc); }

void AddEmergencyAI(Engine::GameObject& car, std::string_view carId) {
    Vehicles::EmergencyVehicleAI* emergency = nullptr;
    if (carId == "PoliceSedan" || carId == "Motorbike") {
        emergency = car.AddComponent<Vehicles::PoliceCarAI>();
        AddPatrolScanner(car);
    } else if (carId == "Ambulance") {
        emergency = car.AddComponent<Vehicles::AmbulanceAI>();
    }
    if (emergency) emergency->sirene = car.GetComponentInChildren<Vehicles::SireneController>(true);
}

}  // namespace App::Content
