#pragma once

#include "engine/tasks/task.h"
#include "rooms/sync/room_changes.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Dicom::Modules::Networking {

/// The changes of a room's view that name a volume still on its way to this member, kept in the room's order and
/// made as the volume arrives, so that a member who is still downloading ends with the view that the others have. Of
/// each kind only the last is kept, and a reset drops what came before it. The room's module provider makes one, and
/// its view modules and scene manager share it.
///
/// A joiner's view comes as the answer to its question, and what the room says after that answer is newer than it: from
/// the answer until its view is made, every change that is heard waits whole, and is heard again after it.
class ArrivingViewChanges {
public:
    enum class Kind { Focus, Slice, Windowing, Coloring, Reset };
    using Change = std::function<Engine::Task<>()>;
    using Heard = std::function<void()>;

    /// At once, unless all that is heard is held: then in the room's order, once the view is made.
    void Hear(Heard heard) { _heard.Apply(::Networking::RoomChanges::AtOnce(std::move(heard))); }
    void HoldAllHeard() { _heard.Hold(); }
    /// What was heard while all was held, in the room's order; nothing is held so any more.
    void MakeAllHeard() { _heard.Release(); }
    /// Forgets what was heard while all was held, which holds no longer: the room's view will not come.
    void DropAllHeard() { _heard.Clear(); }

    /// Whether changes wait for the volume: then a later one waits behind them.
    bool Waits(const std::string& instanceId) const { return _waiting.contains(instanceId); }
    void Hold(const std::string& instanceId, Kind kind, Change change);
    /// A later focus, elsewhere or on nothing, makes a waiting one moot.
    void DropFocus();
    /// What waited for the volume, in the room's order; it waits no longer.
    std::vector<Change> Take(const std::string& instanceId);
    /// The volume will not come.
    void Forget(const std::string& instanceId) { _waiting.erase(instanceId); }

private:
    struct Held {
        Kind kind;
        Change change;
    };
    std::map<std::string, std::vector<Held>> _waiting;
    ::Networking::RoomChanges _heard;
};

} // namespace Dicom::Modules::Networking
