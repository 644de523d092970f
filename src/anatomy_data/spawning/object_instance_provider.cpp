#include "anatomy_data/spawning/object_instance_provider.h"

#include "anatomy_data/spawning/mesh_item_instance.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"

using namespace Engine;

namespace ObjectSpawner {

Task<ObjectTemplate> AddressableObjectInstanceProvider::LoadAssetAsync(AddressableSpawnable spawnable) {
    const auto model = co_await _models.Load(spawnable.id, spawnable.file, BuildCollisionTree);
    co_return ObjectTemplate{
        .name = spawnable.id.substr(spawnable.id.rfind('/') + 1),
        .build = [model, id = spawnable.id](Node& root) { Views::MeshItemInstanceCollection::Build(root, *model, id); },
        .nodeCount = model->parts.size()};
}

Node& AddressableObjectInstanceProvider::Instantiate(const ObjectTemplate& original) {
    return Engine::Instantiate(original.name, [&](Node& root) { original.build(root.SetActive(false)); });
}

void AddressableObjectInstanceProvider::Destroy(Node& object) {
    // It lives to the end of the frame, by when a new copy may have been asked for.
    object.SetActive(false).Destroy();
}

} // namespace ObjectSpawner
