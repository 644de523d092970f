#pragma once

#include <cstdint>

namespace Views {

/// Something that saves and room messages name by a number. Inherit it virtually.
class IIdentifiable {
public:
    virtual ~IIdentifiable() = default;
    virtual std::uint32_t Id() const = 0;
};

} // namespace Views
