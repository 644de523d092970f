#pragma once

#include "engine/core/math.h"
#include "foundation/lifetime/disposable_behaviour.h"

namespace Views::UI {

class InteractiveMenuButton;

/// A row of buttons, one to a page, that slides sideways and keeps the selected one lit as if it were pointed at.
class TitleMenuPanel final : public DisposableBehaviour {
public:
    struct Setup {
        float windowWidth = 0; ///< That of the node's rectangle, if not above 0.
        std::vector<Engine::Ref<InteractiveMenuButton>> buttons;
    };
    /// Throws if there is no button.
    explicit TitleMenuPanel(Setup setup);

    /// Shows it, and takes its place as that of the first page.
    void Enable();
    void Next() { TurnPage(+1); }
    void Prev() { TurnPage(-1); }
    /// Slides the row up, out of the way.
    void Select();
    void Back();
    /// Clicks the selected button.
    void Enter();

private:
    void TurnPage(int step);
    void SetLit(bool lit);
    float PageWidth() const;

    Setup _setup;
    Engine::Vec3 _originalPosition;
    int _selectedButtonIndex = 0;
    bool _lit = false;
};

} // namespace Views::UI
