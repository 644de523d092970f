#pragma once

#include "anatomy/presentation/info_display.h"
#include "anatomy/presenter/info_monitor.h"
#include "engine/reactive/subject.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "foundation/application/managers_fwd.h"
#include "foundation/lifetime/disposable_behaviour.h"

// clang-format off
namespace Engine::Ui { class CanvasGroup; class Image; class RectTransform; }
namespace Views { class GrabableInteractiveItem; class IPresentable; }
namespace Views::UI { class InteractiveMenuButton; class InteractiveMenuToggle; class InteractivePageableTextField; }
// clang-format on

namespace Utils {

/// The panel on which the user reads about what they point at, and at first about the controls. It travels with the
/// player and can be grabbed. Its node must start active; from then on it is inactive while the monitor is closed.
class InfomonitorHandler final : public DisposableBehaviour, public Presenters::IInfoMonitor, public IInfoDisplay {
public:
    struct Setup {
        /// Opens two seconds after it has joined the player.
        bool enableOnStart = false;
        Engine::Ref<Views::UI::InteractivePageableTextField>
            infoMonitorPageable; ///< The first below its node if not set.
        Engine::Ref<Views::UI::InteractiveMenuButton> textPlus, textMinus;
        Engine::Ref<Views::UI::InteractiveMenuToggle> toggleLat, infoMonitorBg;
        Engine::Ref<Engine::Ui::Image> background;
        Engine::Ref<Engine::Ui::CanvasGroup> content;      ///< The text and the keys, which fade together.
        Engine::Color controlColor = Engine::Colors::Cyan; ///< Of the names of the controls in its first text.
        Engine::Ref<Presenters::AnatomyPresenter> anatomyPresenter;
        Engine::Ref<Views::GrabableInteractiveItem> grabableInteractiveItem; ///< The node's own if not set.
        /// Its panel. In a headset it opens where that hides from the user none of `keepInSight` that shows, such as
        /// the quiz's panels.
        Engine::Ref<Engine::Ui::RectTransform> outline;
        std::vector<Engine::Ref<Engine::Ui::RectTransform>> keepInSight;
    };
    explicit InfomonitorHandler(Setup setup) : _setup(std::move(setup)) {}
    /// For the scene's builder.
    Setup& Wiring() { return _setup; }
    static Engine::Ref<InfomonitorHandler> Instance();

    /// Whether it is open; false already while it fades out.
    const Engine::ReadOnlyReactiveProperty<bool>& MonitorEnabled() const { return _monitorEnabled; }
    bool LatEnabled() const override;

    void SetMonitorActive(bool value, bool resetPosition, std::optional<std::string> info = {}) override;
    /// An open monitor stays where it is, and one that is closing comes back. An observer's never opens.
    void EnableInfoMonitor(bool resetPosition);
    void DisableInfoMonitor();
    void FadeMonitorTo(float bgValue);

    void DisplayInfo(std::string info) override;
    /// Writes its item, or the controls, anew in the present language.
    void UpdateContent();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    Engine::Task<> ForgetEarlierBodiesAsync();

    void Attach(Presenters::PlayerHandler& player);
    void BindKeys();
    void Place();
    void HangOn(Engine::Node& parent);
    void Present(const Engine::Ref<Views::IPresentable>& item);
    void ShowControls();
    float BackgroundAlpha() const;

    Setup _setup;
    Engine::ReactiveProperty<bool> _monitorEnabled;
    Engine::Ref<Views::IPresentable> _actualPresentable;
    bool _showsControls = true;
    Engine::Tween _contentFade, _backgroundFade;
    Engine::SerialDisposable _opening; ///< Runs from its joining the player until it first opens.
    std::optional<Engine::Vec3> _ownSize;
};

} // namespace Utils
