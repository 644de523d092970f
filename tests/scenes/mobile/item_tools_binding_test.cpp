/*
 * Drives the phone's item tools through their toggles and checks both directions: a toggle changes
 * a module, and a module changed some other way brings the toggle back in line. The fixture builds
 * the controls, then hands them to an ItemToolsBinding together with the input handler's own
 * function stack and settings. Tests therefore read results in three places: the modules, the
 * controls and the undo list. A frame is run before controls are expected to have followed a
 * module.
 */
#include "mobile/camera/camera_setup.h"
#include "mobile/commands/func_commands.h"
#include "mobile/input/input_handler.h"
#include "mobile_ui/tools/item_tools_binding.h"
#include "phone_scene_test.h"
#include "vr_ui/widgets/screen/long_click_button.h"

using namespace Engine;

namespace Mobile::Presenters {
namespace {

using Database::SystemType;
using Modules::IInverseFadeModule;
using Modules::IIsolateModule;

// The controls are built by the member initialisers, which run before the constructor's body, so
// the body can already pass them to the binding.
class ItemToolsTest : public Testing::PhoneSceneTest {
protected:
    ItemToolsTest() {
        auto& input = *Find<InputHandler>();
        stack = &input.FunctionStack();
        settings = &input.Settings();
        tools = Control("Tools").Add<ItemToolsBinding>({.moduleProviderFactory = Factory(),
                                                        .functionStack = stack,
                                                        .inputSettings = settings,
                                                        .cameraSetup = Find<::UI::CameraSetup>(),
                                                        .hide = hide,
                                                        .fade = fade,
                                                        .isolateToggle = isolate,
                                                        .fadeOthersToggle = fadeOthers,
                                                        .centerToggle = center,
                                                        .doubleClickToggle = doubleClick,
                                                        .undoAll = undo,
                                                        .systemToggle = systems,
                                                        .settingsToggle = settingsToggle,
                                                        .specialBonecSystemToggle = regions,
                                                        .searchEnabled = [this] { return searching; },
                                                        .closeSystemsPanel = [this] { ++systemsPanelClosed; }});
        // The first test reads the undo button's state straight away, so the frames the binding
        // needs to settle must pass here.
        RunFrames(2);
    }
    bool Hidden(std::string_view name) { return View(name)->IsHidden(); }

