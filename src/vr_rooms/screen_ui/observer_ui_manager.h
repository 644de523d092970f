#pragma once

#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "foundation/lifetime/disposable_behaviour.h"

namespace Screen::UI {

/// The picture behind the observer's screen: the tablet's for a screen held across, the phone's for one held upright.
class BackgroundImageController final : public Engine::Component {
public:
    struct Setup {
        Engine::Ui::Sprite phoneBackgroundSprite, tabletBackgroundSprite;
        Engine::Ref<Engine::Ui::Image> backgroundImage;
    };
    explicit BackgroundImageController(Setup setup) : _setup(std::move(setup)) {}

    void SetImageBasedOnOrientation(bool isHorizontal);

private:
    void OnFirstFrame() override;

    Setup _setup;
};

/// Lays the observer's screen out for the way the screen is held: the panels move into the safe area of the upright or
/// the crosswise layout, and the background follows. Wide counts as crosswise.
class ObserverUIManager final : public DisposableBehaviour {
public:
    struct Setup {
        Engine::Ref<BackgroundImageController> backgroundImageController;
        /// Where the panels go, held upright and held across.
        Engine::Ref<Engine::Node> verticalSafaArea, horizontalSaveArea;
        Engine::Ref<Engine::Node> infoMonitorPanel, logoutButton;
    };
    explicit ObserverUIManager(Setup setup) : _setup(std::move(setup)) {}

    void SetInfoMonitorParent(bool isHorizontal);
    bool IsHorizontal() const { return _isHorizontal.Value(); }

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;

    Setup _setup;
    Engine::ReactiveProperty<bool> _isHorizontal{false};
    Engine::Vec2 _logoutButtonPosition;
};

/// A toggle that keeps its chosen look while it is on, wherever the choice moves meanwhile, and drops it as it turns
/// off.
class ToggleWithoutDeselect final : public Engine::Ui::Toggle {
public:
    using Toggle::Toggle;
    void OnDeselect(Engine::Ui::BaseEventData& event) override;

private:
    void OnFirstFrame() override;
};

} // namespace Screen::UI
