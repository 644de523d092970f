#pragma once

#include "anatomy_data/database/anatomy_records.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"

namespace Presenters {

/// Takes the anatomy presenter's commands to a room. The room gives each back to every member, the sender too, by
/// calling the presenter's local form. It also loads the model, which the presenter does not do by itself in a room.
class IAnatomyRelay {
public:
    virtual ~IAnatomyRelay() = default;

    /// Whether the room shows the body by locations; nothing if its description does not say.
    virtual std::optional<bool> RoomLocationsEnabled() const = 0;
    /// Whether what this device presents is shown to the others.
    virtual bool SynchronizePresentedItem() const = 0;

    virtual void CmdSetSystemsActive(std::vector<Database::SystemType> systems, bool value) = 0;
    virtual void CmdSetSystemActive(Database::SystemType system, bool value) = 0;
    virtual void CmdLocationChange(Database::LocationType location) = 0;
    virtual void CmdChangeDatabaseType(Database::DatabaseType type) = 0;
    virtual void CmdSetSubPartType(Database::SubpartType type) = 0;
    virtual void CmdToggleSlice(bool value) = 0;
    virtual void CmdAntManMode(bool value) = 0;
    virtual void CmdUpdateStructureLevel(std::int32_t system, std::int32_t level) = 0;
    virtual void CmdSetSystemFaded(Database::SystemType system, bool value) = 0;
    virtual void CmdSetSystemHighlighted(Database::SystemType system, bool value) = 0;
    virtual void CmdSetHidden(std::int32_t itemId, bool value) = 0;
    virtual void CmdSetHighlighted(std::int32_t itemId, bool value) = 0;
    virtual void CmdSetDisassembled(std::int32_t itemId, bool value) = 0;
    virtual void CmdResetHidenItems() = 0;
    virtual void CmdResetHighlightItems() = 0;
    virtual void CmdReturnAllItems(bool instantly) = 0;
    virtual void CmdSortItems() = 0;
    virtual void CmdSetPresentedObject(std::uint32_t id) = 0;
    /// Completes when the item has been selected on this device.
    virtual Engine::Task<> CmdSetSelectedItemAsync(const Database::AnatomyItem& item) = 0;
    virtual void CmdCallStudents(Engine::Vec3 position, float rotation) = 0;
};

} // namespace Presenters
