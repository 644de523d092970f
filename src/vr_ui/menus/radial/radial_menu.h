#pragma once

#include "engine/reactive/subject.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "foundation/lifetime/disposable_behaviour.h"

#include <map>

namespace Engine::Ui {
class Image;
class Text;
} // namespace Engine::Ui

namespace RadialMenu {

/// A pie menu over a touchpad. Its first button undoes, and on a long press returns everything; its second redoes.
/// It lives on the node that grows and shrinks. Angles are in degrees: 0 is left, 90 down, 180 right and 270 up.
class RadialMenu final : public DisposableBehaviour {
public:
    enum class ButtonEvent { HoverOn, HoverOff, Click, Unclick };

    struct Setup {
        /// One for each sector, each with a `Ui::Button` and a `RadialButtonIcon`. One that sits in an
        /// `InteractiveMenuIcon` flies out with it to the middle of its sector as the menu opens, and back as it
        /// closes.
        std::vector<Engine::Ref<Engine::Node>> menuButtons;
        Engine::Ref<Engine::Ui::Image> middleIcon;
        Engine::Ref<Engine::Ui::Text> middleName, middleDescription;
        bool isShown = false;
        bool hideOnRelease = true;
        /// If set, a press and its release only pulse.
        bool executeOnUnclick = false;
        float baseHapticStrength = 0;
        float buttonScaleFactor = 1.35f;
        /// From the middle to a button that has flown out, in the icons' parent's units.
        float buttonRadius = 0;
    };
    explicit RadialMenu(Setup setup) : _setup(std::move(setup)), _isShown(_setup.isShown) {}

    /// Shown, or growing.
    bool IsShown() const { return _isShown; }
    std::optional<std::size_t> CurrentHover() const { return _currentHover; }
    /// The strength of each pulse that a controller should give.
    Engine::Observable<float> FireHapticPulse() const { return _hapticPulse; }

    void HoverButton(float angle) { InteractButton(angle, ButtonEvent::HoverOn); }
    void ClickButton(float angle);
    void LongClickButton(float angle);
    void UnClickButton(float angle) { InteractButton(angle, ButtonEvent::Unclick); }
    /// Whether the button that is pressed has a long press.
    bool HasLongPress() const;
    void StopTouching();

    void ShowMenu();
    /// Without `force`, only a menu that hides on release.
    void HideMenu(bool force);
    void RemoveAllButtons();

private:
    void OnFirstFrame() override;
    Engine::Observable<> Clicked(std::size_t index) const;
    void InteractButton(float angle, ButtonEvent event);
    /// False for a button that has nothing to say of itself.
    bool Hover(std::size_t index);
    void ScaleButton(std::size_t index, float scale);
    void FadeMiddle(float alpha, Engine::Seconds duration = {});
    void TweenMenuScale(bool show);
    /// Sends the buttons' icons out to their sectors, or home.
    void FlyButtons(bool out);
    void AttempHapticPulse(float strength);

    Setup _setup;
    Engine::Subject<float> _hapticPulse;
    std::optional<std::size_t> _currentHover, _currentPress;
    std::map<std::size_t, Engine::Tween> _buttonScales;
    Engine::Tween _menuScale, _middleFade;
    bool _isShown, _longPress = false;
};

} // namespace RadialMenu
