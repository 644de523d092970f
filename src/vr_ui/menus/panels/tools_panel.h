#pragma once

#include "engine/scene/node.h"
#include "foundation/lifetime/disposable_behaviour.h"

namespace Views::UI {

class InteractiveMenuToggle;

/// The panel of the main tools, whose "more" toggle shows the panel of the others.
class ToolsPanel final : public DisposableBehaviour {
public:
    struct Setup {
        Engine::Ref<InteractiveMenuToggle> moreToolsToggle;
        Engine::Ref<Engine::Node> secondaryToolsPanel;
    };
    explicit ToolsPanel(Setup setup) : _setup(std::move(setup)) {}

    const Engine::Ref<InteractiveMenuToggle>& SecondaryToolsToggle() const { return _setup.moreToolsToggle; }

private:
    void OnFirstFrame() override;

    Setup _setup;
};

} // namespace Views::UI
