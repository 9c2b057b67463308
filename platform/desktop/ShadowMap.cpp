#include "platform/desktop/ShadowMap.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/QualitySettings.h"

namespace Engine {

ShadowMap::ShadowMap() {
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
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

    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &depthTexture);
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
    const float texel = TexelSize();
    inLight.x = std::floor(inLight.x / texel) * texel;
    inLight.y = std::floor(inLight.y / texel) * texel;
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

void ShadowMap::BeginCasting() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, Size, Size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes the casters' depths back by their slope, so that lit surfaces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
}

void ShadowMap::EndCasting(unsigned framebuffer) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace Engine
