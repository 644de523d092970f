#pragma once

#include "anatomy_data/spawning/spawnable_database.h"
#include "engine/assets/model_library.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"

namespace ObjectSpawner {

/// A loaded part, of which copies can be made.
struct ObjectTemplate {
    std::string name;
    Engine::Template build;
    std::size_t nodeCount = 1;
};

/// The first link of the loader chain: files in, nodes out.
class IObjectInstanceProvider {
public:
    virtual ~IObjectInstanceProvider() = default;

    /// Requests for one part share one load until it is released.
    virtual Engine::Task<ObjectTemplate> LoadAssetAsync(AddressableSpawnable spawnable) = 0;
    /// At the top of the active scene, and inactive: a part is seen only once a system shows it.
    virtual Engine::Node& Instantiate(const ObjectTemplate& original) = 0;
    virtual void Destroy(Engine::Node& object) = 0;
    /// False if the part was not loaded.
    virtual bool Release(const AddressableSpawnable& spawnable) = 0;
};

/// Reads the parts, and builds their collision trees, on workers.
class AddressableObjectInstanceProvider final : public Engine::Object, public IObjectInstanceProvider {
public:
    Engine::Task<ObjectTemplate> LoadAssetAsync(AddressableSpawnable spawnable) override;
    Engine::Node& Instantiate(const ObjectTemplate& original) override;
    void Destroy(Engine::Node& object) override;
    bool Release(const AddressableSpawnable& spawnable) override { return _models.Release(spawnable.id); }

    std::size_t LoadedCount() const { return _models.Count(); }

private:
    Engine::ModelLibrary _models;
};

} // namespace ObjectSpawner
