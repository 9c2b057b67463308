/*
 * Compares the world rotation with the identity each frame and writes it only when it differs.
 */
#include "foundation/world/ParctileDirectionUp.h"

#include "platform/core/Transform.h"

namespace App {

void ParctileDirectionUp::Update() {
    constexpr glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    if (Transform().Rotation() != upright) Transform().SetRotation(upright);
}

}  // namespace App
