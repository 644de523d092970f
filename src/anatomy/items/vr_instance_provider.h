#pragma once

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/items/interactive_anatomy_item_instance_collection.h"
#include "anatomy_data/spawning/instance_provider.h"
#include "anatomy_data/view_settings/anatomy_instance_config.h"

class ObjectDatabase;
namespace Utilities {
class IMaterialProvider;
}

namespace VR::Modules {

struct VrInstanceProviderSettings {
    std::vector<Presenters::DatabaseTypeSettings> databaseTypeSettings;
    ::Views::AnatomyInstanceConfig anatomyInstanceConfig;
    Views::InteractiveAnatomyItemInstanceSettings anatomyInstanceSettings;
    /// What the group materials draw with. A model file brings only their values and textures.
    const Engine::Shader *opaqueShader{}, *transparentShader{};
    float transparentAlpha = 0.4f;
};

/// The headset's end of the loader chain: it puts an item view on each mesh of a part, and hangs the part under a node
/// for its system group. The anatomy presenter owns it; what it is given must outlive it.
class VrInstanceProvider final
    : public Engine::Object,
      public ObjectSpawner::ITypedInstanceProvider<Views::InteractiveAnatomyItemInstanceCollection> {
public:
    using Collection = Views::InteractiveAnatomyItemInstanceCollection;
    using MeshProvider = ObjectSpawner::ITypedInstanceProvider<::Views::IMeshItemInstanceCollection>;

    /// Without an `objectDatabase`, the views are not registered.
    VrInstanceProvider(MeshProvider& instanceProvider, VrInstanceProviderSettings settings,
                       Utilities::IMaterialProvider& materialProvider,
                       const Database::IAnatomyDatabase& anatomyDatabase, Engine::Ref<ObjectDatabase> objectDatabase);

    Engine::Task<Engine::Ref<Collection>> RequestInstance(std::string spawnableId) override;
    Engine::Task<std::vector<Engine::Ref<Collection>>>
    RequestInstances(ObjectSpawner::SpawnableIds spawnableIds) override;
    Engine::Ref<Collection> GetInstance(const std::string& spawnableId) override;
    std::vector<Engine::Ref<Collection>> GetInstances(const ObjectSpawner::SpawnableIds& spawnableIds) override;
    Engine::Task<> PreloadInstances(ObjectSpawner::SpawnableIds spawnableIds) override;
    void ReleaseInstances(const ObjectSpawner::SpawnableIds& spawnableIds) override;

private:
    using Meshes = Engine::Ref<::Views::IMeshItemInstanceCollection>;

    Engine::Ref<Collection> CollectionOf(const Meshes& meshes);
    std::vector<Engine::Ref<Collection>> CollectionsOf(const std::vector<Meshes>& parts);
    std::unique_ptr<Collection> CreateCollection(const Meshes& meshes);
    Collection::SharedMaterial GroupMaterial(const std::string& name, const std::shared_ptr<Engine::Material>& source,
                                             const Engine::Shader& shader, float alpha);
    void AddViews(Collection& collection, const ::Views::IMeshItemInstanceCollection& meshes);

    MeshProvider& _instanceProvider;
    VrInstanceProviderSettings _settings;
    std::shared_ptr<const Views::InteractiveAnatomyItemInstanceSettings> _itemSettings;
    Utilities::IMaterialProvider& _materialProvider;
    const Database::IAnatomyDatabase& _anatomyDatabase;
    Engine::Ref<ObjectDatabase> _objectDatabase;
    std::unordered_map<std::string, Engine::Ref<Engine::Node>> _spawnableParents;
    std::unordered_map<std::string, std::unique_ptr<Collection>> _instanceCache;
};

} // namespace VR::Modules
