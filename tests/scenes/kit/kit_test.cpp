/*
 * Works the widgets of a sample panel as a user would and checks what they show, report and play.
 * The fixture builds the panel with a camera in front of it, then drives it in two ways: a ray
 * from the camera finds a widget whose handlers the tests call, as a VR pointer would, and a mouse
 * processor sends screen points through the event system. Many checks depend on time, because
 * presses animate and toggles report late, so the lengths passed to RunFor are part of what is
 * tested.
 */
#include "engine/devices/input.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/audio/audio_container.h"
#include "foundation/audio/audio_handler.h"
#include "foundation/localization/localization_manager.h"
#include "sample_panel.h"
#include "scenes/kit/kit.h"
#include "support/application_test.h"
#include "support/picture_test.h"
#include "vr_input/ui_events/event_system_processor.h"
#include "vr_ui/widgets/sliders/interactive_slider.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

using namespace Views::UI;
using testing::ElementsAre;
using Testing::Recorder;

// Each call makes a clip of its own, so the beep can be told from the keyboard click by its
// pointer. It has 800 zero samples at a rate of 8000, a tenth of a second in mono.
AudioClip::Shared Silence() {
    return std::make_shared<AudioClip>(std::vector<std::int16_t>(800), 8000);
}

/// The sample panel, turned away from the world's axes. Its widgets are worked through whatever a ray finds there.
struct KitTest : Testing::ApplicationTest {
    KitTest() {
        References().audioContainer = NewNode("Sounds").Add<Utils::AudioContainer>(Utils::AudioFilesDictionary{
            {Utils::AudioFiles::Beep2, beep}, {Utils::AudioFiles::KeyboardClick, Silence()}});
        References().audioHandler =
            NewNode("Audio").Add<Utils::AudioHandler>({NewNode("Music").Add<AudioSource>(), speaker});
        // With the root turned, a widget that confuses local and world space gives wrong results.
        // The camera is a child of the root and turns with it, so it still faces the panel.
        root.SetEulerAngles({0, 160, 0});
        root.AddChild("Camera").SetLocalPosition({0, -0.2f, -1}).Add<Camera>();
        RunFrames(2);
    }

    // The name has to belong to a node below the root that carries a T, since both lookups are
    // dereferenced without a check.
    template <class T>
    T& Get(std::string_view name) {
        return *root.FindChild(name)->Get<T>();
    }
    // Gives the widget that the ray from the camera towards the node really meets, which may be
    // another one lying in front. It is null when nothing is hit, or when the hit collider's node
    // has no widget.
    Ref<InteractiveUIElement> Reached(Node& node) {
        const Vec3 eye = Camera::Main()->GetNode().Position();
        const auto hit = Service<Physics>().Raycast({eye, Normalized(node.Position() - eye)});
        return hit ? hit->collider->GetNode().Get<InteractiveUIElement>() : nullptr;
    }
    Vec2 OnScreen(std::string_view name) {
        return Camera::Main()->WorldToScreenPoint(root.FindChild(name)->Position());
    }
    // Presses at one node, moves to the other while held, and releases there. The end is worked
    // out before the press, so a target that moves with the drag, as a slider may, does not shift
    // it. The same name twice makes a press in place.
    void Drag(std::string_view from, std::string_view to) {
        const Vec2 end = OnScreen(to);
        mouse.Process(OnScreen(from), true, {});
        mouse.Process(end, true, {});
        mouse.Process(end, false, {});
        RunFrames();
    }
    // Presses what the ray reaches and not simply the named widget, so a covered key makes the
    // test fail. The wait after each press lets the punch end; a press that comes sooner is
    // ignored.
    void Click(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Reached(*root.FindChild(name))->OnClick();
            RunFor(0.44s);
        }
    }

    // The order of these members matters: field is looked up in root, so root has to be built
    // before it, and beep and speaker are ready by the time the constructor's body hands them to
    // the audio objects.
    EventSystemHelpers::EventSystemProcessor mouse{Ui::EventSystem::Current()};
    AudioClip::Shared beep = Silence();
    AudioSource& speaker = NewNode("Speaker").Add<AudioSource>();
    Node& root = Instantiate("Root", Testing::BuildSamplePanel);
    Ui::InputField& field = Get<Ui::InputField>("Search");
};

