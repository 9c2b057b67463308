/*
 * Starts a fire and lets it die down. Ignition resets the flames, then looks for a nearby surface
 * to mark and to align the explosion with. Update shrinks the flames, the sound and the upward
 * drift together until the flame size reaches FlameSizeEnd.
 */
#include "combat/elements/DecalInstanced.h"

#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Physics.h"

namespace App::Combat {

void DecalInstanced::Ignition() {
    if (Fire) {
        // Negative gravity makes the flames rise.
        Fire->Main().gravityModifier = -0.1f;
        Fire->Main().startSize = 1.5f;
    }
    End = false;
    decal = nullptr;

    // The ground first, then the walls around.
    static constexpr std::array<glm::vec3, 5> Directions = {
        glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(1.0f, 0.0f, 0.0f),
        glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f)};
    const glm::vec3 origin = Transform().Position();
    // The first surface within RayLength wins, so walls count only when there is no ground. With
    // no hit, decal stays null and the explosion keeps its rotation.
    for (const glm::vec3& direction : Directions) {
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(origin, direction, hit, RayLength, Engine::LayerMask::Everything)) continue;
        // The up vector must not be parallel to the normal, or the rotation is undefined: a floor
        // normal (0, 1, 0) therefore takes the z axis, a wall the y axis.
        const glm::quat alongNormal = Engine::Mathf::LookRotation(hit.normal, glm::abs(hit.normal.y) > 0.99f
                                                                                  ? glm::vec3(0.0f, 0.0f, 1.0f)
                                                                                  : glm::vec3(0.0f, 1.0f, 0.0f));
        if (DecalPrefab) {
            decal = Engine::Instantiate(*DecalPrefab, hit.point, alongNormal);
        } else {
            Engine::Debug::LogError("Molotov fire '{0}' has no burn mark to leave.", GameObject().Name());
        }
        if (Exlosion) Exlosion->SetRotation(alongNormal);
        return;
    }
}

void DecalInstanced::Update() {
    if (!Fire) return;
    auto& main = Fire->Main();
    // Stops the sound and drift changes too, wherever they stand by then.
    if (main.startSize <= FlameSizeEnd) return;
    const float dt = Engine::Time::DeltaTime();
    main.startSize -= 0.1f * dt;
    if (Audio && Audio->Volume() > 0.0f) Audio->SetVolume(Audio->Volume() - 0.1f * dt);
    // From -0.1 the lift weakens to about -0.01 in 4.5 seconds, so the flames never start to fall
    // in normal frames.
    if (main.gravityModifier < -0.01f) main.gravityModifier += 0.02f * dt;
}

}  // namespace App::Combat
