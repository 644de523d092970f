/*
 * Turns a loaded model into a part below a root node. Each built node that has a mesh renderer
 * gets a collider and an item, and the root then gets the part's material and the collection that
 * holds the items. Lookups search that list by node name. When the root is destroyed, the
 * collection also destroys the items that have been moved out from under it.
 */
#include "anatomy_data/spawning/mesh_item_instance.h"

#include "engine/assets/model.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/visual/material_provider.h"

using namespace Engine;

namespace Views {

MeshItemInstance::MeshItemInstance(Engine::MeshRenderer& renderer, Engine::MeshCollider& collider)
    : _stringId(GetNode().Name()),
      _meshRenderer(renderer),
      _meshCollider(collider),
      _original(Utilities::LocalTransformContainer::Of(GetNode())) {}

MeshItemInstanceCollection::MeshItemInstanceCollection(Setup setup) : _setup(std::move(setup)) {
    DestroyAsObservable().Subscribe([this] {
        // Items still under the root go down with it, so they are left alone here. An empty
        // reference is skipped.
        for (const Ref<IMeshItemInstance>& item : _setup.itemInstances)
            if (item && !item->SceneObject().IsUnder(GetNode())) item->SceneObject().Destroy();
    });
}

void MeshItemInstanceCollection::Build(Node& root, const Model& model, std::string spawnableId) {
    std::vector<Ref<IMeshItemInstance>> items;
    std::shared_ptr<Material> material;
    for (const Ref<Node>& node : model.Build(root)) {
        const auto renderer = node->Get<MeshRenderer>();
        if (!renderer) continue;
        // The first material found stands for the whole part; later meshes are not asked for
        // theirs.
        if (!material) material = renderer->SharedMaterial();
        auto& collider = node->Add<MeshCollider>({.mesh = renderer->GetMesh()});
        items.emplace_back(node->Add<MeshItemInstance>(*renderer, collider));
    }
    // A part may be without meshes, and only mark the centre of its region.
    if (!material) material = Material::Lit(Colors::White);

    root.Add<Utilities::ItemCollectionMaterialReference>({.vrMaterial = material, .mobileMaterial = material});
    root.Add<MeshItemInstanceCollection>({.stringId = std::move(spawnableId), .itemInstances = std::move(items)});
}

// If two nodes share a name, the first one built is returned, though `GetAllInstances` lists both.
Ref<IMeshItemInstance> MeshItemInstanceCollection::GetInstance(const std::string& id) const {
    for (const Ref<IMeshItemInstance>& item : _setup.itemInstances)
        if (item && item->StringId() == id) return item;
    return nullptr;
}

} // namespace Views
