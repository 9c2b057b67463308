#pragma once

#include <memory>
#include <vector>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "vehicles/garbage/AnimatorKeepAlive.h"
#include "vehicles/garbage/GarbageSettings.h"

namespace Engine {
class Animator;
class AudioSource;
class ParticleSystem;
class Template;
}  // namespace Engine

namespace App::Player {
class CameraPositionRotator;
}

namespace App::Vehicles {
class VehicleComponents;
class VehicleModesHandler;
}  // namespace App::Vehicles

namespace App::Vehicles::Garbage {

class ContainerDetectorController;
class ContainerParameters;
class GarbageAudioController;
class GarbageTruckDispatching;

// The garbage truck's lifting gear: the front pitchfork that lowers, lifts a container over the cab and
// empties it into the truck, and the cargo box that tips up to dump the load on the street or at a landfill.
// It counts the load, drops trash while draining, plays the gear's sounds and limits how far the truck's
// camera looks down while the pitchfork is down. The player works it through PlayerGarbageTruckControl, the
// AI truck through GarbageTruckAI.
class GarbageTruckManager : public Engine::Behaviour {
public:
    // Disabled while idle: it runs only while a clip plays.
    Engine::Ref<Engine::Animator> animator;
    // Where a lifted container rides.
    Engine::Ref<Engine::Transform> containerPosition;
    std::shared_ptr<Engine::Template> trashPrefab;
    Engine::Ref<Engine::Transform> trashPosition;
    // Play while the truck drains.
    std::vector<Engine::Ref<Engine::ParticleSystem>> effects;
    // Markers at the truck's front and rear, which tell how it stands in a landfill.
    Engine::Ref<Engine::Transform> Front;
    Engine::Ref<Engine::Transform> Back;
    // The job's phase, written by the job and by a dump at a landfill.
    MissionPiece actualMissionPiece = MissionPiece::Empty;

    void OnCreate() override;
    void Update() override;

    int MaxContainerCapacity() const { return maxContainerCapacity; }
    void SetMaxContainerCapacity(int value) { maxContainerCapacity = value; }
    // The load: containers emptied into the truck.
    int AllCapacity() const { return allCapacity; }
    bool InLandfill() const { return inLandfill; }
    void SetInLandfill(bool value) { inLandfill = value; }
    bool InFront() const { return inFront; }
    void SetInFront(bool value) { inFront = value; }
    bool PitchforkIsDown() const { return pitchforkIsDown; }
    bool CargoIsDown() const { return cargoIsDown; }
    bool CargoIsUp() const { return cargoIsUp; }
    bool IsFull() const { return allCapacity == maxContainerCapacity; }
    bool IsEmpty() const { return allCapacity <= 0; }
    // How long the cargo box was on its way up, at most its full way: its way down takes as long.
    float DumpingTime() const;
    // No lift runs, so the pitchfork may move or start one.
    bool CanLiftContainer() const { return canLiftContainer; }

    void LiftDown();
    void LiftUp();
    void Collect();
    void StartDump();
    void EndDump();

    // A container stands in front of the pitchfork or is held, and the pitchfork is down.
    bool CanLift() const;
    bool CanPitchforkUp() const;
    bool CanPitchforkDown() const;
    bool CanDumpStart() const { return cargoIsDown; }
    bool CanDumpEnd() const { return !cargoIsDown; }

    void SetActualContainer(ContainerParameters* container);
    void ResetCapacity() { allCapacity = 0; }

private:
    bool DrivenByPlayer() const;
    void SetLoad(int value);
    void SetAnimatorInteger(std::string_view parameter, int value);
    void AnimatorOn();
    using SoundOf = Engine::Ref<Engine::AudioSource> GarbageAudioController::*;
    // Plays one of the gear's sounds, to be stopped by the timer after that long (none: it plays out).
    void PlaySound(SoundOf source, DurationTimer* stopTimer, float stopAfter);
    void MakeTrash(int count);
    void ReleaseHeld();

    void CheckContainerKnockedOff();
    void EaseCameraLimit();
    void OnCargoStepEnded();
    void OnPitchforkStepEnded();
    void EndLift();
    // False when the tick ended the dump, which ends the frame's work.
    bool TickLandfillTrash();
    // False when the check began a landfill dump, which ends the frame's work.
    bool CheckDrain();
    void StopSoundsDue();
    void PlayEffects(bool play);

    int maxContainerCapacity = GarbageSettings::NumberOfDumpsters;
    int allCapacity = 0;
    bool inLandfill = false;
    bool inFront = false;
    bool pitchforkIsDown = false;
    bool cargoIsDown = true;
    bool cargoIsUp = false;

    AnimationPitchforkPiece actualAnimationPitchforkPiece = AnimationPitchforkPiece::PitchforkUp;
    AnimationCargoPiece actualAnimationCargoPiece = AnimationCargoPiece::CargoDown;
    bool canLiftContainer = true;
    bool pitchforkLifting = false;
    bool lifting = false;
    bool waitingForCollect = false;
    bool cargoMovingDown = false;
    bool canDoAction = false;
    int actualCapacity = 0;
    Engine::Ref<ContainerParameters> liftedContainer;
    float startDumpingTime = 0.0f;
    float endStartDumpingTime = 0.0f;
    float defaultMaxVerticalAngle = 0.0f;
    float nextMaxVerticalAngle = 0.0f;
    float landfillTrashPeriod = 0.0f;

    DurationTimer pitchforkTimer;
    DurationTimer cargoTimer;
    DurationTimer pitchforkUpSoundTimer;
    DurationTimer pitchforkDownSoundTimer;
    DurationTimer cargoUpSoundTimer;
    DurationTimer cargoDownSoundTimer;
    DurationTimer drainTimer;
    DurationTimer landfillTrashTimer;
    AnimatorKeepAlive keepAlive;

    Engine::Ref<GarbageTruckDispatching> dispatching;
    Engine::Ref<Player::CameraPositionRotator> cameraRotator;
    Engine::Ref<ContainerDetectorController> detector;
    Engine::Ref<VehicleComponents> vehicle;
    Engine::Ref<GarbageAudioController> audio;
    Engine::Ref<VehicleModesHandler> modes;
};

}  // namespace App::Vehicles::Garbage
