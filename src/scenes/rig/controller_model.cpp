/*
 * Shapes a hand controller in code from turned profiles, rings and boxes. A Moulding gathers them
 * into one mesh, with a colour for each piece, so that a single white material serves the whole
 * model. BuildModel runs once for each hand with a side of 1 or -1, and makes the stick as a
 * separate mesh on a node of its own.
 */
#include "scenes/rig/controller_model.h"

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "scenes/theme.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace Engine;

namespace Scenes {
namespace {

constexpr Color Shell = Color::Hex(0xe9edf2), Face = Color::Hex(0x232a35), Control = Color::Hex(0x4a5668);

// The shapes are measured in millimetres.
constexpr float Millimetre = 0.001f, FaceHeight = 11;

/// Gathers the pieces of one mesh. They are placed for the right hand, and mirrored for the left.
struct Moulding {
    // 1 for the right hand, -1 for the left.
    float side;
    MeshData mesh;

    // Mirrors the placement and not the shape: x changes sign, and so do the turns about y and z,
    // while a turn about x stays. A button at x = -13 lands at 13 on the left hand. Each shape
    // must therefore be symmetrical from left to right itself. A negative scale would mirror
    // anything, but would turn the triangles inside out.
    void Add(const std::shared_ptr<Mesh>& shape, Color color, Vec3 at, Vec3 degrees = {}, Vec3 stretch = Vec3(1)) {
        const Mat4 placed = glm::translate(Mat4(1), at * Vec3(side, 1, 1)) *
                            glm::mat4_cast(Euler(degrees * Vec3(1, side, side))) * glm::scale(Mat4(1), stretch);
        // The shape is stretched, turned and moved in millimetres, and the whole is scaled last,
        // so that distances shrink too: a height of 11 becomes 0.011 m.
        mesh.Append(shape->Data(), glm::scale(Mat4(1), Vec3(Millimetre)) * placed, color);
    }
    // Takes a profile of radius and height pairs, which is turned about the y axis.
    void AddTurned(std::initializer_list<Vec2> profile, Color color, Vec3 at, Vec3 degrees = {},
                   Vec3 stretch = Vec3(1)) {
        Add(Primitives::Lathe(profile, 40), color, at, degrees, stretch);
    }
};

void AddBody(Moulding& body) {
    // Shared by the shell, the face and the ring around it, so that their edges still meet once
    // stretched. The face's radius of 28.6 just overlaps the shell's rim of 28.5, which leaves no
    // gap.
    const Vec3 oval(1, 1, 1.12f);
    body.AddTurned({{0, -19}, {10, -18}, {19, -14.5f}, {26, -8}, {30, 0}, {31, 6}, {30.3f, 9.4f}, {28.5f, FaceHeight}},
                   Shell, {}, {}, oval);
    body.Add(Primitives::Ring(0, 28.6f), Face, {0, FaceHeight, 0}, {}, oval);
    body.Add(Primitives::Torus(27.6f, 0.9f), Theme::Accent, {0, FaceHeight, 0}, {}, oval);
    // The handle runs down and back into the palm.
    body.AddTurned({{0, -100},
                    {6, -99},
                    {11, -95.5f},
                    {14, -89},
                    {15.5f, -78},
                    {17.5f, -55},
                    {18.3f, -35},
                    {17, -18},
                    {13, -4},
                    {0, 0}},
                   Shell, {0, -4, -6}, {50, 0, 0}, {0.95f, 1, 1.05f});
}

void AddControls(Moulding& body) {
    // Stands on the face and is open below, where nobody sees it. A radius of 4.8 narrows to 3.84
    // near the top, and the crown is 3 mm high.
    const auto button = [&](float x, float z, float radius) {
        body.AddTurned({{radius, 0}, {radius, 1.6f}, {radius * 0.8f, 2.6f}, {0, 3}}, Control, {x, FaceHeight, z});
    };
    button(-6, -11, 4.8f);
    button(-13, 2, 4.8f);
    button(9, -16, 3);
    body.Add(Primitives::RoundedBox({17, 24, 13}, 6), Control, {0, -17, 23}, {28, 0, 0});
    // Tilted by the same 50 degrees as the handle, so that it lies along it.
    body.Add(Primitives::RoundedBox({9, 27, 15}, 4.4f), Control, {-15, -30, -32}, {50, 0, 0});
}

void BuildModel(Node& model, float side) {
    Moulding body{side};
    AddBody(body);
    AddControls(body);
    const auto plastic = Material::Lit(Colors::White);
    model.Add<MeshRenderer>(std::make_shared<Mesh>(std::move(body.mesh)), plastic);

    // The node of the stick is at its top, where the radial menu goes.
    constexpr float StickHeight = 12;
    // Sunk by its own height, so that the node's origin is at the top of the stick and its foot on
    // the face.
    Moulding stick{side};
    stick.AddTurned(
        {{9.5f, 0}, {7, 2.5f}, {3.2f, 4}, {3.2f, 8}, {7.6f, 9}, {8.2f, 10.6f}, {7.2f, StickHeight}, {0, 11}}, Control,
        {0, -StickHeight, 0});
    // The node is placed without Moulding::Add, so x is mirrored by hand here. Its height is 11 +
    // 12 = 23 mm, from which the stick reaches down to the face at 11.
    model.AddChild("stick")
        .SetLocalPosition(Vec3(6 * side, FaceHeight + StickHeight, 9) * Millimetre)
        .Add<MeshRenderer>(std::make_shared<Mesh>(std::move(stick.mesh)), plastic);
    // The ray starts 100 mm ahead of this, which is just before the nose.
    model.AddChild("laser_begin").SetLocalPosition({0, 0, -50 * Millimetre});
}

} // namespace

// The left hand comes first, then the right.
HandedTemplate ControllerModelTemplates() {
    return {[](Node& model) { BuildModel(model, -1); }, [](Node& model) { BuildModel(model, 1); }};
}

} // namespace Scenes
