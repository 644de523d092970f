/*
 * Applies the user's changes to single structures and remembers which views carry them. Hiding and
 * fading each keep an ordered set of views, while isolation, fade-others and the lit region each
 * keep one. Isolation and fade-others also rewrite the other views of the active parts, so both
 * start from the same list of parts with a positive count. The resets and the search result keep
 * no state of their own: they look up the other modules through the provider and call their
 * setters, so that the looks and the remembered views change together.
 */
#include "mobile/modules/item_state_modules.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
using namespace Engine;

namespace Mobile::Modules {

using Database::ItemType;
using Database::SystemType;

namespace {

ObjectSpawner::ITypedInstanceProvider<Collection>& InstanceProvider(const Common::Modules::IModuleProvider& provider) {
    const auto instances = provider.GetModule<IInstanceProviderModule>();
    // The lookup happens at each use and not in the constructors, so the instance provider has to
    // be registered by the first call that needs it.
    if (!instances) throw std::logic_error("The instance provider comes before the modules of single structures");
    return *instances;
}

// The pointer must have been an Item pointer when it became void, since the static cast adjusts
// nothing. The template below sees to that with its dynamic cast, which gives null for a foreign
// type and so leads to the throw.
Item& AsItem(void* object, const std::type_info& type) {
    if (auto* item = static_cast<Item*>(object)) return *item;
    throw std::invalid_argument(TypeName(type) + " is not a structure of the phone and tablet edition");
}

template <class Interface>
Item& ToItem(Interface& object) {
    return AsItem(dynamic_cast<Item*>(&object), typeid(object));
}

template <class Interface>
std::vector<Ref<Interface>> Upcast(const ItemSet& items) {
    std::vector<Ref<Interface>> all;
    for (const Ref<Item>& item : items)
        if (item) all.emplace_back(item);
    return all;
}

// Returns a copy, so a caller may go through it while switching the same items off, which erases
// them from the set.
std::vector<Ref<Item>> Alive(const ItemSet& items) {
    std::vector<Ref<Item>> all;
    for (const Ref<Item>& item : items)
        if (item) all.push_back(item);
    return all;
}

void Set(ItemSet& set, const Ref<Item>& item, bool value) {
    if (value)
        set.insert(item);
    else
        set.erase(item);
}

} // namespace

Ref<Item> FindView(ObjectSpawner::ITypedInstanceProvider<Collection>& instanceProvider,
                   const Database::AnatomyItem& record) {
    // A record without a system group belongs to no part and has no view. Callers must expect null
    // here as well as for a part that is not loaded.
    if (!record.SystemGroup) return nullptr;
    const Ref<Collection> collection =
        Utilities::InstanceProviderExtensions::GetSystemGroupInstanceCollectionForLocation(
            instanceProvider, *record.SystemGroup, record.LocationType);
    return collection ? collection->GetInstance(record.StringId) : nullptr;
}

std::vector<Ref<Collection>> ActiveCollections(ObjectSpawner::ITypedInstanceProvider<Collection>& provider,
                                               const ::Modules::ITypedSystemsModule<Collection>& systems) {
    ObjectSpawner::SpawnableIds ids;
    // The count says how many systems refer to a part, so a part shared by two systems stays in
    // the list when one of them goes and the count falls from 2 to 1.
    for (const auto& [id, count] : systems.InstanceCollectionReferenceCount())
        if (count > 0) ids.push_back(id);
    std::vector<Ref<Collection>> collections = provider.GetInstances(ids);
    std::erase_if(collections, [](const Ref<Collection>& collection) { return !collection; });
    return collections;
}

// Hiding.

std::vector<Ref<::Modules::IHideable>> HideModule::HiddenObjects() const {
    return Upcast<::Modules::IHideable>(_hiddenObjects);
}

void HideModule::SetHidden(::Modules::IHideable& hideable, bool value) {
    SetItemHidden(ToItem(hideable), value);
}

void HideModule::SetHidden(const std::vector<Ref<::Modules::IHideable>>& objects, bool value) {
    for (const Ref<::Modules::IHideable>& object : objects)
        if (object) SetItemHidden(ToItem(*object), value);
}

std::vector<Ref<Item>> HideModule::HiddenItems() const {
    return Alive(_hiddenObjects);
}

void HideModule::SetItemHidden(Item& item, bool value) {
    const Database::AnatomyItem& record = item.ItemData();
    Ref<Item> view = item;
    // The bone's view takes the region's place both in the call and in the set. Hiding a region
    // therefore lists the bone as hidden, and showing any region of that bone brings the whole
    // bone back. If the bone's part is not loaded, nothing changes.
    if (record.ItemType == ItemType::SubPart && record.Parent)
        view = FindView(InstanceProvider(_moduleProvider), *record.Parent);
    if (!view) return;
    view->SetHidden(value);
    Set(_hiddenObjects, view, value);
}

void HideModule::SetItemsHidden(const std::vector<Ref<Item>>& items, bool value) {
    for (const Ref<Item>& item : items)
        if (item) SetItemHidden(*item, value);
}

// Fading.

std::vector<Ref<::Modules::IFadeable>> FadeModule::FadedObjects() const {
    return Upcast<::Modules::IFadeable>(_fadedObjects);
}

void FadeModule::SetFaded(::Modules::IFadeable& fadeable, bool value) {
    SetItemFaded(ToItem(fadeable), value);
}

void FadeModule::SetFaded(const std::vector<Ref<::Modules::IFadeable>>& objects, bool value) {
    for (const Ref<::Modules::IFadeable>& object : objects)
        if (object) SetItemFaded(ToItem(*object), value);
}

std::vector<Ref<Item>> FadeModule::FadedItems() const {
    return Alive(_fadedObjects);
}

void FadeModule::SetItemFaded(Item& item, bool value) {
    item.SetFaded(value);
    Set(_fadedObjects, item, value);
}

void FadeModule::SetItemsFaded(const std::vector<Ref<Item>>& items, bool value) {
    for (const Ref<Item>& item : items)
        if (item) SetItemFaded(*item, value);
}

// Isolation.

void IsolateModule::SetIsolatedObject(Ref<Item> item) {
    auto& instances = InstanceProvider(_moduleProvider);
    const auto collections = ActiveCollections(instances, _systemsModule);
    const Ref<Item> previous = _isolatedObject;
    // The old structure is cleared before the loop below, which then gives it the state that fits
    // its part. In the other order this call would overwrite that state.
    if (previous) previous->SetIsolated(false, true);
    if (item) {
        const Database::ItemList& records = item->AnatomyItems();
        const ItemType type = item->ItemData().ItemType;
        if (type == ItemType::SubPart || type == ItemType::Hole) {
            // The region or hole stands for the structure that has it.
            const auto parent = std::ranges::find_if(records, [](const auto* record) { return record->Parent; });
            if (parent != records.end()) item = FindView(instances, *(*parent)->Parent);
        }
    }
    for (const Ref<Collection>& collection : collections) {
        // The previous part is restored before the new one is marked. When both structures lie in
        // the same part, each of its views is first set to true, false, and then the chosen one
        // gets true, true and its neighbours false, false.
        if (previous && &previous->Collection() == collection.Get())
            for (const Ref<Item>& view : collection->GetAllInstances()) view->SetIsolated(true, false);
        if (item && &item->Collection() == collection.Get()) {
            collection->SetIsolated(true);
            for (const Ref<Item>& view : collection->GetAllInstances()) {
                const bool isItem = view == item;
                view->SetIsolated(isItem, isItem);
            }
            continue;
        }
        // With parts A, B and C active and a structure of B chosen, B is set to true and A and C
        // to false. With null, no part matches and all three return to true.
        collection->SetIsolated(!item);
    }
    if (item) {
        const Database::AnatomyItem& record = item->ItemData();
        // Must follow the loop over the parts, which has just set these children to false along
        // with the other views of the chosen part.
        const auto markChildren = [&](ItemType childType) {
            for (const Database::AnatomyItem* child : record.Children)
                if (child->ItemType == childType)
                    if (const Ref<Item> view = FindView(instances, *child)) view->SetIsolated(true, true);
        };
        if (record.ItemType == ItemType::SubpartParent)
            markChildren(ItemType::SubPart);
        else if (record.ItemType == ItemType::Leaf && !record.ChildrenIds.empty())
            markChildren(ItemType::Hole);
        // A structure inside a detail part needs that parent marked too, but with false as the
        // second flag, which sets it apart from the chosen structure.
        if (record.Parent && record.Parent->ItemType == ItemType::DetailPart)
            if (const Ref<Item> parent = FindView(instances, *record.Parent)) parent->SetIsolated(true, false);
    }
    _isolatedObject = item;
}

// Fade-others.

InverseFadeModule::InverseFadeModule(const Common::Modules::IModuleProvider& moduleProvider,
                                     ::Modules::ITypedSystemsModule<Collection>& systemsModule)
    : _moduleProvider(moduleProvider), _systemsModule(systemsModule) {
    // A part that goes away takes its glassy look and the roles with it, or it would come back so, and untappable.
    systemsModule.InstanceCollectionSetActive()
        .Subscribe([](const ::Modules::CollectionChange<Collection>& change) {
            // A part that is not faded has no such look to lose and is left alone.
            if (change.active || !change.collection || !change.collection->IsFaded()) return;
            change.collection->SetFaded(false);
            for (const Ref<Item>& view : change.collection->GetAllInstances()) view->SetInverseFaded(false, true);
        })
        .AddTo(_subscriptions);
}

void InverseFadeModule::SetInverseFadedObject(Ref<Item> item) {
    const auto collections = ActiveCollections(InstanceProvider(_moduleProvider), _systemsModule);
    // When clearing, the target is the structure kept so far, so that it can be told from the rest
    // one last time.
    const Ref<Item> target = item ? item : _inverseFadedObject;
    const bool given = bool(item);
    for (const Ref<Collection>& collection : collections) {
        collection->SetFaded(given);
        for (const Ref<Item>& view : collection->GetAllInstances()) {
            const bool isTarget = view == target;
            // With a structure given, it gets true, true and the others false, false. On clearing,
            // the former target gets false, true and the others true, false. The second flag marks
            // the target in both cases.
            view->SetInverseFaded(given == isTarget, isTarget);
        }
    }
    _inverseFadedObject = item;
}

// Regions of bones.

void SubpartModule::SetSelectedSubpart(Ref<Views::ISubpartInstance> subpart) {
    // The old region is put out before the new one is lit, so choosing the same region again
    // leaves it lit. Null only puts out the old one.
    if (_selectedSubpart) _selectedSubpart->Host().SetSubpartHighlighted(_selectedSubpart->Data(), false);
    if (subpart) subpart->Host().SetSubpartHighlighted(subpart->Data(), true);
    _selectedSubpart = std::move(subpart);
}

// Resetting.

void ResetModule::ResetEditedItems() {
    const auto& provider = _moduleProvider;
    if (const auto selection = provider.GetModule<::Modules::ISelectionModule<Item>>();
        selection && selection->SelectedObject())
        selection->SetSelectedObject(nullptr);
    if (const auto isolation = provider.GetModule<IIsolateModule<Item>>(); isolation && isolation->IsolatedObject())
        isolation->SetIsolatedObject(nullptr);
    // The list is a copy made before the call, as each item switched off leaves the module's own
    // set.
    if (const auto hide = provider.GetModule<::Modules::IHideModule>()) hide->SetHidden(hide->HiddenObjects(), false);
    if (const auto fade = provider.GetModule<::Modules::IFadeModule>()) fade->SetFaded(fade->FadedObjects(), false);
}

void ResetModule::ResetEditedItemsForSystems(const ::Modules::SystemList& systems) {
    const auto& provider = _moduleProvider;
    const ::Modules::SystemSet reset(systems.begin(), systems.end());
    ::Modules::SystemSet remaining;
    if (const auto shown = provider.GetModule<::Modules::ISystemsModule>())
        for (const SystemType system : shown->ActiveSystems())
            if (!reset.contains(system)) remaining.insert(system);
    // A mesh that another shown system shares stays as the user left it.
    const auto onlyOfReset = [&](const Ref<Item>& item) {
        // Take a mesh with records in systems X and Y, and a reset of X. While Y is also shown, Y
        // is in the remaining set and the mesh is kept; if Y is off, its record does not count and
        // the mesh is reset. An empty reference or a mesh with no record in the reset systems is
        // kept too.
        if (!item) return false;
        bool ofReset = false;
        for (const Database::AnatomyItem* record : item->AnatomyItems()) {
            if (remaining.contains(record->SystemType)) return false;
            ofReset = ofReset || reset.contains(record->SystemType);
        }
        return ofReset;
    };

    if (const auto selection = provider.GetModule<::Modules::ISelectionModule<Item>>();
        selection && onlyOfReset(selection->SelectedObject()))
        selection->SetSelectedObject(nullptr);
    if (const auto isolation = provider.GetModule<IIsolateModule<Item>>();
        isolation && onlyOfReset(isolation->IsolatedObject()))
        isolation->SetIsolatedObject(nullptr);
    // These two would otherwise name meshes that a device short of memory is about to destroy.
    if (const auto others = provider.GetModule<IInverseFadeModule<Item>>();
        others && onlyOfReset(others->InverseFadedObject()))
        others->SetInverseFadedObject(nullptr);
    if (const auto subparts = provider.GetModule<ISubpartModule<Views::ISubpartInstance>>()) {
        const Ref<Views::ISubpartInstance> lit = subparts->SelectedSubpart();
        // A region is judged by the bone that carries it, through that bone's records.
        if (lit && onlyOfReset(Ref<Item>(lit->Host()))) subparts->SetSelectedSubpart(nullptr);
    }
    if (const auto hide = provider.GetModule<::Modules::ITypedHideModule<Item>>()) {
        auto hidden = hide->HiddenItems();
        std::erase_if(hidden, [&](const Ref<Item>& item) { return !onlyOfReset(item); });
        hide->SetItemsHidden(hidden, false);
    }
    if (const auto fade = provider.GetModule<::Modules::ITypedFadeModule<Item>>()) {
        auto faded = fade->FadedItems();
        std::erase_if(faded, [&](const Ref<Item>& item) { return !onlyOfReset(item); });
        fade->SetItemsFaded(faded, false);
    }
}

// Search results.

Task<> SearchResultModule::ShowFoundResult(const Database::AnatomyItem* anatomyItem) {
    // The record is read again after each wait, so it must outlive the task. The modules fetched
    // here are used without a check and must all be registered.
    const auto systems = _moduleProvider.GetModule<::Modules::ISystemsModule>();
    ::Modules::SystemList others;
    for (const SystemType system : systems->ActiveSystems())
        if (system != anatomyItem->SystemType) others.push_back(system);
    co_await systems->SetSystemsActiveAsync(others, systems->ActiveDatabaseType(), Database::LocationType::None, false);
    // Asked only after the other systems have been dealt with; a system that is already on is not
    // switched on again.
    if (!systems->ActiveSystems().contains(anatomyItem->SystemType))
        co_await systems->SetSystemActiveAsync(anatomyItem->SystemType, true);
    _moduleProvider.GetModule<::Modules::ILevelModule>()->UpdateStructureLevel(anatomyItem->SystemType,
                                                                               anatomyItem->StructureLevel);
    // The view can be looked up only now, because its part may have been loaded by the wait above.
    // If there is still none, the null passed on clears both the selection and the isolation.
    const Ref<Item> view = FindView(InstanceProvider(_moduleProvider), *anatomyItem);
    _moduleProvider.GetModule<::Modules::ISelectionModule<Item>>()->SetSelectedObject(view);
    _moduleProvider.GetModule<IIsolateModule<Item>>()->SetIsolatedObject(view);
}

} // namespace Mobile::Modules
