#pragma once

namespace Bench {

/// With the whole application twice over loopback: a teacher has a room, with the muscles on, and a student who comes
/// late clicks its row and waits until its own screen shows the same body. Reports the real time of the student's
/// frames from the click (`room.join_ms`), and their number (`room.join_frames`, 20 ms of the clock each), with the
/// fades of the start menu and of the room's arrival in them.
void MeasureRoomJoin();

} // namespace Bench
