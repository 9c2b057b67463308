#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/rendering/Bounds.h"

namespace Engine {

class Camera;
class Light;

// The sun's shadow: one depth map over a square of the world around the camera (mostly ahead of it), seen
// along a directional light. Only what stands in that square is drawn into it, so its cost follows the
// square, not the city. The square moves in steps of whole texels, so that shadow edges hold still as the camera
// moves. The depths of the casters that stand still are kept in a layer of their own, redrawn only when they or
// the square change; each frame starts the map from that layer and adds only what moves.
class ShadowMap {
public:
    static constexpr int Size = 1024;
    // Half the side of the square, in metres: about 3.9 cm a texel.
    static constexpr float HalfExtent = 20.0f;
    // The square moves in steps of this many texels (1.25 m): coarse, so that walking moves it only now and then
    // and the still layer seldom needs redrawing; the fade toward the border hides where it lies.
    static constexpr int SnapTexels = 32;

    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The light whose shadow the scene gets: the first enabled directional light that casts shadows, unless the
    // quality settings turn shadows off. Null when there is none.
    static const Light* CastingLight();

    // Places the map for the light and the camera's view.
    void Fit(const Light& light, const Camera& camera);
    // Whether something with these world bounds can throw a shadow into the map, or receive one from it.
    bool Covers(const Engine::Bounds& worldBounds) const;
    // World to the map's clip space (x, y and depth in -1..1).
    const glm::mat4& LightViewProjection() const { return viewProjection; }
    // The world size of one texel, the distance receivers look up their shadow from off their surface.
    float TexelSize() const { return 2.0f * HalfExtent / Size; }

    // Makes the still layer the depth target, cleared, for the caller to draw the still casters into, unless the
    // layer still holds: the square has not moved and the still casters' fingerprint is the one it was drawn
    // with. False, and nothing to draw, when it holds.
    bool BeginStillCasting(std::uint64_t stillFingerprint);
    // Makes the map the depth target, holding the still layer's depths, for the caller to draw the moving casters
    // into; EndCasting binds the caller's framebuffer again.
    void BeginCasting() const;
    static void EndCasting(unsigned framebuffer);
    unsigned DepthTexture() const { return map.texture; }

private:
    // How far behind the square, toward the light, casters are still caught (tall buildings, a helicopter).
    static constexpr float DepthReach = 150.0f;

    struct DepthTarget {
        unsigned framebuffer = 0;
        unsigned texture = 0;
    };
    static DepthTarget MakeDepthTarget();
    static void BindTarget(const DepthTarget& target);

    DepthTarget map;
    DepthTarget stillLayer;
    // What the still layer was drawn for; it holds while both stay.
    bool stillDrawn = false;
    glm::mat4 stillViewProjection{1.0f};
    std::uint64_t stillFingerprint = 0;
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};
};

}  // namespace Engine
