#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/rendering/Bounds.h"
#include "platform/rendering/Light.h"

namespace Engine {

class Camera;

// The lights of one frame as the lit shader gets them: at most MaxLights of the enabled ones, directional lights
// first (so that lamps never crowd out the sun), then the point and spot lights whose reach the camera sees,
// nearest first. One of them is the key light, lit apart from the others: the sun when it is among them, else the
// first directional light. Each mesh then goes through the others that reach its box only: on a software
// renderer every light of the per-pixel loop is paid for by every pixel, and most of the city is reached by the
// sun alone.
class SceneLights {
public:
    static constexpr int MaxLights = 8;

    struct Entry {
        const Light* light;
        LightType type;
        glm::vec3 position;
        // Where the light shines.
        glm::vec3 direction;
        // Colour times intensity.
        glm::vec3 colour;
        float range;
        // Cosine of half the spot angle.
        float cosCutoff;
    };
    // Indices into Lights() of the lights that reach one box.
    struct Reach {
        std::array<int, MaxLights> indices{};
        int count = 0;
    };

    // `sun` may be null.
    void Gather(const Camera& camera, const Light* sun);

    const std::vector<Entry>& Lights() const { return lights; }
    // Whether the world has any enabled light, seen or not: a scene without lights keeps its material colours.
    bool AnyEnabled() const { return anyEnabled; }
    // The index of the light in Lights(), -1 when it is not among them.
    int IndexOf(const Light* light) const;
    // Null when no directional light is among them.
    const Entry* Key() const { return key < 0 ? nullptr : &lights[static_cast<std::size_t>(key)]; }
    // The lights other than the key light that reach the box.
    Reach Reaching(const Bounds& box) const;

private:
    std::vector<Entry> lights;
    int key = -1;
    bool anyEnabled = false;
};

}  // namespace Engine
