/*
 * Brings the modules to the state that a snapshot describes. LoadModel looks up each module by its
 * interface and awaits the steps that switch systems, so that a later step finds the earlier ones
 * done. Marks on single structures come after the systems, because ResolveItem can turn an item id
 * into a view only once the part is loaded. The first load also preloads one part per database.
 */
#include "mobile/modules/mobile_model_loader_module.h"

#include "mobile/modules/item_state_modules.h"
#include "mobile/modules/memory_management_module.h"
using namespace Engine;

namespace Mobile::Modules {

using Database::LocationType;

Models::MobileAnatomyModel MobileModelLoaderModule::GetModel() const {
    throw std::logic_error("The model loader does not read the modules into a model");
}

Ref<Item> MobileModelLoaderModule::ResolveItem(std::optional<std::int32_t> id) const {
    // Tests for a missing id and not for zero: an id of 0 is looked up like any other.
    if (!id) return nullptr;
    const auto database = _moduleProvider.GetModule<::Modules::IAnatomyDatabaseModule>();
    const auto instances = _moduleProvider.GetModule<IInstanceProviderModule>();
    if (!database || !instances) return nullptr;
    const Database::AnatomyItem* record = nullptr;
    try {
        record = &database->GetItemData(*id);
    } catch (const std::exception&) {
        // An id that no database holds names nothing, as one whose part is not loaded does.
        return nullptr;
    }
    return FindView(*instances, *record);
}

Task<> MobileModelLoaderModule::Preload() {
    if (_preloadStarted) co_return;
    // Set before the wait, so that a second load that starts meanwhile does not preload again; it
    // goes on without waiting for the first.
    _preloadStarted = true;
    const auto database = _moduleProvider.GetModule<::Modules::IAnatomyDatabaseModule>();
    co_await _moduleProvider.GetModule<IInstanceProviderModule>()->PreloadInstances(FirstSpawnableIds(*database));
}

Task<> MobileModelLoaderModule::LoadModel(Models::MobileAnatomyModel model, CancellationToken) {
    _modelLoaded = false;
    co_await Preload();
    const auto& provider = _moduleProvider;
    const auto limited = provider.GetModule<ICountLimitedSystemsModule>();
    // The cap goes in before any system is switched on, so that the switching below already works
    // under the snapshot's cap.
    co_await limited->SetMaxSystemCount(model.MaxSystemCount);
    const auto systems = provider.GetModule<::Modules::ISystemsModule>();

    // Passes a copy of the active systems, since the call itself changes that set.
    co_await systems->SetSystemsActiveAsync(
        ::Modules::SystemList(systems->ActiveSystems().begin(), systems->ActiveSystems().end()),
        systems->ActiveDatabaseType(), LocationType::None, false);
    co_await systems->ToggleDatabaseTypeAsync(model.ActiveDatabaseType);
    ::Modules::SystemList unwanted, wanted;
    // Compared with what is shown after the database switch. If the snapshot wants A and B while B
    // and C are shown, C is unwanted and A is wanted, and B is left alone.
    for (const Database::SystemType system : systems->ActiveSystems())
        if (!std::ranges::count(model.ActiveSystems, system)) unwanted.push_back(system);
    for (const Database::SystemType system : model.ActiveSystems)
        if (!systems->ActiveSystems().contains(system)) wanted.push_back(system);
    // Switching off comes first to make room: at a cap of 2 with B and C shown, adding A first
    // would push out the oldest, which could be B.
    co_await systems->SetSystemsActiveAsync(unwanted, systems->ActiveDatabaseType(), LocationType::None, false);
    co_await systems->SetSystemsActiveAsync(wanted, model.ActiveDatabaseType, LocationType::None, true);
    // Oldest first, as a snapshot gives them, whatever was shown before: at the cap every member of a room then lets
    // the same system go.
    ::Modules::SystemList queue;
    // Leaves out systems that are not shown in the end, so the queue names only active ones.
    for (const Database::SystemType system : model.ActiveSystems)
        if (systems->ActiveSystems().contains(system)) queue.push_back(system);
    limited->SetSystemsQueue(queue);
    const auto levels = provider.GetModule<::Modules::ILevelModule>();
    // Each active system of the snapshot needs a level entry; a missing one throws
    // std::out_of_range and ends the load here.
    for (const Database::SystemType system : model.ActiveSystems)
        levels->UpdateStructureLevel(system, model.SystemStructureLevels.at(system));

    const auto views = [this](const std::vector<std::int32_t>& ids) {
        std::vector<Ref<Item>> found;
        // Ids without a view are dropped, so the list can be shorter than the snapshot's.
        for (const std::int32_t id : ids)
            if (const Ref<Item> view = ResolveItem(id)) found.push_back(view);
        return found;
    };
    if (model.HiddenObjects)
        provider.GetModule<::Modules::ITypedHideModule<Item>>()->SetItemsHidden(views(*model.HiddenObjects), true);
    if (model.FadedObjects)
        provider.GetModule<::Modules::ITypedFadeModule<Item>>()->SetItemsFaded(views(*model.FadedObjects), true);
    const auto subparts = provider.GetModule<ISubpartModule<Views::ISubpartInstance>>();
    subparts->SetSubpartType(model.ActiveSubpartType);
    // A snapshot without fade-others or a lit region has none: the joiner's own would stay, beyond its reach.
    provider.GetModule<IInverseFadeModule<Item>>()->SetInverseFadedObject(ResolveItem(model.InverseFadedObject));
    if (model.IsolatedObject)
        provider.GetModule<IIsolateModule<Item>>()->SetIsolatedObject(ResolveItem(model.IsolatedObject));
    if (model.SelectedObject)
        provider.GetModule<::Modules::ISelectionModule<Item>>()->SetSelectedObject(ResolveItem(model.SelectedObject));
    // Stays empty unless the snapshot names a region and its bone has a view, and is set either
    // way, which clears an earlier one.
    Ref<Views::ISubpartInstance> lit;
    if (model.SelectedSubpart)
        if (const Ref<Item> host = ResolveItem(model.SelectedSubpart->itemId))
            lit = host->GetSubpartInstance(model.SelectedSubpart->subpartType, model.SelectedSubpart->colorId);
    subparts->SetSelectedSubpart(lit);
    // The one module here that may be absent. It comes last, when the body it puts away or brings
    // back is complete.
    if (const auto animations = provider.GetModule<IAnimationControllerModule>())
        animations->SetActiveAnimation(model.AnimatedObject);
    _modelLoaded = true;
}

} // namespace Mobile::Modules
