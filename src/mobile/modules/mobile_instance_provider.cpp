/*
 * Wraps the mesh collections of the inner provider in collections of views, one per part, and
 * caches them by the part's id. Requests and lookups both end in CollectionOf, which builds a
 * collection the first time a part turns up and returns the cached one afterwards. Building hangs
 * the part under the node that the constructor made for its system group, fetches the group's
 * materials and puts a view on each mesh that has a database record. Preloading goes straight to
 * the inner provider and builds no views.
 */
#include "mobile/modules/mobile_instance_provider.h"

#include "engine/core/log.h"
using namespace Engine;

namespace Mobile::Modules {
namespace {

/// For a system that the configuration leaves out.
constexpr Color DefaultHighlightColor = Color::Hex(0x4fc3ff);

} // namespace

MobileInstanceProvider::MobileInstanceProvider(MeshProvider& instanceProvider, MobileInstanceProviderSettings settings,
                                               Utilities::IMaterialProvider& materialProvider,
                                               const Database::IAnatomyDatabase& anatomyDatabase)
    : _instanceProvider(instanceProvider),
      _settings(std::move(settings)),
      _materialProvider(materialProvider),
      _anatomyDatabase(anatomyDatabase) {
    // Reads the member, since the parameter has been moved from by now. A group id that two
    // databases share gets one node, under the transform of the entry that comes first.
    for (const ::Presenters::DatabaseTypeSettings& entry : _settings.databaseTypeSettings) {
        const auto* data = _anatomyDatabase.GetAnatomyDatabase(entry.databaseType);
        if (!data) continue;
        for (const auto& [id, group] : data->GetSystemGroups())
            if (!_spawnableParents.contains(id)) _spawnableParents.emplace(id, entry.transform->AddChild(id));
    }
}

Task<Ref<Collection>> MobileInstanceProvider::RequestInstance(std::string id) {
    co_return CollectionOf(co_await _instanceProvider.RequestInstance(std::move(id)));
}

Task<std::vector<Ref<Collection>>> MobileInstanceProvider::RequestInstances(ObjectSpawner::SpawnableIds ids) {
    std::vector<Ref<Collection>> collections;
    // A part that is null gives a null collection in the same place, so the results keep the order
    // and number of what the inner provider returned.
    for (const Meshes& meshes : co_await _instanceProvider.RequestInstances(std::move(ids)))
        collections.push_back(CollectionOf(meshes));
    co_return collections;
}

Ref<Collection> MobileInstanceProvider::GetInstance(const std::string& id) {
    return CollectionOf(_instanceProvider.GetInstance(id));
}

std::vector<Ref<Collection>> MobileInstanceProvider::GetInstances(const ObjectSpawner::SpawnableIds& ids) {
    std::vector<Ref<Collection>> collections;
    for (const Meshes& meshes : _instanceProvider.GetInstances(ids)) collections.push_back(CollectionOf(meshes));
    return collections;
}

Task<> MobileInstanceProvider::PreloadInstances(ObjectSpawner::SpawnableIds ids) {
    return _instanceProvider.PreloadInstances(std::move(ids));
}

void MobileInstanceProvider::ReleaseInstances(const ObjectSpawner::SpawnableIds& ids) {
    // The cached collection refers to the part's node and meshes, so it goes before they do. Left
    // in the cache, it would be found again under the same id after a reload and stand for meshes
    // that are gone.
    for (const std::string& id : ids) _instanceCache.erase(id);
    _instanceProvider.ReleaseInstances(ids);
}

Ref<Collection> MobileInstanceProvider::CollectionOf(const Meshes& meshes) {
    if (!meshes) return nullptr;
    if (const auto known = _instanceCache.find(meshes->StringId()); known != _instanceCache.end())
        return *known->second;
    // CreateCollection runs before anything is stored, so when it throws, the cache gets no entry
    // for the part.
    return *_instanceCache.emplace(meshes->StringId(), CreateCollection(meshes)).first->second;
}

// The collection and its views are given a pointer into _settings, so this provider has to stay in
// place for as long as they are in use.
std::unique_ptr<Collection> MobileInstanceProvider::CreateCollection(const Meshes& meshes) {
    const auto component = meshes.As<Component>();
    if (!component) throw std::invalid_argument("collection should be convertible to Component");
    const std::string groupId = Database::AnatomyDatabaseHelpers::GetSystemGroupIdFromSpawnableId(meshes->StringId());
    const Database::SystemGroup& group = _anatomyDatabase.GetSystemGroup(groupId);
    Node& root = component->GetNode();
    // Throws std::out_of_range for a group that none of the configured databases contained when
    // the constructor ran.
    root.SetParent(_spawnableParents.at(groupId), Keep::LocalPose);

    const auto& source = root.Get<Utilities::ItemCollectionMaterialReference>()->MobileMaterial();
    auto collection = std::make_unique<Collection>(
        Collection::Setup{.systemGroup = group,
                          .material = GroupMaterial(groupId, source),
                          .transparentMaterial = _materialProvider.GetMaterial(groupId + "Transparent", source),
                          .meshes = meshes,
                          .sceneObject = root,
                          .visualSettings = &_settings.visualSettings});

    const auto& records = _anatomyDatabase.GetAnatomyDatabaseForSystemGroupId(groupId)->GetAnatomyItemsByStringId();
    // The first system type of the group decides the highlight colour for the whole part; a group
    // that lists no type throws here.
    const auto* config = _settings.anatomyInstanceConfig.GetSystemInstanceConfig(group.SystemTypes.at(0));
    for (const Ref<::Views::IMeshItemInstance>& mesh : meshes->GetAllInstances()) {
        const auto found = records.find(mesh->StringId());
        // A mesh without a record stays in the part but gets no view, and the other meshes are
        // still handled.
        if (found == records.end()) {
            Log::Error("Item with ID {} not found in database", mesh->StringId());
            continue;
        }
        auto& view =
            mesh->SceneObject().Add<Views::MobileAnatomyItemInstance>({.anatomyItems = found->second,
                                                                       .mesh = mesh,
                                                                       .collection = *collection,
                                                                       .visualSettings = &_settings.visualSettings});
        view.SetHighlightColor(config ? config->highlightColor : DefaultHighlightColor);
        // One mesh can stand for several records, and the first of them decides whether the view
        // gets subparts.
        const Database::AnatomyItem& first = *view.AnatomyItems().at(0);
        if (first.SystemType == Database::SystemType::Skeletal && _anatomyDatabase.HasSubparts(first.Id))
            view.SetSubparts(&_anatomyDatabase.GetSubpartDatabase().GetSubparts().at(first.Id));
        collection->Add(view);
    }
    return collection;
}

std::shared_ptr<Material> MobileInstanceProvider::GroupMaterial(const std::string& groupId,
                                                                const std::shared_ptr<Material>& source) {
    // The null source asks whether the group already has its material. Only a new one is made from
    // the source and given the opaque shader, so the later parts of a group share the first part's
    // material and their own source is not used. The transparent material does not come through
    // here and keeps its own shader.
    auto material = _materialProvider.GetMaterial(groupId, nullptr);
    if (!material) {
        material = _materialProvider.GetMaterial(groupId, source);
        if (_settings.opaqueShader) material->SetShader(*_settings.opaqueShader);
    }
    return material;
}

} // namespace Mobile::Modules
