/*
 * Changes a counter first and tells the view second, so that the view reads the new count.
 */
#include "anatomy/grabbables/grabable_item.h"

using namespace Engine;

namespace Views {

void GrabableItem::Raise(unsigned& counter) {
    ++counter;
    if (_view) _view->Update(*this);
}

void GrabableItem::Lower(unsigned& counter) {
    // A surplus call leaves zero as it is, where an unsigned counter would wrap around to its
    // largest value.
    if (counter > 0) --counter;
    if (_view) _view->Update(*this);
}

} // namespace Views
