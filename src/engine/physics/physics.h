#pragma once

#include "engine/physics/collider.h"

#include <array>
#include <limits>

namespace Engine {

enum class Triggers { Hit, Ignore };

/// The enabled colliders of a world, and the questions that can be asked of them all. Reach it as `Service<Physics>()`.
/// Every query sees what has moved up to the moment of the call.
class Physics {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::max();
    static constexpr LayerMask RaycastLayers =
        ~LayerMask{Layer::IgnoreRaycast, Layer::Preview, Layer::Copies, Layer::Touch, Layer::Head};

    Physics();
    ~Physics();

    /// The nearest hit; one in the `Docked` layer, if there is any, since that lies before whatever it hides.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Unlimited, LayerMask layers = RaycastLayers,
                                      Triggers triggers = Triggers::Hit);
    /// The nearest point of walkable ground, which is whatever lies in the `NavMesh` layer. Ground straight above or
    /// below is preferred.
    std::optional<Vec3> SampleWalkable(Vec3 position, float maxDistance);
    /// Whether triggers report contacts between these layers. At first all do.
    void SetLayersMeet(Layer one, Layer other, bool meet);

private:
    friend class Collider;
    struct Tree;

    void Refresh();
    void Remove(Collider& collider);
    std::vector<Collider*> Near(const Bounds& box, LayerMask layers);
    void FindContacts();
    void UpdateContacts(Collider& collider);
    static void EndContact(Collider& collider, const Ref<Collider>& other);

    std::unique_ptr<Tree> _tree;
    std::vector<Ref<Collider>> _stale, _listening;
    std::array<LayerMask, 32> _apart{};
    SerialDisposable _steps;
};

} // namespace Engine
