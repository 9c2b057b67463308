#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace Engine {

class Object;
class Component;

// The one argument a call by name carries: none, a float ("AddForceVehicle"), an int, a string or an object.
using MessageArg = std::variant<std::monostate, float, int, std::string, Object*>;

// Methods a component exposes by name, for delayed calls, messages and animation events. Invokers take the
// component they run on, so a table survives copying a component.
class MethodTable {
public:
    using Invoker = std::function<void(Component&, const MessageArg&)>;

    template <class C>
    void Add(std::string name, void (C::*method)()) {
        invokers[std::move(name)] = [method](Component& c, const MessageArg&) { (static_cast<C&>(c).*method)(); };
    }

    // The argument is converted where it can be (int to float and back); a missing argument reads as zero
    // or empty, as an engine that passes default values would.
    template <class C, class A>
    void Add(std::string name, void (C::*method)(A)) {
        invokers[std::move(name)] = [method](Component& c, const MessageArg& arg) {
            (static_cast<C&>(c).*method)(Convert<std::remove_cvref_t<A>>(arg));
        };
    }

    void Add(std::string name, Invoker invoker) { invokers[std::move(name)] = std::move(invoker); }

    bool Has(std::string_view name) const { return invokers.find(std::string(name)) != invokers.end(); }

    // Returns false when no method of that name is registered.
    bool Call(Component& self, std::string_view name, const MessageArg& arg) const {
        auto it = invokers.find(std::string(name));
        if (it == invokers.end()) return false;
        it->second(self, arg);
        return true;
    }

    bool Empty() const { return invokers.empty(); }

private:
    template <class A>
    static A Convert(const MessageArg& arg) {
        if constexpr (std::is_same_v<A, float>) {
            if (auto f = std::get_if<float>(&arg)) return *f;
            if (auto i = std::get_if<int>(&arg)) return static_cast<float>(*i);
            return 0.0f;
        } else if constexpr (std::is_same_v<A, int>) {
            if (auto i = std::get_if<int>(&arg)) return *i;
            if (auto f = std::get_if<float>(&arg)) return static_cast<int>(*f);
            return 0;
        } else if constexpr (std::is_same_v<A, std::string>) {
            if (auto s = std::get_if<std::string>(&arg)) return *s;
            return {};
        } else if constexpr (std::is_same_v<A, MessageArg>) {
            return arg;
        } else {
            static_assert(std::is_pointer_v<A>, "by-name methods take float, int, string, MessageArg or an object");
            if (auto o = std::get_if<Object*>(&arg)) return dynamic_cast<A>(*o);
            return nullptr;
        }
    }

    std::unordered_map<std::string, Invoker> invokers;
};

}  // namespace Engine
