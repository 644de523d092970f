#pragma once

#include "anatomy_data/modules/module_interfaces.h"
#include "mobile/actions/tap_processing_module.h"

namespace Mobile {

struct InputHandlerSettings {
    /// A finger's tap is short; a mouse's click takes longer, and that is the time it gets.
    Actions::Interaction::TapProcessorSettings touch, mouse{.SingleTapTime = Engine::Seconds(0.3)};
};

/// The finger on the model: a tap selects what it meets, or clears the selection on nothing. It sits on a node of the
/// scene, and takes its modules from the single player's provider.
class InputHandler final : public Engine::Component {
public:
    struct Setup {
        InputHandlerSettings settings;
        Engine::Ref<::Modules::ModuleProviderBehaviour> singlePlayerModuleProvider;
    };
    explicit InputHandler(Setup setup);

    Actions::Interaction::TapProcessingModule& TapProcessor() const { return *_tapProcessor; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void Select() const;

    Setup _setup;
    std::unique_ptr<Actions::Interaction::TapProcessingModule> _tapProcessor;
    Engine::CompositeDisposable _actions;
};

} // namespace Mobile
