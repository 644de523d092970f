#pragma once

#include "engine/scene/node.h"

namespace VR::Views {
class InteractiveAnatomyItemInstanceCollection;
}

/// What the `SliceHandler` needs to know of the anatomy that it cuts. The anatomy presenter implements it.
class ISlicedAnatomy {
public:
    using Collection = Engine::Ref<VR::Views::InteractiveAnatomyItemInstanceCollection>;
    virtual ~ISlicedAnatomy() = default;

    /// Those of the active systems, at the active location if locations are on. Empty ones are skipped.
    virtual std::vector<Collection> ShownCollections() const = 0;
    /// Fires when one is shown or hidden.
    virtual Engine::Observable<std::pair<Collection, bool>> InstanceCollectionSetActive() const = 0;
    /// Fires when any system's structure level has changed.
    virtual Engine::Observable<> StructureLevelChanged() const = 0;
    /// The node that carries the whole model.
    virtual const Engine::Node& ContainerNode() const = 0;
};
