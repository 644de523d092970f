#pragma once

#include "engine/engine.h"
#include "engine/physics/physics.h"

namespace Engine {
class Material;
class MeshRenderer;
} // namespace Engine

namespace Teleport {

/// Decides where one may teleport to, and may mark that area on the ground. A scene with hands has one.
class ViveNavMesh final : public Component {
public:
    struct Setup {
        std::shared_ptr<Mesh> selectableMesh;           ///< The area to mark, in the world's space.
        std::shared_ptr<Material> groundMaterialSource; ///< It has an "_Alpha".
        float groundAlpha = 1;
        bool ignoreLayerMask = false; ///< Whether the arc hits everything but the teleport layers.
        Triggers queryTriggerInteraction = Triggers::Hit;
        bool ignoreSlopedSurfaces = true;
        float sampleRadius = 0.25f;
    };
    struct Landing {
        Vec3 point;
        Vec3 normal = Direction::Up;
        bool onNavMesh = false;
    };

    explicit ViveNavMesh(Setup setup) : _setup(std::move(setup)) {}
    ViveNavMesh() = default;

    /// The first surface between the two points, if there is one.
    std::optional<Landing> Linecast(Vec3 from, Vec3 to) const;
    bool PointOnNavMesh(const RaycastHit& hit, float maxDistance) const;

    bool IgnoreLayerMask() const { return _setup.ignoreLayerMask; }
    void SetIgnoreLayerMask(bool ignore) { _setup.ignoreLayerMask = ignore; }
    Triggers QueryTriggerInteraction() const { return _setup.queryTriggerInteraction; }
    void SetQueryTriggerInteraction(Triggers triggers) { _setup.queryTriggerInteraction = triggers; }
    bool IgnoreSlopedSurfaces() const { return _setup.ignoreSlopedSurfaces; }
    float SampleRadius() const { return _setup.sampleRadius; }

    const std::shared_ptr<Mesh>& SelectableMesh() const { return _setup.selectableMesh; }
    void SetSelectableMesh(std::shared_ptr<Mesh> mesh);
    const std::shared_ptr<Material>& GroundMaterial() const { return _groundMaterial; }
    void SetGroundMaterial(std::shared_ptr<Material> material);
    float GroundAlpha() const { return _setup.groundAlpha; }
    void SetGroundAlpha(float alpha);

private:
    void OnCreate() override;
    void OnEnable() override { RefreshOverlay(); }
    void OnDisable() override { RefreshOverlay(); }
    void RefreshOverlay() const;

    Setup _setup;
    std::shared_ptr<Material> _groundMaterial;
    Ref<MeshRenderer> _overlay;
};

} // namespace Teleport
