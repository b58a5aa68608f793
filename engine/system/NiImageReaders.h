#pragma once
// The engine's image files and pixel conversions.
//
// NiImageReaders::GetInstance() reads an image file into pixel data through the reader that
// takes the file's extension, converts pixel data from one layout into another (with or
// without a full mipmap chain) and answers whether it can. Each format's reader is a class of
// its own that registers itself with one line beside its class:
//
//     NI_REGISTER_IMAGE_READER(NiTGAReader)
//
// Readers work on the whole file in memory and check every size, offset and run against it:
// a file that is short or contradicts itself gives null. Allocation failure of a buffer also
// gives null; that of the pixel-data object raises std::bad_alloc, like every engine object.

#include "engine/system/NiPixelData.h"

#include <cstddef>

class NiImageReader : public NiMemObject
{
public:
    virtual ~NiImageReader();
    // True for an extension ('.' included, any case) that this reader takes.
    virtual bool CanReadExtension(const char* pcExtension) const = 0;
    // The image held by the bytes, or null when they are not a readable image of the format.
    virtual NiPixelDataPtr ReadImage(const unsigned char* pucData, size_t stSize) const = 0;
};

class NiImageReaders
{
public:
    static constexpr unsigned int MAX_READERS = 16;
    static constexpr unsigned int CACHED_CONVERSIONS = 10;

    static NiImageReaders* GetInstance();

    NiImageReaders(const NiImageReaders&) = delete;
    NiImageReaders& operator=(const NiImageReaders&) = delete;

    // Reads the file through the engine's file hooks; null when no reader takes its
    // extension, the file does not open or its bytes are not a readable image.
    NiPixelDataPtr ReadImageFile(const char* pcFileName) const;
    // The same for bytes already in memory, the reader chosen by the name's extension.
    NiPixelDataPtr ReadImageMemory(const char* pcFileName, const void* pvData, size_t stSize) const;
    // The reader that takes the name's extension, or null.
    const NiImageReader* FindReader(const char* pcFileName) const;

    // The pixel data in the destination layout, every face converted. With bMipmap the result
    // has a full mipmap chain: levels the source has are converted, the missing ones are made
    // by averaging 2x2 pixels of the level above. Without it the result has one level. When
    // the source already is what was asked for, the source itself is answered. Null when the
    // conversion is not possible (CanConvertPixelData), a palettised source has no palette or
    // no storage can be had. A compressed source that is asked for more levels than it has in
    // its own layout is answered as it is, since compressing is not one of the conversions.
    NiPixelDataPtr ConvertPixelData(NiPixelData* pkSource, const NiPixelLayout& kDest, bool bMipmap) const;
    // Whether ConvertPixelData can turn pixels of the source layout into the destination one:
    // a layout into itself; any colour, luminance, alpha, palettised or compressed layout into
    // an uncompressed colour, luminance or alpha layout; a bump layout into a bump layout; and
    // a colour layout into a bump layout (its luminance read as a height map). Nothing
    // converts into a palettised, compressed or depth layout other than itself.
    bool CanConvertPixelData(const NiPixelLayout& kSource, const NiPixelLayout& kDest) const;

    // Called once per reader by NI_REGISTER_IMAGE_READER while the program starts; false when
    // the table is full.
    static bool RegisterReader(const NiImageReader* pkReader);
    // Forgets the answers the converter keeps for the last layout pairs it was asked about.
    static void DropCachedConversions();
    static unsigned int GetCachedConversionCount();
    // Conversions between 32-bit layouts of whole colour bytes move the bytes directly, and
    // such layouts are read and written by table where levels are made; with false every
    // conversion takes the general path, which gives the same bytes (for tests and
    // measurements).
    static void SetFastConversions(bool bEnable);

private:
    NiImageReaders();
};

// A buffer from NiAllocBytes that is freed when it goes out of scope; Get() is null when the
// allocation failed.
class NiImageScratch
{
public:
    explicit NiImageScratch(size_t stBytes) : m_pvBytes(NiAllocBytes(stBytes)) {}
    ~NiImageScratch() { NiFreeBytes(m_pvBytes); }
    NiImageScratch(const NiImageScratch&) = delete;
    NiImageScratch& operator=(const NiImageScratch&) = delete;

    unsigned char* Get() const { return static_cast<unsigned char*>(m_pvBytes); }
    template <class T> T* As() const { return static_cast<T*>(m_pvBytes); }

private:
    void* m_pvBytes;
};

// A bounds-checked cursor over the bytes of a file. A read past the end reads zeros and marks
// the cursor failed; the caller tests IsGood once after a group of reads.
class NiImageCursor
{
public:
    NiImageCursor(const unsigned char* pucData, size_t stSize) : m_pucData(pucData), m_stSize(stSize), m_stPos(0) {}

    bool IsGood() const { return m_bGood; }
    size_t GetPosition() const { return m_stPos; }
    size_t GetSize() const { return m_stSize; }
    size_t GetRemaining() const { return m_stSize - m_stPos; }

    // False (and the cursor failed) past the end.
    bool Seek(size_t stPos);
    bool Skip(size_t stBytes);
    // The next stBytes bytes, the cursor moved past them; null (and failed) when fewer remain.
    const unsigned char* Take(size_t stBytes);

    unsigned char ReadU8();
    unsigned short ReadU16LE();
    unsigned int ReadU32LE();
    unsigned short ReadU16BE();
    unsigned int ReadU32BE();

private:
    const unsigned char* m_pucData;
    size_t m_stSize;
    size_t m_stPos;
    bool m_bGood = true;
};

#define NI_REGISTER_IMAGE_READER(classname)                                                                            \
    static const classname g_k##classname##Instance{};                                                                 \
    [[maybe_unused]] static const bool g_b##classname##Registered =                                                    \
        NiImageReaders::RegisterReader(&g_k##classname##Instance);                                                     \
    void NiLinkImageReader_##classname()                                                                               \
    {                                                                                                                  \
    }
