#include "anatomy_data/current_content.h"
#include "engine/devices/ar_session.h"
#include "engine/devices/input.h"
#include "engine/devices/system_info.h"
#include "engine/devices/touch.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/rect_transform.h"
#include "mobile/camera/camera_setup.h"
#include "mobile/modules/mobile_model_loader_module.h"
#include "mobile/modules/mobile_module_provider.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"
#include "mobile_ui/ui/infomonitor_toggle_controller.h"
#include "mobile_ui/ui/swipe_panel.h"
#include "mobile_ui/ui_spawner_controller.h"
#include "scenes/application_node.h"
#include "scenes/mobile/main_ar_scene.h"
#include "support/world_test.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Mobile::Presenters {
namespace {

/// The phone's scene with its own interface, on a phone in portrait.
class MobileUiPresenterTest : public Testing::WorldTest {
protected:
    using Item = Modules::Item;

    explicit MobileUiPresenterTest(glm::ivec2 screen = {1080, 2340}, float dpi = 420) {
        Service<Input>().SetScreenSize(screen);
        Service<Graphics>().SetScreenSize(screen);
        Service<SystemInfo>().SetScreenDpi(dpi);
        Service<Database::CurrentContent>().SetFolder(Database::ContentPack::DefaultFolder().parent_path() / "builtin");
        Scenes::EnsureApplicationNode();
        world->RegisterScene(Scenes::MobileSceneName, Scenes::BuildMainArScene);
        Await(world->LoadScene(Scenes::MobileSceneName));
        RunUntil([] { return Find<UISpawnerController>()->UiPresenter() != nullptr; });
        presenter = Find<MobileUiPresenter>();
    }
    const MobileUiTemplate& Ui() const { return presenter->Template(); }
    Vec2 InfoPanel() const { return Ui().infoPanel.infoMonitor->AnchoredPosition(); }
    float MaskOffset() const {
        const auto& placement = Ui().infoPanel.infoPanelMask->GetPlacement();
        return placement.position.y - placement.size.y / 2;
    }

    template <class Module>
    static std::shared_ptr<Module> Get() {
        return Find<Modules::MobileModuleProvider>()->Provider().GetModule<Module>();
    }
    static void Select(std::string_view name) {
        const auto database = Get<::Modules::IAnatomyDatabaseModule>();
        auto& loader = static_cast<Modules::MobileModelLoaderModule&>(
            *Get<Common::Modules::IModelLoaderModule<Models::MobileAnatomyModel>>());
        for (const auto& [id, item] :
             database->GetItemsForDatabaseType(Get<::Modules::ISystemsModule>()->ActiveDatabaseType()))
            if (item.ReadableId == name)
                Get<::Modules::ISelectionModule<Item>>()->SetSelectedObject(loader.ResolveItem(id));
    }

