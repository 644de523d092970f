/*
 * Sends a member's view changes to the room's dispatcher, and makes the changes that the
 * dispatcher reports on the wrapped modules. A setter names the volume by its instance id and
 * awaits the dispatcher; the wrapped module changes when the report comes in through the
 * subscription that the constructor made with Hear. Only an empty window skips the room. Hear
 * settles whether a reported change is made now, waits for its volume, or waits with all else that
 * is heard. The modules share those queues, so a change of one kind can wait behind another's.
 */
#include "dicom/modules/network_view_modules.h"

#include "dicom/modules/volume_table.h"
#include "engine/core/log.h"

using namespace Engine;

namespace Dicom::Modules::Networking {

// The wrapped modules are called with this token, so cancelling it reaches changes already under
// way; dropping the subscriptions then keeps new ones from starting.
void NetworkViewModule::Dispose() {
    _disposeCancellationTokenSource.Cancel();
    _subscriptions.Dispose();
}

// For changes that must name a volume: value() throws if the resolver has no id for it. The focus
// may be on nothing, so its module asks the resolver directly.
std::string NetworkViewModule::IdOf(const VolumeRef& volume) const {
    Required(volume);
    return _resolver->GetId(volume).value();
}

// The template's body is in this source file, so only modules defined here can use it without an
// explicit instantiation. volumeOf gives the id that a change names, or none; apply makes the
// change on the wrapped module.
template <class T>
void NetworkViewModule::Hear(const Observable<T>& changes, ArrivingViewChanges::Kind kind,
                             std::function<std::optional<std::string>(const T&)> volumeOf,
                             std::function<Task<>(const T&)> apply) {
    changes
        .Subscribe([this, kind, volumeOf, apply](const T& change) {
            // Holds copies, since it may run long after the dispatcher's event is over. The checks
            // for the volume are inside it, so a change that waited for the joiner's view is
            // judged by which volumes are here when it is finally heard, not when it came in.
            const auto hear = [this, kind, volumeOf, apply, change] {
                // Only built here, so that it can be queued unmade. The handlers look the volume
                // up inside apply, which is why a change queued before the volume came can find it
                // afterwards.
                const auto make = [apply, change] {
                    return ::Networking::MakeRoomChange([apply, change] { return apply(change); });
                };
                // Done whatever the new focus names. If the room focuses A, still on its way, and
                // then B, which is here, A's waiting focus goes and B's is made at once; otherwise
                // A would take the focus back on arriving.
                if (kind == ArrivingViewChanges::Kind::Focus) _arriving->DropFocus();
                const std::optional<std::string> instanceId = volumeOf(change);
                // Asking only whether the volume is here would not do: it may have arrived while
                // its queue is not yet taken, and a newer change made now would then be
                // overwritten by the older ones.
                if (instanceId && (_arriving->Waits(*instanceId) || !VolumeOf(*instanceId)))
                    return _arriving->Hold(*instanceId, kind, make);
                // Reached when the volume is here with nothing waiting, or when the change names
                // no volume, such as a focus on nothing.
                make();
            };
            _arriving->Hear(hear);
        })
        .AddTo(_subscriptions);
}

NetworkWindowingModule::NetworkWindowingModule(std::shared_ptr<IDicomResolver> resolver,
                                               std::shared_ptr<ArrivingViewChanges> arriving,
                                               IWindowingDispatcher& dispatcher, std::shared_ptr<IWindowingModule> core)
    : NetworkViewModule(std::move(resolver), std::move(arriving)),
      _windowingDispatcher(dispatcher),
      _coreWindowingModule(std::move(core)) {
    // The pointer to member serves as volumeOf: std::function reads the id from the change, so a
    // window change always names a volume. The other modules below with an instanceId do the same.
    Hear<WindowChange>(dispatcher.VisibilityWindowChanged(), ArrivingViewChanges::Kind::Windowing,
                       &WindowChange::instanceId, [this](const WindowChange& change) {
                           return _coreWindowingModule->SetVisibilityWindow(VolumeOf(change.instanceId), change.min,
                                                                            change.max, DisposeToken());
                       });
}

Task<> NetworkWindowingModule::SetWindowingData(VolumeRef volume, std::optional<WindowingData> window,
                                                CancellationToken token) {
    // A window goes out as its two bounds, and the wrapped module is left alone until the handler
    // above hears them back. The dispatcher's call has no form for an empty window, so that goes
    // straight to the wrapped module.
    if (window)
        co_await _windowingDispatcher.SetVisibilityWindow(IdOf(volume), window->min, window->max, token);
    else
        co_await _coreWindowingModule->SetWindowingData(volume, window, token);
}

NetworkColoringModule::NetworkColoringModule(std::shared_ptr<IDicomResolver> resolver,
                                             std::shared_ptr<ArrivingViewChanges> arriving,
                                             IColoringModuleDispatcher& dispatcher,
                                             std::shared_ptr<IColoringModule> core)
    : NetworkViewModule(std::move(resolver), std::move(arriving)),
      _coloringModuleDispatcher(dispatcher),
      _coreColoringModule(std::move(core)) {
    using ModeChange = Change<std::optional<ColoringMode>>;
    // The mode is optional in the report too, and an empty one is handed on as it is.
    Hear<ModeChange>(dispatcher.ColoringModeChanged(), ArrivingViewChanges::Kind::Coloring, &ModeChange::instanceId,
                     [this](const auto& change) {
                         return _coreColoringModule->SetColoringMode(VolumeOf(change.instanceId), change.value,
                                                                     DisposeToken());
                     });
}

Task<> NetworkColoringModule::SetColoringMode(VolumeRef volume, std::optional<ColoringMode> mode,
                                              CancellationToken token) {
    // An empty mode is sent to the room as well, unlike an empty window.
    co_await _coloringModuleDispatcher.SetColoringMode(IdOf(volume), mode, token);
}

NetworkSliceModule::NetworkSliceModule(std::shared_ptr<ISliceModule> core, std::shared_ptr<IDicomResolver> resolver,
                                       std::shared_ptr<ArrivingViewChanges> arriving, ISliceDispatcher& dispatcher)
    : NetworkViewModule(std::move(resolver), std::move(arriving)),
      _coreSliceModule(std::move(core)),
      _sliceDispatcher(dispatcher) {
    using SliceChange = Change<std::optional<bool>>;
    // Each member's own slice module makes, hides or removes its plane: with SliceModule, true
    // shows it, false hides it and an empty value removes it.
    Hear<SliceChange>(dispatcher.SliceEnabledChanged(), ArrivingViewChanges::Kind::Slice, &SliceChange::instanceId,
                      [this](const auto& change) {
                          return _coreSliceModule->SetSliceEnabled(VolumeOf(change.instanceId), change.value,
                                                                   DisposeToken());
                      });
}

Task<> NetworkSliceModule::SetSliceEnabled(VolumeRef volume, std::optional<bool> enabled, CancellationToken token) {
    co_await _sliceDispatcher.SetSliceEnabled(IdOf(volume), enabled, token);
}

NetworkResetModule::NetworkResetModule(std::shared_ptr<IDicomResolver> resolver,
                                       std::shared_ptr<ArrivingViewChanges> arriving, IResetDispatcher& dispatcher,
                                       std::shared_ptr<IResetModule> core)
    : NetworkViewModule(std::move(resolver), std::move(arriving)),
      _resetDispatcher(dispatcher),
      _coreResetModule(std::move(core)) {
    // The report is the bare id, so volumeOf only wraps it. While the volume is on its way, a
    // window and a colouring that wait are struck by the reset, and a window set after it queues
    // behind it.
    Hear<std::string>(
        dispatcher.ModulesResetForObject(), ArrivingViewChanges::Kind::Reset,
        [](const std::string& instanceId) { return std::optional(instanceId); },
        [this](const std::string& instanceId) {
            return _coreResetModule->ResetModulesForObject(VolumeOf(instanceId), DisposeToken());
        });
}

// Nothing is reset here directly; the wrapped module acts when the report arrives, in turn with
// the room's other changes.
Task<> NetworkResetModule::ResetModulesForObject(VolumeRef volume, CancellationToken token) {
    co_await _resetDispatcher.ResetModulesForObject(IdOf(volume), token);
}

} // namespace Dicom::Modules::Networking

