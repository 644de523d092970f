// What the locator hands out of this folder: the getters that it declares for these classes, and the managers' own
// `Instance()`, which reach them through it. New code takes them by its `Setup`, or as a `Service<T>()`.

#include "anatomy/disassembly/disassemble_sphere_pool_handler.h"
#include "anatomy/labels/label_handler.h"
#include "anatomy/presentation/info_buble_handler.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "foundation/application/osmira_application_controller.h"

using namespace Engine;

Ref<Labels::LabelHandler> OsmiraApplicationController::LabelHandler() {
    return Own<Labels::LabelHandler>();
}

Ref<DisassembleSpherePoolHandler> OsmiraApplicationController::BallsHandler() {
    return InScene<DisassembleSpherePoolHandler>();
}

Ref<DisassembleSpherePoolHandler> DisassembleSpherePoolHandler::Instance() {
    return Located(&OsmiraApplicationController::BallsHandler);
}

Ref<Labels::LabelHandler> Labels::LabelHandler::Instance() {
    return Located(&OsmiraApplicationController::LabelHandler);
}

Ref<Presenters::AnatomyPresenter> Presenters::AnatomyPresenter::Instance() {
    return Located(&OsmiraApplicationController::AnatomyPresenter);
}

Ref<InfoBubleHandler> InfoBubleHandler::Instance() {
    if (const auto present = Find<InfoBubleHandler>(Inactive::Include)) return present;
    const auto locator = OsmiraApplicationController::Instance();
    if (!locator || !locator->InfoBubbleTemplate()) return {};
    return Instantiate("Info bubble", locator->InfoBubbleTemplate()).Get<InfoBubleHandler>();
}
