#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/net/wire.h"

// The optional values of the phone's room, in the fixed widths that its peers read. They are not the layer's optional
// records, which go behind a flag: an item id is always eight bytes, present or not.
namespace Mobile::Networking {

/// An item id or none: one little-endian word of 64 bits, 0 for none, and otherwise (id << 32) + 1.
struct NullableInt {
    std::optional<std::int32_t> value;
    bool operator==(const NullableInt&) const = default;
};

/// A colour id or none: one word of 16 bits, 0 for none, and otherwise (id << 8) + 1.
struct NullableByte {
    std::optional<std::uint8_t> value;
    bool operator==(const NullableByte&) const = default;
};

/// A kind of regions or none, in one byte: 255 for none. A present `None` travels as 255 too, and so reads as none.
struct NullableSubpartType {
    std::optional<Database::SubpartType> value;
    bool operator==(const NullableSubpartType&) const = default;
};

} // namespace Mobile::Networking

namespace Engine::Net {

OSMIRA_DECLARE_CODEC(Mobile::Networking::NullableInt);
OSMIRA_DECLARE_CODEC(Mobile::Networking::NullableByte);
OSMIRA_DECLARE_CODEC(Mobile::Networking::NullableSubpartType);

} // namespace Engine::Net
