/*
 * Delivers messages by id to subscribers in the order they subscribed. An id in use has one
 * Message entry, which points to its Subscriber records; the bus owns both kinds and reuses them
 * through caches, so a raw pointer stays valid but may come to stand for something else. Send
 * guards against that with the entry's generation and the records' rising order numbers, which
 * lets callbacks subscribe and unsubscribe during a delivery.
 */
#include "foundation/services/Messages.h"

#include <algorithm>

#include "platform/core/Debug.h"

namespace App {

namespace {
// Room reserved in advance, not a limit: the lists grow past it.
constexpr std::size_t PoolCapacity = 32;
constexpr std::size_t SubscribersPerMessage = 4;
}  // namespace

Messages::Messages() {
    messages.reserve(PoolCapacity);
    messageCache.reserve(PoolCapacity);
    subscriberCache.reserve(PoolCapacity);
}

Messages::~Messages() = default;

Messages::Message* Messages::Find(std::string_view messageID) const {
    for (Message* entry : messages)
        if (entry->ID == messageID) return entry;
    return nullptr;
}

Messages::Message* Messages::TakeMessage(std::string_view messageID) {
    Message* entry;
    if (!messageCache.empty()) {
        entry = messageCache.back();
        messageCache.pop_back();
    } else {
        ownedMessages.push_back(std::make_unique<Message>());
        entry = ownedMessages.back().get();
        entry->Subscribers.reserve(SubscribersPerMessage);
    }
    entry->ID.assign(messageID);
    // Raised on taking and on returning, so a Send still holding this entry notices the change
    // even when the same id takes it again.
    ++entry->generation;
    messages.push_back(entry);
    return entry;
}

void Messages::ReturnMessage(Message* entry) {
    messages.erase(std::find(messages.begin(), messages.end(), entry));
    entry->ID.clear();
    entry->Subscribers.clear();
    ++entry->generation;
    messageCache.push_back(entry);
}

Messages::Subscriber* Messages::TakeSubscriber(const void* owner, const MessageCallback& callback) {
    Subscriber* record;
    if (!subscriberCache.empty()) {
        record = subscriberCache.back();
        subscriberCache.pop_back();
    } else {
        ownedSubscribers.push_back(std::make_unique<Subscriber>());
        record = ownedSubscribers.back().get();
    }
    record->Owner = owner;
    record->Callback = callback;
    // A reused record gets a new number, so it ranks behind the subscribers already there.
    record->order = ++lastOrder;
    return record;
}

void Messages::ReturnSubscriber(Subscriber* record) {
    record->Owner = nullptr;
    // Lets go of the target's life token while the record waits in the cache.
    record->Callback = MessageCallback();
    subscriberCache.push_back(record);
}

void Messages::Remove(Message* entry, Subscriber* record) {
    auto& list = entry->Subscribers;
    // Erasing keeps the list sorted by order, which the search in Send relies on; swapping with
    // the last record would break it.
    list.erase(std::find(list.begin(), list.end(), record));
    ReturnSubscriber(record);
    // Losing its last subscriber sends the entry back to the pool, so callers must not use it as
    // this id's entry afterwards.
    if (list.empty()) ReturnMessage(entry);
}

void Messages::Subscribe(std::string_view messageID, const void* owner, const MessageCallback& onMessageReceived) {
    Message* entry = Find(messageID);
    if (!entry) entry = TakeMessage(messageID);
    // One subscription per owner and id: a second one is ignored, even with a different callback.
    for (const Subscriber* s : entry->Subscribers)
        if (s->Owner == owner) return;
    entry->Subscribers.push_back(TakeSubscriber(owner, onMessageReceived));
}

void Messages::Unsubscribe(std::string_view messageID, const void* subscriber,
                           const MessageCallback& onMessageReceived) {
    Message* entry = Find(messageID);
    if (!entry) return;
    const auto& list = entry->Subscribers;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // Both must match: the right owner with another method removes nothing.
        if ((*it)->Owner == subscriber && (*it)->Callback == onMessageReceived) {
            Remove(entry, *it);
            // Needed at once, since Remove has changed the list this loop walks.
            return;
        }
    }
}

void Messages::Send(std::string_view messageID, const std::any& sender, const std::any& param) {
    Message* entry = Find(messageID);
    if (!entry) return;
    const std::uint64_t generation = entry->generation;
    std::uint64_t lastCalled = 0;
    // Each turn calls the first live subscriber that subscribed after the one called last, so removals and
    // additions made by callbacks are seen at once. A changed generation means the entry went back to the
    // pool (it may already serve another id): the send is over.
    while (entry->generation == generation) {
        // With orders 3, 5 and 8, if the callback of 3 removes 5, the search for an order above 3
        // finds 8.
        auto next = std::find_if(entry->Subscribers.begin(), entry->Subscribers.end(),
                                 [&](const Subscriber* s) { return s->order > lastCalled; });
        if (next == entry->Subscribers.end()) return;
        lastCalled = (*next)->order;
        if (!(*next)->Callback.TargetAlive()) {
            Engine::Debug::LogError("A subscriber of message '{0}' was destroyed without unsubscribing.", messageID);
            // If this was the last subscriber, the generation changes and the loop ends.
            Remove(entry, *next);
            continue;
        }
        const MessageCallback callback = (*next)->Callback;  // the record may be pooled during the call
        callback(sender, param);
    }
}

std::vector<std::string> Messages::ActiveIDs() const {
    std::vector<std::string> ids;
    for (const Message* entry : messages) ids.push_back(entry->ID);
    return ids;
}

// A destroyed subscriber still counts until a Send drops it or it is unsubscribed.
int Messages::SubscriberCount(std::string_view messageID) const {
    const Message* entry = Find(messageID);
    return entry ? static_cast<int>(entry->Subscribers.size()) : 0;
}

}  // namespace App