    FunctionsStack::FunctionStack* stack = nullptr;
    InputHandlerSettings* settings = nullptr;
    Ref<Ui::Toggle> hide = Toggle("Hide"), fade = Toggle("Fade"), isolate = Toggle("Isolate"),
                    fadeOthers = Toggle("Fade others"), center = Toggle("Center"), doubleClick = Toggle("Double"),
                    systems = Toggle("Systems"), settingsToggle = Toggle("Settings");
    Ref<LongClickButton> undo = Control("Undo").Add<LongClickButton>({});
    // Must stay above regions: members are initialised in the order of declaration, and regions is
    // built inside this row.
    Ref<Node> regionsRow = Control("Regions row");
    Ref<Ui::Toggle> regions = Ui::AddRect(*regionsRow, "Regions").Add<Ui::Toggle>({});
    Ref<ItemToolsBinding> tools;
    // The binding's callbacks capture this and read the field when called, so a test can open the
    // search after the binding has been made.
    bool searching = false;
    int systemsPanelClosed = 0;
};

TEST_F(ItemToolsTest, HideAndFadeGoOntoTheSharedStackAndFollowItsUndo) {
    EXPECT_FALSE(undo->GetNode().IsActiveSelf()) << "Undo shows only with entries";
    hide->SetIsOn(true);
    EXPECT_EQ(stack->UndoCount(), 0u) << "Nothing is selected";
    // Put back without notifying, so that switching it on below is a change again and no unhiding
    // is requested in between.
    hide->SetIsOn(false, Ui::Notify::No);

    Select("Left femur");
    RunFrames(1);
    hide->SetIsOn(true);
    fade->SetIsOn(true);
    RunFrames(1);
    EXPECT_TRUE(Hidden("Left femur"));
    EXPECT_TRUE(View("Left femur")->IsFaded());
    EXPECT_EQ(stack->UndoCount(), 2u);
    EXPECT_TRUE(undo->GetNode().IsActiveSelf());

    // One of the two entries is undone by the button and the other on the stack itself. Both work
    // on the same list, so 2 entries become 0 and the button goes away.
    undo->Click();
    stack->Undo();
    RunFrames(1);
    EXPECT_FALSE(Hidden("Left femur"));
    EXPECT_FALSE(hide->IsOn()) << "The toggles follow the modules";
    EXPECT_FALSE(fade->IsOn());
    EXPECT_FALSE(undo->GetNode().IsActiveSelf());
}

TEST_F(ItemToolsTest, EndingAnIsolationWithoutItsToggleFreesTheToolsItLocked) {
    Select("Left femur");
    RunFrames(1);
    isolate->SetIsOn(true);
    RunFrames(1);
    EXPECT_EQ(Get<IIsolateModule<Item>>()->IsolatedObject(), View("Left femur"));
    for (const auto& tool : {hide, fade, fadeOthers}) EXPECT_FALSE(tool->IsInteractable());
    EXPECT_FALSE(systems->GetNode().IsActiveSelf());
    EXPECT_FALSE(settingsToggle->GetNode().IsActiveSelf());
    EXPECT_TRUE(regionsRow->IsActiveSelf()) << "A bone alone offers its regions";

    // As a double tap on nothing, or the held undo, ends it.
    Get<IIsolateModule<Item>>()->SetIsolatedObject(nullptr);
    // The toggle itself is never touched here. The binding has to notice within this frame that
    // the module isolates nothing, and release what the toggle had locked.
    RunFrames(1);
    EXPECT_FALSE(isolate->IsOn());
    for (const auto& tool : {hide, fade, fadeOthers}) EXPECT_TRUE(tool->IsInteractable());
    EXPECT_TRUE(systems->GetNode().IsActiveSelf());
    EXPECT_TRUE(settingsToggle->GetNode().IsActiveSelf());
    EXPECT_FALSE(regionsRow->IsActiveSelf());

    // While the search is open its own pick isolates; the toggle only locks the tools.
    searching = true;
    isolate->SetIsOn(true);
    EXPECT_FALSE(Get<IIsolateModule<Item>>()->IsolatedObject());
    EXPECT_FALSE(hide->IsInteractable());
}

TEST_F(ItemToolsTest, SwitchingFadeOthersOffEndsItEvenWhenItsCommandIsGone) {
    Select("Left femur");
    RunFrames(1);
    fadeOthers->SetIsOn(true);
    EXPECT_EQ(Get<IInverseFadeModule<Item>>()->InverseFadedObject(), View("Left femur"));
    // The held undo puts the structures back and forgets the list; fade-others stays.
    Get<Modules::IResetModule>()->ResetEditedItems();
    // Empties the undo list, so the command that began fade-others can no longer be undone.
    // Switching the toggle off then has to end it in the module directly.
    stack->Reset(false, false);
    RunFrames(1);
    EXPECT_TRUE(fadeOthers->IsOn());
    fadeOthers->SetIsOn(false);
    EXPECT_FALSE(Get<IInverseFadeModule<Item>>()->InverseFadedObject());

    // Undone with the undo key, the toggle follows, and switching it off again changes nothing.
    Select("Left femur");
    fadeOthers->SetIsOn(true);
    stack->Undo();
    RunFrames(1);
    EXPECT_FALSE(fadeOthers->IsOn());
    // The toggle went off by following the module, which must not count as a user's action and add
    // a new entry.
    EXPECT_EQ(stack->UndoCount(), 0u);
}

TEST_F(ItemToolsTest, ASystemSwitchedOffTakesOnlyTheEditsOfItsOwnStructuresFromTheLists) {
    Switch(SystemType::Muscular, true);
    for (const auto* name : {"Left frontalis", "Left femur"}) {
        Select(name);
        RunFrames(1);
        hide->SetIsOn(true);
        // Silent again: a notifying switch would ask to unhide the structure, and a toggle left on
        // would make the next SetIsOn(true) no change at all.
        hide->SetIsOn(false, Ui::Notify::No);
    }
    Select("Left femur");
    RunFrames(1);
    fade->SetIsOn(true);
    ASSERT_EQ(stack->UndoCount(), 3u);
    Switch(SystemType::Muscular, false);
    // The three entries are two hides and a fade. The muscle's hide leaves with its system, which
    // leaves one hide and one fade, both of the femur.
    const auto hides = stack->GetUndoFunctions<FuncCommands::SetHiddenFuncCommand>();
    ASSERT_EQ(hides.size(), 1u);
    EXPECT_EQ(hides[0]->GetItem(), View("Left femur"));
    EXPECT_EQ(stack->GetUndoFunctions<FuncCommands::SetFadedFuncCommand>().size(), 1u);
}

TEST_F(ItemToolsTest, TheTapModesFollowTheirToggles) {
    // settings points at the input handler's own object, and no frame runs in this test: the
    // binding must write the mode within the SetIsOn call.
    EXPECT_EQ(settings->doubleTapMode, DoubleTapMode::Focus);
    doubleClick->SetIsOn(true);
    EXPECT_EQ(settings->doubleTapMode, DoubleTapMode::Hide);
    center->SetIsOn(true);
    EXPECT_EQ(settings->tapMode, TapMode::Center);
    center->SetIsOn(false);
    EXPECT_EQ(settings->tapMode, TapMode::Select);
}

} // namespace
} // namespace Mobile::Presenters
