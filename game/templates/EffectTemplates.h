#pragma once

#include <glm/glm.hpp>
#include <memory>

namespace Engine {
class GameObject;
class ParticleSystem;
class Template;
class Transform;
}  // namespace Engine

namespace App::Combat {
class SkeletonMappingScriptableObject;
}

namespace App::Content {

// How a graybox particle effect looks: it rises from its object's position along the object's up.
struct ParticleLook {
    glm::vec4 colour;
    float size;
    float lifetime;
    float speed;
    float rate;
    // Half angle of the cone the particles leave in, degrees.
    float spread;
    bool playOnAwake;
};

// A child object holding one particle system of that look, pointing up in the parent's frame.
Engine::ParticleSystem& AddParticles(Engine::Transform& parent, const char* name, const ParticleLook& look);

// Fire, acid and shocks on a humanoid built by the humanoid template (flames on the body, the yell source), the
// skeleton it leaves when they kill it, and the reset that lets its pool hand it out again.
void FitHumanElements(Engine::GameObject& root);

// The skeletons (plain, burned, green, electrified) and the fires that burn on them, shared by every humanoid; each
// goes back to the effect pool a while after it is taken, the fire before its skeleton.
const std::shared_ptr<Combat::SkeletonMappingScriptableObject>& SkeletonMapping();

// The scene service of short-lived effects: the pooled gameplay effects with the markers' templates.
void BuildEffectServices();

}  // namespace App::Content
