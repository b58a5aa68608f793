/*
 * Implements the CryptoAPI calls for MD5 and SHA-1 hashing on OpenSSL's EVP digests. A caller
 * acquires a context, creates a hash under it, feeds data, reads the value and destroys both.
 * Handles are plain numbers looked up in two maps of one shared state, whose lock is held for the
 * whole of each operation, hashing included. Before taking that lock, most calls ask StepFails
 * whether a test wants them to fail.
 */
#include <wincrypt.h>

#include "platform/base/ThreadDetach.h"
#include "platform/testing/crypt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// One hash in progress or finished. The object owns its digest context, which stays with it when
// its entry is kept as a spare and serves the next hash.
struct HashObject
{
    EVP_MD_CTX* m_pkContext = nullptr;
    ALG_ID m_uiAlgorithm = 0;
    bool m_bFinished = false;
    // Holds the value once the hash is finished, because the context can be finalised only once
    // while the value may be read repeatedly.
    unsigned char m_aucDigest[EVP_MAX_MD_SIZE] = {};
    unsigned int m_uiDigestSize = 0;

    ~HashObject() { EVP_MD_CTX_free(m_pkContext); }
};

// A count above zero is the number of failures still to come, zero means none, and a negative
// count fails every time until it is replaced or reset.
struct StepFailure
{
    DWORD m_dwError = 0;
    int m_iCount = 0;
};

using ContextMap = std::map<ULONG_PTR, int>;
using HashMap = std::map<ULONG_PTR, std::unique_ptr<HashObject>>;

struct CryptState
{
    std::mutex m_kLock;
    // Contexts and hashes draw from the same counter and released numbers are not handed out
    // again, so a stale handle, or one of the wrong kind, is not found in the map.
    ULONG_PTR m_uiNext = 0x1000;
    ContextMap m_kContexts; // live contexts
    HashMap m_kHashes;
    std::map<plat::testing::CryptStep, StepFailure> m_kFailures;
    // Set once a test steers a step, cleared by ResetCrypt: until then no step looks for a failure.
    std::atomic<bool> m_bSteered{false};
    // Released handles' entries, kept for the next ones: a caller that acquires, hashes and
    // releases for every message then allocates nothing, and a hash object keeps its digest
    // context, which a new initialisation with the same digest reuses.
    std::vector<ContextMap::node_type> m_kSpareContexts;
    std::vector<HashMap::node_type> m_kSpareHashes;
};

// At most this many released entries of each kind are kept.
constexpr size_t CRYPT_SPARE_ENTRIES = 8;

// Never destroyed: the kept hash objects hold digest contexts, which must not be freed after
// OpenSSL's own clean-up at exit. A thread that hashed gives back OpenSSL's state of it (its
// error queue) when it ends.
CryptState& State()
{
    static CryptState* s_pkState = [] {
        plat::AddThreadDetachHandler(&OPENSSL_thread_stop);
        return new CryptState;
    }();
    return *s_pkState;
}

BOOL Fail(DWORD dwError)
{
    SetLastError(dwError);
    return FALSE;
}

// True (with the last error set) when the test asked this step to fail now.
bool StepFails(plat::testing::CryptStep eStep)
{
    CryptState& kState = State();
    // Keeps the usual unsteered path free of the lock. The acquire load pairs with the release
    // store in FailCryptStep.
    if (!kState.m_bSteered.load(std::memory_order_acquire))
        return false;
    std::lock_guard<std::mutex> kGuard(kState.m_kLock);
    auto kFound = kState.m_kFailures.find(eStep);
    if (kFound == kState.m_kFailures.end() || kFound->second.m_iCount == 0)
        return false;
    if (kFound->second.m_iCount > 0)
        --kFound->second.m_iCount;
    SetLastError(kFound->second.m_dwError);
    return true;
}

// The digest implementations, fetched once: a fetch on every hash object would look the
// provider up again each time.
const EVP_MD* DigestOf(ALG_ID uiAlgorithm)
{
    static EVP_MD* s_pkMd5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    static EVP_MD* s_pkSha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    // If the fetch failed, the built-in method object stands in, and any remaining problem shows
    // up when the digest is initialised.
    if (uiAlgorithm == CALG_MD5)
        return s_pkMd5 ? s_pkMd5 : EVP_md5();
    if (uiAlgorithm == CALG_SHA1)
        return s_pkSha1 ? s_pkSha1 : EVP_sha1();
    return nullptr;
}

// The caller must hold the lock, and must keep it while using the returned pointer: another thread
// could otherwise destroy the hash.
HashObject* FindHash(HCRYPTHASH hHash)
{
    auto kFound = State().m_kHashes.find(hHash);
    return kFound == State().m_kHashes.end() ? nullptr : kFound->second.get();
}

} // namespace

