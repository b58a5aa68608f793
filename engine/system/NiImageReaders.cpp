/*
 * Finds an image reader by file name extension, hands it a whole file or memory block, and
 * converts pixel data between layouts, building mipmap levels on the way. A layout is first turned
 * into a PxPlan, which says where each channel's bits sit; decoders use it to bring pixels to four
 * floats, and encoders write those floats out by the destination's plan. Layouts made of whole
 * colour bytes take shorter routes by table or byte shuffle while the fast flag is on. Readers,
 * the flag and the cache of convertibility answers are shared state of the process, and only the
 * flag and the cache are guarded for use by several threads. NiImageCursor at the end gives
 * readers bounds-checked access to raw bytes in either byte order.
 */
#include "engine/system/NiImageReaders.h"

#include "engine/system/NiByteStream.h"
#include "engine/system/NiPath.h"

#include <windows.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

// A static library leaves out object files that nothing refers to, and with them the
// registration lines of the readers; referring to each built-in reader here keeps them in.
void NiLinkImageReader_NiDDSReader();
void NiLinkImageReader_NiTGAReader();
void NiLinkImageReader_NiBMPReader();
void NiLinkImageReader_NiSGIReader();

namespace {

// Constant initialisation puts the table and its count in place before dynamic initialisers run,
// so a reader registered from another object file's static initialiser finds them ready whatever
// the link order.
constinit const NiImageReader* g_apkImageReaders[NiImageReaders::MAX_READERS] = {};
constinit unsigned int g_uiImageReaders = 0;
constinit std::atomic<bool> g_bFastConversions{true};

// The converter's answers for the last layout pairs it was asked about.
class PxConversionCache
{
public:
    PxConversionCache() { InitializeCriticalSection(&m_kLock); }
    ~PxConversionCache() { DeleteCriticalSection(&m_kLock); }

    struct Entry
    {
        NiPixelLayout m_kSource;
        NiPixelLayout m_kDest;
        bool m_bCanConvert;
    };

    // The pair is ordered: an answer for A to B says nothing about B to A. On a miss bCanConvert
    // is left as it was.
    bool Find(const NiPixelLayout& kSource, const NiPixelLayout& kDest, bool& bCanConvert)
    {
        EnterCriticalSection(&m_kLock);
        bool bFound = false;
        for (unsigned int i = 0; i < m_uiCount; ++i) {
            if (m_akEntries[i].m_kSource == kSource && m_akEntries[i].m_kDest == kDest) {
                bCanConvert = m_akEntries[i].m_bCanConvert;
                bFound = true;
                break;
            }
        }
        LeaveCriticalSection(&m_kLock);
        return bFound;
    }

    // The slots form a ring: once full, the new entry overwrites the oldest one. Two threads that
    // miss on the same pair may both add it, and both entries then hold the same answer.
    void Add(const NiPixelLayout& kSource, const NiPixelLayout& kDest, bool bCanConvert)
    {
        EnterCriticalSection(&m_kLock);
        m_akEntries[m_uiNext] = {kSource, kDest, bCanConvert};
        m_uiNext = (m_uiNext + 1) % NiImageReaders::CACHED_CONVERSIONS;
        if (m_uiCount < NiImageReaders::CACHED_CONVERSIONS)
            ++m_uiCount;
        LeaveCriticalSection(&m_kLock);
    }

    // The entries keep their old contents, but Find stops at m_uiCount and so no longer reaches
    // them. Both numbers must go to zero together, because Find relies on the filled slots being
    // the first m_uiCount.
    void Drop()
    {
        EnterCriticalSection(&m_kLock);
        m_uiCount = 0;
        m_uiNext = 0;
        LeaveCriticalSection(&m_kLock);
    }

