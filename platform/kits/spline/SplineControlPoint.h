#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {

// One point the path passes through: its object's place (and, for the path's orientation, its up direction)
// plus two free vectors that the path interpolates for its users, such as a speed or an attitude to hold there.
class SplineControlPoint : public Component {
public:
    glm::vec3 userValue0{0.0f};
    glm::vec3 userValue1{0.0f};
};

}  // namespace Engine
