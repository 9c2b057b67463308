/*
 * Implements the parts of a game object that need the world: tag, layer, activation and parent
 * changes are stored or detected here, then passed on so that the world's own records follow.
 * Attach is the single path by which a component joins, and the list it fills is what messages
 * walk. The world pointer must be set before activation or attaching, while tag and layer changes
 * tolerate its absence.
 */
#include "platform/core/GameObject.h"

#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Tags.h"
#include "platform/core/World.h"
#include "platform/scene/Scene.h"

namespace Engine {

GameObject* GameObject::Create(std::string name, Engine::Transform* parent) {
    return World::Current().NewObject(std::move(name), parent, false);
}

GameObject::GameObject(std::string name) : name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string_view value) {
    TagTable::Require(value);
    if (tag == value) return;
    // The old tag is kept because Retag needs it as well as the new one, which the object already
    // carries by then.
    const std::string previous = std::exchange(tag, std::string(value));
    if (world) world->Retag(*this, previous);
}

bool GameObject::CompareTag(std::string_view value) const {
    TagTable::Require(value);
    return tag == value;
}

void GameObject::SetLayer(int value) {
    if (value < 0 || value >= LayerMask::Count) {
        Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    if (value == layer) return;
    layer = value;
    if (world) ++world->layerChanges;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    world->UpdateActivation(*this);
}

std::string GameObject::ToString() const { return name + " (GameObject)"; }

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer and list entry come first, so the component can already reach its object
    // and siblings when the world calls it. On an inactive object the created and enabled notice
    // is not sent here.
    raw->gameObject = this;
    components.push_back(std::move(component));
    world->Register(*raw);
    callbacksHeard |= raw->CallbacksItMayHear();
    if (activeInHierarchy) world->NotifyCreatedAndEnabled(*raw);
    return raw;
}

void GameObject::SetCloner(Component* c, std::unique_ptr<Component> (*cloner)(const Component&)) { c->cloner = cloner; }

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> result;
    result.reserve(components.size());
    for (auto& c : components)
        if (c->IsAlive()) result.push_back(c.get());
    return result;
}

bool GameObject::SendMessage(std::string_view method, const MessageArg& argument) {
    bool received = false;
    // Walks a copy of the list, so a called method may add components without disturbing the loop.
    // Life is tested again because an earlier receiver may have destroyed a later one.
    for (Component* c : Components())
        if (c->IsAlive() && c->Methods().Call(*c, method, argument)) received = true;
    return received;
}

GameObject* GameObject::ParentObject() const {
    auto* parent = transform->Parent();
    return parent ? &parent->GameObject() : nullptr;
}

std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> result;
    result.reserve(transform->Children().size());
    for (auto* child : transform->Children()) result.push_back(&child->GameObject());
    return result;
}

int GameObject::RootIndex() const {
    int index = 0;
    // Counts the live parentless objects of the same scene that precede this one in world order.
    // With root A, its child B and then root C, C gets index 1.
    for (GameObject* other : world->Objects()) {
        if (other == this) return index;
        if (other->IsAlive() && other->scene == scene && !other->transform->Parent()) ++index;
    }
    return index;
}

void GameObject::OnParentChanged() { world->OnReparented(*this); }

}  // namespace Engine