BOOL CryptAcquireContextA(HCRYPTPROV* phProv, LPCSTR szContainer, LPCSTR szProvider, DWORD dwProvType, DWORD dwFlags)
{
    // Named containers and providers are refused; only the default ones, given as null, are
    // supported.
    if (!phProv || szContainer || szProvider)
        return Fail(ERROR_INVALID_PARAMETER);
    if (dwProvType != PROV_RSA_FULL)
        return Fail(static_cast<DWORD>(NTE_BAD_TYPE));
    if (dwFlags != 0 && dwFlags != CRYPT_VERIFYCONTEXT && dwFlags != CRYPT_NEWKEYSET)
        return Fail(static_cast<DWORD>(NTE_BAD_FLAGS));
    if (StepFails(dwFlags == CRYPT_NEWKEYSET ? plat::testing::CryptStep::AcquireNew : plat::testing::CryptStep::Acquire))
        return FALSE;
    CryptState& kState = State();
    std::lock_guard<std::mutex> kGuard(kState.m_kLock);
    const ULONG_PTR uiHandle = kState.m_uiNext++;
    if (kState.m_kSpareContexts.empty())
        kState.m_kContexts[uiHandle] = 1;
    else {
        ContextMap::node_type kNode = std::move(kState.m_kSpareContexts.back());
        kState.m_kSpareContexts.pop_back();
        // The key of a map entry can be changed only while its node is out of the map, which is
        // what lets a spare take a new handle without an allocation.
        kNode.key() = uiHandle;
        kNode.mapped() = 1;
        kState.m_kContexts.insert(std::move(kNode));
    }
    *phProv = uiHandle;
    return TRUE;
}

BOOL CryptReleaseContext(HCRYPTPROV hProv, DWORD dwFlags)
{
    if (dwFlags != 0)
        return Fail(static_cast<DWORD>(NTE_BAD_FLAGS));
    CryptState& kState = State();
    std::lock_guard<std::mutex> kGuard(kState.m_kLock);
    auto kFound = kState.m_kContexts.find(hProv);
    if (kFound == kState.m_kContexts.end())
        return Fail(static_cast<DWORD>(NTE_BAD_UID));
    // Only the context's own entry goes. Hashes created under it stay in their map and keep
    // working, since the context is looked up only on creation. Beyond the spare limit, the node
    // is freed on return.
    ContextMap::node_type kNode = kState.m_kContexts.extract(kFound);
    if (kState.m_kSpareContexts.size() < CRYPT_SPARE_ENTRIES)
        kState.m_kSpareContexts.push_back(std::move(kNode));
    return TRUE;
}

BOOL CryptCreateHash(HCRYPTPROV hProv, ALG_ID Algid, HCRYPTKEY hKey, DWORD dwFlags, HCRYPTHASH* phHash)
{
    if (!phHash || hKey || dwFlags)
        return Fail(ERROR_INVALID_PARAMETER);
    if (StepFails(plat::testing::CryptStep::CreateHash))
        return FALSE;
    const EVP_MD* pkDigest = DigestOf(Algid);
    if (!pkDigest)
        return Fail(static_cast<DWORD>(NTE_BAD_ALGID));
    CryptState& kState = State();
    std::lock_guard<std::mutex> kGuard(kState.m_kLock);
    if (kState.m_kContexts.count(hProv) == 0)
        return Fail(static_cast<DWORD>(NTE_BAD_UID));
    const ULONG_PTR uiHandle = kState.m_uiNext++;
    HashMap::iterator kEntry;
    if (kState.m_kSpareHashes.empty())
        kEntry = kState.m_kHashes.emplace(uiHandle, std::make_unique<HashObject>()).first;
    else {
        HashMap::node_type kNode = std::move(kState.m_kSpareHashes.back());
        kState.m_kSpareHashes.pop_back();
        kNode.key() = uiHandle;
        kEntry = kState.m_kHashes.insert(std::move(kNode)).position;
    }
    HashObject& kHash = *kEntry->second;
    // A reused object still carries the state of its last hash, so each of these fields is set
    // anew. Without clearing m_bFinished, the first CryptHashData would be refused.
    kHash.m_uiAlgorithm = Algid;
    kHash.m_bFinished = false;
    kHash.m_uiDigestSize = 0;
    if (!kHash.m_pkContext)
        kHash.m_pkContext = EVP_MD_CTX_new();
    // Initialising also resets a reused context, so bytes from an earlier hash do not count
    // towards this one.
    if (!kHash.m_pkContext || EVP_DigestInit_ex(kHash.m_pkContext, pkDigest, nullptr) != 1) {
        // The entry is already in the map, so it is removed again on failure; the caller gets no
        // handle with which to destroy it.
        kState.m_kHashes.erase(kEntry);
        return Fail(static_cast<DWORD>(NTE_FAIL));
    }
    *phHash = uiHandle;
    return TRUE;
}

