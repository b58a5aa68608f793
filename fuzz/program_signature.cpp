// The code-signature check on arbitrary files: the publisher key file and the program with its
// trailer. The input's first byte picks how the program is named (as it stands, or with an
// ".exe" that the file lacks) and the room given for the checked path; the rest up to the
// first NUL is the key file, the rest after it the program. Checked: a pass only where the
// program's last 72 bytes are a signature by an Ed25519 key read from that file, followed by
// the marker (verified here with OpenSSL directly), every refusal names its reason, and the
// checked path is the one the launcher would start, or a refusal for too little room.
// Each input is also checked under the allocation-failure sweep: a failed allocation may refuse
// the program, never pass it, and leaves nothing behind.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes seeds with the tests' signer: a
// key and programs signed with it, cut short, with a bad signature and without a trailer.

#include "fuzz/FuzzSupport.h"

#include <wintrust.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// What the check must answer, worked out here.
bool ExpectedPass(const std::string& kKey, const std::string& kProgram)
{
    const size_t stMarker = sizeof(PROGRAM_SIGNATURE_MARKER) - 1;
    if (kProgram.size() < PROGRAM_SIGNATURE_TRAILER_SIZE ||
        kProgram.compare(kProgram.size() - stMarker, stMarker, PROGRAM_SIGNATURE_MARKER) != 0)
        return false;
    BIO* pkBio = BIO_new_mem_buf(kKey.data(), static_cast<int>(kKey.size()));
    EVP_PKEY* pkKey = pkBio ? PEM_read_bio_PUBKEY(pkBio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(pkBio);
    bool bPass = false;
    if (pkKey && EVP_PKEY_id(pkKey) == EVP_PKEY_ED25519) {
        const size_t stSigned = kProgram.size() - PROGRAM_SIGNATURE_TRAILER_SIZE;
        const unsigned char* pucBytes = reinterpret_cast<const unsigned char*>(kProgram.data());
        EVP_MD_CTX* pkContext = EVP_MD_CTX_new();
        bPass = pkContext && EVP_DigestVerifyInit(pkContext, nullptr, nullptr, nullptr, pkKey) == 1 &&
                EVP_DigestVerify(pkContext, pucBytes + stSigned, PROGRAM_SIGNATURE_SIZE, pucBytes, stSigned) == 1;
        EVP_MD_CTX_free(pkContext);
    }
    EVP_PKEY_free(pkKey);
    ERR_clear_error();
    return bPass;
}

void FuzzCheck(uint8_t ucMode, const std::string& kProgramPath, bool bExpected, bool bFailing)
{
    const bool bWithExe = (ucMode & 1) != 0;
    const std::string kGiven = bWithExe ? kProgramPath + ".exe" : kProgramPath;
    // Room for the path, none asked for, or one character too little.
    const DWORD dwRoom = (ucMode & 6) == 0   ? 0
                         : (ucMode & 6) == 2 ? static_cast<DWORD>(kProgramPath.size())
                                             : static_cast<DWORD>(kGiven.size() + 1);
    char acChecked[4096];
    std::memset(acChecked, 0x55, sizeof(acChecked));
    SetLastError(0);
    const BOOL bPassed = VerifyProgramSignatureA(kGiven.c_str(), dwRoom ? acChecked : nullptr, dwRoom);
    const DWORD dwError = GetLastError();
    ERR_clear_error();
    if (bFailing) {
        if (bPassed && !bExpected)
            __builtin_trap(); // a failed allocation passed a program without a valid signature
        return;
    }
    if (dwRoom == static_cast<DWORD>(kProgramPath.size())) {
        if (bPassed || dwError != ERROR_INSUFFICIENT_BUFFER)
            __builtin_trap(); // too little room for the checked path must be said
        return;
    }
    if (dwRoom && std::strcmp(acChecked, kProgramPath.c_str()) != 0)
        __builtin_trap(); // not the path the launcher starts
    if (bPassed != bExpected)
        __builtin_trap(); // a pass without a valid signature, or a valid one refused
    if (!bPassed && dwError != static_cast<DWORD>(TRUST_E_NOSIGNATURE) &&
        dwError != static_cast<DWORD>(TRUST_E_BAD_DIGEST) && dwError != static_cast<DWORD>(CERT_E_UNTRUSTEDROOT))
        __builtin_trap(); // a refusal without its reason
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize < 1 || stSize > (1u << 16))
        return 0;
    const char* pcRest = reinterpret_cast<const char*>(pucData + 1);
    const size_t stRest = stSize - 1;
    const char* pcNul = static_cast<const char*>(std::memchr(pcRest, 0, stRest));
    const size_t stKey = pcNul ? static_cast<size_t>(pcNul - pcRest) : stRest;
    const std::string kKey(pcRest, stKey);
    const std::string kProgram = pcNul ? std::string(pcNul + 1, stRest - stKey - 1) : std::string();
    const std::string kKeyPath = FuzzScratchPath("-publisher.pem");
    const std::string kProgramPath = FuzzScratchPath("-program");
    if (!FuzzWriteScratch(kKeyPath, kKey.data(), kKey.size()) ||
        !FuzzWriteScratch(kProgramPath, kProgram.data(), kProgram.size()))
        return 0;
    setenv("TALVERI_PLATFORM_PUBLISHER_KEY", kKeyPath.c_str(), 1);
    const bool bExpected = ExpectedPass(kKey, kProgram);
    FuzzHeapSweep(FuzzHash(pucData, stSize),
                  [&](bool bFailing) { FuzzCheck(pucData[0], kProgramPath, bExpected, bFailing); });
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
#include "tests/support/ProgramSigning.h"

#include <fstream>
#include <iterator>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kFolder = argv[1];
    talveri::test::SigningKey kSigner;
    const std::string kKeyPath = kFolder + "/.publisher.pem";
    if (!kSigner.WritePublicKey(kKeyPath))
        return 1;
    std::ifstream kKeyIn(kKeyPath, std::ios::binary);
    const std::string kKey((std::istreambuf_iterator<char>(kKeyIn)), std::istreambuf_iterator<char>());
    kKeyIn.close();
    std::remove(kKeyPath.c_str());
    const std::string kProgram = std::string("\x7f" "ELF program body\0with bytes", 27);
    const std::string kSigned = kSigner.Sign(kProgram);
    std::string kBadSignature = kSigned;
    kBadSignature[kProgram.size() + 5] ^= 1;
    struct Seed
    {
        const char* pcName;
        uint8_t ucMode;
        std::string kProgram;
    };
    const Seed akSeeds[] = {
        {"seed-signed", 4, kSigned},
        {"seed-signed-exe", 5, kSigned},
        {"seed-signed-short-room", 2, kSigned},
        {"seed-empty-signed", 0, kSigner.Sign("")},
        {"seed-bad-signature", 4, kBadSignature},
        {"seed-cut-short", 4, kSigned.substr(0, kSigned.size() - 1)},
        {"seed-no-trailer", 4, kProgram},
    };
    bool bWritten = true;
    for (const Seed& kSeed : akSeeds) {
        const std::string kBytes = std::string(1, static_cast<char>(kSeed.ucMode)) + kKey + '\0' + kSeed.kProgram;
        std::ofstream kOut(kFolder + "/" + kSeed.pcName, std::ios::binary);
        kOut.write(kBytes.data(), static_cast<std::streamsize>(kBytes.size()));
        bWritten = bWritten && static_cast<bool>(kOut);
    }
    return bWritten ? 0 : 1;
}
#endif
