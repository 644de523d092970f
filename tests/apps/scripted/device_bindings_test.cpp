/*
 * Puts one controller after another into the main scene and checks that its keys reach undo, redo,
 * return, menu, teleport and flight. The fixture's constructor starts the scene and builds the
 * mapping; Use then creates a device on a hand's pointing source, and the Expect helpers run the
 * same checks with the script lines that suit the device. Teleport has to be checked before
 * flight, because the flight check turns teleporting off in the input settings and the teleport
 * check does not turn it on again.
 */
#include "anatomy/presenter/info_monitor.h"
#include "apps/scripted/bindings_fixture.h"
#include "apps/scripted/simulated_controllers.h"
#include "vr_input/controllers/controller_tool.h"
#include "vr_input/devices/voice_controller.h"
#include "vr_input/devices/wmr_controller.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/player/input_handler.h"
#include "vr_shell/mapping/osmira_player_controller_mapping.h"
#include "vr_shell/player/osmira_player_handler.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"
#include "vr_ui/menus/selection/hand_menu_selection_handler.h"

using namespace Engine;

namespace {

using namespace Controllers;
using namespace Testing;
using Hand = ControllerHandedness;
using Presenters::OsmiraPlayerHandler;

/// The main scene in a headset whose own controllers are unbound, so that only the device under test acts.
class DeviceBindingsTest : public BindingsTest {
protected:
    DeviceBindingsTest() {
        Start("device simulated");
        for (const auto& controller : Inputs().AvailableControllers()) controller->MappingDisposable().Clear();
        // Starts each test with the menu closed, and the wait gives it time to go.
        Menu().HideMenu();
        Do("wait 1");
        // Built only now, since the instances it refers to belong to the scene that Start has
        // brought up.
        mapping.emplace(*OsmiraPlayerHandler::Instance(), InputSettings::Instance(),
                        *Presenters::InteractionPresenter::Instance(), nullptr);
        _tool.emplace(*mapping);
    }

    /// Takes the place of the device before it. One that is held in no particular hand points with the right.
    template <class Device, class... Args>
    Device& Use(Hand hand, Args... args) {
        // Without this the new device would be constructed while the old one was still alive on
        // the same source, as an assignment destroys the old one last.
        _device.reset();
        auto& source = (hand == Hand::Left ? Inputs().LeftHand() : Inputs().RightHand())->Source();
        _device =
            std::make_unique<Device>(typename Device::Setup{source, hand, *_tool, InputSettings::Instance()}, args...);
        _device->InitDefaultInteraction();
        Do("wait 0.1");
        return static_cast<Device&>(*_device);
    }

    /// Highlights with the right trigger, then takes the steps back and forth, and last pulls bones and returns them.
    void ExpectHistoryKeys(const std::string& undo, const std::string& redo, const std::string& returnAll) {
        // The count runs 2, 1 after an undo, 1 and 1 as a client, then 0, 1 and 2 when offline
        // again. When the client's turn comes there is a step to undo and one to redo, so an
        // unchanged 1 rules out both.
        Switches().HighlightEnabled().SetValue(true);
        Do("click structure \"Left femur\"\nclick structure \"Right femur\"");
        const auto after = [this](const std::string& action) {
            // The wait keeps one tap apart from the next. On a device where a double click returns
            // everything, two quick undos could pass for one.
            Do(action + "\nwait 0.6");
            return Highlighted();
        };
        ASSERT_EQ(Highlighted(), 2u);
        EXPECT_EQ(after(undo), 1u);
        BecomeStudent();
        EXPECT_EQ(after(undo), 1u);
        EXPECT_EQ(after(redo), 1u);
        LeaveRoom();
        EXPECT_EQ(after(undo), 0u);
        EXPECT_EQ(after(redo), 1u);
        EXPECT_EQ(after(redo), 2u);

        // With three bones out, an undo or two do not pass for returning all.
        Switches().HighlightEnabled().SetValue(false);
        Do(R"(remember structure "Left femur")");
        // The femur is pulled first and is therefore the last to come back by undoing. One or two
        // undos would return only the humeri, so the femur's return shows that all three steps
        // were taken back.
        for (const std::string bone : {"Left femur", "Right humerus", "Left humerus"})
            Do("aim structure \"" + bone + "\"\nhold right.trigger 1.6\nmove right by 0.2 0.1 0\nwait 0.5");
        // Confirms that the femur did leave its place; otherwise finding it there at the end would
        // say nothing.
        Do(R"(expect moved structure "Left femur" by 0.3)");
        Do(returnAll + "\nwait 1.5\nexpect not moved structure \"Left femur\"");
    }