    unsigned int Count()
    {
        EnterCriticalSection(&m_kLock);
        unsigned int uiCount = m_uiCount;
        LeaveCriticalSection(&m_kLock);
        return uiCount;
    }

private:
    CRITICAL_SECTION m_kLock;
    Entry m_akEntries[NiImageReaders::CACHED_CONVERSIONS];
    // Slots 0 to m_uiCount - 1 are filled; the count stops growing at CACHED_CONVERSIONS while
    // m_uiNext goes on wrapping.
    unsigned int m_uiCount = 0;
    unsigned int m_uiNext = 0;
};

PxConversionCache& PxCache()
{
    // Built on the first call, under the language's guard for local statics, so the critical
    // section exists before a caller can enter it.
    static PxConversionCache s_kCache;
    return s_kCache;
}

// What a layout's components mean to the converter.
enum PxTarget
{
    PX_RED,
    PX_GREEN,
    PX_BLUE,
    PX_ALPHA,
    PX_LUMA,
    PX_INTENSITY,
    PX_DU,
    PX_DV,
    PX_INDEX,
    // Must stay last: the decoder and the swizzle builder size arrays by PX_IGNORE and index them
    // by target. Components with this target get no channel, so it does not occur as an index.
    PX_IGNORE,
};

// Selects the decoder. PXK_NONE marks a plan that PxMakePlan did not finish.
enum PxKind
{
    PXK_NONE,
    PXK_DIRECT,
    PXK_DXT1,
    PXK_DXT3,
    PXK_DXT5,
};

// One component of a pixel: where its bits lie, how they encode a number and which value they
// feed.
struct PxChannel
{
    // Bit offset counted from the lowest bit of the pixel's first byte, so 8 is the lowest bit of
    // the second byte.
    unsigned int m_uiShift;
    unsigned int m_uiBits;
    NiPixelLayout::Representation m_eRep;
    bool m_bSigned;
    PxTarget m_eTarget;
};

// The recipe for one layout. For the block-compressed kinds only the kind and m_bColor are set;
// m_uiBytes and the channels stay empty.
struct PxPlan
{
    PxKind m_eKind = PXK_NONE;
    // Bytes from one pixel to the next, 1 to 16 for direct plans.
    unsigned int m_uiBytes = 0;
    PxChannel m_akChannels[NiPixelLayout::NUM_COMPONENTS] = {};
    unsigned int m_uiChannels = 0;
    // The pixels can be decoded to red, green, blue and alpha. Excludes m_bBump in a finished
    // plan.
    bool m_bColor = false;
    bool m_bBump = false;
    bool m_bIndex = false;
    bool m_bRGB = false;
    bool m_bLuma = false;
    bool m_bIntensity = false;
};

// Integer fields stop at 32 bits because a raw channel value travels in a uint32_t; the floating
// kinds exist in just one width each.
bool PxRepresentable(NiPixelLayout::Representation eRep, unsigned int uiBits)
{
    switch (eRep) {
    case NiPixelLayout::REP_NORM_INT:
        return uiBits >= 1 && uiBits <= 32;
    case NiPixelLayout::REP_HALF:
        return uiBits == 16;
    case NiPixelLayout::REP_FLOAT:
        return uiBits == 32;
    default:
        return false;
    }
}

// How to read (and write) pixels of a layout; false for layouts the converter does not know.
bool PxMakePlan(const NiPixelLayout& kLayout, PxPlan& kPlan)
{
    // Starts from an empty plan, so a reused one carries nothing over. When the answer is false
    // the plan may be half filled and must not be used.
    kPlan = PxPlan();
    switch (kLayout.GetFormat()) {
    case NiPixelLayout::FORMAT_DXT1:
        kPlan.m_eKind = PXK_DXT1;
        kPlan.m_bColor = true;
        return true;
    case NiPixelLayout::FORMAT_DXT3:
        kPlan.m_eKind = PXK_DXT3;
        kPlan.m_bColor = true;
        return true;
    case NiPixelLayout::FORMAT_DXT5:
        kPlan.m_eKind = PXK_DXT5;
        kPlan.m_bColor = true;
        return true;
    case NiPixelLayout::FORMAT_DEPTH_STENCIL:
        return false;
    default:
        break;
    }

    unsigned int uiBits = kLayout.GetBitsPerPixel();
    // Pixels are addressed by byte, so only whole-byte sizes up to 16 bytes are accepted.
    if (uiBits == 0 || uiBits % 8 != 0 || uiBits > 128)
        return false;
    kPlan.m_uiBytes = uiBits / 8;
    unsigned int uiShift = 0;
    for (unsigned int i = 0; i < NiPixelLayout::NUM_COMPONENTS; ++i) {
        NiPixelLayout::Component kC = kLayout.GetComponentDesc(i);
        // Components are packed from the lowest bit upwards in their listed order, and the first
        // empty one ends the list.
        if (kC.m_eType == NiPixelLayout::COMP_EMPTY)
            break;
        unsigned int uiCompBits = kC.m_ucBits;
        // Keeps each channel inside the pixel, which is what lets PxReadBits and PxWriteBits go
        // without bounds checks.
        if (uiShift + uiCompBits > uiBits)
            return false;
        PxTarget eTarget = PX_IGNORE;
        switch (kC.m_eType) {
        case NiPixelLayout::COMP_RED:
            eTarget = PX_RED;
            kPlan.m_bRGB = true;
            break;
        case NiPixelLayout::COMP_GREEN:
            eTarget = PX_GREEN;
            kPlan.m_bRGB = true;
            break;
        case NiPixelLayout::COMP_BLUE:
            eTarget = PX_BLUE;
            kPlan.m_bRGB = true;
            break;
        case NiPixelLayout::COMP_ALPHA:
            eTarget = PX_ALPHA;
            kPlan.m_bColor = true;
            break;
        case NiPixelLayout::COMP_LUMA:
            eTarget = PX_LUMA;
            kPlan.m_bLuma = true;
            break;
        case NiPixelLayout::COMP_INTENSITY:
            eTarget = PX_INTENSITY;
            kPlan.m_bIntensity = true;
            break;
        case NiPixelLayout::COMP_OFFSET_U:
            eTarget = PX_DU;
            kPlan.m_bBump = true;
            break;
        case NiPixelLayout::COMP_OFFSET_V:
            eTarget = PX_DV;
            kPlan.m_bBump = true;
            break;
        case NiPixelLayout::COMP_OFFSET_W:
        case NiPixelLayout::COMP_OFFSET_Q:
            // These two offsets make the layout a bump layout but get no channel: their bits are
            // skipped in reading and left untouched in writing.
            kPlan.m_bBump = true;
            break;
        case NiPixelLayout::COMP_INDEX:
            // Eight bits at most keep an index within 0 to 255, which a float also holds exactly
            // on its way through the decoder.
            if (uiCompBits < 1 || uiCompBits > 8)
                return false;
            eTarget = PX_INDEX;
            kPlan.m_bIndex = true;
            break;
        case NiPixelLayout::COMP_PADDING:
            break;
        default:
            return false;
        }
        if (eTarget != PX_IGNORE && eTarget != PX_INDEX && !PxRepresentable(kC.m_eRepresentation, uiCompBits))
            return false;
        if (eTarget != PX_IGNORE) {
            // A signed field needs two bits: with one, the largest value (1 << 0) - 1 is 0 and
            // decoding would divide by it.
            bool bSigned = kC.m_ucSigned != 0 && kC.m_eRepresentation == NiPixelLayout::REP_NORM_INT && uiCompBits >= 2;
            kPlan.m_akChannels[kPlan.m_uiChannels++] = {uiShift, uiCompBits, kC.m_eRepresentation, bSigned, eTarget};
        }
        // Padding and ignored components advance the offset too, or the channels after them would
        // be read from the wrong bits.
        uiShift += uiCompBits;
    }
    // Nothing but padding or the skipped offsets: there is no value to read or write.
    if (kPlan.m_uiChannels == 0)
        return false;
    // Luminance beside offsets belongs to the bump data, so it counts as colour only when there
    // are no offsets.
    if (kPlan.m_bRGB || kPlan.m_bIndex || kPlan.m_bIntensity || (kPlan.m_bLuma && !kPlan.m_bBump))
        kPlan.m_bColor = true;
    // Runs last because an alpha channel has already set m_bColor; a layout with offsets is bump
    // and not colour, whatever else it holds.
    if (kPlan.m_bBump)
        kPlan.m_bColor = false;
    kPlan.m_eKind = PXK_DIRECT;
    return true;
}

bool PxCanEncode(const PxPlan& kPlan)
{
    // There is no block compressor here, and writing indices would mean choosing palette entries,
    // so such layouts serve only as sources or are copied unchanged.
    return kPlan.m_eKind == PXK_DIRECT && !kPlan.m_bIndex;
}

bool PxComputeCanConvert(const NiPixelLayout& kSource, const NiPixelLayout& kDest)
{
    // Equal layouts are copied byte for byte, so this holds even for layouts without a plan, such
    // as depth-stencil.
    if (kSource == kDest)
        return true;
    PxPlan kFrom;
    PxPlan kTo;
    if (!PxMakePlan(kSource, kFrom) || !PxMakePlan(kDest, kTo) || !PxCanEncode(kTo))
        return false;
    // Bump data can come from bump data or from a colour image read as heights. The reverse is
    // refused below, since a bump source has m_bColor false. DXT1 to a direct colour layout is
    // possible, for example, but not the way back.
    if (kTo.m_bBump)
        return kFrom.m_bBump || kFrom.m_bColor;
    return kFrom.m_bColor;
}

// Bits of a pixel, little-endian, at most 32 at a time.
uint32_t PxReadBits(const unsigned char* pucPixel, unsigned int uiShift, unsigned int uiBits)
{
    // Gathers the touched bytes in 64 bits, since a 32-bit field that starts in mid-byte spans
    // five bytes. Needs at least one bit. For shift 5 and 6 bits, bytes 0 and 1 are joined, moved
    // down by 5 and masked with 63.
    unsigned int uiFirst = uiShift / 8;
    unsigned int uiLast = (uiShift + uiBits - 1) / 8;
    uint64_t ullValue = 0;
    for (unsigned int i = uiFirst; i <= uiLast; ++i)
        ullValue |= static_cast<uint64_t>(pucPixel[i]) << (8 * (i - uiFirst));
    ullValue >>= uiShift % 8;
    return static_cast<uint32_t>(uiBits >= 32 ? ullValue & 0xFFFFFFFFull : ullValue & ((1ull << uiBits) - 1));
}

// The counterpart of PxReadBits: writes a field byte by byte, lowest bits first, and preserves the
// neighbouring bits of each byte. For shift 5 and 6 bits, the low three bits go under mask 0xE0 of
// byte 0 and the other three under mask 0x07 of byte 1.
void PxWriteBits(unsigned char* pucPixel, unsigned int uiShift, unsigned int uiBits, uint32_t uiValue)
{
    for (unsigned int uiDone = 0; uiDone < uiBits;) {
        unsigned int uiBit = uiShift + uiDone;
        unsigned int uiInByte = uiBit % 8;
        unsigned int uiTake = 8 - uiInByte < uiBits - uiDone ? 8 - uiInByte : uiBits - uiDone;
        unsigned int uiMask = ((1u << uiTake) - 1) << uiInByte;
        unsigned char& ucByte = pucPixel[uiBit / 8];
        ucByte = static_cast<unsigned char>((ucByte & ~uiMask) | (((uiValue >> uiDone) << uiInByte) & uiMask));
        uiDone += uiTake;
    }
}

// Widens a 16-bit float without loss; the exponent moves from a bias of 15 to one of 127 and the
// 10 mantissa bits move up by 13.
float PxHalfToFloat(uint16_t usHalf)
{
    uint32_t uiSign = static_cast<uint32_t>(usHalf & 0x8000) << 16;
    uint32_t uiExp = (usHalf >> 10) & 0x1F;
    uint32_t uiMant = usHalf & 0x3FF;
    uint32_t uiBits;
    if (uiExp == 0) {
        if (uiMant == 0) {
            uiBits = uiSign;
        } else {
            // A subnormal half is a normal float.
            int iExp = -1;
            // Shifts the mantissa up until its leading one reaches the implicit bit, counting the
            // shifts less one. For 0x200 one shift is enough, iExp is 0 and the exponent field
            // 112, which gives 2^-15.
            do {
                ++iExp;
                uiMant <<= 1;
            } while ((uiMant & 0x400) == 0);
            uiBits = uiSign | static_cast<uint32_t>(127 - 15 - iExp) << 23 | (uiMant & 0x3FF) << 13;
        }
    } else if (uiExp == 31) {
        // Exponent 31 is infinity, or NaN when mantissa bits are set; those bits are carried
        // along.
        uiBits = uiSign | 0x7F800000u | uiMant << 13;
    } else {
        uiBits = uiSign | (uiExp + 127 - 15) << 23 | uiMant << 13;
    }
    float fValue;
    std::memcpy(&fValue, &uiBits, sizeof(fValue));
    return fValue;
}

// Narrows to 16 bits, rounding to the nearest value and halves to the even mantissa.
uint16_t PxFloatToHalf(float fValue)
{
    uint32_t uiBits;
    std::memcpy(&uiBits, &fValue, sizeof(uiBits));
    uint16_t usSign = static_cast<uint16_t>((uiBits >> 16) & 0x8000);
    int iExp = static_cast<int>((uiBits >> 23) & 0xFF);
    uint32_t uiMant = uiBits & 0x7FFFFF;
    // Infinity stays infinity; a NaN becomes one fixed quiet pattern besides its sign, so that
    // dropping low mantissa bits cannot turn it into infinity.
    if (iExp == 255)
        return static_cast<uint16_t>(usSign | 0x7C00 | (uiMant ? 0x200 : 0));
    int iHalfExp = iExp - 127 + 15;
    // Magnitudes from 65536 up have no finite half and become infinity.
    if (iHalfExp >= 31)
        return static_cast<uint16_t>(usSign | 0x7C00);
    if (iHalfExp <= 0) {
        // Below 2^-25, half the smallest subnormal, the result rounds to a zero that keeps its
        // sign.
        if (iHalfExp < -10)
            return usSign;
        // A subnormal half stores no implicit leading one, so it is made explicit before the
        // shift. The shift runs from 14 at half exponent 0 to 24 at -10.
        uiMant |= 0x800000;
        unsigned int uiShift = static_cast<unsigned int>(14 - iHalfExp);
        uint32_t uiHalfMant = uiMant >> uiShift;
        uint32_t uiRest = uiMant & ((1u << uiShift) - 1);
        uint32_t uiHalfway = 1u << (uiShift - 1);
        if (uiRest > uiHalfway || (uiRest == uiHalfway && (uiHalfMant & 1)))
            ++uiHalfMant;
        // Rounding may carry the mantissa to 0x400, which read as a bit pattern is the smallest
        // normal half, so no special case is needed.
        return static_cast<uint16_t>(usSign | uiHalfMant);
    }
    uint32_t uiHalf = static_cast<uint32_t>(iHalfExp) << 10 | uiMant >> 13;
    uint32_t uiRest = uiMant & 0x1FFF;
    // A carry out of the mantissa runs into the exponent, as it should: 65520 lies midway between
    // 65504 and 65536, has an odd mantissa and so becomes 0x7C00, infinity.
    if (uiRest > 0x1000 || (uiRest == 0x1000 && (uiHalf & 1)))
        ++uiHalf;
    return static_cast<uint16_t>(usSign | uiHalf);
}

// Turns a raw field into a number: 0 to 1 for unsigned integers, -1 to 1 for signed ones, and the
// stored value as it is for the floating kinds.
float PxDecodeChannel(const PxChannel& kCh, uint32_t uiRaw)
{
    switch (kCh.m_eRep) {
    case NiPixelLayout::REP_HALF:
        return PxHalfToFloat(static_cast<uint16_t>(uiRaw));
    case NiPixelLayout::REP_FLOAT: {
        float fValue;
        std::memcpy(&fValue, &uiRaw, sizeof(fValue));
        return fValue;
    }
    default:
        break;
    }
    if (kCh.m_bSigned) {
        // Sign extension is done in 64 bits so that it also works for a 32-bit field.
        int64_t llValue = uiRaw;
        if (uiRaw & (1u << (kCh.m_uiBits - 1)))
            llValue -= 1ll << kCh.m_uiBits;
        // Dividing by the largest positive value leaves the lowest code just under -1, hence the
        // clamp. With 8 bits 127 gives 1, -127 gives -1, and -128 gives about -1.008, cut to -1.
        double dMax = static_cast<double>((1ll << (kCh.m_uiBits - 1)) - 1);
        double dValue = static_cast<double>(llValue) / dMax;
        return static_cast<float>(dValue < -1.0 ? -1.0 : dValue);
    }
    // Double holds 32-bit integers exactly, where float would round them before the division.
    double dMax = static_cast<double>((1ull << kCh.m_uiBits) - 1);
    return static_cast<float>(static_cast<double>(uiRaw) / dMax);
}

// The counterpart of PxDecodeChannel. Floating channels take the value unclamped; integer ones
// clamp to their range first.
uint32_t PxEncodeChannel(const PxChannel& kCh, float fValue)
{
    switch (kCh.m_eRep) {
    case NiPixelLayout::REP_HALF:
        return PxFloatToHalf(fValue);
    case NiPixelLayout::REP_FLOAT: {
        uint32_t uiRaw;
        std::memcpy(&uiRaw, &fValue, sizeof(uiRaw));
        return uiRaw;
    }
    default:
        break;
    }
    // llround has no defined result for NaN, and the clamps below let NaN through because
    // comparisons with it are false; it is therefore written as 0.
    double dValue = std::isnan(fValue) ? 0.0 : static_cast<double>(fValue);
    if (kCh.m_bSigned) {
        dValue = dValue < -1.0 ? -1.0 : (dValue > 1.0 ? 1.0 : dValue);
        double dMax = static_cast<double>((1ll << (kCh.m_uiBits - 1)) - 1);
        // The lowest code is not produced: with 8 bits -1 becomes -127, stored as 0x81 after the
        // mask cuts the value to the field's width.
        int64_t llValue = std::llround(dValue * dMax);
        return static_cast<uint32_t>(static_cast<uint64_t>(llValue) & ((1ull << kCh.m_uiBits) - 1));
    }
    dValue = dValue < 0.0 ? 0.0 : (dValue > 1.0 ? 1.0 : dValue);
    double dMax = static_cast<double>((1ull << kCh.m_uiBits) - 1);
    // Halves round away from zero: 0.5 in an 8-bit field is 127.5 and becomes 128.
    // PxEncodeColourBytes has to give the same result.
    return static_cast<uint32_t>(std::llround(dValue * dMax));
}

float PxLuma(const float* pfPixel)
{
    // The weights add up to 1, so a grey keeps its brightness up to float rounding.
    return 0.299f * pfPixel[0] + 0.587f * pfPixel[1] + 0.114f * pfPixel[2];
}

// One level of a face into four floats a pixel: red, green, blue, alpha for colour layouts;
// du, dv, luminance, alpha for bump layouts.
void PxDecodeDirect(const PxPlan& kPlan, const NiPalette* pkPalette, const unsigned char* pucSource,
                    unsigned int uiPixels, float* pfOut)
{
    for (unsigned int p = 0; p < uiPixels; ++p, pucSource += kPlan.m_uiBytes, pfOut += 4) {
        float afValue[PX_IGNORE] = {};
        // Tells a channel that is absent from one whose value is 0; the defaults below depend on
        // it.
        bool abSeen[PX_IGNORE] = {};
        for (unsigned int c = 0; c < kPlan.m_uiChannels; ++c) {
            const PxChannel& kCh = kPlan.m_akChannels[c];
            uint32_t uiRaw = PxReadBits(pucSource, kCh.m_uiShift, kCh.m_uiBits);
            abSeen[kCh.m_eTarget] = true;
            if (kCh.m_eTarget == PX_INDEX)
                afValue[PX_INDEX] = static_cast<float>(uiRaw);
            else
                afValue[kCh.m_eTarget] = PxDecodeChannel(kCh, uiRaw);
        }
        float fAlpha = abSeen[PX_ALPHA] ? afValue[PX_ALPHA] : 1.0f;
        if (kPlan.m_bBump) {
            pfOut[0] = afValue[PX_DU];
            pfOut[1] = afValue[PX_DV];
            // A bump layout without luminance gets full luminance, so that encoding to one that
            // has it does not darken it.
            pfOut[2] = abSeen[PX_LUMA] ? afValue[PX_LUMA] : 1.0f;
            pfOut[3] = fAlpha;
            continue;
        }
        float fR = afValue[PX_RED];
        float fG = afValue[PX_GREEN];
        float fB = afValue[PX_BLUE];
        // The palette entry replaces red, green and blue. ConvertPixelData refuses indexed sources
        // without a palette before they get here.
        if (abSeen[PX_INDEX] && pkPalette) {
            NiPalette::Entry kEntry = pkPalette->GetEntry(static_cast<unsigned int>(afValue[PX_INDEX]));
            fR = kEntry.m_ucRed / 255.0f;
            fG = kEntry.m_ucGreen / 255.0f;
            fB = kEntry.m_ucBlue / 255.0f;
            // Alpha stored in the pixel beats the palette's, and the palette's counts only when it
            // says that it has one.
            if (!abSeen[PX_ALPHA])
                fAlpha = pkPalette->HasAlpha() ? kEntry.m_ucAlpha / 255.0f : 1.0f;
        } else if (!kPlan.m_bRGB && abSeen[PX_LUMA]) {
            // Luminance is spread over the three colours only when the layout has no red, green or
            // blue of its own.
            fR = fG = fB = afValue[PX_LUMA];
        }
        // Intensity overrides the colours set so far and doubles as alpha when no alpha channel
        // exists.
        if (abSeen[PX_INTENSITY]) {
            fR = fG = fB = afValue[PX_INTENSITY];
            if (!abSeen[PX_ALPHA])
                fAlpha = afValue[PX_INTENSITY];
        }
        pfOut[0] = fR;
        pfOut[1] = fG;
        pfOut[2] = fB;
        pfOut[3] = fAlpha;
    }
}

// Takes the four floats in the arrangement PxDecodeDirect or PxHeightToBump leaves them.
// Destination bits that no channel covers are not touched.
void PxEncodeDirect(const PxPlan& kPlan, const float* pfIn, unsigned int uiPixels, unsigned char* pucDest)
{
    for (unsigned int p = 0; p < uiPixels; ++p, pucDest += kPlan.m_uiBytes, pfIn += 4) {
        for (unsigned int c = 0; c < kPlan.m_uiChannels; ++c) {
            const PxChannel& kCh = kPlan.m_akChannels[c];
            float fValue = 0.0f;
            switch (kCh.m_eTarget) {
            case PX_RED:
                fValue = pfIn[0];
                break;
            case PX_GREEN:
                fValue = pfIn[1];
                break;
            case PX_BLUE:
                fValue = pfIn[2];
                break;
            case PX_ALPHA:
                fValue = pfIn[3];
                break;
            case PX_LUMA:
                // In bump pixels the third float already is the luminance; in colour pixels it is
                // blue, so luminance has to be computed.
                fValue = kPlan.m_bBump ? pfIn[2] : PxLuma(pfIn);
                break;
            case PX_INTENSITY:
                fValue = PxLuma(pfIn);
                break;
            case PX_DU:
                fValue = pfIn[0];
                break;
            case PX_DV:
                fValue = pfIn[1];
                break;
            default:
                break;
            }
            PxWriteBits(pucDest, kCh.m_uiShift, kCh.m_uiBits, PxEncodeChannel(kCh, fValue));
        }
    }
}

// A conversion between two 32-bit layouts whose colour channels are whole unsigned bytes is a
// byte shuffle: an 8-bit value survives the trip through a float unchanged, a channel the
// source lacks is 0 (alpha 255), and bits of the destination no channel names are left as
// they are. For each destination byte: the shift of the source byte it takes and a mask that
// is 0xFF when it takes one.
struct PxSwizzle32
{
    unsigned int m_auiShift[4] = {};
    uint32_t m_auiMask[4] = {};
    // Starts with all bits kept and loses the byte of each destination channel.
    uint32_t m_uiKeep = 0xFFFFFFFFu;
    uint32_t m_uiConstant = 0;
};

// Other widths, signed or floating fields and channels across byte borders go to the general
// decoder and encoder.
bool PxIsByteColourChannel(const PxChannel& kCh)
{
    bool bColour =
        kCh.m_eTarget == PX_RED || kCh.m_eTarget == PX_GREEN || kCh.m_eTarget == PX_BLUE || kCh.m_eTarget == PX_ALPHA;
    return bColour && kCh.m_eRep == NiPixelLayout::REP_NORM_INT && kCh.m_uiBits == 8 && !kCh.m_bSigned &&
           kCh.m_uiShift % 8 == 0;
}

bool PxIsByteColourPlan(const PxPlan& kPlan)
{
    // Four bytes a pixel are required because the byte routines step by 4 and the swizzle loads
    // whole 32-bit words.
    if (kPlan.m_eKind != PXK_DIRECT || kPlan.m_uiBytes != 4 || kPlan.m_bBump || kPlan.m_bIndex || kPlan.m_bLuma ||
        kPlan.m_bIntensity)
        return false;
    for (unsigned int c = 0; c < kPlan.m_uiChannels; ++c) {
        if (!PxIsByteColourChannel(kPlan.m_akChannels[c]))
            return false;
    }
    return true;
}

bool PxMakeSwizzle32(const PxPlan& kFrom, const PxPlan& kTo, PxSwizzle32& kSwizzle)
{
    // The shifts assume that bit offset 8 * n in a loaded word is byte n of the pixel, which holds
    // only on little-endian machines.
    if constexpr (std::endian::native != std::endian::little)
        return false;
    if (!PxIsByteColourPlan(kFrom) || !PxIsByteColourPlan(kTo))
        return false;
    // Where the decoder finds each target; a later channel of the same target wins, as there.
    int aiSource[PX_IGNORE];
    for (int& iShift : aiSource)
        iShift = -1;
    for (unsigned int c = 0; c < kFrom.m_uiChannels; ++c)
        aiSource[kFrom.m_akChannels[c].m_eTarget] = static_cast<int>(kFrom.m_akChannels[c].m_uiShift);
    kSwizzle = PxSwizzle32();
    // From blue, green, red, alpha to red, green, blue, alpha, destination byte 0 takes shift 16,
    // byte 1 shift 8, byte 2 shift 0 and byte 3 shift 24, each with mask 0xFF.
    for (unsigned int c = 0; c < kTo.m_uiChannels; ++c) {
        const PxChannel& kCh = kTo.m_akChannels[c];
        unsigned int uiByte = kCh.m_uiShift / 8;
        kSwizzle.m_uiKeep &= ~(0xFFu << kCh.m_uiShift);
        // A colour the source lacks keeps mask 0 and so comes out as 0; only a lacking alpha needs
        // the constant 255.
        int iFrom = aiSource[kCh.m_eTarget];
        if (iFrom >= 0) {
            kSwizzle.m_auiShift[uiByte] = static_cast<unsigned int>(iFrom);
            kSwizzle.m_auiMask[uiByte] = 0xFFu;
        } else if (kCh.m_eTarget == PX_ALPHA) {
            kSwizzle.m_uiConstant |= 0xFFu << kCh.m_uiShift;
        }
    }
    return true;
}

// Where a plan of whole colour bytes keeps red, green, blue and alpha: the byte of each,
// -1 when it has none (the last channel of a colour counts, as in the general decoder).
struct PxByteColours
{
    int m_aiByte[4] = {-1, -1, -1, -1};
};

int PxColourIndex(PxTarget eTarget)
{
    // Whatever is not red, green or blue answers 3, so callers must pass only the four colour
    // targets that PxIsByteColourPlan admits.
    return eTarget == PX_RED ? 0 : eTarget == PX_GREEN ? 1 : eTarget == PX_BLUE ? 2 : 3;
}

PxByteColours PxFindByteColours(const PxPlan& kPlan)
{
    // Assumes a plan that passed PxIsByteColourPlan: the shift is then a multiple of 8 below 32
    // and gives a byte from 0 to 3.
    PxByteColours kColours;
    for (unsigned int c = 0; c < kPlan.m_uiChannels; ++c)
        kColours.m_aiByte[PxColourIndex(kPlan.m_akChannels[c].m_eTarget)] =
            static_cast<int>(kPlan.m_akChannels[c].m_uiShift / 8);
    return kColours;
}

// A colour byte's value: i / 255 in double, as a float.
const float* PxByteValues()
{
    static const struct Table
    {
        float afValue[256];
        Table()
        {
            // The same double division and narrowing as in PxDecodeChannel, so the table gives
            // identical floats and the fast decoder matches the general one.
            for (unsigned int i = 0; i < 256; ++i)
                afValue[i] = static_cast<float>(static_cast<double>(i) / 255.0);
        }
    } s_kTable;
    return s_kTable.afValue;
}

// Channel c (red, green, blue, alpha) of a pixel of a byte colour plan as the general decoder reads it: a
// colour the plan lacks is 0, and a lacking alpha 1.
inline float PxByteColour(const PxByteColours& kColours, const float* pfValues, const unsigned char* pucPixel,
                          unsigned int c)
{
    const int iByte = kColours.m_aiByte[c];
    return iByte >= 0 ? pfValues[pucPixel[iByte]] : (c == 3 ? 1.0f : 0.0f);
}

// The general decoder for byte colour plans, by table.
void PxDecodeColourBytes(const PxPlan& kPlan, const unsigned char* pucSource, unsigned int uiPixels, float* pfOut)
{
    const float* pfValues = PxByteValues();
    const PxByteColours kColours = PxFindByteColours(kPlan);
    for (unsigned int p = 0; p < uiPixels; ++p, pucSource += 4, pfOut += 4) {
        for (unsigned int c = 0; c < 4; ++c)
            pfOut[c] = PxByteColour(kColours, pfValues, pucSource, c);
    }
}

// The general encoder for byte colour plans. A float in [0, 1] times 255 is exact in double
// (24 and 8 significant bits), and adding one half to it is exact or, below 2^-20, cannot
// reach 1: truncating the sum rounds halves away from zero as llround does.
void PxEncodeColourBytes(const PxPlan& kPlan, const float* pfIn, unsigned int uiPixels, unsigned char* pucDest)
{
    for (unsigned int p = 0; p < uiPixels; ++p, pucDest += 4, pfIn += 4) {
        // Walks the plan's channels rather than the four colours, so a padding byte is left alone,
        // as PxEncodeDirect leaves it.
        for (unsigned int c = 0; c < kPlan.m_uiChannels; ++c) {
            const PxChannel& kCh = kPlan.m_akChannels[c];
            float fValue = pfIn[PxColourIndex(kCh.m_eTarget)];
            // NaN and range are treated as in PxEncodeChannel; a difference here would make
            // results depend on the fast flag.
            double dValue = std::isnan(fValue) ? 0.0 : static_cast<double>(fValue);
            dValue = dValue < 0.0 ? 0.0 : (dValue > 1.0 ? 1.0 : dValue);
            pucDest[kCh.m_uiShift / 8] = static_cast<unsigned char>(static_cast<unsigned int>(dValue * 255.0 + 0.5));
        }
    }
}

// With the blue-first to red-first swizzle, source bytes 10 20 30 FF (hex) become 30 20 10 FF.
void PxApplySwizzle32(const PxSwizzle32& kSwizzle, const unsigned char* pucSource, unsigned int uiPixels,
                      unsigned char* pucDest)
{
    for (unsigned int p = 0; p < uiPixels; ++p) {
        uint32_t uiFrom;
        uint32_t uiTo;
        // memcpy loads the words without demanding that either pixel buffer be aligned to four
        // bytes.
        std::memcpy(&uiFrom, pucSource + 4 * static_cast<size_t>(p), 4);
        std::memcpy(&uiTo, pucDest + 4 * static_cast<size_t>(p), 4);
        // The channel bytes are cleared before the loop ORs new ones in; without that old
        // destination bits would mix with the new.
        uiTo = (uiTo & kSwizzle.m_uiKeep) | kSwizzle.m_uiConstant;
        for (unsigned int b = 0; b < 4; ++b)
            uiTo |= ((uiFrom >> kSwizzle.m_auiShift[b]) & kSwizzle.m_auiMask[b]) << (8 * b);
        std::memcpy(pucDest + 4 * static_cast<size_t>(p), &uiTo, 4);
    }
}

// Widens 5 and 6 bit colours to 8 by repeating their top bits below, so that full scale stays
// full: 31 becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132, and green 63 becomes 252 | 3 = 255.
void PxExpand565(unsigned int uiColor, unsigned int* puiRGB)
{
    unsigned int uiR = (uiColor >> 11) & 0x1F;
    unsigned int uiG = (uiColor >> 5) & 0x3F;
    unsigned int uiB = uiColor & 0x1F;
    puiRGB[0] = (uiR << 3) | (uiR >> 2);
    puiRGB[1] = (uiG << 2) | (uiG >> 4);
    puiRGB[2] = (uiB << 3) | (uiB >> 2);
}

// One 4x4 block into 16 RGBA bytes, pixels row by row.
void PxDecodeBlock(PxKind eKind, const unsigned char* pucBlock, unsigned char* pucRGBA)
{
    unsigned char aucAlpha[16];
    for (unsigned char& ucA : aucAlpha)
        ucA = 255;
    if (eKind == PXK_DXT3) {
        for (unsigned int i = 0; i < 16; ++i) {
            // Four bits of alpha a pixel, low nibble first. Times 17 maps 0 to 15 onto 0 to 255
            // exactly.
            unsigned int uiNibble = (pucBlock[i / 2] >> ((i % 2) * 4)) & 0xF;
            aucAlpha[i] = static_cast<unsigned char>(uiNibble * 17);
        }
        // The colour part follows the eight alpha bytes; moving the pointer lets the code below
        // serve the three formats alike.
        pucBlock += 8;
    } else if (eKind == PXK_DXT5) {
        unsigned int auiA[8];
        auiA[0] = pucBlock[0];
        auiA[1] = pucBlock[1];
        // The order of the two end values selects the table: first greater means six steps in
        // between, otherwise four steps plus fixed 0 and 255. With ends 255 and 0, entry 2 is 6 *
        // 255 / 7 = 218.
        if (auiA[0] > auiA[1]) {
            for (unsigned int k = 2; k < 8; ++k)
                auiA[k] = ((8 - k) * auiA[0] + (k - 1) * auiA[1]) / 7;
        } else {
            for (unsigned int k = 2; k < 6; ++k)
                auiA[k] = ((6 - k) * auiA[0] + (k - 1) * auiA[1]) / 5;
            auiA[6] = 0;
            auiA[7] = 255;
        }
        // The 16 three-bit indices cross byte borders, so the six bytes are joined into one 48-bit
        // number first.
        uint64_t ullBits = 0;
        for (unsigned int i = 0; i < 6; ++i)
            ullBits |= static_cast<uint64_t>(pucBlock[2 + i]) << (8 * i);
        for (unsigned int i = 0; i < 16; ++i)
            aucAlpha[i] = static_cast<unsigned char>(auiA[(ullBits >> (3 * i)) & 7]);
        pucBlock += 8;
    }

    unsigned int uiC0 = pucBlock[0] | pucBlock[1] << 8;
    unsigned int uiC1 = pucBlock[2] | pucBlock[3] << 8;
    unsigned int auiColor[4][4];
    PxExpand565(uiC0, auiColor[0]);
    PxExpand565(uiC1, auiColor[1]);
    auiColor[0][3] = auiColor[1][3] = auiColor[2][3] = auiColor[3][3] = 255;
    // Only DXT1 uses the order of its end colours as a switch: when the first is not greater,
    // there are three colours and index 3 is transparent black. The comparison is on the packed
    // 16-bit values, not on the expanded ones.
    bool bFourColors = eKind != PXK_DXT1 || uiC0 > uiC1;
    for (unsigned int c = 0; c < 3; ++c) {
        if (bFourColors) {
            auiColor[2][c] = (2 * auiColor[0][c] + auiColor[1][c]) / 3;
            auiColor[3][c] = (auiColor[0][c] + 2 * auiColor[1][c]) / 3;
        } else {
            auiColor[2][c] = (auiColor[0][c] + auiColor[1][c]) / 2;
            auiColor[3][c] = 0;
        }
    }
    if (!bFourColors)
        auiColor[3][3] = 0;
    // Two bits a pixel, the first pixel in the lowest. The last byte is widened to unsigned before
    // it moves into the top bits.
    uint32_t uiIndices = pucBlock[4] | pucBlock[5] << 8 | pucBlock[6] << 16 | static_cast<uint32_t>(pucBlock[7]) << 24;
    for (unsigned int i = 0; i < 16; ++i) {
        const unsigned int* puiC = auiColor[(uiIndices >> (2 * i)) & 3];
        pucRGBA[4 * i + 0] = static_cast<unsigned char>(puiC[0]);
        pucRGBA[4 * i + 1] = static_cast<unsigned char>(puiC[1]);
        pucRGBA[4 * i + 2] = static_cast<unsigned char>(puiC[2]);
        // DXT1 takes alpha from the colour table, which is 0 only for the transparent entry; the
        // others take it from their own alpha block.
        pucRGBA[4 * i + 3] = static_cast<unsigned char>(eKind == PXK_DXT1 ? puiC[3] : aucAlpha[i]);
    }
}

void PxDecodeCompressed(PxKind eKind, const unsigned char* pucSource, unsigned int uiWidth, unsigned int uiHeight,
                        float* pfOut)
{
    unsigned int uiBlockBytes = eKind == PXK_DXT1 ? 8 : 16;
    // Sizes round up to whole blocks: a width of 5 takes 2 blocks, and a level of 1x1 still takes
    // one.
    unsigned int uiBlocksX = (uiWidth + 3) / 4;
    unsigned int uiBlocksY = (uiHeight + 3) / 4;
    unsigned char aucRGBA[64];
    for (unsigned int by = 0; by < uiBlocksY; ++by) {
        for (unsigned int bx = 0; bx < uiBlocksX; ++bx) {
            PxDecodeBlock(eKind, pucSource + (static_cast<size_t>(by) * uiBlocksX + bx) * uiBlockBytes, aucRGBA);
            for (unsigned int py = 0; py < 4; ++py) {
                unsigned int y = by * 4 + py;
                // Blocks at the right and bottom edges may reach past the image; their surplus
                // pixels are dropped, which keeps the writes inside pfOut.
                if (y >= uiHeight)
                    break;
                for (unsigned int px = 0; px < 4; ++px) {
                    unsigned int x = bx * 4 + px;
                    if (x >= uiWidth)
                        break;
                    float* pfPixel = pfOut + (static_cast<size_t>(y) * uiWidth + x) * 4;
                    const unsigned char* pucRGBA = aucRGBA + (py * 4 + px) * 4;
                    for (unsigned int c = 0; c < 4; ++c)
                        pfPixel[c] = pucRGBA[c] / 255.0f;
                }
            }
        }
    }
}

// The next level from the one above: each pixel the mean of the 2x2 pixels it covers, channel c of the
// above pixel i read as kRead(i, c).
template <class Read>
void PxBoxFilterOf(Read&& kRead, unsigned int uiAboveW, unsigned int uiAboveH, float* pfOut, unsigned int uiW,
                   unsigned int uiH)
{
    for (unsigned int y = 0; y < uiH; ++y) {
        // Positions are held inside the level above, which must be at least 1x1. When it is one
        // pixel wide, both columns are column 0 and the mean counts that pixel twice, so the
        // weights still add up to 1.
        unsigned int uiY0 = 2 * y < uiAboveH ? 2 * y : uiAboveH - 1;
        unsigned int uiY1 = uiY0 + 1 < uiAboveH ? uiY0 + 1 : uiY0;
        for (unsigned int x = 0; x < uiW; ++x) {
            unsigned int uiX0 = 2 * x < uiAboveW ? 2 * x : uiAboveW - 1;
            unsigned int uiX1 = uiX0 + 1 < uiAboveW ? uiX0 + 1 : uiX0;
            const size_t stA = static_cast<size_t>(uiY0) * uiAboveW + uiX0;
            const size_t stB = static_cast<size_t>(uiY0) * uiAboveW + uiX1;
            const size_t stC = static_cast<size_t>(uiY1) * uiAboveW + uiX0;
            const size_t stD = static_cast<size_t>(uiY1) * uiAboveW + uiX1;
            float* pfPixel = pfOut + (static_cast<size_t>(y) * uiW + x) * 4;
            for (unsigned int c = 0; c < 4; ++c)
                pfPixel[c] = (kRead(stA, c) + kRead(stB, c) + kRead(stC, c) + kRead(stD, c)) * 0.25f;
        }
    }
}

void PxBoxFilter(const float* pfAbove, unsigned int uiAboveW, unsigned int uiAboveH, float* pfOut, unsigned int uiW,
                 unsigned int uiH)
{
    PxBoxFilterOf([pfAbove](size_t stPixel, unsigned int c) { return pfAbove[stPixel * 4 + c]; }, uiAboveW, uiAboveH,
                  pfOut, uiW, uiH);
}

// The same from a level of a byte colour plan, read as the general decoder reads it but without the level
// as numbers in between: the same values, summed in the same order.
void PxBoxFilterColourBytes(const PxPlan& kPlan, const unsigned char* pucAbove, unsigned int uiAboveW,
                            unsigned int uiAboveH, float* pfOut, unsigned int uiW, unsigned int uiH)
{
    // The lambda reads bytes through the same table as PxDecodeColourBytes, which makes the sums
    // equal those of decoding first and then filtering.
    const float* pfValues = PxByteValues();
    const PxByteColours kColours = PxFindByteColours(kPlan);
    PxBoxFilterOf(
        [&](size_t stPixel, unsigned int c) { return PxByteColour(kColours, pfValues, pucAbove + stPixel * 4, c); },
        uiAboveW, uiAboveH, pfOut, uiW, uiH);
}

// A colour level read as a height map (its luminance): du and dv are the height steps to the
// right and downwards, wrapping at the edges.
void PxHeightToBump(const float* pfColor, unsigned int uiW, unsigned int uiH, float* pfOut)
{
    // The input must not be the output buffer, since pixels to the right and below, and the first
    // ones through the wrap, are still read later. In a row of 4, pixel 3 is compared with pixel
    // 0; in an image one pixel wide du is 0.
    for (unsigned int y = 0; y < uiH; ++y) {
        unsigned int uiBelow = (y + 1) % uiH;
        for (unsigned int x = 0; x < uiW; ++x) {
            unsigned int uiRight = (x + 1) % uiW;
            float fHere = PxLuma(pfColor + (static_cast<size_t>(y) * uiW + x) * 4);
            float fRight = PxLuma(pfColor + (static_cast<size_t>(y) * uiW + uiRight) * 4);
            float fBelow = PxLuma(pfColor + (static_cast<size_t>(uiBelow) * uiW + x) * 4);
            float* pfPixel = pfOut + (static_cast<size_t>(y) * uiW + x) * 4;
            pfPixel[0] = fRight - fHere;
            pfPixel[1] = fBelow - fHere;
            pfPixel[2] = 1.0f;
            pfPixel[3] = 1.0f;
        }
    }
}

bool PxExtension(const char* pcFileName, NiPathName& kPath)
{
    // The order of the tests matters: null and empty names are turned away before Split sees them,
    // and a path without an extension answers false.
    return pcFileName && *pcFileName && kPath.Split(pcFileName) && *kPath.GetExtension();
}

} // namespace

