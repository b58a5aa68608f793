#include "updater/LocalFileReader.h"

#include <process.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// The most one read asks for: a reader that is asked to stop looks between reads.
constexpr size_t LOCAL_FILE_LARGEST_READ = 16u << 20;
// How often the verifier looks for its file before it sleeps: about 5 us.
constexpr int READ_AHEAD_WAIT_SPINS = 256;
// Files in the ring start on a cache line of their own, so the two sides never share one.
constexpr size_t READ_AHEAD_ALIGN = 64;

HANDLE OpenLocalFile(const std::string& kPath)
{
    return CreateFileA(kPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

bool QueryFileSize(HANDLE hFile, uint64_t& ullSize)
{
    DWORD dwHigh = 0;
    const DWORD dwLow = GetFileSize(hFile, &dwHigh);
    ullSize = (static_cast<uint64_t>(dwHigh) << 32) | dwLow;
    return dwLow != INVALID_FILE_SIZE || GetLastError() == ERROR_SUCCESS;
}

// Reads the open file on to its end into the buffer, which holds stDone bytes of it already.
// The file is read to its end rather than to a size asked for first: a read that leaves room
// in the buffer has reached the end, so a file smaller than the buffer takes one read. Only a
// file that fills the buffer has its size asked for. A set stop flag ends the reading as failed.
bool ReadToEnd(HANDLE hFile, LocalFileBuffer& kBuffer, size_t stDone, size_t& stLength, const std::atomic<bool>* pbStop)
{
    bool bRead = true;
    for (;;) {
        if (stDone == kBuffer.Size()) {
            // Full before the end: the file's size (with one byte to see the end by) sets the
            // room, or twice the room when the file has grown past what it said.
            uint64_t ullSize = 0;
            const bool bKnown = QueryFileSize(hFile, ullSize);
            const uint64_t ullRoom =
                bKnown && ullSize >= stDone ? ullSize + 1 : static_cast<uint64_t>(stDone) + std::max<size_t>(stDone, 1);
            if (ullRoom > SIZE_MAX / 2 || !kBuffer.Grow(static_cast<size_t>(ullRoom))) {
                bRead = false;
                break;
            }
        }
        if (pbStop && pbStop->load(std::memory_order_relaxed)) {
            bRead = false;
            break;
        }
        const DWORD dwWant = static_cast<DWORD>(std::min(kBuffer.Size() - stDone, LOCAL_FILE_LARGEST_READ));
        DWORD dwGot = 0;
        bRead = ReadFile(hFile, kBuffer.Data() + stDone, dwWant, &dwGot, nullptr) != FALSE;
        stDone += dwGot;
        if (!bRead || dwGot < dwWant)
            break;
    }
    stLength = stDone;
    return bRead;
}

} // namespace

void LocalFileBytesFree::operator()(unsigned char* pucBytes) const
{
    ::operator delete[](pucBytes, std::align_val_t(LOCAL_FILE_BYTES_ALIGN));
}

LocalFileBytes AllocateLocalFileBytes(size_t stSize)
{
    return LocalFileBytes(
        static_cast<unsigned char*>(::operator new[](stSize, std::align_val_t(LOCAL_FILE_BYTES_ALIGN), std::nothrow)));
}

bool LocalFileBuffer::Grow(size_t stSize)
{
    if (stSize <= m_stSize)
        return true;
    LocalFileBytes pucBytes = AllocateLocalFileBytes(stSize);
    if (!pucBytes)
        return false;
    if (m_stSize)
        std::memcpy(pucBytes.get(), m_pucBytes.get(), m_stSize);
    m_pucBytes = std::move(pucBytes);
    m_stSize = stSize;
    return true;
}

void LocalFileBuffer::Release()
{
    m_pucBytes.reset();
    m_stSize = 0;
}

bool ReadLocalFile(const std::string& kPath, LocalFileBuffer& kBuffer, size_t& stLength)
{
    stLength = 0;
    HANDLE hFile = OpenLocalFile(kPath);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    const bool bRead = kBuffer.Grow(READ_AHEAD_WINDOW) && ReadToEnd(hFile, kBuffer, 0, stLength, nullptr);
    CloseHandle(hFile);
    return bRead;
}

LocalFileReader::LocalFileReader()
    : m_hReaderWake(CreateSemaphoreA(nullptr, 0, 1, nullptr)), m_hVerifierWake(CreateSemaphoreA(nullptr, 0, 1, nullptr))
{
}

LocalFileReader::~LocalFileReader()
{
    Stop();
    if (m_hReaderWake)
        CloseHandle(m_hReaderWake);
    if (m_hVerifierWake)
        CloseHandle(m_hVerifierWake);
}

bool LocalFileReader::CanOverlap()
{
    DWORD_PTR dwProcess = 0;
    DWORD_PTR dwSystem = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &dwProcess, &dwSystem))
        return true;
    return (dwProcess & (dwProcess - 1)) != 0;
}

