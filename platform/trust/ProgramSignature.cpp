#include <wintrust.h>

#include "platform/files/NativePath.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

BOOL Refuse(HRESULT hrError)
{
    SetLastError(static_cast<DWORD>(hrError));
    return FALSE;
}

bool EndsWithExe(const std::string& kPath)
{
    if (kPath.size() <= 4)
        return false;
    std::string kEnd = kPath.substr(kPath.size() - 4);
    for (char& c : kEnd)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return kEnd == ".exe";
}

bool ExistsAsFile(const std::string& kNative)
{
    struct stat kStatus;
    return stat(kNative.c_str(), &kStatus) == 0 && S_ISREG(kStatus.st_mode);
}

// The publisher's Ed25519 key, or null.
EVP_PKEY* ReadPublisherKey()
{
    const char* pcKeyFile = std::getenv("TALVERI_PLATFORM_PUBLISHER_KEY");
    if (!pcKeyFile || !*pcKeyFile)
        return nullptr;
    FILE* pkFile = std::fopen(pcKeyFile, "r");
    if (!pkFile)
        return nullptr;
    EVP_PKEY* pkKey = PEM_read_PUBKEY(pkFile, nullptr, nullptr, nullptr);
    std::fclose(pkFile);
    if (pkKey && EVP_PKEY_id(pkKey) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(pkKey);
        return nullptr;
    }
    return pkKey;
}

} // namespace

BOOL VerifyProgramSignatureA(LPCSTR lpszProgram, LPSTR lpszChecked, DWORD cchChecked)
{
    if (!lpszProgram || !*lpszProgram) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string kChecked = lpszProgram;
    std::string kNative = plat::NativePath(kChecked.c_str());
    if (EndsWithExe(kChecked) && !ExistsAsFile(kNative)) {
        kChecked.resize(kChecked.size() - 4);
        kNative = plat::NativePath(kChecked.c_str());
    }
    if (lpszChecked && cchChecked) {
        if (kChecked.size() + 1 > cchChecked) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        std::memcpy(lpszChecked, kChecked.c_str(), kChecked.size() + 1);
    }

    EVP_PKEY* pkKey = ReadPublisherKey();
    if (!pkKey)
        return Refuse(CERT_E_UNTRUSTEDROOT);
    std::ifstream kIn(kNative, std::ios::binary);
    if (!kIn) {
        EVP_PKEY_free(pkKey);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    const std::vector<unsigned char> kBytes((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    const size_t stMarker = sizeof(PROGRAM_SIGNATURE_MARKER) - 1;
    if (kBytes.size() < PROGRAM_SIGNATURE_TRAILER_SIZE ||
        std::memcmp(kBytes.data() + kBytes.size() - stMarker, PROGRAM_SIGNATURE_MARKER, stMarker) != 0) {
        EVP_PKEY_free(pkKey);
        return Refuse(TRUST_E_NOSIGNATURE);
    }
    const size_t stSigned = kBytes.size() - PROGRAM_SIGNATURE_TRAILER_SIZE;
    EVP_MD_CTX* pkContext = EVP_MD_CTX_new();
    const bool bValid = pkContext && EVP_DigestVerifyInit(pkContext, nullptr, nullptr, nullptr, pkKey) == 1 &&
                        EVP_DigestVerify(pkContext, kBytes.data() + stSigned, PROGRAM_SIGNATURE_SIZE, kBytes.data(),
                                         stSigned) == 1;
    EVP_MD_CTX_free(pkContext);
    EVP_PKEY_free(pkKey);
    if (!bValid)
        return Refuse(TRUST_E_BAD_DIGEST);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL AllowProgramToRunA(LPCSTR lpszProgram)
{
    if (!lpszProgram) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string kNative = plat::NativePath(lpszProgram);
    struct stat kStatus;
    if (stat(kNative.c_str(), &kStatus) != 0 || !S_ISREG(kStatus.st_mode) ||
        chmod(kNative.c_str(), (kStatus.st_mode & 07777) | S_IXUSR) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}
