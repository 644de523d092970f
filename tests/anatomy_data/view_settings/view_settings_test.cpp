/*
 * Checks the settings that decide how anatomy is drawn: which shader a slice gets, that duplicate
 * entries are refused, and how a highlight overlay replaces an item's own renderer. The overlay
 * test supplies its own template and a component that records calls instead of animating, so the
 * result can be read back directly.
 */
#include "anatomy_data/view_settings/anatomy_instance_config.h"
#include "anatomy_data/view_settings/anatomy_material_settings.h"
#include "anatomy_data/view_settings/visual_settings.h"
#include "engine/render/primitives.h"
#include "foundation/visual/shader_props.h"
#include "support/world_test.h"

using namespace Engine;

namespace Testing {
namespace {

using ViewSettings = WorldTest;

// Remembers which property was last asked to animate, and is empty when stopped. Its renderer is
// looked up on its own node and dereferenced unchecked, so the template must add a MeshRenderer
// there.
struct StillOverlay final : Component, IHighlightItem {
    MeshRenderer& OverlayRenderer() const override { return *GetNode().Get<MeshRenderer>(); }
    void StartAnimation(Color, PropertyId property, Seconds) override { pulsing = property; }
    void StopAnimation() override { pulsing.reset(); }

    std::optional<PropertyId> pulsing;
};

TEST_F(ViewSettings, ASliceShaderIsTheVariantOrElseTheDefaultAndDoublesAreRefused) {
    const Shader *own = &Shader::Find("Line"), *opaque = &Shader::Find("Skybox"), *glass = &Shader::Find("Unlit/Fade");
    // Only glass has a variant, so it maps to own. Own has none and falls back by the flag: opaque
    // for false, glass for true.
    const VR::Views::AnatomyMaterialSettings settings(
        {.defaultSliceShader = opaque, .defaultSliceTransparentShader = glass, .customShaderVariants = {{glass, own}}});
    EXPECT_EQ(settings.SliceShaderFor(*glass, true), own);
    EXPECT_EQ(settings.SliceShaderFor(*own, false), opaque);
    EXPECT_EQ(settings.SliceShaderFor(*own, true), glass);

    EXPECT_THROW(VR::Views::AnatomyMaterialSettings({.customShaderVariants = {{own, glass}, {own, opaque}}}),
                 std::invalid_argument);
    const Views::SystemInstanceConfig row{Database::SystemType::Skeletal, Colors::Red};
    EXPECT_THROW(Views::AnatomyInstanceConfig({row, row}), std::invalid_argument);
}

TEST_F(ViewSettings, TheOverlayStandsInForAnItemAndIsMadeAgainIfItDiesWithOne) {
    const auto box = Primitives::Box(Vec3(1));
    const auto plain = Material::Lit(Colors::White);
    // The template runs whenever an overlay is made, and captures by reference, so box and plain
    // must outlive the settings' use of it.
    VisualSettings settings({.highlightMaterial = plain, .highlightTemplate = [&](Node& node) {
                                 node.Add<MeshRenderer>(box, plain);
                                 node.Add<StillOverlay>();
                             }});
    // The second pass needs a fresh overlay, since the first was destroyed along with the red
    // item. The settings must notice that and not hand out the dead one.
    for (const Color color : {Colors::Red, Colors::Blue}) {
        Node& item = NewNode("Item").SetPosition({1, 2, 3});
        auto& renderer = item.Add<MeshRenderer>(box, Material::Lit(color));
        settings.SetHighlight(renderer, {.mesh = box, .color = Colors::Green});
        const MeshRenderer& overlay = settings.GetHighlightItem().OverlayRenderer();
        EXPECT_FALSE(renderer.IsEnabled());
        EXPECT_EQ(overlay.GetNode().Position(), item.Position());
        // The overlay takes the item's own colour, not the green asked for as highlight.
        EXPECT_EQ(overlay.SharedMaterial()->Color(), color);
        EXPECT_TRUE(Find<StillOverlay>()->pulsing == ShaderProps::EmissionColor);
        item.Destroy();
        RunFrames();
    }
    // The template's material is shared, so colouring the overlay red or blue must not write to
    // it.
    EXPECT_EQ(plain->Color(), Colors::White);
}

} // namespace
} // namespace Testing