NiImageReader::~NiImageReader() = default;

NiImageReaders::NiImageReaders()
{
    NiLinkImageReader_NiDDSReader();
    NiLinkImageReader_NiTGAReader();
    NiLinkImageReader_NiBMPReader();
    NiLinkImageReader_NiSGIReader();
}

NiImageReaders* NiImageReaders::GetInstance()
{
    // Built on the first call. The reader table is not a member, so registering does not depend on
    // this object having been built.
    static NiImageReaders s_kInstance;
    return &s_kInstance;
}

bool NiImageReaders::RegisterReader(const NiImageReader* pkReader)
{
    // Only the pointer is stored, so the reader must outlive its use here. Repeated registration
    // is not detected and takes another slot. No lock is taken, so registering must not overlap
    // with lookups on other threads.
    if (!pkReader || g_uiImageReaders == MAX_READERS)
        return false;
    g_apkImageReaders[g_uiImageReaders++] = pkReader;
    return true;
}

const NiImageReader* NiImageReaders::FindReader(const char* pcFileName) const
{
    NiPathName kPath;
    if (!PxExtension(pcFileName, kPath))
        return nullptr;
    // Readers are asked in the order they registered, and the first that accepts the extension
    // wins.
    for (unsigned int i = 0; i < g_uiImageReaders; ++i) {
        if (g_apkImageReaders[i]->CanReadExtension(kPath.GetExtension()))
            return g_apkImageReaders[i];
    }
    return nullptr;
}

