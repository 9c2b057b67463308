#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

// Shared between an object and every handle on it; cleared when the object is destroyed, so that
// handles read as null from then on even though the memory goes away only at the end of the frame.
struct LifeToken {
    bool alive = true;
};

// Base of everything the engine owns and game code refers to: game objects and components.
class Object {
public:
    Object();
    // A copy is a new object: new id, new life token.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int InstanceId() const { return instanceId; }
    bool IsAlive() const { return token->alive; }
    const std::shared_ptr<LifeToken>& Token() const { return token; }

private:
    friend class World;
    void MarkDestroyed() { token->alive = false; }

    int instanceId;
    std::shared_ptr<LifeToken> token;
};

namespace Detail {
// Records handles copied while a hierarchy is being copied, so that they can be pointed into the copy.
class RefBase;
void RegisterCopiedRef(RefBase* ref);
bool IsCopyingHierarchy();
}  // namespace Detail

namespace Detail {
// Untyped part of a handle: the object it names, the address of the named part inside it (the object
// itself or an interface it implements) and the object's life token.
class RefBase {
public:
    Object* TargetObject() const { return (token && token->alive) ? object : nullptr; }

protected:
    RefBase() = default;
    RefBase(Object* obj, void* part) : object(obj), target(obj ? part : nullptr), token(obj ? obj->Token() : nullptr) {}
    RefBase(const RefBase& other) : object(other.object), target(other.target), token(other.token) {
        if (object && IsCopyingHierarchy()) RegisterCopiedRef(this);
    }
    RefBase& operator=(const RefBase&) = default;
    ~RefBase() = default;

    void* Target() const { return TargetObject() ? target : nullptr; }

private:
    friend class CopyContext;
    // Re-points the handle at the copy of its object. The copy has the same type, so the named part sits at
    // the same offset inside it; this needs no complete type, so handles on forward-declared types work.
    void Retarget(Object* copy) {
        target = static_cast<char*>(target) + (reinterpret_cast<char*>(copy) - reinterpret_cast<char*>(object));
        object = copy;
        token = copy->Token();
    }

    Object* object = nullptr;
    void* target = nullptr;
    std::shared_ptr<LifeToken> token;
};
}  // namespace Detail

// Weak handle on an engine object (or on an interface that an engine object implements). Reads as null once
// the object is destroyed: "an object that has been destroyed counts as nothing".
template <class T>
class Ref final : public Detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(AsObject(p), const_cast<std::remove_const_t<T>*>(p)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}
    Ref(const Ref& other) = default;
    Ref& operator=(const Ref& other) = default;
    Ref& operator=(T* p) { return *this = Ref(p); }

    T* Get() const { return static_cast<T*>(Target()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    static Object* AsObject(T* p) {
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return const_cast<Object*>(static_cast<const Object*>(p));
        else
            return const_cast<Object*>(dynamic_cast<const Object*>(p));
    }
};

// True when the pointer names a live object: a destroyed object counts as nothing.
inline bool IsAlive(const Object* obj) { return obj && obj->IsAlive(); }

}  // namespace Engine
