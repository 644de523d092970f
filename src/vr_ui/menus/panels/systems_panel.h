#pragma once

#include "foundation/lifetime/disposable_behaviour.h"

namespace Views::UI {

class InteractiveSystemUiComponent;

/// Holds the hand menu's entries, one for each system of any database. The `UiPresenter` binds them.
class SystemsPanel final : public DisposableBehaviour {
public:
    using Entries = std::vector<Engine::Ref<InteractiveSystemUiComponent>>;
    explicit SystemsPanel(Entries systemUiComponents) : _systemUiComponents(std::move(systemUiComponents)) {}

    const Entries& SystemUiComponents() const { return _systemUiComponents; }
    /// Lets the systems of the whole body be on together.
    void DisableToggleGroup();
    /// Each shows that key on the entries that are on, or else releases and hides it everywhere.
    void SetFadeToggleButton(bool val);
    void SetHighlightToggleButton(bool val);

private:
    Entries _systemUiComponents;
};

} // namespace Views::UI
