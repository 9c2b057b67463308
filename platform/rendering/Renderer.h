#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/rendering/Bounds.h"

namespace Engine {

class Material;

// Something drawn with materials. The shared materials are the assets as given; Material() and Materials()
// give this renderer its own copies on first access ("<name> (Instance)") so that changes stay on it.
// Visibility to cameras is worked out at the end of each frame; the components of the object hear
// OnBecameVisible and OnBecameInvisible when it changes, and a renderer that is disabled becomes invisible.
class Renderer : public Behaviour {
public:
    Renderer() = default;
    // A copy shares the materials as they are; its own copies are made on its first access.
    Renderer(const Renderer& other);

    std::shared_ptr<Engine::Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Engine::Material> material);
    const std::vector<std::shared_ptr<Engine::Material>>& SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Engine::Material>> value);

    // The first material as this renderer's own copy; null when it has none.
    std::shared_ptr<Engine::Material> Material();
    void SetMaterial(std::shared_ptr<Engine::Material> material) { SetSharedMaterial(std::move(material)); }
    std::vector<std::shared_ptr<Engine::Material>> Materials();
    void SetMaterials(std::vector<std::shared_ptr<Engine::Material>> value) { SetSharedMaterials(std::move(value)); }

    // World-space box around what is drawn.
    virtual Engine::Bounds Bounds() const = 0;
    bool IsVisible() const { return visible; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderingSystem;
    std::shared_ptr<Engine::Material> OwnCopy(std::size_t slot);
    void SetVisible(bool value);

    std::vector<std::shared_ptr<Engine::Material>> materials;
    // Weak, so that a freed copy can never be mistaken for a new material at the same address.
    std::vector<std::weak_ptr<Engine::Material>> ownCopies;
    bool visible = false;
};

}  // namespace Engine
