#include "engine/net/connection.h"

#include "engine/core/log.h"

#include <utility>

namespace Engine::Net {

Connection::~Connection() {
    if (_dropped > 1) Log::Warning("Dropped {} further messages from connection {}", _dropped - 1, _id);
}

void Connection::SendPacked(ByteView message) {
    if (message.size() > MaxMessageSize) throw WireError("The message is too large to send");
    if (!IsOpen()) return;
    const auto size = std::bit_cast<std::array<std::uint8_t, 4>>(std::uint32_t(message.size()));
    _packet.insert(_packet.end(), size.begin(), size.end());
    _packet.insert(_packet.end(), message.begin(), message.end());
    if (_packet.size() >= FullPacketSize) Flush();
}

void Connection::Flush() {
    if (_packet.empty() || !IsOpen()) return;
    _bytesSent += _packet.size();
    _sink(std::exchange(_packet, {}));
}

} // namespace Engine::Net
