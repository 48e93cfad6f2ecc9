// A self-signed certificate for 127.0.0.1, made in memory for HTTPS test servers, with its PEM file for the
// client to trust.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

// The constructor does all the work: it makes a key, fills in and signs a certificate with it, and
// writes the PEM file, throwing if one of these fails. A server takes the pointers from Cert() and
// Key(), which this object still owns, while a client reads PemPath().
class TestCertificate {
public:
    // Writes the certificate as PEM to `pemPath` (the file the client is told to trust).
    explicit TestCertificate(std::filesystem::path pemPath) : _pemPath(std::move(pemPath)) {
        _key.reset(EVP_EC_gen("P-256"));
        _cert.reset(X509_new());
        if (!_key || !_cert)
            throw std::runtime_error("cannot make a test key");
        X509* x = _cert.get();
        // Versions count from zero: 2 means X.509 v3, which extensions require.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        // Starting an hour back tolerates small clock differences.
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
        X509_set_pubkey(x, _key.get());
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equals subject in a self-signed certificate. The name is copied, so it must be
        // complete by now.
        X509_set_issuer_name(x, name);
        AddExtension(NID_subject_alt_name, "IP:127.0.0.1");
        AddExtension(NID_basic_constraints, "critical,CA:TRUE");
        // The signature covers every field and extension, so it comes last.
        if (X509_sign(x, _key.get(), EVP_sha256()) == 0)
            throw std::runtime_error("cannot sign the test certificate");
        std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(_pemPath.c_str(), "w"), &std::fclose);
        if (!file || PEM_write_X509(file.get(), x) != 1)
            throw std::runtime_error("cannot write " + _pemPath.string());
    }

    X509* Cert() const { return _cert.get(); }
    EVP_PKEY* Key() const { return _key.get(); }
    const std::filesystem::path& PemPath() const { return _pemPath; }

private:
    void AddExtension(int nid, const char* value) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, _cert.get(), _cert.get(), nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext)
            throw std::runtime_error("cannot make a certificate extension");
        // The certificate takes a copy, so ext is still ours to free.
        X509_add_ext(_cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }

    struct KeyDeleter {
        void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    };
    struct CertDeleter {
        void operator()(X509* c) const { X509_free(c); }
    };
    std::filesystem::path _pemPath;
    std::unique_ptr<EVP_PKEY, KeyDeleter> _key;
    std::unique_ptr<X509, CertDeleter> _cert;
};
