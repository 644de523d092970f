/*
 * Keeps a small certificate tree as PEM files in one folder: a self-signed authority, and below it
 * a certificate for the service and one for devices. `MakeIfMissing` goes down the tree in three
 * steps and skips a step whose files exist; a new authority deletes the certificates that the old
 * one signed, so the later steps make them anew. `Renew` sets that off by removing the authority's
 * key. The later steps read the authority back from disk, whether it was made in this run or an
 * earlier one.
 */
#include "services/server/certificates.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Services {
namespace {

using Engine::Path;

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* object) const { Free(object); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

constexpr long AuthorityDays = 20 * 365, CertificateDays = 5 * 365;

void Check(bool ok, std::string_view what) {
    if (!ok) throw std::runtime_error(fmt::format("Cannot make the service's certificates: {} failed", what));
}

Key NewKey() {
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    Check(key != nullptr, "making a key");
    return key;
}

// `write` has to return 1 for success, as OpenSSL's PEM writers do. `data` points into the BIO's
// own buffer, so the text is copied before `bio` is freed.
std::string Pem(const std::function<int(BIO*)>& write) {
    Bio bio(BIO_new(BIO_s_mem()));
    Check(bio && write(bio.get()) == 1, "writing PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, std::size_t(size));
}

/// Written whole or not at all, readable by its owner alone when it is a key.
void Write(const Path& path, const std::string& text, bool secret) {
    // Beside the target, so that the rename stays within one file system and replaces the old file
    // in one step. A partial file left by a failure is emptied by O_TRUNC on the next try.
    const Path partial = path.string() + ".partial";
    const int file = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC, secret ? 0600 : 0644);
    Check(file >= 0, "opening " + partial.string());
    // A short write counts as a failure, and the file is closed before `Check` throws.
    const bool written = ::write(file, text.data(), text.size()) == ssize_t(text.size());
    ::close(file);
    Check(written, "writing " + partial.string());
    std::filesystem::rename(partial, path);
}

// "keyid:always" takes the key identifier from `issuer`, and "hash" is made from the certificate's
// own public key, so both must be in place before the call. Extensions go in before signing, since
// the signature covers them. `X509_add_ext` adds a copy, hence the free.
void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    Check(extension != nullptr, "describing the certificate");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// Fills in what the three certificates share and leaves the result unsigned: the caller sets the
// issuer, adds the extensions and signs last.
Certificate NewCertificate(const std::string& commonName, EVP_PKEY* key, long days) {
    Certificate certificate(X509_new());
    Check(certificate != nullptr, "making a certificate");
    // The field counts from 0, so 2 means version 3, the one that allows extensions.
    X509_set_version(certificate.get(), 2);
    std::uint64_t serial = 0;
    Check(RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial) == 1, "choosing a serial number");
    // The shift clears the top bit, so the serial fits in 8 bytes as a positive DER integer,
    // without a leading zero byte.
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate.get()), serial >> 1);
    // Valid from an hour ago, so a peer whose clock runs a little behind accepts it at once.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60 * 60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), days * 24 * 60 * 60);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Osmira services"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    X509_set_pubkey(certificate.get(), key);
    return certificate;
}

// Picks the kind of each alternative name: `localhost` and `::1` become "DNS:localhost,IP:::1".
// TLS clients look for an address among the IP entries, so one listed as DNS would not match.
bool IsAddress(const std::string& name) {
    in_addr v4;
    in6_addr v6;
    return inet_pton(AF_INET, name.c_str(), &v4) == 1 || inet_pton(AF_INET6, name.c_str(), &v6) == 1;
}

Key ReadKey(const Path& path) {
    const std::string text = Engine::ReadText(path);
    // The BIO reads from `text` without copying it, so `text` has to outlive it.
    Bio bio(BIO_new_mem_buf(text.data(), int(text.size())));
    Key key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    Check(key != nullptr, "reading " + path.string());
    return key;
}

Certificate ReadCertificate(const Path& path) {
    const std::string text = Engine::ReadText(path);
    Bio bio(BIO_new_mem_buf(text.data(), int(text.size())));
    Certificate certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    Check(certificate != nullptr, "reading " + path.string());
    return certificate;
}

} // namespace

std::string MachineName() {
    char name[256] = {};
    // One byte less than the buffer, which stays zero: a name cut to fit need not be terminated.
    // An empty name also falls back to "localhost".
    return gethostname(name, sizeof name - 1) == 0 && *name ? name : "localhost";
}

std::string Certificates::AuthorityPem() const {
    return Engine::ReadText(authority);
}
std::string Certificates::CertificatePem() const {
    return Engine::ReadText(certificate);
}
std::string Certificates::KeyPem() const {
    return Engine::ReadText(key);
}

