#include "engine/net/connection.h"

#include "engine/core/log.h"

#include <algorithm>
#include <utility>

namespace Engine::Net {

Connection::~Connection() {
    if (_dropped > 1) Log::Warning("Dropped {} further messages from connection {}", _dropped - 1, _id);
}

void Connection::SendPacked(ByteView message) {
    if (message.size() > MaxMessageSize) throw WireError("The message is too large to send");
    if (!IsOpen()) return;
    if (!_kept.empty()) return void(_kept.back().behind.emplace_back(message.begin(), message.end()));
    Append(message);
}

std::uint64_t Connection::Reserve() {
    _kept.push_back({.place = ++_places});
    return _places;
}

void Connection::Fill(std::uint64_t place, ByteView message) {
    const auto kept = std::ranges::find(_kept, place, &Kept::place);
    if (kept == _kept.end() || kept->given) return;
    // One too large to send leaves its place empty, so that what waits behind it still goes.
    const bool fits = message.size() <= MaxMessageSize;
    kept->given = true;
    if (fits) kept->message.assign(message.begin(), message.end());
    for (; !_kept.empty() && _kept.front().given; _kept.pop_front()) {
        if (!IsOpen()) continue;
        if (!_kept.front().message.empty()) Append(_kept.front().message);
        for (const Bytes& behind : _kept.front().behind) Append(behind);
    }
    if (!fits) throw WireError("The message is too large to send");
}

void Connection::Append(ByteView message) {
    const auto size = std::bit_cast<std::array<std::uint8_t, 4>>(std::uint32_t(message.size()));
    _packet.insert(_packet.end(), size.begin(), size.end());
    _packet.insert(_packet.end(), message.begin(), message.end());
    if (_packet.size() >= FullPacketSize) Flush();
}

void Connection::Flush() {
    if (_packet.empty() || !IsOpen()) return;
    const std::size_t size = _packet.size();
    _bytesSent += size;
    _sink(std::exchange(_packet, {}));
    // The next frame's packet tends to be as large: one allocation for it, where growing message by message takes many.
    _packet.reserve(std::min(size, FullPacketSize));
}

} // namespace Engine::Net
