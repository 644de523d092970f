#pragma once

#include "engine/core/files.h"

#include <memory>

namespace grpc { // NOLINT(readability-identifier-naming): the library's
class ChannelCredentials;
}

namespace Services {

/// What a device's file from the school holds, in PEM: the authorities that the service's certificate must come from,
/// and the certificate and key that the device shows. An old file may hold the authority alone, which the service
/// then refuses.
struct DeviceCredential {
    std::string authority, certificate, key;

    /// Throws `std::runtime_error` when the file cannot be read or names no authority.
    static DeviceCredential Read(const Engine::Path& file);
    /// The TLS of a channel to the service.
    std::shared_ptr<grpc::ChannelCredentials> ChannelCredentials() const;
};

} // namespace Services
