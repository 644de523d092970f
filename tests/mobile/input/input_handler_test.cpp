/*
 * Checks two sets of free functions: those that turn the tap settings into the event that centres
 * or hides, and the lookup of a region's id in a texture. Neither keeps state, so the tests call
 * them directly.
 */
#include "engine/render/texture.h"
#include "mobile/input/input_handler.h"
#include "support/test_support.h"
using namespace Engine;

namespace Mobile {
namespace {

using Actions::Interaction::TapEvent;
using Database::SubpartType;

TEST(InputHandlerTest, TheTapSettingsChooseWhatCentresAndWhatHides) {
    EXPECT_EQ(GetFocusTapEvent(TapMode::Select, DoubleTapMode::Focus), TapEvent::DoubleTap);
    // Both settings ask for centring here, and the answer is a value of its own rather than either
    // single event.
    EXPECT_EQ(GetFocusTapEvent(TapMode::Center, DoubleTapMode::Focus), TapEvent(3));
    EXPECT_EQ(GetFocusTapEvent(TapMode::Center, DoubleTapMode::Hide), TapEvent::Tap);
    EXPECT_EQ(GetFocusTapEvent(TapMode::Select, DoubleTapMode::Hide), TapEvent::None);
    EXPECT_EQ(GetHideTapEvent(DoubleTapMode::Hide), TapEvent::DoubleTap);
    EXPECT_EQ(GetHideTapEvent(DoubleTapMode::Focus), TapEvent::None);
}

TEST(InputHandlerTest, ARegionIsReadAtTheEdgesAndBeyondAsTheTextureWraps) {
    // Two by two: each texel's channels hold the ids of the three kinds of region.
    const std::vector<std::uint8_t> texels = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255};
    const Texture clamped({.width = 2, .height = 2, .wrap = TextureWrap::Clamp}, texels);
    const Texture repeated({.width = 2, .height = 2, .wrap = TextureWrap::Repeat}, texels);
    EXPECT_EQ(SubpartColorId(clamped, {0.25f, 0.25f}, SubpartType::SP0), 1);
    EXPECT_EQ(SubpartColorId(clamped, {0.75f, 0.25f}, SubpartType::SP1), 5);
    // Clamped, (1, 1) stays on the last texel, whose third channel is 12.
    EXPECT_EQ(SubpartColorId(clamped, {1, 1}, SubpartType::SP2), 12);
    // The point is held to (0, 1), the left texel of the second row.
    EXPECT_EQ(SubpartColorId(clamped, {-0.5f, 1.5f}, SubpartType::SP0), 7);
    // Repeated, 1 wraps to 0 and lands on the first texel again.
    EXPECT_EQ(SubpartColorId(repeated, {1, 1}, SubpartType::SP0), 1);
    // 1.75 wraps to 0.75, the right texel of the first row.
    EXPECT_EQ(SubpartColorId(repeated, {1.75f, 0.25f}, SubpartType::SP0), 4);
}

} // namespace
} // namespace Mobile
