#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/scene/node.h"
#include "mobile/ar/ar_switcher.h"

namespace Engine::Ui {
class Button;
class Graphic;
class Image;
class RectTransform;
class ScrollBar;
class ScrollView;
class Slider;
class Text;
class Toggle;
} // namespace Engine::Ui

class LongClickButton;
class UiAnimationHandler;
class UiButtonToggle;

namespace Mobile {
class Search;
}
namespace Mobile::UI {
class InfomonitorToggleController;
class TestSwipePanel;
} // namespace Mobile::UI

/// What the phone's and the tablet's interface templates hold, grouped as the presenter binds them. The template builds
/// the nodes and fills this in; `MobileUiPresenter` keeps it, and the bindings of each concern read their group from
/// there. A reference that a template leaves empty is a control that the layout does without; each group says which may
/// be missing.
namespace Mobile::Presenters {

template <class T>
using UiRef = Engine::Ref<T>;

/// The keys that open the room screens and leave a room. All may be missing.
struct RoomButtons {
    UiRef<Engine::Ui::Button> disconnect, logoutHub, openCreateRoomButton, openJoinRoomButton, backButton,
        connectedUsersButton;
};

/// The room screens and the parts of the layout that a room changes. `loginUi` holds the screens; the student layout
/// hides `upPanelRight`, `bottomMenuVisible`, `footerPanelRight` and puts `systemTogglePLaceHolder` in their place.
struct RoomObjects {
    UiRef<Engine::Node> loginUi, createRoom, joinRoom, networkingMenu, upPanelRight, bottomMenuVisible,
        systemTogglePLaceHolder, footerPanelRight;
    UiRef<Engine::Ui::Toggle> muteSelfToggle;
    /// The nodes that carry the room list and the users' list, and the observer's sign-in.
    UiRef<Engine::Node> matchmakingUi, connectedUsersPanel, observerLoginUi;
};

/// What can be done to the selected structure, and how taps act.
struct ItemTools {
    UiRef<Engine::Ui::Toggle> hide, fade, isolateToggle, fadeOthersToggle, centerToggle, doubleClickToggle;
    UiRef<Engine::Ui::Button> reset;
    /// Holding it clears everything; may be missing.
    UiRef<LongClickButton> undoAll;
    /// The plain undo of one step.
    UiRef<Engine::Ui::Button> undo;
};

/// Reading the name aloud; both may be missing.
struct Speech {
    UiRef<Engine::Ui::Toggle> ttsToggle;
    UiRef<Engine::Ui::Button> ttsStop;
};

/// What the info panel says about the presented structure.
struct InfoPanelContent {
    /// Each wraps onto a second line when too long.
    UiRef<Engine::Ui::Text> labelTextPrimary, labelTextSecondary;
    UiRef<Engine::Ui::Text> detailText;
    UiRef<Engine::Ui::Image> labelImage;
    UiRef<Engine::Ui::ScrollBar> infoMonitorScrollBar;
    UiRef<Engine::Ui::Graphic> scrollBarHandle;
};

/// The info panel itself and what opens, closes and drags it.
struct InfoPanel {
    UiRef<Engine::Ui::RectTransform> infoMonitor;
    /// Phone only: clips the panel's lower part at a fixed height while it slides.
    UiRef<Engine::Ui::RectTransform> infoPanelMask;
    /// Phone only: opens the description.
    UiRef<Engine::Ui::Toggle> infoMonitorToggle;
    /// Tablet only.
    UiRef<UI::InfomonitorToggleController> infomonitorToggleController;
    UiRef<UI::TestSwipePanel> swipePanel;
};

/// One row of the systems panel: the system's switch and the two signs that change its level.
struct SystemRow {
    Database::SystemType system = Database::SystemType::Skeletal;
    UiRef<Engine::Node> node;
    UiRef<Engine::Ui::Toggle> toggle;
    UiRef<Engine::Ui::Image> icon, frame, toggleBackground;
    UiRef<Engine::Ui::Button> levelPlus, levelMinus;
    /// The signs' rectangles, and their faces and glyphs.
    UiRef<Engine::Ui::RectTransform> plusSign, minusSign;
    UiRef<Engine::Ui::Image> plusBackground, plusGlyph, minusBackground, minusGlyph;
    /// The row that holds the switch and the signs, whose spacing opens when they show.
    UiRef<Engine::Node> layout;
};

/// The systems panel and the three databases.
struct SystemsAndDatabase {
    /// Opens the systems panel.
    UiRef<Engine::Ui::Toggle> systemToggle;
    UiRef<Engine::Ui::RectTransform> systemsPanel;
    /// The skeleton's row of regions, shown apart from the others; its parent is the row that shows and hides.
    SystemRow specialBonecSystemToggle;
    /// In the panel's order.
    std::vector<SystemRow> multisystems;
    UiRef<Engine::Ui::Toggle> maleToggle, femaleToggle, microanatomyToggle;
    /// "No system is shown".
    UiRef<Engine::Node> infoText;
};

struct Animation {
    UiRef<Engine::Ui::Toggle> animationToggle;
    UiRef<Engine::Ui::Button> openAnimationPanel, closeAnimationPanel;
    UiRef<Engine::Ui::Slider> animationSlider;
    /// The node that the animations' panel is built on.
    UiRef<Engine::Node> animationUiPresenter;
};

struct Preferences {
    UiRef<Engine::Ui::Toggle> skToggle, czToggle, enToggle, deToggle, esToggle;
    UiRef<Engine::Node> languagesPanel;
    /// Both may be missing.
    UiRef<Engine::Ui::Toggle> backgroundToggle;
    UiRef<Engine::Node> bgImage;
};

struct SettingsPanel {
    UiRef<Engine::Ui::Toggle> settingsToggle;
    /// May be missing.
    UiRef<Engine::Ui::Button> closeControlls;
    /// Slides; `controlPanel` is what shows and hides around it.
    UiRef<Engine::Ui::RectTransform> controlsPanel;
    UiRef<Engine::Node> controlPanel;
    /// Both may be missing.
    UiRef<Engine::Ui::Image> controlPanelBackground;
    UiRef<Engine::Node> settingsRightCollum;
};

struct MainPanels {
    /// The header and the bottom bar; `downPanel` may be missing.
    UiRef<Engine::Ui::RectTransform> upPanel, bottomPanel, downPanel;
};

struct Credits {
    /// All may be missing.
    UiRef<Engine::Ui::Button> openCredits, closeCredits;
    UiRef<Engine::Ui::RectTransform> creditsPanel;
    /// Whether the credits end with the build.
    bool runtimeBuildInfo = false;
};

struct SearchPanel {
    UiRef<Engine::Ui::Button> openSearch;
    UiRef<Engine::Ui::RectTransform> searchPanel;
    UiRef<Search> search;
};

/// Tablet only: the info panel's and the settings panel's places in and out of sight.
struct TabletAnchors {
    UiRef<Engine::Ui::RectTransform> infoMonitorOffAnchor, infoMonitorOnAnchor, controlsOnAnchor, controlsOffAnchor;
};

/// The keys of augmented reality and its notices.
struct ArUiElements {
    UiRef<UiButtonToggle> arToggle, orientationToggle, arPlaceButton;
    UiRef<Engine::Ui::Slider> arScaleSlider;
    UiRef<UiAnimationHandler> sliderAnimationHandler;
    UiRef<Engine::Node> scanPopUpObject, placePopUpObject, arCompatibilityCheck;
};

/// Objects shown together in one mode of the application.
struct ArSwitchableUiObjects {
    AppMode mode = AppMode::Normal;
    std::vector<UiRef<Engine::Node>> objects;
};

struct MobileUiTemplate {
    RoomButtons roomButtons;
    RoomObjects roomObjects;
    ItemTools itemTools;
    Speech speech;
    InfoPanelContent infoPanelContent;
    InfoPanel infoPanel;
    SystemsAndDatabase systems;
    Animation animation;
    Preferences preferences;
    SettingsPanel settings;
    MainPanels mainPanels;
    Credits credits;
    SearchPanel search;
    TabletAnchors tabletAnchors;
    ArUiElements arUiElements;
    ArSwitchableUiObjects normalModeObjects{.mode = AppMode::Normal}, arModeObjects{.mode = AppMode::AR};
};

} // namespace Mobile::Presenters