BOOL CryptHashData(HCRYPTHASH hHash, const BYTE* pbData, DWORD dwDataLen, DWORD dwFlags)
{
    if (dwFlags || (!pbData && dwDataLen))
        return Fail(ERROR_INVALID_PARAMETER);
    if (StepFails(plat::testing::CryptStep::HashData))
        return FALSE;
    CryptState& kState = State();
    std::lock_guard<std::mutex> kGuard(kState.m_kLock);
    HashObject* pkHash = FindHash(hHash);
    if (!pkHash)
        return Fail(static_cast<DWORD>(NTE_BAD_HASH));
    // Reading the hash value closes the hash: no data can be added after that.
    if (pkHash->m_bFinished)
        return Fail(static_cast<DWORD>(NTE_BAD_HASH_STATE));
    // Zero bytes succeed without reaching OpenSSL, so a null pointer with length 0 is accepted.
    if (dwDataLen && EVP_DigestUpdate(pkHash->m_pkContext, pbData, dwDataLen) != 1)
        return Fail(static_cast<DWORD>(NTE_FAIL));
    return TRUE;
}

// Works in two steps: the switch picks the value and its size, then the shared tail answers a size
// query, reports a short buffer or copies. For the value of a SHA-1 hash, a null pbData yields 20
// in pdwDataLen; a 16-byte buffer gets ERROR_MORE_DATA, again with 20.
BOOL CryptGetHashParam(HCRYPTHASH hHash, DWORD dwParam, BYTE* pbData, DWORD* pdwDataLen, DWORD dwFlags)
{
    if (dwFlags || !pdwDataLen)
        return Fail(ERROR_INVALID_PARAMETER);
    if (StepFails(plat::testing::CryptStep::GetParam))
        return FALSE;
    CryptState& kState = State();
    std::lock_guard<std::mutex> kGuard(kState.m_kLock);
    HashObject* pkHash = FindHash(hHash);
    if (!pkHash)
        return Fail(static_cast<DWORD>(NTE_BAD_HASH));
    const DWORD dwDigestSize = static_cast<DWORD>(EVP_MD_CTX_get_size(pkHash->m_pkContext));
    DWORD dwValue = 0;
    const void* pvValue = nullptr;
    DWORD dwSize = sizeof(DWORD);
    switch (dwParam) {
    case HP_ALGID:
        dwValue = pkHash->m_uiAlgorithm;
        pvValue = &dwValue;
        break;
    case HP_HASHSIZE:
        dwValue = dwDigestSize;
        pvValue = &dwValue;
        break;
    case HP_HASHVAL:
        dwSize = dwDigestSize;
        if (!pbData)
            break;
        // Both early exits come before finalising, so asking for the size or passing a short
        // buffer leaves the hash open for more data. pvValue stays null, but the tail returns
        // before it would be copied.
        if (*pdwDataLen < dwSize)
            break;
        if (!pkHash->m_bFinished) {
            if (EVP_DigestFinal_ex(pkHash->m_pkContext, pkHash->m_aucDigest, &pkHash->m_uiDigestSize) != 1)
                return Fail(static_cast<DWORD>(NTE_FAIL));
            pkHash->m_bFinished = true;
        }
        pvValue = pkHash->m_aucDigest;
        break;
    default:
        return Fail(static_cast<DWORD>(NTE_BAD_TYPE));
    }
    if (!pbData) {
        *pdwDataLen = dwSize;
        return TRUE;
    }
    if (*pdwDataLen < dwSize) {
        *pdwDataLen = dwSize;
        return Fail(ERROR_MORE_DATA);
    }
    std::memcpy(pbData, pvValue, dwSize);
    *pdwDataLen = dwSize;
    return TRUE;
}

BOOL CryptDestroyHash(HCRYPTHASH hHash)
{
    CryptState& kState = State();
    std::lock_guard<std::mutex> kGuard(kState.m_kLock);
    auto kFound = kState.m_kHashes.find(hHash);
    if (kFound == kState.m_kHashes.end())
        return Fail(static_cast<DWORD>(NTE_BAD_HASH));
    // Taking the node out makes the handle invalid at once, while the object lives on in the node
    // until it is kept or freed.
    HashMap::node_type kNode = kState.m_kHashes.extract(kFound);
    if (kState.m_kSpareHashes.size() < CRYPT_SPARE_ENTRIES) {
        // What was hashed leaves nothing behind in the kept object.
        OPENSSL_cleanse(kNode.mapped()->m_aucDigest, sizeof(kNode.mapped()->m_aucDigest));
        kState.m_kSpareHashes.push_back(std::move(kNode));
    }
    return TRUE;
}

namespace plat::testing {

void FailCryptStep(CryptStep step, DWORD error, int count)
{
    std::lock_guard<std::mutex> kGuard(State().m_kLock);
    // Replaces any earlier setting for the same step, including what was left of its count.
    State().m_kFailures[step] = StepFailure{error, count};
    State().m_bSteered.store(true, std::memory_order_release);
}

int LiveCryptHandles()
{
    std::lock_guard<std::mutex> kGuard(State().m_kLock);
    // Spares are not counted, so the result is zero once everything has been released.
    return static_cast<int>(State().m_kContexts.size() + State().m_kHashes.size());
}

void ResetCrypt()
{
    std::lock_guard<std::mutex> kGuard(State().m_kLock);
    // Only the steering is reset; live handles, spares and the handle counter stay as they are.
    State().m_kFailures.clear();
    State().m_bSteered.store(false, std::memory_order_release);
}

} // namespace plat::testing
