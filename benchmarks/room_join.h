#pragma once

namespace Bench {

/// With the whole application twice over loopback: a student's room list is open when a teacher makes a room, which
/// it shows after `room.list_ms` of the clock from the teacher's key. With the muscles on, the student who comes late
/// clicks the room's row and waits until its own screen shows the same body. Reports the real time of the student's
/// frames from the click (`room.join_ms`), and their number (`room.join_frames`, 20 ms of the clock each), with the
/// fades of the start menu and of the room's arrival in them.
void MeasureRoomJoin();

} // namespace Bench