    Ref<MobileUiPresenter> presenter;
};

TEST_F(MobileUiPresenterTest, TheInfoPanelRisesOpensAndSwipesShutAboveTheBar) {
    ASSERT_EQ(presenter->UiMode(), UiMode::Phone);
    EXPECT_EQ(InfoPanel(), MobileUiPresenter::InfoPanelOffPos);
    Select("Left femur");
    RunFor(600ms);
    EXPECT_EQ(InfoPanel(), MobileUiPresenter::InfoPanelMidPos);
    EXPECT_EQ(Ui().mainPanels.bottomPanel->AnchoredPosition(), Vec2(0, 160));
    EXPECT_FLOAT_EQ(MaskOffset(), 285);

    Ui().infoPanel.infoMonitorToggle->SetIsOn(true);
    RunFor(600ms);
    EXPECT_EQ(InfoPanel(), MobileUiPresenter::InfoPanelOnPos);
    EXPECT_FLOAT_EQ(MaskOffset(), 0);

    // Dragged down to below -320 and let go, it closes to the name; above that it opens again. The key follows, so
    // that one tap on it always does what it shows.
    auto& swipe = *Ui().infoPanel.swipePanel;
    Ui::Toggle& open = *Ui().infoPanel.infoMonitorToggle;
    swipe.PanGestureExecuted({.state = UI::PanGesture::State::Executing, .deltaY = -200});
    swipe.PanGestureExecuted({.state = UI::PanGesture::State::Ended});
    RunFor(400ms);
    EXPECT_EQ(InfoPanel(), MobileUiPresenter::InfoPanelMidPos);
    EXPECT_FALSE(open.IsOn());
    swipe.PanGestureExecuted({.state = UI::PanGesture::State::Executing, .deltaY = 150});
    swipe.PanGestureExecuted({.state = UI::PanGesture::State::Ended});
    RunFor(400ms);
    EXPECT_EQ(InfoPanel(), MobileUiPresenter::InfoPanelOnPos);
    EXPECT_TRUE(open.IsOn());
    open.SetIsOn(false);
    RunFor(600ms);
    EXPECT_EQ(InfoPanel(), MobileUiPresenter::InfoPanelMidPos);
}

TEST_F(MobileUiPresenterTest, AugmentedRealityPutsTheInfoPanelAwayWhileTheBodyIsAway) {
    Select("Left femur");
    RunFor(600ms);
    ASSERT_EQ(InfoPanel(), MobileUiPresenter::InfoPanelMidPos);
    // The systems panel, which the switch closes, would bring it back.
    Ui().systems.systemToggle->SetIsOn(true);
    RunFor(600ms);
    Find<ARSwitcher>()->ChangeARMode(true);
    RunFor(600ms);
    EXPECT_FALSE(Ui().systems.systemToggle->IsOn());
    EXPECT_EQ(InfoPanel(), MobileUiPresenter::InfoPanelOffPos);
    EXPECT_EQ(Ui().mainPanels.bottomPanel->AnchoredPosition(), MobileUiPresenter::BottomPanelOffPos);
}

// The finger that places the body on the floor is the placement's: its tap selects nothing and lets go of nothing, so
// the panel that the placement brings back still has the structure to show.
TEST_F(MobileUiPresenterTest, TheTapThatPlacesTheBodyKeepsTheSelectionAndItsPanelReturns) {
    Select("Left femur");
    RunFor(600ms);
    const auto selection = Get<::Modules::ISelectionModule<Item>>();
    const Ref<Item> femur = selection->SelectedObject();
    ASSERT_TRUE(femur);
    auto& switcher = *Find<ARSwitcher>();
    switcher.ChangeARMode(true);
    Service<ArSession>().AddPlane(0);
    RunFor(600ms);
    ASSERT_EQ(switcher.CurrentArState(), ARSwitcher::ARState::WaitingForPlacement);
    ASSERT_EQ(InfoPanel(), MobileUiPresenter::InfoPanelOffPos);
    // The place key lets taps place 300 ms after it comes on.
    RunFor(400ms);

    // A finger's tap, as short as a tap is.
    const Vec2 floor = Vec2(Service<Input>().ScreenSize()) * Vec2(0.5f, 0.4f);
    Service<Touchscreen>().PressFinger(0, floor);
    RunFrames(2);
    Service<Touchscreen>().LiftFinger(0, floor);
    RunFrames(2);
    ASSERT_EQ(switcher.CurrentArState(), ARSwitcher::ARState::Placed);
    EXPECT_EQ(selection->SelectedObject(), femur);
    RunFor(600ms);
    EXPECT_EQ(InfoPanel(), MobileUiPresenter::InfoPanelMidPos);
    EXPECT_EQ(Ui().mainPanels.bottomPanel->AnchoredPosition(), presenter->BottomPanelOnPos());
    // The size slider comes up in the bar, which rises for the structure meanwhile.
    const Node& slider = Ui().arUiElements.arScaleSlider->GetNode();
    EXPECT_NEAR(slider.Position().y, slider.Parent()->FindChild("Slider shown")->Position().y, 1e-3f);

    // Once the placing is over, a tap beside the body lets the structure go, as in the plain view.
    RunFor(400ms);
    const Vec2 beside = Vec2(Service<Input>().ScreenSize()) * Vec2(0.1f, 0.4f);
    Service<Touchscreen>().PressFinger(0, beside);
    RunFrames(2);
    Service<Touchscreen>().LiftFinger(0, beside);
    RunFrames(2);
    EXPECT_FALSE(selection->SelectedObject());
}

TEST_F(MobileUiPresenterTest, SearchAndCreditsPutThePanelsAwayAndBringThemBackAsTheyWere) {
    Ui::Toggle& systems = *Ui().systems.systemToggle;
    systems.SetIsOn(true);
    RunFor(600ms);
    EXPECT_EQ(Ui().systems.systemsPanel->AnchoredPosition(), MobileUiPresenter::SystemPanelOnPos);
    presenter->ToggleMainPanels(false);
    EXPECT_FALSE(systems.IsOn());
    presenter->ToggleMainPanels(true);
    EXPECT_TRUE(systems.IsOn());

    // The search closes the systems without a second slide, and they stay closed after it.
    Ui().search.openSearch->Click();
    EXPECT_TRUE(presenter->SearchEnabled());
    EXPECT_FALSE(systems.IsOn());
    RunFor(600ms);
    EXPECT_EQ(Ui().search.searchPanel->AnchoredPosition(), MobileUiPresenter::SearchPanelOnPos);
    EXPECT_EQ(Ui().mainPanels.upPanel->AnchoredPosition(), MobileUiPresenter::HeaderPanelOffPos);
    presenter->CloseSearch();
    RunFor(600ms);
    EXPECT_FALSE(systems.IsOn());
    EXPECT_EQ(Ui().systems.systemsPanel->AnchoredPosition(), MobileUiPresenter::SystemPanelOffPos);
    EXPECT_EQ(Ui().mainPanels.upPanel->AnchoredPosition(), MobileUiPresenter::HeaderPanelOnPos);

    // The credits end with the build, and opening them lets the isolate toggle go while the structure stays alone.
    Select("Left femur");
    RunFrames(2);
    Ui().itemTools.isolateToggle->SetIsOn(true);
    RunFrames(2);
    Ui().credits.openCredits->Click();
    EXPECT_FALSE(Ui().itemTools.isolateToggle->IsOn());
    EXPECT_TRUE(Get<Modules::IIsolateModule<Item>>()->IsolatedObject());
    RunFor(600ms);
    EXPECT_EQ(Ui().credits.creditsPanel->AnchoredPosition(), MobileUiPresenter::CreditsPanelOnPos);
}

class TabletUiPresenterTest : public MobileUiPresenterTest {
protected:
    TabletUiPresenterTest() : MobileUiPresenterTest({2560, 1600}, 320) {}
};

TEST_F(TabletUiPresenterTest, TheNamesCardSlidesThePanelInAndTurnsTheLensAside) {
    ASSERT_EQ(presenter->UiMode(), UiMode::Tablet);
    const auto& anchors = Ui().tabletAnchors;
    Ui::Toggle& card = *Ui().infoPanel.infomonitorToggleController->GetNode().Get<Ui::Toggle>();
    EXPECT_FALSE(card.IsInteractable());
    Select("Left femur");
    RunFor(600ms);
    EXPECT_TRUE(card.IsInteractable());
    EXPECT_EQ(InfoPanel(), anchors.infoMonitorOffAnchor->AnchoredPosition());
    card.SetIsOn(true);
    RunFor(600ms);
    EXPECT_EQ(InfoPanel(), anchors.infoMonitorOnAnchor->AnchoredPosition());
    const Camera& lens = Find<::UI::CameraSetup>()->Camera();
    EXPECT_FLOAT_EQ(lens.LensShift().x, -0.15f);
    // Augmented reality's hiding leaves the panel to the card, which shows it still.
    presenter->SetInfomonitorVisibility(false);
    RunFor(600ms);
    EXPECT_EQ(InfoPanel(), anchors.infoMonitorOnAnchor->AnchoredPosition());
    card.SetIsOn(false);
    RunFor(600ms);
    EXPECT_EQ(InfoPanel(), anchors.infoMonitorOffAnchor->AnchoredPosition());
    EXPECT_FLOAT_EQ(lens.LensShift().x, 0);
}

} // namespace
} // namespace Mobile::Presenters
