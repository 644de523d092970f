#pragma once

#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/tasks/task.h"

namespace grpc { // NOLINT(readability-identifier-naming): the library's
class Channel;
}

namespace Services {

/// A shared-data call that failed: the service refused it, could not be reached, was not trusted, or took too long.
class SharedDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The service knows no such group or block: it has started again since, or the group has lapsed.
class SharedDataNotFound : public SharedDataError {
public:
    using SharedDataError::SharedDataError;
};

/// The client of the shared-data service, as the application calls it. Each call runs on a thread of its own, so no
/// frame waits for the network; its task completes on the main thread with the answer, or throws `SharedDataError`.
/// Every call has a time-out.
class ISharedDataControllerClient {
public:
    /// Reports an upload's progress in per cent, from the upload's own thread.
    using Progress = std::function<void(int percent)>;

    virtual ~ISharedDataControllerClient() = default;

    /// The new group's id.
    virtual Engine::Task<std::string> CreateDataGroup(int timeoutSeconds) = 0;
    virtual Engine::Task<> KeepDataGroupAlive(std::string groupId) = 0;
    /// Sends `block` in chunks of at most `largestChunk` bytes, in order on one call, and gives the stored block's id;
    /// an empty block sends nothing and gives an empty id. Cancelling stops it before the next chunk, with
    /// `OperationCancelled`.
    virtual Engine::Task<std::string> AddNewDataAsync(std::string groupId, std::shared_ptr<const Engine::Bytes> block,
                                                      Progress progress, Engine::CancellationToken cancellation,
                                                      int largestChunk) = 0;
    virtual Engine::Task<> DeleteData(std::string dataId) = 0;
    /// Shared, as a scan's block is tens of megabytes, and each copy of the task's result would copy it.
    virtual Engine::Task<std::shared_ptr<const Engine::Bytes>> GetData(std::string dataId) = 0;
    /// Cuts off the calls still under way, which then fail.
    virtual void Dispose() = 0;
};

/// Makes clients of one service, which share its TLS connection. The service must show a certificate that the given
/// authority signed, for the host name that the address gives.
class SharedDataControllerClientFactory {
public:
    struct Setup {
        /// "host:port" of the service.
        std::string address;
        /// The school's file for its devices: the authority that the service's certificate must come from, and the
        /// certificate and key by which the service knows this device.
        Engine::Path authority;
        /// Real time, as every network wait: for the calls that carry no data.
        Engine::Seconds requestTimeout{10};
        /// For an upload, or a download, whole.
        Engine::Seconds transferTimeout{300};
    };

    /// Throws `SharedDataError` when the address has no port, or the school's file cannot be read.
    explicit SharedDataControllerClientFactory(Setup setup);

    std::unique_ptr<ISharedDataControllerClient> Create() const;

private:
    Setup _setup;
    std::shared_ptr<grpc::Channel> _channel;
};

} // namespace Services
