/*
 * Builds the tutorial's body from primitive shapes: skeleton, muscles, veins and a set of larger
 * head bones under one model node, and a single femur on a stand beside it. Tissue colours are
 * painted into the vertices, which lets the parts of a system share one white material. Once a
 * system's parts are in place, ShadeTogether bakes their creases into those colours, so it has to
 * follow the helper that adds them. Muscles and veins carry interactive items, whereas skeleton
 * and head bones are plain meshes. Of the model's four groups, just the skeleton starts active.
 */
#include "scenes/tutorial/tutorial_body.h"

#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/occlusion.h"
#include "engine/render/primitives.h"
#include "scenes/anatomy/item_looks.h"
#include "scenes/theme.h"
#include "tutorials/tutorial/tutorial_interactive_anatomy_item.h"

#include <glm/gtc/color_space.hpp>
#include <glm/gtc/matrix_inverse.hpp>

using namespace Engine;

namespace Scenes {
namespace {

using Database::SystemType;
using Tutorial::AnatomySystemSerializedValues;
using Tutorial::TutorialInteractiveAnatomyItem;

/// The tissues' colours, as the atlas has them.
constexpr Color Bone = Color::Hex(0xe6dcc3), Muscle = Color::Hex(0xb4463e), Vein = Color::Hex(0x3d5cb8),
                Hole = Color::Hex(0x50463c), Pericardium = Color::Hex(0xb86f78);
/// A little in front of the user, facing them.
constexpr Vec3 ModelPosition{-0.12f, 0, 2.1f};
constexpr Vec3 StandPosition{-0.42f, 0, 1.3f};

/// As the atlas shades its systems: bones a little less, so that their joint faces still read.
constexpr float BoneShade = 0.65f, TissueShade = 1;
/// Its parts are plain shapes a centimetre or more across, whose creases a coarse grid finds.
constexpr float ShadingCells = 2e6f;

// A mesh with its place in the parent's frame, in metres; the angles default to none.
struct Shape {
    std::shared_ptr<Mesh> mesh;
    Vec3 position, degrees{};
};

/// The body's look, which the structures of a system share: the tissue's colour lies in the vertices, as in the
/// atlas, and the material stays white, so that a highlight tints a structure as it tints the body's and keeps what
/// it is.
std::shared_ptr<Material> Tissue() {
    // Makes a new material at each call. Call it once for a system and hand the result to its
    // parts, or they stop sharing one.
    return Material::Create("Anatomy/Opaque");
}

Node& AddPart(Node& parent, const std::string& name, Shape shape, Color color, std::shared_ptr<Material> tissue) {
    // Paints a copy, so the primitive's own mesh stays as it was, even if others hold it. `shape`
    // comes by value, and replacing its mesh does not reach the caller.
    MeshData painted;
    painted.Append(shape.mesh->Data(), Mat4(1), color);
    shape.mesh = std::make_shared<Mesh>(std::move(painted));
    Node& node = parent.AddChild(name).SetLocalPosition(shape.position).SetLocalEulerAngles(shape.degrees);
    node.Add<MeshRenderer>(std::move(shape.mesh), std::move(tissue));
    return node;
}

/// A system of the body: how its structures light up, and the look that they share.
struct System {
    AnatomySystemSerializedValues values;
    // The initialisers in AddMuscles and AddVeins leave this out, so each system gets a material
    // of its own here.
    std::shared_ptr<Material> tissue = Tissue();
};

// Needs a `system` that its siblings use as well, since the shared tissue and highlight come from
// it. The level is both the structure's place in the system and what ShadeTogether later sorts its
// shadows by.
TutorialInteractiveAnatomyItem& AddItem(Node& parent, const std::string& name, const Shape& shape, Color color,
                                        const System& system, int level = 1) {
    Node& node = AddPart(parent, name, shape, color, system.tissue);
    // Collides with the painted mesh itself. ShadeTogether later gives the renderer a new mesh,
    // but it changes just the colours, so the collider's shape still fits.
    node.Add<MeshCollider>({.mesh = node.Get<MeshRenderer>()->GetMesh(), .convex = true});
    auto& item = node.Add<TutorialInteractiveAnatomyItem>(
        {.item = {.throwEnabled = false, .isSimple = true}, .system = system.values, .structureLevel = level});
    // They are only looked at and hidden, never taken.
    item.SetGrabEnabled(false);
    item.SetAccioEnabled(false);
    item.SetSynced(false);
    return item;
}

/// Darkens the parts of a system where they lie in each other's creases, or in their own, as the atlas's are. Each is
/// shaded by the parts of its own level and the deeper ones, which show whenever it does.
void ShadeTogether(Node& system, float strength) {
    // Working copies of one part, moved into the system's frame. Vertices keep their order, so the
    // triangles' indices stay valid and the baked colours can be written back by position in the
    // list.
    struct Part {
        Ref<MeshRenderer> renderer;
        std::vector<Vec3> positions, normals, colors;
        std::vector<VoxelGrid::Triangle> triangles;
    };
    std::vector<Part> parts;
    // Muscles, veins and head bones are already inactive when they are shaded; without
    // Inactive::Include no part of theirs would be found.
    for (const auto& renderer : system.GetAllInChildren<MeshRenderer>(Inactive::Include)) {
        const MeshData& data = renderer->GetMesh()->Data();
        // In the system's own frame, where the parts stand as they are shown together.
        const Mat4 toSystem = glm::inverse(system.LocalToWorld()) * renderer->GetNode().LocalToWorld();
        // Normals need the inverse transpose because some parts are scaled unevenly. On a rib
        // flattened to 0.72 along z, a normal of (0, 0.707, 0.707) becomes (0, 0.584, 0.811); the
        // plain matrix would tilt it the other way.
        const glm::mat3 turn = glm::inverseTranspose(glm::mat3(toSystem));
        Part& part = parts.emplace_back(Part{.renderer = renderer});
        // Expects a normal for each position, and a colour for each if the mesh has colours at
        // all. AddPart's meshes do have them; white stands in for a mesh without.
        for (std::size_t i = 0; i < data.positions.size(); ++i) {
            part.positions.push_back(Vec3(toSystem * Vec4(data.positions[i], 1)));
            part.normals.push_back(glm::normalize(turn * data.normals[i]));
            const Color color = data.colors.empty() ? Colors::White : data.colors[i].ToColor();
            // The bake works on linear light, and the result is turned back into sRGB below. Half
            // of white's light, for instance, is 0.5 here but about 0.735 as a stored colour, so
            // darkening stored values directly would come out too dark.
            part.colors.push_back(glm::convertSRGBToLinear(Vec3(color.r, color.g, color.b)));
        }
        // Steps by whole triangles; an incomplete one at the end is dropped.
        for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3)
            part.triangles.push_back({data.indices[i], data.indices[i + 1], data.indices[i + 2]});
    }
    // The surfaces refer back into `parts`, at the least through the captured `&part`. They are
    // gathered in a second loop because `parts` may move its elements while it grows, and it must
    // not change until the bake is done.
    std::vector<OccludedSurface> surfaces;
    for (Part& part : parts) {
        // Bones carry no item and all count as level 1, so every bone of a group shades the
        // others.
        const auto item = part.renderer->GetNode().Get<TutorialInteractiveAnatomyItem>();
        surfaces.push_back(
            {.positions = part.positions,
             .normals = part.normals,
             .colors = part.colors,
             .triangles = [&part](float) { return std::span<const VoxelGrid::Triangle>(part.triangles); },
             .level = item ? item->StructureLevel() : 1,
             .castsShadow = true});
    }
    // Leaves its result in each part's `colors`, which the next loop reads.
    BakeOcclusion(surfaces, strength, ShadingCells);
    for (const Part& part : parts) {
        // Copies the mesh data, changes the colours and sets a new mesh, so geometry and indices
        // stay as they were.
        MeshData data = part.renderer->GetMesh()->Data();
        data.colors.resize(part.colors.size());
        for (std::size_t i = 0; i < part.colors.size(); ++i) {
            const Vec3 shown = glm::convertLinearToSRGB(part.colors[i]);
            data.colors[i] = Color32::From({shown.r, shown.g, shown.b, 1});
        }
        part.renderer->SetMesh(std::make_shared<Mesh>(std::move(data)));
    }
}

std::shared_ptr<Mesh> Limb(float radius, float length) {
    return Primitives::Capsule(radius, length, 16);
}

// Positions are in the model's frame, with the floor at y = 0; the skull's top is at 1.715 m. The
// parts have neither collider nor item.
void AddSkeleton(Node& bones) {
    const auto tissue = Tissue();
    AddPart(bones, "Skull", {Primitives::Sphere(0.095f), {0, 1.62f, 0}}, Bone, tissue);
    AddPart(bones, "Spine", {Primitives::Cylinder(0.022f, 0.62f, 12), {0, 1.16f, 0.035f}}, Bone, tissue);
    for (int rib = 0; rib < 5; ++rib) {
        // The cage bulges in the middle: min(rib, 4 - rib) runs 0, 1, 2, 1, 0, which gives radii
        // of 0.115, 0.127, 0.139, 0.127 and 0.115 m at heights from 1.12 to 1.36 m. The scale
        // below then flattens each ring from front to back.
        const float y = 1.12f + 0.06f * float(rib), radius = 0.115f + 0.012f * float(std::min(rib, 4 - rib));
        AddPart(bones, fmt::format("Rib {}", rib + 1), {Primitives::Torus(radius, 0.009f, 32, 8), {0, y, 0}}, Bone,
                tissue)
            .SetLocalScale({1, 1, 0.72f});
    }
    AddPart(bones, "Pelvis", {Primitives::RoundedBox({0.3f, 0.12f, 0.15f}, 0.04f), {0, 0.95f, 0.01f}}, Bone, tissue);
    // One bar turned to lie along x serves for both sides.
    AddPart(bones, "Clavicles", {Limb(0.014f, 0.34f), {0, 1.44f, -0.02f}, {0, 0, 90}}, Bone, tissue);
    for (const float side : {-1.f, 1.f}) {
        // The body faces the user, towards -z, so its right is at negative x and appears on the
        // user's left. The name begins with a space because it is appended to the bone's.
        const std::string name = side < 0 ? " right" : " left";
        AddPart(bones, "Humerus" + name, {Limb(0.022f, 0.3f), {0.2f * side, 1.27f, 0.01f}}, Bone, tissue);
        AddPart(bones, "Forearm" + name, {Limb(0.018f, 0.27f), {0.22f * side, 0.99f, 0.0f}}, Bone, tissue);
        AddPart(bones, "Femur" + name, {Limb(0.028f, 0.44f), {0.1f * side, 0.68f, 0.01f}}, Bone, tissue);
        AddPart(bones, "Tibia" + name, {Limb(0.024f, 0.42f), {0.1f * side, 0.25f, 0.01f}}, Bone, tissue);
    }
}

void AddMuscles(Node& muscles) {
    // One System for all the muscles, so they share the highlight, the scene object and the
    // material.
    const System system{{.highLightColor = HighlightColorOf(SystemType::Muscular), .sceneObject = muscles}};
    AddItem(muscles, "Pectoralis major", {Primitives::RoundedBox({0.26f, 0.12f, 0.04f}, 0.02f), {0, 1.32f, -0.08f}},
            Muscle, system, 1);
    AddItem(muscles, "Rectus abdominis", {Primitives::RoundedBox({0.14f, 0.24f, 0.035f}, 0.015f), {0, 1.08f, -0.07f}},
            Muscle, system, 1);
    // The paired muscles continue the levels: chest and abdomen are 1, the arms 2 and the legs 3.
    // Moving a muscle to another level also changes which parts darken it.
    for (const float side : {-1.f, 1.f}) {
        const std::string name = side < 0 ? " right" : " left";
        AddItem(muscles, "Deltoid" + name, {Primitives::Sphere(0.055f, 16), {0.19f * side, 1.41f, 0}}, Muscle, system,
                2);
        AddItem(muscles, "Biceps" + name, {Limb(0.035f, 0.2f), {0.2f * side, 1.24f, -0.03f}}, Muscle, system, 2);
        AddItem(muscles, "Quadriceps" + name, {Limb(0.052f, 0.34f), {0.1f * side, 0.7f, -0.03f}}, Muscle, system, 3);
        AddItem(muscles, "Calf" + name, {Limb(0.04f, 0.24f), {0.1f * side, 0.3f, 0.04f}}, Muscle, system, 3);
    }
}

Ref<Node> AddVeins(Node& veins) {
    const System system{{.highLightColor = HighlightColorOf(SystemType::Veins), .sceneObject = veins}};
    // Belongs to the veins although it has a colour of its own, so it shows and hides with them.
    // Its node is returned because the ant mode step needs this one structure.
    auto& pericardium =
        AddItem(veins, "Pericardium", {Primitives::Sphere(0.065f, 24), {0.025f, 1.27f, -0.02f}}, Pericardium, system);
    AddItem(veins, "Superior vena cava", {Limb(0.013f, 0.14f), {0.045f, 1.39f, -0.01f}}, Vein, system);
    AddItem(veins, "Inferior vena cava", {Limb(0.014f, 0.26f), {0.03f, 1.07f, 0.01f}}, Vein, system);
    for (const float side : {-1.f, 1.f}) {
        const std::string name = side < 0 ? " right" : " left";
        AddItem(veins, "Jugular vein" + name, {Limb(0.01f, 0.13f), {0.04f * side, 1.5f, -0.01f}}, Vein, system);
        AddItem(veins, "Femoral vein" + name, {Limb(0.012f, 0.36f), {0.1f * side, 0.7f, -0.06f}}, Vein, system);
        // Multiplying the angle by `side` mirrors the pair, with 60 degrees on the left and -60 on
        // the right.
        AddItem(veins, "Brachiocephalic vein" + name,
                {Limb(0.011f, 0.1f), {0.035f * side, 1.43f, -0.015f}, {0, 0, 60 * side}}, Vein, system);
        // Mirrored about the pericardium's x of 0.025 rather than the body's midline, which puts
        // the centres at -0.085 and 0.135.
        AddItem(veins, "Pulmonary vein" + name,
                {Limb(0.01f, 0.07f), {0.025f + 0.11f * side, 1.28f, -0.01f}, {0, 0, 90}}, Vein, system);
    }
    return pericardium.GetNode();
}

// About twice the size of the skeleton's skull, with a radius of 0.2 against 0.095 m, and placed
// around its own node, which AddTutorialBody raises to chest height.
void AddHeadBones(Node& head) {
    const auto tissue = Tissue();
    AddPart(head, "Cranium", {Primitives::Sphere(0.2f, 40), {0, 0.05f, 0}}, Bone, tissue)
        .SetLocalScale({0.9f, 1, 1.05f});
    AddPart(head, "Mandible", {Primitives::Torus(0.1f, 0.025f, 32, 10), {0, -0.13f, -0.05f}, {0, 0, 0}}, Bone, tissue)
        .SetLocalScale({1, 0.6f, 1.1f});
    // The orbits are dark balls sunk into the cranium. Their centres lie inside its surface, so
    // just a shallow cap of each stands out, by under 2 cm.
    for (const float side : {-1.f, 1.f})
        AddPart(head, side < 0 ? "Orbit right" : "Orbit left",
                {Primitives::Sphere(0.045f, 20), {0.07f * side, 0.03f, -0.16f}}, Hole, tissue);
}

Ref<Node> AddBoneOnStand(Node& area) {
    // The heights build on one another: the column reaches 0.95 m and the top goes from there to
    // 0.98 m. The bone's axis is at 1.04 m, which leaves its underside about 4 cm clear of the
    // top.
    Node& stand = area.AddChild("Bone stand").SetLocalPosition(StandPosition);
    stand.AddChild("Column")
        .SetLocalPosition({0, 0.475f, 0})
        .Add<MeshRenderer>(Primitives::Cylinder(0.05f, 0.95f, 24), Material::Lit(Theme::Line));
    stand.AddChild("Top")
        .SetLocalPosition({0, 0.965f, 0})
        .Add<MeshRenderer>(Primitives::Cylinder(0.15f, 0.03f, 32), Material::Lit(Color::Hex(0x3a4657)));
    // Has a material to itself and is not passed to ShadeTogether, so it keeps its plain painted
    // colour.
    Node& bone = AddPart(stand, "Femur", {Limb(0.022f, 0.34f), {0, 1.04f, 0}, {0, 30, 90}}, Bone, Tissue());
    bone.Add<MeshCollider>({.mesh = bone.Get<MeshRenderer>()->GetMesh(), .convex = true});
    auto& item = bone.Add<TutorialInteractiveAnatomyItem>(
        {.item = {.throwEnabled = false},
         .system = AnatomySystemSerializedValues{.highLightColor = HighlightColorOf(SystemType::Skeletal)}});
    item.SetSynced(false);
    // Goes through the setters by member pointer to switch off all four ways of reaching the bone.
    // Whatever wants it used has to turn the ones it needs on again. AddItem, by contrast, leaves
    // gaze and touch as they are.
    for (auto set : {&TutorialInteractiveAnatomyItem::SetGrabEnabled, &TutorialInteractiveAnatomyItem::SetAccioEnabled,
                     &TutorialInteractiveAnatomyItem::SetGazeEnabled, &TutorialInteractiveAnatomyItem::SetTouchEnabled})
        (item.*set)(false);
    return bone;
}

} // namespace

