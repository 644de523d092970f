/*
 * Checks the life of a glowing sphere: hidden when made, shown and pulsing after Initialize, then
 * faded and hidden after Kill. The fixture puts the sphere under a holder node, and it is the
 * holder that is switched on and off.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "support/world_test.h"
#include "vr_ui/menus/search/highlight_controller.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using Tutorial::Intro::HighlightController;

class HighlightControllerTest : public Testing::WorldTest {
protected:
    HighlightControllerTest() {
        Node& holder = NewNode("Highlight");
        Node& sphere = holder.AddChild("Glow");
        sphere.Add<MeshRenderer>(Primitives::Sphere(0.05f), Material::Unlit(Colors::Cyan));
        glow = holder.Add<HighlightController>({.glowSphere = sphere});
        // Lets the controller run once, so that the tests start from its hidden state.
        RunFrames();
    }
    Ref<HighlightController> glow;
};

TEST_F(HighlightControllerTest, ItHidesAtCreationAndItsFirstStartHasTheSpheresMaterial) {
    EXPECT_FALSE(glow->GetNode().IsActiveSelf());
    glow->Initialize("pulse");
    ASSERT_TRUE(glow->GlowMaterial());
    RunFor(500ms);
    EXPECT_TRUE(glow->GetNode().IsActiveSelf());
    // An alpha below 0.9 shows that the pulse is moving the sphere's own material.
    EXPECT_LT(glow->GlowMaterial()->Color().a, 0.9f);
}

TEST_F(HighlightControllerTest, ItPulsesUntilKilledAndThenFadesAndHides) {
    glow->Initialize("pulse", "", 0s);
    RunFor(5s);
    EXPECT_TRUE(glow->IsPulsing());
    EXPECT_TRUE(glow->GetNode().IsActiveSelf());
    glow->Kill();
    RunFor(500ms);
    EXPECT_TRUE(glow->GetNode().IsActiveSelf());
    // Still active 0.5 s after the kill and gone by 1.2 s, so the fade ends between the two.
    RunFor(700ms);
    EXPECT_FALSE(glow->GetNode().IsActiveSelf());
}

TEST_F(HighlightControllerTest, AStartRightAfterAKillIsNotHiddenByTheKillsFade) {
    glow->Initialize("first", "", 0s);
    RunFor(1s);
    glow->Kill();
    // No frame runs between the two calls, so the fade of the kill is still pending. Three seconds
    // are well past the time it would need to hide the node.
    glow->Initialize("second", "", 0.01s);
    RunFor(3s);
    EXPECT_TRUE(glow->GetNode().IsActiveSelf());
    EXPECT_TRUE(glow->IsPulsing());
}

} // namespace
