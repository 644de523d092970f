#pragma once

#include "engine/core/files.h"

#include <string>
#include <vector>

namespace Services {

/// This machine's host name, or "localhost" if it has none.
std::string MachineName();

/// The files of the service's TLS: the authority that clients trust, and the certificate and key that the service
/// shows.
struct Certificates {
    Engine::Path authority, certificate, key;

    /// Reads the three; throws `Engine::FileError` if one is missing.
    std::string AuthorityPem() const;
    std::string CertificatePem() const;
    std::string KeyPem() const;

    /// In `folder`, making what is missing: an authority of its own, and a certificate that it signs for `names` (host
    /// names or IP addresses, as clients will name the service). The private keys can be read by their owner alone.
    /// Throws `std::runtime_error` if a part cannot be made.
    static Certificates MakeIfMissing(const Engine::Path& folder, const std::vector<std::string>& names);
};

} // namespace Services
