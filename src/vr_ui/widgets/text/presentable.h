#pragma once

#include <string>

namespace Views {

/// Something that the info monitor can tell about.
class IPresentable {
public:
    virtual ~IPresentable() = default;
    virtual bool IsPresentable() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string NameLat() const = 0;
    virtual std::string Description() const = 0;
    /// Its title and description, as rich text.
    virtual std::string GetDisplayText() const = 0;
};

} // namespace Views
