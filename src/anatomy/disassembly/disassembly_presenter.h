#pragma once

#include "engine/scene/node.h"

namespace VR::Views {
class InteractiveAnatomyItemInstance;
}

/// What item views and their spheres ask of the scene's anatomy presenter, which they `Find` by this interface.
class IDisassemblyPresenter {
public:
    using Item = Engine::Ref<VR::Views::InteractiveAnatomyItemInstance>;
    virtual ~IDisassemblyPresenter() = default;

    /// The user's request, which a room shares.
    virtual void CmdSetDisassembled(const Item& item, bool value) = 0;
    /// On this device alone: changes the item and the model's record of it.
    virtual void SetDisassembled(const Item& item, bool value) = 0;
    /// Makes the hands let go; with `returnItem`, also sends every moved thing home.
    virtual void ThrowGrabbed(bool returnItem) = 0;
};
