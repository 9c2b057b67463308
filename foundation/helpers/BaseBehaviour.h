#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace App {

// Base of game components that read and move their own object a lot.
class BaseBehaviour : public Engine::Behaviour {
public:
    glm::vec3 Position() const { return Transform().Position(); }
    void SetPosition(const glm::vec3& value) { Transform().SetPosition(value); }
    glm::vec3 Forward() const { return Transform().Forward(); }
    void SetActive(bool isActive) { GameObject().SetActive(isActive); }

protected:
    BaseBehaviour() = default;
    BaseBehaviour(const BaseBehaviour&) = default;
};

}  // namespace App
