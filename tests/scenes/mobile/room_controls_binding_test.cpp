/*
 * Checks how the phone's room controls follow the network session: which screens and keys show,
 * which notice appears and which layout a joiner gets. The fixture builds the interface into the
 * loaded scene and initialises its presenter with the objects found there. A test then presses the
 * template's keys, starts a real host, or hands a state straight to the binding, and reads back
 * what is active. Handing over the state needs no second member, so joining can be tested in one
 * world.
 */
#include "engine/net/manager.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "mobile/ar/ar_switcher.h"
#include "mobile/camera/camera_setup.h"
#include "mobile/input/input_handler.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"
#include "mobile_ui/presenters/room_controls_binding.h"
#include "mobile_ui/ui/modal_panel.h"
#include "rooms/connection/anatomy_network_manager.h"
#include "scenes/mobile/mobile_ui_templates.h"
#include "scenes/mobile/phone_scene_test.h"
#include "vr_ui/widgets/screen/ui_button_toggle.h"
#include "vr_ui/widgets/screen/ui_settings.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Mobile::Presenters {
namespace {

using State = enum ::Networking::AnatomyNetworkManager::State;

/// The phone's interface in its scene, initialised as the spawner would.
class RoomControlsTest : public Testing::PhoneSceneTest {
protected:
    RoomControlsTest() {
        Node& root = Scenes::BuildPhoneUi(world->ActiveScene());
        presenter = root.Get<MobileUiPresenter>();
        binding = root.Get<RoomControlsBinding>();
        input = Find<InputHandler>();
        presenter->Init({.moduleProvider = Factory(),
                         .cameraSetup = Find<::UI::CameraSetup>(),
                         .arSwitcher = Find<ARSwitcher>(),
                         .uiSettings = Find<UiSettings>(),
                         .inputSettings = &input->Settings(),
                         .functionStack = &input->FunctionStack()});
        // What Init has set going gets two frames before a test touches a control.
        RunFrames(2);
    }
    ~RoomControlsTest() override {
        // Runs before the base fixture is taken down, so a room that a test has started ends while
        // the rest of the fixture is still there. The manager may be missing, hence the check.
        if (const auto network = Net::Manager::Instance()) network->Stop();
    }
    const MobileUiTemplate& Ui() const { return presenter->Template(); }
    /// What the scene's modal panel says, if it is open.
    static std::string Notice() {
        // The panel can hold several texts, so the message is picked by the name of its node. With
        // the panel closed the result is the empty string, which the tests read as no notice.
        for (const auto& text : UI::ModalPanel::Instance()->GetNode().GetAllInChildren<Ui::Text>())
            if (text->GetNode().Name() == "Text") return text->GetText();
        return "";
    }
    void Host() {
        Net::Settings& settings = Net::Manager::Instance()->GetSettings();
        settings.listenAddress = "127.0.0.1";
        // Port 0 lets the system choose a free port, so that tests running side by side do not
        // compete for one. Both settings must be in place before StartHost, which opens the
        // socket.
        settings.port = 0;
        Net::Manager::Instance()->StartHost();
        // The binding learns of the room by itself here, unlike in the tests that call
        // NetworkedStateChanges, so it is given a few frames to do so.
        RunFrames(3);
    }