TEST_F(KitTest, EveryKeyCanBeReachedUnlessItIsScrolledOutOfSight) {
    std::vector<std::string> unreachable;
    // A widget without a collider cannot be met by a ray and is left out of the count.
    for (const auto& widget : root.GetAllInChildren<InteractiveUIElement>())
        if (widget->GetNode().Get<Collider>() && Reached(widget->GetNode()) != widget)
            unreachable.push_back(widget->GetNode().Name());
    // These are the last two of the five entries in the list, below its visible part at the start.
    EXPECT_THAT(unreachable, ElementsAre("Abdomen", "Spine"));

    // Position 0 is the bottom end of the list, so the last entry comes into view and the first
    // one leaves it.
    Get<Ui::ScrollView>("Files").SetVerticalPosition(0);
    RunFrames();
    EXPECT_TRUE(Reached(*root.FindChild("Spine")));
    // Compared with the entry and not with null, because the ray may meet some other widget at
    // that place.
    EXPECT_NE(Reached(*root.FindChild("Chest CT")), &Get<InteractiveUIElement>("Chest CT"));
}

TEST_F(KitTest, APanelIsOneDrawCallAndCutsNoTextInAnyLanguage) {
    Testing::Picture();
    EXPECT_EQ(Service<Graphics>().Statistics().draws, 2u);
    for (const auto language : Localization::AllLanguages) {
        Await(Localization::LocalizationManager::Instance()->ChangeLanguage(language));
        for (const auto& text : root.GetAllInChildren<Ui::Text>()) EXPECT_TRUE(text->Layout().fits) << text->GetText();
    }
}

TEST_F(KitTest, AButtonRisesTintsBeepsAndPunches) {
    auto& save = Get<InteractiveMenuButton>("Save");
    const Recorder clicks(save.OnClickAsObservable());
    save.OnGazeOn();
    RunFor(0.42s);
    EXPECT_EQ(save.GetNode().LocalPosition().z, Theme::KeyRise);
    EXPECT_EQ(save.Content()->GetColor(), Theme::Accent);

    save.OnClick();
    EXPECT_THAT(speaker.PlayingClips(), ElementsAre(beep));
    // By now the key is close to its deepest point, and the punch is still running.
    RunFor(0.2s);
    EXPECT_NEAR(save.GetNode().LocalPosition().z, Theme::KeyPunch, 0.1f);
    EXPECT_EQ(Reached(save.GetNode()), &save) << "the pointer stays on a key that is pushed in";
    save.OnClick();
    // Still one: the second press came 0.2 s after the first, during the punch, and was dropped.
    EXPECT_EQ(clicks.values.size(), 1u);

    save.OnGazeOff();
    RunFor(1s);
    EXPECT_EQ(save.GetNode().LocalPosition().z, 0);
    EXPECT_EQ(save.Content()->GetColor(), Colors::White);
    // A touch counts as a press by itself, without a gaze or a click before it.
    save.OnTouchOn();
    EXPECT_EQ(clicks.values.size(), 2u);
}

