#pragma once

#include "engine/core/files.h"

#include <string>
#include <vector>

namespace Services {

/// This machine's host name, or "localhost" if it has none.
std::string MachineName();

/// The files of the service's TLS: the authority that clients trust, and the certificate and key that the service
/// shows. Every device shows a certificate of the same authority in turn, the one in `device`.
struct Certificates {
    Engine::Path authority, certificate, key;
    /// What a school copies to each device: the authority, and the device's certificate and key. Empty for a school
    /// that brings its own authority, which signs its devices' certificates itself.
    Engine::Path device;

    /// Reads the three; throws `Engine::FileError` if one is missing.
    std::string AuthorityPem() const;
    std::string CertificatePem() const;
    std::string KeyPem() const;

    /// In `folder`, making what is missing: an authority of its own, a certificate that it signs for `names` (host
    /// names or IP addresses, as clients will name the service), and the devices' file. The private keys can be read by
    /// their owner alone. Throws `std::runtime_error` if a part cannot be made.
    static Certificates MakeIfMissing(const Engine::Path& folder, const std::vector<std::string>& names);
    /// Makes all of them anew in `folder`, so that the devices' old file is refused and trusts this service no more.
    static Certificates Renew(const Engine::Path& folder, const std::vector<std::string>& names);
};

} // namespace Services
