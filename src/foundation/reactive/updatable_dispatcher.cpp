/*
 * Keeps a list of shared actions without duplicates and updates them in order.
 */
#include "foundation/reactive/updatable_dispatcher.h"

namespace UpdatableDispatcher {

void UpdatableDispatcher::RegisterAction(std::shared_ptr<IUpdatable> action) {
    if (!action) throw std::invalid_argument("Action cannot be null");
    if (std::ranges::count(_actions, action) == 0) _actions.push_back(std::move(action));
}

void UpdatableDispatcher::UnregisterAction(const std::shared_ptr<IUpdatable>& action) {
    std::erase(_actions, action);
}

void UpdatableDispatcher::Update() {
    // Iterates over a copy, so actions may register or unregister during the pass; one removed
    // meanwhile stays alive and is still updated.
    for (const auto& action : std::vector(_actions)) action->Update();
}

} // namespace UpdatableDispatcher
