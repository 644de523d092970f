#pragma once

#include <optional>
#include <string>

namespace Presenters {

/// Implemented by the screen on which the user reads about the presented object. A scene may have none.
class IInfoMonitor {
public:
    virtual ~IInfoMonitor() = default;
    /// `resetPosition` places it afresh before the user. Without a `text` it keeps what it shows.
    virtual void SetMonitorActive(bool value, bool resetPosition, std::optional<std::string> text) = 0;
};

} // namespace Presenters
