#pragma once

#include "mobile/modules/mobile_module_interfaces.h"

#include <tsl/ordered_set.h>

// What the user has done to single structures: hidden, faded, isolated, kept by fade-others, a region lit. The modules
// hold views, not ids, and raise no events: whoever follows them reads them each frame. The module provider owns them.

namespace Mobile::Modules {

using ItemSet = tsl::ordered_set<Engine::Ref<Item>>;

/// The view of a record: in its group's part at its location, if that part is loaded.
Engine::Ref<Item> FindView(ObjectSpawner::ITypedInstanceProvider<Collection>& instanceProvider,
                           const Database::AnatomyItem& record);

/// The parts that some shown system needs, in the order of the counts.
std::vector<Engine::Ref<Collection>> ActiveCollections(ObjectSpawner::ITypedInstanceProvider<Collection>& provider,
                                                       const ::Modules::ITypedSystemsModule<Collection>& systems);

class HideModule final : public ::Modules::ITypedHideModule<Item> {
public:
    using Interfaces = ::Modules::InterfaceList<::Modules::ITypedHideModule<Item>, ::Modules::IHideModule>;

    explicit HideModule(const Common::Modules::IModuleProvider& moduleProvider) : _moduleProvider(moduleProvider) {}

    std::vector<Engine::Ref<::Modules::IHideable>> HiddenObjects() const override;
    /// Throws `std::invalid_argument` at one that is not a structure of this edition; those before it are applied.
    void SetHidden(::Modules::IHideable& hideable, bool value) override;
    void SetHidden(const std::vector<Engine::Ref<::Modules::IHideable>>& objects, bool value) override;
    std::vector<Engine::Ref<Item>> HiddenItems() const override;
    /// A bone's region hides the whole bone.
    void SetItemHidden(Item& item, bool value) override;
    void SetItemsHidden(const std::vector<Engine::Ref<Item>>& items, bool value) override;

private:
    const Common::Modules::IModuleProvider& _moduleProvider;
    ItemSet _hiddenObjects;
};

class FadeModule final : public ::Modules::ITypedFadeModule<Item> {
public:
    using Interfaces = ::Modules::InterfaceList<::Modules::ITypedFadeModule<Item>, ::Modules::IFadeModule>;

    std::vector<Engine::Ref<::Modules::IFadeable>> FadedObjects() const override;
    void SetFaded(::Modules::IFadeable& fadeable, bool value) override;
    void SetFaded(const std::vector<Engine::Ref<::Modules::IFadeable>>& objects, bool value) override;
    std::vector<Engine::Ref<Item>> FadedItems() const override;
    /// Unlike hiding, a region fades alone.
    void SetItemFaded(Item& item, bool value) override;
    void SetItemsFaded(const std::vector<Engine::Ref<Item>>& items, bool value) override;

private:
    ItemSet _fadedObjects;
};

class IsolateModule final : public IIsolateModule<Item> {
public:
    using Interfaces = ::Modules::InterfaceList<IIsolateModule<Item>>;

    IsolateModule(const Common::Modules::IModuleProvider& moduleProvider,
                  const ::Modules::ITypedSystemsModule<Collection>& systemsModule)
        : _moduleProvider(moduleProvider), _systemsModule(systemsModule) {}

    Engine::Ref<Item> IsolatedObject() const override { return _isolatedObject; }
    /// A hole or region stands for the structure that holds it; a bone's regions come with it.
    void SetIsolatedObject(Engine::Ref<Item> item) override;

private:
    const Common::Modules::IModuleProvider& _moduleProvider;
    const ::Modules::ITypedSystemsModule<Collection>& _systemsModule;
    Engine::Ref<Item> _isolatedObject;
};

class InverseFadeModule final : public Engine::Object, public IInverseFadeModule<Item> {
public:
    using Interfaces = ::Modules::InterfaceList<IInverseFadeModule<Item>>;

    InverseFadeModule(const Common::Modules::IModuleProvider& moduleProvider,
                      ::Modules::ITypedSystemsModule<Collection>& systemsModule);

    Engine::Ref<Item> InverseFadedObject() const override { return _inverseFadedObject; }
    void SetInverseFadedObject(Engine::Ref<Item> item) override;

private:
    const Common::Modules::IModuleProvider& _moduleProvider;
    const ::Modules::ITypedSystemsModule<Collection>& _systemsModule;
    Engine::Ref<Item> _inverseFadedObject;
    Engine::CompositeDisposable _subscriptions;
};

class SubpartModule final : public ISubpartModule<Views::ISubpartInstance> {
public:
    using Interfaces = ::Modules::InterfaceList<ISubpartModule<Views::ISubpartInstance>, ::Modules::ISubpartTypeModule>;

    explicit SubpartModule(std::unique_ptr<::Modules::ISubpartTypeModule> subpartModule)
        : _subpartModule(std::move(subpartModule)) {}

    Engine::Ref<Views::ISubpartInstance> SelectedSubpart() const override { return _selectedSubpart; }
    void SetSelectedSubpart(Engine::Ref<Views::ISubpartInstance> subpart) override;
    Database::SubpartType ActiveSubpartType() const override { return _subpartModule->ActiveSubpartType(); }
    void SetSubpartType(Database::SubpartType type) override { _subpartModule->SetSubpartType(type); }

private:
    std::unique_ptr<::Modules::ISubpartTypeModule> _subpartModule;
    Engine::Ref<Views::ISubpartInstance> _selectedSubpart;
};

class ResetModule final : public IResetModule {
public:
    using Interfaces = ::Modules::InterfaceList<IResetModule>;

    explicit ResetModule(const Common::Modules::IModuleProvider& moduleProvider) : _moduleProvider(moduleProvider) {}

    void ResetEditedItems() override;
    void ResetEditedItemsForSystems(const ::Modules::SystemList& systems) override;

private:
    const Common::Modules::IModuleProvider& _moduleProvider;
};

class SearchResultModule final : public Engine::Object, public ISearchResultModule {
public:
    using Interfaces = ::Modules::InterfaceList<ISearchResultModule>;

    explicit SearchResultModule(const Common::Modules::IModuleProvider& moduleProvider)
        : _moduleProvider(moduleProvider) {}

    /// Leaves only the structure's system on, at its level, and selects and isolates the structure.
    Engine::Task<> ShowFoundResult(const Database::AnatomyItem* anatomyItem) override;

private:
    const Common::Modules::IModuleProvider& _moduleProvider;
};

} // namespace Mobile::Modules
