#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/TypeName.h"

namespace engine {

// Shared liveness flag of an engine object. References keep the token, never the object, so a
// reference to a destroyed object reads as dead instead of dangling.
struct LifeToken {
    bool alive = true;
    bool freed = false;  // the object's memory is gone
};

// Thrown when code dereferences a reference to an object that has been destroyed.
class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class HideFlags : int32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

// Base of scene objects and components: identity and liveness.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return alive_; }
    std::int64_t GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<const LifeToken>& Token() const { return token_; }

protected:
    void MarkDead() {
        alive_ = false;
        MutableToken().alive = false;
    }

private:
    // The token is made here, not const: only its holders see it so.
    LifeToken& MutableToken() { return const_cast<LifeToken&>(*token_); }

    bool alive_ = true;  // the token's flag, kept here too for the frame's checks
    std::shared_ptr<const LifeToken> token_;
    std::int64_t instanceId_;
};

// Destroys a scene object (with its children) or a component at the end of the frame. The
// object reads as dead from this call on.
void Destroy(Object* object);
// Destroys at once, running the disable and destroy hooks inside the call.
void DestroyImmediate(Object* object);

// A reference to an engine object that knows when the object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) token_ = object->Token();
    }
    template <class U>
    Ref(const Ref<U>& other) : token_(other.token_), ptr_(other.ptr_) {}

    bool IsAlive() const { return ptr_ && token_ && token_->alive; }
    explicit operator bool() const { return IsAlive(); }
    // The object, or nullptr once it is destroyed.
    T* Get() const { return IsAlive() ? ptr_ : nullptr; }
    T* operator->() const {
        if (!IsAlive()) throw MissingReferenceException("The object of type " + DemangledName(typeid(T)) + " has been destroyed but you are still trying to access it.");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }
    bool Is(const T* other) const { return ptr_ == other; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<const LifeToken> token_;
    T* ptr_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
