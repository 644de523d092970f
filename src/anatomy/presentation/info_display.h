#pragma once

#include <string>

/// Implemented by the info monitor: what labels and animations need of it. A scene may have none.
class IInfoDisplay {
public:
    virtual ~IInfoDisplay() = default;
    /// Shows a rich text from its first page, without opening the monitor.
    virtual void DisplayInfo(std::string info) = 0;
    /// Whether the user has asked for Latin names.
    virtual bool LatEnabled() const = 0;
};
