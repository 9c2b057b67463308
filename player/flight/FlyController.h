#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "player/ICharacterModule.h"

namespace Engine {
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace Engine

namespace App {
class EnergyScript;
namespace GUI {
class PanelsManager;
}
}  // namespace App

namespace App::Player {

class CharacterControl;
class CharacterRotator;
class WingsController;
struct WingsAnimationSettings;
namespace Definition {
class PlayerAnimatorHandler;
class WingsAnimationHandler;
}  // namespace Definition

// The player's flight: the fly button starts it when there is energy enough, it lifts the character off for
// a moment, then the stick steers relative to the camera and the up and down buttons climb and sink; it costs
// energy and ends on landing, on an empty pool or on the fly button again. Mechanic flight pushes steadily;
// flight with wings pushes in flaps (only inside each flap's force window), glides forward for free after a
// while of flapping forward, and bobs while hovering. The forces are applied in the physics step.
class FlyController : public Engine::Behaviour, public ICharacterModule {
public:
    enum class FlyStyle { Mechanic = 0, Wings = 1 };

    static constexpr float RunnableEnergy = 0.3f;
    static constexpr float StopEnergy = 0.05f;
    static constexpr float LiftUpDuration = 0.4f;

    FlyStyle flyStyle = FlyStyle::Mechanic;
    float flyType = 0.0f;
    float upForce = 100.0f;
    float downForce = 200.0f;
    float horizontalForce = 200.0f;
    float drag = 1.0f;
    float movingTurnSpeed = 360.0f;
    float stationaryTurnSpeed = 180.0f;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;
    Engine::Ref<Engine::AudioSource> flyAudioSource;

    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;

    // Energy above RunnableEnergy, and a character that can fly in its style.
    bool Runnable();
    void Run() override;
    bool Running() const override { return running; }
    void Stop() override;
    // Each frame: whether the fly button went down, whether up and down are held, and the stick.
    void Control(bool flyPressedDown, bool upPressed, bool downPressed, float horizontalInput, float verticalInput);

    void UpdateAnimatorAxes(float deltaTime);
    static float MoveFloatTowards(float origin, float target, float amount);

    bool LiftingUp() const { return liftUpTimer.Running(); }

private:
    static constexpr float SoundPitchHigh = 2.0f;
    static constexpr float SoundPitchRise = 2.0f;
    static constexpr float SoundPitchLow = 1.0f;
    static constexpr float SoundPitchFall = 1.5f;
    static constexpr float SoundStickThreshold = 0.2f;
    static constexpr float SideCycleStick = 0.8f;
    static constexpr float ForwardGlideShare = 0.4f;

    bool WingsFlight() const { return flyStyle == FlyStyle::Wings && wingsController; }
    bool Grounded() const;
    void SpendEnergy(float deltaTime);
    bool Hover();
    glm::vec3 SteeringDirection(bool lifting);
    glm::vec3 WingsSteering(bool lifting, const glm::vec3& forward, const glm::vec3& flatForward,
                            const glm::vec3& flatRight);
    // The vertical force of the step; false when the step adds no force at all.
    bool VerticalForce(float lift, float& force);
    void Turn(const glm::vec3& flatForward);
    // Starts a flap cycle that is not running; unless endOthers is false every other cycle ends first.
    void SelectCycle(WingsAnimationSettings& cycle, bool endOthers);
    void EndFrontCycle();
    void SetForwardGlide(bool value);

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<WingsController> wingsController;
    Engine::Ref<Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Definition::WingsAnimationHandler> wingsAnimatorHandler;
    Engine::Ref<CharacterControl> characterControl;
    Engine::Ref<EnergyScript> energy;
    Engine::Ref<CharacterRotator> characterRotator;
    Engine::Ref<GUI::PanelsManager> panelsManager;
    Engine::Ref<Engine::Transform> cameraTransform;
    DurationTimer liftUpTimer{true};
    float initialDrag = 0.0f;
    float liftInput = 0.0f;
    float horizontalInput = 0.0f;
    float verticalInput = 0.0f;
    float UpDownInput = 0.0f;
    glm::vec2 smoothInput{0.0f};
    bool running = false;
    // Wings without a WingsController would hover forever with no force and no cost: such a character is
    // refused when it is built and never flies.
    bool refused = false;
};

}  // namespace App::Player
