#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace Views::UI {

class InteractiveMenuToggle;
class InteractiveUIElement;

/// Folds the widgets among its node's children out from one point, and back into it. It starts closed. A child is a
/// widget or the frame that holds one; where a layout places them, they unfold to where it places them now.
class MenuPanel final : public Engine::Component {
public:
    struct Setup {
        Engine::Vec3 startPosition; ///< Where every widget lies while folded.
        Engine::Seconds duration{1};
        Engine::Ref<InteractiveMenuToggle> handler; ///< The toggle that opens it.
    };
    explicit MenuPanel(Setup setup) : _setup(std::move(setup)) {}

    bool Moving() const { return _fold.IsPlaying(); }
    /// Takes note of the children as they stand, and folds the widgets. Only the first call counts.
    void Init();
    void OpenPanel();
    /// With the panels nested in it. `setHandler` also releases its toggle.
    void ClosePanel(bool setHandler);

private:
    struct MenuPanelElement {
        Engine::Vec3 toPosition, fromPosition;
        Engine::Ref<InteractiveUIElement> element;
        Engine::Ref<Engine::Node> node; ///< What moves: the widget's own, or its frame.
    };

    void OnCreate() override;
    /// Moves the widgets back to the start, and then hides the panel.
    void Fold();
    Engine::Tween MoveElements(Engine::Vec3 MenuPanelElement::* end);
    /// Takes up what a layout has changed while the panel was closed.
    void FollowLayout();

    Setup _setup;
    std::vector<MenuPanelElement> _menuElements;
    std::vector<Engine::Ref<MenuPanel>> _panels;
    Engine::Tween _fold;
    bool _initialized = false, _closed = true;
};

} // namespace Views::UI