NiPixelDataPtr NiImageReaders::ReadImageMemory(const char* pcFileName, const void* pvData, size_t stSize) const
{
    const NiImageReader* pkReader = FindReader(pcFileName);
    // The name serves only to choose the reader; no file is opened. A null block is accepted only
    // with size 0.
    if (!pkReader || (!pvData && stSize != 0))
        return nullptr;
    return pkReader->ReadImage(static_cast<const unsigned char*>(pvData), stSize);
}

NiPixelDataPtr NiImageReaders::ReadImageFile(const char* pcFileName) const
{
    // The reader is looked up first, so a file that nobody can read is not opened.
    const NiImageReader* pkReader = FindReader(pcFileName);
    if (!pkReader)
        return nullptr;
    // 0 and 32768 match NiFile's READ_ONLY and its default buffer size.
    NiByteStream* pkFile = NiOpenDiskFile(pcFileName, 0, 32768);
    if (!pkFile)
        return nullptr;
    // A stream object can exist for a file that did not open, so a non-null pointer is not enough,
    // and the object still has to be deleted.
    if (!pkFile->IsGood()) {
        delete pkFile;
        return nullptr;
    }
    unsigned int uiSize = pkFile->GetSize();
    NiImageScratch kBytes(uiSize);
    // A short read counts as failure, so the reader does not get a partly filled buffer.
    bool bRead = kBytes.Get() && pkFile->Read(kBytes.Get(), uiSize) == uiSize;
    // Comes before the test, so that both outcomes release the file, and it is closed before the
    // parsing starts.
    delete pkFile;
    if (!bRead)
        return nullptr;
    return pkReader->ReadImage(kBytes.Get(), uiSize);
}

