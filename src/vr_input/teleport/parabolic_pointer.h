#pragma once

#include "vr_input/teleport/parabolic_pointer_settings.h"
#include "vr_input/teleport/vive_nav_mesh.h"

namespace Engine {
class LineRenderer;
struct MeshData;
} // namespace Engine

namespace Teleport {

/// Throws an arc from its node, which is on a hand, and marks where it lands. Moving there is the player rig's job.
class ParabolicPointer final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::LineRenderer> lineRenderer; ///< In the world's space. Without one the arc is a flat ribbon.
        Engine::Ref<ViveNavMesh> navMesh;               ///< The scene's, if empty.
    };
    struct Launch {
        Engine::Vec3 velocity;
        float angle = 0; ///< Degrees above the horizon.
    };

    explicit ParabolicPointer(Setup setup);

    /// The arc is cast in every frame from the next on.
    void StartCastingParabolicCurve();
    /// Gives the end of the last arc, whether or not one may stand there.
    Engine::Vec3 StopCastingParabolicCurve();
    bool Cast() const { return _cast; }
    Engine::Vec3 SelectedPoint() const { return _landing.point; }
    bool PointOnNavMesh() const { return _landing.onNavMesh; }
    const std::vector<Engine::Vec3>& ParabolaPoints() const { return _points; }

    float CurrentParabolaAngleY() const { return _launch.angle; }
    Engine::Vec3 CurrentPointVector() const { return Engine::Normalized(_launch.velocity); }
    /// Works those two out from the way that the hand points now.
    void ForceUpdateCurrentAngle();

    static Engine::Vec3 ParabolicCurve(Engine::Vec3 start, Engine::Vec3 velocity, Engine::Vec3 acceleration,
                                       float time);
    static Engine::Vec3 ParabolicCurveDeriv(Engine::Vec3 velocity, Engine::Vec3 acceleration, float time);
    /// Lowers a launch to 45 degrees, beyond which aiming higher would land nearer.
    static Launch ClampInitialVelocity(Engine::Vec3 velocity);
    /// A ribbon through the points, seen from both sides, whose texture is shifted along it by `uvOffset`.
    static Engine::MeshData GenerateMesh(const std::vector<Engine::Vec3>& points, Engine::Vec3 forward, float thickness,
                                         float uvOffset);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    void FindNavMesh();
    ViveNavMesh::Landing CalculateParabolicCurve();
    void PlaceMarkers() const;
    void DrawArc() const;

    Setup _setup;
    const ParabolicPointerSettings& _settings;
    bool _cast = false;
    Launch _launch;
    ViveNavMesh::Landing _landing;
    std::vector<Engine::Vec3> _points;
    // At the top of the scene, since they do not move with the hand.
    Engine::Ref<Engine::Node> _selectionPad, _invalidPad, _audioSource, _ribbon;
};

} // namespace Teleport
