/*
 * Appends an overlay material to the parent renderer's list and puts the saved list back when the
 * effect ends. OnInitialize gathers the faders and the animator, which LayOverlay later binds to
 * the overlay. Both UpdateMaterial overloads lead to LayOverlay, which needs the effect to sit
 * under a transform with a renderer by then. parentRenderer and materialsOrg carry what
 * OnDeActivate needs to undo the change.
 */
#include "foundation/effects/AddMaterialOnHitEffect.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/particles/EffectSettings.h"
#include "platform/particles/ShaderColorFader.h"
#include "platform/particles/ShaderFloatFader.h"
#include "platform/particles/TextureSheetAnimator.h"
#include "platform/physics/RaycastHit.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/Renderer.h"

namespace App::Effects {

// Shared by all effects of this class, so it has to be filled and emptied within one call. Up to
// seven original materials plus the overlay fit without a new allocation.
std::vector<std::shared_ptr<Engine::Material>> AddMaterialOnHitEffect::materialsTemp = [] {
    std::vector<std::shared_ptr<Engine::Material>> scratch;
    scratch.reserve(8);
    return scratch;
}();

int AddMaterialOnHitEffect::DefaultMaterialQueue() const {
    return instanceMat ? instanceMat->RenderQueue() : -1;
}

void AddMaterialOnHitEffect::OnInitialize() {
    for (auto* fader : GetComponentsInChildren<Engine::ShaderColorFader>(true)) fadeInOutShaderColor.emplace_back(fader);
    for (auto* fader : GetComponentsInChildren<Engine::ShaderFloatFader>(true)) fadeInOutShaderFloat.emplace_back(fader);
    uvTextureAnimator = GetComponentInChildren<Engine::TextureSheetAnimator>(true);
}

void AddMaterialOnHitEffect::OnActivate() {
    SetVisible(true);
}

void AddMaterialOnHitEffect::OnUpdate() {
    // Restarting the timer on each update while the flag is set means the deactivation time starts
    // to run down only after the flag is cleared.
    if (effectSettings && effectSettings->IsVisible()) ResetTimer();
}

void AddMaterialOnHitEffect::OnDeActivate() {
    SetVisible(false);
    // parentRenderer is set only once an overlay passes its checks, so an effect that laid nothing
    // restores nothing.
    if (parentRenderer) parentRenderer->SetMaterials(materialsOrg);
    // Given back once: a later end without a new overlay must not put stale materials on the renderer.
    parentRenderer = nullptr;
}

void AddMaterialOnHitEffect::SetVisible(bool value) const {
    if (effectSettings) effectSettings->SetIsVisible(value);
}

void AddMaterialOnHitEffect::UpdateMaterial(const Engine::RaycastHit& hit) {
    if (Engine::Transform* target = hit.Transform()) LayOverlay(*target, hit.point, hit.textureCoord, hit.textureCoord2);
}

void AddMaterialOnHitEffect::UpdateMaterial(Engine::Transform* target) {
    if (target) LayOverlay(*target, glm::vec3(0.0f), glm::vec2(0.0f), glm::vec2(0.0f));
}

void AddMaterialOnHitEffect::LayOverlay(Engine::Transform& target, const glm::vec3& point,
                                        const glm::vec2& textureCoord, const glm::vec2& textureCoord2) {
    // Comes before the checks, so the time starts anew even when no overlay can be laid.
    ResetTimer();
    Engine::Transform* parent = Transform().Parent();
    Engine::Renderer* renderer = parent ? parent->GetComponent<Engine::Renderer>() : nullptr;
    if (!renderer) {
        Engine::Debug::LogError("{0} has no renderer on its parent to lay its material on.", ToString());
        return;
    }
    if (!material) {
        Engine::Debug::LogError("{0} has no material to lay.", ToString());
        return;
    }
    parentRenderer = renderer;
    // Must be read before SetMaterial changes the renderer, or the overlay would be saved as one
    // of the originals.
    materialsOrg = renderer->SharedMaterials();
    renderer->SetMaterial(material);
    // This read-back material, not the configured one, is appended to the list and receives the
    // changes below.
    instanceMat = renderer->Material();

    materialsTemp.assign(materialsOrg.begin(), materialsOrg.end());
    // Appended last, so the originals keep their places: two originals give a list of three with
    // the overlay at index 2.
    materialsTemp.push_back(instanceMat);
    renderer->SetMaterials(materialsTemp);
    materialsTemp.clear();

    // Point zero means that there is no hit point, as in the transform overload, and then no
    // matrix is set.
    if (usePointMatrixTransform && point != glm::vec3(0.0f)) {
        // Read right to left: scale, then two half turns that together equal one about z, then a
        // move to the hit point in the target's local space.
        glm::mat4 decal = glm::translate(glm::mat4(1.0f), target.InverseTransformPoint(point)) *
                          glm::mat4_cast(Engine::Mathf::Euler(180.0f, 180.0f, 0.0f)) *
                          glm::scale(glm::mat4(1.0f), transformScale);
        instanceMat->SetMatrix("_DecalMatr", decal);
    }
    if (materialQueue != -1) instanceMat->SetRenderQueue(materialQueue);

    // The faders were gathered once in OnInitialize, while instanceMat is fetched on each lay, so
    // they have to be reset and bound again each time.
    for (const auto& fader : fadeInOutShaderColor) {
        if (!fader) continue;
        fader->ResetFade();
        fader->Bind(instanceMat);
    }
    for (const auto& fader : fadeInOutShaderFloat) {
        if (!fader) continue;
        fader->ResetFade();
        fader->Bind(instanceMat);
    }
    if (uvTextureAnimator) {
        uvTextureAnimator->Bind(instanceMat, textureCoord);
        uvTextureAnimator->Bind(instanceMat, textureCoord2);
    }
}

}  // namespace App::Effects
