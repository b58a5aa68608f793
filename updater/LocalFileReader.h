#pragma once
// Local files of the FILE pass, each read whole into memory.
//
// LocalFileReader reads the next files of the pass ahead of their verification, on a thread
// of its own, so that opening and reading them overlaps with digesting the one before. It
// reads the paths it was given in their order and hands each over in that order, with the
// result ReadLocalFile would have given. It holds at most READ_AHEAD_FILES files, and never more
// than READ_AHEAD_FIRST plus as many as it has been given back, so that a reader stopped early
// has read little in vain. Files smaller than READ_AHEAD_WINDOW lie one after the other in a ring
// of READ_AHEAD_BYTES; larger ones in one of two buffers of their own, where a file is read on
// only once it and the other large file held stay within READ_AHEAD_BYTES, or once no other
// large file is held. The two sides hand files over through counters alone; a side sleeps only
// when the other is far behind (the reader until half of what it holds is taken), and is then
// woken once.

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#define READ_AHEAD_FILES 256
#define READ_AHEAD_FIRST 4
#define READ_AHEAD_BYTES (4u << 20)
#define READ_AHEAD_WINDOW (256u << 10)

// Memory that local files are read into starts on a cache line: the system's copy into it runs
// markedly slower when the destination lies off the line its source (a cached page) starts on.
#define LOCAL_FILE_BYTES_ALIGN 64

struct LocalFileBytesFree
{
    void operator()(unsigned char* pucBytes) const;
};
typedef std::unique_ptr<unsigned char[], LocalFileBytesFree> LocalFileBytes;
// Null when the memory cannot be had.
LocalFileBytes AllocateLocalFileBytes(size_t stSize);

// Bytes of a local file: they grow as the file needs, keeping what they hold, and are never
// cleared.
class LocalFileBuffer
{
public:
    unsigned char* Data() const { return m_pucBytes.get(); }
    size_t Size() const { return m_stSize; }
    // False (nothing changed) when the memory cannot be had.
    bool Grow(size_t stSize);
    void Release();

private:
    LocalFileBytes m_pucBytes;
    size_t m_stSize = 0;
};

// Reads a local file whole into the buffer, so that a pass over many files neither allocates
// nor clears memory for each; the file's length through stLength. False when it cannot be
// opened or read.
bool ReadLocalFile(const std::string& kPath, LocalFileBuffer& kBuffer, size_t& stLength);

class LocalFileReader
{
public:
    LocalFileReader();
    ~LocalFileReader();
    LocalFileReader(const LocalFileReader&) = delete;
    LocalFileReader& operator=(const LocalFileReader&) = delete;

    // Whether reading ahead can overlap with digesting: false when the process may run on one
    // processor only, where the reader's thread could only take turns with the verifier.
    static bool CanOverlap();
    // Starts reading the paths from stFrom on in their order (the list and its strings must stay
    // as they are until Stop); a reader that reads already is stopped first. False, with nothing
    // to be read, when there are no paths from there or the reader cannot start.
    bool Start(const std::vector<const std::string*>& kPaths, size_t stFrom);
    // Whether the path (the very string given to Start) is the next one to be handed over.
    bool Holds(const std::string& kPath) const;
    // The next file, once it is read: false when it could not be opened or read. The bytes
    // stay valid until the next call of Next, Start or Stop.
    bool Next(const unsigned char*& pucBytes, size_t& stLength);
    // Stops the thread, waits for it and drops what it read ahead.
    void Stop();

private:
    // A file read, as the verifier takes it.
    struct HeldFile
    {
        const unsigned char* m_pucBytes = nullptr;
        size_t m_stLength = 0;
        bool m_bRead = false;
    };

    static unsigned __stdcall ReaderThread(void* pvReader);
    void ReadFiles();
    // Reads the file into the ring at m_stRingAt, or when it fills the window, into a large
    // buffer (which ReadLarge chooses, waiting for it, given the window's bytes).
    void ReadOne(size_t stIndex);
    bool ReadLarge(size_t stIndex, HANDLE hFile, const unsigned char* pucWindow, HeldFile& kFile);
    // The fewest files taken back for file stIndex to be held.
    static size_t TakenToHold(size_t stIndex);
    // The ring position up to which it may be written once the first stTaken files are taken
    // back (of those held before the file the reader reads).
    size_t RingFreeAfter(size_t stTaken) const;
    // The fewest files taken back that free the ring up to stPosition for file stIndex.
    size_t TakenToFree(size_t stIndex, size_t stPosition) const;
    // The reader waits until the verifier has taken stTaken files back, and when it must sleep
    // for that, until it has taken stWakeAt. False when it is asked to stop.
    bool WaitForTaken(size_t stTaken, size_t stWakeAt);
    // The verifier gives back the files before stIndex, waking the reader that waits for them.
    void GiveBack(size_t stIndex);
    // The verifier waits until the reader has read the file.
    void WaitForRead(size_t stIndex);

    const std::string* const* m_ppkPaths = nullptr;
    size_t m_stPaths = 0;
    LocalFileBytes m_pucRing; // READ_AHEAD_BYTES
    HeldFile m_akFiles[READ_AHEAD_FILES];
    // The reader's own: the ring position after each file, where it goes on writing, and the
    // large buffers with (one past) the index of the file each holds.
    size_t m_astRingEnd[READ_AHEAD_FILES] = {};
    size_t m_stRingAt = 0;
    LocalFileBuffer m_akLarge[2];
    size_t m_astLargeUser[2] = {};
    size_t m_astLargeLength[2] = {};
    size_t m_stLargeNext = 0;
    size_t m_stNext = 0; // the verifier's next file
    HANDLE m_hThread = nullptr;
    HANDLE m_hReaderWake = nullptr;
    HANDLE m_hVerifierWake = nullptr;
    std::atomic<size_t> m_stRead{0};  // files read, by the reader
    std::atomic<size_t> m_stTaken{0}; // files given back, by the verifier
    // What a sleeping side waits for (the other side's count to reach), 0 while it runs.
    std::atomic<size_t> m_stReaderWants{0};
    std::atomic<size_t> m_stVerifierWants{0};
    std::atomic<bool> m_bStop{false};
};
