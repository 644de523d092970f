/*
 * Builds a round deck with a raised rim, glowing lines and a planet in the distance, and sets up
 * the sky around them. Deck and planet are separate meshes because each is baked with a light
 * function of its own. The floor to walk on is an unseen collider that ends before the rim.
 */
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "scenes/environments/environments.h"
#include "scenes/environments/scenery.h"

using namespace Engine;

namespace Scenes {
namespace {

using namespace Primitives;

constexpr float Radius = 6;
constexpr Color Deck = Color::Hex(0x2a3148), Rim = Color::Hex(0x39425e), Glow = Color::Hex(0x62b6e8);

float PlatformLight(Vec3 point, Vec3 normal) {
    const float fromCentre = glm::length(Vec2(point.x, point.z));
    // Upward faces get about 1.45 in the middle and 0.7 at the rim; upright ones stay at 0.45.
    return 0.45f + std::max(0.f, normal.y) * (0.25f + 0.75f * std::exp(-fromCentre * fromCentre / 7));
}

/// A far planet, lit from one side.
void AddPlanet(Node& root) {
    Scenery planet([](Vec3, Vec3 normal) {
        const float bands = 1 + 0.06f * std::sin(normal.y * 19 + normal.x * 5);
        // Only the normal counts. The light fades out a little past the edge of the lit half, at
        // -0.2, and the dark side keeps 0.1.
        return 0.1f + bands * glm::smoothstep(-0.2f, 0.9f, glm::dot(normal, Normalized(Vec3(-0.8f, 0.45f, 0.4f))));
    });
    planet.At(136, 20).Add(Sphere(1.5f, 64), Color::Hex(0x4f6a9a), {0, 5.5f, 0}).AddTo(root);
}

} // namespace

void BuildStarPlatform(Node& root) {
    Scenery platform(PlatformLight);
    // The rim's profile climbs the outer side, crosses the top and drops 6 cm to the deck.
    platform.Add(Turned({{Radius, 0}, {0, 0}}), Deck)
        .Add(Turned({{Radius + 0.3f, -0.3f}, {Radius + 0.3f, 0.06f}, {Radius, 0.06f}, {Radius, 0}}), Rim)
        .Glow(Torus(Radius - 0.02f, 0.015f, 96, 6), Glow, {0, 0.03f, 0})
        .Glow(Ring(0.86f, 0.875f, 96), Glow * 0.7f, {0, 0.004f, 0})
        .Add(Ring(3.2f, 3.22f, 96), Rim * 1.3f, {0, 0.004f, 0});
    // Twelve spokes, from 15 to 345 degrees. Centred at 4.6 m and 2.8 m long, each joins the ring
    // at 3.2 to the rim at 6.
    for (float bearing = 15; bearing < 360; bearing += 30)
        platform.At(bearing, (Radius + 3.2f) / 2).Add(Floor({0.02f, Radius - 3.2f}), Rim * 1.2f, {0, 0.004f, 0});
    platform.AddTo(root);

    AddPlanet(root);
    AddWalkableFloor(root, Radius - 0.3f);
}

std::shared_ptr<Material> StarSky() {
    const auto sky = Material::Create("Skybox");
    sky->SetColor("_SkyColor", Color::Hex(0x05060f));
    sky->SetColor("_HorizonColor", Color::Hex(0x101730));
    sky->SetColor("_GroundColor", Color::Hex(0x04050b));
    sky->EnableKeyword("STARS_ON");
    return sky;
}

} // namespace Scenes
