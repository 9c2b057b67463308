/*
 * Builds the player in layers on one root object and offers it in three palettes. BuildPlayer is
 * the shared recipe; the character templates run it and then hang a list of body materials on the
 * result. The templates are function-local statics, made on first use and kept, so the references
 * and pointers handed out stay valid.
 */
#include "game/templates/PlayerTemplate.h"

#include <array>
#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "game/templates/AbilityTemplates.h"
#include "game/templates/HumanoidTemplate.h"
#include "game/templates/PickupTemplates.h"
#include "game/templates/PowerTemplates.h"
#include "game/templates/ThrowableTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/Shader.h"
#include "player/PlayerAssembly.h"
#include "player/PlayerColorManager.h"

namespace App::Content {

namespace {
// The order matters: the fitting steps look components up on the root and skip what they don't
// find, so the humanoid and the player's assembly come before them.
void BuildPlayer(Engine::GameObject& root) {
    HumanoidTemplate().Build(root);
    Player::AssemblePlayer(root);
    FitPickupGear(root);
    FitPlayerThrowables(root);
    FitPlayerAbilities(root);
    FitPlayerFlight(root);
    FitPlayerMagic(root);
}
}  // namespace

const Engine::Template& PlayerTemplate() {
    static const Engine::Template player("Player", BuildPlayer);
    return player;
}

namespace {

// Colours besides the humanoid's own, which the first character keeps as its first.
constexpr std::array<glm::vec4, 2> RuvorColours{{{0.2f, 0.45f, 0.85f, 1.0f}, {0.25f, 0.65f, 0.3f, 1.0f}}};
constexpr std::array<glm::vec4, 3> MiraColours{{{0.55f, 0.3f, 0.75f, 1.0f}, {0.9f, 0.75f, 0.2f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}}};
constexpr std::array<glm::vec4, 3> TomasColours{{{0.3f, 0.3f, 0.32f, 1.0f}, {0.7f, 0.15f, 0.15f, 1.0f}, {0.15f, 0.6f, 0.65f, 1.0f}}};

// Needs the finished body, so it runs after BuildPlayer. With keepOwnFirst the humanoid's material
// becomes entry 0: one own colour plus two from RuvorColours gives three choices, as many as the
// other palettes hold.
void AddColours(Engine::GameObject& root, std::span<const glm::vec4> colours, bool keepOwnFirst) {
    auto* manager = root.AddComponent<Player::PlayerColorManager>();
    // The body the city's humanoid is drawn with, not the gear the player wears over it.
    Engine::Transform* body = root.Transform().Find("Body");
    // Without a "Body" child or its renderer the manager stays, but with an empty material list
    // and no colour chosen.
    manager->_renderer = body ? body->GameObject().GetComponent<Engine::Renderer>() : nullptr;
    if (!manager->_renderer) return;
    if (keepOwnFirst) manager->materials.push_back(manager->_renderer->SharedMaterial());
    for (const glm::vec4& colour : colours) {
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
        material->SetColor("_Color", colour);
        manager->materials.push_back(std::move(material));
    }
    // Comes last, because entry 0 has to be in the list by then.
    manager->SetColorIndex(0);
}

}  // namespace

const std::vector<const Engine::Template*>& PlayableCharacters() {
    static const Engine::Template ruvor("Player", [](Engine::GameObject& root) {
        BuildPlayer(root);
        AddColours(root, RuvorColours, true);
    });
    static const Engine::Template mira("Player", [](Engine::GameObject& root) {
        BuildPlayer(root);
        AddColours(root, MiraColours, false);
    });
    static const Engine::Template tomas("Player", [](Engine::GameObject& root) {
        BuildPlayer(root);
        AddColours(root, TomasColours, false);
    });
    static const std::vector<const Engine::Template*> characters{&ruvor, &mira, &tomas};
    return characters;
}

}  // namespace App::Content
