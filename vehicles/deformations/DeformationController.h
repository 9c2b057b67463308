#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {
class MeshDeformation;
}

namespace App::Vehicles::Deformations {

// Names a vehicle's deformable pieces (main cabs, and parts that can drop off) and, on request, equips them
// with what denting needs at run time: a collider, a deformation component, a drop-off for parts; it gives them
// all the body-piece tag and the impact layer once.
class DeformationController : public Engine::Behaviour {
public:
    bool applyComponents = false;
    // Given to the deformation components it adds.
    float hardness = 0.6f;
    // Configuration only.
    Engine::Ref<Engine::GameObject> mainParent;
    std::vector<Engine::Ref<Engine::GameObject>> mainCabs;
    std::vector<Engine::Ref<Engine::GameObject>> parts;
    bool componentsApplied = false;
    bool removeComponents = false;
    bool tagAndLayerApplied = false;
    std::string impactlayerName = "Impact";

    bool AreComponentsApplied() const { return componentsApplied; }
    // The pieces' deformation components (cabs first, then parts; none for a piece without one), gathered on
    // the first call.
    const std::vector<Engine::Ref<Engine::MeshDeformation>>& GetDeformables();

    void Update() override;

private:
    void ApplyComponents();
    void RemoveComponents();
    void ApplyTagAndLayer();
    void AddPieceComponents(Engine::GameObject& piece, bool canDrop) const;

    std::vector<Engine::Ref<Engine::MeshDeformation>> deformables;
    bool deformablesGathered = false;
};

}  // namespace App::Vehicles::Deformations
