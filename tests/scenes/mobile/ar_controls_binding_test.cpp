/*
 * Checks how the phone's controls follow augmented reality. The fixture hands a binding the
 * scene's switcher together with controls made for the test; the tests then toggle AR, let the
 * switcher pass through scanning and waiting for placement, and look at what is shown, usable and
 * reset. A further test follows a blurred background as the main camera changes, and the last one
 * passes states that do not exist.
 */
#include "engine/devices/ar_session.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/blurred_background.h"
#include "mobile_ui/tools/ar_controls_binding.h"
#include "phone_scene_test.h"
#include "vr_ui/widgets/screen/ui_button_toggle.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Mobile::Presenters {
namespace {

using ARState = ARSwitcher::ARState;

class ArControlsTest : public Testing::PhoneSceneTest {
protected:
    // The controls below have initial values, so they all exist before this body passes them on.
    // That includes the toggles map, which ButtonToggle fills while the argument list is being
    // built.
    ArControlsTest() {
        controls = Control("AR controls")
                       .Add<ArControlsBinding>({.arSwitcher = switcher,
                                                .arToggle = ButtonToggle("AR"),
                                                .orientationToggle = ButtonToggle("Lying"),
                                                .arPlaceButton = ButtonToggle("Place"),
                                                .arScaleSlider = slider,
                                                .scanPopUpObject = scan,
                                                .placePopUpObject = place,
                                                .normalModeObjects = {normal},
                                                .arModeObjects = {inAr},
                                                .systemToggle = systems,
                                                .settingsToggle = settings,
                                                .openSearch = search});
        RunFrames(1);
    }
    // Puts a button and its toggle on one new control and keeps the toggle under its name, so that
    // tests can reach it later.
    Ref<UiButtonToggle> ButtonToggle(const std::string& name) {
        Node& node = Control(name);
        toggles[name] = node.Add<UiButtonToggle>({.button = node.Add<Ui::Button>({})});
        return toggles[name];
    }
    bool Usable() const { return systems->IsInteractable() && settings->IsInteractable() && search->IsInteractable(); }

    Ref<ARSwitcher> switcher = Find<ARSwitcher>();
    std::map<std::string, Ref<UiButtonToggle>> toggles;
    // Starts away from 1, so a later value of 1 shows that the binding has set it. Systems starts
    // switched on for the same reason.
    Ref<Ui::Slider> slider = Control("Size").Add<Ui::Slider>({.value = 0.5f});
    Ref<Node> scan = Control("Scan"), place = Control("Tap"), normal = Control("Normal"), inAr = Control("In AR");
    Ref<Ui::Toggle> systems = Toggle("Systems", true), settings = Toggle("Settings");
    Ref<Ui::Button> search = Control("Search").Add<Ui::Button>({});
    Ref<ArControlsBinding> controls;
};

TEST_F(ArControlsTest, TheControlsFollowTheModeAndThePlacingState) {
    EXPECT_TRUE(normal->IsActiveSelf());
    EXPECT_FALSE(inAr->IsActiveSelf());
    EXPECT_FALSE(scan->IsActiveSelf());
    EXPECT_FALSE(place->IsActiveSelf());
    // Nothing has been pressed yet: these are the values the binding sets on its own for the mode
    // outside AR.
    EXPECT_FALSE(toggles["Lying"]->IsOn());
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_FALSE(systems->IsOn()) << "A mode closes the systems panel";

    toggles["AR"]->Toggle();
    RunFrames(2);
    // There is no plane yet, so the switcher stays in scanning and there is nowhere to place the
    // body.
    ASSERT_EQ(switcher->CurrentArState(), ARState::Scanning);
    EXPECT_TRUE(inAr->IsActiveSelf());
    EXPECT_FALSE(normal->IsActiveSelf());
    EXPECT_TRUE(scan->IsActiveSelf());
    EXPECT_FALSE(Usable());
    EXPECT_FALSE(toggles["Place"]->Interactable());

    // Waiting for a tap leaves the main controls as they were, and lets the tap place 300 ms after the key.
    Service<ArSession>().AddPlane(0);
    // The change of state takes an unstated number of frames after the plane appears, so the test
    // waits for the state itself.
    RunUntil([this] { return switcher->CurrentArState() == ARState::WaitingForPlacement; });
    EXPECT_FALSE(scan->IsActiveSelf());
    EXPECT_TRUE(place->IsActiveSelf());
    EXPECT_TRUE(toggles["Place"]->IsOn());
    EXPECT_FALSE(Usable());

    // Out of AR, everything is usable again, standing at full size.
    toggles["Lying"]->SetState(true);
    slider->SetValue(0.3f);
    toggles["AR"]->Toggle();
    RunFrames(2);
    EXPECT_EQ(switcher->CurrentArState(), ARState::NotInAR);
    EXPECT_TRUE(Usable());
    EXPECT_FALSE(place->IsActiveSelf());
    EXPECT_FALSE(toggles["Lying"]->IsOn());
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_TRUE(normal->IsActiveSelf());
}

TEST_F(ArControlsTest, ABlurredBackgroundBlursTheViewThatShows) {
    Node& panel = Control("Panel");
    const Ref<Ui::Image> image = panel.Add<Ui::Image>({});
    const Ref<Ui::BlurredBackground> blur = panel.Add<Ui::BlurredBackground>({.blurSource = Camera::Main()});
    const Ref<Camera> plain = Camera::Main();
    RunFrames(1);
    ASSERT_TRUE(image->GetSprite().texture);
    // The blurred picture is 24 times narrower than the camera's view; a view 1200 pixels wide
    // would give 50.
    EXPECT_EQ(image->GetSprite().texture->Width(), plain->PixelSize().x / 24);

    toggles["AR"]->Toggle();
    RunFrames(2);
    // Nobody hands the new camera to the blur here, so it has to notice the change of main camera
    // by itself, and again on the way back.
    EXPECT_NE(blur->BlurSource(), plain);
    EXPECT_EQ(blur->BlurSource(), Camera::Main()) << "The camera of augmented reality";
    toggles["AR"]->Toggle();
    RunFrames(2);
    EXPECT_EQ(blur->BlurSource(), plain);

    // A hidden image costs no picture.
    const auto texture = image->GetSprite().texture;
    image->SetEnabled(false);
    RunFrames(1);
    // A camera that still had this texture as its target would go on drawing a picture that no one
    // sees.
    for (const Ref<Camera>& camera : FindAll<Camera>()) EXPECT_NE(camera->Target(), texture);
}

TEST_F(ArControlsTest, AStateOutsideTheFourIsRefused) {
    // The casts make values that belong to no state. Both methods have to throw for them, above
    // the range as well as below it, and not quietly leave the controls as they are.
    EXPECT_THROW(controls->ChangePopUps(ARState(7)), std::out_of_range);
    EXPECT_THROW(controls->SetMainUiStateBasedOnArState(ARState(-1)), std::out_of_range);
}

} // namespace
} // namespace Mobile::Presenters
