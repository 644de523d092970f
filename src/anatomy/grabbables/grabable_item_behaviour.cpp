/*
 * Builds the plain item from the setup; the view is optional, and the item only borrows the
 * instance that its behaviour supplies.
 */
#include "anatomy/grabbables/grabable_item_behaviour.h"

using namespace Engine;

namespace Views {

std::unique_ptr<GrabableItem> GrabableItemBehaviour::Create() {
    auto item = std::make_unique<GrabableItem>(*this, _setup.settings);
    item->SetId(_setup.id);
    if (_setup.grabableView) item->SetView(&_setup.grabableView->Instance());
    return item;
}

} // namespace Views
