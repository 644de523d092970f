#pragma once

#include "engine/scene/node.h"

namespace Utilities {

/// A component that stands in the scene for a plain object, which it makes when first asked and then owns.
template <class T>
class LazyInstanceBehaviour : public Engine::Component {
public:
    T& Instance() {
        if (!_instance) _instance = CreateInstance();
        return *_instance;
    }

protected:
    virtual std::unique_ptr<T> CreateInstance() = 0;

private:
    std::unique_ptr<T> _instance;
};

} // namespace Utilities
