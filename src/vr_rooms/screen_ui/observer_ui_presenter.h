#pragma once

#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "foundation/lifetime/disposable_behaviour.h"

namespace Engine::Ui {
class Button;
class Image;
class ScrollBar;
class ScrollView;
class Text;
class Toggle;
} // namespace Engine::Ui
namespace Views {
class IPresentable;
}

namespace Screen::Presenters {

/// The observer's flat screen in the room: the names and the description of what the teacher presents, a panel that
/// holds the description, and a key that leaves the room. It binds once, on its first frame.
class UiPresenter final : public DisposableBehaviour {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Button> logOut;
        /// Opens and closes the information panel; usable only while there is a description.
        Engine::Ref<Engine::Ui::Toggle> infoMonitorToggle;
        Engine::Ref<Engine::Ui::Text> labelTextPrimary, labelTextSecondary, detailText;
        Engine::Ref<Engine::Node> infoMonitor, bottomPanel;
        /// Shown while there is a description.
        Engine::Ref<Engine::Ui::Image> labelImage;
        Engine::Vec2 bottomPanelOnPos{0, 0}, infoPanelOffPos{0, -550}, infoPanelMidPos{0, -425};
        /// How long what is presented must stay before the screen shows it.
        Engine::Seconds throttle{0.5f};
        /// Clips the description; it hangs from its top, and its lower edge rises by `infoPanelMaskOffset` while the
        /// panel stands at its middle place, and by as much less as the panel is higher.
        Engine::Ref<Engine::Node> infoPanelMask;
        float infoPanelMaskOffset = 285;
        /// The description's bar, whose handle shows while it scrolls and then fades.
        Engine::Ref<Engine::Ui::ScrollBar> infoMonitorScrollBar;
        Engine::Ref<Engine::Ui::Image> scrollBarHandle;
        /// Around each label: a name too long for its line travels to and fro.
        Engine::Ref<Engine::Ui::ScrollView> labelScrollPrimary, labelScrollSecondary;
    };
    explicit UiPresenter(Setup setup) : _setup(std::move(setup)) {}

    /// A description's "\n" is a line break.
    static std::string DetailText(const std::string& description);
    /// Of the mask, with the panel at that height.
    float MaskLowerOffset(float panelY) const {
        return _setup.infoPanelMaskOffset - (panelY - _setup.infoPanelMidPos.y);
    }

private:
    void OnFirstFrame() override;
    void Show(const Views::IPresentable& item);
    void MoveInfoMonitor(Engine::Vec2 to, Engine::Seconds time);
    void SetMaskLowerOffset(float offset) const;
    void ScrollLabels();

    Setup _setup;
    Engine::CompositeDisposable _presenterDisposable, _uiDisposable;
    Engine::Tween _scrollPrimary, _scrollSecondary;
};

} // namespace Screen::Presenters