TutorialBody AddTutorialBody(Node& area) {
    Node& model = area.AddChild("Tutorial model").SetLocalPosition(ModelPosition);
    Node& bones = model.AddChild("Bones");
    AddSkeleton(bones);
    // Each system is shaded by itself, since baked colours stay when another system is hidden:
    // baked together, the muscles would leave their shadows on bare bones.
    ShadeTogether(bones, BoneShade);
    Node& muscles = model.AddChild("Muscles").SetActive(false);
    AddMuscles(muscles);
    ShadeTogether(muscles, TissueShade);
    Node& veins = model.AddChild("Veins").SetActive(false);
    const Ref<Node> pericardium = AddVeins(veins);
    ShadeTogether(veins, TissueShade);
    // Shares the space of the torso at 1.35 m, so it stays inactive while the body is shown there.
    Node& head = model.AddChild("Head bones").SetLocalPosition({0, 1.35f, 0}).SetActive(false);
    AddHeadBones(head);
    ShadeTogether(head, BoneShade);

    // The start is 0.42 m in front of the model's axis and the target 0.15 m, both about level
    // with the pericardium, whose front is near z = -0.085. The way between them is some 27 cm,
    // and the target stops short of the pericardium.
    Node& start = model.AddChild("Ant mode start").SetLocalPosition({0.02f, 1.27f, -0.42f});
    Node& target = model.AddChild("Ant mode target").SetLocalPosition({0.02f, 1.3f, -0.15f}).SetActive(false);
    target.Add<MeshRenderer>(Primitives::Sphere(0.008f, 16), Material::Unlit(Theme::Accent));
    // The stand is a child of the area and not of the model, so turning or hiding the body leaves
    // the bone where it is.
    return {.model = model,
            .bones = bones,
            .muscles = muscles,
            .veins = veins,
            .headBones = head,
            .boneItem = AddBoneOnStand(area),
            .pericardium = pericardium,
            .antModeStart = start,
            .antModeTarget = target};
}

} // namespace Scenes
