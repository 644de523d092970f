// What the locator hands out of this folder: the getters that it declares for these classes, and the managers' own
// `Instance()`, which reach them through it. New code takes them by its `Setup`, or as a `Service<T>()`.

#include "foundation/application/osmira_application_controller.h"
#include "vr_shell/info_monitor/infomonitor_handler.h"
#include "vr_shell/main_menu/ui_presenter.h"
#include "vr_shell/player/osmira_player_handler.h"

using namespace Engine;

Ref<Presenters::UiPresenter> Presenters::UiPresenter::Instance() {
    return Located(&OsmiraApplicationController::UiPresenter);
}

Ref<Utils::InfomonitorHandler> Utils::InfomonitorHandler::Instance() {
    return Located(&OsmiraApplicationController::InfomonitorHandler);
}

Ref<Presenters::OsmiraPlayerHandler> Presenters::OsmiraPlayerHandler::Instance() {
    const auto application = ApplicationController::Instance();
    return application ? application->MainPlayer().As<Presenters::OsmiraPlayerHandler>() : nullptr;
}
