/*
 * Holds the encodings that need more than a copy of memory: strings, byte arrays, identifiers and
 * the math types. Each `Codec` writes through `Writer` and reads the same fields back in the same
 * order through `Reader`, whose `Take` is where a short message is caught. Strings and bytes carry
 * their length plus one, which leaves 0 to mean absent; the plain forms read through the optional
 * ones and turn absent into empty.
 */
#include "engine/net/wire.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace Engine::Net {
namespace {

// In bytes, without the prefix. One more still fits the 16-bit prefix.
constexpr std::size_t LongestString = 32767;

/// The first three fields travel with their least significant byte first. Doing this twice undoes it.
Guid Swapped(Guid guid) {
    const auto start = guid.bytes.begin();
    std::reverse(start, start + 4);
    std::reverse(start + 4, start + 6);
    std::reverse(start + 6, start + 8);
    return guid;
}

} // namespace

Guid Guid::New() {
    // One generator for each thread, so that no lock is needed.
    thread_local std::mt19937_64 random(std::random_device{}());
    Guid guid;
    for (std::size_t i = 0; i < guid.bytes.size(); i += 8) {
        const std::uint64_t bits = random();
        std::memcpy(guid.bytes.data() + i, &bits, 8);
    }
    // The fixed bits say version 4, variant 1.
    guid.bytes[6] = std::uint8_t((guid.bytes[6] & 0x0f) | 0x40);
    // Keeps the low six bits and sets the top two to 10: 0xff becomes 0xbf.
    guid.bytes[8] = std::uint8_t((guid.bytes[8] & 0x3f) | 0x80);
    return guid;
}

std::string Guid::ToString() const {
    const auto& b = bytes;
    return fmt::format(
        "{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}", b[0],
        b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

ByteView Reader::Take(std::size_t count) {
    // Checked before anything moves, so a failed call leaves the reader where it was. The view
    // returned points into the caller's bytes and lives no longer than they do.
    if (count > _rest.size()) throw WireError("The message ends too early");
    const ByteView taken = _rest.first(count);
    _rest = _rest.subspan(count);
    return taken;
}

void Reader::ExpectEnd() const {
    if (!_rest.empty()) throw WireError("The message goes on after its last field");
}

void Codec<std::string>::Write(Writer& writer, const std::string& value) {
    if (value.size() > LongestString) throw WireError("A string is too long to send");
    // "ab" goes out as 3 and two bytes, an empty string as 1 alone.
    writer.Write(std::uint16_t(value.size() + 1));
    writer.Append({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
}

std::string Codec<std::string>::Read(Reader& reader) {
    return reader.Read<std::optional<std::string>>().value_or("");
}

void Codec<std::optional<std::string>>::Write(Writer& writer, const std::optional<std::string>& value) {
    value ? writer.Write(*value) : writer.Write(std::uint16_t(0));
}

std::optional<std::string> Codec<std::optional<std::string>>::Read(Reader& reader) {
    const std::size_t prefix = reader.Read<std::uint16_t>();
    if (prefix == 0) return std::nullopt;
    // Prefix 0 has returned by now, so the subtraction cannot wrap.
    if (prefix - 1 > LongestString) throw WireError("A string is too long");
    const ByteView text = reader.Take(prefix - 1);
    return std::string(text.begin(), text.end());
}

void Codec<Bytes>::Write(Writer& writer, const Bytes& value) {
    // As with strings, but with a 32-bit prefix and no limit of its own.
    writer.Write(std::uint32_t(value.size() + 1)).Append(value);
}

Bytes Codec<Bytes>::Read(Reader& reader) {
    return reader.Read<std::optional<Bytes>>().value_or(Bytes());
}

void Codec<std::optional<Bytes>>::Write(Writer& writer, const std::optional<Bytes>& value) {
    value ? writer.Write(*value) : writer.Write(std::uint32_t(0));
}

std::optional<Bytes> Codec<std::optional<Bytes>>::Read(Reader& reader) {
    const auto prefix = reader.Read<std::uint32_t>();
    if (prefix == 0) return std::nullopt;
    // `Take` compares the length with what is left before any memory is set aside for the copy.
    const ByteView bytes = reader.Take(prefix - 1);
    return Bytes(bytes.begin(), bytes.end());
}

void Codec<Guid>::Write(Writer& writer, const Guid& value) {
    writer.Append(Swapped(value).bytes);
}

Guid Codec<Guid>::Read(Reader& reader) {
    Guid guid;
    std::ranges::copy(reader.Take(guid.bytes.size()), guid.bytes.begin());
    return Swapped(guid);
}

void Codec<Vec3>::Write(Writer& writer, const Vec3& value) {
    writer.Write(value.x, value.y, value.z);
}

Vec3 Codec<Vec3>::Read(Reader& reader) {
    return {reader.Read<float>(), reader.Read<float>(), reader.Read<float>()};
}

void Codec<Quat>::Write(Writer& writer, const Quat& value) {
    writer.Write(value.x, value.y, value.z, value.w);
}

Quat Codec<Quat>::Read(Reader& reader) {
    // Read in a statement of its own, for w comes last on the wire but first in the constructor.
    const Vec3 axis = reader.Read<Vec3>();
    return {reader.Read<float>(), axis};
}

void Codec<Color>::Write(Writer& writer, const Color& value) {
    writer.Write(value.r, value.g, value.b, value.a);
}

Color Codec<Color>::Read(Reader& reader) {
    return {reader.Read<float>(), reader.Read<float>(), reader.Read<float>(), reader.Read<float>()};
}

} // namespace Engine::Net
