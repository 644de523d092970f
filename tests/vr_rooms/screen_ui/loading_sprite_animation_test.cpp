#include "engine/ui/graphics/image.h"
#include "support/world_test.h"
#include "vr_rooms/screen_ui/loading_sprite_animation.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using LoadingSpriteAnimation = Testing::WorldTest;

TEST_F(LoadingSpriteAnimation, TheImageFillsOneWayEmptiesTheOtherPulsesAndTurnsAtItsSpeed) {
    Node& node = NewNode("Waiting");
    auto& image = node.Add<Ui::Image>();
    auto& waiting = node.Add<Screen::UI::LoadingSpriteAnimation>({.speed = 2});
    EXPECT_FALSE(image.IsEnabled());
    waiting.StartAnimation();
    waiting.StartAnimation(); // Once is as good as twice.
    EXPECT_TRUE(image.IsEnabled());
    // A pass is a second: half a second filling clockwise, half emptying the other way; the image grows and shrinks
    // by a fiftieth meanwhile, and turns twice.
    float smallest = 1, largest = 1, fullest = 0;
    int clockwise = 0, anticlockwise = 0;
    for (int frame = 0; frame < 50; ++frame) {
        RunFrames(1);
        smallest = std::min(smallest, node.LocalScale().x), largest = std::max(largest, node.LocalScale().x);
        fullest = std::max(fullest, image.FillAmount());
        ++(image.GetFillMethod() == Ui::FillMethod::Clockwise ? clockwise : anticlockwise);
    }
    EXPECT_NEAR(largest, 1.02f, 0.002f);
    EXPECT_NEAR(smallest, 0.98f, 0.004f);
    EXPECT_NEAR(fullest, 1, 0.01f);
    EXPECT_NEAR(clockwise, 25, 2);
    EXPECT_NEAR(anticlockwise, 25, 2);
    const Quat before = node.LocalRotation();
    RunFrames(10); // A fifth of a second, two fifths of a turn.
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(before) * node.LocalRotation())), 144, 1);

    waiting.StopAnimation();
    EXPECT_FALSE(image.IsEnabled() || waiting.IsRunning());
    const Quat at = node.LocalRotation();
    RunFor(250ms);
    EXPECT_EQ(node.LocalRotation(), at);
}

} // namespace
