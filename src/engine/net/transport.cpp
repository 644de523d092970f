/*
 * Turns room addresses into text and back, and sends a packet to several peers one at a time.
 * `Parse` takes the scheme off the front and the code off the end before it splits host from port,
 * so a slash never ends up in the port.
 */
#include "engine/net/transport.h"

#include <fmt/format.h>

#include <charconv>

namespace Engine::Net {

void Transport::SendToEach(std::span<const int> peers, ByteView packet, Channel channel) {
    // A peer listed twice gets the packet twice.
    for (const int peer : peers) Send(peer, packet, channel);
}

std::string TransportAddress::ToString() const {
    // Bare, the colons of `::1` would run into the one before the port.
    const bool bracketed = host.find(':') != std::string::npos;
    return fmt::format("{}://{}{}{}:{}{}", scheme, bracketed ? "[" : "", host, bracketed ? "]" : "", port,
                       code ? fmt::format("/{}", code) : "");
}

std::optional<TransportAddress> TransportAddress::Parse(std::string_view text) {
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == 0 || schemeEnd == std::string_view::npos) return std::nullopt;
    TransportAddress address{.scheme = std::string(text.substr(0, schemeEnd))};
    std::string_view rest = text.substr(schemeEnd + 3);
    if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
        const std::string_view path = rest.substr(slash + 1);
        std::uint32_t code = 0;
        const auto [end, error] = std::from_chars(path.data(), path.data() + path.size(), code);
        // The whole path must be a number that fits: "/12" gives 12, while "/12a" leaves 0.
        if (error == std::errc() && end == path.data() + path.size()) address.code = code;
        rest = rest.substr(0, slash);
    }

    std::size_t colon;
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        // `substr` gives an empty view at the end of the text, so "[::1]" without a port fails
        // here.
        if (close == std::string_view::npos || rest.substr(close + 1, 1) != ":") return std::nullopt;
        address.host = rest.substr(1, close - 1);
        colon = close + 1;
    } else {
        colon = rest.rfind(':');
        if (colon == std::string_view::npos) return std::nullopt;
        address.host = rest.substr(0, colon);
    }
    const std::string_view port = rest.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // `value` is wider than a port, so 65536 is refused rather than wrapped to 0.
    if (address.host.empty() || error != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
        return std::nullopt;
    address.port = std::uint16_t(value);
    return address;
}

} // namespace Engine::Net
