#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// Object.h depends only on the standard library, so it can be included here without a cycle.
#include "platform/core/Object.h"

namespace Engine {

// Identity of one handler added to an event; used to remove it again.
class EventHandle {
public:
    EventHandle() = default;
    bool Valid() const { return id != 0; }
    bool operator==(const EventHandle&) const = default;

private:
    template <class...>
    friend class Event;
    explicit EventHandle(std::uint64_t value) : id(value) {}
    std::uint64_t id = 0;
};

namespace Detail {
// Life token of an event handler's owner: the owner's own token when the owner is an engine object (named
// through its own type, a base of it, or, for polymorphic types, an interface it implements), else none.
template <class T>
std::shared_ptr<const LifeToken> EventOwnerToken(T* owner) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_class_v<U> || std::is_union_v<U>) {
        // A forward-declared owner type cannot be told apart from a plain one: rather than silently adding an
        // unguarded handler, refuse. Include the owner's header, or pass static_cast<const void*>(owner) to
        // ask for an unguarded handler on purpose.
        constexpr bool complete = requires { sizeof(U); };
        static_assert(complete,
                      "Event::Add: the owner's type is incomplete here, so it is unknown whether it is an "
                      "Engine::Object; include its header (or cast the owner to const void* for no guard)");
        if constexpr (complete) {
            if (!owner) return nullptr;
            if constexpr (std::is_convertible_v<const U*, const Object*>) {
                return static_cast<const Object*>(owner)->Token();
            } else if constexpr (std::is_polymorphic_v<U>) {
                if (auto* object = dynamic_cast<const Object*>(owner)) return object->Token();
            }
        }
    }
    return nullptr;
}
}  // namespace Detail

// Multicast event. Handlers run in the order they were added. Adding or removing handlers while the
// event is being raised is safe: a handler removed before its turn is not called, one added is not
// called until the next raise. Raising with no handlers does nothing.
//
// Owners. Add(owner, handler) ties a handler to an owner, which RemoveOwner(owner) removes again. When the
// owner is an engine object (`event.Add(this, [this] {...})` from a component, behaviour, game object...),
// the handler also ends with it: from the moment the owner is destroyed (for Destroy that is the end of the
// frame, as for Ref<T>; DestroyImmediate, its game object's destruction or the world going away count too)
// the handler is never called again, even when the owner is destroyed during a raise by an earlier handler.
// This reads the same life token as Ref<T>, so the event does not keep the owner alive; the handler itself
// (and what it captured) is dropped lazily, at a later Add or Raise. Count(), HasHandlers() and Contains() do not report handlers of destroyed owners.
//
// The guard is chosen from the static type of the owner pointer (const or not, any depth of derivation
// from Engine::Object; a polymorphic non-Object type such as an interface is checked with dynamic_cast).
// The type must be complete at the call: a forward-declared owner type is a compile error, not a silent
// unguarded handler. Owners that are not engine objects (or passed as void* / const void*) are not
// guarded: such a subscriber must still call RemoveOwner(owner) before it goes away. So must anything
// that erases the owner's type before it reaches Add (e.g. a `const void* subscriber` parameter).
// Add(handler) without an owner is never guarded.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Handlers belong to the object that added them, not to the event's owner: a copied owner starts with
    // an empty event.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventHandle Add(Handler handler) { return Push(nullptr, nullptr, std::move(handler)); }

    // Adds a handler identified by its owner, so that the same owner can remove it without a handle. When
    // the owner is an engine object, the handler is not called once the owner has been destroyed.
    template <class T>
    EventHandle Add(T* owner, Handler handler) {
        return Push(static_cast<const void*>(owner), Detail::EventOwnerToken(owner), std::move(handler));
    }
    // Unguarded form: the owner is only an identity (also taken by nullptr).
    EventHandle Add(const void* owner, Handler handler) { return Push(owner, nullptr, std::move(handler)); }

    void Remove(EventHandle handle) {
        Erase([&](const Entry& e) { return e.id == handle.id; });
    }
    void RemoveOwner(const void* owner) {
        Erase([&](const Entry& e) { return owner && e.owner == owner; });
    }
    void Clear() {
        for (auto& e : entries) e->removed = true;
        entries.clear();
    }
    bool HasHandlers() const {
        return std::any_of(entries.begin(), entries.end(), [](auto& e) { return e->Live(); });
    }
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [](auto& e) { return e->Live(); }));
    }
    bool Contains(const void* owner) const {
        return std::any_of(entries.begin(), entries.end(), [&](auto& e) { return e->owner == owner && e->Live(); });
    }

    void Raise(Args... args) const {
        if (entries.empty()) return;
        // Pruned before the handlers run: a handler may destroy this event's owner, so nothing of this
        // event is touched after the first call.
        PruneDead();
        auto snapshot = entries;
        for (auto& entry : snapshot)
            if (!entry->removed && entry->Live()) entry->handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        std::uint64_t id;
        const void* owner;
        std::shared_ptr<const LifeToken> life;  // set when the owner is an engine object
        Handler handler;
        bool removed = false;

        bool Live() const { return !life || life->alive; }
    };

    EventHandle Push(const void* owner, std::shared_ptr<const LifeToken> life, Handler handler) {
        // Amortised: handlers of destroyed owners are dropped whenever the list has doubled since the last
        // time, so that an event that is only ever added to does not grow without bound.
        if (entries.size() >= pruneAt) {
            PruneDead();
            pruneAt = std::max<std::size_t>(MinPruneAt, 2 * entries.size());
        }
        entries.push_back(std::make_shared<Entry>(Entry{++lastId, owner, std::move(life), std::move(handler)}));
        return EventHandle(entries.back()->id);
    }

    template <class Pred>
    void Erase(Pred pred) const {
        auto it = std::remove_if(entries.begin(), entries.end(), [&](auto& e) {
            if (!pred(*e)) return false;
            e->removed = true;
            return true;
        });
        entries.erase(it, entries.end());
    }
    // Safe during a raise: the raise runs on its own snapshot of the entries.
    void PruneDead() const {
        Erase([](const Entry& e) { return !e.Live(); });
    }

    static constexpr std::size_t MinPruneAt = 8;

    // Mutable only so that a raise can drop the entries of destroyed owners.
    mutable std::vector<std::shared_ptr<Entry>> entries;
    std::uint64_t lastId = 0;
    std::size_t pruneAt = MinPruneAt;
};

}  // namespace Engine
