#pragma once

#include "dicom/rendering/coloring_mode.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"

// What the room's DICOM components offer those who share a volume or a view of it. Volumes are named by their instance
// ids. Each request completes once the room's server has broadcast it back to its sender, and fails when the server
// refuses the sender; every other member hears of it through the matching event, and the sender does not.

namespace Dicom::Scene::Networking {

struct NetworkInstance {
    std::string instanceId;
    int objectId = 0;
    bool operator==(const NetworkInstance&) const = default;
};

/// The room's table of volumes.
class INetworkDicomSceneDispatcher {
public:
    virtual ~INetworkDicomSceneDispatcher() = default;
    /// Gives the object id that the server handed out.
    virtual Engine::Task<int> AddInstanceId(std::string instanceId, Engine::CancellationToken token) = 0;
    virtual Engine::Task<> RemoveInstance(std::string instanceId, Engine::CancellationToken token) = 0;
    virtual Engine::Observable<NetworkInstance> NetworkInstanceAdded() const = 0;
    virtual Engine::Observable<std::string> NetworkInstanceRemoved() const = 0;
    /// As this member sees the table, oldest first.
    virtual std::vector<NetworkInstance> GetInstances() const = 0;
    /// The id of the block that holds the volume's bytes on the shared-data service: its own id, until the host has
    /// had to upload it again.
    virtual std::string BlockOf(const std::string& instanceId) const = 0;
    /// On the host: the volume's bytes are now in that block.
    virtual void ServerMoveBlock(const std::string& instanceId, const std::string& blockId) = 0;
};

} // namespace Dicom::Scene::Networking

namespace Networking::Modules {

class IFocusDispatcher {
public:
    virtual ~IFocusDispatcher() = default;
    /// No id: nothing has the focus.
    virtual Engine::Task<> SetFocusedObject(std::optional<std::string> instanceId, Engine::CancellationToken token) = 0;
    virtual Engine::Observable<std::optional<std::string>> FocusedObjectChanged() const = 0;
};

} // namespace Networking::Modules

namespace Dicom::Modules::Networking {

template <class T>
struct Change {
    std::string instanceId;
    T value;
};
struct WindowChange {
    std::string instanceId;
    float min = 0, max = 0;
};

class ISliceDispatcher {
public:
    virtual ~ISliceDispatcher() = default;
    virtual Engine::Task<> SetSliceEnabled(std::string instanceId, std::optional<bool> enabled,
                                           Engine::CancellationToken token) = 0;
    virtual Engine::Observable<Change<std::optional<bool>>> SliceEnabledChanged() const = 0;
};

class IWindowingDispatcher {
public:
    virtual ~IWindowingDispatcher() = default;
    virtual Engine::Task<> SetVisibilityWindow(std::string instanceId, float min, float max,
                                               Engine::CancellationToken token) = 0;
    virtual Engine::Observable<WindowChange> VisibilityWindowChanged() const = 0;
};

class IColoringModuleDispatcher {
public:
    virtual ~IColoringModuleDispatcher() = default;
    virtual Engine::Task<> SetColoringMode(std::string instanceId, std::optional<ColoringMode> mode,
                                           Engine::CancellationToken token) = 0;
    virtual Engine::Observable<Change<std::optional<ColoringMode>>> ColoringModeChanged() const = 0;
};

class IResetDispatcher {
public:
    virtual ~IResetDispatcher() = default;
    virtual Engine::Task<> ResetModulesForObject(std::string instanceId, Engine::CancellationToken token) = 0;
    virtual Engine::Observable<std::string> ModulesResetForObject() const = 0;
};

} // namespace Dicom::Modules::Networking