bool LocalFileReader::Start(const std::vector<const std::string*>& kPaths, size_t stFrom)
{
    Stop();
    if (stFrom >= kPaths.size() || !m_hReaderWake || !m_hVerifierWake)
        return false;
    // Taken on the verifier's thread, so that the memory returns where it came from.
    if (!m_pucRing)
        m_pucRing = AllocateLocalFileBytes(READ_AHEAD_BYTES);
    if (!m_pucRing)
        return false;
    m_ppkPaths = kPaths.data() + stFrom;
    m_stPaths = kPaths.size() - stFrom;
    m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ReaderThread, this, 0, nullptr));
    if (!m_hThread) {
        m_ppkPaths = nullptr;
        m_stPaths = 0;
        return false;
    }
    return true;
}

bool LocalFileReader::Holds(const std::string& kPath) const
{
    return m_hThread && m_stNext < m_stPaths && m_ppkPaths[m_stNext] == &kPath;
}

bool LocalFileReader::Next(const unsigned char*& pucBytes, size_t& stLength)
{
    pucBytes = nullptr;
    stLength = 0;
    if (!m_hThread || m_stNext >= m_stPaths)
        return false;
    const size_t stIndex = m_stNext++;
    GiveBack(stIndex);
    WaitForRead(stIndex);
    const HeldFile& kFile = m_akFiles[stIndex % READ_AHEAD_FILES];
    pucBytes = kFile.m_pucBytes;
    stLength = kFile.m_stLength;
    return kFile.m_bRead;
}

