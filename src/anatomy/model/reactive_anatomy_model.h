#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/scene/node.h"

#include <map>

namespace VR::Models {

struct AnatomySystemModel;
struct VrAnatomyModel;

/// Publishes the changes of one system's state, once a frame. The state must outlive it.
class ReactiveAnatomySystemModel final : public Engine::Object {
public:
    explicit ReactiveAnatomySystemModel(const AnatomySystemModel& model);

    const Engine::ReadOnlyReactiveProperty<bool>& Active() const { return _active; }
    const Engine::ReadOnlyReactiveProperty<bool>& Faded() const { return _faded; }
    const Engine::ReadOnlyReactiveProperty<bool>& Highlighted() const { return _highlighted; }
    const Engine::ReadOnlyReactiveProperty<std::int32_t>& CurrentStructureLevel() const {
        return _currentStructureLevel;
    }
    void Dispose();

private:
    Engine::ReadOnlyReactiveProperty<bool> _active, _faded, _highlighted;
    Engine::ReadOnlyReactiveProperty<std::int32_t> _currentStructureLevel;
};

/// Publishes the changes of the anatomy state, once a frame, so that a change that is taken back within a frame is
/// never seen. The anatomy presenter owns it. The state must outlive it.
class ReactiveAnatomyModel final : public Engine::Object {
public:
    using SystemModels = std::map<Database::SystemType, ReactiveAnatomySystemModel>;

    explicit ReactiveAnatomyModel(const VrAnatomyModel& model);

    const Engine::ReadOnlyReactiveProperty<bool>& SliceEnabled() const { return _sliceEnabled; }
    const Engine::ReadOnlyReactiveProperty<Database::DatabaseType>& ActiveDatabaseType() const {
        return _activeDatabaseType;
    }
    const Engine::ReadOnlyReactiveProperty<bool>& AntModeEnabled() const { return _antModeEnabled; }
    const Engine::ReadOnlyReactiveProperty<Database::SubpartType>& ActiveSubpartType() const {
        return _activeSubpartType;
    }
    const Engine::ReadOnlyReactiveProperty<Database::LocationType>& ActiveLocation() const { return _activeLocation; }
    const SystemModels& AnatomySystemModels() const { return _anatomySystemModels; }
    /// The properties keep their last values.
    void Dispose();

private:
    Engine::ReadOnlyReactiveProperty<bool> _sliceEnabled;
    Engine::ReadOnlyReactiveProperty<Database::DatabaseType> _activeDatabaseType;
    Engine::ReadOnlyReactiveProperty<bool> _antModeEnabled;
    Engine::ReadOnlyReactiveProperty<Database::SubpartType> _activeSubpartType;
    Engine::ReadOnlyReactiveProperty<Database::LocationType> _activeLocation;
    SystemModels _anatomySystemModels;
};

} // namespace VR::Models
