/*
 * Places and slides the panels of the screen interface, and decides which of them give way to one
 * another. `Init` stores the services, then runs a fixed series of steps; in several of these the
 * presenter binds its own controls before the bindings on the same node get their turn. From then
 * on the toggles and buttons drive the panels through their subscriptions, and nearly every slide
 * goes through `EnablePanel` or `MoveInfoPanel`. The toggles' own values, `_presentedItem` and
 * `_searchEnabled` are the shared state that tells which panels may come back. Phones use the
 * constant places, tablets the template's anchors for the info and settings panels.
 */
#include "mobile_ui/presenters/mobile_ui_presenter.h"

#include "engine/reactive/frame_streams.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "foundation/services/build_settings.h"
#include "mobile/camera/camera_setup.h"
#include "mobile/modules/mobile_module_interfaces.h"
#include "mobile_ui/search/search.h"
#include "mobile_ui/ui/infomonitor_toggle_controller.h"
#include "mobile_ui/ui/swipe_panel.h"
using namespace Engine;

namespace Mobile::Presenters {
namespace {

/// A tablet's anchors share their panel's parent and anchors, so that their places are the panel's.
Vec2 AnchorXY(const Ref<Ui::RectTransform>& anchor) {
    return anchor->AnchoredPosition();
}

/// Shows or hides a node that a template may lack.
void SetActive(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}
// For a component it is the whole node that is switched, with everything else that sits on it.
template <class T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) component->GetNode().SetActive(active);
}

/// Of a rectangle stretched over its parent: how far its lower edge stands above the parent's. Setting it keeps the
/// upper edge where it is.
float LowerOffset(const Ui::RectTransform& rect) {
    // The sums take the position as the rectangle's middle and the size as what it adds to its
    // parent's, so half the size down from the position is the lower edge.
    const Ui::Placement& placement = rect.GetPlacement();
    return placement.position.y - placement.size.y / 2;
}
void SetLowerOffset(Ui::RectTransform& rect, float offset) {
    Ui::Placement placement = rect.GetPlacement();
    // The upper edge is worked out first, because both values it comes from are about to change.
    // From position 0 and size 0, an offset of 285 gives top 0, size -285 and position 142.5;
    // `LowerOffset` then reads 142.5 + 142.5 = 285, and the top is still 142.5 - 142.5 = 0.
    const float top = placement.position.y + placement.size.y / 2;
    placement.size.y = top - offset;
    placement.position.y = (top + offset) / 2;
    rect.SetPlacement(placement);
}

} // namespace

void MobileUiPresenter::OnCreate() {
    _presentedItem.SetValue(nullptr);
}

void MobileUiPresenter::OnDestroy() {
    _networkingDisposable.Dispose();
    _uiDisposable.Dispose();
    _presenterDisposable.Dispose();
}

// The services must be stored before anything else, since `UiMode()`, `Reading()` and the bindings
// all read them from `_services`. The module provider has to be there, as it is used without a
// check; the camera setup may be absent.
void MobileUiPresenter::Init(Services services) {
    _services = std::move(services);
    if (_services.cameraSetup) _cameraStartPosition = _services.cameraSetup->GetCameraPosition();

    // Emptied first, so that a second `Init` does not list the toggles twice.
    _systemControls.clear();
    for (const SystemRow& row : _ui.systems.multisystems) _systemControls.push_back(row.toggle);
    for (const auto& toggle : {_ui.systems.maleToggle, _ui.systems.femaleToggle, _ui.systems.microanatomyToggle})
        _systemControls.push_back(toggle);

    if (const auto& controller = _ui.infoPanel.infomonitorToggleController)
        controller->Init(Reading().GetModule<Modules::IIsolateModule<Modules::Item>>(), _services.arSwitcher,
                         _services.cameraSetup);
    RunBindings(BindStep::InfoMonitorToggleController);
    RunBindings(BindStep::SystemToggles);
    // The swipe panel is set up before `InitUiRx`, which subscribes to its opened state in
    // `BindInfoMonitorToggle`.
    if (_ui.infoPanel.swipePanel) _ui.infoPanel.swipePanel->Init();
    InitUiRx();
    RunBindings(BindStep::AnimationPanel);
    RunBindings(BindStep::ArControls);
}

// The components are looked up anew at each step, so one that is added during an earlier step
// takes part in the later ones. Every binding is asked at every step and must itself ignore those
// that are not its own.
void MobileUiPresenter::RunBindings(BindStep step) {
    for (const auto& binding : GetNode().GetAll<IMobileUiBinding>()) binding->Bind(step, *this);
}

