/*
 * Builds the phone and the tablet interface from their templates and checks the result without
 * running a frame. Each test loops over both shapes: it builds one into the active scene, takes
 * the filled-in template from the presenter on the root, and inspects the controls that the
 * template points to. One test looks for missing controls and half-wired system rows, one compares
 * panel sizes with the presenter's fixed off-screen positions, and one looks for see-through
 * graphics that would swallow taps. The two that measure must update the root's layout before they
 * read a size.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/graphic.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"
#include "scenes/application_node.h"
#include "scenes/mobile/mobile_ui_templates.h"
#include "support/world_test.h"

using namespace Engine;

namespace Scenes {
namespace {

using Mobile::Presenters::MobileUiPresenter;
using Mobile::Presenters::MobileUiTemplate;
using Mobile::Presenters::UiMode;

// No scene is loaded and no content folder is set here: the tests need only a world with an active
// scene to hang the interface on.
class MobileUiTemplatesTest : public Testing::WorldTest {
protected:
    // Runs after the base class has set up the world and before a test body builds a shape, so the
    // application node is there by the time the builders run.
    MobileUiTemplatesTest() { EnsureApplicationNode(); }

    // Returns a reference to the template that the presenter holds, not a copy, so it is good only
    // while that presenter's node lives. The tests call this twice, and nothing here removes the
    // first interface before the second is built. Reach controls through the returned template,
    // therefore, and not by searching the scene, which could find the other shape's.
    const MobileUiTemplate& Build(UiMode mode) {
        Scene& scene = world->ActiveScene();
        Node& root = mode == UiMode::Tablet ? BuildTabletUi(scene) : BuildPhoneUi(scene);
        return root.Get<MobileUiPresenter>()->Template();
    }
};

/// Every control that some binding needs, by name; the ones that a shape does without are left out.
std::vector<std::pair<std::string, bool>> Presence(const MobileUiTemplate& ui, UiMode mode) {
    // Decides which of the two extra groups at the end is added to the shared list.
    const bool tablet = mode == UiMode::Tablet;
    // These are needed in both shapes. Each entry pairs a name with whether the reference is set,
    // so that a failure can say which control is missing. The two object lists count as present
    // when they hold at least one object, and the skeleton's special row is judged by its toggle.
    std::vector<std::pair<std::string, bool>> present = {
        {"disconnect", bool(ui.roomButtons.disconnect)},
        {"logoutHub", bool(ui.roomButtons.logoutHub)},
        {"openCreateRoomButton", bool(ui.roomButtons.openCreateRoomButton)},
        {"openJoinRoomButton", bool(ui.roomButtons.openJoinRoomButton)},
        {"backButton", bool(ui.roomButtons.backButton)},
        {"connectedUsersButton", bool(ui.roomButtons.connectedUsersButton)},
        {"loginUi", bool(ui.roomObjects.loginUi)},
        {"createRoom", bool(ui.roomObjects.createRoom)},
        {"joinRoom", bool(ui.roomObjects.joinRoom)},
        {"networkingMenu", bool(ui.roomObjects.networkingMenu)},
        {"upPanelRight", bool(ui.roomObjects.upPanelRight)},
        {"bottomMenuVisible", bool(ui.roomObjects.bottomMenuVisible)},
        {"systemTogglePLaceHolder", bool(ui.roomObjects.systemTogglePLaceHolder)},
        {"footerPanelRight", bool(ui.roomObjects.footerPanelRight)},
        {"muteSelfToggle", bool(ui.roomObjects.muteSelfToggle)},
        {"matchmakingUi", bool(ui.roomObjects.matchmakingUi)},
        {"connectedUsersPanel", bool(ui.roomObjects.connectedUsersPanel)},
        {"observerLoginUi", bool(ui.roomObjects.observerLoginUi)},
        {"hide", bool(ui.itemTools.hide)},
        {"fade", bool(ui.itemTools.fade)},
        {"isolateToggle", bool(ui.itemTools.isolateToggle)},
        {"fadeOthersToggle", bool(ui.itemTools.fadeOthersToggle)},
        {"centerToggle", bool(ui.itemTools.centerToggle)},
        {"doubleClickToggle", bool(ui.itemTools.doubleClickToggle)},
        {"reset", bool(ui.itemTools.reset)},
        {"undoAll", bool(ui.itemTools.undoAll)},
        {"undo", bool(ui.itemTools.undo)},
        {"ttsToggle", bool(ui.speech.ttsToggle)},
        {"ttsStop", bool(ui.speech.ttsStop)},
        {"labelTextPrimary", bool(ui.infoPanelContent.labelTextPrimary)},
        {"labelTextSecondary", bool(ui.infoPanelContent.labelTextSecondary)},
        {"detailText", bool(ui.infoPanelContent.detailText)},
        {"labelImage", bool(ui.infoPanelContent.labelImage)},
        {"infoMonitorScrollBar", bool(ui.infoPanelContent.infoMonitorScrollBar)},
        {"scrollBarHandle", bool(ui.infoPanelContent.scrollBarHandle)},
        {"infoMonitor", bool(ui.infoPanel.infoMonitor)},
        {"swipePanel", bool(ui.infoPanel.swipePanel)},
        {"systemToggle", bool(ui.systems.systemToggle)},
        {"systemsPanel", bool(ui.systems.systemsPanel)},
        {"specialBonecSystemToggle", bool(ui.systems.specialBonecSystemToggle.toggle)},
        {"maleToggle", bool(ui.systems.maleToggle)},
        {"femaleToggle", bool(ui.systems.femaleToggle)},
        {"microanatomyToggle", bool(ui.systems.microanatomyToggle)},
        {"infoText", bool(ui.systems.infoText)},
        {"animationToggle", bool(ui.animation.animationToggle)},
        {"openAnimationPanel", bool(ui.animation.openAnimationPanel)},
        {"animationSlider", bool(ui.animation.animationSlider)},
        {"animationUiPresenter", bool(ui.animation.animationUiPresenter)},
        {"skToggle", bool(ui.preferences.skToggle)},
        {"czToggle", bool(ui.preferences.czToggle)},
        {"enToggle", bool(ui.preferences.enToggle)},
        {"deToggle", bool(ui.preferences.deToggle)},
        {"esToggle", bool(ui.preferences.esToggle)},
        {"languagesPanel", bool(ui.preferences.languagesPanel)},
        {"backgroundToggle", bool(ui.preferences.backgroundToggle)},
        {"settingsToggle", bool(ui.settings.settingsToggle)},
        {"closeControlls", bool(ui.settings.closeControlls)},
        {"controlsPanel", bool(ui.settings.controlsPanel)},
        {"controlPanel", bool(ui.settings.controlPanel)},
        {"controlPanelBackground", bool(ui.settings.controlPanelBackground)},
        {"upPanel", bool(ui.mainPanels.upPanel)},
        {"bottomPanel", bool(ui.mainPanels.bottomPanel)},
        {"openCredits", bool(ui.credits.openCredits)},
        {"closeCredits", bool(ui.credits.closeCredits)},
        {"creditsPanel", bool(ui.credits.creditsPanel)},
        {"runtimeBuildInfo", ui.credits.runtimeBuildInfo},
        {"openSearch", bool(ui.search.openSearch)},
        {"searchPanel", bool(ui.search.searchPanel)},
        {"search", bool(ui.search.search)},
        {"arToggle", bool(ui.arUiElements.arToggle)},
        {"orientationToggle", bool(ui.arUiElements.orientationToggle)},
        {"arPlaceButton", bool(ui.arUiElements.arPlaceButton)},
        {"arScaleSlider", bool(ui.arUiElements.arScaleSlider)},
        {"sliderAnimationHandler", bool(ui.arUiElements.sliderAnimationHandler)},
        {"scanPopUpObject", bool(ui.arUiElements.scanPopUpObject)},
        {"placePopUpObject", bool(ui.arUiElements.placePopUpObject)},
        {"arCompatibilityCheck", bool(ui.arUiElements.arCompatibilityCheck)},
        {"normalModeObjects", !ui.normalModeObjects.objects.empty()},
        {"arModeObjects", !ui.arModeObjects.objects.empty()},
    };
    // A control that only one shape has belongs in one of these branches; in the shared list above
    // it would fail for the other shape.
    if (tablet) {
        // On a tablet the information panel slides between anchors laid out in the interface, and
        // the name's card opens it, so the anchors and the card's controller must be there.
        present.insert(present.end(), {{"infomonitorToggleController", bool(ui.infoPanel.infomonitorToggleController)},
                                       {"downPanel", bool(ui.mainPanels.downPanel)},
                                       {"settingsRightCollum", bool(ui.settings.settingsRightCollum)},
                                       {"infoMonitorOffAnchor", bool(ui.tabletAnchors.infoMonitorOffAnchor)},
                                       {"infoMonitorOnAnchor", bool(ui.tabletAnchors.infoMonitorOnAnchor)},
                                       {"controlsOnAnchor", bool(ui.tabletAnchors.controlsOnAnchor)},
                                       {"controlsOffAnchor", bool(ui.tabletAnchors.controlsOffAnchor)}});
    } else {
        // On a phone the panel moves between the presenter's constants instead, opened by its own
        // toggle and clipped by a mask.
        present.insert(present.end(), {{"infoPanelMask", bool(ui.infoPanel.infoPanelMask)},
                                       {"infoMonitorToggle", bool(ui.infoPanel.infoMonitorToggle)}});
    }
    return present;
}

TEST_F(MobileUiTemplatesTest, EachShapeHoldsEveryControl) {
    for (const UiMode mode : {UiMode::Phone, UiMode::Tablet}) {
        const MobileUiTemplate& ui = Build(mode);
        // A missing control does not stop the loop, so one run lists all the gaps of both shapes.
        for (const auto& [name, present] : Presence(ui, mode))
            EXPECT_TRUE(present) << name << (mode == UiMode::Tablet ? " on a tablet" : " on a phone");
        // One row for each system of every database, and the skeleton's regions apart.
        EXPECT_EQ(ui.systems.multisystems.size(), 23u);
        for (const auto& row : ui.systems.multisystems) {
            // The four parts share one expectation: a failure names the system but not which part
            // is missing.
            EXPECT_TRUE(row.toggle && row.levelPlus && row.levelMinus && row.icon) << Database::ToString(row.system);
            EXPECT_FALSE(row.plusSign->GetNode().IsActiveSelf());
        }
        EXPECT_EQ(ui.systems.specialBonecSystemToggle.system, Database::SystemType::Skeletal);
    }
}

// A panel is put away by moving it to a constant position, so one that grows larger than that
// distance would leave an edge in view. Enlarging a panel in a template may mean moving its
// constant too.
TEST_F(MobileUiTemplatesTest, PanelsFitTheirFixedPlaces) {
    for (const UiMode mode : {UiMode::Phone, UiMode::Tablet}) {
        const MobileUiTemplate& ui = Build(mode);
        // The template does not hold the root itself; this relies on the upper panel being its
        // direct child.
        Node& root = *ui.mainPanels.upPanel->GetNode().Parent();
        // No frame has run since the build, so the layout is brought up to date by hand before
        // sizes are read.
        root.Get<Ui::RectTransform>()->UpdateLayout();
        const Vec2 screen = root.Get<Ui::RectTransform>()->Size();
        // Credits and search hide beyond the screen's height, and the systems panel beyond its width.
        EXPECT_LE(screen.y, -MobileUiPresenter::CreditsPanelOffPos.y);
        // The sign tells the side: search leaves upwards, credits downwards, hence the minus
        // above. With a screen 2000 units high, search must wait at 2000 or more and credits at
        // -2000 or less.
        EXPECT_LE(screen.y, MobileUiPresenter::SearchPanelOffPos.y);
        EXPECT_LE(ui.systems.systemsPanel->Size().x, MobileUiPresenter::SystemPanelOffPos.x);
        EXPECT_LE(ui.mainPanels.upPanel->Size().y, MobileUiPresenter::HeaderPanelOffPos.y);
        // The remaining places differ by shape. The tablet's information panel is left out because
        // it rests at an anchor, not at a constant.
        if (mode == UiMode::Phone) {
            // This one leaves to the left, so its offset is negative and is turned round before
            // comparing: a panel 600 wide needs an x of -600 or less.
            EXPECT_LE(ui.settings.controlsPanel->Size().x, -MobileUiPresenter::ControlsPanelOffPos.x);
            EXPECT_LE(ui.infoPanel.infoMonitor->Size().y, -MobileUiPresenter::InfoPanelOffPos.y);
            EXPECT_LE(ui.mainPanels.bottomPanel->Size().y, -MobileUiPresenter::BottomPanelHiddenPos.y);
        } else {
            EXPECT_LE(ui.mainPanels.downPanel->Size().y, -MobileUiPresenter::DownPanelOffPos.y);
        }
    }
}

// An almost invisible graphic over the whole screen would catch touches meant for what lies behind
// it.
TEST_F(MobileUiTemplatesTest, NoGraphicThatCoversTheScreenTakesTaps) {
    for (const UiMode mode : {UiMode::Phone, UiMode::Tablet}) {
        const MobileUiTemplate& ui = Build(mode);
        Node& root = *ui.mainPanels.upPanel->GetNode().Parent();
        root.Get<Ui::RectTransform>()->UpdateLayout();
        const Vec2 screen = root.Get<Ui::RectTransform>()->Size();
        // Inactive nodes are included because panels that start hidden would otherwise escape the
        // check and block taps once shown.
        for (const auto& graphic : root.GetAllInChildren<Ui::Graphic>(Inactive::Include)) {
            // Graphics that are not raycast targets let taps through, whatever their size.
            if (!graphic->IsRaycastTarget()) continue;
            // Both sides must reach the screen's for the opacity rule to apply; a bar of full
            // width but small height may be transparent.
            const Vec2 size = graphic->GetRectTransform().Size();
            // Those that do are opaque panels over the whole screen, shown only while they are in use.
            if (size.x >= screen.x && size.y >= screen.y)
                EXPECT_GE(graphic->GetColor().a, 0.9f) << graphic->GetNode().FullName();
        }
    }
}

} // namespace
} // namespace Scenes
