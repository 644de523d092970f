/*
 * Reads a PEM file with OpenSSL, sorts its blocks into authorities, device certificates and a
 * private key, and turns them into gRPC's TLS credentials. Read parses each block and writes it
 * out again through Pem, so the fields hold only blocks that could be parsed.
 */
#include "services/client/device_credential.h"

#include <fmt/format.h>
#include <grpcpp/security/credentials.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace Services {
namespace {

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* object) const { Free(object); }
};
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;

std::string Pem(const std::function<int(BIO*)>& write) {
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1) throw std::runtime_error("Cannot write PEM");
    char* data = nullptr;
    // The data still belongs to the BIO, so it must be copied before the BIO is freed on return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, std::size_t(size));
}

} // namespace

DeviceCredential DeviceCredential::Read(const Engine::Path& file) {
    const std::string text = Engine::ReadText(file);
    DeviceCredential credential;
    {
        Bio bio(BIO_new_mem_buf(text.data(), int(text.size())));
        // Blocks of other kinds are skipped, and the loop ends at the first null, at the latest
        // when the text runs out.
        while (Certificate certificate{PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)}) {
            const std::string pem = Pem([&](BIO* out) { return PEM_write_bio_X509(out, certificate.get()); });
            (X509_check_ca(certificate.get()) ? credential.authority : credential.certificate) += pem;
        }
    }
    {
        // A new BIO starts again from the top, so the key may stand before or after the
        // certificates.
        Bio bio(BIO_new_mem_buf(text.data(), int(text.size())));
        if (const Key key{PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)})
            credential.key = Pem([&](BIO* out) {
                return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
            });
    }
    if (credential.authority.empty())
        throw std::runtime_error(fmt::format("{} holds no authority's certificate", file.string()));
    return credential;
}

std::shared_ptr<grpc::ChannelCredentials> DeviceCredential::ChannelCredentials() const {
    grpc::SslCredentialsOptions options{.pem_root_certs = authority};
    // Certificate and key go in together or not at all; with one missing, the channel shows no
    // certificate of its own.
    if (!certificate.empty() && !key.empty()) {
        options.pem_private_key = key;
        options.pem_cert_chain = certificate;
    }
    return grpc::SslCredentials(options);
}

} // namespace Services