    Ref<MobileUiPresenter> presenter;
    Ref<RoomControlsBinding> binding;
    Ref<InputHandler> input;
};

TEST_F(RoomControlsTest, TheKeysOpenTheirScreensUnlessARoomOrAugmentedRealityIsOn) {
    const RoomObjects& screens = Ui().roomObjects;
    EXPECT_FALSE(screens.loginUi->IsActiveSelf());
    Ui().roomButtons.openCreateRoomButton->Click();
    EXPECT_TRUE(screens.loginUi->IsActiveSelf());
    EXPECT_TRUE(screens.createRoom->IsActiveSelf());
    Ui().roomButtons.backButton->Click();
    EXPECT_FALSE(screens.loginUi->IsActiveSelf());
    Ui().roomButtons.openJoinRoomButton->Click();
    EXPECT_TRUE(screens.joinRoom->IsActiveSelf());
    // A key acts once a frame.
    RunFrames();
    Ui().roomButtons.backButton->Click();
    EXPECT_FALSE(screens.loginUi->IsActiveSelf());
    EXPECT_EQ(Notice(), "");

    // With augmented reality on, the key must give the reason and leave the screen shut; the
    // frames let the change of mode take effect first.
    Find<ARSwitcher>()->ChangeARMode(true);
    RunFrames(2);
    Ui().roomButtons.openCreateRoomButton->Click();
    EXPECT_EQ(Notice(), "First, turn off AR mode");
    EXPECT_FALSE(screens.loginUi->IsActiveSelf());
    Find<ARSwitcher>()->ChangeARMode(false);
    RunFrames(2);

    Host();
    for (const auto& key : {Ui().roomButtons.openCreateRoomButton, Ui().roomButtons.openJoinRoomButton}) {
        // Closed before each press, so that the notice read afterwards is this key's own and not
        // one left by the key before it or by the check of augmented reality above.
        UI::ModalPanel::Instance()->ClosePanel();
        RunFrames();
        key->Click();
        EXPECT_EQ(Notice(), "First, disconnect from the active session");
        EXPECT_FALSE(screens.loginUi->IsActiveSelf());
    }
    // Only in a room: who else is in it, and this device's microphone; and the hub, which would leave the room's
    // scene, only outside one, although the room began after the binding.
    EXPECT_TRUE(Ui().roomButtons.connectedUsersButton->GetNode().IsActiveSelf());
    EXPECT_TRUE(Ui().roomObjects.muteSelfToggle->GetNode().IsActiveSelf());
    EXPECT_FALSE(Ui().roomButtons.logoutHub->GetNode().IsActiveSelf());
    // The same three controls must swap back when the room ends, without the interface being built
    // again.
    Net::Manager::Instance()->Stop();
    RunFrames(2);
    EXPECT_FALSE(Ui().roomButtons.connectedUsersButton->GetNode().IsActiveSelf());
    EXPECT_FALSE(Ui().roomObjects.muteSelfToggle->GetNode().IsActiveSelf());
    EXPECT_TRUE(Ui().roomButtons.logoutHub->GetNode().IsActiveSelf());
}

TEST_F(RoomControlsTest, AJoinerGetsTheStudentsLayoutATenthOfASecondAfterTheBodyIsThereAndLosesItOnLeaving) {
    // The handler takes the state as a number, hence the cast. No connection is made: the binding
    // is told that there is one.
    binding->NetworkedStateChanges(int(State::ClientConnected));
    // 80 ms is short of the tenth of a second, and 80 + 40 = 120 ms is past it. Together the two
    // checks hold the delay between these bounds without depending on the exact frame.
    RunFor(80ms);
    EXPECT_FALSE(binding->InStudentLayout());
    RunFor(40ms);
    // Stops the test here if the layout has not come, since the checks that follow describe that
    // layout.
    ASSERT_TRUE(binding->InStudentLayout());
    EXPECT_EQ(presenter->BottomPanelOnPos(), Vec2(0, 20));
    EXPECT_FALSE(Ui().search.openSearch->GetNode().IsActiveSelf());
    EXPECT_FALSE(Ui().roomObjects.upPanelRight->IsActiveSelf());
    EXPECT_FALSE(Ui().systems.systemsPanel->GetNode().IsActiveSelf());
    EXPECT_FALSE(Ui().itemTools.doubleClickToggle->IsInteractable());
    EXPECT_TRUE(Ui().roomButtons.disconnect->GetNode().IsActiveSelf());
    EXPECT_EQ(Ui().roomButtons.disconnect->GetNode().Get<Engine::Ui::RectTransform>()->GetPlacement().anchorMin,
              Vec2(1, 0))
        << "A student's keeps to the corner, also in a room that began after the binding";

    // Leaving has no delay: no frame runs between this call and the checks, so the normal layout
    // must be back when the call returns.
    binding->NetworkedStateChanges(int(State::Disconnected));
    EXPECT_FALSE(binding->InStudentLayout());
    EXPECT_EQ(presenter->BottomPanelOnPos(), Vec2(0, 140)) << "not the 160 of before the first room";
    EXPECT_TRUE(Ui().search.openSearch->GetNode().IsActiveSelf());
    EXPECT_TRUE(Ui().itemTools.doubleClickToggle->IsInteractable());
    EXPECT_FALSE(Ui().roomButtons.disconnect->GetNode().IsActiveSelf());

    // A room that ends during the wait leaves the normal layout.
    binding->NetworkedStateChanges(int(State::ClientConnected));
    binding->NetworkedStateChanges(int(State::Disconnected));
    // Five times the delay, so a wait that had not been called off would have brought the
    // student's layout by now.
    RunFor(500ms);
    EXPECT_FALSE(binding->InStudentLayout());
}

TEST_F(RoomControlsTest, ARunningRoomClosesTheScreensAndTheNoticeAndHidesAugmentedReality) {
    Ui().roomButtons.openCreateRoomButton->Click();
    // A screen and a notice are both open before the room starts, so that there is something to
    // close. The checks follow without a frame between, so the closing must happen within the
    // call.
    UI::ModalPanel::Instance()->DisplayModalPanel({.Text = "Loading..."});
    binding->NetworkedStateChanges(int(State::ServerRunning));
    EXPECT_FALSE(Ui().roomObjects.loginUi->IsActiveSelf());
    EXPECT_EQ(Notice(), "");
    EXPECT_TRUE(Ui().roomButtons.disconnect->GetNode().IsActiveSelf());
    EXPECT_FALSE(Ui().arUiElements.arToggle->GetNode().IsActiveSelf());
    // These come after ServerRunning, as passing states with no layout of their own; none of them
    // may start the student's layout.
    for (const State passing : {State::StartingHost, State::ConnectionLost, State::JoiningMatch})
        binding->NetworkedStateChanges(int(passing));
    EXPECT_FALSE(binding->InStudentLayout()) << "the other states change nothing";
}

} // namespace
} // namespace Mobile::Presenters
