/*
 * Turns the reason that a room failed or ended into the id of the text that its user reads.
 */
#include "rooms/matchmaking/room_lobby.h"

namespace Presenters {

std::string_view FailureTextId(RoomFailure failure) {
    switch (failure) {
    case RoomFailure::None: return "";
    case RoomFailure::Other: return "Start_ConnectionFailed";
    case RoomFailure::Full: return "Start_RoomFull";
    case RoomFailure::NoAuthority: return "Rooms_NoAuthority";
    case RoomFailure::NoServices: return "Rooms_ServicesUnreachable";
    case RoomFailure::PortTaken: return "Rooms_PortTaken";
    case RoomFailure::HostGone: return "Rooms_HostGone";
    case RoomFailure::ServicesLost: return "Rooms_ServicesLost";
    case RoomFailure::NotLetIn: return "Rooms_NotLetIn";
    }
    // Each enumerator returns above, so only a value outside the enumeration gets here, and it
    // reads as `Other` does.
    return "Start_ConnectionFailed";
}

} // namespace Presenters
