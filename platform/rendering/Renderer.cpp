/*
 * Keeps a renderer's material slots, gives it private copies of them on request and passes
 * visibility changes to the components of its object. Enabling lists it with the world's
 * RenderingSystem, which later calls SetVisible; disabling takes it off that list and hides it.
 */
#include "platform/rendering/Renderer.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderingSystem.h"

namespace Engine {

Renderer::Renderer(const Renderer& other) : Behaviour(other), materials(other.materials) {}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Engine::Material> material) {
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials.front() = std::move(material);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Engine::Material>> value) { materials = std::move(value); }

// Replaces the slot's material with a copy unless this renderer made it before, so repeated calls
// return the same object. Two slots sharing one material end up with two separate copies. The slot
// must exist; one holding null gives null.
std::shared_ptr<Material> Renderer::OwnCopy(std::size_t slot) {
    auto& material = materials[slot];
    if (!material) return nullptr;
    std::erase_if(ownCopies, [](const auto& copy) { return copy.expired(); });
    if (std::any_of(ownCopies.begin(), ownCopies.end(), [&](const auto& copy) { return copy.lock() == material; }))
        return material;
    auto copy = std::make_shared<Engine::Material>(*material);
    copy->SetName(material->Name() + " (Instance)");
    material = copy;
    ownCopies.push_back(copy);
    return copy;
}

std::shared_ptr<Material> Renderer::Material() { return materials.empty() ? nullptr : OwnCopy(0); }

std::vector<std::shared_ptr<Material>> Renderer::Materials() {
    for (std::size_t i = 0; i < materials.size(); ++i) OwnCopy(i);
    return materials;
}

void Renderer::OnEnable() { World::Current().Module<RenderingSystem>().Add(*this); }

void Renderer::OnDisable() {
    World::Current().Module<RenderingSystem>().Remove(*this);
    SetVisible(false);
}

void Renderer::SetVisible(bool value) {
    if (visible == value) return;
    // Set before the notices, so a component that asks IsVisible() gets the new state and a nested
    // call with the same value returns at once.
    visible = value;
    for (Component* c : GameObject().Components()) {
        // An earlier notice may have destroyed this component.
        if (!c->IsAlive()) continue;
        if (value)
            c->OnBecameVisible();
        else
            c->OnBecameInvisible();
    }
}

}  // namespace Engine