    void ExpectToggleOfMenu(const std::string& action) {
        // Two rounds show the action both opening and closing the menu, whichever state it starts
        // in, and leave the menu as it was found.
        for (int time = 0; time < 2; ++time) {
            const bool shown = Menu().Active();
            Do(action + "\nwait 1");
            EXPECT_NE(Menu().Active(), shown) << action;
        }
    }

    /// The player stays put while the arc is aimed, and is somewhere else soon after it is let go.
    void ExpectTeleport(const std::string& hand, const std::string& aim, const std::string& letGo) {
        OsmiraSettings::InteractionSettings::Instance().SetFlying(false);
        Do("remember Player\nturn " + hand + " to 60 0 0\n" + aim + "\nwait 0.5\nexpect not moved Player");
        Do(letGo + "\nwait 0.6\nexpect moved Player by 0.3");
    }

    void ExpectFlight(const std::string& takeOff, const std::string& land) {
        OsmiraSettings::InteractionSettings::Instance().SetFlying(true);
        InputSettings::Instance().SetTeleportEnabled(false);
        Do("remember Player\n" + takeOff + "\nwait 0.8\nexpect moved Player by 0.3");
        // The position is remembered again after landing, so that the distance flown does not
        // count and only drifting on would fail.
        Do(land + "\nwait 0.1\nremember Player\nwait 0.6\nexpect not moved Player");
    }

    static InputHandler& Inputs() { return *OsmiraPlayerHandler::Instance()->InputHandler(); }
    static HandMenuHandler& Menu() { return *HandMenuHandler::Instance(); }
    static auto Cursor() { return Menu().HandMenuSelectionHandler().SelectedElement(); }
    // With nothing selected a failed check can still print a name instead of following a null
    // element.
    static std::string CursorName() { return Cursor() ? Cursor()->GetNode().Name() : "nothing"; }

