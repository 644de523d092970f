#pragma once

#include "engine/scene/node.h"

namespace Utilities {

/// Shows the local time, as "09:05", in its node's text.
class DigitalClock final : public Engine::Component {
    void OnLateFrame() override;
};

} // namespace Utilities
