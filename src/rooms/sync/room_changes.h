#pragma once

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/net/wire.h"
#include "engine/tasks/task.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace Engine::Net {
class Connection;
}

namespace Networking {

/// Makes one change of the room here. One that fails is logged, and nothing more is said of it; one that is cancelled,
/// as when its scene goes, is not.
Engine::Task<> MakeRoomChange(std::function<Engine::Task<>()> change);

/// A room's changes as one member makes them: each once the one before it is made, in the order in which the room sent
/// them, so that a change that came while a system was still loading is not undone when it has loaded. While a joiner
/// waits for the room's state, all that comes is held, and the state, when it comes, goes first. A change that fails
/// leaves the rest to be made.
class RoomChanges final : public Engine::Object {
public:
    using Change = std::function<Engine::Task<>()>;

    /// A change that is made at once, for the queue.
    template <class F>
    static Change AtOnce(F change) {
        return [change = std::move(change)] {
            change();
            return Engine::Task<>();
        };
    }

    RoomChanges() = default;
    ~RoomChanges() override { EndLife(); }

    /// At once when nothing is being made, waits or is held.
    void Apply(Change change);
    /// What comes from now waits for the room's state.
    void Hold() { _held = true; }
    bool Holds() const { return _held; }
    /// The room's state, if any: made before what waited, which then follows it.
    void Release(Change state = {});
    /// Forgets what waits, and holds no longer: this member has left the room. What is being made is finished.
    void Clear();

    /// Whether a change is being made, waits or is held.
    bool Busy() const { return _making || _held || !_waiting.empty(); }
    std::size_t Waiting() const { return _waiting.size(); }
    /// How many have been made, or have failed, so far.
    std::uint64_t Made() const { return _made; }

private:
    Engine::Task<> MakeInOrder();

    std::deque<Change> _waiting;
    bool _making = false, _held = false;
    std::uint64_t _made = 0;
};

/// This member's own commands whose echo has not come back. The server broadcasts such a command to every member, its
/// sender too, and the sender goes on only once it hears it: then it is made in the same place of the room's order
/// everywhere.
class OwnCommands final : public Engine::Object {
public:
    struct Sent {
        /// Fresh, and in a GUID's wire form: only the member that made it ever holds it.
        Engine::Bytes id;
        /// Completed by whoever hears the echo, with what the command did.
        Engine::Task<> made;
    };

    ~OwnCommands() override { EndLife(); }

    /// A new command, pending from now until its echo.
    Sent Add();
    /// Waits until the echo is heard. After `patience` it fails with `OperationCancelled`, and the command stays
    /// pending, so that its late echo is still known for this member's.
    Engine::Task<> Echo(Engine::Bytes id, Engine::Seconds patience);
    /// Takes a heard command out, if it was one of this member's: what completes its wait.
    std::optional<Engine::TaskSource<>> Heard(Engine::Net::ByteView id);
    std::size_t Count() const { return _pending.size(); }

private:
    std::map<Engine::Bytes, Engine::TaskSource<>> _pending;
};

/// On the server: whether a member's command is to be made. Where it is not, the first such from each member is logged,
/// with why: a peer that sends nonsense must not fill the log.
bool Fits(Engine::Net::Connection& sender, bool fits, std::string_view call,
          std::string_view why = "its values do not fit");

} // namespace Networking
