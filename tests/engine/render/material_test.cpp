/*
 * Checks materials, shader files and built-in meshes by inspecting their data, without drawing a
 * picture. The material tests build a material or a renderer and ask what it holds after a change
 * of shader, a request for its own copy or new geometry. The shader test writes faulty files to a
 * temporary folder and reads the error, and the mesh test sums volumes over the triangles.
 */
#include "engine/render/geometry_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/world.h"
#include "support/test_support.h"

namespace Engine {
namespace {

using testing::AllOf, testing::HasSubstr, testing::ThrowsMessage;

TEST(Material, ValuesAndKeywordsSurviveAChangeOfShader) {
    const auto material = Material::Create("Standard");
    material->SetFloat("_Metallic", 0.7f);
    material->EnableKeyword("_ALPHATEST_ON");
    material->SetRenderQueue(RenderQueue::AlphaTest);

    material->SetShader(Shader::Find("Unlit/Transparent"));
    EXPECT_FALSE(material->HasProperty("_Metallic"));
    // The queue set by hand does not outlive the shader change: AlphaTest gives way to
    // Transparent. The float and the keyword do, even while the current shader has no such
    // property.
    EXPECT_EQ(material->RenderQueue(), RenderQueue::Transparent);
    material->SetShader(Shader::Find("Standard"));
    EXPECT_EQ(material->GetFloat("_Metallic"), 0.7f);
    EXPECT_TRUE(material->IsKeywordEnabled("_ALPHATEST_ON"));
}

TEST(Material, ARenderersOwnCopyIsNamedAfterItsSource) {
    World world;
    auto skin = Material::Lit(Colors::White);
    skin->SetName("Skin");
    MeshRenderer& renderer = NewNode("Head").Add<MeshRenderer>(Primitives::Box(), skin);
    EXPECT_EQ(renderer.OwnMaterial()->Name(), "Skin (Instance)");
    EXPECT_EQ(renderer.OwnMaterial()->Name(), "Skin (Instance)") << "made once";
    EXPECT_EQ(skin->Name(), "Skin");
}

TEST(Shader, AMistakeNamesItsFileAndLine) {
    const Testing::TemporaryFolder folder;
    for (const std::string line : {"cull Sideways", "blend One", "property _Size big", "sparkle On"}) {
        // Two valid lines come first, so the faulty one is the third, which is the number the
        // error must carry.
        ReplaceFile(folder / "bad.shader", "shader Bad\npass unlit.glsl\n" + line);
        EXPECT_THAT([&] { Shader(folder / "bad.shader"); },
                    ThrowsMessage<FileError>(AllOf(HasSubstr("bad.shader"), HasSubstr("line 3"))))
            << line;
    }
}

TEST(Primitives, AreClosedAndFaceOutwards) {
    using namespace Primitives;
    constexpr float Pi = 3.14159f;
    MeshData mirrored;
    // A scale of -2 on all three axes mirrors the box and makes its volume 8. Append has to
    // reverse the triangles' winding, or the sum below would come out as -8.
    mirrored.Append(Box()->Data(), Mat4(glm::mat3(-2)));
    // The rounded box has a radius of half its side, so it is a sphere. The capsule's 3 is its
    // whole height: a sphere of 4/3 pi plus a cylinder of height 1 gives 7/3 pi.
    const std::pair<std::shared_ptr<Mesh>, float> volumes[] = {{Box({1, 2, 3}), 6},
                                                               {RoundedBox(Vec3(2), 1, 8), Pi * 4 / 3},
                                                               {Sphere(1), Pi * 4 / 3},
                                                               {Cylinder(1, 2), Pi * 2},
                                                               {Cone(1, 3), Pi},
                                                               {Capsule(1, 3), Pi * 7 / 3},
                                                               {Torus(2, 0.5f, 48, 24), Pi * Pi},
                                                               {std::make_shared<Mesh>(mirrored), 8}};
    for (const auto& [mesh, expected] : volumes) {
        const MeshData& data = mesh->Data();
        float volume = 0;
        for (std::size_t i = 0; i < data.indices.size(); i += 3) {
            const Vec3 a = data.positions[data.indices[i]], b = data.positions[data.indices[i + 1]],
                       c = data.positions[data.indices[i + 2]];
            // This is the signed volume of the tetrahedron between the origin and the triangle.
            // Over a closed surface the parts outside cancel out; a hole or an inward face spoils
            // the sum.
            volume += glm::dot(a, glm::cross(b, c)) / 6;
            // Winding and stored normal must agree. The small negative bound allows for rounding
            // and for triangles without area.
            ASSERT_GE(glm::dot(glm::cross(b - a, c - a), data.normals[data.indices[i]]), -1e-6f) << expected;
        }
        EXPECT_NEAR(volume, expected, expected * 0.03f);
    }
}

TEST(Material, AGeometryRendererHasAMaterialForEachRange) {
    World world;
    const auto frame = Material::Lit(Colors::White), glow = Material::Lit(Colors::Red);
    GeometryRenderer& renderer = NewNode("Monitor").Add<GeometryRenderer>(frame);
    EXPECT_EQ(renderer.Materials(), std::vector{frame});
    MeshData quads = Primitives::Box()->Data();
    const auto third = std::uint32_t(quads.indices.size() / 3);
    // The first two ranges name no material and fall back to the renderer's own, so frame is
    // listed twice.
    renderer.SetGeometry(
        quads,
        {{.count = third}, {.first = third, .count = third}, {.first = 2 * third, .count = third, .material = glow}});
    EXPECT_EQ(renderer.Materials(), (std::vector{frame, frame, glow}));
    EXPECT_TRUE(NewNode("Bare").Add<GeometryRenderer>().Materials().empty());
}

} // namespace
} // namespace Engine