TEST_F(KitTest, ALockedButtonIsGreyAndSilentEvenIfLockedUnderThePointer) {
    auto& save = Get<InteractiveMenuButton>("Save");
    const Recorder clicks(save.OnClickAsObservable());
    save.OnGazeOn();
    // The lock follows soon after the gaze begins, so a hover tint that went on running would
    // leave the wrong colour a second later.
    RunFrames(2);
    save.SetInteractable(false);
    RunFor(1s);
    save.OnClick();
    save.OnTouchOn();
    EXPECT_EQ(save.Content()->GetColor(), Colors::Grey);
    EXPECT_EQ(save.Text()->GetColor(), Colors::Grey);
    EXPECT_TRUE(clicks.values.empty());
    EXPECT_FALSE(speaker.IsPlaying());

    auto& load = Get<InteractiveMenuButton>("Load");
    // Load was built locked. If it had remembered grey as its normal colour, it would go back to
    // grey when the gaze leaves.
    load.SetInteractable(true);
    load.OnGazeOn();
    load.OnGazeOff();
    RunFor(1s);
    EXPECT_EQ(load.Content()->GetColor(), Colors::White) << "locked from the start, it has not taken grey for its own";
}

TEST_F(KitTest, AToggleLightsAtOnceActsLaterAndTurnsItsGroupOff) {
    auto &slice = Get<InteractiveMenuToggle>("Slice"), &labels = Get<InteractiveMenuToggle>("Labels");
    const Recorder sliced(slice.OnValueChangedAsObservable()), labelled(labels.OnValueChangedAsObservable());
    // Slice is on at the start and shares a group with Labels, so this one click has to change
    // both.
    labels.OnClick();
    RunFor(0.06s);
    EXPECT_EQ(labels.Content()->GetColor(), Theme::Accent);
    EXPECT_EQ(slice.Content()->GetColor(), Theme::Text);
    // The report comes between 0.38 s (0.06 + 0.32) and 0.42 s after the click, while the colours
    // had already changed by 0.06 s.
    RunFor(0.32s);
    EXPECT_TRUE(labelled.values.empty());
    RunFor(0.04s);
    EXPECT_THAT(labelled.values, ElementsAre(true));
    EXPECT_THAT(sliced.values, ElementsAre(false));

    labels.ToggleGroup()->SetAllowSwitchOff(false);
    Click({"Labels"});
    // Slice goes on without a report of its own, as sliced gains no value, but Labels still
    // reports once that the group turned it off.
    slice.SetClicked(true, false, false);
    RunFor(1s);
    EXPECT_TRUE(slice.IsOn());
    EXPECT_THAT(labelled.values, ElementsAre(true, false));
    EXPECT_THAT(sliced.values, ElementsAre(false));
}

TEST_F(KitTest, ASliderOnATurnedPanelComesToTheHeldPointAndRests) {
    auto& music = Get<InteractiveScroller>("Music");
    Ui::RectTransform& rail = *music.GetNode().FindChild("Rail")->Get<Ui::RectTransform>();
    const Recorder values(music.OnValueChangedAsObservable());
    // Measured from the middle, 0.31 of the width is 0.81 along the rail, and the slider settles
    // on 0.8. The other two offsets put the point off the rail's line, so only the place along it
    // may count.
    const Vec3 point = rail.GetNode().TransformPoint({rail.Size().x * 0.31f, 10, -6});
    for (int step = 0; step < 20; ++step) music.OnHold(point);
    EXPECT_NEAR(music.Slider()->Value(), 0.8f, 1e-4f);
    // Four reports lead from 0.6 to 0.8, on average 0.05 each. The rest of the twenty holds report
    // nothing, so a slider at rest stays quiet.
    EXPECT_EQ(values.values.size(), 4u);
    EXPECT_EQ(Get<Ui::Text>("Percent").GetText(), "80");
}

