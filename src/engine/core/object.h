#pragma once

#include "engine/core/subscription.h"

#include <compare>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Engine {

/// Something that can be named safely after its death: by a `Ref`, as a tween's target, as the owner of a task.
/// Nodes and components are objects; so is any plain class that needs one of those. It does not say who owns it.
class Object {
public:
    Object() = default;
    virtual ~Object() { EndLife(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Ends `subscription` when this object dies.
    void EndWithThis(Subscription subscription) const { _dependants.Add(std::move(subscription)); }

protected:
    /// Makes every `Ref` test false and drops the suspended tasks. A plain class whose tasks hold locals that touch its
    /// fields when destroyed calls this first in its destructor.
    void EndLife();

private:
    template <class>
    friend class Ref;

    const std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    mutable CompositeDisposable _dependants;
};

/// Thrown by using a `Ref` that is empty or whose object has died.
class DeadReference : public std::logic_error {
public:
    explicit DeadReference(const std::type_info& pointerType);
};

/// The class's name without its namespaces.
std::string TypeName(const std::type_info& type);

/// A weak reference to an `Object`, or to an interface that one implements. It tests false once the object is dead.
/// References compare and hash by the identity of the object, also after its death, so they serve as keys.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* object) : _object(object) {
        if (!object) return;
        if constexpr (std::derived_from<std::remove_cv_t<U>, Object>)
            _alive = static_cast<const Object*>(object)->_alive;
        else if (const auto* whole = dynamic_cast<const Object*>(object))
            _alive = whole->_alive;
        else
            throw std::logic_error(TypeName(typeid(*object)) + " must derive from Object to be held by a Ref");
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U& object) : Ref(std::addressof(object)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : _object(other.Get()), _alive(other._alive) {}

    /// The object, or null.
    T* Get() const { return _alive && *_alive ? _object : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (T* object = Get()) return object;
        throw DeadReference(typeid(T*));
    }

    /// The same object as another class or interface; empty if it is not one, or dead.
    template <class U>
    Ref<U> As() const {
        Ref<U> other;
        if ((other._object = dynamic_cast<U*>(Get()))) other._alive = _alive;
        return other;
    }

    const void* Identity() const { return _alive.get(); }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Identity() == other.Identity();
    }
    bool operator==(const T* object) const { return Get() == object; }
    bool operator<(const Ref& other) const { return std::less()(Identity(), other.Identity()); }

private:
    template <class>
    friend class Ref;

    T* _object = nullptr;
    std::shared_ptr<const bool> _alive;
};

template <class T>
Ref(T*) -> Ref<T>;
template <class T>
Ref(T&) -> Ref<T>;
template <class T>
Ref(Ref<T>&) -> Ref<T>;
template <class T>
Ref(const Ref<T>&) -> Ref<T>;

} // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const { return std::size_t(ref.Identity()) >> 4; }
};
