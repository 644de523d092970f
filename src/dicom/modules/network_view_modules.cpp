#include "dicom/modules/network_view_modules.h"

#include "dicom/modules/volume_table.h"

using namespace Engine;

namespace Dicom::Modules::Networking {

void NetworkViewModule::Dispose() {
    _disposeCancellationTokenSource.Cancel();
    _subscriptions.Dispose();
}

std::string NetworkViewModule::IdOf(const VolumeRef& volume) const {
    Required(volume);
    return _resolver->GetId(volume).value();
}

template <class T>
void NetworkViewModule::Hear(const Observable<T>& changes, std::function<Task<>(const T&)> apply) {
    changes.Subscribe([this, apply](const T& change) { ApplyRemote([apply, change] { return apply(change); }); })
        .AddTo(_subscriptions);
}

Task<> NetworkViewModule::ApplyRemote(std::function<Task<>()> apply) {
    try {
        co_await apply();
    } catch (const OperationCancelled&) {
    } catch (const std::exception& error) {
        // Most likely the volume is still on its way to this member; the host's view comes with it.
        Log::Warning("A change of the room's view was not made here: {}", error.what());
    }
}

NetworkWindowingModule::NetworkWindowingModule(std::shared_ptr<IDicomResolver> resolver,
                                               IWindowingDispatcher& dispatcher, std::shared_ptr<IWindowingModule> core)
    : NetworkViewModule(std::move(resolver)), _windowingDispatcher(dispatcher), _coreWindowingModule(std::move(core)) {
    Hear<WindowChange>(dispatcher.VisibilityWindowChanged(), [this](const WindowChange& change) {
        return _coreWindowingModule->SetVisibilityWindow(VolumeOf(change.instanceId), change.min, change.max,
                                                         DisposeToken());
    });
}

Task<> NetworkWindowingModule::SetWindowingData(VolumeRef volume, std::optional<WindowingData> window,
                                                CancellationToken token) {
    if (window)
        co_await _windowingDispatcher.SetVisibilityWindow(IdOf(volume), window->min, window->max, token);
    else
        co_await _coreWindowingModule->SetWindowingData(volume, window, token);
}

NetworkColoringModule::NetworkColoringModule(std::shared_ptr<IDicomResolver> resolver,
                                             IColoringModuleDispatcher& dispatcher,
                                             std::shared_ptr<IColoringModule> core)
    : NetworkViewModule(std::move(resolver)),
      _coloringModuleDispatcher(dispatcher),
      _coreColoringModule(std::move(core)) {
    Hear<Change<std::optional<ColoringMode>>>(dispatcher.ColoringModeChanged(), [this](const auto& change) {
        return _coreColoringModule->SetColoringMode(VolumeOf(change.instanceId), change.value, DisposeToken());
    });
}

Task<> NetworkColoringModule::SetColoringMode(VolumeRef volume, std::optional<ColoringMode> mode,
                                              CancellationToken token) {
    co_await _coloringModuleDispatcher.SetColoringMode(IdOf(volume), mode, token);
}

NetworkSliceModule::NetworkSliceModule(std::shared_ptr<ISliceModule> core, std::shared_ptr<IDicomResolver> resolver,
                                       ISliceDispatcher& dispatcher)
    : NetworkViewModule(std::move(resolver)), _coreSliceModule(std::move(core)), _sliceDispatcher(dispatcher) {
    Hear<Change<std::optional<bool>>>(dispatcher.SliceEnabledChanged(), [this](const auto& change) {
        return _coreSliceModule->SetSliceEnabled(VolumeOf(change.instanceId), change.value, DisposeToken());
    });
}

Task<> NetworkSliceModule::SetSliceEnabled(VolumeRef volume, std::optional<bool> enabled, CancellationToken token) {
    co_await _sliceDispatcher.SetSliceEnabled(IdOf(volume), enabled, token);
}

NetworkResetModule::NetworkResetModule(std::shared_ptr<IDicomResolver> resolver, IResetDispatcher& dispatcher,
                                       std::shared_ptr<IResetModule> core)
    : NetworkViewModule(std::move(resolver)), _resetDispatcher(dispatcher), _coreResetModule(std::move(core)) {
    Hear<std::string>(dispatcher.ModulesResetForObject(), [this](const std::string& instanceId) {
        return _coreResetModule->ResetModulesForObject(VolumeOf(instanceId), DisposeToken());
    });
}

Task<> NetworkResetModule::ResetModulesForObject(VolumeRef volume, CancellationToken token) {
    co_await _resetDispatcher.ResetModulesForObject(IdOf(volume), token);
}

} // namespace Dicom::Modules::Networking

namespace Networking::Modules {

NetworkFocusModule::NetworkFocusModule(std::shared_ptr<Dicom::Modules::IDicomResolver> resolver,
                                       IFocusDispatcher& dispatcher, std::shared_ptr<Dicom::Modules::IFocusModule> core)
    : NetworkViewModule(std::move(resolver)), _focusDispatcher(dispatcher), _coreFocusModule(std::move(core)) {
    Hear<std::optional<std::string>>(dispatcher.FocusedObjectChanged(), [this](const auto& instanceId) {
        // An id that is not here clears the focus.
        return _coreFocusModule->SetFocusedObject(_resolver->ResolveFromId(instanceId), DisposeToken());
    });
}

Task<> NetworkFocusModule::SetFocusedObject(Dicom::VolumeRef volume, CancellationToken token) {
    co_await _focusDispatcher.SetFocusedObject(_resolver->GetId(volume), token);
}

} // namespace Networking::Modules
