#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

// Calls and messages are known on the wire by hashes of their names, so a name must never change.
namespace Engine::Net {

/// Over UTF-16 code units; names are ASCII, where those are the bytes.
constexpr std::uint32_t NameHash(std::string_view name) {
    std::uint32_t hash = 23;
    for (const unsigned char unit : name) {
        if (unit > 127) throw std::invalid_argument("A wire name must be ASCII");
        hash = hash * 31 + unit;
    }
    return hash;
}

/// Such as `{"Networking.NetworkRequestHandler", "CmdSetServerConnectionId"}`. Both are literals.
struct CallName {
    std::string_view className, name;

    constexpr std::int32_t Hash() const { return std::int32_t(NameHash(className) * 503 + NameHash(name)); }
};

/// A message is a record with `static constexpr std::string_view WireName = "Namespace.Class+Type"`.
template <class Message>
inline constexpr std::uint16_t MessageId = std::uint16_t(NameHash(Message::WireName));

} // namespace Engine::Net
