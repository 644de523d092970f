#pragma once

#include "engine/engine.h"

namespace Views::UI {

class InteractiveMenuToggle;
class InteractiveUIElement;

/// Folds the widgets among its node's children out from one point, and back into it. It starts closed.
class MenuPanel final : public Component {
public:
    struct Setup {
        Vec3 startPosition; ///< Where every widget lies while folded.
        Seconds duration = 1s;
        Ref<InteractiveMenuToggle> handler; ///< The toggle that opens it.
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
        Vec3 toPosition, fromPosition;
        Ref<InteractiveUIElement> element;
    };

    void OnCreate() override { ClosePanel(false); }
    Tween MoveElements(Vec3 MenuPanelElement::* end);

    Setup _setup;
    std::vector<MenuPanelElement> _menuElements;
    std::vector<Ref<MenuPanel>> _panels;
    Tween _fold;
    bool _initialized = false, _closed = false;
};

} // namespace Views::UI
