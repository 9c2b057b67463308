/*
 * Builds a small helicopter hierarchy and checks that enabling or disabling its
 * HelicopterController carries over to the gun handles below it. The fixture assembles everything
 * switched off, and the test then toggles the controller and reads the flags back. One gun hangs
 * under an inactive parent, so the switch has to reach inactive children too.
 */
#include <vector>

#include <gtest/gtest.h>

#include "combat/guns/PlayerGunHandle.h"
#include "combat/guns/WeaponController.h"
#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/HelicopterManager.h"
#include "special_vehicles/helicopter/HelicopterControls.h"
#include "special_vehicles/helicopter/HelicopterController.h"

namespace App::Player {
namespace {

// A helicopter's flight controls and its guns: one under its nose, one on a wing that is folded away (switched
// off) for now.
class HelicopterGunsTest : public Engine::EngineTest {
protected:
    HelicopterGunsTest() {
        Tags::DeclareAll();
        auto* helicopter = Engine::GameObject::Create("Helicopter");
        // Kept inactive until the guns are attached, so the components first come alive on a
        // complete hierarchy.
        helicopter->SetActive(false);
        helicopter->AddComponent<SpecialVehicles::HelicopterManager>();
        helicopter->AddComponent<HelicopterControls>();
        controller = helicopter->AddComponent<HelicopterController>();
        // Controller and handles start disabled, which makes the test's first pass a real change.
        controller->SetEnabled(false);
        auto* nose = Engine::GameObject::Create("Nose", &helicopter->Transform());
        auto* wing = Engine::GameObject::Create("Wing", &helicopter->Transform());
        wing->SetActive(false);
        for (Engine::GameObject* mount : {nose, Engine::GameObject::Create("WingGun", &wing->Transform())}) {
            guns.push_back(mount->AddComponent<Combat::PlayerGunHandle>());
            guns.back()->SetEnabled(false);
            mount->AddComponent<Combat::WeaponController>();
        }
        helicopter->SetActive(true);
        Step();
    }

    // Nose gun first, then the wing gun; the test relies on index 0 being the nose.
    std::vector<Combat::PlayerGunHandle*> guns;
    HelicopterController* controller = nullptr;
};

TEST_F(HelicopterGunsTest, TheGunsAreOnExactlyWhileTheFlightControlsAre) {
    // No frame is stepped between switching and checking, so the guns must follow within
    // SetEnabled itself.
    for (bool on : {true, false, true}) {
        controller->SetEnabled(on);
        for (Combat::PlayerGunHandle* gun : guns) {
            SCOPED_TRACE(gun->GameObject().Name());
            EXPECT_EQ(gun->Enabled(), on);
        }
        EXPECT_EQ(guns[0]->GetWeaponController()->Enabled(), on) << "the gun's trigger with it";
    }
}

}  // namespace
}  // namespace App::Player