void MobileUiPresenter::InitUiRx() {
    // Cleared and not disposed, because the bindings below add to the same composites again.
    // `_presenterDisposable` is not touched here, so whatever fills it has to replace its own
    // content.
    _networkingDisposable.Clear();
    _uiDisposable.Clear();
    RunBindings(BindStep::RoomState);
    RunBindings(BindStep::SpecialSystemToggle);
    BindSystemsPanel();
    RunBindings(BindStep::SystemsPanel);
    RunBindings(BindStep::RoomScreens);
    RunBindings(BindStep::Languages);
    BindCloseControls();
    RunBindings(BindStep::CenterToggle);
    BindCredits();
    RunBindings(BindStep::Credits);
    BindSettingsToggle();
    RunBindings(BindStep::SettingsToggle);
    RunBindings(BindStep::ItemTools);
    PlaceInfoPanelAtStart();
    BindInfoMonitorToggle();
    RunBindings(BindStep::InfoMonitorToggle);
    BindSearch();
    RunBindings(BindStep::Search);
    RunBindings(BindStep::DatabaseAndAnimation);
    RunBindings(BindStep::TapModes);
    RunBindings(BindStep::PresentedItem);
    RunBindings(BindStep::RoomActive);
}

// The panel itself serves as the tween's id, so there is one such slide per panel and the last
// call wins. A false `val` does not hide anything: the panel slides off and stays active, and a
// caller that wants it inactive must do so when the tween completes, as `SlideSettings` does.
Tween MobileUiPresenter::EnablePanel(Ui::RectTransform& panel, Vec2 position, bool val, Seconds duration) {
    if (val) panel.GetNode().SetActive(true);
    const Ref<const Object> id(panel);
    KillTweens(id);
    // With no duration the panel jumps to its place and the returned tween is empty. The running
    // slide has been stopped above, or it would pull the panel away again.
    if (duration <= Seconds(0)) {
        panel.SetAnchoredPosition(position);
        return {};
    }
    // The getter and setter run long after this call, so they hold a reference of their own
    // instead of the parameter.
    const Ref<Ui::RectTransform> moved(panel);
    return TweenValue(
               panel, [moved] { return moved->AnchoredPosition(); },
               [moved](Vec2 at) { moved->SetAnchoredPosition(at); }, position, duration)
        .SetId(id);
}

// The id is the image and not its rectangle, so a fade and a slide of the same node do not stop
// each other.
Tween MobileUiPresenter::EnablePanelWithTransparency(Ui::Graphic& panelImage, float alpha, bool val, Seconds duration) {
    if (val) panelImage.GetNode().SetActive(true);
    const Ref<const Object> id(panelImage);
    KillTweens(id);
    return Ui::TweenFade(panelImage, alpha, duration).SetId(id);
}

Tween MobileUiPresenter::MoveInfoPanel(Vec2 position, Seconds duration) {
    const Ref<Ui::RectTransform> panel = _ui.infoPanel.infoMonitor;
    return TweenValue(
        *panel, [panel] { return panel->AnchoredPosition(); }, [panel](Vec2 at) { panel->SetAnchoredPosition(at); },
        position, duration);
}

// On a phone this is the middle place, y -425, where the panel shows the name; only opening it
// takes it to y -140.
Vec2 MobileUiPresenter::InfoPanelShownPos() const {
    return UiMode() == UiMode::Tablet ? AnchorXY(_ui.tabletAnchors.infoMonitorOnAnchor) : InfoPanelMidPos;
}

Vec2 MobileUiPresenter::InfoPanelHiddenPos() const {
    return UiMode() == UiMode::Tablet ? AnchorXY(_ui.tabletAnchors.infoMonitorOffAnchor) : InfoPanelOffPos;
}

// Calls should alternate: hiding stores the two toggles' states and showing puts them back, so
// hiding twice in a row would store both as off.
void MobileUiPresenter::ToggleMainPanels(bool val) {
    const MainPanels& main = _ui.mainPanels;
    // While the search is open, the info panel and the bottom bar are left to `CloseSearch`.
    // Otherwise the info panel goes to its hidden place for either `val`, and it is
    // `ToggleInfoMonitor` that brings it back.
    if (!_searchEnabled) {
        EnablePanel(*_ui.infoPanel.infoMonitor, InfoPanelHiddenPos(), true);
        if (UiMode() == UiMode::Phone)
            EnablePanel(*main.bottomPanel, val ? BottomPanelOffPos : BottomPanelHiddenPos, val);
    }
    EnablePanel(*main.upPanel, val ? HeaderPanelOnPos : HeaderPanelOffPos, val);
    if (main.downPanel) EnablePanel(*main.downPanel, val ? DownPanelOnPos : DownPanelOffPos, val);
    Ui::Toggle& systems = *_ui.systems.systemToggle;
    Ui::Toggle& settings = *_ui.settings.settingsToggle;
    if (val) {
        // The hint shows only while no system is active.
        SetActive(_ui.systems.infoText, Reading().GetModule<::Modules::ISystemsModule>()->ActiveSystems().empty());
        systems.SetIsOn(_systemState);
        settings.SetIsOn(_settingsState);
    } else {
        SetActive(_ui.systems.infoText, false);
        // Both states are read before either toggle is switched off, since switching one off runs
        // its subscribers.
        _systemState = systems.IsOn();
        _settingsState = settings.IsOn();
        systems.SetIsOn(false);
        settings.SetIsOn(false);
    }
}

