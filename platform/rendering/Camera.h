#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Tags.h"
#include "platform/rendering/Bounds.h"
#include "platform/rendering/Frustum.h"
#include "platform/rendering/Ray.h"

namespace Engine {

class RenderTexture;

// A view of the world from the object's pose, looking along its forward (+Z) axis. Camera space has +X right,
// +Y up and +Z forward. Viewport coordinates run 0 to 1 from the bottom-left corner; screen coordinates are
// pixels of the target (the screen, or the target texture when set). The z of a viewport or screen point is
// the distance in front of the camera along its forward axis. Field of view is vertical, in degrees. An
// orthographic size is half the view's height and may be negative, which mirrors the view.
class Camera final : public Behaviour {
public:
    // The enabled camera on the first active object tagged "MainCamera"; null when there is none.
    static Camera* Main();
    // Enabled cameras on active objects.
    static std::vector<Camera*> AllCameras();

    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float value) { nearClipPlane = value; }
    float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float value) { farClipPlane = value; }
    int CullingMask() const { return cullingMask; }
    void SetCullingMask(int mask) { cullingMask = mask; }
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    glm::vec4 BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const glm::vec4& value) { backgroundColor = value; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> value) { targetTexture = std::move(value); }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    glm::mat4 WorldToCameraMatrix() const;
    // Camera space to clip space: x, y and z within -w..w inside the frustum.
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the point, in world space.
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    // The view volume as it stands; keep it to test many boxes against one pose of the camera.
    Frustum ViewFrustum() const;
    // Whether any part of the box lies inside the view frustum.
    bool SeesBounds(const Bounds& bounds) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at camera-space depth z.
    glm::vec2 HalfExtentsAt(float z) const;

    float fieldOfView = 60.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = LayerMask::Everything;
    float depth = 0.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::shared_ptr<RenderTexture> targetTexture;
};

}  // namespace Engine
