#include "platform/desktop/ShadowMap.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/QualitySettings.h"

namespace Engine {

ShadowMap::DepthTarget ShadowMap::MakeDepthTarget() {
    DepthTarget target;
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, Size, Size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared depth texture gives four-sample percentage-closer filtering for free;
    // soft and hard shadows are drawn alike, as more samples cost too much on a software renderer.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return target;
}

ShadowMap::ShadowMap() : map(MakeDepthTarget()), stillLayer(MakeDepthTarget()) {}

ShadowMap::~ShadowMap() {
    for (const DepthTarget& target : {map, stillLayer}) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.texture);
    }
}

const Light* ShadowMap::CastingLight() {
    if (QualitySettings::Shadows() == ShadowQuality::Disable) return nullptr;
    for (const Light* light : FindObjectsOfType<Light>())
        if (light->IsEnabled() && light->Type() == LightType::Directional && light->Shadows() != LightShadows::None)
            return light;
    return nullptr;
}

void ShadowMap::Fit(const Light& light, const Camera& camera) {
    const glm::quat rotation = light.Transform().Rotation();
    const glm::vec3 eye = camera.Transform().Position();
    glm::vec3 ahead = camera.Transform().Forward();
    ahead.y = 0.0f;
    ahead = glm::dot(ahead, ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec3(0.0f);
    // Most of the square lies ahead, where the camera looks; a little stays behind for what is near it.
    const glm::vec3 focus = eye + ahead * (HalfExtent * 0.6f);

    glm::vec3 inLight = glm::inverse(rotation) * focus;
    // Depth is stepped too, as the still layer's depths hold only while the whole view does.
    const float step = TexelSize() * SnapTexels;
    inLight = glm::floor(inLight / step) * step;
    const glm::vec3 origin = rotation * inLight - light.Transform().Forward() * DepthReach;
    view = glm::inverse(glm::translate(glm::mat4(1.0f), origin) * glm::mat4_cast(rotation));

    // Orthographic along the light's +Z: the square to -1..1, depths 0..2 * DepthReach to -1..1.
    glm::mat4 projection(1.0f);
    projection[0][0] = 1.0f / HalfExtent;
    projection[1][1] = 1.0f / HalfExtent;
    projection[2][2] = 1.0f / DepthReach;
    projection[3][2] = -1.0f;
    viewProjection = projection * view;
}

bool ShadowMap::Covers(const Engine::Bounds& worldBounds) const {
    const Engine::Bounds seen{glm::vec3(0.0f, 0.0f, DepthReach), glm::vec3(HalfExtent, HalfExtent, DepthReach)};
    return worldBounds.Transformed(view).Intersects(seen);
}

void ShadowMap::BindTarget(const DepthTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, Size, Size);
    glDepthMask(GL_TRUE);
    // Pushes the casters' depths back by their slope, so that lit surfaces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
}

bool ShadowMap::BeginStillCasting(std::uint64_t fingerprint) {
    if (stillDrawn && fingerprint == stillFingerprint && viewProjection == stillViewProjection) return false;
    stillDrawn = true;
    stillFingerprint = fingerprint;
    stillViewProjection = viewProjection;
    BindTarget(stillLayer);
    glClear(GL_DEPTH_BUFFER_BIT);
    return true;
}

void ShadowMap::BeginCasting() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillLayer.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, map.framebuffer);
    glBlitFramebuffer(0, 0, Size, Size, 0, 0, Size, Size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    BindTarget(map);
}

void ShadowMap::EndCasting(unsigned framebuffer) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace Engine