// Device files handed out earlier hold the old authority and a certificate signed by it, so they
// no longer match the service after this and need replacing by the new one.
Certificates Certificates::Renew(const Path& folder, const std::vector<std::string>& names) {
    std::filesystem::remove(folder / "authority-key.pem");
    return MakeIfMissing(folder, names);
}

Certificates Certificates::MakeIfMissing(const Path& folder, const std::vector<std::string>& names) {
    const Certificates files{folder / "authority.pem", folder / "service.pem", folder / "service-key.pem",
                             folder / "device.pem"};
    const Path authorityKeyPath = folder / "authority-key.pem";
    std::filesystem::create_directories(folder);

    // The authority's certificate cannot sign without its key, so either file missing means a new
    // pair.
    if (!exists(files.authority) || !exists(authorityKeyPath)) {
        const Key key = NewKey();
        const Certificate authority = NewCertificate("Osmira services authority", key.get(), AuthorityDays);
        X509_set_issuer_name(authority.get(), X509_get_subject_name(authority.get()));
        // pathlen:0 lets it sign the service's and devices' certificates but no authority below it
        // that signs others.
        AddExtension(authority.get(), authority.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
        AddExtension(authority.get(), authority.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(authority.get(), authority.get(), NID_subject_key_identifier, "hash");
        Check(X509_sign(authority.get(), key.get(), EVP_sha256()) > 0, "signing the authority");
        Write(authorityKeyPath, Pem([&](BIO* bio) {
                  return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
              }),
              true);
        Write(files.authority, Pem([&](BIO* bio) { return PEM_write_bio_X509(bio, authority.get()); }), false);
        // The service's key may stay: the missing certificate alone makes the next step replace
        // both.
        std::filesystem::remove(files.certificate);
        std::filesystem::remove(files.device);
    }

    // `names` counts only here: a folder that already holds the service's pair keeps the names it
    // was made with.
    if (!exists(files.certificate) || !exists(files.key)) {
        if (names.empty()) throw std::runtime_error("The service's certificate needs at least one name");
        const Key authorityKey = ReadKey(authorityKeyPath);
        const Certificate authority = ReadCertificate(files.authority);
        const Key key = NewKey();
        const Certificate certificate = NewCertificate(names.front(), key.get(), CertificateDays);
        X509_set_issuer_name(certificate.get(), X509_get_subject_name(authority.get()));
        std::string alternatives;
        for (const std::string& name : names)
            alternatives +=
                fmt::format("{}{}:{}", alternatives.empty() ? "" : ",", IsAddress(name) ? "IP" : "DNS", name);
        AddExtension(certificate.get(), authority.get(), NID_subject_alt_name, alternatives);
        AddExtension(certificate.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(certificate.get(), authority.get(), NID_key_usage, "critical,digitalSignature");
        // The purpose keeps the roles apart: this certificate is for a server, the devices' for a
        // client.
        AddExtension(certificate.get(), authority.get(), NID_ext_key_usage, "serverAuth");
        AddExtension(certificate.get(), authority.get(), NID_authority_key_identifier, "keyid:always");
        Check(X509_sign(certificate.get(), authorityKey.get(), EVP_sha256()) > 0, "signing the certificate");
        Write(files.key, Pem([&](BIO* bio) {
                  return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
              }),
              true);
        Write(files.certificate, Pem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); }), false);
    }

    // The file is written as secret as a whole, because it ends with a private key.
    if (!exists(files.device)) {
        const Key authorityKey = ReadKey(authorityKeyPath);
        const Certificate authority = ReadCertificate(files.authority);
        const Key key = NewKey();
        // Lasts as long as a new authority, 7300 days, where the service's certificate has 1825.
        const Certificate certificate = NewCertificate("Osmira device", key.get(), AuthorityDays);
        X509_set_issuer_name(certificate.get(), X509_get_subject_name(authority.get()));
        AddExtension(certificate.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(certificate.get(), authority.get(), NID_key_usage, "critical,digitalSignature");
        AddExtension(certificate.get(), authority.get(), NID_ext_key_usage, "clientAuth");
        AddExtension(certificate.get(), authority.get(), NID_authority_key_identifier, "keyid:always");
        Check(X509_sign(certificate.get(), authorityKey.get(), EVP_sha256()) > 0, "signing the devices' certificate");
        // The authority first, which the device trusts; then what it shows.
        Write(files.device, Engine::ReadText(files.authority) + Pem([&](BIO* bio) {
                                return PEM_write_bio_X509(bio, certificate.get());
                            }) + Pem([&](BIO* bio) {
                                return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
                            }),
              true);
    }
    return files;
}

} // namespace Services
