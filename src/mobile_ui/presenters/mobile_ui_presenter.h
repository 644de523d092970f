#pragma once

#include "anatomy/extensions/presentable_item.h"
#include "anatomy_data/modules/network_module_provider_factory.h"
#include "foundation/undo/function_stack.h"
#include "mobile_ui/presenters/mobile_ui_binding.h"
#include "mobile_ui/presenters/mobile_ui_template.h"

class ARSwitcher;
class UiSettings;
namespace UI {
class CameraSetup;
}
namespace Mobile {
struct InputHandlerSettings;
}

namespace Mobile::Presenters {

/// The layout of the screen interface, chosen once at start.
enum class UiMode : std::int32_t {
    Phone = 0,  ///< Narrow, in portrait: panels slide to fixed places, the item's panel above a bottom bar.
    Tablet = 1, ///< Wide, in landscape: panels slide between anchors of the interface.
};

/// The presenter of a phone's or tablet's screen interface, as the interface spawner sees it: the spawner creates the
/// interface and hands it the scene's services once, before anything else uses it.
class IMobileUiPresenter {
public:
    struct Services {
        Engine::Ref<::Modules::NetworkModuleProviderFactory> moduleProvider;
        Engine::Ref<::UI::CameraSetup> cameraSetup;
        UiMode uiMode = UiMode::Phone;
        Engine::Ref<ARSwitcher> arSwitcher;
        Engine::Ref<UiSettings> uiSettings;
        InputHandlerSettings* inputSettings = nullptr;
        /// Shared with touch input, so that taps and the interface's keys undo in one order.
        FunctionsStack::FunctionStack* functionStack = nullptr;
    };
    virtual void Init(Services services) = 0;

protected:
    ~IMobileUiPresenter() = default;
};

/// The one presenter of the phone's or tablet's screen interface. It sits on the root of the interface that the
/// template built, keeps the template's references, and at `Init` binds them in a fixed order: the panels' places and
/// slides are its own, and each further concern binds its controls through an `IMobileUiBinding` beside it. Panels
/// come and go by half-second slides of their anchored position.
class MobileUiPresenter final : public Engine::Component, public IMobileUiPresenter, public IInfomonitorPresenter {
public:
    using Item = std::shared_ptr<const Views::IPresentable>;

    static constexpr Engine::Seconds SlideTime{0.5};
    // The phone's places, in the canvas's units.
    static constexpr Engine::Vec2 SystemPanelOnPos{0, 0}, SystemPanelOffPos{250, 0};
    static constexpr Engine::Vec2 BottomPanelOffPos{0, 0}, BottomPanelHiddenPos{0, -125};
    static constexpr Engine::Vec2 CreditsPanelOnPos{0, 0}, CreditsPanelOffPos{0, -1450};
    static constexpr Engine::Vec2 InfoPanelOffPos{0, -550}, InfoPanelMidPos{0, -425}, InfoPanelOnPos{0, -140};
    static constexpr Engine::Vec2 SearchPanelOnPos{0, 0}, SearchPanelOffPos{0, 1450};
    static constexpr Engine::Vec2 ControlsPanelOnPos{0, 0}, ControlsPanelOffPos{-700, 0};
    static constexpr Engine::Vec2 HeaderPanelOnPos{0, -35}, HeaderPanelOffPos{0, 100};
    static constexpr Engine::Vec2 DownPanelOnPos{0, 35}, DownPanelOffPos{0, -100};
    /// How far the phone's mask clips the info panel at its middle place; at its open place it clips nothing.
    static constexpr float MaskOffset = 285;
    /// Of the backdrop behind the open settings, which lets the body show through.
    static constexpr float SettingsBackgroundAlpha = 0.6f;

    explicit MobileUiPresenter(MobileUiTemplate ui) : _ui(std::move(ui)) {}

    void Init(Services services) override;

