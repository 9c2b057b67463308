#pragma once

#include <algorithm>
#include <optional>

#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"

namespace App::Vehicles {

// What the two kinds of breakable street prop share: a prop stands still until a vehicle hits it hard enough,
// and the break is announced once to whoever counts destroyed props. `Prop` is the kind itself, so that each
// kind has its own handlers' argument and its own class-wide momentum.
template <class Prop>
class BreakableProp : public Engine::Behaviour {
public:
    // What a laser or frost-beam touch counts as.
    static constexpr float LaserMomentum = 20000.0f;
    static constexpr float MaxMomentum = 40000.0f;
    // A tank's hit counts this share.
    static constexpr float TankShare = 0.125f;
    // The push on a broken prop is the momentum scaled down by this.
    static constexpr float ImpulsePerMomentum = 1.0f / 50.0f;

    // The prop is meant to be hit by tanks.
    bool tankObject = false;
    bool broken = false;
    // The momentum of the current break, for the whole kind: set just before it is used.
    static inline float momentum = 0.0f;

    // Raised once per prop when it breaks; the handlers are dropped after, so each hears of a prop once.
    Engine::Event<Prop&> Breaked;

protected:
    void OnBreaked() {
        Breaked.Raise(static_cast<Prop&>(*this));
        Breaked.Clear();
    }

    // The momentum of a vehicle's hit that breaks the prop (above the threshold, capped), or none.
    std::optional<float> BreakingHit(const Engine::Collision& collision, float threshold) const {
        if (broken) return std::nullopt;
        Engine::Rigidbody* body = collision.rigidbody;
        // The vehicle is the body's object: a hit may come through any of its pieces' colliders.
        const Engine::GameObject* other = body ? &body->GameObject() : collision.gameObject;
        if (!other || other->Tag() != Tags::Vehicle) return std::nullopt;
        float hit = glm::length(collision.relativeVelocity) * (body ? body->Mass() : 0.0f);
        if (tankObject) hit *= TankShare;
        if (hit <= threshold) return std::nullopt;
        return std::min(hit, MaxMomentum);
    }

    // The push a broken prop flies off with: along the main camera's facing, scaled by the momentum.
    static glm::vec3 BreakImpulse() {
        const Engine::Camera* camera = Engine::Camera::Main();
        const glm::vec3 facing = camera ? camera->Transform().Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
        return facing * momentum * ImpulsePerMomentum;
    }
};

}  // namespace App::Vehicles
