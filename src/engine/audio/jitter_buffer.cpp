/*
 * Sorts packets by sequence in a map and gives out one turn for each Pop, moving `_next` past a
 * missing packet so that Push refuses it if it comes later.
 */
#include "engine/audio/jitter_buffer.h"

namespace Engine {

bool JitterBuffer::Push(std::uint32_t sequence, std::vector<std::uint8_t> packet) {
    if (_next && sequence < *_next) return false;
    if (!_packets.try_emplace(sequence, std::move(packet)).second) return false;
    while (int(_packets.size()) > _setup.mostDepth) {
        // With 5 to 13 held and at most 8 allowed, 5 is dropped and `_next` becomes 6, so playing
        // skips ahead without reporting 5 as lost.
        _next = _packets.begin()->first + 1;
        _packets.erase(_packets.begin());
    }
    return true;
}

JitterBuffer::Next JitterBuffer::Pop() {
    if (!_playing) {
        if (int(_packets.size()) < _setup.startDepth) return {};
        _playing = true;
        _next = _packets.begin()->first;
    }
    if (_packets.empty()) {
        // Running dry uses up no turn, so the packet that was due is still accepted.
        _playing = false;
        return {};
    }
    const std::uint32_t turn = (*_next)++;
    const auto first = _packets.begin();
    if (first->first != turn) return {.turn = Turn::Lost};
    Next next{.turn = Turn::Packet, .packet = std::move(first->second)};
    _packets.erase(first);
    return next;
}

} // namespace Engine
