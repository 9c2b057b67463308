/*
 * Runs the truck's gear as two timed sequences, one for the pitchfork and one for the cargo box.
 * An order such as Collect or StartDump plays its animation and sound, records the current piece
 * and starts a timer; Update carries the sequence on when that timer is done. The two share
 * liftedContainer, and waitingForCollect puts off counting a container while the box is not down.
 * allCapacity is the load, while actualCapacity is what the present dump still has to tip. Tipping
 * a full load at the landfill decides how the job ends.
 */
#include "vehicles/garbage/GarbageTruckManager.h"

#include <algorithm>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "gui/flight/CameraPositionRotator.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/garbage/ContainerDetectorController.h"
#include "vehicles/garbage/ContainerParameters.h"
#include "vehicles/garbage/GarbageAudioController.h"
#include "vehicles/garbage/GarbageCapacity.h"
#include "vehicles/garbage/GarbageTruckDispatching.h"

namespace App::Vehicles::Garbage {

using Settings = GarbageSettings;

void GarbageTruckManager::OnCreate() {
    dispatching = GetComponent<GarbageTruckDispatching>();
    cameraRotator = GetComponentInChildren<Player::CameraPositionRotator>(true);
    detector = GetComponentInChildren<ContainerDetectorController>(true);
    vehicle = CustomKestruneExtensions::GetComponentSafe<VehicleComponents>(*this);
    if (vehicle) {
        // Any other kind of sound set gives null here; the truck then works in silence, as each
        // use of audio is tested first.
        audio = dynamic_cast<GarbageAudioController*>(vehicle->carSounds.Get());
        if (!audio) Engine::Debug::LogError("The garbage truck '{0}' has no garbage sound set.", GameObject().Name());
    }
    modes = GetComponentInChildren<VehicleModesHandler>(true);
    keepAlive.SetAnimator(animator.Get());
    if (animator) animator->SetEnabled(false);
    if (cameraRotator) defaultMaxVerticalAngle = cameraRotator->maxVerticalAngle;
    nextMaxVerticalAngle = defaultMaxVerticalAngle;
}

float GarbageTruckManager::DumpingTime() const {
    // The way down lasts as long as the dump has been going, up to the full animation: with a
    // DumpAnimationDelay of 5, an end after 2 s gives 2 s and an end after 9 s gives 5 s.
    return std::clamp(endStartDumpingTime - startDumpingTime, 0.0f, Settings::DumpAnimationDelay);
}

bool GarbageTruckManager::CanLift() const {
    return ((detector && detector->ActualContainer()) || liftedContainer) && pitchforkIsDown;
}

// While a container can be lifted the pitchfork is not offered up empty, and during a lift
// canLiftContainer rules out both directions.
bool GarbageTruckManager::CanPitchforkUp() const { return pitchforkIsDown && !CanLift() && canLiftContainer; }

bool GarbageTruckManager::CanPitchforkDown() const { return !pitchforkIsDown && !CanLift() && canLiftContainer; }

void GarbageTruckManager::SetActualContainer(ContainerParameters* container) {
    if (detector) detector->SetActualContainer(container);
}

bool GarbageTruckManager::DrivenByPlayer() const { return modes && modes->Mode() == VehicleMode::Player; }

// Keeps the load between empty and full: with room for 4, one more container leaves it at 4, and
// draining an empty truck leaves it at 0.
void GarbageTruckManager::SetLoad(int value) { allCapacity = std::clamp(value, 0, maxContainerCapacity); }

void GarbageTruckManager::SetAnimatorInteger(std::string_view parameter, int value) {
    if (animator) animator->SetInteger(parameter, value);
}

void GarbageTruckManager::AnimatorOn() {
    if (animator) animator->SetEnabled(true);
}

// The source is picked by member pointer, so a missing sound set or source is dealt with in one
// place. Without a stopTimer, this call schedules no stop, and the caller's sequence has to end
// the sound itself if needed.
void GarbageTruckManager::PlaySound(SoundOf source, DurationTimer* stopTimer, float stopAfter) {
    if (audio && audio.Get()->*source) (audio.Get()->*source)->Play();
    if (stopTimer) stopTimer->Run(stopAfter);
}

void GarbageTruckManager::ReleaseHeld() { liftedContainer = nullptr; }

void GarbageTruckManager::LiftDown() {
    // pitchforkLifting is true from this order until LiftUp, so it stands for a pitchfork that is
    // ordered down, and a repeated order does nothing.
    if (pitchforkLifting) return;
    pitchforkLifting = true;
    AnimatorOn();
    SetAnimatorInteger(Settings::PitchforkStateName, Settings::DownStateValue);
    keepAlive.KeepFor(Settings::DownAnimationDelay);
    PlaySound(&GarbageAudioController::pitchforkDown, &pitchforkDownSoundTimer, Settings::DownAnimationDelay);
    nextMaxVerticalAngle = Settings::MaxVerticalAngle;
    actualAnimationPitchforkPiece = AnimationPitchforkPiece::PitchforkDown;
    // The AI waits for nothing: its own timers pace the manoeuvre.
    if (DrivenByPlayer())
        pitchforkTimer.Run(Settings::DownAnimationDelay);
    else
        pitchforkIsDown = true;
}

void GarbageTruckManager::LiftUp() {
    if (!pitchforkLifting) return;
    pitchforkLifting = false;
    AnimatorOn();
    // Raising the pitchfork also reopens lifting, so a lift that was broken off does not leave it
    // blocked.
    canLiftContainer = true;
    SetAnimatorInteger(Settings::PitchforkStateName, Settings::UpStateValue);
    keepAlive.KeepFor(Settings::UpAnimationDelay);
    PlaySound(&GarbageAudioController::pitchforkUp, &pitchforkUpSoundTimer, Settings::UpAnimationDelay);
    actualAnimationPitchforkPiece = AnimationPitchforkPiece::PitchforkUp;
    nextMaxVerticalAngle = defaultMaxVerticalAngle;
    if (DrivenByPlayer())
        pitchforkTimer.Run(Settings::UpAnimationDelay);
    else
        pitchforkIsDown = false;
}

void GarbageTruckManager::Collect() {
    // Needs a container at the pitchfork or the waiting state set by StartDump. canLiftContainer
    // then stays false until EndLift or LiftUp, which keeps a second lift from starting on top of
    // the first.
    if (!detector || (!detector->ActualContainer() && !waitingForCollect) || !canLiftContainer) return;
    lifting = true;
    canLiftContainer = false;
    if (!liftedContainer) liftedContainer = detector->ActualContainer();
    AnimatorOn();
    if (liftedContainer) liftedContainer->StartLift(containerPosition.Get());
    SetAnimatorInteger(Settings::PitchforkStateName, Settings::LiftStateValue);
    keepAlive.KeepFor(Settings::LiftClipLength);
    PlaySound(&GarbageAudioController::pitchforkUp, nullptr, 0.0f);
    pitchforkTimer.Run(Settings::LiftAnimationDelay);
    actualAnimationPitchforkPiece = AnimationPitchforkPiece::StartLift;
}

void GarbageTruckManager::StartDump() {
    AnimatorOn();
    SetAnimatorInteger(Settings::CargoStateName, Settings::CargoUpStateValue);
    PlaySound(&GarbageAudioController::cargoUp, &cargoUpSoundTimer, Settings::DumpAnimationDelay);
    cargoTimer.Run(Settings::DumpAnimationDelay);
    keepAlive.KeepFor(Settings::DumpAnimationDelay);
    drainTimer.Run(Settings::DumpingDelay);
    startDumpingTime = Engine::Time::GameTime();
    actualAnimationCargoPiece = AnimationCargoPiece::CargoUp;
    cargoIsDown = false;
    cargoIsUp = false;
    actualCapacity = allCapacity;
    // A container at the pitchfork is hung on the truck for the length of the dump;
    // OnCargoStepEnded resets its parent once the box is down.
    if (ContainerParameters* inFrontOfFork = detector ? detector->ActualContainer() : nullptr) {
        waitingForCollect = true;
        liftedContainer = inFrontOfFork;
        inFrontOfFork->SetParent(containerPosition.Get());
        inFrontOfFork->DeactivateEmmiters();
    }
    // A lift still under way may end while the box is up, and its container is then counted in
    // OnCargoStepEnded.
    if (lifting) waitingForCollect = true;
}

void GarbageTruckManager::EndDump() {
    // cargoMovingDown is cleared when the box is down, so a repeated order cannot restart the way
    // down.
    if (cargoMovingDown) return;
    cargoMovingDown = true;
    cargoIsUp = false;
    endStartDumpingTime = Engine::Time::GameTime();
    AnimatorOn();
    SetAnimatorInteger(Settings::CargoStateName, Settings::CargoDownStateValue);
    const float wayDown = DumpingTime();
    cargoTimer.Run(wayDown);
    keepAlive.KeepFor(wayDown);
    PlaySound(&GarbageAudioController::cargoDown, &cargoDownSoundTimer, wayDown);
    // On the street, what has not been drained by now stays in the truck's load.
    drainTimer.Stop();
    actualAnimationCargoPiece = AnimationCargoPiece::CargoDown;
    PlayEffects(false);
}

void GarbageTruckManager::Update() {
    CheckContainerKnockedOff();
    EaseCameraLimit();
    keepAlive.Tick();
    if (cargoTimer.Done()) OnCargoStepEnded();
    if (pitchforkTimer.Done()) OnPitchforkStepEnded();
    // False on the frame in which a landfill dump ends, as CheckDrain is on the one in which it
    // begins; the rest of the frame is then skipped.
    if (!TickLandfillTrash()) return;
    if (!CheckDrain()) return;
    StopSoundsDue();
}

// Tipping the cargo box while a container rides over the cab throws the container off.
void GarbageTruckManager::CheckContainerKnockedOff() {
    if (!cargoIsUp || !liftedContainer || actualAnimationPitchforkPiece != AnimationPitchforkPiece::Lifting) return;
    liftedContainer->EndLif(false);
    liftedContainer->ActivatePhysic();
    if (audio && audio->recycle) audio->recycle->Stop();
    liftedContainer->DeactivateMissionDumpster();
    // Released last, as the calls above need the container. EndLift later finds none and ends the
    // lift without adding to the load.
    ReleaseHeld();
}

void GarbageTruckManager::EaseCameraLimit() {
    if (!canDoAction || !cameraRotator) return;
    float& limit = cameraRotator->maxVerticalAngle;
    // The limit rises while the pitchfork is down and falls while it is up. Each frame closes a
    // fraction of the gap: from 10 towards 20 with a fraction of 0.1 it goes to 11, then to 11.9.
    // At or past the goal the limit is set exactly and the easing ends.
    const bool easing = pitchforkIsDown ? nextMaxVerticalAngle > limit : nextMaxVerticalAngle < limit;
    if (easing) {
        limit = Engine::Mathf::LerpUnclamped(limit, nextMaxVerticalAngle, Settings::VerticalChangeSpeed * Engine::Time::DeltaTime());
    } else {
        limit = nextMaxVerticalAngle;
        canDoAction = false;
    }
}

void GarbageTruckManager::OnCargoStepEnded() {
    cargoTimer.Stop();
    if (actualAnimationCargoPiece == AnimationCargoPiece::CargoUp) {
        cargoIsUp = true;
        return;
    }
    // Settles the container carried through the dump. One whose lift ended meanwhile was flagged
    // by EndLift and is counted now; one that merely stood at the pitchfork is put back uncounted.
    // If the lift is still going, EndLift counts it itself, since cargoIsDown is set below.
    if (waitingForCollect && liftedContainer && !lifting) {
        ContainerParameters& held = *liftedContainer;
        if (held.Collected()) {
            held.EndLif(false);
            if (held.IsFull() && !held.PhysicActivated() && held.Collect()) SetLoad(allCapacity + 1);
        }
        if (held.InMission()) held.SetAsMissionDumpster();
        held.ResetParent();
        waitingForCollect = false;
        ReleaseHeld();
    }
    cargoMovingDown = false;
    cargoIsDown = true;
    cargoIsUp = false;
    // Switched off and on, the detector reports the container in front of the pitchfork afresh.
    if (detector) {
        detector->GameObject().SetActive(false);
        detector->GameObject().SetActive(true);
    }
}

void GarbageTruckManager::OnPitchforkStepEnded() {
    // Stopped before the switch, because some cases start the same timer for the following step.
    pitchforkTimer.Stop();
    switch (actualAnimationPitchforkPiece) {
    case AnimationPitchforkPiece::StartLift:
        // The same test that EndLift makes before counting, so an empty container brings no
        // recycling sound.
        if (liftedContainer && liftedContainer->IsFull() && !liftedContainer->PhysicActivated())
            PlaySound(&GarbageAudioController::recycle, nullptr, 0.0f);
        pitchforkTimer.Run(Settings::LiftingDelay);
        actualAnimationPitchforkPiece = AnimationPitchforkPiece::Lifting;
        break;
    case AnimationPitchforkPiece::Lifting:
        AnimatorOn();
        SetAnimatorInteger(Settings::PitchforkStateName, Settings::EndLiftStateValue);
        PlaySound(&GarbageAudioController::pitchforkDown, nullptr, 0.0f);
        pitchforkTimer.Run(Settings::EndLiftAnimationDelay);
        actualAnimationPitchforkPiece = AnimationPitchforkPiece::EndLift;
        break;
    case AnimationPitchforkPiece::EndLift: EndLift(); break;
    case AnimationPitchforkPiece::PitchforkUp:
        canDoAction = true;
        pitchforkIsDown = false;
        break;
    case AnimationPitchforkPiece::PitchforkDown:
        canDoAction = true;
        pitchforkIsDown = true;
        break;
    }
}

void GarbageTruckManager::EndLift() {
    // Both flags are reset before the early return, or a container thrown off in mid-lift would
    // leave lifting blocked.
    lifting = false;
    canLiftContainer = true;
    if (audio) {
        if (audio->pitchforkDown) audio->pitchforkDown->Stop();
        if (audio->pitchforkUp) audio->pitchforkUp->Stop();
    }
    if (!liftedContainer) return;
    if (cargoIsDown) {
        liftedContainer->EndLif(false);
        if (liftedContainer->IsFull() && !liftedContainer->PhysicActivated() && liftedContainer->Collect())
            SetLoad(allCapacity + 1);
        ReleaseHeld();
    } else {
        // Counted once the cargo box is down again.
        liftedContainer->SetAsCollected();
    }
}

bool GarbageTruckManager::TickLandfillTrash() {
    if (!landfillTrashTimer.Done()) return true;
    MakeTrash(1);
    landfillTrashTimer.Run(landfillTrashPeriod);
    const float dumpLength = inFront ? Settings::DumpingDurationInFront : Settings::DumpingDuration;
    if (Engine::Time::GameTime() < startDumpingTime + dumpLength) return true;
    landfillTrashTimer.Stop();
    actualCapacity = 0;
    // Asked while allCapacity still holds the load. A full load tipped front first fails the job,
    // a full one tipped from the rear completes it, and a part load is emptied without either.
    if (IsFull()) {
        if (inFront) {
            if (dispatching) dispatching->MissionFailedInTruck(Settings::TimeToNextMissionInFrontDumping);
        } else {
            actualMissionPiece = MissionPiece::Done;
        }
    }
    allCapacity = 0;
    if (GarbageCapacity* gauge = GarbageCapacity::Instance()) gauge->ResetSlider();
    return false;
}

// On the street each expiry tips one container's worth: a load of 2 goes to 1, then to 0, and the
// timer stops. At the landfill the whole load goes in one timed pour, which TickLandfillTrash
// carries on.
bool GarbageTruckManager::CheckDrain() {
    if (!drainTimer.Done()) return true;
    GarbageCapacity* gauge = GarbageCapacity::Instance();
    if (actualCapacity > 0) {
        if (allCapacity > 0) PlayEffects(true);
        if (inLandfill) {
            // Spreads the pieces over the dump: 8 s with room for 4 and multipliers of 2 and 5
            // gives 8 / 40 = 0.2 s between pieces.
            landfillTrashPeriod = Settings::DumpingDuration /
                                  static_cast<float>(maxContainerCapacity * Settings::TrashDumpMultiplier * Settings::TrashMultiplier);
            landfillTrashTimer.Run(landfillTrashPeriod);
            drainTimer.Stop();
            // Set anew, as TickLandfillTrash measures the dump length from the start of the pour.
            startDumpingTime = Engine::Time::GameTime();
            if (gauge) gauge->Dump(inFront ? Settings::DumpingDurationInFront : Settings::DumpingDuration);
            return false;
        }
        MakeTrash(Settings::TrashMultiplier);
    }
    if (gauge) gauge->Activate();
    // At the landfill this is reached with nothing left to tip, as the branch above returns
    // otherwise.
    if (inLandfill) {
        actualCapacity = 0;
        if (gauge) gauge->SetValue(0, Settings::ToDrainOneDumpsterDelay, false);
        if (IsFull()) actualMissionPiece = MissionPiece::Done;
        allCapacity = 0;
    } else {
        --actualCapacity;
        SetLoad(allCapacity - 1);
    }
    if (actualCapacity <= 0) {
        drainTimer.Stop();
        PlayEffects(false);
    } else {
        drainTimer.Run(Settings::ToDrainOneDumpsterDelay);
    }
    return true;
}

void GarbageTruckManager::StopSoundsDue() {
    if (!audio) return;
    const std::pair<DurationTimer*, Engine::AudioSource*> sounds[] = {
        {&pitchforkUpSoundTimer, audio->pitchforkUp.Get()},
        {&pitchforkDownSoundTimer, audio->pitchforkDown.Get()},
        {&cargoUpSoundTimer, audio->cargoUp.Get()},
        {&cargoDownSoundTimer, audio->cargoDown.Get()}};
    for (const auto& [timer, source] : sounds)
        if (timer->Done()) {
            // Left done, the timer would silence its source on later frames too, even when another
            // order had started it again.
            timer->Stop();
            if (source) source->Stop();
        }
}

void GarbageTruckManager::MakeTrash(int count) {
    // Without a prefab or a place to put it, the dump goes on and the load still falls, but no
    // pieces appear.
    if (!trashPrefab || !trashPosition) return;
    for (int i = 0; i < count; ++i)
        Engine::Instantiate(*trashPrefab, trashPosition->Position(), trashPosition->Rotation());
}

void GarbageTruckManager::PlayEffects(bool play) {
    for (const auto& effect : effects) {
        if (!effect) continue;
        if (play)
            effect->Play();
        else
            effect->Stop();
    }
}

}  // namespace App::Vehicles::Garbage
