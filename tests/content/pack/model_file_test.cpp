/*
 * Writes a small animated model to a glb file with ModelFile and reads it back through the engine,
 * so that writer and reader are checked against each other. One painted ball hangs from a turning
 * joint, which covers positions, normals, colours, the subpart texture and the animation.
 */
#include "content/pack/model_file.h"
#include "content/surfaces/simplify.h"
#include "content/surfaces/subpart_palette.h"
#include "content/test_meshes.h"
#include "engine/animation/animator.h"
#include "engine/assets/model.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "support/world_test.h"

using namespace Engine;

namespace {

using ModelFileTest = Testing::WorldTest;

TEST_F(ModelFileTest, TheEngineReadsWhatWasWritten) {
    using namespace Engine;
    const Vec3 hip(-0.1f, 0.9f, 0), knee(-0.12f, 0.5f, 0.02f);
    const Quat flexion = Euler(-60, 20, 10);
    Content::BodyModel body;
    const auto& bone = body.Add({.name = "Bone",
                                 .mesh = Testing::Ball(knee, 0.05f, 0),
                                 .subparts = {{Content::SubpartType::SP1, "All", "", {0, 1, 2, 3, 4, 5, 6, 7}}}});
    const Content::SubpartPalette palette(body);
    const auto surface =
        std::make_shared<Content::Surface>(SimplifyPainted(bone.mesh, Colors::Grey, palette.TriangleUvs(bone)));
    // A parent is an index into this same list, so the root comes first. Positions are given in
    // the model's space, not relative to the parent: the bone sits at the knee although the hip is
    // its parent.
    const Content::ModelFile file{{{.name = "root"},
                                   {.name = "hip", .parent = 0, .position = hip, .keys = {{0}, {1, flexion}}},
                                   {"bone", 1, knee, surface}},
                                  palette.ToImage()};
    ReplaceFile(dataFolder / "bone.glb", file.ToGlb());

    Node& root = Instantiate("Copy", [&](Node& node) { ReadModel(dataFolder / "bone.glb").Build(node); });
    Node& node = *root.FindChild("hip")->FindChild("bone");
    EXPECT_THAT(node.Position(), Testing::Near(knee));
    const MeshData& mesh = node.Get<Renderer>()->GetMesh()->Data();
    // On a ball the normal points away from the centre, so this holds only if the vertices are
    // stored relative to the node.
    EXPECT_THAT(mesh.normals[0], Testing::Near(Normalized(mesh.positions[0])));
    EXPECT_NEAR(mesh.colors[0].r, 128, 1);
    const Color32 mark = node.Get<Renderer>()->SharedMaterial()->GetTexture("_SubPartTex")->PixelAt(mesh.uvs[0]);
    EXPECT_EQ(mark, (Color32{255, Content::SubpartPalette::ColorId(0), 255}));

    // At second 1 the hip has its full turn, so the knee must swing around the hip.
    root.Get<Animator>()->Seek(1);
    EXPECT_THAT(node.Position(), Testing::Near(hip + flexion * (knee - hip)));
}

} // namespace
