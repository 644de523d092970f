#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/node.h"

namespace Engine {
class Material;
class MeshRenderer;
} // namespace Engine

namespace Teleport {

/// Decides where one may teleport to, and may mark that area on the ground. A scene with hands has one.
class ViveNavMesh final : public Engine::Component {
public:
    struct Setup {
        std::shared_ptr<Engine::Mesh> selectableMesh;           ///< The area to mark, in the world's space.
        std::shared_ptr<Engine::Material> groundMaterialSource; ///< It has an "_Alpha".
        float groundAlpha = 1;
        bool ignoreLayerMask = false; ///< Whether the arc hits everything but the teleport layers.
        Engine::Triggers queryTriggerInteraction = Engine::Triggers::Hit;
        bool ignoreSlopedSurfaces = true;
        float sampleRadius = 0.25f;
    };
    struct Landing {
        Engine::Vec3 point;
        Engine::Vec3 normal = Engine::Direction::Up;
        bool onNavMesh = false;
    };

    explicit ViveNavMesh(Setup setup) : _setup(std::move(setup)) {}
    ViveNavMesh() = default;

    /// The first surface between the two points, if there is one.
    std::optional<Landing> Linecast(Engine::Vec3 from, Engine::Vec3 to) const;
    bool PointOnNavMesh(const Engine::RaycastHit& hit, float maxDistance) const;

    bool IgnoreLayerMask() const { return _setup.ignoreLayerMask; }
    void SetIgnoreLayerMask(bool ignore) { _setup.ignoreLayerMask = ignore; }
    Engine::Triggers QueryTriggerInteraction() const { return _setup.queryTriggerInteraction; }
    void SetQueryTriggerInteraction(Engine::Triggers triggers) { _setup.queryTriggerInteraction = triggers; }
    bool IgnoreSlopedSurfaces() const { return _setup.ignoreSlopedSurfaces; }
    float SampleRadius() const { return _setup.sampleRadius; }

    const std::shared_ptr<Engine::Mesh>& SelectableMesh() const { return _setup.selectableMesh; }
    void SetSelectableMesh(std::shared_ptr<Engine::Mesh> mesh);
    const std::shared_ptr<Engine::Material>& GroundMaterial() const { return _groundMaterial; }
    void SetGroundMaterial(std::shared_ptr<Engine::Material> material);
    float GroundAlpha() const { return _setup.groundAlpha; }
    void SetGroundAlpha(float alpha);

private:
    void OnCreate() override;
    void OnEnable() override { RefreshOverlay(); }
    void OnDisable() override { RefreshOverlay(); }
    void RefreshOverlay() const;

    Setup _setup;
    std::shared_ptr<Engine::Material> _groundMaterial;
    Engine::Ref<Engine::MeshRenderer> _overlay;
};

} // namespace Teleport
