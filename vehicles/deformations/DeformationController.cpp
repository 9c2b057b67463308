/*
 * Works through flags that Update polls each frame: an apply request, a remove request and a
 * tagging pass that runs once. Applying covers cabs and parts through one helper, while removing
 * touches the parts alone. The component list handed to callers is built on the first call and
 * then kept, so later additions and removals do not change which entries it holds; ask for it
 * after the pieces are equipped.
 */
#include "vehicles/deformations/DeformationController.h"

#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/core/World.h"
#include "platform/kits/deformation/MeshDeformation.h"
#include "platform/physics/BoxCollider.h"
#include "vehicles/deformations/DropOff.h"

namespace App::Vehicles::Deformations {

const std::vector<Engine::Ref<Engine::MeshDeformation>>& DeformationController::GetDeformables() {
    if (!deformablesGathered) {
        // Empty slots are skipped, but a piece without the component still adds an entry, an empty
        // one, so callers must test each.
        for (const auto* pieces : {&mainCabs, &parts})
            for (const Engine::Ref<Engine::GameObject>& piece : *pieces)
                if (piece) deformables.emplace_back(piece->GetComponent<Engine::MeshDeformation>());
        deformablesGathered = true;
    }
    return deformables;
}

void DeformationController::Update() {
    // Applying comes first, so with both requests set in one frame the parts end up stripped.
    if (!componentsApplied && applyComponents) ApplyComponents();
    if (removeComponents) RemoveComponents();
    if (!tagAndLayerApplied) ApplyTagAndLayer();
}

void DeformationController::ApplyComponents() {
    for (const Engine::Ref<Engine::GameObject>& cab : mainCabs)
        if (cab) AddPieceComponents(*cab, false);
    if (parts.empty()) {
        // The cabs are equipped by now, but componentsApplied stays false, so a new request works
        // once parts is filled.
        Engine::Debug::LogError("! exception: {0} ApplyComponents() Fill parts array by childs at first", GameObject().Name());
    } else {
        for (const Engine::Ref<Engine::GameObject>& part : parts)
            if (part) AddPieceComponents(*part, true);
        componentsApplied = true;
    }
    applyComponents = false;
}

void DeformationController::AddPieceComponents(Engine::GameObject& piece, bool canDrop) const {
    // Components already present are kept, so an existing deformation retains its own hardness.
    // DropOff is added last because its OnCreate looks up the MeshDeformation.
    if (!piece.GetComponent<Engine::Collider>()) piece.AddComponent<Engine::BoxCollider>();
    if (!piece.GetComponent<Engine::MeshDeformation>()) {
        auto* deformation = piece.AddComponent<Engine::MeshDeformation>();
        deformation->masterOverride = true;
        deformation->hardness = hardness;
    }
    if (canDrop && !piece.GetComponent<DropOff>()) piece.AddComponent<DropOff>();
}

void DeformationController::RemoveComponents() {
    for (const Engine::Ref<Engine::GameObject>& part : parts) {
        if (!part) continue;
        for (Engine::BoxCollider* box : part->GetComponents<Engine::BoxCollider>()) Engine::DestroyImmediate(box);
        // DropOff goes first, while the deformation it unsubscribes from in OnDisable still
        // exists.
        if (auto* drop = part->GetComponent<DropOff>()) Engine::DestroyImmediate(drop);
        if (auto* deformation = part->GetComponent<Engine::MeshDeformation>()) Engine::DestroyImmediate(deformation);
    }
    removeComponents = false;
}

void DeformationController::ApplyTagAndLayer() {
    int layer = Engine::LayerMask::NameToLayer(impactlayerName);
    // The game numbers its layers in code rather than naming them in the engine's table.
    if (layer < 0 && impactlayerName == "Impact") layer = Layers::Impact;
    // With an unknown name the pieces still get the tag and keep their layer.
    if (layer < 0) Engine::Debug::LogError("{0}: no physics layer is named '{1}'", GameObject().Name(), impactlayerName);
    for (const auto* pieces : {&mainCabs, &parts})
        for (const Engine::Ref<Engine::GameObject>& piece : *pieces) {
            if (!piece) continue;
            piece->SetTag(Tags::VehicleCollider);
            if (layer >= 0) piece->SetLayer(layer);
        }
    tagAndLayerApplied = true;
}

}  // namespace App::Vehicles::Deformations
