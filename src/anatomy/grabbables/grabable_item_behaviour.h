#pragma once

#include "anatomy/grabbables/grabable_behaviour.h"
#include "anatomy/grabbables/grabable_item.h"
#include "foundation/lifetime/lazy_instance_behaviour.h"

namespace Views {

/// Lets its node be pointed at and carried, as the slice planes are.
class GrabableItemBehaviour final : public GrabableBehaviour<GrabableItem> {
public:
    struct Setup {
        std::uint32_t id = 0;
        GrabableItemSettings settings;
        /// Optional; on this node or below it.
        Engine::Ref<Utilities::LazyInstanceBehaviour<IView<GrabableItem>>> grabableView;
    };
    explicit GrabableItemBehaviour(Setup setup) : _setup(std::move(setup)) {}

    /// Counts only before the item's first use; after that, set the id of `Grabable()`.
    void SetId(std::uint32_t id) { _setup.id = id; }

private:
    std::unique_ptr<GrabableItem> Create() override;

    Setup _setup;
};

} // namespace Views