    // What the bindings share.
    const MobileUiTemplate& Template() const { return _ui; }
    const Services& GetServices() const { return _services; }
    Presenters::UiMode UiMode() const { return _services.uiMode; }
    InputHandlerSettings& InputSettings() const { return *_services.inputSettings; }
    FunctionsStack::FunctionStack& FunctionStack() const { return *_services.functionStack; }
    ::Modules::NetworkModuleProviderFactory& ModuleProviderFactory() const { return *_services.moduleProvider; }
    /// For reading the state.
    ::Modules::ModuleProvider& Reading() const { return _services.moduleProvider->ModuleProvider(); }
    /// For changing it, through the room while there is one.
    ::Modules::ModuleProvider& Acting() const { return _services.moduleProvider->NetworkModuleProvider(); }
    Engine::Vec3 CameraStartPosition() const { return _cameraStartPosition; }
    /// The switch of each system row, then the three databases' toggles: locked and freed together.
    const std::vector<Engine::Ref<Engine::Ui::Toggle>>& SystemControls() const { return _systemControls; }

    /// Most control bindings; cleared when the presenter rebinds.
    Engine::CompositeDisposable& UiDisposable() { return _uiDisposable; }
    /// The binding of what the info panel shows.
    Engine::CompositeDisposable& PresenterDisposable() { return _presenterDisposable; }
    /// Bindings that live only in a room; part of `UiDisposable`.
    Engine::CompositeDisposable& NetworkingDisposable() { return _networkingDisposable; }

    /// What the info panel tells about: a structure, a region or an animation.
    Engine::ReactiveProperty<Item>& PresentedItem() { return _presentedItem; }
    bool SearchEnabled() const { return _searchEnabled; }
    /// Raised on phones while a structure is shown; the student's layout lowers it.
    Engine::Vec2 BottomPanelOnPos() const { return _bottomPanelOnPos; }
    void SetBottomPanelOnPos(Engine::Vec2 position) { _bottomPanelOnPos = position; }

    /// Slides a panel to a place, first showing it if `val`; the slide before of the same panel stops.
    Engine::Tween EnablePanel(Engine::Ui::RectTransform& panel, Engine::Vec2 position, bool val,
                              Engine::Seconds duration = SlideTime);
    /// Fades an image in or out, first showing it if `val`.
    Engine::Tween EnablePanelWithTransparency(Engine::Ui::Graphic& panelImage, float alpha, bool val,
                                              Engine::Seconds duration = SlideTime);
    /// Puts the header, the bottom bar and the info panel away, or brings them back with the systems and settings
    /// panels as they were.
    void ToggleMainPanels(bool val);
    /// Puts the info panel away, or shows it for the selected structure.
    void ToggleInfoMonitor(bool state);
    /// For augmented reality: hides the info panel while the body is being placed, and shows it again after.
    void SetInfomonitorVisibility(bool val) override;
    /// Called by the search when it closes.
    void CloseSearch();
    void ShowResetButton(bool val);
    bool IsOnIsolate() const;
    /// On a phone, the info panel shows the name of what is presented above the raised bar, or goes away with the bar
    /// at rest.
    void PlaceInfoPanel(bool presented);
    /// Slides the systems panel out of sight, leaving it active.
    void CloseSystemsPanel();
    /// Moves the info panel without the slide's showing and stopping.
    Engine::Tween MoveInfoPanel(Engine::Vec2 position, Engine::Seconds duration = SlideTime);
    /// The info panel's places on this device.
    Engine::Vec2 InfoPanelShownPos() const;
    Engine::Vec2 InfoPanelHiddenPos() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void InitUiRx();
    void RunBindings(BindStep step);
    void BindSystemsPanel();
    void BindCloseControls();
    void BindCredits();
    void BindSettingsToggle();
    void PlaceInfoPanelAtStart();
    void BindInfoMonitorToggle();
    void BindSearch();
    void OpenSearch();
    void SlideSettings(bool on);
    Engine::Vec2 SettingsAnchor(bool on) const;

    MobileUiTemplate _ui;
    Services _services;
    Engine::Vec3 _cameraStartPosition;
    std::vector<Engine::Ref<Engine::Ui::Toggle>> _systemControls;
    Engine::Vec2 _bottomPanelOnPos{0, 160};
    Engine::ReactiveProperty<Item> _presentedItem;
    bool _searchEnabled = false;
    bool _systemState = false, _settingsState = false;
    Engine::CompositeDisposable _uiDisposable, _presenterDisposable, _networkingDisposable;
};

} // namespace Mobile::Presenters
