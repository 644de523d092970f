#pragma once

#include "engine/scene/node.h"

namespace Engine::Ui {
class Image;
}
namespace InputElements {
class Touchpad;
}

namespace RadialMenu {

class RadialMenu;

/// Works a `RadialMenu` with a touchpad: a touch shows it and picks a sector, a press clicks, and a press that lasts
/// fills a ring and then clicks long. It lives below the player's menu holder.
class RadialMenuController final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<RadialMenu> menu; ///< The one on the same node, if empty.
        Engine::Ref<Engine::Ui::Image> progressBar;
    };
    explicit RadialMenuController(Setup setup) : _setup(std::move(setup)) {}

    RadialMenu& Menu() const;
    /// The touchpad must outlive `disposable`. Input counts only while `condition` holds.
    void InitRadialMenu(const InputElements::Touchpad& touchpad, Engine::CompositeDisposable& disposable,
                        const std::function<bool()>& condition);
    /// 0 for left, 90 for down, 180 for right and 270 for up.
    static float CalculateAngle(Engine::Vec2 touchPos);

private:
    void DoTouchpadTouched(Engine::Vec2 touchPos);
    void DoTouchpadUntouched();
    void DoChangeAngle(float angle);
    void StartLongPress(const Engine::Observable<>& released);
    void ResetProgress();

    Setup _setup;
    Engine::SerialDisposable _filling;
    float _currentAngle = 0;
    bool _touchpadTouched = false;
};

} // namespace RadialMenu
