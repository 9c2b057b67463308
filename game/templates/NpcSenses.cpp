#include "game/templates/NpcSenses.h"

#include <memory>

#include "ai/aggression/AggressionTracker.h"
#include "ai/modules/fight/FightAIModule.h"
#include "ai/modules/shooting/ShotAIModule.h"
#include "ai/perception/AIScanner.h"
#include "combat/shooting/PlayerGunsAssembly.h"
#include "game/templates/GunTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "player/VehicleDrivers.h"
#include "vehicles/VehicleHandleSensor.h"

namespace App::Content {

namespace {

// Close by, a person feels the player all around; farther, he must be seen in front with nothing between;
// beyond that a track already made is kept while he stays in sight, and nobody new notices him.
std::shared_ptr<const AI::AIScannerZonesScriptableObject> CitySightBands() {
    static const auto bands = [] {
        auto table = std::make_shared<AI::AIScannerZonesScriptableObject>();
        table->zones = {{3.0f, true, 3.0f, true, false, false},
                        {15.0f, true, 5.0f, false, true, true},
                        {35.0f, true, 4.0f, false, true, true},
                        {60.0f, false, 2.0f, false, false, true}};
        return std::shared_ptr<const AI::AIScannerZonesScriptableObject>(table);
    }();
    return bands;
}

}  // namespace

void AddNpcSenses(Engine::GameObject& body, Engine::GameObject& ai, const std::vector<GunType>& guns,
                  AI::FightAILevel fightLevel) {
    body.AddComponent<Vehicles::VehicleHandleSensor>();
    Player::VehicleDrivers::AddTo(body);
    std::vector<std::shared_ptr<Engine::Template>> gunTemplates;
    for (GunType type : guns) gunTemplates.push_back(GunTemplate(type));
    Combat::HoldGuns(body, gunTemplates);

    // The brain switches the perception on when the NPC has a reason to care about the player.
    auto* scanner = ai.AddComponent<AI::AIScanner>();
    scanner->zones = CitySightBands();
    scanner->SetEnabled(false);
    ai.AddComponent<AI::AggressionTracker>();
    auto* fight = ai.AddComponent<AI::FightAIModule>();
    fight->SetFightAILevel(fightLevel);
    fight->SetEnabled(false);
    auto* shot = ai.AddComponent<AI::ShotAIModule>();
    shot->gunType = guns.empty() ? GunType::Unknown : guns.front();
    shot->SetEnabled(false);
}

}  // namespace App::Content
