#pragma once

#include "engine/core/files.h"
#include "engine/core/math.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

/// How values travel between the members of a room. The encoding follows from the type; docs/network.md lists them.
///
/// A record travels as its fields, which it names in a function that is found beside it:
///
///     friend auto WireFields(Score& s) { return std::tie(s.name, s.points); }
///
/// A type with an encoding of its own specialises `Codec`.
namespace Engine::Net {

static_assert(std::endian::native == std::endian::little, "Numbers are copied to the wire as they lie in memory");

using ByteView = std::span<const std::uint8_t>;

/// Bytes that are not what they should be, or a value that cannot be written.
class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
struct Codec;

class Writer {
public:
    template <class... T>
    Writer& Write(const T&... values) {
        (Codec<T>::Write(*this, values), ...);
        return *this;
    }
    void Append(ByteView bytes) { _bytes.insert(_bytes.end(), bytes.begin(), bytes.end()); }
    Bytes Take() { return std::move(_bytes); }

private:
    Bytes _bytes;
};

/// Reads from bytes that it does not own, and throws a `WireError` rather than read past their end.
class Reader {
public:
    explicit Reader(ByteView bytes) : _rest(bytes) {}

    template <class T>
    T Read() {
        return Codec<T>::Read(*this);
    }
    ByteView Take(std::size_t count);
    std::size_t Left() const { return _rest.size(); }
    void ExpectEnd() const;

private:
    ByteView _rest;
};

template <class... T>
Bytes Encode(const T&... values) {
    return Writer().Write(values...).Take();
}
/// Throws unless the bytes are exactly one `T`.
template <class T>
T Decode(ByteView bytes) {
    Reader reader(bytes);
    T value = reader.Read<T>();
    reader.ExpectEnd();
    return value;
}

/// A 128-bit identifier, with its bytes in the order of its text form.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    /// A fresh random one, of version 4: nobody else ever makes the same.
    static Guid New();
    /// In its text form, in lower case: `xxxxxxxx-xxxx-4xxx-xxxx-xxxxxxxxxxxx`.
    std::string ToString() const;
    bool operator==(const Guid&) const = default;
};

template <class T>
concept Record = requires(T& record) { WireFields(record); };

template <class T>
    requires std::is_arithmetic_v<T>
struct Codec<T> {
    static void Write(Writer& writer, T value) {
        writer.Append(std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value));
    }
    static T Read(Reader& reader) {
        T value;
        std::memcpy(&value, reader.Take(sizeof value).data(), sizeof value);
        return value;
    }
};

template <>
struct Codec<bool> {
    static void Write(Writer& writer, bool value) { writer.Write(std::uint8_t(value)); }
    static bool Read(Reader& reader) { return reader.Read<std::uint8_t>() != 0; }
};

/// Any number may arrive: a handler checks that it names a member.
template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Write(Writer& writer, T value) { writer.Write(std::int32_t(value)); }
    static T Read(Reader& reader) { return T(reader.Read<std::int32_t>()); }
};

template <class... T>
struct Codec<std::tuple<T...>> {
    static void Write(Writer& writer, const std::tuple<T...>& values) {
        std::apply([&](const auto&... each) { writer.Write(each...); }, values);
    }
    // Braces fix the order of evaluation.
    static std::tuple<T...> Read([[maybe_unused]] Reader& reader) { return {reader.Read<T>()...}; }
};

template <class First, class Second>
struct Codec<std::pair<First, Second>> {
    static void Write(Writer& writer, const std::pair<First, Second>& pair) { writer.Write(pair.first, pair.second); }
    static std::pair<First, Second> Read(Reader& reader) { return {reader.Read<First>(), reader.Read<Second>()}; }
};

template <Record T>
struct Codec<T> {
    // The one list of fields serves both directions; writing changes none of them.
    static void Write(Writer& writer, const T& record) { writer.Write(WireFields(const_cast<T&>(record))); }
    static T Read(Reader& reader) {
        T record{};
        std::apply([&]<class... Field>(Field&... fields) { ((fields = reader.Read<Field>()), ...); },
                   WireFields(record));
        return record;
    }
};

/// A record that may be absent goes behind a flag.
template <Record T>
struct Codec<std::optional<T>> {
    static void Write(Writer& writer, const std::optional<T>& record) {
        writer.Write(record.has_value());
        if (record) writer.Write(*record);
    }
    static std::optional<T> Read(Reader& reader) {
        return reader.Read<bool>() ? std::optional(reader.Read<T>()) : std::nullopt;
    }
};

/// An absent array reads as an empty one; as a `std::optional` the two stay apart. So it is with strings and bytes.
template <class T>
struct Codec<std::vector<T>> {
    static void Write(Writer& writer, const std::vector<T>& elements) {
        writer.Write(std::int32_t(elements.size()));
        for (const T& element : elements) writer.Write(element);
    }
    static std::vector<T> Read(Reader& reader) {
        return reader.Read<std::optional<std::vector<T>>>().value_or(std::vector<T>());
    }
};

template <class T>
struct Codec<std::optional<std::vector<T>>> {
    static void Write(Writer& writer, const std::optional<std::vector<T>>& elements) {
        elements ? writer.Write(*elements) : writer.Write(std::int32_t(-1));
    }
    static std::optional<std::vector<T>> Read(Reader& reader) {
        const auto count = reader.Read<std::int32_t>();
        if (count == -1) return std::nullopt;
        if (count < 0 || std::size_t(count) > reader.Left()) throw WireError("An array is longer than its message");
        std::vector<T> elements;
        while (elements.size() < std::size_t(count)) elements.push_back(reader.Read<T>());
        return elements;
    }
};

/// Declares the codec of a type whose functions are in a .cpp file.
#define OSMIRA_DECLARE_CODEC(Type)                                                                                     \
    template <>                                                                                                        \
    struct Codec<Type> {                                                                                               \
        static void Write(Writer& writer, const Type& value);                                                          \
        static Type Read(Reader& reader);                                                                              \
    }

OSMIRA_DECLARE_CODEC(std::string);
OSMIRA_DECLARE_CODEC(std::optional<std::string>);
OSMIRA_DECLARE_CODEC(Bytes);
OSMIRA_DECLARE_CODEC(std::optional<Bytes>);
OSMIRA_DECLARE_CODEC(Guid);
OSMIRA_DECLARE_CODEC(Vec3);
OSMIRA_DECLARE_CODEC(Quat);
OSMIRA_DECLARE_CODEC(Color);

} // namespace Engine::Net