TEST_F(KitTest, TheEventSystemWorksTheRangeSliderAndTheListButNotTheSteppedSlider) {
    // The handle starts at 70 in a range of 0 to 100 and is dropped on the middle of the slider,
    // which is 50.
    Drag("High handle", "Window");
    EXPECT_NEAR(Get<Ui::RangeSlider>("Window").Values().high, 50, 0.1f);
    // The last argument is the scroll movement; this one is large enough to take the list to its
    // end.
    mouse.Process(OnScreen("Head MR"), false, {0, -20});
    EXPECT_EQ(Get<Ui::ScrollView>("Files").VerticalPosition(), 0);
    // A press in the middle would bring the value near 0.5 if the event system could move this
    // slider.
    Drag("Music", "Music");
    EXPECT_EQ(Get<Ui::Slider>("Music").Value(), 0.6f);

    // A list's bar is the VR pointer's.
    Node& bar = *root.FindChild("Files")->FindChild("Scroll bar");
    const Vec2 onBar = Camera::Main()->WorldToScreenPoint(bar.Position());
    mouse.Process(onBar, true, {});
    mouse.Process(onBar + Vec2(0, 40), true, {});
    mouse.Process(onBar + Vec2(0, 40), false, {});
    EXPECT_EQ(Get<Ui::ScrollView>("Files").VerticalPosition(), 0);

    Click({"Search"});
    Drag("Title", "Title");
    EXPECT_FALSE(Service<Input>().IsCapturingText()) << "a press on the plate gives the shortcut keys back";
}

TEST_F(KitTest, AListsBarLightsUnderThePointerAndItsHandleComesToTheHeldPoint) {
    Node& bar = *root.FindChild("Files")->FindChild("Scroll bar");
    const auto widget = Reached(bar).As<InteractiveScrollBar>();
    ASSERT_TRUE(widget);
    Ui::ScrollView& list = Get<Ui::ScrollView>("Files");
    Ui::Image& handle = *bar.FindChild("Handle")->Get<Ui::Image>();
    widget->OnGazeOn();
    RunFor(0.6s);
    EXPECT_EQ(handle.GetColor(), Theme::Accent);

    const float length = bar.Get<Ui::RectTransform>()->Size().y;
    const Vec3 middle = bar.TransformPoint({0, 0, -2});
    for (int step = 0; step < 40; ++step) widget->OnHold(middle);
    EXPECT_NEAR(list.VerticalPosition(), 0.5f, 0.03f);
    // The bar's origin is its middle, since a hold there gives 0.5. A whole length down is
    // therefore half a bar beyond the lower end, and the position has to stop at exactly 0.
    const Vec3 bottom = bar.TransformPoint({0, -length, -2});
    for (int step = 0; step < 40; ++step) widget->OnHold(bottom);
    EXPECT_EQ(list.VerticalPosition(), 0);

    widget->OnGazeOff();
    RunFor(0.6s);
    EXPECT_EQ(handle.GetColor(), Theme::TextMuted.WithAlpha(0.7f));
}

TEST_F(KitTest, AnIconTogglesPictureShowsItsStateHoweverThatWasSet) {
    auto& toggle = Kit::MenuIconToggle(Kit::Panel(NewNode("Holder"), "Body", {}), "Lay down",
                                       {.icon = "accessibility_new"}, "airline_seat_flat");
    RunFrames();
    const Renderer& picture = *toggle.GetNode().FindChild("Picture")->Get<SpriteRenderer>();
    // The first two numbers are the size of the shown part, half the texture's width, and the
    // third is where it starts: 0 shows the first icon, 0.5 the second.
    const auto tile = [&picture] { return picture.Properties().GetVector("_Offset"); };
    EXPECT_EQ(tile(), Vec4(0.5f, 1, 0, 0));
    toggle.OnClick();
    // No frame has run since the click, so the picture has to change within the call itself.
    EXPECT_EQ(tile(), Vec4(0.5f, 1, 0.5f, 0));
    RunFor(0.5s);
    toggle.SetClicked(false, true, false);
    RunFor(0.1s); // The flash's refresh.
    EXPECT_EQ(tile(), Vec4(0.5f, 1, 0, 0));
    toggle.SetClickEnabled(false);
    // Clicks are disabled, yet a state mirrored from elsewhere still has to change the picture.
    toggle.Mirror(true);
    EXPECT_EQ(tile(), Vec4(0.5f, 1, 0.5f, 0));
}

