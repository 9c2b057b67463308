#include "game/templates/HumanoidTemplate.h"

#include "game/templates/Graybox.h"
#include "platform/core/Template.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "player/HumanoidAssembly.h"

namespace App::Content {

namespace {
// The city's humanoids are drawn as a graybox capsule over the body.
void BuildHumanoid(Engine::GameObject& root) {
    Player::AssembleHumanoid(root);
    constexpr float height = Player::HumanoidBodyHeight;
    constexpr float width = Player::HumanoidBodyRadius * 2.0f;
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Capsule(), {width, height / 2.0f, width}, {0.0f, height / 2.0f, 0.0f},
                     {0.85f, 0.35f, 0.2f, 1.0f});
}
}  // namespace

const Engine::Template& HumanoidTemplate() {
    static const Engine::Template humanoid("Humanoid", BuildHumanoid);
    return humanoid;
}

}  // namespace App::Content
