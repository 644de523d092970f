/*
 * Sets up a tracked camera at eye height and four lit shapes from generated meshes, which pass
 * through one helper that gives the renderer and the collider the same mesh.
 */
#include "scenes/development_scene.h"

#include "engine/devices/head_tracking.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace Scenes {
namespace {

Node& AddShape(Scene& scene, std::string name, const std::shared_ptr<Mesh>& mesh, Color color) {
    Node& node = scene.AddNode(std::move(name));
    node.Add<MeshRenderer>(mesh, Material::Lit(color));
    node.Add<MeshCollider>({.mesh = mesh});
    return node;
}

} // namespace

void BuildDevelopmentScene(Scene& scene) {
    // The chain ends at the child, so the camera and the tracking go on "Camera" and not on its
    // parent.
    Node& head = scene.AddNode("Player").AddChild("Camera").SetLocalPosition({0, 1.6f, 0});
    head.Add<Camera>();
    head.Add<HeadTracking>();

    AddShape(scene, "Floor", Primitives::Ring(0, 8), Color::Hex(0x2b323d));
    AddShape(scene, "Box", Primitives::RoundedBox(Vec3(0.4f), 0.04f), Color::Hex(0xb5483f))
        .SetPose({{-0.7f, 1.5f, 2}, Euler(20, 30, 0)});
    AddShape(scene, "Ring", Primitives::Torus(0.25f, 0.02f), Color::Hex(0xe6dcc3))
        .SetPose({{0, 1.5f, 2}, Euler(70, 0, 0)});
    AddShape(scene, "Ball", Primitives::Sphere(0.22f), Color::Hex(0x3f6fb5)).SetPosition({0.7f, 1.5f, 2});
}

} // namespace Scenes