// With a true `state` but nothing selected or presented, the panels stay where they are. On a
// phone the bar moves with the panel: up to `_bottomPanelOnPos`, y 160 unless changed, when the
// panel shows, and down to y 0 when it goes.
void MobileUiPresenter::ToggleInfoMonitor(bool state) {
    Ui::RectTransform& info = *_ui.infoPanel.infoMonitor;
    Ui::RectTransform& bottom = *_ui.mainPanels.bottomPanel;
    const bool tablet = UiMode() == UiMode::Tablet;
    if (!state) {
        EnablePanel(info, InfoPanelHiddenPos(), true);
        if (!tablet) EnablePanel(bottom, BottomPanelOffPos, true);
        return;
    }
    // Augmented reality brings it back itself once the body is placed; until then there is nothing to tell of.
    if (const auto& ar = _services.arSwitcher;
        ar && ar->CurrentAppMode() == AppMode::AR && ar->CurrentArState() != ARSwitcher::ARState::Placed)
        return;
    const auto selection = Reading().GetModule<::Modules::ISelectionModule<Modules::Item>>();
    const auto container = Reading().GetModule<Modules::ISystemsContainerModule>();
    if (selection && selection->SelectedObject() && container && container->IsVisible()) {
        EnablePanel(info, InfoPanelShownPos(), true);
        if (!tablet) EnablePanel(bottom, _bottomPanelOnPos, true);
    }
    // On a phone, something can be presented without a selected structure, such as an animation;
    // the panel then comes back for that too.
    if (!tablet && _presentedItem.Value()) {
        MoveInfoPanel(InfoPanelMidPos);
        EnablePanel(bottom, _bottomPanelOnPos, true);
    }
}

// Does nothing while no item is presented. On a tablet `val` is not used: the toggle controller is
// asked in both cases.
void MobileUiPresenter::SetInfomonitorVisibility(bool val) {
    if (!_presentedItem.Value()) return;
    if (UiMode() == UiMode::Tablet) {
        if (_ui.infoPanel.infomonitorToggleController) _ui.infoPanel.infomonitorToggleController->ShowInfomonitor();
        return;
    }
    MoveInfoPanel(val ? InfoPanelMidPos : InfoPanelOffPos);
    EnablePanel(*_ui.mainPanels.bottomPanel, val ? _bottomPanelOnPos : BottomPanelOffPos, true);
}

// With an item the panel goes to y -425 and the bar to y 160 by default; without one they go to
// -550 and 0. Tablets are left as they are.
void MobileUiPresenter::PlaceInfoPanel(bool presented) {
    if (UiMode() != UiMode::Phone) return;
    MoveInfoPanel(presented ? InfoPanelMidPos : InfoPanelOffPos);
    EnablePanel(*_ui.mainPanels.bottomPanel, presented ? _bottomPanelOnPos : BottomPanelOffPos, true);
}

void MobileUiPresenter::CloseSystemsPanel() {
    EnablePanel(*_ui.systems.systemsPanel, SystemPanelOffPos, false);
}

void MobileUiPresenter::ShowResetButton(bool val) {
    SetActive(_ui.itemTools.reset, val);
}

// False also where the template has no isolate toggle.
bool MobileUiPresenter::IsOnIsolate() const {
    return _ui.itemTools.isolateToggle && _ui.itemTools.isolateToggle->IsOn();
}

void MobileUiPresenter::BindSystemsPanel() {
    _ui.systems.systemToggle->ValueChanged()
        .Subscribe([this](bool on) {
            EnablePanel(*_ui.systems.systemsPanel, on ? SystemPanelOnPos : SystemPanelOffPos, on);
            // The systems panel and the info panel take turns: opening one puts the other away.
            ToggleInfoMonitor(!on);
        })
        .AddTo(_uiDisposable);
}

