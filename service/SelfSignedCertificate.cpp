/*
 * Builds a key and a matching certificate with OpenSSL and writes both as PEM text. EnsureFor
 * fills in the certificate's fields, adds the extensions, signs last, then stores the key before
 * the certificate. The key, certificate and memory BIO sit in unique_ptrs, so they are released
 * when Check throws midway.
 */
#include "service/SelfSignedCertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

#include "engine/crypto/SecureRandom.h"
#include "service/ServiceFiles.h"

namespace SelfSignedCertificate {

namespace {
// Turns an OpenSSL free function into a stateless deleter type for unique_ptr.
template <class T, void (*F)(T*)>
struct Free {
    void operator()(T* p) const { F(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Free<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Free<BIO, BIO_free_all>>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("Making the service's certificate failed: ") + what);
}

void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Issuer and subject are the same certificate because it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr, "extension");
    // X509_add_ext stores a copy, so ext is still ours to free; -1 appends it at the end.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

std::string ToPem(auto write) {
    Bio bio(BIO_new(BIO_s_mem()));
    Check(bio && write(bio.get()), "PEM");
    char* data = nullptr;
    // data points into the BIO's own buffer, so it is copied into the string before bio is freed.
    const long n = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(n));
}
}  // namespace

void EnsureFor(const std::string& certificatePath, const std::string& keyPath) {
    // If either file is missing both are made anew, since a certificate only works with its own
    // key.
    if (ServiceFiles::Exists(certificatePath) && ServiceFiles::Exists(keyPath)) return;
    Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key");
    Cert cert(X509_new());
    Check(cert != nullptr, "certificate");
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    const std::string serial = engine::SecureRandom::Bytes(16);
    BIGNUM* bn = BN_bin2bn(reinterpret_cast<const unsigned char*>(serial.data()), 16, nullptr);
    BN_clear_bit(bn, 127);  // a positive serial
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Starting a minute in the past tolerates a client clock that runs slightly behind. The end
    // lies 825 days ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 825);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    // The issuer name is copied, so this has to follow the CN entry.
    X509_set_issuer_name(cert.get(), name);
    AddExtension(cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(cert.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    // The signature covers the fields set above; changing one afterwards would invalidate it.
    Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signature");
    ServiceFiles::WritePrivate(keyPath, ToPem([&](BIO* b) {
                                   return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
                               }));
    ServiceFiles::WritePrivate(certificatePath, ToPem([&](BIO* b) { return PEM_write_bio_X509(b, cert.get()) == 1; }));
}

}  // namespace SelfSignedCertificate
