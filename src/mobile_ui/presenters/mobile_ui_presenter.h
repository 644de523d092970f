#pragma once

#include "anatomy_data/modules/network_module_provider_factory.h"
#include "foundation/undo/function_stack.h"

class ARSwitcher;
class UiSettings;
namespace UI {
class CameraSetup;
}
namespace Mobile {
struct InputHandlerSettings;
}

namespace Mobile::Presenters {

/// The layout of the screen interface, chosen once at start.
enum class UiMode : std::int32_t {
    Phone = 0,  ///< Narrow, in portrait: panels slide to fixed places, the item's panel above a bottom bar.
    Tablet = 1, ///< Wide, in landscape: panels slide between anchors of the interface.
};

/// The presenter of a phone's or tablet's screen interface, as the interface spawner sees it: the spawner creates the
/// interface and hands it the scene's services once, before anything else uses it.
class IMobileUiPresenter {
public:
    struct Services {
        Engine::Ref<::Modules::NetworkModuleProviderFactory> moduleProvider;
        Engine::Ref<::UI::CameraSetup> cameraSetup;
        UiMode uiMode = UiMode::Phone;
        Engine::Ref<ARSwitcher> arSwitcher;
        Engine::Ref<UiSettings> uiSettings;
        InputHandlerSettings* inputSettings = nullptr;
        /// Shared with touch input, so that taps and the interface's keys undo in one order.
        FunctionsStack::FunctionStack* functionStack = nullptr;
    };
    virtual void Init(Services services) = 0;

protected:
    ~IMobileUiPresenter() = default;
};

} // namespace Mobile::Presenters
