/*
 * Collects shapes into one mesh, moving each into the current frame and writing its colour into
 * the vertices. Add bakes the light in, while Glow keeps the colour as given; Box and Rod go
 * through Add. AddTo or AddFadingTo ends the work, as either moves the gathered mesh into a
 * renderer.
 */
#include "scenes/environments/scenery.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "foundation/faders/triggerable_fader.h"

using namespace Engine;

namespace Scenes {

Scenery& Scenery::At(float bearing, float distance) {
    // Replaces the former frame and doesn't build on it. The shift is applied first and the turn
    // after it, which swings the piece round the centre.
    _frame = glm::translate(glm::mat4_cast(Euler(0, bearing, 0)), Direction::Forward * distance);
    return *this;
}

Scenery& Scenery::Add(const std::shared_ptr<Mesh>& shape, Color color, Vec3 position, Vec3 degrees) {
    const std::size_t first = _mesh.positions.size();
    Glow(shape, color, position, degrees);
    // Only the vertices just appended are lit. They are already in the environment's frame, which
    // is what the light function expects.
    for (std::size_t i = first; i < _mesh.positions.size(); ++i)
        _mesh.colors[i] = Color32::From((color * _light(_mesh.positions[i], _mesh.normals[i])).WithAlpha(1));
    return *this;
}

Scenery& Scenery::Glow(const std::shared_ptr<Mesh>& shape, Color color, Vec3 position, Vec3 degrees) {
    _mesh.Append(shape->Data(), glm::translate(_frame, position) * glm::mat4_cast(Euler(degrees)), color);
    return *this;
}

Scenery& Scenery::Box(Vec3 size, Color color, Vec3 position, float rounding) {
    // Thin boxes need the cap: a handle 0.018 high gets a rounding of 0.009 instead of the default
    // 0.02.
    return Add(Primitives::RoundedBox(size, std::min({rounding, size.x / 2, size.y / 2, size.z / 2}), 1), color,
               position);
}

Scenery& Scenery::Rod(std::vector<Vec3> points, float radius, Color color) {
    return Add(std::make_shared<Mesh>(Primitives::Tube(points, radius, 8)), color);
}

void Scenery::AddTo(Node& parent) {
    parent.AddChild("Scenery").Add<MeshRenderer>(std::make_shared<Mesh>(std::move(_mesh)),
                                                 Material::Unlit(Colors::White));
}

void Scenery::AddFadingTo(Node& parent, std::string name, Vec3 center, Vec3 size) {
    Node& piece = parent.AddChild(std::move(name));
    auto& renderer = piece.Add<MeshRenderer>(std::make_shared<Mesh>(std::move(_mesh)), Material::Create("Unlit/Fade"));
    Node& zone = piece.AddChild("Head zone").SetLayer(Layer::IgnoreRaycast);
    // The vertices already contain the frame, so the piece stays at the parent's origin and only
    // the zone is moved and turned.
    zone.SetLocalPosition(_frame[3]).SetLocalRotation(glm::quat_cast(_frame));
    zone.Add<BoxCollider>({.center = center, .size = size, .trigger = true});
    zone.Add<Utils::TriggerableFader>({.renderers = {renderer}});
}

std::shared_ptr<Mesh> Turned(std::vector<Vec2> profile, float step) {
    std::vector<Vec2> fine{profile.front()};
    for (std::size_t i = 1; i < profile.size(); ++i) {
        // Rounding down makes steps slightly longer than asked: 7 m at 0.3 gives 23 steps. The
        // minimum of 1 keeps short edges, and the last step lands exactly on the profile's point.
        const int steps = std::max(1, int(glm::distance(profile[i - 1], profile[i]) / step));
        for (int k = 1; k <= steps; ++k) fine.push_back(Lerp(profile[i - 1], profile[i], float(k) / float(steps)));
    }
    return Primitives::Lathe(fine, 64);
}

void AddWalkableFloor(Node& parent, float radius) {
    parent.AddChild("Floor").SetLayer(Layer::NavMesh).Add<MeshCollider>({.mesh = Primitives::Ring(0, radius, 24)});
}

} // namespace Scenes
