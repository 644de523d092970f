#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Engine {

/// Holds one speaker's packets, which come unreliably and out of order, until their turn to be played: a few frames
/// are gathered first, so that a late one is still in time. A packet that comes after its turn, or twice, is dropped.
class JitterBuffer {
public:
    struct Setup {
        /// Frames gathered before playing starts, and again after it has run dry. Those that the source does not take
        /// at once stay here, so that a frame that never comes is seen to be missing while later ones are in hand.
        int startDepth = 3;
        /// Beyond this, the oldest frames are dropped, so that the delay cannot grow without bound.
        int mostDepth = 8;
    };
    enum class Turn {
        Packet,  ///< Play the packet.
        Lost,    ///< This frame never came, but later ones did: play a guess.
        Waiting, ///< Nothing to play.
    };
    struct Next {
        Turn turn = Turn::Waiting;
        std::vector<std::uint8_t> packet;
    };

    JitterBuffer() : JitterBuffer(Setup{}) {}
    explicit JitterBuffer(Setup setup) : _setup(setup) {}

    /// False when it was dropped.
    bool Push(std::uint32_t sequence, std::vector<std::uint8_t> packet);
    /// The next frame's turn.
    Next Pop();
    int Depth() const { return int(_packets.size()); }
    bool IsPlaying() const { return _playing; }

private:
    Setup _setup;
    std::map<std::uint32_t, std::vector<std::uint8_t>> _packets;
    /// The sequence of the frame whose turn is next, once one has been played.
    std::optional<std::uint32_t> _next;
    bool _playing = false;
};

} // namespace Engine
