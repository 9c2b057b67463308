#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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

// Multicast event. Handlers run in the order they were added. Adding or removing handlers while the
// event is being raised is safe: a handler removed before its turn is not called, one added is not
// called until the next raise. Raising with no handlers does nothing.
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

    EventHandle Add(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++lastId, nullptr, std::move(handler)});
        entries.push_back(entry);
        return EventHandle(entry->id);
    }

    // Adds a handler identified by its owner, so that the same owner can remove it without a handle.
    EventHandle Add(const void* owner, Handler handler) {
        auto handle = Add(std::move(handler));
        entries.back()->owner = owner;
        return handle;
    }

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
    bool HasHandlers() const { return !entries.empty(); }
    std::size_t Count() const { return entries.size(); }
    bool Contains(const void* owner) const {
        return std::any_of(entries.begin(), entries.end(), [&](auto& e) { return e->owner == owner; });
    }

    void Raise(Args... args) const {
        if (entries.empty()) return;
        auto snapshot = entries;
        for (auto& entry : snapshot)
            if (!entry->removed) entry->handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        std::uint64_t id;
        const void* owner;
        Handler handler;
        bool removed = false;
    };

    template <class Pred>
    void Erase(Pred pred) {
        auto it = std::remove_if(entries.begin(), entries.end(), [&](auto& e) {
            if (!pred(*e)) return false;
            e->removed = true;
            return true;
        });
        entries.erase(it, entries.end());
    }

    std::vector<std::shared_ptr<Entry>> entries;
    std::uint64_t lastId = 0;
};

}  // namespace Engine
