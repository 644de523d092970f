/*
 * Checks how the observer screen rearranges itself when the screen's proportions change, and how
 * its toggle looks after losing the selection. The layout test sets a screen size on the input
 * service, lets a second pass and then reads the panels' parent, the background texture and the
 * placements.
 */
#include "engine/devices/input.h"
#include "engine/render/texture.h"
#include "engine/ui/layout/rect_transform.h"
#include "support/world_test.h"
#include "vr_rooms/screen_ui/observer_ui_manager.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using ObserverLayout = Testing::WorldTest;

TEST_F(ObserverLayout, ThePanelsAndTheBackgroundFollowTheWayTheScreenIsHeld) {
    Node& screen = NewNode("Screen");
    // Two textures with the same empty setup: the checks compare the pointers, so being separate
    // objects is enough to tell them apart.
    const auto phone = std::make_shared<Texture>(Texture::Setup{});
    const auto tablet = std::make_shared<Texture>(Texture::Setup{});
    auto& picture = Ui::AddRect(screen, "Background").Add<Ui::Image>();
    auto& background = screen.Add<Screen::UI::BackgroundImageController>(
        {.phoneBackgroundSprite = phone, .tabletBackgroundSprite = tablet, .backgroundImage = picture});
    Node& upright = Ui::AddRect(screen, "Upright", Ui::Placement::Fill());
    Node& across = Ui::AddRect(screen, "Across", Ui::Placement::Fill());
    // Starts 40 smaller than its parent each way, so that the zero size expected below can only
    // come from the manager.
    Node& panels = Ui::AddRect(upright, "Panels", {.size = {-40, -40}});
    Node& leave = Ui::AddRect(panels, "Leave", {.position = {-70, 12}});
    auto& manager = screen.Add<Screen::UI::ObserverUIManager>({.backgroundImageController = background,
                                                               .verticalSafaArea = upright,
                                                               .horizontalSaveArea = across,
                                                               .infoMonitorPanel = panels,
                                                               .logoutButton = leave});
    Input& input = Service<Input>();
    // Taller than wide, 400 by 800, which counts as upright; 1280 by 720 further down counts as
    // across.
    input.SetScreenSize({400, 800});
    RunFor(1s);
    EXPECT_FALSE(manager.IsHorizontal());
    EXPECT_EQ(panels.Parent(), &upright);
    EXPECT_EQ(picture.GetSprite().texture, phone);
    EXPECT_EQ(panels.Get<Ui::RectTransform>()->GetPlacement().size, Vec2(0));

    input.SetScreenSize({1280, 720});
    RunFor(1s);
    EXPECT_TRUE(manager.IsHorizontal());
    EXPECT_EQ(panels.Parent(), &across);
    EXPECT_EQ(picture.GetSprite().texture, tablet);
    // Moving the panels to another parent must leave the button inside them at the offset it was
    // given.
    EXPECT_EQ(leave.Get<Ui::RectTransform>()->AnchoredPosition(), Vec2(-70, 12));
}

TEST_F(ObserverLayout, AToggleThatIsOnKeepsItsChosenLookWhenTheChoiceMovesOn) {
    Node& node = Ui::AddRect(NewNode("Screen"), "Info");
    auto& face = node.Add<Ui::Image>();
    auto& toggle = node.Add<Screen::UI::ToggleWithoutDeselect>(Ui::Toggle::Setup{.targetGraphic = face});
    RunFrames(1);
    Ui::BaseEventData event;
    toggle.SetIsOn(true);
    toggle.OnSelect(event);
    // Losing the selection would normally take the chosen look away. The toggle is still on, so it
    // stays `Selected` until `SetIsOn(false)` brings it back to `Normal`.
    toggle.OnDeselect(event);
    EXPECT_EQ(toggle.CurrentSelectionState(), Ui::SelectionState::Selected);
    toggle.SetIsOn(false);
    EXPECT_EQ(toggle.CurrentSelectionState(), Ui::SelectionState::Normal);
}

} // namespace
