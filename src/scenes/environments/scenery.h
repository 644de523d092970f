#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/node.h"

namespace Scenes {

/// Gathers the furniture of an environment into one mesh with its light baked in, so that all of it costs one cheap
/// draw call and the frame's time goes to the body. Pieces are placed in the frame set by `At`.
class Scenery {
public:
    /// How brightly a point of a surface is lit; 1 gives its plain colour.
    using Light = std::function<float(Engine::Vec3 point, Engine::Vec3 normal)>;
    explicit Scenery(Light light) : _light(std::move(light)) {}

    /// On the floor, `distance` from the centre in the direction `bearing` (0 is +z), with +z pointing outwards.
    Scenery& At(float bearing, float distance);
    Scenery& Add(const std::shared_ptr<Engine::Mesh>& shape, Engine::Color color, Engine::Vec3 position = {},
                 Engine::Vec3 degrees = {});
    /// A piece that shines by itself.
    Scenery& Glow(const std::shared_ptr<Engine::Mesh>& shape, Engine::Color color, Engine::Vec3 position = {},
                  Engine::Vec3 degrees = {});
    Scenery& Box(Engine::Vec3 size, Engine::Color color, Engine::Vec3 position, float rounding = 0.02f);
    Scenery& Rod(std::vector<Engine::Vec3> points, float radius, Engine::Color color);

    void AddTo(Engine::Node& parent);
    /// For a piece that a head can get into: it fades away while the user's is in that box, given in the frame of `At`.
    void AddFadingTo(Engine::Node& parent, std::string name, Engine::Vec3 center, Engine::Vec3 size);

private:
    Light _light;
    Engine::Mat4 _frame;
    Engine::MeshData _mesh;
};

/// A surface of revolution through (radius, y) points, cut into steps fine enough for baked light to be smooth.
std::shared_ptr<Engine::Mesh> Turned(std::vector<Engine::Vec2> profile, float step = 0.3f);
/// The round floor that the user can stand and teleport on.
void AddWalkableFloor(Engine::Node& parent, float radius);

} // namespace Scenes
