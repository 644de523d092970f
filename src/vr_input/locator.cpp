// What the locator hands out of this folder: the getters that it declares for these classes, and the managers' own
// `Instance()`, which reach them through it. New code takes them by its `Setup`, or as a `Service<T>()`.

#include "engine/net/manager.h"
#include "foundation/application/application_controller.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/network/network_presenter.h"
#include "vr_input/network/vr_network_manager.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/pooling/item_pool_presenter.h"
#include "vr_input/settings/character_settings.h"
#include "vr_input/settings/input_settings.h"
#include "vr_input/xr/xr_handler.h"

using namespace Engine;

InputSettings& ApplicationController::InputSettings() {
    // The leading `::` is needed: inside this class the bare name means the method, not the
    // settings class.
    return ::InputSettings::Instance();
}

CharacterSettings& ApplicationController::CharacterSettings() {
    return Service<::CharacterSettings>();
}

Ref<Presenters::PlayerHandler> ApplicationController::MainPlayer() {
    return FindPlayer(_mainPlayerProperty);
}

Ref<XrHandlers::XrHandler> ApplicationController::XrHandler() {
    return Cached<XrHandlers::XrHandler>(true);
}

Ref<Presenters::InteractionPresenter> ApplicationController::InteractionPresenter() {
    return Cached<Presenters::InteractionPresenter>(true);
}

Ref<Pooling::ItemPoolPresenterBehaviour> ApplicationController::ItemPoolPresenter() {
    return Cached<Pooling::ItemPoolPresenterBehaviour>(false);
}

Ref<Networking::VrNetworkManager> ApplicationController::VrNetworkManager() {
    // The VR manager is looked up as a component on the node of the engine's network manager, so
    // it can be found only once that manager exists. Without one the result is null.
    const Ref<Net::Manager> manager = NetworkManager();
    return manager ? manager->GetNode().Get<Networking::VrNetworkManager>() : nullptr;
}

Ref<XrHandlers::XrHandler> XrHandlers::XrHandler::Instance() {
    // Null when there is no application, so callers must test the result before they use it.
    const auto application = ApplicationController::Instance();
    return application ? application->XrHandler() : nullptr;
}

// Control runs one way, from here to the application's getter, which does the lookup. Were that
// getter to call Instance() in turn, the two would recurse without end.
Ref<Presenters::InteractionPresenter> Presenters::InteractionPresenter::Instance() {
    const auto application = ApplicationController::Instance();
    return application ? application->InteractionPresenter() : nullptr;
}

// Typed as NetworkPresenter and not as the class it is called on, so code that needs the latter
// has to convert the result.
Ref<Presenters::NetworkPresenter> Presenters::LocalNetworkPresenter::Instance() {
    const auto application = ApplicationController::Instance();
    return application ? application->LocalNetworkPresenter() : nullptr;
}
