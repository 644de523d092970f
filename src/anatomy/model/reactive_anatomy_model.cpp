/*
 * Gives each watched field of the anatomy state a property fed by a stream that reads the field in
 * place. The anatomy model also holds one such set for each system, and disposing of it ends those
 * too.
 */
#include "anatomy/model/reactive_anatomy_model.h"

#include "anatomy/model/vr_anatomy_model.h"
#include "engine/reactive/frame_streams.h"

using namespace Engine;

namespace VR::Models {
namespace {

// The field is captured by reference and read anew each time; a copy would never change.
template <class T>
Observable<T> WatchField(const Object& watcher, const T& field) {
    return Watch(watcher, [&field] { return field; });
}

} // namespace

ReactiveAnatomySystemModel::ReactiveAnatomySystemModel(const AnatomySystemModel& model)
    : _active(WatchField(*this, model.Active)),
      _faded(WatchField(*this, model.Faded)),
      _highlighted(WatchField(*this, model.Highlighted)),
      _currentStructureLevel(WatchField(*this, model.CurrentStructureLevel)) {}

void ReactiveAnatomySystemModel::Dispose() {
    _active.Dispose();
    _faded.Dispose();
    _highlighted.Dispose();
    _currentStructureLevel.Dispose();
}

ReactiveAnatomyModel::ReactiveAnatomyModel(const VrAnatomyModel& model)
    : _sliceEnabled(WatchField(*this, model.SliceEnabled)),
      _activeDatabaseType(WatchField(*this, model.ActiveDatabaseType)),
      _antModeEnabled(WatchField(*this, model.AntModeEnabled)),
      _activeSubpartType(WatchField(*this, model.ActiveSubpartType)),
      _activeLocation(WatchField(*this, model.ActiveLocation)) {
    // Built in place inside the map, since each system model passes its own address to its streams
    // and must not move. Systems added to the state later are not picked up.
    for (const auto& [type, system] : model.AnatomySystemModels) _anatomySystemModels.try_emplace(type, system);
}

void ReactiveAnatomyModel::Dispose() {
    _sliceEnabled.Dispose();
    _activeDatabaseType.Dispose();
    _antModeEnabled.Dispose();
    _activeSubpartType.Dispose();
    _activeLocation.Dispose();
    for (auto& [type, system] : _anatomySystemModels) system.Dispose();
}

} // namespace VR::Models
