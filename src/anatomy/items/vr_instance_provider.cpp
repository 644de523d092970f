/*
 * Wraps the mesh collections of another provider in collections of interactive item views.
 * Requests and lookups go to that provider first, and what comes back passes through one cache
 * keyed by the part's string id, so views are put on a part once and later calls get the same
 * collection. A new part is hung under its system group's node, which the constructor has made,
 * and shares the group's two materials with the group's other parts. Releasing undoes this in
 * turn: the cache entry and the registered views go before the meshes do.
 */
#include "anatomy/items/vr_instance_provider.h"

#include "engine/core/log.h"
#include "foundation/objects/object_database.h"
#include "foundation/visual/material_provider.h"
#include "foundation/visual/shader_props.h"

using namespace Engine;

namespace VR::Modules {
namespace {

/// For a system that the configuration leaves out.
constexpr Color DefaultHighlightColor = Color::Hex(0x4fc3ff);

} // namespace

// The item settings are copied from the member `_settings`, as the parameter has been moved from
// by then. This relies on `_settings` being declared before `_itemSettings`.
VrInstanceProvider::VrInstanceProvider(MeshProvider& instanceProvider, VrInstanceProviderSettings settings,
                                       Utilities::IMaterialProvider& materialProvider,
                                       const Database::IAnatomyDatabase& anatomyDatabase,
                                       Ref<ObjectDatabase> objectDatabase)
    : _instanceProvider(instanceProvider),
      _settings(std::move(settings)),
      _itemSettings(std::make_shared<Views::InteractiveAnatomyItemInstanceSettings>(_settings.anatomyInstanceSettings)),
      _materialProvider(materialProvider),
      _anatomyDatabase(anatomyDatabase),
      _objectDatabase(std::move(objectDatabase)) {
    for (const Presenters::DatabaseTypeSettings& entry : _settings.databaseTypeSettings) {
        const auto* data = _anatomyDatabase.GetAnatomyDatabase(entry.databaseType);
        // A database type without data gets no group nodes, and CreateCollection throws for a part
        // whose group has none.
        if (!data) continue;
        // Two entries may hold the same group; the first one decides where its node hangs. The
        // check comes before emplace because AddChild, as an argument, would run even for a known
        // id and leave a second node behind.
        for (const auto& [id, group] : data->GetSystemGroups())
            if (!_spawnableParents.contains(id)) _spawnableParents.emplace(id, entry.transform->AddChild(id));
    }
}

// The id is taken by value because the coroutine may still be suspended when the caller's string
// is gone.
Task<Ref<VrInstanceProvider::Collection>> VrInstanceProvider::RequestInstance(std::string spawnableId) {
    co_return CollectionOf(co_await _instanceProvider.RequestInstance(std::move(spawnableId)));
}

Task<std::vector<Ref<VrInstanceProvider::Collection>>>
VrInstanceProvider::RequestInstances(ObjectSpawner::SpawnableIds spawnableIds) {
    co_return CollectionsOf(co_await _instanceProvider.RequestInstances(std::move(spawnableIds)));
}

Ref<VrInstanceProvider::Collection> VrInstanceProvider::GetInstance(const std::string& spawnableId) {
    return CollectionOf(_instanceProvider.GetInstance(spawnableId));
}

std::vector<Ref<VrInstanceProvider::Collection>>
VrInstanceProvider::GetInstances(const ObjectSpawner::SpawnableIds& spawnableIds) {
    return CollectionsOf(_instanceProvider.GetInstances(spawnableIds));
}

// Loads meshes only. The views are made when the part is first requested or looked up.
Task<> VrInstanceProvider::PreloadInstances(ObjectSpawner::SpawnableIds spawnableIds) {
    return _instanceProvider.PreloadInstances(std::move(spawnableIds));
}

void VrInstanceProvider::ReleaseInstances(const ObjectSpawner::SpawnableIds& spawnableIds) {
    for (const std::string& id : spawnableIds) {
        // Extracting takes the collection out of the cache but keeps it alive in `entry` until the
        // end of this pass, so its items can still be walked. Without an object database it is
        // dropped all the same, since the test comes after. An id that was never wrapped is
        // skipped here, and still passed on below.
        const auto entry = _instanceCache.extract(id);
        if (!entry || !_objectDatabase) continue;
        for (const auto& item : entry.mapped()->GetAllInstances())
            if (item) _objectDatabase->Remove(item->Id());
    }
    // Comes last, as the views sit on the nodes of these meshes and their ids are read in the loop
    // above.
    _instanceProvider.ReleaseInstances(spawnableIds);
}

Ref<VrInstanceProvider::Collection> VrInstanceProvider::CollectionOf(const Meshes& meshes) {
    // Nothing loaded gives a null collection, and nothing is cached, so a later call can still
    // succeed.
    if (!meshes) return nullptr;
    if (const auto known = _instanceCache.find(meshes->StringId()); known != _instanceCache.end())
        return *known->second;

    // The cache owns the collection; callers get only a Ref to it, which is of use until
    // ReleaseInstances drops the entry.
    Collection& collection = *_instanceCache.emplace(meshes->StringId(), CreateCollection(meshes)).first->second;
    AddViews(collection, *meshes);
    return collection;
}

std::vector<Ref<VrInstanceProvider::Collection>> VrInstanceProvider::CollectionsOf(const std::vector<Meshes>& parts) {
    std::vector<Ref<Collection>> collections;
    // Order and length are kept: a part that is missing leaves a null at its index.
    for (const Meshes& meshes : parts) collections.push_back(CollectionOf(meshes));
    return collections;
}

std::unique_ptr<VrInstanceProvider::Collection> VrInstanceProvider::CreateCollection(const Meshes& meshes) {
    // The collection interface has no node of its own to offer, so the part's root is reached
    // through the component that implements it.
    const auto component = meshes.As<Component>();
    if (!component) throw std::invalid_argument("collection should be convertible to Component");
    const std::string groupId = Database::AnatomyDatabaseHelpers::GetSystemGroupIdFromSpawnableId(meshes->StringId());
    Node& root = component->GetNode();
    // The part keeps its pose relative to its parent, so moving the group's node moves the part
    // with it. `at` throws std::out_of_range for a group that the constructor found in no
    // configured database.
    root.SetParent(_spawnableParents.at(groupId), Keep::LocalPose);

    // The loaded model supplies colour and textures for both group materials; the shaders come
    // from the settings, and must be set, as they are dereferenced here.
    const auto& source = root.Get<Utilities::ItemCollectionMaterialReference>()->VrMaterial();
    return std::make_unique<Collection>(
        Collection::Setup{.stringId = meshes->StringId(),
                          .systemGroup = _anatomyDatabase.GetSystemGroup(groupId),
                          .sceneObject = root,
                          .opaque = GroupMaterial(groupId, source, *_settings.opaqueShader, 1),
                          .transparent = GroupMaterial(groupId + "Transparent", source, *_settings.transparentShader,
                                                       _settings.transparentAlpha),
                          .materialSettings = _itemSettings->anatomyMaterialSettings});
}

VrInstanceProvider::Collection::SharedMaterial
VrInstanceProvider::GroupMaterial(const std::string& name, const std::shared_ptr<Material>& source,
                                  const Shader& shader, float alpha) {
    // One that another part of the group has made may be under an effect by now, and is left as it is.
    auto material = _materialProvider.GetMaterial(name, nullptr);
    // The lookup above passes no source, and a null result means that the group has no such
    // material yet. Only then are shader and colour set: the source's colour keeps its red, green
    // and blue, and takes alpha 1 for the opaque material or `transparentAlpha`, 0.4 by default,
    // for the transparent one.
    if (!material) {
        material = _materialProvider.GetMaterial(name, source);
        material->SetShader(shader);
        material->SetColor(source->Color().WithAlpha(alpha));
    }
    // The group's first part may have been one without painted bones.
    if (const auto regions = source->GetTexture(ShaderProps::SubPartTex);
        regions && !material->GetTexture(ShaderProps::SubPartTex))
        material->SetTexture(ShaderProps::SubPartTex, regions);
    return {material, shader};
}

void VrInstanceProvider::AddViews(Collection& collection, const ::Views::IMeshItemInstanceCollection& meshes) {
    const Database::SystemGroup& group = collection.SystemGroup();
    const auto& records = _anatomyDatabase.GetAnatomyDatabaseForSystemGroupId(group.Id)->GetAnatomyItemsByStringId();
    // The group's first system type alone picks the highlight colour, so a group must have at
    // least one; `at` throws otherwise.
    const auto* config = _settings.anatomyInstanceConfig.GetSystemInstanceConfig(group.SystemTypes.at(0));

    for (const Ref<::Views::IMeshItemInstance>& mesh : meshes.GetAllInstances()) {
        const auto found = records.find(mesh->StringId());
        // A mesh without a record gets no view and is not in the collection, but the rest of the
        // part is still set up.
        if (found == records.end()) {
            Log::Error("Item with ID {} not found in database", mesh->StringId());
            continue;
        }
        auto& view = mesh->SceneObject().Add<Views::InteractiveAnatomyItemInstance>(
            {found->second, _itemSettings, *mesh, collection});
        // The collection learns of the view before colour, regions and registration are set on it.
        collection.Add(view);
        view.SetHighlightColor(config ? config->highlightColor : DefaultHighlightColor);

        const Database::AnatomyItem& item = view.ItemData();
        // HasSubparts is asked first because `at` throws for an item without regions. The view
        // gets a pointer into the database, not a copy, so the records must stay in place as long
        // as the view.
        if (item.SystemType == Database::SystemType::Skeletal && _anatomyDatabase.HasSubparts(item.Id))
            view.SetSubparts(&_anatomyDatabase.GetSubpartDatabase().GetSubparts().at(item.Id));
        if (_objectDatabase) _objectDatabase->Add(view.Id(), view);
    }
}

} // namespace VR::Modules