bool NiImageReaders::CanConvertPixelData(const NiPixelLayout& kSource, const NiPixelLayout& kDest) const
{
    bool bCanConvert = false;
    if (PxCache().Find(kSource, kDest, bCanConvert))
        return bCanConvert;
    // The lock is not held while the answer is worked out. Refusals are cached as well as
    // acceptances.
    bCanConvert = PxComputeCanConvert(kSource, kDest);
    PxCache().Add(kSource, kDest, bCanConvert);
    return bCanConvert;
}

void NiImageReaders::DropCachedConversions()
{
    PxCache().Drop();
}

void NiImageReaders::SetFastConversions(bool bEnable)
{
    // Relaxed order is enough because the flag publishes no other data. A conversion loads it
    // once, so a change takes effect from the next call.
    g_bFastConversions.store(bEnable, std::memory_order_relaxed);
}

unsigned int NiImageReaders::GetCachedConversionCount()
{
    return PxCache().Count();
}

// Converts each face level by level: levels the source has are copied or decoded, further ones are
// filtered from the level above, and each is then encoded. The answer is null when the conversion
// is refused or storage cannot be had.
NiPixelDataPtr NiImageReaders::ConvertPixelData(NiPixelData* pkSource, const NiPixelLayout& kDest, bool bMipmap) const
{
    if (!pkSource || !pkSource->HasPixels())
        return nullptr;
    const NiPixelLayout& kFrom = pkSource->GetPixelLayout();
    unsigned int uiWidth = pkSource->GetWidth();
    unsigned int uiHeight = pkSource->GetHeight();
    unsigned int uiFaces = pkSource->GetNumFaces();
    unsigned int uiSourceLevels = pkSource->GetNumMipmapLevels();
    // Without bMipmap the result has one level, even when the source has more.
    unsigned int uiLevels = bMipmap ? NiPixelData::ComputeMipmapLevels(uiWidth, uiHeight) : 1;
    bool bSame = kFrom == kDest;
    // Nothing to change: the answer is the source object itself, not a copy, so writing to the
    // result writes to the source.
    if (bSame && uiSourceLevels == uiLevels)
        return pkSource;
    if (!CanConvertPixelData(kFrom, kDest))
        return nullptr;

    PxPlan kFromPlan;
    PxPlan kToPlan;
    // From here on a missing plan is possible only when the layouts are equal, because
    // CanConvertPixelData demands both plans otherwise.
    bool bFromPlan = PxMakePlan(kFrom, kFromPlan);
    bool bToPlan = PxMakePlan(kDest, kToPlan) && PxCanEncode(kToPlan);
    // Levels that must be made rather than copied need both ends to be readable pixels.
    if (bSame && uiLevels > uiSourceLevels && (!bFromPlan || !bToPlan))
        return pkSource;
    if (bFromPlan && kFromPlan.m_bIndex && !pkSource->GetPalette())
        return nullptr;

    size_t stPixels = static_cast<size_t>(uiWidth) * uiHeight;
    // The count must fit the 32-bit uiPixels below, and 16 bytes a pixel must fit size_t;
    // otherwise the scratch buffers would come out too small.
    if (stPixels > 0xFFFFFFFFu || stPixels > SIZE_MAX / (4 * sizeof(float)))
        return nullptr;
    NiPixelDataPtr spDest = NiPixelData::Create(uiWidth, uiHeight, kDest, uiLevels, uiFaces);
    if (!spDest)
        return nullptr;
    // Indices keep their meaning only with their palette. A destination of another layout cannot
    // be indexed, as PxCanEncode rules that out.
    if (bSame)
        spDest->SetPalette(pkSource->GetPalette());
    bool bBumpFromColor = !bSame && kToPlan.m_bBump && !kFromPlan.m_bBump;
    PxSwizzle32 kSwizzle;
    const bool bFast = g_bFastConversions.load(std::memory_order_relaxed);
    bool bSwizzle = !bSame && bFromPlan && bToPlan && bFast && PxMakeSwizzle32(kFromPlan, kToPlan, kSwizzle);
    const bool bFastDecode = bFast && bFromPlan && PxIsByteColourPlan(kFromPlan);
    const bool bFastEncode = bFast && bToPlan && PxIsByteColourPlan(kToPlan);

    // Even levels use the first buffer, odd ones the second: each level is made from the one
    // above, which therefore sits in the other buffer.
    size_t stOddPixels =
        static_cast<size_t>(spDest->GetWidth(uiLevels > 1 ? 1 : 0)) * spDest->GetHeight(uiLevels > 1 ? 1 : 0);
    // Copying fewer levels of the same layout needs no floats, so the buffers shrink to one byte,
    // which keeps the null tests below uniform. Levels 0 and 1 are the largest of their parity:
    // for 256x256 that makes 1048576 and 262144 bytes.
    bool bNeedFloats = !bSame || uiLevels > uiSourceLevels;
    NiImageScratch kEven(bNeedFloats ? stPixels * 4 * sizeof(float) : 1);
    NiImageScratch kOdd(bNeedFloats && uiLevels > 1 ? stOddPixels * 4 * sizeof(float) : 1);
    NiImageScratch kBump(bBumpFromColor ? stPixels * 4 * sizeof(float) : 1);
    if (!kEven.Get() || !kOdd.Get() || !kBump.Get())
        return nullptr;

    for (unsigned int f = 0; f < uiFaces; ++f) {
        // A level of byte colours whose bytes are written and which only the next level reads: that level is
        // filtered from its bytes, without the level as numbers in between.
        const unsigned char* pucAboveBytes = nullptr;
        for (unsigned int l = 0; l < uiLevels; ++l) {
            unsigned int uiW = spDest->GetWidth(l);
            unsigned int uiH = spDest->GetHeight(l);
            unsigned int uiPixels = uiW * uiH;
            float* pfLevel = (l % 2 == 0 ? kEven : kOdd).As<float>();
            bool bFromSource = l < uiSourceLevels;
            // The last level the source has, when the chain makes the next one from it.
            const bool bMakesNext = l + 1 < uiLevels && l + 1 >= uiSourceLevels;
            if (bFromSource && bSame) {
                std::memcpy(spDest->GetPixels(l, f), pkSource->GetPixels(l, f), spDest->GetSizeInBytes(l));
                // The last copied level is still needed as numbers or bytes when the next one must
                // be filtered from it.
                if (!bMakesNext)
                    continue;
            }
            // Byte colours are shuffled into place: a byte read as i / 255 and encoded again is i, so the bytes
            // are the encoder's. The next level is then filtered from the bytes, which the general path reads
            // as numbers first.
            if (bFromSource && (bSwizzle || (bSame && bFastDecode))) {
                if (bSwizzle)
                    PxApplySwizzle32(kSwizzle, pkSource->GetPixels(l, f), uiPixels, spDest->GetPixels(l, f));
                // Points at the source's bytes and not the destination's, since
                // PxBoxFilterColourBytes reads them by kFromPlan.
                if (bMakesNext)
                    pucAboveBytes = pkSource->GetPixels(l, f);
                // The float buffer of this level stays unfilled, which is why the next level must
                // test pucAboveBytes before turning to that buffer.
                continue;
            }
            if (bFromSource) {
                if (bFastDecode)
                    PxDecodeColourBytes(kFromPlan, pkSource->GetPixels(l, f), uiPixels, pfLevel);
                else if (kFromPlan.m_eKind == PXK_DIRECT)
                    PxDecodeDirect(kFromPlan, pkSource->GetPalette(), pkSource->GetPixels(l, f), uiPixels, pfLevel);
                else
                    PxDecodeCompressed(kFromPlan.m_eKind, pkSource->GetPixels(l, f), uiW, uiH, pfLevel);
            } else if (pucAboveBytes) {
                PxBoxFilterColourBytes(kFromPlan, pucAboveBytes, spDest->GetWidth(l - 1), spDest->GetHeight(l - 1),
                                       pfLevel, uiW, uiH);
                // Serves one level only: pfLevel now holds this level as floats, and the following
                // one has to be made from those.
                pucAboveBytes = nullptr;
            } else {
                // The other buffer holds the level above as unrounded floats, so rounding in the
                // encoder does not build up down the chain.
                const float* pfAbove = (l % 2 == 0 ? kOdd : kEven).As<float>();
                PxBoxFilter(pfAbove, spDest->GetWidth(l - 1), spDest->GetHeight(l - 1), pfLevel, uiW, uiH);
            }
            // These bytes were copied above; the decoding was only to feed the next level.
            if (bFromSource && bSame)
                continue;
            const float* pfEncode = pfLevel;
            // Height steps are taken afresh at each level from the filtered colours. They go to a
            // third buffer because pfLevel must remain colour for the next level.
            if (bBumpFromColor) {
                PxHeightToBump(pfLevel, uiW, uiH, kBump.As<float>());
                pfEncode = kBump.As<float>();
            }
            if (bFastEncode && !bBumpFromColor)
                PxEncodeColourBytes(kToPlan, pfEncode, uiPixels, spDest->GetPixels(l, f));
            else
                PxEncodeDirect(kToPlan, pfEncode, uiPixels, spDest->GetPixels(l, f));
        }
    }
    return spDest;
}