TEST_F(KitTest, TheKeyboardTypesInThreeLayersAndEditsATextThatWasSet) {
    auto& keyboard = Get<Views::Keyboard::InteractiveKeyboard>("Keyboard");
    const Recorder ends(field.EndEdit());
    // Shift stays on until it is pressed again, which is why E gives a small letter. The symbol
    // layer works the same way: W gives a question mark in it, and Č a letter after it.
    Click({"Search", "Key Shift", "Key Ž", "Key Shift", "Key E", "Key Symbols", "Key W", "Key Symbols", "Key Č"});
    EXPECT_EQ(field.GetText(), "Že?č");
    // Backspace takes off the whole letter č, which is two bytes in UTF-8.
    Click({"Key Backspace", "Key Space"});
    EXPECT_EQ(Get<Ui::Text>("Typed").GetText(), "Že? ");

    keyboard.SetText("kůň");
    Click({"Key Backspace"});
    // Pressed directly, without the wait in Click, so that the next press of L falls within the
    // punch.
    Get<InteractiveUIElement>("Key L").OnClick();
    Click({"Key L", "Key Enter"});
    EXPECT_THAT(ends.values, ElementsAre("kůl")) << "a second press within the punch types nothing";
    EXPECT_FALSE(keyboard.GetNode().IsActiveSelf());
    EXPECT_FALSE(Service<Input>().IsCapturingText());

    Click({"Search clear"});
    EXPECT_EQ(field.GetText(), "");
}

TEST_F(KitTest, ThePhysicalKeyboardTypesAlongsideAndSilencesTheShortcuts) {
    Input& input = Service<Input>();
    const Recorder ends(field.EndEdit());
    Click({"Search"});
    // The state of a key and the text it types are fed in separately, so both are needed to act
    // like a real keyboard.
    input.Press(KeyCode::W);
    input.Type("w");
    RunFrames();
    // While the field takes text, a pressed key does not read as held, so typing a w triggers no
    // shortcut.
    EXPECT_FALSE(input.Key(KeyCode::W).held);

    Drag("Key A", "Key A"); // To the event system this is a press elsewhere, but it does not end the edit.
    Click({"Key A"});

    input.Type("ñ");
    input.Press(KeyCode::Return);
    RunFrames(3);
    // There is one a, from the Click: the mouse press on the same key typed nothing.
    EXPECT_THAT(ends.values, ElementsAre("wañ"));
    EXPECT_FALSE(root.FindChild("Keyboard")->IsActiveSelf());
}

TEST_F(KitTest, APagedTextOffersOnlyThePagesThatExist) {
    auto& pages = Get<InteractivePageableTextField>("Description");
    // Sums up the pager as the user sees it: "<4 / 5>" has both arrows, and a hidden arrow or
    // count leaves its part empty.
    const auto shown = [&] {
        const auto visible = [&](const char* name) { return root.FindChild(name)->IsActiveInHierarchy(); };
        return fmt::format("{}{}{}", visible("Previous page") ? "<" : "",
                           visible("Page count") ? Get<Ui::Text>("Page count").GetText() : "",
                           visible("Next page") ? ">" : "");
    };
    EXPECT_EQ(shown(), "1 / 3>") << "set before the first frame";
    std::string text = "line";
    // Adds one line at a time until there is a fifth page. MaxPage has to be right straight after
    // SetContent, as no frame runs in the loop.
    for (pages.SetContent(text); pages.MaxPage() < 5; pages.SetContent(text += "\nline")) {
    }
    EXPECT_EQ(shown(), "1 / 5>");
    RunFrames();
    Click({"Next page", "Next page", "Next page"});
    EXPECT_EQ(shown(), "<4 / 5>");
    Click({"Next page"});
    EXPECT_EQ(shown(), "<5 / 5");

    pages.SetFontSize({}, -4);
    // The page on view was the fifth, which no longer exists, so the last of the four that remain
    // is shown.
    EXPECT_EQ(shown(), "<4 / 4");
    pages.SetContent("short");
    // A single page needs neither arrows nor a count.
    EXPECT_EQ(shown(), "");
}

} // namespace
