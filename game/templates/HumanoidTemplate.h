#pragma once

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace App::Content {

// Every humanoid of the city (the player and the AI humans): the humanoid as the player subsystem assembles it,
// dressed in the city's look.
const Engine::Template& HumanoidTemplate();

// What the humanoid template builds, in another body colour: the city's people are told apart by it.
void BuildHumanoid(Engine::GameObject& root, const glm::vec4& colour);

// The graybox body of boxes on a humanoid's bones (the object "Body"), in a colour; girth scales how thick the
// parts are across their bones, so that a skeleton can be drawn thinner than a body.
void AddSegmentedBody(Engine::GameObject& root, const glm::vec4& colour, float girth);

}  // namespace App::Content
