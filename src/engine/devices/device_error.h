#pragma once

#include <stdexcept>

namespace Engine {

/// A display, graphics driver or headset is missing or has failed. The message is one line that says what to do.
class DeviceError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

} // namespace Engine
