// A thread that hashed gives OpenSSL's state of it back before its handle is signalled, so a
// process that ends as soon as it has waited for its threads leaves none of it behind.
//
// OpenSSL's allocations are noted with the thread that made them. A thread-specific value with a
// slow destructor holds back the system's own clean-up at the thread's end (its key is made
// before OpenSSL's, and keys are cleaned up in that order), and one made after OpenSSL's tells
// when that clean-up is over: nothing of the thread may be freed between its handle being
// signalled and then.

#include <wincrypt.h>

#include <gtest/gtest.h>

#include <openssl/crypto.h>
#include <openssl/err.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <pthread.h>
#include <semaphore.h>
#include <set>
#include <ctime>
#include <unistd.h>

namespace {

std::mutex g_kOwnersLock;
std::map<void*, pthread_t>* g_pkOwners = nullptr; // never freed: OpenSSL frees after static objects go

void* CountedMalloc(size_t stSize, const char*, int)
{
    void* pv = std::malloc(stSize);
    if (pv) {
        std::lock_guard<std::mutex> kGuard(g_kOwnersLock);
        (*g_pkOwners)[pv] = pthread_self();
    }
    return pv;
}

void* CountedRealloc(void* pv, size_t stSize, const char*, int)
{
    void* pvNew = std::realloc(pv, stSize);
    if (pvNew || stSize == 0) {
        std::lock_guard<std::mutex> kGuard(g_kOwnersLock);
        if (pv)
            g_pkOwners->erase(pv);
        if (pvNew)
            (*g_pkOwners)[pvNew] = pthread_self();
    }
    return pvNew;
}

void CountedFree(void* pv, const char*, int)
{
    if (pv) {
        std::lock_guard<std::mutex> kGuard(g_kOwnersLock);
        g_pkOwners->erase(pv);
    }
    std::free(pv);
}

std::set<void*> LiveAllocationsOf(pthread_t kThread)
{
    std::lock_guard<std::mutex> kGuard(g_kOwnersLock);
    std::set<void*> kLive;
    for (const auto& kOwner : *g_pkOwners)
        if (pthread_equal(kOwner.second, kThread))
            kLive.insert(kOwner.first);
    return kLive;
}

pthread_key_t g_kSlowEnd;

// Before main, and so before OpenSSL's first allocation and its own thread key.
const bool g_bCounting = [] {
    g_pkOwners = new std::map<void*, pthread_t>;
    if (pthread_key_create(&g_kSlowEnd, [](void*) { usleep(300 * 1000); }) != 0)
        return false;
    return CRYPTO_set_mem_functions(CountedMalloc, CountedRealloc, CountedFree) == 1;
}();

bool HashOnce(ALG_ID uiAlgorithm)
{
    HCRYPTPROV hProv = 0;
    HCRYPTHASH hHash = 0;
    if (!CryptAcquireContextA(&hProv, nullptr, nullptr, PROV_RSA_FULL, 0))
        return false;
    BYTE aucDigest[64] = {};
    DWORD dwLength = sizeof(aucDigest);
    const bool bDone = CryptCreateHash(hProv, uiAlgorithm, 0, 0, &hHash) &&
                       CryptHashData(hHash, reinterpret_cast<const BYTE*>("abc"), 3, 0) &&
                       CryptGetHashParam(hHash, HP_HASHVAL, aucDigest, &dwLength, 0);
    if (hHash)
        CryptDestroyHash(hHash);
    CryptReleaseContext(hProv, 0);
    return bDone;
}

pthread_t g_kHasher;
pthread_key_t g_kEnded;
sem_t g_kEnd;

DWORD WINAPI Hasher(LPVOID)
{
    g_kHasher = pthread_self();
    pthread_setspecific(g_kSlowEnd, &g_kSlowEnd);
    pthread_setspecific(g_kEnded, &g_kEnded);
    const bool bHashed = HashOnce(CALG_MD5) && HashOnce(CALG_SHA1);
    // An error queue of this thread, as a failed or a first call of OpenSSL on a thread makes it.
    ERR_clear_error();
    return bHashed ? 0 : 1;
}

TEST(CryptThreadState, AThreadGivesItsStateBackBeforeItsHandleIsSignalled)
{
    ASSERT_TRUE(g_bCounting);
    ASSERT_TRUE(HashOnce(CALG_MD5)); // OpenSSL and its thread key are there from now on
    ASSERT_EQ(0, sem_init(&g_kEnd, 0, 0));
    ASSERT_EQ(0, pthread_key_create(&g_kEnded, [](void*) { sem_post(&g_kEnd); }));
    HANDLE hThread = CreateThread(nullptr, 0, Hasher, nullptr, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(hThread, 10000));
    const std::set<void*> kAtSignal = LiveAllocationsOf(g_kHasher);
    timespec kLimit = {};
    clock_gettime(CLOCK_REALTIME, &kLimit);
    kLimit.tv_sec += 10;
    ASSERT_EQ(0, sem_timedwait(&g_kEnd, &kLimit));
    EXPECT_EQ(kAtSignal, LiveAllocationsOf(g_kHasher));
    DWORD dwExit = 1;
    EXPECT_TRUE(GetExitCodeThread(hThread, &dwExit));
    EXPECT_EQ(0u, dwExit);
    CloseHandle(hThread);
    pthread_key_delete(g_kEnded);
    sem_destroy(&g_kEnd);
}

} // namespace
