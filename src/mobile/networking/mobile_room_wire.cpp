/*
 * Packs an optional value and the mark of its presence into one number of fixed width, and unpacks
 * it again.
 */
#include "mobile/networking/mobile_room_wire.h"

namespace Engine::Net {

using Mobile::Networking::NullableByte;
using Mobile::Networking::NullableInt;
using Mobile::Networking::NullableSubpartType;

void Codec<NullableInt>::Write(Writer& writer, const NullableInt& value) {
    // The low 1 keeps id 0 apart from none: 0 travels as 1, and 5 as (5 << 32) + 1 = 21474836481.
    const std::uint64_t word = value.value ? (std::uint64_t(std::uint32_t(*value.value)) << 32) + 1 : std::uint64_t{0};
    writer.Write(word);
}

NullableInt Codec<NullableInt>::Read(Reader& reader) {
    const auto word = reader.Read<std::uint64_t>();
    if (word == 0) return {};
    // The shift drops the mark, and the two casts bring a negative id back with its sign.
    return {std::int32_t(std::uint32_t(word >> 32))};
}

void Codec<NullableByte>::Write(Writer& writer, const NullableByte& value) {
    // Colour 3 travels as (3 << 8) | 1 = 769, and 769 >> 8 gives 3 again.
    writer.Write(value.value ? std::uint16_t((*value.value << 8) | 1) : std::uint16_t{0});
}

NullableByte Codec<NullableByte>::Read(Reader& reader) {
    const auto word = reader.Read<std::uint16_t>();
    if (word == 0) return {};
    return {std::uint8_t(word >> 8)};
}

void Codec<NullableSubpartType>::Write(Writer& writer, const NullableSubpartType& value) {
    // Only the low byte is sent, so a kind must lie between 0 and 254 to arrive as it was.
    writer.Write(value.value ? std::uint8_t(std::int32_t(*value.value) & 0xFF) : std::uint8_t{255});
}

NullableSubpartType Codec<NullableSubpartType>::Read(Reader& reader) {
    const auto byte = reader.Read<std::uint8_t>();
    if (byte == 255) return {};
    return {Database::SubpartType(byte)};
}

} // namespace Engine::Net
