/*
 * Builds the theatre from boxes, rods and turned profiles whose light is worked out once per
 * vertex by TheatreLight. The fixed parts go into one Scenery and become a single mesh, while the
 * table and the monitor get a Scenery each so that they can fade separately. Each helper draws in
 * the frame that its caller sets with At, where -z points back to the middle of the room. The
 * floor and the walls that can be felt are colliders, added apart from what is seen.
 */
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "foundation/diagnostics/digital_clock.h"
#include "scenes/environments/environments.h"
#include "scenes/environments/scenery.h"
#include "scenes/kit/panels.h"

using namespace Engine;

namespace Scenes {
namespace {

using namespace Primitives;

constexpr float Radius = 7, Height = 4.2f;
constexpr int Bays = 20;
// 18 degrees. Bay 5 is thus at 90 degrees, where the clock hangs.
constexpr float BayAngle = 360.f / Bays;

constexpr Color Lino = Color::Hex(0x3d525c), Wall = Color::Hex(0x44626d), Dado = Color::Hex(0x324852),
                Seam = Color::Hex(0x2b3e47), Steel = Color::Hex(0x8fa1aa), Enamel = Color::Hex(0xa3b5bb),
                Drape = Color::Hex(0x3f8f8a), Dark = Color::Hex(0x16212a), Lamp = Color::Hex(0xe8f6fa),
                Trace = Color::Hex(0x4cc9b0);

/// A pool of light under the ceiling ring, and a wash on the walls from the cove.
float TheatreLight(Vec3 point, Vec3 normal) {
    // The terms add up to a factor on the plain colour, which can pass 1. Facing counts surfaces
    // turned towards a point 1 m above the ceiling's middle; pool counts only faces that look up
    // and falls to about a third at 3 m from the centre.
    const float fromCentre = glm::length(Vec2(point.x, point.z));
    const float facing = std::max(0.f, glm::dot(normal, Normalized(Vec3(0, Height + 1, 0) - point)));
    const float pool = std::exp(-fromCentre * fromCentre / 9) * std::max(0.f, normal.y);
    const float wash = InverseLerp(Radius - 1.5f, Radius, fromCentre) * std::exp(-std::abs(point.y - 3.3f) * 1.1f);
    // At the foot of the wall both factors are 1, so the full 0.2 is taken off; at a height of 0.8
    // m nothing is.
    const float corner = InverseLerp(Radius - 1.2f, Radius, fromCentre) * InverseLerp(0.8f, 0, point.y);
    return 0.5f + 0.36f * facing + 0.42f * pool + 0.55f * wash - 0.2f * corner;
}

void AddShell(Scenery& room) {
    // The profiles follow one path round the room's section: out along the ceiling, down the wall,
    // in along the floor. Keep that direction when changing one, or it runs against the others.
    // The rings on the floor are raised by 4 mm, because surfaces in the same plane flicker.
    room.Add(Turned({{Radius, 0}, {0, 0}}), Lino)
        .Add(Turned({{Radius, 1}, {Radius, 0}}), Dado)
        .Add(Turned({{Radius, Height}, {Radius, 1}}), Wall)
        .Add(Turned({{0, Height}, {Radius, Height}}, 0.7f), Dado)
        .Add(Torus(Radius - 0.02f, 0.025f, 64, 6), Steel * 0.7f, {0, 1, 0})
        .Glow(Torus(Radius - 0.04f, 0.03f, 64, 6), Lamp * 0.85f, {0, 3.3f, 0})
        .Glow(Ring(2.1f, 2.35f, 64), Lamp, {0, Height - 0.02f, 0}, {180, 0, 0})
        .Add(Ring(0.86f, 0.88f, 96), Lino * 1.45f, {0, 0.004f, 0})
        .Add(Ring(3.6f, 3.63f, 96), Lino * 1.25f, {0, 0.004f, 0});
    // Half a bay is added so that the seams fall between bays: the first is at 9 degrees. A strip
    // runs from about 0.005 to 3.255 m, ending just below the glowing cove at 3.3.
    for (int bay = 0; bay < Bays; ++bay)
        room.At(BayAngle * (float(bay) + 0.5f), Radius - 0.03f).Add(Quad({0.02f, 3.25f}), Seam, {0, 1.63f, 0});
}

void AddTable(Scenery& room) {
    room.Box({1.1f, 0.12f, 0.6f}, Steel * 0.7f, {0, 0.06f, 0}, 0.04f)
        .Box({0.36f, 0.7f, 0.28f}, Steel, {0, 0.45f, 0}, 0.04f)
        .Box({2, 0.05f, 0.6f}, Steel, {0, 0.82f, 0})
        .Box({1.58f, 0.08f, 0.56f}, Drape, {0.19f, 0.88f, 0}, 0.04f)
        .Box({0.34f, 0.11f, 0.4f}, Drape, {-0.8f, 0.9f, 0}, 0.05f);

    room.Rod({{0, Height, 0.5f}, {0, 3.1f, 0.5f}}, 0.06f, Enamel);
    for (const float side : {-1.f, 1.f}) {
        const Vec3 head{0.75f * side, 2.35f, 0}, tilt{0, 0, -22 * side};
        // The arm ends in the lamp head, and shade and disc share its position and tilt. The disc
        // is turned over by a further 180 degrees so that it shines down, and its radius of 0.37
        // keeps it inside the shade's rim of 0.38.
        room.Rod({{0, 3.15f, 0.5f}, {side, 3.15f, 0.3f}, {1.15f * side, 2.85f, 0.15f}, head}, 0.03f, Enamel)
            .Add(Turned({{0.38f, 0}, {0.37f, 0.05f}, {0.24f, 0.12f}, {0, 0.15f}}), Enamel, head, tilt)
            .Glow(Ring(0, 0.37f), Lamp, head, tilt + Vec3(0, 0, 180));
    }
}

void AddMonitor(Scenery& room) {
    // Depths matter here: the housing's front is at z = 0.01, the dark screen at 0.005 and the
    // trace at 0, each a little nearer the viewer than the last.
    room.Box({0.6f, 0.9f, 0.5f}, Enamel * 0.85f, {0, 0.5f, 0}, 0.04f)
        .Rod({{0, 0.9f, 0.1f}, {0, 1.4f, 0.1f}}, 0.03f, Steel)
        .Box({0.64f, 0.44f, 0.06f}, Enamel, {0, 1.5f, 0.04f})
        .Glow(Quad({0.58f, 0.38f}), Dark, {0, 1.5f, 0.005f});
    for (const float y : {0.3f, 0.55f, 0.8f}) room.Box({0.3f, 0.02f, 0.02f}, Seam, {0, y, -0.26f});

    std::vector<Vec3> beat;
    // The x of a point comes from how many are there already, so eleven heights run from -0.25 to
    // 0.25 and stay within the 0.58 wide screen. Adding heights makes the trace longer.
    for (const float height : {0.f, 0.f, 0.02f, 0.f, -0.02f, 0.11f, -0.05f, 0.f, 0.035f, 0.f, 0.f})
        beat.emplace_back(-0.25f + 0.05f * float(beat.size()), 1.48f + height, 0);
    room.Glow(std::make_shared<Mesh>(Tube(beat, 0.004f)), Trace);
}

void AddCabinet(Scenery& room) {
    room.Box({1.9f, 0.8f, 0.55f}, Enamel * 0.72f, {0, 0.48f, 0})
        .Box({1.96f, 0.04f, 0.6f}, Steel, {0, 0.9f, 0})
        .Box({1.9f, 0.75f, 0.35f}, Enamel * 0.72f, {0, 1.95f, 0.1f});
    for (const float x : {-0.62f, 0.f, 0.62f}) {
        room.Add(Quad({0.54f, 0.63f}), Wall * 0.8f, {x, 1.95f, -0.08f});
        for (const float y : {0.3f, 0.52f, 0.74f}) room.Box({0.26f, 0.018f, 0.02f}, Seam, {x, y, -0.285f});
    }
}

void AddDoors(Scenery& room) {
    room.Box({1.96f, 2.3f, 0.1f}, Seam, {0, 1.15f, 0.03f});
    // Each leaf covers 0.01 to 0.9 m from the middle, which leaves a gap of 2 cm where the dark
    // frame shows through.
    for (const float side : {-1.f, 1.f})
        room.Box({0.89f, 2.2f, 0.08f}, Steel * 0.85f, {0.455f * side, 1.11f, 0})
            .Glow(Ring(0, 0.17f), Lamp * 0.6f, {0.455f * side, 1.6f, -0.045f}, {-90, 0, 0})
            .Box({0.03f, 0.4f, 0.04f}, Enamel, {0.1f * side, 1.05f, -0.06f});
}

void AddClock(Node& root, Scenery& room) {
    constexpr float Bearing = BayAngle * 5, Distance = Radius - 0.1f, Elevation = 2.5f;
    constexpr Vec2 FaceSize{200, 80};
    room.At(Bearing, Distance)
        .Box({0.9f, 0.4f, 0.06f}, Steel * 0.7f, {0, Elevation, 0.04f})
        .Glow(Quad({0.82f, 0.32f}), Dark, {0, Elevation, 0});

    // The time changes, so its text can't be baked into the mesh. This node repeats the turn made
    // by At above, and the face sits 1 cm nearer the centre than the dark quad so that it isn't
    // hidden by it.
    Node& bay = root.AddChild("Wall clock").SetLocalEulerAngles({0, Bearing, 0});
    Node& face = Kit::Surface(bay, "Face", FaceSize, 0.004f).SetLocalPosition({0, Elevation, Distance - 0.01f});
    Ui::Text& time = Kit::Caption(
        face, "Time", {}, {.fontSize = 56, .align = Align::Center, .color = Trace, .bold = true, .size = FaceSize});
    time.GetNode().Add<Utilities::DigitalClock>();
}

} // namespace

void BuildOperatingTheatre(Node& root) {
    Scenery room(TheatreLight);
    AddShell(room);
    AddDoors(room.At(0, Radius - 0.15f));
    // Bays 3, 4, 6 and 7 flank the clock in bay 5. At 0.4 m from the wall, the back corners of a
    // worktop are about 6.97 m from the centre, just inside the radius of 7.
    for (const float bay : {3.f, 4.f, 6.f, 7.f, 16.f}) AddCabinet(room.At(BayAngle * bay, Radius - 0.4f));
    AddClock(root, room);
    // This moves the mesh out of the room, so whatever belongs to it, the clock's case included,
    // has to be added before.
    room.AddTo(root);

    // These two stand where the user can walk.
    Scenery table(TheatreLight), monitor(TheatreLight);
    AddTable(table.At(238, 5.2f));
    // The box is given in the frame of the last At, so no other At may come between. It covers the
    // table and its lamps from the floor to 2.6 m.
    table.AddFadingTo(root, "Operating table", {0, 1.3f, 0}, {2.2f, 2.6f, 0.7f});
    AddMonitor(monitor.At(218, 6.1f));
    monitor.AddFadingTo(root, "Heart monitor", {0, 0.9f, 0}, {0.7f, 1.8f, 0.6f});

    AddWalkableFloor(root, Radius - 0.7f);
    for (int bay = 0; bay < Bays; ++bay) {
        Node& wall =
            root.AddChild("Wall").SetLayer(Layer::FadeCamera).SetLocalEulerAngles({0, BayAngle * float(bay), 0});
        // The inner face of each box is at Radius, since it is 2 m deep and centred 1 m further
        // out. A bay is only about 2.2 m wide there, so boxes of 3 m overlap and leave no gaps at
        // the corners.
        wall.Add<BoxCollider>({.center = {0, Height / 2, Radius + 1}, .size = {3, Height, 2}});
    }
}

std::shared_ptr<Material> OperatingTheatreSky() {
    return Material::Create("Skybox");
}

} // namespace Scenes