void MobileUiPresenter::BindCloseControls() {
    if (!_ui.settings.closeControlls) return;
    _ui.settings.closeControlls->Clicked()
        .Subscribe([this] { _ui.settings.settingsToggle->SetIsOn(false); })
        .AddTo(_uiDisposable);
}

void MobileUiPresenter::BindCredits() {
    const Credits& credits = _ui.credits;
    if (!credits.creditsPanel) return;
    if (credits.runtimeBuildInfo) {
        // Inactive nodes are searched too, since the panel may be switched off at this point. The
        // build line goes after the template's own text, in the first node named "Content" only.
        for (const auto& text : credits.creditsPanel->GetNode().GetAllInChildren<Ui::Text>(Inactive::Include)) {
            if (text->GetNode().Name() != "Content") continue;
            text->SetText(fmt::format("{}\nBuild {} ({})", text->GetText(), Utilities::RuntimeBuildInfo::Version(),
                                      Utilities::RuntimeBuildInfo::BuildCode()));
            break;
        }
    }
    // Placed without a slide, so that the credits are not seen leaving at the start.
    EnablePanel(*credits.creditsPanel, CreditsPanelOffPos, false, Seconds(0));
    if (credits.openCredits)
        credits.openCredits->Clicked()
            .Subscribe([this] {
                EnablePanel(*_ui.credits.creditsPanel, CreditsPanelOnPos, true);
                if (_ui.itemTools.isolateToggle) _ui.itemTools.isolateToggle->SetIsOn(false, Ui::Notify::No);
                ToggleMainPanels(false);
            })
            .AddTo(_uiDisposable);
    if (credits.closeCredits)
        credits.closeCredits->Clicked()
            .Subscribe([this] {
                ToggleMainPanels(true);
                EnablePanel(*_ui.credits.creditsPanel, CreditsPanelOffPos, false);
            })
            .AddTo(_uiDisposable);
}

Vec2 MobileUiPresenter::SettingsAnchor(bool on) const {
    const Ref<Ui::RectTransform>& anchor =
        on ? _ui.tabletAnchors.controlsOnAnchor : _ui.tabletAnchors.controlsOffAnchor;
    return anchor->AnchoredPosition();
}

// The containing node is switched on before the slide and off only once it has ended, so the
// controls stay visible on their way out. On a tablet that node is the controls' parent, on a
// phone the template's `controlPanel`.
void MobileUiPresenter::SlideSettings(bool on) {
    const SettingsPanel& settings = _ui.settings;
    ToggleInfoMonitor(!on);
    SetActive(settings.closeControlls, on);
    SetActive(_ui.credits.openCredits, on);
    if (on) SetActive(settings.controlPanel, true);
    if (UiMode() == UiMode::Tablet) {
        SetActive(settings.settingsRightCollum, false);
        const Ref<Node> parent = settings.controlsPanel->GetNode().Parent();
        EnablePanel(*settings.controlsPanel, SettingsAnchor(on), true).OnComplete([parent, on] {
            if (parent) parent->SetActive(on);
        });
        SetActive(settings.settingsRightCollum, true);
    } else {
        const Ref<Node> panel = settings.controlPanel;
        EnablePanel(*settings.controlsPanel, on ? ControlsPanelOnPos : ControlsPanelOffPos, on).OnComplete([panel, on] {
            if (panel) panel->SetActive(on);
        });
    }
    // The backdrop stays active even at alpha 0, since `val` is true for both directions.
    if (settings.controlPanelBackground)
        EnablePanelWithTransparency(*settings.controlPanelBackground, on ? SettingsBackgroundAlpha : 0, true);
    if (UiMode() == UiMode::Phone && !on && _presentedItem.Value()) {
        MoveInfoPanel(InfoPanelMidPos);
        EnablePanel(*_ui.mainPanels.bottomPanel, _bottomPanelOnPos, true);
    }
}

void MobileUiPresenter::BindSettingsToggle() {
    Ui::Toggle& settings = *_ui.settings.settingsToggle;
    // Run once by hand, because the subscription below reports changes: the panel has to match the
    // toggle's state from the start.
    SlideSettings(settings.IsOn());
    settings.ValueChanged().Subscribe([this](bool on) { SlideSettings(on); }).AddTo(_uiDisposable);
}

