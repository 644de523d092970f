#pragma once

#include "engine/core/files.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"

namespace Modules {
class NetworkModuleProviderFactory;
}

namespace Dicom::Utilities {

/// A developer's aid: two seconds into its scene, it shows the whole of the first series in a folder.
class DebugDicomLoader final : public Engine::Component {
public:
    struct Setup {
        Engine::Path path;
        Engine::Ref<::Modules::NetworkModuleProviderFactory> networkModuleProviderFactory;
    };
    explicit DebugDicomLoader(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnFirstFrame() override { Load(); }
    void OnDestroy() override { _disposeCancellationTokenSource.Cancel(); }
    Engine::Task<> Load();

    Setup _setup;
    Engine::CancellationSource _disposeCancellationTokenSource;
};

} // namespace Dicom::Utilities
