#include <wintrust.h>

#include "platform/base/ThreadDetach.h"
#include "platform/files/NativePath.h"
#include "platform/testing/trust.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

void (*g_pfnProgramCheckHook)(const char*) = nullptr;
void (*g_pfnProgramVerifyHook)() = nullptr;

// A check of mapped bytes runs under a guard: a bus error on the guarded range (the file was cut
// while it was checked, and the pages past its new end are gone) puts zero pages in place of what
// is gone, from the faulting page to the range's end, notes the fault and lets the check go on to
// its end, so that the verify returns through OpenSSL's own code and gives back all it holds; the
// check then reads the file into memory instead. A bus error anywhere else goes to the handler
// that was there before. Initial-exec, so that the handler reads it without a call that could
// allocate.
struct MappedGuard
{
    unsigned char* pucBegin;
    unsigned char* pucEnd;
    volatile sig_atomic_t bFaulted;
};

__attribute__((tls_model("initial-exec"))) thread_local MappedGuard* t_pGuard = nullptr;
struct sigaction g_kBusBefore;
uintptr_t g_uiPageSize = 4096;

void OnBusError(int iSignal, siginfo_t* pInfo, void* pvContext)
{
    MappedGuard* pGuard = t_pGuard;
    auto* pucAt = static_cast<unsigned char*>(pInfo->si_addr);
    if (pGuard && pucAt >= pGuard->pucBegin && pucAt < pGuard->pucEnd) {
        const uintptr_t uiPage = reinterpret_cast<uintptr_t>(pucAt) & ~(g_uiPageSize - 1);
        const uintptr_t uiEnd =
            (reinterpret_cast<uintptr_t>(pGuard->pucEnd) + g_uiPageSize - 1) & ~(g_uiPageSize - 1);
        if (::mmap(reinterpret_cast<void*>(uiPage), uiEnd - uiPage, PROT_READ,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            pGuard->bFaulted = 1;
            return;
        }
    }
    if (g_kBusBefore.sa_flags & SA_SIGINFO) {
        g_kBusBefore.sa_sigaction(iSignal, pInfo, pvContext);
        return;
    }
    if (g_kBusBefore.sa_handler != SIG_DFL && g_kBusBefore.sa_handler != SIG_IGN) {
        g_kBusBefore.sa_handler(iSignal);
        return;
    }
    // A bus error sent by another process stays ignored where it was; a fault ends the process
    // as it would have without this handler.
    if (g_kBusBefore.sa_handler == SIG_IGN && pInfo->si_code <= 0)
        return;
    ::signal(SIGBUS, SIG_DFL);
    ::raise(SIGBUS);
}

bool GuardBusErrors()
{
    static const bool s_bInstalled = [] {
        const long lPage = ::sysconf(_SC_PAGESIZE);
        if (lPage > 0)
            g_uiPageSize = static_cast<uintptr_t>(lPage);
        struct sigaction kAction = {};
        kAction.sa_sigaction = &OnBusError;
        kAction.sa_flags = SA_SIGINFO;
        sigemptyset(&kAction.sa_mask);
        return ::sigaction(SIGBUS, &kAction, &g_kBusBefore) == 0;
    }();
    return s_bInstalled;
}

// The signature's verdict on a program's bytes through pkContext (reset first): ERROR_SUCCESS,
// TRUST_E_NOSIGNATURE or TRUST_E_BAD_DIGEST.
HRESULT CheckBytes(EVP_MD_CTX* pkContext, EVP_PKEY* pkKey, const unsigned char* pucData, size_t stSize)
{
    const size_t stMarker = sizeof(PROGRAM_SIGNATURE_MARKER) - 1;
    if (stSize < PROGRAM_SIGNATURE_TRAILER_SIZE ||
        std::memcmp(pucData + stSize - stMarker, PROGRAM_SIGNATURE_MARKER, stMarker) != 0)
        return TRUST_E_NOSIGNATURE;
    const size_t stSigned = stSize - PROGRAM_SIGNATURE_TRAILER_SIZE;
    if (g_pfnProgramVerifyHook)
        g_pfnProgramVerifyHook();
    const bool bValid = EVP_MD_CTX_reset(pkContext) == 1 &&
                        EVP_DigestVerifyInit(pkContext, nullptr, nullptr, nullptr, pkKey) == 1 &&
                        EVP_DigestVerify(pkContext, pucData + stSigned, PROGRAM_SIGNATURE_SIZE, pucData, stSigned) == 1;
    return bValid ? ERROR_SUCCESS : TRUST_E_BAD_DIGEST;
}

// CheckBytes on mapped bytes; false when the mapping faulted on the way (the verdict on the zeros
// that stood in for the lost pages is dropped), and when the file is shorter now than the bytes
// checked: whether the mapped tail of a cut file still held its old bytes when they were read is
// the system's timing, so such a verdict is dropped too and the file is read again as it is.
bool CheckMapped(EVP_MD_CTX* pkContext, EVP_PKEY* pkKey, int iFile, unsigned char* pucData, size_t stSize,
                 HRESULT& hrVerdict)
{
    MappedGuard kGuard;
    kGuard.pucBegin = pucData;
    kGuard.pucEnd = pucData + stSize;
    kGuard.bFaulted = 0;
    t_pGuard = &kGuard;
    const HRESULT hrSeen = CheckBytes(pkContext, pkKey, pucData, stSize);
    t_pGuard = nullptr;
    if (kGuard.bFaulted)
        return false;
    struct stat kNow;
    if (fstat(iFile, &kNow) != 0 || static_cast<size_t>(kNow.st_size) < stSize)
        return false;
    hrVerdict = hrSeen;
    return true;
}

// A program file's bytes in one piece: mapped where the system maps the file, so that the check
// reads the system's cached pages as they are, with neither a copy nor fresh memory; else, or
// when the file was cut while mapped, read into memory in one go.
class ProgramBytes
{
public:
    ProgramBytes() = default;
    ProgramBytes(const ProgramBytes&) = delete;
    ProgramBytes& operator=(const ProgramBytes&) = delete;
    ~ProgramBytes()
    {
        Release();
        if (m_iFile >= 0)
            ::close(m_iFile);
    }

    // False with the last error set: the file cannot be opened or read, or its bytes do not
    // fit in memory. Else the verdict of CheckBytes on them.
    bool Check(const std::string& kNative, EVP_PKEY* pkKey, HRESULT& hrVerdict)
    {
        m_iFile = ::open(kNative.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_iFile < 0) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return false;
        }
        struct stat kStatus;
        if (fstat(m_iFile, &kStatus) != 0 || !S_ISREG(kStatus.st_mode)) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return false;
        }
        m_stCapacity = static_cast<size_t>(kStatus.st_size);
        if (m_stCapacity > 0 && GuardBusErrors()) {
            void* pvData = ::mmap(nullptr, m_stCapacity, PROT_READ, MAP_PRIVATE | MAP_POPULATE, m_iFile, 0);
            if (pvData != MAP_FAILED)
                m_pucData = static_cast<unsigned char*>(pvData);
        }
        if (g_pfnProgramCheckHook)
            g_pfnProgramCheckHook(kNative.c_str());
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> spContext(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        if (!spContext) {
            hrVerdict = TRUST_E_BAD_DIGEST;
            return true;
        }
        if (m_pucData && CheckMapped(spContext.get(), pkKey, m_iFile, m_pucData, m_stCapacity, hrVerdict))
            return true;
        Release();
        if (!Read())
            return false;
        hrVerdict = CheckBytes(spContext.get(), pkKey, m_pucData, m_stSize);
        return true;
    }

private:
    void Release()
    {
        if (m_pucData)
            ::munmap(m_pucData, m_stCapacity);
        m_pucData = nullptr;
    }

    bool Read()
    {
        if (m_stCapacity == 0)
            return true;
        // Anonymous memory in huge pages where the system gives them: a program of some hundred
        // megabytes is read with a few hundred page faults instead of tens of thousands.
        void* pvData = ::mmap(nullptr, m_stCapacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pvData == MAP_FAILED) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
        ::madvise(pvData, m_stCapacity, MADV_HUGEPAGE);
        m_pucData = static_cast<unsigned char*>(pvData);
        // A file that shrinks meanwhile gives what it still has; one that grows, its first bytes.
        while (m_stSize < m_stCapacity) {
            const ssize_t iGot =
                ::pread(m_iFile, m_pucData + m_stSize, m_stCapacity - m_stSize, static_cast<off_t>(m_stSize));
            if (iGot < 0 && errno == EINTR)
                continue;
            if (iGot < 0) {
                SetLastError(ERROR_READ_FAULT);
                return false;
            }
            if (iGot == 0)
                break;
            m_stSize += static_cast<size_t>(iGot);
        }
        return true;
    }

    int m_iFile = -1;
    unsigned char* m_pucData = nullptr;
    size_t m_stCapacity = 0;
    size_t m_stSize = 0;
};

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

    // A thread that checked gives back OpenSSL's state of it when it ends.
    static const bool s_bDetach = (plat::AddThreadDetachHandler(&OPENSSL_thread_stop), true);
    (void)s_bDetach;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> spKey(ReadPublisherKey(), &EVP_PKEY_free);
    if (!spKey)
        return Refuse(CERT_E_UNTRUSTEDROOT);
    ProgramBytes kBytes;
    HRESULT hrVerdict = TRUST_E_BAD_DIGEST;
    if (!kBytes.Check(kNative, spKey.get(), hrVerdict))
        return FALSE;
    if (hrVerdict != ERROR_SUCCESS)
        return Refuse(hrVerdict);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

void plat::testing::SetProgramCheckHook(void (*hook)(const char* nativePath))
{
    g_pfnProgramCheckHook = hook;
}

void plat::testing::SetProgramVerifyHook(void (*hook)())
{
    g_pfnProgramVerifyHook = hook;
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
