/*
 * Creates AI vehicles around the player and keeps a list of those alive. Initialize must run
 * first, as it fetches the player and the prefabs and fills the scan input. A spawn request then
 * goes from a recipe to a cached, inactive template, from there to a free position and a copy,
 * which is set up, turned to the player, listed and announced. When a copy reports its
 * destruction, it leaves the list and Despawned is raised.
 */
#include "ai/AIVehicleSpawner.h"

#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/helpers/Vector3Extensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "player/PlayerModel.h"

namespace App::AI {

void AIVehicleSpawner::Initialize() {
    player = &ServiceLocator::GetPlayerModel();
    prefabsManager = ServiceLocator::Get<PrefabsManager>();
    spawnedAI.reserve(SpawnedCapacity);
    scanInput.MinScanDistance = Config.MinSpawnDistance;
    scanInput.MaxScanDistance = Config.MaxSpawnDistance;
    scanInput.ScanAngle = ScanAngle;
    scanInput.ScanStep = ScanStep;
    // Called last, so the hook finds the player, the prefabs and the scan input already set.
    OnInitialized();
}

AIController* AIVehicleSpawner::SpawnRandomAI() {
    if (!prefabsManager) return nullptr;
    // The zero vector stands for no position given and makes Spawn search for one.
    return Spawn(TemplateController(prefabsManager->GetRandomVehicle(GetCategory())), glm::vec3(0.0f));
}

AIController* AIVehicleSpawner::Spawn(AIController* templateController, glm::vec3 position) {
    if (!templateController) return nullptr;
    Engine::Transform* playerTransform = player ? player->Transform() : nullptr;
    if (!playerTransform) return nullptr;
    // Without a main camera the scan keeps the direction of the previous call.
    if (const Engine::Camera* camera = Engine::Camera::Main())
        scanInput.StartDirection = Vector3Extensions::RemoveVertical(camera->Transform().Forward());
    scanInput.Pivot = playerTransform->Position();
    if (position == glm::vec3(0.0f)) position = FindPosition(*templateController, scanInput);
    // Zero is also how a failed search is recognised, so nothing is instantiated in that case.
    if (position == glm::vec3(0.0f)) return nullptr;

    Engine::GameObject* copy =
        Engine::Instantiate(templateController->GameObject(), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* controller = copy->GetComponent<AIController>();
    controller->Initialize();
    controller->Spawn(position);
    FacePlayer(copy->Transform());

    controller->ControllerDestroy.Add(this, [this](AIController* gone) { OnAIDestroyed(gone); });
    // Listed before Spawned is raised, so listeners find the new vehicle already in the list.
    spawnedAI.emplace_back(controller);
    Spawned.Raise(controller);
    return controller;
}

void AIVehicleSpawner::DespawnAll() {
    for (const Engine::Ref<AIController>& controller : spawnedAI)
        if (controller) Engine::Destroy(&controller->GameObject());
}

glm::vec3 AIVehicleSpawner::FindPosition(AIController& /*templateController*/, const NavMeshUtils::ScanInput& input) {
    return NavMeshUtils::FindValidNavMeshPosition(&input);
}

AIController* AIVehicleSpawner::TemplateController(const std::shared_ptr<Engine::Template>& recipe) {
    if (!recipe) return nullptr;
    // Each recipe is built once and found again by its pointer; the stored controller may be
    // empty, and Spawn then returns null.
    for (const auto& [built, controller] : builtTemplates)
        if (built == recipe) return controller.Get();
    if (!templateHolder) {
        templateHolder = Engine::GameObject::Create("~WarVehicleTemplates", &Transform());
        // Switched off before a template is built under it, so templates rest beneath an inactive
        // parent. Spawn passes no parent for its copies.
        templateHolder->SetActive(false);
    }
    Engine::GameObject* object = Engine::Instantiate(*recipe, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                     &templateHolder->Transform());
    // Its copies are named as any instance of the template.
    object->SetName(recipe->Name());
    auto* controller = object->GetComponent<AIController>();
    // Kept even when empty: a template without a body is not built again on every request.
    builtTemplates.emplace_back(recipe, controller);
    return controller;
}

void AIVehicleSpawner::FacePlayer(Engine::Transform& vehicle) const {
    const glm::vec3 toPlayer = Vector3Extensions::RemoveVertical(player->Transform()->Position() - vehicle.Position());
    // A vehicle straight above or below the player has no horizontal direction to him and keeps
    // its rotation. Spawn has already checked the player's transform, which this method relies on.
    if (glm::length(toPlayer) > NavMeshUtils::MinDirectionLength) vehicle.SetForward(toPlayer);
}

// Walked from the last entry, so that removals on the way leave the entries still to visit where they were; any
// whose object is gone without telling is dropped on the way.
void AIVehicleSpawner::OnAIDestroyed(AIController* controller) {
    // With the list A, empty, B and A destroyed, B is passed, the empty entry is erased, then A is
    // erased and announced. Entries in front of the match are not examined.
    for (std::size_t i = spawnedAI.size(); i-- > 0;) {
        if (spawnedAI[i] == controller) {
            spawnedAI.erase(spawnedAI.begin() + static_cast<std::ptrdiff_t>(i));
            Despawned.Raise(controller);
            return;
        }
        if (!spawnedAI[i]) spawnedAI.erase(spawnedAI.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace App::AI
