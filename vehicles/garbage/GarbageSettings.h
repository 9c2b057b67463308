#pragma once

#include <string_view>

namespace App::Vehicles::Garbage {

// The garbage job's numbers and names in one place: the truck's gear, the containers, the job and the AI
// truck all read them from here, so that the timers, the clips and the job agree.
struct GarbageSettings {
    static constexpr std::string_view AiPointName = "AIpoint";
    static constexpr std::string_view ReallyDumpsterName = "Dumpster";
    static constexpr std::string_view ContactColliderName = "ContactCollider";

    // The truck animator's integer parameters and their values.
    static constexpr std::string_view PitchforkStateName = "PitchforkState";
    static constexpr std::string_view CargoStateName = "CargoState";
    static constexpr int DownStateValue = 1;
    static constexpr int UpStateValue = 2;
    static constexpr int LiftStateValue = 3;
    static constexpr int EndLiftStateValue = 4;
    static constexpr int CargoUpStateValue = 5;
    static constexpr int CargoDownStateValue = 6;

    // The container animator's states.
    static constexpr std::string_view DumpsterDefaultAnimationName = "Default";
    static constexpr std::string_view DumpsterBlinkingAnimationName = "Blinking";
    static constexpr std::string_view DumpsterUpAnimationName = "Up";

    // Lengths of the gear's steps; the truck's clips last exactly as long.
    static constexpr float DumpAnimationDelay = 3.0f;
    static constexpr float DumpBackAnimationDelay = 3.0f;
    static constexpr float LiftAnimationDelay = 3.7f;
    static constexpr float EndLiftAnimationDelay = 4.0f;
    static constexpr float UpAnimationDelay = 2.0f;
    static constexpr float DownAnimationDelay = 2.0f;
    static constexpr float DumpingDelay = 3.0f;
    static constexpr float LiftingDelay = 3.0f;
    static constexpr float DumpsterUpAnimationDelay = 11.433f;
    static constexpr float DumpsterAudioStartDelay = 5.0f;
    static constexpr float ToDrainOneDumpsterDelay = 2.0f;
    static constexpr float DelayToFullDumpsterInMinutes = 5.0f;
    // The animator stays on this much longer than its clip.
    static constexpr float MinDelayToDisableAnimator = 0.2f;

    // The job.
    static constexpr float NewMissionDelay = 10.0f;
    static constexpr float FirstMissionDelay = 5.0f;
    static constexpr float MaxDistanceBetweenPlayerAndCar = 30.0f;
    static constexpr int NumberOfDumpsters = 4;
    static constexpr float TimeToNextDumpsterInSeconds = 120.0f;
    static constexpr float TimeToNextDumpInSeconds = 120.0f;
    static constexpr int MissionReward = 500;
    static constexpr float DumpingDuration = 5.0f;
    static constexpr float DumpingDurationInFront = 1.0f;
    static constexpr float TimeToNextMissionInFrontDumping = 5.0f;
    static constexpr int TrashMultiplier = 3;
    static constexpr int TrashDumpMultiplier = 2;

    // The pitchfork's detector takes a container standing square to the truck.
    static constexpr float DumpsterCorrectAngle = 90.0f;
    static constexpr float DumpsterAngleTolerance = 5.0f;

    // The AI truck.
    static constexpr float AiCheckDistance = 20.0f;
    static constexpr float AiCheckDumpsterDelay = 2.0f;
    static constexpr float AiActionCollectDelay = 90.0f;
    static constexpr float AiDumpsterAngleTolerance = 7.5f;
    static constexpr float AngleToleranceToVirtualMove = 90.0f;
    static constexpr float DistanceBetweenAiAndDumpster = 4.45f;
    static constexpr float DistanceBetweenAiAndAiPoint = 15.0f;
    static constexpr float AiMaxRotateSpeedToDumpster = 7.0f;
    static constexpr float AiMaxMovementSpeedToDumpster = 0.5f;
    static constexpr float AiReversingDelay = 5.0f;
    static constexpr float AiMaxSpeedToDumpster = 10.0f;
    static constexpr float AiDistanceForReversing = 7.0f;
    static constexpr float AiBrakeDelay = 1.0f;
    // The AI stands still while the gear lifts: the lift's three steps and the container's way back.
    static constexpr float AiLiftingDelay = 15.7f;

    // Containers knocked loose and wrecked.
    static constexpr float ExplosionRadius = 10.0f;
    static constexpr float ExplosionForce = 150000.0f;
    static constexpr float ClearDistance = 50.0f;
    static constexpr float TimeToDestroyWrack = 45.0f;
    static constexpr float LiftingDumpsterMass = 100.0f;
    static constexpr float LiftingExplosionForce = 25000.0f;
    static constexpr float TimeToActivateColliders = 0.2f;

    // The camera may look down this far at most while the pitchfork is down, eased at this rate.
    static constexpr float MaxVerticalAngle = 35.0f;
    static constexpr float VerticalChangeSpeed = 2.0f;
    // Easing rate of the load gauge.
    static constexpr float CapacityProgressSpeed = 2.0f;

    // Whole lift: three steps plus the animator's margin.
    static constexpr float LiftClipLength = LiftAnimationDelay + LiftingDelay + EndLiftAnimationDelay;
};

// The job's phase on one truck.
enum class MissionPiece : int { Empty = 0, Collecting = 1, Landfill = 2, Done = 3 };
// The pitchfork step whose end the gear waits for.
enum class AnimationPitchforkPiece : int { StartLift = 0, Lifting = 1, EndLift = 2, PitchforkUp = 3, PitchforkDown = 4 };
// The cargo-box step whose end the gear waits for.
enum class AnimationCargoPiece : int { CargoDown = 0, CargoUp = 1 };

}  // namespace App::Vehicles::Garbage
