#pragma once

#include <functional>
#include <memory>

namespace Services {
class ISharedDataControllerClient;
}

namespace Dicom::Networking {

/// How a room shares its scans: a world's service, read when a room's scene is built.
struct SharedScanSettings {
    /// The service drops a group that has not been kept alive for so long.
    int groupTimeoutInSeconds = 60;
    /// Milliseconds between two keep-alives; a quarter of the time-out, so that two lost calls do not lose the group.
    int groupKeepAliveInterval = 15'000;
    /// Makes the clients of the shared-data service; empty for those of the school's services that the preferences
    /// name.
    std::function<std::unique_ptr<Services::ISharedDataControllerClient>()> sharedDataClients;
};

} // namespace Dicom::Networking
