#pragma once

#include <any>
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace App {

// A receiver of bus messages: a method bound to an object, or a plain function. Two callbacks are equal when
// they name the same method (or function) on the same object, so that a callback made again for unsubscribing
// matches the one that subscribed. Sender and data are untyped and may be empty. A callback bound to an engine
// object knows when that object has been destroyed, so that the bus never calls into it.
class MessageCallback {
public:
    using Function = void (*)(const std::any& sender, const std::any& data);

    // Calls nothing.
    MessageCallback() = default;

    template <class T>
    MessageCallback(T& target, void (T::*method)(const std::any& sender, const std::any& data))
        : target(&target), call(&CallMethod<T>) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member function pointer too large");
        std::memcpy(bytes.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Engine::Object, T>) life = target.Token();
    }
    MessageCallback(Function function) : call(&CallFunction) {
        std::memcpy(bytes.data(), &function, sizeof(function));
    }

    void operator()(const std::any& sender, const std::any& data) const {
        if (call) call(*this, sender, data);
    }
    // False once the engine object it is bound to has been destroyed.
    bool TargetAlive() const { return !life || life->alive; }
    bool operator==(const MessageCallback& other) const {
        return target == other.target && call == other.call && bytes == other.bytes;
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Caller = void (*)(const MessageCallback&, const std::any&, const std::any&);

    template <class T>
    static void CallMethod(const MessageCallback& self, const std::any& sender, const std::any& data) {
        void (T::*method)(const std::any&, const std::any&);
        std::memcpy(&method, self.bytes.data(), sizeof(method));
        (static_cast<T*>(self.target)->*method)(sender, data);
    }
    static void CallFunction(const MessageCallback& self, const std::any& sender, const std::any& data) {
        Function function;
        std::memcpy(&function, self.bytes.data(), sizeof(function));
        function(sender, data);
    }

    void* target = nullptr;
    Caller call = nullptr;
    MethodBytes bytes{};
    std::shared_ptr<const Engine::LifeToken> life;
};

}  // namespace App