void LocalFileReader::Stop()
{
    if (m_hThread) {
        m_bStop = true;
        if (m_stReaderWants.exchange(0) != 0)
            ReleaseSemaphore(m_hReaderWake, 1, nullptr);
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    m_ppkPaths = nullptr;
    m_stPaths = 0;
    m_stRingAt = 0;
    m_astLargeUser[0] = m_astLargeUser[1] = 0;
    m_stNext = 0;
    m_stRead = 0;
    m_stTaken = 0;
    m_stReaderWants = 0;
    m_stVerifierWants = 0;
    m_bStop = false;
}

unsigned __stdcall LocalFileReader::ReaderThread(void* pvReader)
{
    static_cast<LocalFileReader*>(pvReader)->ReadFiles();
    return 0;
}

void LocalFileReader::ReadFiles()
{
    for (size_t stIndex = 0; stIndex < m_stPaths; ++stIndex) {
        // A file starts where a whole window fits before the ring's end.
        const size_t stInRing = m_stRingAt % READ_AHEAD_BYTES;
        if (READ_AHEAD_BYTES - stInRing < READ_AHEAD_WINDOW)
            m_stRingAt += READ_AHEAD_BYTES - stInRing;
        // Room for this file: its place among the files held, and a window of the ring. A
        // reader that must sleep for it wakes when half of what it holds is taken.
        const size_t stTaken = m_stTaken.load(std::memory_order_acquire);
        if (stTaken < TakenToHold(stIndex) || RingFreeAfter(stTaken) < m_stRingAt + READ_AHEAD_WINDOW) {
            const size_t stNeed = std::max(TakenToHold(stIndex), TakenToFree(stIndex, m_stRingAt + READ_AHEAD_WINDOW));
            if (!WaitForTaken(stNeed, std::max(stNeed, stTaken + (stIndex - stTaken) / 2)))
                return;
        }
        if (m_bStop)
            return;
        ReadOne(stIndex);
        if (m_bStop)
            return;
        m_stRead.store(stIndex + 1);
        size_t stWants = m_stVerifierWants.load();
        if (stWants != 0 && stWants <= stIndex + 1 && m_stVerifierWants.compare_exchange_strong(stWants, 0))
            ReleaseSemaphore(m_hVerifierWake, 1, nullptr);
    }
}

size_t LocalFileReader::TakenToHold(size_t stIndex)
{
    // With t files taken, the files up to t + min(READ_AHEAD_FILES, READ_AHEAD_FIRST + t) - 1
    // may be held.
    const size_t stByLimit = stIndex >= READ_AHEAD_FILES ? stIndex - READ_AHEAD_FILES + 1 : 0;
    const size_t stByFirst = stIndex >= READ_AHEAD_FIRST ? (stIndex - READ_AHEAD_FIRST + 2) / 2 : 0;
    return std::max(stByLimit, stByFirst);
}

size_t LocalFileReader::RingFreeAfter(size_t stTaken) const
{
    return (stTaken == 0 ? 0 : m_astRingEnd[(stTaken - 1) % READ_AHEAD_FILES]) + READ_AHEAD_BYTES;
}

size_t LocalFileReader::TakenToFree(size_t stIndex, size_t stPosition) const
{
    // Every file before this one taken back frees the ring up to where this one starts, which
    // is at least half the ring: so the search ends at stIndex at the latest.
    size_t stLow = stIndex >= READ_AHEAD_FILES ? stIndex - READ_AHEAD_FILES + 1 : 0;
    size_t stHigh = stIndex;
    while (stLow < stHigh) {
        const size_t stMiddle = stLow + (stHigh - stLow) / 2;
        if (RingFreeAfter(stMiddle) >= stPosition)
            stHigh = stMiddle;
        else
            stLow = stMiddle + 1;
    }
    return stLow;
}

void LocalFileReader::ReadOne(size_t stIndex)
{
    const size_t stSlot = stIndex % READ_AHEAD_FILES;
    HeldFile& kFile = m_akFiles[stSlot];
    kFile = HeldFile();
    HANDLE hFile = OpenLocalFile(*m_ppkPaths[stIndex]);
    if (hFile != INVALID_HANDLE_VALUE) {
        unsigned char* pucWindow = m_pucRing.get() + m_stRingAt % READ_AHEAD_BYTES;
        DWORD dwGot = 0;
        kFile.m_bRead = ::ReadFile(hFile, pucWindow, READ_AHEAD_WINDOW, &dwGot, nullptr) != FALSE;
        if (kFile.m_bRead && dwGot == READ_AHEAD_WINDOW)
            kFile.m_bRead = ReadLarge(stIndex, hFile, pucWindow, kFile);
        else if (kFile.m_bRead) {
            // Short: the whole file.
            kFile.m_pucBytes = pucWindow;
            kFile.m_stLength = dwGot;
            m_stRingAt += (dwGot + READ_AHEAD_ALIGN - 1) / READ_AHEAD_ALIGN * READ_AHEAD_ALIGN;
        }
        CloseHandle(hFile);
    }
    m_astRingEnd[stSlot] = m_stRingAt;
}

bool LocalFileReader::ReadLarge(size_t stIndex, HANDLE hFile, const unsigned char* pucWindow, HeldFile& kFile)
{
    // The two buffers take turns. One is free once its last file is taken back; the other's
    // file, when this one would pass READ_AHEAD_BYTES with it, must be taken back too.
    const size_t stBuffer = m_stLargeNext;
    const size_t stOther = stBuffer ^ 1;
    m_stLargeNext = stOther;
    uint64_t ullSize = 0;
    if (!QueryFileSize(hFile, ullSize) || ullSize < READ_AHEAD_WINDOW)
        ullSize = READ_AHEAD_WINDOW;
    size_t stTaken = m_astLargeUser[stBuffer];
    if (m_astLargeUser[stOther] > stTaken && m_astLargeLength[stOther] + ullSize > READ_AHEAD_BYTES)
        stTaken = m_astLargeUser[stOther];
    if (!WaitForTaken(stTaken, stTaken))
        return false;
    // A buffer past READ_AHEAD_BYTES is not kept once its file is taken back.
    for (size_t stHeld : {stBuffer, stOther})
        if (m_akLarge[stHeld].Size() > READ_AHEAD_BYTES && m_stTaken.load() >= m_astLargeUser[stHeld])
            m_akLarge[stHeld].Release();
    LocalFileBuffer& kBuffer = m_akLarge[stBuffer];
    if (ullSize >= SIZE_MAX / 2 || !kBuffer.Grow(static_cast<size_t>(ullSize) + 1))
        return false;
    std::memcpy(kBuffer.Data(), pucWindow, READ_AHEAD_WINDOW);
    size_t stLength = 0;
    const bool bRead = ReadToEnd(hFile, kBuffer, READ_AHEAD_WINDOW, stLength, &m_bStop);
    m_astLargeUser[stBuffer] = stIndex + 1;
    m_astLargeLength[stBuffer] = stLength;
    kFile.m_pucBytes = kBuffer.Data();
    kFile.m_stLength = stLength;
    return bRead;
}

bool LocalFileReader::WaitForTaken(size_t stTaken, size_t stWakeAt)
{
    for (;;) {
        if (m_bStop)
            return false;
        if (m_stTaken.load(std::memory_order_acquire) >= stTaken)
            return true;
        // Said before the last look, so that the verifier that gives back after it sees it.
        m_stReaderWants.store(stWakeAt);
        if (m_stTaken.load() >= stTaken || m_bStop) {
            // A wake sent meanwhile is taken too, so that none is left over.
            if (m_stReaderWants.exchange(0) == 0)
                WaitForSingleObject(m_hReaderWake, INFINITE);
            continue;
        }
        WaitForSingleObject(m_hReaderWake, INFINITE);
    }
}

void LocalFileReader::GiveBack(size_t stIndex)
{
    m_stTaken.store(stIndex);
    size_t stWants = m_stReaderWants.load();
    if (stWants != 0 && stWants <= stIndex && m_stReaderWants.compare_exchange_strong(stWants, 0))
        ReleaseSemaphore(m_hReaderWake, 1, nullptr);
}

void LocalFileReader::WaitForRead(size_t stIndex)
{
    // The reader is usually ahead, and when it is not, usually only briefly.
    for (int i = 0; i < READ_AHEAD_WAIT_SPINS; ++i) {
        if (m_stRead.load(std::memory_order_acquire) > stIndex)
            return;
        YieldProcessor();
    }
    for (;;) {
        m_stVerifierWants.store(stIndex + 1);
        if (m_stRead.load() > stIndex) {
            if (m_stVerifierWants.exchange(0) == 0)
                WaitForSingleObject(m_hVerifierWake, INFINITE);
            return;
        }
        WaitForSingleObject(m_hVerifierWake, INFINITE);
        if (m_stRead.load() > stIndex)
            return;
    }
}
