#pragma once

#include "engine/scene/world.h"
#include "foundation/lifetime/find_single.h"

/// A component of which a world has one: `class Clock : public Singleton<Clock>`. The first to be created is registered
/// and its tree survives scene loads; a later one destroys itself.
template <class T>
class Singleton : public Engine::Component {
public:
    /// Empty if there is none. Searches the scenes once, and once more after each registered instance has died.
    static Engine::Ref<T> Instance() {
        Registration& registration = Engine::Service<Registration>();
        const bool died = !registration.instance && registration.instance.Identity();
        if (died) registration = {};
        if (!registration.searched) {
            registration.searched = true;
            if (const Engine::Ref<T> found = SingleOf(Engine::FindAll<T>())) Register(*found);
        }
        return registration.instance;
    }
    static bool IsInitialized() { return bool(Engine::Service<Registration>().instance); }
    static bool ConfirmInitialized() { return bool(Instance()); }

protected:
    /// In place of `OnCreate`, and only for the instance that stays.
    virtual void OnRegistered() {}

private:
    struct Registration {
        Engine::Ref<T> instance;
        bool searched = false;
    };

    static void Register(T& instance) {
        Engine::Service<Registration>() = {.instance = instance, .searched = true};
        instance.GetNode().KeepAcrossScenes();
    }

    void OnCreate() final {
        T& self = static_cast<T&>(*this);
        if (!IsInitialized()) Register(self);
        if (Instance() == &self) return OnRegistered();

        Engine::Log::Warning("Trying to instantiate a second instance of singleton {0}. Instance was destroyed",
                             Engine::TypeName(typeid(self)));
        SetEnabled(false);
        Destroy();
    }
};