namespace Networking::Modules {

NetworkFocusModule::NetworkFocusModule(std::shared_ptr<Dicom::Modules::IDicomResolver> resolver,
                                       std::shared_ptr<Dicom::Modules::Networking::ArrivingViewChanges> arriving,
                                       IFocusDispatcher& dispatcher, std::shared_ptr<Dicom::Modules::IFocusModule> core)
    : NetworkViewModule(std::move(resolver), std::move(arriving)),
      _focusDispatcher(dispatcher),
      _coreFocusModule(std::move(core)) {
    using Dicom::Modules::Networking::ArrivingViewChanges;
    // The report is itself an optional id, so it doubles as the answer of volumeOf; none means
    // that nothing is focused, and is made without waiting.
    Hear<std::optional<std::string>>(
        dispatcher.FocusedObjectChanged(), ArrivingViewChanges::Kind::Focus,
        [](const auto& instanceId) { return instanceId; },
        [this](const auto& instanceId) {
            // Takes the optional id as it is, so that none becomes a null volume and clears the
            // focus.
            return _coreFocusModule->SetFocusedObject(_resolver->ResolveFromId(instanceId), DisposeToken());
        });
}

Task<> NetworkFocusModule::SetFocusedObject(Dicom::VolumeRef volume, CancellationToken token) {
    // A null volume gives no id, which tells the room that nothing is focused.
    co_await _focusDispatcher.SetFocusedObject(_resolver->GetId(volume), token);
}

} // namespace Networking::Modules
