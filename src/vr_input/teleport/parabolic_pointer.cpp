/*
 * Casts a teleport arc from its node in every frame while casting is on. A frame turns the node's
 * direction into a limited launch, walks the curve in straight stretches until the nav mesh
 * reports a hit, then places the markers and draws the points. Launch, landing and points are kept
 * between frames, so the getters give the last result. Stopping hides what was drawn but keeps the
 * landing, so a caller can still ask whether the point was valid.
 */
#include "vr_input/teleport/parabolic_pointer.h"

#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;

namespace Teleport {
namespace {

constexpr float SteepestLaunch = 45;
/// Keeps a marker clear of the surface that it lies on.
const Vec3 MarkerLift(0.005f);

// A missing template gives an empty reference, which is why each marker is tested before use. The
// node is made inactive before the template fills it, so nothing shows until a cast places it.
Ref<Node> InstantiateHidden(std::string name, const Template& build) {
    if (!build) return {};
    return Instantiate(std::move(name), [&](Node& node) { build(node.SetActive(false)); });
}

} // namespace

// The settings are held by reference, so a new spacing or acceleration shapes the very next arc.
// The templates and the material are read only in OnCreate.
ParabolicPointer::ParabolicPointer(Setup setup)
    : _setup(std::move(setup)), _settings(InputSettings::Instance().ParabolicPointerSettings()) {}

void ParabolicPointer::OnCreate() {
    if (!_setup.navMesh) FindNavMesh();
    _selectionPad = InstantiateHidden("Teleport target", _settings.selectionPadTemplate);
    _invalidPad = InstantiateHidden("Teleport refused", _settings.invalidPadTemplate);
    _audioSource = InstantiateHidden("Teleport sound", _settings.audioSourceTemplate);

    if (const Ref<LineRenderer> line = _setup.lineRenderer) {
        if (_settings.graphicMaterial) line->SetMaterial(_settings.graphicMaterial);
        line->SetWidth(InputSettings::Instance().LineRendererWidth());
        line->SetEnabled(false);
    } else {
        // The ribbon gets an empty mesh of its own, which DrawArc refills in each frame. The
        // points are in the world's space, so moving this node would shift the drawn arc off its
        // path.
        _ribbon = InstantiateHidden("Parabolic Pointer", [this](Node& node) {
            node.SetLayer(GetNode().GetLayer()).Add<MeshRenderer>(std::make_shared<Mesh>(), _settings.graphicMaterial);
        });
    }
}

// Neither case stops the pointer: with none found the arc meets nothing, and with several the
// first is used.
void ParabolicPointer::FindNavMesh() {
    const auto found = FindAll<ViveNavMesh>();
    if (found.empty()) return Log::Error("ViveNavMesh not found in scene.");
    if (found.size() > 1) Log::Error("There are multiple Nav Mesh components in the scene");
    _setup.navMesh = found.front();
}

void ParabolicPointer::StartCastingParabolicCurve() {
    // The one it had may have gone with an environment.
    if (!_setup.navMesh) _setup.navMesh = Find<ViveNavMesh>();
    _cast = true;
    // Without this, a stop before the next frame would still report the verdict of the previous
    // cast. The old point itself stays.
    _landing.onNavMesh = false;
}

Vec3 ParabolicPointer::StopCastingParabolicCurve() {
    _cast = false;
    if (_setup.lineRenderer) _setup.lineRenderer->SetEnabled(false);
    for (const Ref<Node>& node : {_selectionPad, _invalidPad, _audioSource, _ribbon})
        if (node) node->SetActive(false);
    return SelectedPoint();
}

void ParabolicPointer::OnDisable() {
    // A hand that is lost while it aims must not teleport when it is found again.
    StopCastingParabolicCurve();
    _landing.onNavMesh = false;
}

void ParabolicPointer::OnDestroy() {
    // These nodes are not children of the hand's node, so they would outlive it if they were not
    // destroyed here.
    for (const Ref<Node>& node : {_selectionPad, _invalidPad, _audioSource, _ribbon})
        if (node) node->Destroy();
}

void ParabolicPointer::OnFrame() {
    if (!_cast) return;
    ForceUpdateCurrentAngle();
    _landing = CalculateParabolicCurve();
    PlaceMarkers();
    DrawArc();
}

void ParabolicPointer::ForceUpdateCurrentAngle() {
    _launch = ClampInitialVelocity(GetNode().TransformDirection(_settings.initialVelocity));
}

// With the default settings and a level pointer, half a second carries the arc 2.5 forward and to
// 0.225 below its start: 2 * 0.5 - 4.9 * 0.25.
Vec3 ParabolicPointer::ParabolicCurve(Vec3 start, Vec3 velocity, Vec3 acceleration, float time) {
    return start + velocity * time + 0.5f * acceleration * time * time;
}

Vec3 ParabolicPointer::ParabolicCurveDeriv(Vec3 velocity, Vec3 acceleration, float time) {
    return velocity + acceleration * time;
}

ParabolicPointer::Launch ParabolicPointer::ClampInitialVelocity(Vec3 velocity) {
    const Vec3 heading = Normalized(ProjectOnPlane(velocity, Direction::Up));
    // A launch without a horizontal part has no heading to tilt towards, so it passes through with
    // an angle of 0.
    if (heading == Vec3()) return {velocity, 0};
    const float angle = glm::degrees(std::atan2(velocity.y, glm::dot(velocity, heading)));
    if (angle <= SteepestLaunch) return {velocity, angle};
    const float steepest = glm::radians(SteepestLaunch);
    // Speed and heading are kept and only the tilt changes: (0, 4, 3) climbs at about 53 degrees
    // with speed 5, and becomes about (0, 3.54, 3.54).
    return {(heading * std::cos(steepest) + Direction::Up * std::sin(steepest)) * glm::length(velocity),
            SteepestLaunch};
}

ViveNavMesh::Landing ParabolicPointer::CalculateParabolicCurve() {
    const Vec3 start = GetNode().Position();
    _points.assign(1, start);
    float time = 0;
    for (int step = 0; step < _settings.pointCount; ++step) {
        const float speed = glm::length(ParabolicCurveDeriv(_launch.velocity, _settings.acceleration, time));
        // Dividing by the current speed spaces the points about evenly along the curve, though it
        // is faster in some places than in others. The default launch has a speed of about 5.39,
        // so the first step is about 0.046 seconds. The lower bound keeps the step finite where
        // the speed drops to zero.
        time += _settings.pointSpacing / std::max(speed, 0.01f);
        const Vec3 next = ParabolicCurve(start, _launch.velocity, _settings.acceleration, time);
        const auto landing = _setup.navMesh ? _setup.navMesh->Linecast(_points.back(), next) : std::nullopt;
        // On a hit the arc ends at the surface itself, so the last stretch may be shorter than the
        // others.
        _points.push_back(landing ? landing->point : next);
        if (landing) return *landing;
    }
    // Nothing was hit: the landing is the end of the arc, with an upward normal and off the nav
    // mesh, so the pad for refusals is the one shown.
    return {.point = _points.back()};
}

void ParabolicPointer::PlaceMarkers() const {
    const Pose pose{_landing.point + MarkerLift, FromToRotation(Direction::Up, _landing.normal)};
    if (_selectionPad) _selectionPad->SetPose(pose).SetActive(_landing.onNavMesh);
    if (_invalidPad) _invalidPad->SetPose(pose).SetActive(!_landing.onNavMesh);
    if (_audioSource) _audioSource->SetPosition(pose.position).SetActive(true);
}

void ParabolicPointer::DrawArc() const {
    if (const Ref<LineRenderer> line = _setup.lineRenderer) {
        line->SetPoints(_points);
        line->SetEnabled(true);
        line->GetNode().SetActive(true);
    } else if (_ribbon) {
        // Climbs from 0 towards 1 in each second. The jump back is one whole texture length, so it
        // goes unseen if the texture repeats.
        const auto crawl = float(std::fmod(Time::Now().count(), 1));
        _ribbon->SetActive(true).Get<MeshRenderer>()->GetMesh()->SetData(
            GenerateMesh(_points, _launch.velocity, _settings.graphicThickness, crawl));
    }
}

MeshData ParabolicPointer::GenerateMesh(const std::vector<Vec3>& points, Vec3 forward, float thickness,
                                        float uvOffset) {
    const Vec3 side = Normalized(glm::cross(forward, Direction::Up)) * (thickness / 2);
    MeshData mesh;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The texture advances by one length per point. If the sixth point lies only 0.1 beyond
        // the fifth, after a stretch of 0.25, it gets 5 + 0.4 - 1 = 4.4 before the shift.
        float along = float(i) - uvOffset;
        // The last stretch is cut short by the ground, and so is its share of the texture.
        if (i >= 2 && i + 1 == points.size())
            along += glm::distance(points[i], points[i - 1]) / glm::distance(points[i - 1], points[i - 2]) - 1;
        mesh.positions.insert(mesh.positions.end(), {points[i] - side, points[i] + side});
        mesh.uvs.insert(mesh.uvs.end(), {{0, along}, {1, along}});
    }
    // Each stretch joins two pairs of vertices with two triangles, then repeats both in reverse
    // winding for the other side. Three points give 6 vertices and 24 indices; a single point
    // gives no triangles.
    for (std::uint32_t b = 0; b + 2 < mesh.positions.size(); b += 2)
        mesh.indices.insert(mesh.indices.end(),
                            {b, b + 1, b + 2, b + 2, b + 1, b + 3, b + 2, b + 1, b, b + 3, b + 1, b + 2});
    mesh.normals.assign(mesh.positions.size(), Direction::Up);
    return mesh;
}

} // namespace Teleport
