#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "special_vehicles/mech/MechTechnology.h"

namespace Engine {
class Rigidbody;
}

namespace App::SpecialVehicles {

class JetControl;
class MechSounds;

enum class JetpackState { None = 0, Launch = 1, Flying = 2, Landing = 3 };

// The mech's flying add-on. Switched on from the ground it kicks the mech up with one impulse, and once the
// climb tops out holds it in the air against gravity; in flight the move input pushes it along its facing and
// the fly buttons climb or sink. It lands by itself, with the shock wave, as soon as the ground is within reach.
// Switched off in flight it drops the mech, which lands the same way.
class MechJetpack : public MechTechnology {
public:
    // Upward impulse of the launch.
    float LaunchForce = 8000.0f;
    // Force for one physics step per climb or sink request.
    float UpForce = 8000.0f;
    float DownForce = 8000.0f;
    // Forward force factor in flight.
    float MoveForce = 1000.0f;
    // A launch that never tops out (a ceiling, an impulse too weak to lift the mech) ends after this many
    // seconds as if it had, so that the jetpack is never stuck in its launch.
    float LaunchTimeOut = 3.0f;
    // Played on the mech's Engine source at launch.
    std::shared_ptr<Engine::AudioClip> launchSound;

    JetpackState State() const { return state; }

    bool CanActivate() const override;
    bool IsActive() const override { return state != JetpackState::None; }
    bool IsFlying() const override { return state == JetpackState::Flying; }
    bool CanFly() const override { return true; }
    void OnInitialize() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnMove(const glm::vec2& direction) override;
    void OnMoveUp() override;
    void OnMoveDown() override;

private:
    void FixedUpdate() override;

    void SetLaunchState();
    void SetFlyingState();
    void SetFallingState();
    void ActivateJets(bool active);
    void CheckCanLand();
    void RestoreDrag();
    void SetFallingEffect(bool active);
    Engine::Routine Launch(float force);

    JetpackState state = JetpackState::None;
    Engine::RoutineHandle launchRoutine;
    std::vector<Engine::Ref<JetControl>> jets;
    Engine::Ref<Engine::Rigidbody> body;
    Engine::Ref<MechSounds> sounds;
    bool isFlyingUp = false;
    bool isFlyingDown = false;
    bool isDeactivationRequest = false;
    // The body's drag from before the flight, held while the flight has it at 1.
    std::optional<float> dragBackup;
};

}  // namespace App::SpecialVehicles
