#pragma once

#include "anatomy/grabbables/interaction_forwarder.h"

namespace Views {

/// Puts a plain item of type `T` into the scene. It makes the item on first use, owns it, and passes everything on.
template <class T>
class GrabableBehaviour : public Engine::Component, public InteractionForwarder {
public:
    T& Grabable() const final {
        if (!_grabableItem) _grabableItem = const_cast<GrabableBehaviour*>(this)->Create();
        return *_grabableItem;
    }
    T& Gazeable() const final { return Grabable(); }
    T& Touchable() const final { return Grabable(); }

protected:
    virtual std::unique_ptr<T> Create() = 0;

private:
    mutable std::unique_ptr<T> _grabableItem;
};

} // namespace Views
