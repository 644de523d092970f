#pragma once

#include "engine/scene/node.h"

#include <deque>
#include <map>

namespace Views {
class GrabableInteractiveItem;
}

namespace Pooling {

class InteractivePooledItem;

/// Lends movable copies of static items, and takes each back when it has returned home. Idle copies wait, inactive,
/// under its node. A scene has one only if it wants to rent.
class ItemPoolPresenterBehaviour final : public Engine::Component {
public:
    /// The copy that the item already has, or another.
    InteractivePooledItem& RentItem(Views::GrabableInteractiveItem& item);
    void ReturnItem(InteractivePooledItem& copy);
    Engine::Ref<InteractivePooledItem> RentedFor(std::uint32_t itemId) const;

private:
    InteractivePooledItem& TakeIdle();
    void Shrink();

    std::map<std::uint32_t, Engine::Ref<InteractivePooledItem>> _rented;
    std::deque<Engine::Ref<InteractivePooledItem>> _idle; ///< Oldest first.
};

} // namespace Pooling
