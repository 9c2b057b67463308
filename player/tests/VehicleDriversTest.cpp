/*
 * Checks the table that ties each kind of vehicle to its driver component, in two parts. The plain
 * tests read the table alone: its two orders and the mapping from character mode to entry. The
 * fixture tests apply it to a character object, where AddTo adds the drivers and Find looks them
 * up under one of the table's lookup rules, which decides whether a missing driver is logged as an
 * error.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"
#include "player/VehicleDrivers.h"
#include "vehicles/AbstractVehicleDriver.h"

namespace App::Player {
namespace {

// Keeps the order and any repeats, so comparing the result with a list checks order, count and
// content together.
std::vector<VehicleType> KindsOf(const VehicleDriverOrder& order) {
    std::vector<VehicleType> kinds;
    for (const VehicleDriverEntry& entry : order) kinds.push_back(entry.kind);
    return kinds;
}

// The button tries the tank last; the modes ask it right after the helicopter.
TEST(VehicleDriverTableTest, TheButtonAndTheModesAskTheDriversInTheirOwnOrders) {
    using enum VehicleType;
    EXPECT_EQ(KindsOf(VehicleButtonOrder),
              (std::vector{Bike, Car, Bicycle, Gyroboard, Skateboard, Helicopter, Mech, Airplane, Tank}));
    EXPECT_EQ(KindsOf(ModePriorityOrder),
              (std::vector{Bike, Car, Bicycle, Gyroboard, Skateboard, Helicopter, Tank, Mech, Airplane}));
}

// For the modes on foot the kind is only a placeholder and is never compared, because their lookup
// must return null.
TEST(VehicleDriverTableTest, EachVehicleModeBelongsToOneDriverAndNoModeOnFootToAny) {
    const struct {
        CharacterMode mode;
        bool seated;
        VehicleType kind;
    } cases[] = {
        {CharacterMode::Default, false, {}},
        {CharacterMode::Uncontrolled, false, {}},
        {CharacterMode::AdvancedFight, false, {}},
        {CharacterMode::Gun, false, {}},
        {CharacterMode::Grenade, false, {}},
        {CharacterMode::Glide, false, {}},
        {CharacterMode::Car, true, VehicleType::Car},
        {CharacterMode::Bike, true, VehicleType::Bike},
        {CharacterMode::Bicycle, true, VehicleType::Bicycle},
        {CharacterMode::Gyroboard, true, VehicleType::Gyroboard},
        {CharacterMode::Skateboard, true, VehicleType::Skateboard},
        {CharacterMode::Helicopter, true, VehicleType::Helicopter},
        {CharacterMode::Tank, true, VehicleType::Tank},
        {CharacterMode::Climb, false, {}},
        {CharacterMode::Rope, false, {}},
        {CharacterMode::Fly, false, {}},
        {CharacterMode::Mech, true, VehicleType::Mech},
        {CharacterMode::Airplane, true, VehicleType::Airplane},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CharacterModeName(c.mode));
        const VehicleDriverEntry* entry = VehicleDriverForMode(c.mode);
        ASSERT_EQ(entry != nullptr, c.seated);
        if (entry) {
            EXPECT_EQ(entry->kind, c.kind);
        }
    }
}

class VehicleDriversTest : public Engine::EngineTest {
protected:
    // Switched off, so that the drivers do not look for their own parts.
    Engine::GameObject& Character(const char* name) {
        Engine::GameObject* character = Engine::GameObject::Create(name);
        character->SetActive(false);
        return *character;
    }
};

TEST_F(VehicleDriversTest, EveryKindGetsItsOwnDriverAndIsFoundByIt) {
    Engine::GameObject& character = Character("Driver");
    VehicleDrivers::AddTo(character);
    // The count equals the table's size, and the loop below finds a driver of the right type for
    // every entry, so no kind is left out or added twice.
    EXPECT_EQ(character.GetComponents<Vehicles::AbstractVehicleDriver>().size(), VehicleDriverTable.size());
    VehicleDrivers drivers;
    // The member pointer chooses which lookup column of the table Find obeys; this one is the
    // stricter, so the empty log at the end also shows that no driver was missed.
    drivers.Find(character, &VehicleDriverEntry::controllerLookup);
    for (const VehicleDriverEntry& entry : VehicleDriverTable) {
        SCOPED_TRACE(static_cast<int>(entry.kind));
        ASSERT_NE(drivers.Of(entry.kind), nullptr);
        EXPECT_EQ(drivers.Of(entry.kind)->DriverType(), entry.kind);
    }
    EXPECT_TRUE(logs.Entries().empty());
}

// The controller cannot do without any driver; the modes handler needs only the road and street ones.
TEST_F(VehicleDriversTest, OnlyTheMandatoryLookupsLogAMissingDriver) {
    const std::vector<std::string> roadAndStreet{"App::SpecialVehicles::BikeDriver", "App::Vehicles::CarDriver",
                                                 "App::SpecialVehicles::BicycleDriver",
                                                 "App::SpecialVehicles::GyroboardDriver",
                                                 "App::SpecialVehicles::SkateboardDriver"};
    // Starts as a copy of the five road and street drivers and gains four more, so the controller
    // case expects nine errors and the modes case five.
    std::vector<std::string> all = roadAndStreet;
    for (const char* name : {"App::SpecialVehicles::HelicopterDriver", "App::SpecialVehicles::TankDriver",
                             "App::SpecialVehicles::MechDriver", "App::SpecialVehicles::AirplaneDriver"})
        all.emplace_back(name);
    const struct {
        const char* name;
        DriverLookup VehicleDriverEntry::*lookup;
        // A reference to one of the two vectors above, which therefore have to outlive the table.
        const std::vector<std::string>& logged;
    } cases[] = {{"controller", &VehicleDriverEntry::controllerLookup, all},
                 {"modes", &VehicleDriverEntry::modesLookup, roadAndStreet}};
    const Engine::GameObject& bare = Character("Bare");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the errors of the previous case, as the count below must cover this lookup only.
        logs.Clear();
        VehicleDrivers drivers;
        drivers.Find(bare, c.lookup);
        // The exact count together with one match for each distinct name rules out both a missing
        // and an extra error.
        EXPECT_EQ(logs.Count(Engine::LogLevel::Error), c.logged.size());
        for (const std::string& type : c.logged)
            EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                                      "Component '" + type + "' not found on game object with name 'Bare'."))
                << type;
        // Holds for every kind, also those whose lookup stayed silent: a driver that is not found
        // is null whether or not it was logged.
        for (const VehicleDriverEntry& entry : VehicleDriverTable) EXPECT_EQ(drivers.Of(entry.kind), nullptr);
    }
}

}  // namespace
}  // namespace App::Player