    // Optional, because it cannot be built until the constructor's body has started the scene.
    std::optional<Presenters::OsmiraPlayerControllerMapping> mapping;

private:
    std::optional<ControllerTool> _tool;
    // Declared last so that it is destroyed first, before the tool and the mapping it works with.
    std::unique_ptr<InteractiveObjectController> _device;
};

TEST_F(DeviceBindingsTest, DualShockShouldersAndLeftStick) {
    Use<SimulatedDualShock>(Hand::None);
    // The constructor hid the menu, so finding it active shows that taking up this device opened
    // it.
    EXPECT_TRUE(Menu().Active());
    ExpectToggleOfMenu("tap left.menu");
    // Two toggles have left the menu open again, so it is closed by hand before the other keys are
    // tried.
    Menu().HideMenu();
    ExpectHistoryKeys("tap left.grip", "tap right.grip", "hold left.grip 0.5");
    ExpectTeleport("right", "axis left.stick 0 1", "axis left.stick 0 0");
    ExpectFlight("axis left.stick 0 1", "axis left.stick 0 0");
}

TEST_F(DeviceBindingsTest, DualShockWalksAndWorksTheHandMenu) {
    Use<SimulatedDualShock>(Hand::None);
    Do("wait 1");
    // Each row moves the cursor from where the row before left it, so the order matters. The right
    // stick steps like the arrow keys, once for each push. The last row must end on Highlight,
    // because the loop below clicks whatever the cursor is on.
    const std::pair<std::string, const char*> steps[]{
        {"tap left.down", "Micro"},
        {"tap left.up", "Male"},
        {"tap left.left", "Turn"},
        {"tap left.right", "Male"},
        {"tap left.down", "Micro"},
        {"axis right.stick 0 -1\nwait 0.1\naxis right.stick 0 0", "Hide"},
        {"axis right.stick 1 0\nwait 0.1\naxis right.stick 0 0", "Highlight"},
        {"tap left.down", "Ant mode"},
        {"tap left.up", "Highlight"}};
    for (const auto& [action, key] : steps) {
        Do(action + "\nwait 0.1");
        EXPECT_EQ(CursorName(), key) << action;
    }
    // The cursor stays on Highlight, so the first click switches it on and the second, by pressing
    // the stick, switches it off.
    for (const auto& [action, on] : {std::pair{"tap right.a\nwait 0.6", true}, {"tap right.stick\nwait 0.6", false}}) {
        Do(action);
        EXPECT_EQ(Switches().HighlightEnabled().Value(), on) << action;
    }
    Do("tap left.menu\nwait 1\ntap right.a\nwait 0.6");
    EXPECT_FALSE(Switches().HighlightEnabled().Value()) << "A key of the closed menu was clicked";
}

TEST_F(DeviceBindingsTest, DualShockSwitchesPeelsAndFadesASystem) {
    Use<SimulatedDualShock>(Hand::None);
    Do("wait 1");
    // An entry that is not for a system gives null in the cast and so counts as not being there
    // yet.
    const auto onMuscles = [] {
        const auto entry = Cursor().As<Views::UI::InteractiveSystemUiComponent>();
        return entry && entry->SystemType() == Database::SystemType::Muscular;
    };
    // Walks right until the muscles are reached, but at most four steps, so a cursor that never
    // arrives ends in the assertion below and not in an endless loop.
    for (int step = 0; step < 4 && !onMuscles(); ++step) Do("tap left.right\nwait 0.1");
    ASSERT_TRUE(onMuscles()) << CursorName();
    const auto& muscles = *Anatomy().GetSystemModel(Database::SystemType::Muscular);
    Do("tap right.a\nwait 2");
    ASSERT_TRUE(muscles.Active);
    // Copied as a number, since muscles refers to the live model and would already show the new
    // level when compared.
    const int level = muscles.CurrentStructureLevel;
    Do("tap right.b\nwait 1");
    EXPECT_NE(muscles.CurrentStructureLevel, level);
    Do("tap left.y\nwait 1");
    EXPECT_EQ(muscles.CurrentStructureLevel, level);
    // An entry offers its fade key while the hide tool is on.
    Do("tap left.x\nwait 1");
    EXPECT_FALSE(muscles.Faded);
    Switches().HideEnabled().SetValue(true);
    Do("wait 0.6\ntap left.x\nwait 1");
    EXPECT_TRUE(muscles.Faded);
}

TEST_F(DeviceBindingsTest, MoveInEitherHand) {
    Use<SimulatedMove>(Hand::Right);
    ExpectHistoryKeys("tap right.a", "tap right.b", "double-click with right.a");
    ExpectToggleOfMenu("tap right.menu");
    // Switches the monitor off first, so that its being active at the end can only come from the
    // key. The search includes inactive nodes and finds it in either state.
    Find<Presenters::IInfoMonitor>(Inactive::Include)->SetMonitorActive(false, false, {});
    Do("wait 1\nexpect not active \"Info monitor\"\ntap right.back\nwait 1\nexpect active \"Info monitor\"");

    Use<SimulatedMove>(Hand::Left);
    ExpectTeleport("left", "press left.grip", "release left.grip");
    ExpectFlight("press left.grip", "release left.grip");
}

TEST_F(DeviceBindingsTest, WmrPadTakesOneStepAClickAndTheStickFlies) {
    Use<WmrController>(Hand::Right);
    // The side is chosen by x, -0.8 for undo and 0.8 for redo, and the time separates a click of
    // 0.1 from a hold of 0.5, which returns all. The touch starts before the press and ends after
    // it, so the side is known when the pad goes down.
    const auto press = [](const std::string& x, const std::string& time) {
        return "axis right.touchpad " + x + " 0.1\npress right.touchpad.touch\nwait 0.1\nhold right.touchpad " + time +
               "\nrelease right.touchpad.touch";
    };
    ExpectHistoryKeys(press("-0.8", "0.1"), press("0.8", "0.1"), press("-0.8", "0.5"));
    ExpectToggleOfMenu("tap right.menu");
    ExpectFlight("axis right.stick 0 -1", "axis right.stick 0 0");
}

TEST_F(DeviceBindingsTest, ViveTeleportsByTheLeftPadAndGetsTheTurningKeys) {
    // The turning panel is switched off beforehand, so that finding Turn active below shows that
    // setting up this controller brought it back.
    Menu().TogglePanel(MenuPanelType::Rotate, false);
    ViveController vive(Use<SimulatedWand<OpenVrController>>(Hand::Left));
    vive.InitOpenVrInteraction(*mapping);
    Do("wait 2\nexpect active \"Hand menu/Turn\"");
    ExpectToggleOfMenu("tap left.menu");
    ExpectTeleport("left", "press left.touchpad", "release left.touchpad");
    ExpectFlight("press left.touchpad", "release left.touchpad");
}

TEST_F(DeviceBindingsTest, VoiceHearsItsCommandsInAnyCaseWhileEnabled) {
    Subject<std::string> phrases;
    auto& voice = Use<VoiceController>(Hand::None, Observable<std::string>(phrases));
    // The listener writes to this string by reference, so the string is declared first and
    // outlives it. The commands are observed through the log messages they cause.
    std::string answers;
    const Log::Listener listener([&](Log::Level, std::string_view message) { answers += message; });
    // A command counts inside a longer phrase and in any case, so "please SEARCH now" answers
    // Search, while a phrase without a command must log nothing.
    for (const auto& [phrase, answer] :
         {std::pair{"please SEARCH now", "Search"}, {"Select", "Select"}, {"femur", ""}}) {
        phrases.OnNext(phrase);
        // The exchange empties the string as it reads it, so each phrase is judged by its own
        // messages alone.
        EXPECT_EQ(std::exchange(answers, {}), answer) << phrase;
    }
    voice.SetEnabled(false);
    phrases.OnNext("search");
    EXPECT_EQ(answers, "");
}

} // namespace
