#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/classification/Tags.h"
#include "foundation/services/MessageCallback.h"
#include "foundation/services/Messages.h"
#include "foundation/services/ServiceType.h"
#include "platform/core/GameObject.h"

namespace App::Player {
class PlayerModel;
}

namespace App {

// Scene services are found, not wired. The registry's state (found services, the player model and the
// message bus with its subscriptions) belongs to the loaded scene: the first Get, GetPlayerModel or Messages
// request after a scene load builds it anew, so nothing of the old scene survives. A scene object named
// "ServiceLocatorHelper", destroyed with the scene, marks the scene the state belongs to.
class ServiceLocator {
public:
    // The first active component of that type in the scene, searched once per scene: a miss is remembered
    // too, so a service created after its first lookup is not found in that scene. A destroyed service
    // counts as nothing. With showError a miss logs "Service '{0}' was not found.".
    template <class T>
    static T* Get(bool showError = true) {
        Engine::Component* found = Get(ServiceType::Of<T>(), showError);
        if constexpr (std::is_base_of_v<Engine::Component, T>)
            return static_cast<T*>(found);
        else
            return dynamic_cast<T*>(found);
    }
    static Engine::Component* Get(const ServiceType& type, bool showError = true);

    // Searched directly in the scene each time; these do not rebuild the state. An undeclared tag gives
    // nothing; with showError a miss logs "Game object with tag '{0}' was not found.".
    static Engine::GameObject* GetGameObject(std::string_view tag, bool showError = true);
    static std::vector<Engine::GameObject*> GetGameObjects(std::string_view tag);

    // The handle on the current player character, one per scene state, made by the first request of that
    // state over the object tagged "Player" (over nothing when there is none yet). The model's type belongs to
    // the player subsystem, which foundation does not see; the default is the game's, and a build uses one
    // model type throughout.
    template <class Model = Player::PlayerModel>
    static Model& GetPlayerModel() {
        std::shared_ptr<void>& model = PlayerModelSlot();
        if (!model) model = std::make_shared<Model>(GetGameObject(Tags::Player, false), true);
        return *static_cast<Model*>(model.get());
    }
    static App::Messages& Messages();

    static void SendMessage(std::string_view messageID, const std::any& sender = {}, const std::any& data = {});
    static void SubscibeMessage(std::string_view messageID, const void* subscriber, const MessageCallback& callback);
    static void UnsubscribeMessage(std::string_view messageID, const void* subscriber,
                                   const MessageCallback& callback);

private:
    static void EnsureInitialized();
    static void Init();
    static std::shared_ptr<void>& PlayerModelSlot();

    static Engine::Ref<Engine::GameObject> helperGameobject;
    static std::unordered_map<std::type_index, Engine::Ref<Engine::Component>> services;
    static std::shared_ptr<void> playerModel;
    static std::unique_ptr<App::Messages> messages;
    // The state of the scene before, kept for one more scene: a send or switch that is still running on it
    // when a callback loads a scene and asks again must not lose the object under its feet.
    static std::shared_ptr<void> retiredPlayerModel;
    static std::unique_ptr<App::Messages> retiredMessages;
};

}  // namespace App
