#pragma once

#include "dicom/modules/arriving_view_changes.h"
#include "dicom/modules/dicom_model_loader_module.h"
#include "dicom/sharing/dicom_room_dispatchers.h"

/// The view modules of a room. Each wraps the single user's module of its kind: a change made here is asked of the
/// room, and every change, this member's own too, is made when the room's answer arrives from the dispatcher, in the
/// room's order, without a word to the room; one that names a volume still on its way waits for it. Reads go to the
/// wrapped module. The room's module provider
/// owns them, and disposes them before the dispatcher goes.
namespace Dicom::Modules::Networking {

/// What the five share: the resolver between volumes and their instance ids, and the lifetime of the handlers of other
/// members' changes.
class NetworkViewModule : public Engine::Object {
public:
    /// Stops hearing the room.
    void Dispose();

protected:
    NetworkViewModule(std::shared_ptr<IDicomResolver> resolver, std::shared_ptr<ArrivingViewChanges> arriving)
        : _resolver(std::move(resolver)), _arriving(std::move(arriving)) {}

    std::string IdOf(const VolumeRef& volume) const;
    VolumeRef VolumeOf(const std::string& instanceId) const { return _resolver->ResolveFromId(instanceId); }
    /// Makes the room's changes of a kind here, each when the volume that it names (`volumeOf`, if any) is here; a
    /// failure is only logged.
    template <class T>
    void Hear(const Engine::Observable<T>& changes, ArrivingViewChanges::Kind kind,
              std::function<std::optional<std::string>(const T&)> volumeOf,
              std::function<Engine::Task<>(const T&)> apply);
    Engine::CancellationToken DisposeToken() const { return _disposeCancellationTokenSource.Token(); }

    std::shared_ptr<IDicomResolver> _resolver;

private:
    std::shared_ptr<ArrivingViewChanges> _arriving;

    Engine::CancellationSource _disposeCancellationTokenSource;
    Engine::CompositeDisposable _subscriptions;
};

} // namespace Dicom::Modules::Networking

namespace Networking::Modules {

class NetworkFocusModule final : public Dicom::Modules::Networking::NetworkViewModule,
                                 public Dicom::Modules::IFocusModule {
public:
    using Interfaces = ::Modules::InterfaceList<Dicom::Modules::IFocusModule>;
    NetworkFocusModule(std::shared_ptr<Dicom::Modules::IDicomResolver> resolver,
                       std::shared_ptr<Dicom::Modules::Networking::ArrivingViewChanges> arriving,
                       IFocusDispatcher& dispatcher, std::shared_ptr<Dicom::Modules::IFocusModule> core);

    Dicom::VolumeRef FocusedObject() const override { return _coreFocusModule->FocusedObject(); }
    Engine::Task<> SetFocusedObject(Dicom::VolumeRef volume, Engine::CancellationToken token) override;

private:
    IFocusDispatcher& _focusDispatcher;
    std::shared_ptr<Dicom::Modules::IFocusModule> _coreFocusModule;
};

} // namespace Networking::Modules

namespace Dicom::Modules::Networking {

class NetworkWindowingModule final : public NetworkViewModule, public IWindowingModule {
public:
    using Interfaces = ::Modules::InterfaceList<IWindowingModule>;
    NetworkWindowingModule(std::shared_ptr<IDicomResolver> resolver, std::shared_ptr<ArrivingViewChanges> arriving,
                           IWindowingDispatcher& dispatcher, std::shared_ptr<IWindowingModule> core);

    std::optional<WindowingData> GetWindowingData(const VolumeRef& volume) const override {
        return _coreWindowingModule->GetWindowingData(volume);
    }
    /// Without a window, only this member forgets it: the room forgets through a reset.
    Engine::Task<> SetWindowingData(VolumeRef volume, std::optional<WindowingData> window,
                                    Engine::CancellationToken token) override;

private:
    IWindowingDispatcher& _windowingDispatcher;
    std::shared_ptr<IWindowingModule> _coreWindowingModule;
};

/// Each member converts the window itself, as the colouring changes.
class NetworkColoringModule final : public NetworkViewModule, public IColoringModule {
public:
    using Interfaces = ::Modules::InterfaceList<IColoringModule>;
    NetworkColoringModule(std::shared_ptr<IDicomResolver> resolver, std::shared_ptr<ArrivingViewChanges> arriving,
                          IColoringModuleDispatcher& dispatcher, std::shared_ptr<IColoringModule> core);

    ColoringMode GetColoringMode(const VolumeRef& volume) const override {
        return _coreColoringModule->GetColoringMode(volume);
    }
    Engine::Task<> SetColoringMode(VolumeRef volume, std::optional<ColoringMode> mode,
                                   Engine::CancellationToken token) override;

private:
    IColoringModuleDispatcher& _coloringModuleDispatcher;
    std::shared_ptr<IColoringModule> _coreColoringModule;
};

class NetworkSliceModule final : public NetworkViewModule, public ISliceModule {
public:
    using Interfaces = ::Modules::InterfaceList<ISliceModule>;
    NetworkSliceModule(std::shared_ptr<ISliceModule> core, std::shared_ptr<IDicomResolver> resolver,
                       std::shared_ptr<ArrivingViewChanges> arriving, ISliceDispatcher& dispatcher);

    bool GetSliceEnabled(const VolumeRef& volume) const override { return _coreSliceModule->GetSliceEnabled(volume); }
    Engine::Task<> SetSliceEnabled(VolumeRef volume, std::optional<bool> enabled,
                                   Engine::CancellationToken token) override;
    Engine::Ref<Views::SlicePlaneReferences> SlicePlane(const VolumeRef& volume) const override {
        return _coreSliceModule->SlicePlane(volume);
    }

private:
    std::shared_ptr<ISliceModule> _coreSliceModule;
    ISliceDispatcher& _sliceDispatcher;
};

class NetworkResetModule final : public NetworkViewModule, public IResetModule {
public:
    using Interfaces = ::Modules::InterfaceList<IResetModule>;
    NetworkResetModule(std::shared_ptr<IDicomResolver> resolver, std::shared_ptr<ArrivingViewChanges> arriving,
                       IResetDispatcher& dispatcher, std::shared_ptr<IResetModule> core);

    Engine::Task<> ResetModulesForObject(VolumeRef volume, Engine::CancellationToken token) override;

private:
    IResetDispatcher& _resetDispatcher;
    std::shared_ptr<IResetModule> _coreResetModule;
};

} // namespace Dicom::Modules::Networking