// Does nothing unless the template has both labels. It comes after `BindSettingsToggle`, whose
// slide may have begun to move the info panel; `EnablePanel` stops that slide and puts the panel
// in its hidden place at once.
void MobileUiPresenter::PlaceInfoPanelAtStart() {
    const InfoPanelContent& content = _ui.infoPanelContent;
    if (!content.labelTextPrimary || !content.labelTextSecondary) return;
    EnablePanel(*_ui.infoPanel.infoMonitor, InfoPanelHiddenPos(), false, Seconds(0));
    if (UiMode() == UiMode::Phone && _ui.infoPanel.infoPanelMask)
        SetLowerOffset(*_ui.infoPanel.infoPanelMask, MaskOffset);
}

void MobileUiPresenter::BindInfoMonitorToggle() {
    const Ref<Ui::RectTransform> mask = _ui.infoPanel.infoPanelMask;
    const Ref<Ui::RectTransform> info = _ui.infoPanel.infoMonitor;
    if (const auto& toggle = _ui.infoPanel.infoMonitorToggle) {
        toggle->ValueChanged()
            .Subscribe([this, mask](bool on) {
                if (UiMode() == UiMode::Tablet) {
                    MoveInfoPanel(
                        AnchorXY(on ? _ui.tabletAnchors.infoMonitorOnAnchor : _ui.tabletAnchors.infoMonitorOffAnchor));
                    return;
                }
                MoveInfoPanel(on ? InfoPanelOnPos : InfoPanelMidPos);
                if (!mask) return;
                // The same values that the watch below gives at the two places the panel slides
                // to, so both ways of moving the mask end alike.
                const float end = on ? 0 : MaskOffset;
                TweenValue(
                    *mask, [mask] { return LowerOffset(*mask); },
                    [mask](float offset) { SetLowerOffset(*mask, offset); }, end, SlideTime)
                    .AddTo(_uiDisposable);
            })
            .AddTo(_uiDisposable);
        // A swipe has moved the panel already; the key only shows where it ended.
        if (UiMode() == UiMode::Phone && _ui.infoPanel.swipePanel)
            _ui.infoPanel.swipePanel->IsPanelOpenedObservable()
                .Subscribe([toggle](bool opened) {
                    // Set without notice, or the subscription above would start a second slide of
                    // the panel.
                    if (toggle) toggle->SetIsOn(opened, Ui::Notify::No);
                })
                .AddTo(_uiDisposable);
    }
    if (UiMode() != UiMode::Phone || !mask) return;
    // The mask's lower edge stays at one height on the screen whatever the panel's place: it clips the description
    // below the name until the panel is open.
    Watch(*info, [info] {
        return info->AnchoredPosition().y;
    }).Subscribe([mask](float y) {
          // Each unit that the panel rises lowers the offset by one. At the middle place, y -425,
          // it is 285; at the open place, y -140, it is 285 - 285 = 0 and nothing is clipped; at
          // the hidden place, y -550, it is 285 + 125 = 410.
          SetLowerOffset(*mask, MaskOffset - (y - InfoPanelMidPos.y));
      }).AddTo(_uiDisposable);
}

void MobileUiPresenter::BindSearch() {
    const SearchPanel& search = _ui.search;
    EnablePanel(*search.searchPanel, SearchPanelOffPos, false);
    search.openSearch->Clicked().Subscribe([this] { OpenSearch(); }).AddTo(_uiDisposable);
}

// The order matters. The systems toggle is switched off first, so `ToggleMainPanels` stores it as
// off and the systems panel stays closed after the search. `_searchEnabled` is set last, since
// `ToggleMainPanels` would otherwise skip the info panel and the bottom bar.
void MobileUiPresenter::OpenSearch() {
    _ui.systems.systemToggle->SetIsOn(false, Ui::Notify::No);
    CloseSystemsPanel();
    // Emptied so that, when the search closes, an item here means one that was presented since it
    // opened.
    _presentedItem.SetValue(nullptr);
    _ui.search.search->StartSearch(ModuleProviderFactory());
    ToggleMainPanels(false);
    EnablePanel(*_ui.search.searchPanel, SearchPanelOnPos, true);
    _searchEnabled = true;
}

// `_searchEnabled` is still true during `ToggleMainPanels`, which therefore leaves the info panel
// and the bar alone. Without a presented item the bar returns to rest here, from y -125 to 0 on a
// phone; with one, `ToggleInfoMonitor` raises it together with the panel.
void MobileUiPresenter::CloseSearch() {
    ToggleMainPanels(true);
    EnablePanel(*_ui.search.searchPanel, SearchPanelOffPos, false);
    if (!_presentedItem.Value()) EnablePanel(*_ui.mainPanels.bottomPanel, BottomPanelOffPos, true);
    _searchEnabled = false;
    ToggleInfoMonitor(true);
}

} // namespace Mobile::Presenters
