#pragma once

#include "engine/engine.h"
#include "engine/render/mesh.h"

namespace Scenes {

/// Gathers the furniture of an environment into one mesh with its light baked in, so that all of it costs one cheap
/// draw call and the frame's time goes to the body. Pieces are placed in the frame set by `At`.
class Scenery {
public:
    /// How brightly a point of a surface is lit; 1 gives its plain colour.
    using Light = std::function<float(Vec3 point, Vec3 normal)>;
    explicit Scenery(Light light) : _light(std::move(light)) {}

    /// On the floor, `distance` from the centre in the direction `bearing` (0 is +z), with +z pointing outwards.
    Scenery& At(float bearing, float distance);
    Scenery& Add(const std::shared_ptr<Mesh>& shape, Color color, Vec3 position = {}, Vec3 degrees = {});
    /// A piece that shines by itself.
    Scenery& Glow(const std::shared_ptr<Mesh>& shape, Color color, Vec3 position = {}, Vec3 degrees = {});
    Scenery& Box(Vec3 size, Color color, Vec3 position, float rounding = 0.02f);
    Scenery& Rod(std::vector<Vec3> points, float radius, Color color);

    void AddTo(Node& parent);
    /// For a piece that a head can get into: it fades away while the user's is in that box, given in the frame of `At`.
    void AddFadingTo(Node& parent, std::string name, Vec3 center, Vec3 size);

private:
    Light _light;
    Mat4 _frame;
    MeshData _mesh;
};

/// A surface of revolution through (radius, y) points, cut into steps fine enough for baked light to be smooth.
std::shared_ptr<Mesh> Turned(std::vector<Vec2> profile, float step = 0.3f);
/// The round floor that the user can stand and teleport on.
void AddWalkableFloor(Node& parent, float radius);

} // namespace Scenes