// The end itself, stPos equal to the size, is a valid position. A failed call leaves the position
// alone and clears m_bGood, which a later success does not set again.
bool NiImageCursor::Seek(size_t stPos)
{
    if (stPos > m_stSize) {
        m_bGood = false;
        return false;
    }
    m_stPos = stPos;
    return true;
}

bool NiImageCursor::Skip(size_t stBytes)
{
    // Compares with what is left instead of adding to the position, where a huge count could wrap
    // around. This relies on m_stPos not exceeding m_stSize, which Seek, Skip and Take preserve.
    if (stBytes > m_stSize - m_stPos) {
        m_bGood = false;
        return false;
    }
    m_stPos += stBytes;
    return true;
}

// Answers a pointer into the cursor's own data, not a copy, so it lasts only as long as that data.
// When too few bytes are left it is null and the position stays.
const unsigned char* NiImageCursor::Take(size_t stBytes)
{
    if (stBytes > m_stSize - m_stPos) {
        m_bGood = false;
        return nullptr;
    }
    const unsigned char* pucBytes = m_pucData + m_stPos;
    m_stPos += stBytes;
    return pucBytes;
}

// A failed read yields 0, as a stored zero does; only the good flag tells them apart, so a reader
// can parse several fields and test it once. The wider reads below work the same way.
unsigned char NiImageCursor::ReadU8()
{
    const unsigned char* puc = Take(1);
    return puc ? puc[0] : 0;
}

unsigned short NiImageCursor::ReadU16LE()
{
    // Bytes 34 12 (hex) give 0x1234. With one byte left nothing is consumed, so a following ReadU8
    // would still succeed while the cursor stays not good.
    const unsigned char* puc = Take(2);
    return puc ? static_cast<unsigned short>(puc[0] | puc[1] << 8) : 0;
}

unsigned int NiImageCursor::ReadU32LE()
{
    const unsigned char* puc = Take(4);
    // The top byte is made unsigned before the shift, so a value of 0x80 or more there does not
    // land in the sign bit of an int.
    return puc ? puc[0] | puc[1] << 8 | puc[2] << 16 | static_cast<unsigned int>(puc[3]) << 24 : 0;
}

unsigned short NiImageCursor::ReadU16BE()
{
    const unsigned char* puc = Take(2);
    // Bytes 12 34 (hex) give 0x1234, the high byte coming first.
    return puc ? static_cast<unsigned short>(puc[0] << 8 | puc[1]) : 0;
}

unsigned int NiImageCursor::ReadU32BE()
{
    const unsigned char* puc = Take(4);
    return puc ? static_cast<unsigned int>(puc[0]) << 24 | puc[1] << 16 | puc[2] << 8 | puc[3] : 0;
}
