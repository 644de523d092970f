#pragma once

#include "anatomy/extensions/presentable_item.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "mobile/ar/ar_switcher.h"
#include "mobile/modules/mobile_module_interfaces.h"

namespace Engine::Ui {
class RectTransform;
class Text;
class Toggle;
} // namespace Engine::Ui

namespace UI {
class ICameraSetup;
class InteractiveToggle2D;
} // namespace UI

namespace Mobile::Presenters {
class MobileUiPresenter;
}

namespace Mobile::UI {

class TestSwipePanel;

/// The tablet's toggle that slides the info panel in and out, with the structure's name and Latin name on it. It
/// follows what the presenter shows: it is locked off while nothing is shown, and locked on while a structure stands
/// isolated. It turns the lens aside for the open panel, and puts the panel away for augmented reality. It sits on the
/// toggle's node; the presenter calls `Init`.
class InfomonitorToggleController final : public Engine::Component {
public:
    using IsolateModule = Modules::IIsolateModule<Modules::Item>;
    static constexpr Engine::Seconds SlideTime{0.5};
    /// After a change of mode, so that the camera has settled into it.
    static constexpr int ModeChangeFrames = 5;

    struct Setup {
        Engine::Ref<Engine::Ui::Toggle> toggle;
        Engine::Ref<::UI::InteractiveToggle2D> interactiveToggle2D;
        Engine::Ref<Engine::Ui::Text> mainText, subText;
        Engine::Ref<Engine::Ui::RectTransform> infoMonitor, infoMonitorOnAnchor, infoMonitorOffAnchor;
        Engine::Ref<TestSwipePanel> swipePanel;
        /// The one above, if not set.
        Engine::Ref<Presenters::MobileUiPresenter> uiPresenter;
    };
    explicit InfomonitorToggleController(Setup setup) : _setup(std::move(setup)) {}

    void Init(std::shared_ptr<IsolateModule> isolateModule, Engine::Ref<ARSwitcher> arManager,
              Engine::Ref<::UI::ICameraSetup> cameraSetup);
    /// Opens the panel again if it was open when augmented reality began.
    void ShowInfomonitor();

private:
    void OnFrame() override;
    void OnDestroy() override { _disposable.Dispose(); }
    void SetInfoMonitorVisibility(bool shown);
    void OnPresentedItem(const Views::IPresentable* item);
    void OnIsolatedItemChanged(const Engine::Ref<Modules::Item>& item);
    void OnApplicationMode(AppMode mode);

    Setup _setup;
    Engine::CompositeDisposable _disposable;
    bool _wasInfoMonitorOpened = false;
    Engine::Ref<::UI::ICameraSetup> _cameraSetup;
    Engine::Ref<ARSwitcher> _arManager;
    Engine::Ref<Modules::Item> _lastIsolatedObject;
    std::shared_ptr<IsolateModule> _isolateModule;
};

} // namespace Mobile::UI
