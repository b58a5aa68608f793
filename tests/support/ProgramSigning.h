#pragma once
// Signing programs for tests, with OpenSSL: a fresh Ed25519 key pair, its public half as a
// PEM file, and the trailer the code-signature check reads (64 bytes of signature over the
// file's bytes, then "TALVSIG1"). Header-only: a test program that uses it links OpenSSL.

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace talveri::test {

class SigningKey
{
public:
    SigningKey() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
    ~SigningKey() { EVP_PKEY_free(m_key); }
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    bool WritePublicKey(const std::string& path) const
    {
        FILE* file = std::fopen(path.c_str(), "w");
        if (!file)
            return false;
        const bool written = PEM_write_PUBKEY(file, m_key) == 1;
        std::fclose(file);
        return written;
    }

    // The bytes followed by their signature trailer.
    std::string Sign(const std::string& bytes) const
    {
        unsigned char signature[64];
        size_t size = sizeof(signature);
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key);
        EVP_DigestSign(context, signature, &size, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        EVP_MD_CTX_free(context);
        return bytes + std::string(reinterpret_cast<const char*>(signature), size) + "TALVSIG1";
    }

    bool SignFile(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return false;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << Sign(bytes);
        return true;
    }

private:
    EVP_PKEY* m_key;
};

} // namespace talveri::test
