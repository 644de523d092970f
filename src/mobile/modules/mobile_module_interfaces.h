#pragma once

#include "anatomy_data/modules/module_interfaces.h"
#include "anatomy_data/spawning/instance_provider.h"
#include "mobile/views/mobile_anatomy_item_instance.h"

#include <list>

/// What the phone and tablet edition adds to the modules that both editions share.
namespace Mobile::Modules {

using Collection = Views::MobileAnatomyItemInstanceCollection;
using Item = Views::MobileAnatomyItemInstance;

/// The edition's end of the loader chain, as a module.
class IInstanceProviderModule : public virtual ::Modules::IModule,
                                public ObjectSpawner::ITypedInstanceProvider<Collection> {};

/// The systems module that holds at most `MaxSystemCount` systems, and lets the oldest go for a new one.
class ICountLimitedSystemsModule : public virtual ::Modules::ISystemsModule {
public:
    /// Oldest first.
    virtual const std::list<Database::SystemType>& SystemsQueue() const = 0;
    virtual std::int32_t MaxSystemCount() const = 0;
    virtual Engine::Task<> SetMaxSystemCount(std::int32_t value) = 0;
    virtual void SetSystemsQueue(const ::Modules::SystemList& systems) = 0;
};

class IMemoryManagementModule : public virtual ::Modules::IModule {
public:
    /// How many systems this device can show at once.
    virtual std::int32_t GetMaxSystemCount() const = 0;
};

/// The node under which all systems hang, which an animation puts away.
class ISystemsContainerModule : public virtual ::Modules::IModule {
public:
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool value) = 0;
};

/// The one structure that stands alone, centred, while the rest of the body is away.
template <class T>
class IIsolateModule : public virtual ::Modules::IModule {
public:
    virtual Engine::Ref<T> IsolatedObject() const = 0;
    /// None brings the rest back.
    virtual void SetIsolatedObject(Engine::Ref<T> item) = 0;
};

/// The one structure that stays solid while every other of the shown systems fades.
template <class T>
class IInverseFadeModule : public virtual ::Modules::IModule {
public:
    virtual Engine::Ref<T> InverseFadedObject() const = 0;
    virtual void SetInverseFadedObject(Engine::Ref<T> item) = 0;
};

/// The painted region of a bone that is lit, and which kind of regions are painted.
template <class T>
class ISubpartModule : public virtual ::Modules::ISubpartTypeModule {
public:
    virtual Engine::Ref<T> SelectedSubpart() const = 0;
    virtual void SetSelectedSubpart(Engine::Ref<T> subpart) = 0;
};

/// Takes back what the user did to single structures.
class IResetModule : public virtual ::Modules::IModule {
public:
    /// Selection, isolation, hiding and fading; fade-others, the lit region and the levels stay.
    virtual void ResetEditedItems() = 0;
    /// The same, for the structures of no other shown system, and fade-others and the lit region where they are
    /// among them.
    virtual void ResetEditedItemsForSystems(const ::Modules::SystemList& systems) = 0;
};

/// The one animation that plays in place of the body.
class IAnimationControllerModule : public virtual ::Modules::IModule {
public:
    /// None while no animation's model is shown.
    virtual std::optional<std::string> ActiveAnimation() const = 0;
    /// From 0 at the start to 1 at the end; 0 without one.
    virtual float AnimationTime() const = 0;
    virtual float AnimationSpeed() const = 0;
    virtual bool IsInTransition() const = 0;
    /// None brings the body back; any name, even an empty one, puts it away.
    virtual void SetActiveAnimation(std::optional<std::string> name) = 0;
    virtual void SetAnimationSpeed(float speed) = 0;
    virtual void SetAnimationTime(float time) = 0;
};

/// Brings a structure that a search found into view, alone.
class ISearchResultModule : public virtual ::Modules::IModule {
public:
    /// The database owns the record.
    virtual Engine::Task<> ShowFoundResult(const Database::AnatomyItem* anatomyItem) = 0;
};

} // namespace Mobile::Modules
