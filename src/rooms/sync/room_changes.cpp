/*
 * Queues the room's changes and runs them one at a time, and matches this member's commands with
 * their echoes. `Apply` and `Release` start the one loop, `MakeInOrder`, only when it is not
 * running; a running loop picks up what they add.
 */
#include "rooms/sync/room_changes.h"

#include "engine/core/log.h"
#include "engine/net/connection.h"
#include "engine/tasks/waits.h"

using namespace Engine;

namespace Networking {

Task<> MakeRoomChange(std::function<Task<>()> change) {
    try {
        co_await change();
    } catch (const OperationCancelled&) {
    } catch (const std::exception& error) {
        Log::Error("A change of the room could not be made here: {}", error.what());
    }
}

void RoomChanges::Apply(Change change) {
    _waiting.push_back(std::move(change));
    if (!_making && !_held) (void)MakeInOrder();
}

void RoomChanges::Release(Change state) {
    if (state) _waiting.push_front(std::move(state));
    _held = false;
    if (!_making) (void)MakeInOrder();
}

void RoomChanges::Clear() {
    _waiting.clear();
    _held = false;
}

// `_held` is read again before each change, so a hold lets the current one finish. With A running
// and B waiting, `Hold` and then `Release(S)` give A, S, B.
Task<> RoomChanges::MakeInOrder() {
    _making = true;
    while (!_waiting.empty() && !_held) {
        // Taken out before the wait, since `Release` may put another change at the front
        // meanwhile.
        const Change change = std::move(_waiting.front());
        _waiting.pop_front();
        co_await MakeRoomChange(change);
        ++_made;
    }
    _making = false;
}

OwnCommands::Sent OwnCommands::Add() {
    Bytes id = Net::Encode(Net::Guid::New());
    const TaskSource<> made;
    _pending.emplace(id, made);
    return {.id = std::move(id), .made = made.GetTask()};
}

Task<> OwnCommands::Echo(Bytes id, Seconds patience) {
    CancellationSource deadline;
    deadline.CancelAfter(patience);
    // `id` is the coroutine's own copy, so the captured reference lasts through the wait.
    co_await WaitUntil([this, &id] { return !_pending.contains(id); }, deadline.Token());
}

std::optional<TaskSource<>> OwnCommands::Heard(Net::ByteView id) {
    const auto pending = _pending.find(Bytes(id.begin(), id.end()));
    if (pending == _pending.end()) return std::nullopt;
    TaskSource<> made = pending->second;
    _pending.erase(pending);
    return made;
}

bool Fits(Net::Connection& sender, bool fits, std::string_view call, std::string_view why) {
    // `CountDropped` is reached only for a refused command.
    if (!fits && sender.CountDropped()) Log::Warning("{} from member {} was dropped: {}", call, sender.Id(), why);
    return fits;
}

} // namespace Networking
