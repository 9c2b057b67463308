#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/effects/GameplayEffect.h"
#include "platform/core/Object.h"

namespace Engine {
class EffectSettings;
class Material;
class Renderer;
class ShaderColorFader;
class ShaderFloatFader;
class TextureSheetAnimator;
struct RaycastHit;
}  // namespace Engine

namespace App::Effects {

// Lays an extra material over the renderer of a hit object, drawn in addition to the renderer's own, and
// takes it off again when the effect ends. The effect is activated under the renderer's transform first.
// It lives while its settings' visibility flag is set and ends its deactivation time after it is cleared.
class AddMaterialOnHitEffect final : public GameplayEffect {
public:
    Engine::EffectSettings* EffectSettings() const { return effectSettings.Get(); }
    void SetEffectSettings(Engine::EffectSettings* value) { effectSettings = value; }
    const std::shared_ptr<Engine::Material>& Material() const { return material; }
    void SetMaterial(std::shared_ptr<Engine::Material> value) { material = std::move(value); }
    // Also hand the hit point to the material, as the matrix "_DecalMatr".
    bool UsePointMatrixTransform() const { return usePointMatrixTransform; }
    void SetUsePointMatrixTransform(bool value) { usePointMatrixTransform = value; }
    glm::vec3 TransformScale() const { return transformScale; }
    void SetTransformScale(const glm::vec3& value) { transformScale = value; }

    // Render queue given to the overlay's material; -1 leaves the material's own.
    int MaterialQueue() const { return materialQueue; }
    void SetMaterialQueue(int value) { materialQueue = value; }
    // The overlay material's render queue, or -1 before an overlay was laid.
    int DefaultMaterialQueue() const;

    // Lays the overlay on the renderer of the effect's parent: from a ray hit (its point and texture
    // coordinates), or from a transform (at point zero). Nothing happens without a target.
    void UpdateMaterial(const Engine::RaycastHit& hit);
    void UpdateMaterial(Engine::Transform* target);

protected:
    void OnInitialize() override;
    void OnActivate() override;
    void OnDeActivate() override;
    void OnUpdate() override;

private:
    void LayOverlay(Engine::Transform& target, const glm::vec3& point, const glm::vec2& textureCoord,
                    const glm::vec2& textureCoord2);
    void SetVisible(bool value) const;

    Engine::Ref<Engine::EffectSettings> effectSettings;
    std::shared_ptr<Engine::Material> material;
    bool usePointMatrixTransform = false;
    glm::vec3 transformScale{1.0f, 1.0f, 1.0f};
    std::vector<Engine::Ref<Engine::ShaderColorFader>> fadeInOutShaderColor;
    std::vector<Engine::Ref<Engine::ShaderFloatFader>> fadeInOutShaderFloat;
    Engine::Ref<Engine::TextureSheetAnimator> uvTextureAnimator;
    Engine::Ref<Engine::Renderer> parentRenderer;
    std::shared_ptr<Engine::Material> instanceMat;
    int materialQueue = -1;
    std::vector<std::shared_ptr<Engine::Material>> materialsOrg;
    // Scratch for building a renderer's material list; emptied after each use so it keeps no material alive.
    static std::vector<std::shared_ptr<Engine::Material>> materialsTemp;
};

}  // namespace App::Effects
