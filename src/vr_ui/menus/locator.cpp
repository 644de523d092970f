// What the locator hands out of this folder: the getters that it declares for these classes, and the managers' own
// `Instance()`, which reach them through it. New code takes them by its `Setup`, or as a `Service<T>()`.

#include "foundation/application/osmira_application_controller.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"
#include "vr_ui/menus/radial/radial_menu.h"

using namespace Engine;

Ref<RadialMenu::RadialMenu> OsmiraApplicationController::RadialMenu() {
    return InScene<::RadialMenu::RadialMenu>();
}

Ref<HandMenuHandler> HandMenuHandler::Instance() {
    return Located(&OsmiraApplicationController::HandMenuHandler);
}
