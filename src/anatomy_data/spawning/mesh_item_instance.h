#pragma once

#include "anatomy_data/spawning/instance_collection.h"
#include "foundation/nodes/transform_container.h"

namespace Engine {
class MeshCollider;
class MeshRenderer;
struct Model;
} // namespace Engine

namespace Views {

/// Marks the item view that an edition puts on a mesh.
class IItemReference {
public:
    virtual ~IItemReference() = default;
};

/// The mesh of one structure, as it was loaded.
class IMeshItemInstance : public virtual IStringIdentifiable {
public:
    /// Empty until an edition sets it.
    virtual Engine::Ref<IItemReference> ItemReference() const = 0;
    virtual void SetItemReference(Engine::Ref<IItemReference> reference) = 0;
    virtual Engine::MeshCollider& MeshCollider() const = 0;
    virtual Engine::MeshRenderer& MeshRenderer() const = 0;
    /// Where it belongs in its part.
    virtual const Utilities::LocalTransformContainer& OriginalLocalTransform() const = 0;
    virtual Engine::Node& SceneObject() const = 0;
};

using IMeshItemInstanceCollection = IInstanceCollection<IMeshItemInstance>;

/// On each mesh of a model part. It takes its node's name as its id, and its node's pose as the original one.
class MeshItemInstance final : public Engine::Component, public IMeshItemInstance {
public:
    MeshItemInstance(Engine::MeshRenderer& renderer, Engine::MeshCollider& collider);

    const std::string& StringId() const override { return _stringId; }
    Engine::Ref<IItemReference> ItemReference() const override { return _itemReference; }
    void SetItemReference(Engine::Ref<IItemReference> reference) override { _itemReference = std::move(reference); }
    Engine::MeshCollider& MeshCollider() const override { return *_meshCollider; }
    Engine::MeshRenderer& MeshRenderer() const override { return *_meshRenderer; }
    const Utilities::LocalTransformContainer& OriginalLocalTransform() const override { return _original; }
    Engine::Node& SceneObject() const override { return GetNode(); }

private:
    std::string _stringId;
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;
    Engine::Ref<Engine::MeshCollider> _meshCollider;
    Utilities::LocalTransformContainer _original;
    Engine::Ref<IItemReference> _itemReference;
};

/// On the root of a model part. The part's meshes die with it, wherever in the scene they have been taken.
class MeshItemInstanceCollection final : public Engine::Component, public virtual IMeshItemInstanceCollection {
public:
    struct Setup {
        std::string stringId;
        std::vector<Engine::Ref<IMeshItemInstance>> itemInstances;
    };
    explicit MeshItemInstanceCollection(Setup setup);

    /// Makes `root` a model part: the model's meshes with their colliders and items, the collection, and the
    /// `ItemCollectionMaterialReference`.
    static void Build(Engine::Node& root, const Engine::Model& model, std::string spawnableId);

    const std::string& StringId() const override { return _setup.stringId; }
    Engine::Ref<IMeshItemInstance> GetInstance(const std::string& id) const override;
    const std::vector<Engine::Ref<IMeshItemInstance>>& GetAllInstances() const override { return _setup.itemInstances; }

private:
    Setup _setup;
};

} // namespace Views
