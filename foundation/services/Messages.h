#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/MessageCallback.h"

namespace App {

// String-keyed publish/subscribe bus for the few notices that cross subsystems. Delivery is synchronous.
// One subscription per owner and id. Entries and subscriber records are pooled, so that subscribing and
// unsubscribing allocate nothing once the pools have grown.
class Messages {
public:
    Messages();
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;
    ~Messages();

    // A second subscription of the same owner to the same id is ignored, even with another callback.
    void Subscribe(std::string_view messageID, const void* owner, const MessageCallback& onMessageReceived);
    // Removes the latest subscription of that owner with that very callback; nothing when none matches.
    void Unsubscribe(std::string_view messageID, const void* subscriber, const MessageCallback& onMessageReceived);
    // Calls the subscribers of the id in subscription order. The walk follows the live list: a subscriber
    // added during the send is called after the others, one removed before its turn is not called, none is
    // skipped or called twice, and the send ends when the id loses its last subscriber. An exception from a
    // callback ends the send and reaches the sender. A subscriber whose engine object was destroyed without
    // unsubscribing is logged and dropped instead of being called.
    void Send(std::string_view messageID, const std::any& sender = {}, const std::any& param = {});

    // For inspection: the active ids in order of creation, and the records waiting in the pools.
    std::vector<std::string> ActiveIDs() const;
    int SubscriberCount(std::string_view messageID) const;
    int PooledMessages() const { return static_cast<int>(messageCache.size()); }
    int PooledSubscribers() const { return static_cast<int>(subscriberCache.size()); }

private:
    struct Subscriber {
        const void* Owner = nullptr;
        MessageCallback Callback;
        std::uint64_t order = 0;  // grows with every subscription: the list is sorted by it
    };
    struct Message {
        std::string ID;  // empty while pooled
        std::vector<Subscriber*> Subscribers;
        std::uint64_t generation = 0;  // changes whenever the entry is taken from or returned to the pool
    };

    Message* Find(std::string_view messageID) const;
    Message* TakeMessage(std::string_view messageID);
    void ReturnMessage(Message* entry);
    Subscriber* TakeSubscriber(const void* owner, const MessageCallback& callback);
    void ReturnSubscriber(Subscriber* record);
    void Remove(Message* entry, Subscriber* record);

    std::vector<Message*> messages;
    std::vector<Message*> messageCache;
    std::vector<Subscriber*> subscriberCache;
    std::vector<std::unique_ptr<Message>> ownedMessages;
    std::vector<std::unique_ptr<Subscriber>> ownedSubscribers;
    std::uint64_t lastOrder = 0;
};

}  // namespace App
