#pragma once

#include "foundation/lifetime/find_single.h"

/// A component of which a world has one: `class Clock : public Singleton<Clock>`. The first to be created is registered
/// and its tree survives scene loads; a later one destroys itself.
template <class T>
class Singleton : public Component {
public:
    /// Empty if there is none. Searches the scenes once, and once more after each registered instance has died.
    static Ref<T> Instance() {
        Registration& registration = Service<Registration>();
        const bool died = !registration.instance && registration.instance.Identity();
        if (died) registration = {};
        if (!registration.searched) {
            registration.searched = true;
            if (const Ref<T> found = SingleOf(FindAll<T>())) Register(*found);
        }
        return registration.instance;
    }
    static bool IsInitialized() { return bool(Service<Registration>().instance); }
    static bool ConfirmInitialized() { return bool(Instance()); }

protected:
    /// In place of `OnCreate`, and only for the instance that stays.
    virtual void OnRegistered() {}

private:
    struct Registration {
        Ref<T> instance;
        bool searched = false;
    };

    static void Register(T& instance) {
        Service<Registration>() = {.instance = instance, .searched = true};
        instance.GetNode().KeepAcrossScenes();
    }

    void OnCreate() final {
        T& self = static_cast<T&>(*this);
        if (!IsInitialized()) Register(self);
        if (Instance() == &self) return OnRegistered();

        Log::Warning("Trying to instantiate a second instance of singleton {0}. Instance was destroyed",
                     TypeName(typeid(self)));
        SetEnabled(false);
        Destroy();
    }
};
