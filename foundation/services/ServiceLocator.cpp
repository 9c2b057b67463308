/*
 * Finds scene components by type and objects by tag, and keeps the player model slot and message
 * bus that go with the active scene. Requests by type, for the slot or for the bus pass through
 * EnsureInitialized first, which runs Init when the helper object is not in the active scene.
 * Lookups by tag go straight to the engine and touch none of the static state.
 */
#include "foundation/services/ServiceLocator.h"

#include "foundation/classification/Tags.h"
#include "platform/core/Debug.h"
#include "platform/core/Tags.h"
#include "platform/scene/SceneManager.h"

namespace App {

Engine::Ref<Engine::GameObject> ServiceLocator::helperGameobject;
std::unordered_map<std::type_index, Engine::Ref<Engine::Component>> ServiceLocator::services;
std::shared_ptr<void> ServiceLocator::playerModel;
std::unique_ptr<App::Messages> ServiceLocator::messages;
std::shared_ptr<void> ServiceLocator::retiredPlayerModel;
std::unique_ptr<App::Messages> ServiceLocator::retiredMessages;

void ServiceLocator::EnsureInitialized() {
    // The helper must belong to the loaded scene. One made while a scene was being torn down (a component
    // that asks from its destroy step) is left behind in the old scene and does not count.
    Engine::GameObject* helper = helperGameobject.Get();
    // A helper in the active scene proves the state current, so the usual call ends here.
    if (helper && helper->Scene() == &Engine::SceneManager::Current().ActiveScene()) return;
    if (helper) Engine::Destroy(helper);
    Init();
}

void ServiceLocator::Init() {
    helperGameobject = Engine::GameObject::Create("ServiceLocatorHelper");
    // Emptying the map also forgets the remembered misses, so each type is searched afresh.
    services = {};
    // Assigning to the retired slots frees what the previous Init put there. With scenes A, B and
    // C in turn, Init in C frees A's bus and keeps B's. The move leaves playerModel null, which
    // makes GetPlayerModel build a new one.
    retiredPlayerModel = std::move(playerModel);
    retiredMessages = std::move(messages);
    messages = std::make_unique<App::Messages>();
}

Engine::Component* ServiceLocator::Get(const ServiceType& type, bool showError) {
    EnsureInitialized();
    auto it = services.find(type.Id());
    // A null result is stored as well; that entry is what prevents a second search.
    if (it == services.end()) it = services.emplace(type.Id(), type.FindInScene()).first;
    Engine::Component* found = it->second.Get();
    if (!found && showError) Engine::Debug::LogError("Service '{0}' was not found.", type.FullName());
    return found;
}

Engine::GameObject* ServiceLocator::GetGameObject(std::string_view tag, bool showError) {
    Engine::GameObject* found = nullptr;
    try {
        found = Engine::FindWithTag(tag);
    } catch (const Engine::UndefinedTagError&) {
        found = nullptr;
    }
    if (!found && showError) Engine::Debug::LogError("Game object with tag '{0}' was not found.", tag);
    return found;
}

std::vector<Engine::GameObject*> ServiceLocator::GetGameObjects(std::string_view tag) {
    try {
        return Engine::FindGameObjectsWithTag(tag);
    } catch (const Engine::UndefinedTagError&) {
        return {};
    }
}

std::shared_ptr<void>& ServiceLocator::PlayerModelSlot() {
    EnsureInitialized();
    return playerModel;
}

// Ask again for each use: a kept reference goes on naming the old bus after a scene change, and
// the second Init from then destroys it.
App::Messages& ServiceLocator::Messages() {
    EnsureInitialized();
    return *messages;
}

void ServiceLocator::SendMessage(std::string_view messageID, const std::any& sender, const std::any& data) {
    Messages().Send(messageID, sender, data);
}

void ServiceLocator::SubscibeMessage(std::string_view messageID, const void* subscriber,
                                     const MessageCallback& callback) {
    Messages().Subscribe(messageID, subscriber, callback);
}

void ServiceLocator::UnsubscribeMessage(std::string_view messageID, const void* subscriber,
                                        const MessageCallback& callback) {
    Messages().Unsubscribe(messageID, subscriber, callback);
}

}  // namespace App
