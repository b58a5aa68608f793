/*
 * Asks Direct3D 9 once what each adapter can do and keeps the answers for lookup. Construction
 * runs downwards: the catalog makes an adapter entry per adapter, which gathers display modes and
 * makes a HAL and a REF device entry, which in turn make one record per display format. Each
 * record holds tables of the depth formats and multisample types that work with each render
 * target. The lookups read only these stored results, so the display formats of interest must be
 * in the list handed to the constructor. Each level owns the objects below it and deletes them.
 */
#include "engine/dx9/NiDX9AdapterCatalog.h"

#include <cstdlib>
#include <cstring>

namespace {

// The list is built on first use, so display formats can be registered during static
// initialisation, whatever the order in which source files are initialised.
NiList<D3DFORMAT>& DisplayFormatList()
{
    static NiList<D3DFORMAT> s_kList;
    return s_kList;
}

// The order matters: FindFrameBufferFormat returns the position in this table plus one, so moving
// or inserting a row changes the codes it gives out.
constexpr D3DFORMAT CATALOG_RENDER_TARGETS[] = {
    D3DFMT_R8G8B8,   D3DFMT_A8R8G8B8,      D3DFMT_X8R8G8B8, D3DFMT_R5G6B5,   D3DFMT_X1R5G5B5,      D3DFMT_A1R5G5B5,
    D3DFMT_A4R4G4B4, D3DFMT_R3G3B2,        D3DFMT_A8,       D3DFMT_A8R3G3B2, D3DFMT_X4R4G4B4,      D3DFMT_R16F,
    D3DFMT_G16R16F,  D3DFMT_A16B16G16R16F, D3DFMT_R32F,     D3DFMT_G32R32F,  D3DFMT_A32B32G32R32F,
};

// The bit counts are what FindBestDepthStencil compares with the request.
struct CatalogDepthFormat
{
    D3DFORMAT m_eFormat;
    int m_iDepth;
    int m_iStencil;
};

// A row's position is also its index in each half of a DepthEntry table, and later rows win ties
// in FindBestDepthStencil. The two floating-point formats carry 0 for both counts, so they rank
// far from a request such as 24 and 8 but can still be picked when nothing nearer is supported.
constexpr CatalogDepthFormat CATALOG_DEPTH_FORMATS[NiDX9DisplayFormatRecord::DEPTH_FORMATS] = {
    {D3DFMT_D16_LOCKABLE, 16, 0}, {D3DFMT_D32, 32, 0},   {D3DFMT_D15S1, 15, 1},
    {D3DFMT_D24S8, 24, 8},        {D3DFMT_D24X8, 24, 0}, {D3DFMT_D24X4S4, 24, 4},
    {D3DFMT_D32F_LOCKABLE, 0, 0}, {D3DFMT_D24FS8, 0, 0}, {D3DFMT_D16, 16, 0},
};

// Type t is kept as bit t - 1, so types 1 to 16 exactly fill the unsigned short mask of a
// DepthEntry.
constexpr unsigned int MULTISAMPLE_TYPES = 16;

} // namespace

// ---------------------------------------------------------------------------------------------
// Tables

const char* NiDX9FormatName(D3DFORMAT eFormat)
{
    // The result is a string literal in every case, never null, so it can go straight into a trace
    // and must not be freed.
    switch (eFormat) {
// Label and text come from the same token, so a name cannot drift away from its value.
#define NI_DX9_FORMAT_NAME(name)                                                                                       \
    case D3DFMT_##name:                                                                                                \
        return "D3DFMT_" #name;
        NI_DX9_FORMAT_NAME(R8G8B8)
        NI_DX9_FORMAT_NAME(A8R8G8B8)
        NI_DX9_FORMAT_NAME(X8R8G8B8)
        NI_DX9_FORMAT_NAME(R5G6B5)
        NI_DX9_FORMAT_NAME(X1R5G5B5)
        NI_DX9_FORMAT_NAME(A1R5G5B5)
        NI_DX9_FORMAT_NAME(A4R4G4B4)
        NI_DX9_FORMAT_NAME(R3G3B2)
        NI_DX9_FORMAT_NAME(A8)
        NI_DX9_FORMAT_NAME(A8R3G3B2)
        NI_DX9_FORMAT_NAME(X4R4G4B4)
        NI_DX9_FORMAT_NAME(A2B10G10R10)
        NI_DX9_FORMAT_NAME(A8B8G8R8)
        NI_DX9_FORMAT_NAME(X8B8G8R8)
        NI_DX9_FORMAT_NAME(G16R16)
        NI_DX9_FORMAT_NAME(A2R10G10B10)
        NI_DX9_FORMAT_NAME(A16B16G16R16)
        NI_DX9_FORMAT_NAME(A8P8)
        NI_DX9_FORMAT_NAME(P8)
        NI_DX9_FORMAT_NAME(L8)
        NI_DX9_FORMAT_NAME(A8L8)
        NI_DX9_FORMAT_NAME(A4L4)
        NI_DX9_FORMAT_NAME(V8U8)
        NI_DX9_FORMAT_NAME(L6V5U5)
        NI_DX9_FORMAT_NAME(X8L8V8U8)
        NI_DX9_FORMAT_NAME(Q8W8V8U8)
        NI_DX9_FORMAT_NAME(V16U16)
        NI_DX9_FORMAT_NAME(A2W10V10U10)
        NI_DX9_FORMAT_NAME(D16_LOCKABLE)
        NI_DX9_FORMAT_NAME(D32)
        NI_DX9_FORMAT_NAME(D15S1)
        NI_DX9_FORMAT_NAME(D24S8)
        NI_DX9_FORMAT_NAME(D24X8)
        NI_DX9_FORMAT_NAME(D24X4S4)
        NI_DX9_FORMAT_NAME(D16)
        NI_DX9_FORMAT_NAME(L16)
        NI_DX9_FORMAT_NAME(D32F_LOCKABLE)
        NI_DX9_FORMAT_NAME(D24FS8)
        NI_DX9_FORMAT_NAME(VERTEXDATA)
        NI_DX9_FORMAT_NAME(INDEX16)
        NI_DX9_FORMAT_NAME(INDEX32)
        NI_DX9_FORMAT_NAME(Q16W16V16U16)
        NI_DX9_FORMAT_NAME(R16F)
        NI_DX9_FORMAT_NAME(G16R16F)
        NI_DX9_FORMAT_NAME(A16B16G16R16F)
        NI_DX9_FORMAT_NAME(R32F)
        NI_DX9_FORMAT_NAME(G32R32F)
        NI_DX9_FORMAT_NAME(A32B32G32R32F)
        NI_DX9_FORMAT_NAME(CxV8U8)
        NI_DX9_FORMAT_NAME(MULTI2_ARGB8)
        NI_DX9_FORMAT_NAME(DXT1)
        NI_DX9_FORMAT_NAME(DXT2)
        NI_DX9_FORMAT_NAME(YUY2)
        NI_DX9_FORMAT_NAME(DXT3)
        NI_DX9_FORMAT_NAME(DXT4)
        NI_DX9_FORMAT_NAME(DXT5)
        NI_DX9_FORMAT_NAME(G8R8_G8B8)
        NI_DX9_FORMAT_NAME(R8G8_B8G8)
        NI_DX9_FORMAT_NAME(UYVY)
#undef NI_DX9_FORMAT_NAME
    default:
        return "UNKNOWN";
    }
}

// Gives 0 for the listed formats that have no size per pixel here and -1 for values not listed, so
// comparing with a positive bit count matches neither.
int NiDX9FormatBits(D3DFORMAT eFormat)
{
    switch (eFormat) {
    case D3DFMT_UNKNOWN:
    case D3DFMT_VERTEXDATA:
    case D3DFMT_DXT1:
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
    case D3DFMT_YUY2:
    case D3DFMT_UYVY:
    case D3DFMT_MULTI2_ARGB8:
    case D3DFMT_G8R8_G8B8:
    case D3DFMT_R8G8_B8G8:
        return 0;
    case D3DFMT_R3G3B2:
    case D3DFMT_A8:
    case D3DFMT_P8:
    case D3DFMT_L8:
    case D3DFMT_A4L4:
        return 8;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8R3G3B2:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_A8P8:
    case D3DFMT_A8L8:
    case D3DFMT_V8U8:
    case D3DFMT_L6V5U5:
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D15S1:
    case D3DFMT_D16:
    case D3DFMT_L16:
    case D3DFMT_INDEX16:
    case D3DFMT_R16F:
    case D3DFMT_CxV8U8:
        return 16;
    case D3DFMT_R8G8B8:
        return 24;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A2B10G10R10:
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
    case D3DFMT_G16R16:
    case D3DFMT_A2R10G10B10:
    case D3DFMT_X8L8V8U8:
    case D3DFMT_Q8W8V8U8:
    case D3DFMT_V16U16:
    case D3DFMT_A2W10V10U10:
    case D3DFMT_D32:
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
    case D3DFMT_D32F_LOCKABLE:
    case D3DFMT_D24FS8:
    case D3DFMT_INDEX32:
    case D3DFMT_G16R16F:
    case D3DFMT_R32F:
        return 32;
    case D3DFMT_A16B16G16R16:
    case D3DFMT_Q16W16V16U16:
    case D3DFMT_A16B16G16R16F:
    case D3DFMT_G32R32F:
        return 64;
    case D3DFMT_A32B32G32R32F:
        return 128;
    default:
        return -1;
    }
}

// Only the failure codes listed have names; a success code such as S_OK also comes back as
// UNKNOWN!.
const char* NiDX9ResultName(HRESULT hr)
{
    switch (hr) {
#define NI_DX9_RESULT_NAME(name)                                                                                       \
    case name:                                                                                                         \
        return #name;
        NI_DX9_RESULT_NAME(E_FAIL)
        NI_DX9_RESULT_NAME(E_OUTOFMEMORY)
        NI_DX9_RESULT_NAME(E_INVALIDARG)
        NI_DX9_RESULT_NAME(D3DERR_OUTOFVIDEOMEMORY)
        NI_DX9_RESULT_NAME(D3DERR_WRONGTEXTUREFORMAT)
        NI_DX9_RESULT_NAME(D3DERR_UNSUPPORTEDCOLOROPERATION)
        NI_DX9_RESULT_NAME(D3DERR_UNSUPPORTEDCOLORARG)
        NI_DX9_RESULT_NAME(D3DERR_UNSUPPORTEDALPHAOPERATION)
        NI_DX9_RESULT_NAME(D3DERR_UNSUPPORTEDALPHAARG)
        NI_DX9_RESULT_NAME(D3DERR_TOOMANYOPERATIONS)
        NI_DX9_RESULT_NAME(D3DERR_CONFLICTINGTEXTUREFILTER)
        NI_DX9_RESULT_NAME(D3DERR_UNSUPPORTEDFACTORVALUE)
        NI_DX9_RESULT_NAME(D3DERR_CONFLICTINGRENDERSTATE)
        NI_DX9_RESULT_NAME(D3DERR_UNSUPPORTEDTEXTUREFILTER)
        NI_DX9_RESULT_NAME(D3DERR_CONFLICTINGTEXTUREPALETTE)
        NI_DX9_RESULT_NAME(D3DERR_DRIVERINTERNALERROR)
        NI_DX9_RESULT_NAME(D3DERR_NOTFOUND)
        NI_DX9_RESULT_NAME(D3DERR_MOREDATA)
        NI_DX9_RESULT_NAME(D3DERR_DEVICELOST)
        NI_DX9_RESULT_NAME(D3DERR_DEVICENOTRESET)
        NI_DX9_RESULT_NAME(D3DERR_NOTAVAILABLE)
        NI_DX9_RESULT_NAME(D3DERR_INVALIDDEVICE)
        NI_DX9_RESULT_NAME(D3DERR_INVALIDCALL)
#undef NI_DX9_RESULT_NAME
    default:
        return "UNKNOWN!";
    }
}

// ---------------------------------------------------------------------------------------------
// Modes

NiDX9ModeInfo::NiDX9ModeInfo(unsigned int uiWidth, unsigned int uiHeight, D3DFORMAT eFormat, unsigned int uiRate)
    : m_uiWidth(uiWidth), m_uiHeight(uiHeight), m_iBitsPerPixel(NiDX9FormatBits(eFormat)), m_eFormat(eFormat)
{
    // The first rate is stored at once, so a mode made here has at least one rate for
    // ClosestRefreshRate to choose from.
    m_kRates.AddTail(uiRate);
}

// A wanted rate of 0 states no preference and is returned unchanged. With rates 60, 75 and 85 and
// 70 wanted, the distances are 10, 5 and 15, so the result is 75.
unsigned int NiDX9ModeInfo::ClosestRefreshRate(unsigned int uiWanted) const
{
    if (uiWanted == 0)
        return 0;
    NiListPos kPos = m_kRates.GetHeadPos();
    if (!kPos)
        return 0;
    unsigned int uiBest = m_kRates.GetNext(kPos);
    // The difference is taken in signed 64 bits; in unsigned arithmetic 60 - 70 would wrap to a
    // huge number and the nearer rate would lose.
    long long llBest = std::llabs(static_cast<long long>(uiBest) - uiWanted);
    while (kPos) {
        unsigned int uiRate = m_kRates.GetNext(kPos);
        long long llDiff = std::llabs(static_cast<long long>(uiRate) - uiWanted);
        // The strict comparison keeps the earlier rate on a tie: 80 wanted from 75 and then 85
        // gives 75.
        if (llDiff < llBest) {
            llBest = llDiff;
            uiBest = uiRate;
        }
    }
    return uiBest;
}

// ---------------------------------------------------------------------------------------------
// Display formats

unsigned int NiDX9DisplayFormatRecord::DepthStencilIndex(D3DFORMAT eFormat)
{
    for (unsigned int i = 0; i < DEPTH_FORMATS; ++i) {
        if (CATALOG_DEPTH_FORMATS[i].m_eFormat == eFormat)
            return i;
    }
    // The table's size is the answer for not found; callers must test for it before using the
    // result as an index.
    return DEPTH_FORMATS;
}

void NiDX9DisplayFormatRecord::DepthStencilBits(D3DFORMAT eFormat, int& iDepth, int& iStencil)
{
    // A format outside the table yields 0 and 0, which is also what the floating-point formats
    // yield, so the zeros alone do not tell the two cases apart.
    unsigned int uiIndex = DepthStencilIndex(eFormat);
    iDepth = uiIndex < DEPTH_FORMATS ? CATALOG_DEPTH_FORMATS[uiIndex].m_iDepth : 0;
    iStencil = uiIndex < DEPTH_FORMATS ? CATALOG_DEPTH_FORMATS[uiIndex].m_iStencil : 0;
}

NiDX9DisplayFormatRecord::NiDX9DisplayFormatRecord(IDirect3D9* pkD3D, unsigned int uiAdapter, D3DDEVTYPE eType,
                                                   D3DFORMAT eFormat, bool bFullScreen, bool bWindowed)
    : m_eFormat(eFormat), m_bWindowed(bWindowed), m_bFullScreen(bFullScreen), m_kRenderTargets(37)
{
    // Each accepted render target gets one table of two halves: row s describes depth format s in
    // windowed mode, row DEPTH_FORMATS + s the same format in full screen. D24S8, at index 3, is
    // thus found at 3 and at DEPTH_FORMATS + 3.
    for (D3DFORMAT eTarget : CATALOG_RENDER_TARGETS) {
        if (FAILED(
                pkD3D->CheckDeviceFormat(uiAdapter, eType, eFormat, D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE, eTarget)))
            continue;
        auto* pkTable = static_cast<DepthEntry*>(NiAllocBytes(sizeof(DepthEntry) * TABLE_ENTRIES));
        if (!pkTable)
            continue;
        // Depth formats that fail the checks below are skipped without a write, so their rows must
        // already read as unsupported, with no samples and no quality levels.
        memset(pkTable, 0, sizeof(DepthEntry) * TABLE_ENTRIES);

        // These masks hold the types the display format passes in each mode. Depth formats are
        // tested only for types set here, so a bit in an entry means that both checks succeeded.
        unsigned int uiWindowedMask = 0;
        unsigned int uiFullMask = 0;
        for (unsigned int t = 1; t <= MULTISAMPLE_TYPES; ++t) {
            DWORD uiLevels = 0;
            auto eSamples = static_cast<D3DMULTISAMPLE_TYPE>(t);
            if (bWindowed &&
                SUCCEEDED(pkD3D->CheckDeviceMultiSampleType(uiAdapter, eType, eFormat, TRUE, eSamples, &uiLevels)))
                uiWindowedMask |= 1u << (t - 1);
            if (bFullScreen &&
                SUCCEEDED(pkD3D->CheckDeviceMultiSampleType(uiAdapter, eType, eFormat, FALSE, eSamples, &uiLevels)))
                uiFullMask |= 1u << (t - 1);
        }

        bool bAny = false;
        for (unsigned int s = 0; s < DEPTH_FORMATS; ++s) {
            D3DFORMAT eDepth = CATALOG_DEPTH_FORMATS[s].m_eFormat;
            // The first check asks whether the depth format can be used in this display format at
            // all, the second whether it works together with this particular render target.
            if (FAILED(pkD3D->CheckDeviceFormat(uiAdapter, eType, eFormat, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                                eDepth)) ||
                FAILED(pkD3D->CheckDepthStencilMatch(uiAdapter, eType, eFormat, eTarget, eDepth)))
                continue;
            bAny = true;
            pkTable[s].m_ucSupported = bWindowed ? 1 : 0;
            pkTable[DEPTH_FORMATS + s].m_ucSupported = bFullScreen ? 1 : 0;
            // Pass 0 fills the windowed half and pass 1 the full-screen half. If a mode was not
            // asked for, its mask is 0 and the inner loop adds nothing.
            for (int iHalf = 0; iHalf < 2; ++iHalf) {
                unsigned int uiMask = iHalf == 0 ? uiWindowedMask : uiFullMask;
                DepthEntry& kEntry = pkTable[iHalf * DEPTH_FORMATS + s];
                for (unsigned int t = 1; t <= MULTISAMPLE_TYPES; ++t) {
                    if (!(uiMask & (1u << (t - 1))))
                        continue;
                    DWORD uiLevels = 0;
                    if (FAILED(pkD3D->CheckDeviceMultiSampleType(uiAdapter, eType, eDepth, iHalf == 0 ? TRUE : FALSE,
                                                                 static_cast<D3DMULTISAMPLE_TYPE>(t), &uiLevels)))
                        continue;
                    kEntry.m_usMultisampleMask =
                        static_cast<unsigned short>(kEntry.m_usMultisampleMask | (1u << (t - 1)));
                    // Type 1 is D3DMULTISAMPLE_NONMASKABLE, the one type whose quality levels are
                    // kept; the low 8 bits of the count go into the entry.
                    if (t == 1)
                        kEntry.m_ucQualityLevels = static_cast<unsigned char>(uiLevels & 0xFF);
                }
            }
        }
        // Once SetAt succeeds the map owns the table. Otherwise, when no depth format fitted or
        // the map refused it, the table is freed here, and lookups for that render target find
        // nothing.
        if (bAny && m_kRenderTargets.SetAt(static_cast<unsigned int>(eTarget), pkTable))
            continue;
        NiFreeBytes(pkTable);
    }
}

NiDX9DisplayFormatRecord::~NiDX9DisplayFormatRecord()
{
    // The map holds plain pointers, so each table has to be freed before RemoveAll drops the last
    // way to reach it.
    NiHashMapPos kPos = m_kRenderTargets.GetFirstPos();
    while (kPos) {
        unsigned int uiKey = 0;
        DepthEntry* pkTable = nullptr;
        m_kRenderTargets.GetNext(kPos, uiKey, pkTable);
        NiFreeBytes(pkTable);
    }
    m_kRenderTargets.RemoveAll();
}

// Null means that the render target has no table or that the depth format is not in the catalog's
// list. The query methods below turn that into false or 0. The entry belongs to this record and
// lives as long as it does.
const NiDX9DisplayFormatRecord::DepthEntry* NiDX9DisplayFormatRecord::FindEntry(bool bWindowed, D3DFORMAT eRenderTarget,
                                                                                D3DFORMAT eDepthStencil) const
{
    DepthEntry* pkTable = nullptr;
    if (!m_kRenderTargets.GetAt(static_cast<unsigned int>(eRenderTarget), pkTable) || !pkTable)
        return nullptr;
    unsigned int uiIndex = DepthStencilIndex(eDepthStencil);
    if (uiIndex >= DEPTH_FORMATS)
        return nullptr;
    return &pkTable[(bWindowed ? 0 : DEPTH_FORMATS) + uiIndex];
}

D3DFORMAT NiDX9DisplayFormatRecord::FindBestDepthStencil(D3DFORMAT eRenderTarget, int iDepthBits,
                                                         int iStencilBits) const
{
    DepthEntry* pkTable = nullptr;
    if (!m_kRenderTargets.GetAt(static_cast<unsigned int>(eRenderTarget), pkTable) || !pkTable)
        return D3DFMT_UNKNOWN;
    // The starting values are far from any real request, so the first supported row is always
    // accepted.
    long long llBestDepth = 2147483647;
    long long llBestStencil = 2147483647;
    D3DFORMAT eResult = D3DFMT_UNKNOWN;
    for (unsigned int s = 0; s < DEPTH_FORMATS; ++s) {
        // Support is read from the full-screen half. NiDX9DeviceTypeInfo passes true for full
        // screen with every record it makes, so that half is filled for each depth format that
        // passed the checks.
        if (!pkTable[DEPTH_FORMATS + s].m_ucSupported)
            continue;
        long long llDepth = CATALOG_DEPTH_FORMATS[s].m_iDepth;
        long long llStencil = CATALOG_DEPTH_FORMATS[s].m_iStencil;
        // A row replaces the best so far only if it is no further off in depth and also in
        // stencil. Equal distances replace too: for 16 and 0 with all formats supported,
        // D16_LOCKABLE matches exactly at first, and D16, the last row, matches as well and is
        // returned.
        if (std::llabs(llDepth - iDepthBits) <= std::llabs(llBestDepth - iDepthBits) &&
            std::llabs(llStencil - iStencilBits) <= std::llabs(llBestStencil - iStencilBits)) {
            eResult = CATALOG_DEPTH_FORMATS[s].m_eFormat;
            llBestDepth = llDepth;
            llBestStencil = llStencil;
        }
    }
    return eResult;
}

bool NiDX9DisplayFormatRecord::IsDepthStencilSupported(bool bWindowed, D3DFORMAT eRenderTarget,
                                                       D3DFORMAT eDepthStencil) const
{
    const DepthEntry* pkEntry = FindEntry(bWindowed, eRenderTarget, eDepthStencil);
    return pkEntry && pkEntry->m_ucSupported;
}

unsigned int NiDX9DisplayFormatRecord::GetNonMaskableQualityLevels(bool bWindowed, D3DFORMAT eRenderTarget,
                                                                   D3DFORMAT eDepthStencil) const
{
    const DepthEntry* pkEntry = FindEntry(bWindowed, eRenderTarget, eDepthStencil);
    // The answer is also 0 when the entry exists but the non-maskable type was refused, since the
    // byte then keeps its cleared value.
    return pkEntry ? pkEntry->m_ucQualityLevels : 0;
}

unsigned int NiDX9DisplayFormatRecord::GetHighestMultisampleType(bool bWindowed, D3DFORMAT eRenderTarget,
                                                                 D3DFORMAT eDepthStencil) const
{
    const DepthEntry* pkEntry = FindEntry(bWindowed, eRenderTarget, eDepthStencil);
    if (!pkEntry)
        return 0;
    // Counting down makes the highest type win: a mask of 0x0A has bits 1 and 3 set, for types 2
    // and 4, and gives 4. The loop ends at 1 because 0 stands for no multisampling and has no bit.
    for (unsigned int t = MULTISAMPLE_TYPES; t >= 1; --t) {
        if (pkEntry->m_usMultisampleMask & (1u << (t - 1)))
            return t;
    }
    return 0;
}

bool NiDX9DisplayFormatRecord::IsMultisampleTypeSupported(bool bWindowed, unsigned int uiType, D3DFORMAT eRenderTarget,
                                                          D3DFORMAT eDepthStencil) const
{
    const DepthEntry* pkEntry = FindEntry(bWindowed, eRenderTarget, eDepthStencil);
    if (!pkEntry)
        return false;
    // Type 0 is D3DMULTISAMPLE_NONE, which has no bit in the mask; it must be answered before
    // uiType - 1 is used as a shift count.
    if (uiType == 0)
        return true;
    // The range test comes first and keeps the shift between 0 and 15.
    return uiType <= MULTISAMPLE_TYPES && (pkEntry->m_usMultisampleMask & (1u << (uiType - 1)));
}

// ---------------------------------------------------------------------------------------------
// Device types

NiDX9DeviceTypeInfo::NiDX9DeviceTypeInfo(IDirect3D9* pkD3D, unsigned int uiAdapter, D3DDEVTYPE eType,
                                         D3DFORMAT eDesktopFormat, const NiList<D3DFORMAT>& kDisplayFormats)
    : m_eType(eType), m_kCaps{}, m_bCanRenderWindowed(false)
{
    if (FAILED(pkD3D->GetDeviceCaps(uiAdapter, eType, &m_kCaps))) {
        // HAL is 1 and REF is 2, so a DeviceType of 0 marks capabilities that could not be read.
        // No display formats are gathered then, and the searches in this object find nothing.
        m_kCaps.DeviceType = static_cast<D3DDEVTYPE>(0);
    } else {
        for (NiListPos kPos = kDisplayFormats.GetHeadPos(); kPos;) {
            D3DFORMAT eFormat = kDisplayFormats.GetNext(kPos);
            if (eFormat == D3DFMT_UNKNOWN)
                continue;
            UINT uiModes = pkD3D->GetAdapterModeCount(uiAdapter, eFormat);
            for (UINT i = 0; i < uiModes; ++i) {
                D3DDISPLAYMODE kMode{};
                if (FAILED(pkD3D->EnumAdapterModes(uiAdapter, eFormat, i, &kMode)))
                    continue;
                // This asks whether a back buffer of the mode's format can be shown in a window
                // while the desktop keeps its own format.
                bool bWindowed =
                    SUCCEEDED(pkD3D->CheckDeviceType(uiAdapter, eType, eDesktopFormat, kMode.Format, TRUE));
                // The same format comes back for each size and refresh rate. One record is enough,
                // and making one costs many Direct3D queries.
                if (FindDisplayFormat(kMode.Format))
                    continue;
                // Full screen is passed as true because the format was taken from a mode the
                // adapter itself listed.
                m_kFormats.AddTail(
                    new NiDX9DisplayFormatRecord(pkD3D, uiAdapter, eType, kMode.Format, true, bWindowed));
            }
        }
    }
    // Windowed rendering needs a record for the desktop's own format. If that format was
    // unreadable, or was not among the display formats examined, there is no record and the flag
    // stays false.
    NiDX9DisplayFormatRecord* pkDesktop = FindDisplayFormat(eDesktopFormat);
    m_bCanRenderWindowed = pkDesktop && pkDesktop->GetWindowed();
}

NiDX9DeviceTypeInfo::~NiDX9DeviceTypeInfo()
{
    while (!m_kFormats.IsEmpty())
        delete m_kFormats.RemoveHead();
}

// Null when the format has no record. The caller gets a borrowed pointer, as the list owns the
// records.
NiDX9DisplayFormatRecord* NiDX9DeviceTypeInfo::FindDisplayFormat(D3DFORMAT eFormat) const
{
    for (NiListPos kPos = m_kFormats.GetHeadPos(); kPos;) {
        NiDX9DisplayFormatRecord* pkRecord = m_kFormats.GetNext(kPos);
        if (pkRecord->GetFormat() == eFormat)
            return pkRecord;
    }
    return nullptr;
}

unsigned int NiDX9DeviceTypeInfo::FindFrameBufferFormat(bool bWindowed, int iBits) const
{
    // The first usable record of the right size decides, so the order of the display formats sets
    // the preference. If that is X8R8G8B8 for 32 bits, it is found at index 2 and the code is 3. A
    // format of the right size that is not a render-target candidate is passed over, and 0 means
    // nothing matched.
    for (NiListPos kPos = m_kFormats.GetHeadPos(); kPos;) {
        NiDX9DisplayFormatRecord* pkRecord = m_kFormats.GetNext(kPos);
        bool bUsable = bWindowed ? pkRecord->GetWindowed() : pkRecord->GetFullScreen();
        if (!bUsable || NiDX9FormatBits(pkRecord->GetFormat()) != iBits)
            continue;
        // The frame-buffer codes follow the render-target candidates, from 1.
        for (unsigned int i = 0; i < sizeof(CATALOG_RENDER_TARGETS) / sizeof(CATALOG_RENDER_TARGETS[0]); ++i) {
            if (CATALOG_RENDER_TARGETS[i] == pkRecord->GetFormat())
                return i + 1;
        }
    }
    return 0;
}

D3DFORMAT NiDX9DeviceTypeInfo::FindDepthStencilFormat(D3DFORMAT eDisplayFormat, D3DFORMAT eRenderTarget,
                                                      unsigned int uiBits, int iStencil) const
{
    NiDX9DisplayFormatRecord* pkRecord = FindDisplayFormat(eDisplayFormat);
    if (!pkRecord)
        return D3DFMT_UNKNOWN;
    // These defaults serve any iStencil other than 0 and 1, and uiBits then plays no part. With 0
    // the depth is taken as asked and no stencil is wanted. With 1 and uiBits 16 the request
    // becomes 15 and 1, which is exactly D15S1.
    int iDepth = 24;
    int iStencilBits = 8;
    if (iStencil == 0) {
        iDepth = static_cast<int>(uiBits);
        iStencilBits = 0;
    } else if (iStencil == 1) {
        iDepth = uiBits <= 16 ? 15 : 24;
        iStencilBits = 1;
    }
    return pkRecord->FindBestDepthStencil(eRenderTarget, iDepth, iStencilBits);
}

// ---------------------------------------------------------------------------------------------
// Adapters

NiDX9AdapterInfo::NiDX9AdapterInfo(IDirect3D9* pkD3D, unsigned int uiAdapter, const NiList<D3DFORMAT>& kDisplayFormats)
    : m_uiAdapter(uiAdapter), m_kIdentifier{}, m_bIdentifierValid(false), m_kModes(32, 16), m_pkHAL(nullptr),
      m_pkREF(nullptr)
{
    // The identifier's contents count only if this flag is true; after a failed call they must not
    // be relied on.
    m_bIdentifierValid = SUCCEEDED(pkD3D->GetAdapterIdentifier(uiAdapter, 0, &m_kIdentifier));
    for (NiListPos kPos = kDisplayFormats.GetHeadPos(); kPos;) {
        D3DFORMAT eFormat = kDisplayFormats.GetNext(kPos);
        if (eFormat == D3DFMT_UNKNOWN)
            continue;
        UINT uiModes = pkD3D->GetAdapterModeCount(uiAdapter, eFormat);
        for (UINT i = 0; i < uiModes; ++i) {
            D3DDISPLAYMODE kMode{};
            if (FAILED(pkD3D->EnumAdapterModes(uiAdapter, eFormat, i, &kMode)))
                continue;
            NiDX9ModeInfo* pkFound = nullptr;
            // Direct3D lists every refresh rate as a mode of its own, while here modes of equal
            // format and size are merged. 1024 by 768 at 60 and at 75 in one format becomes one
            // entry with two rates.
            for (size_t m = 0; m < m_kModes.GetSize() && !pkFound; ++m) {
                NiDX9ModeInfo* pkMode = m_kModes.GetAt(m);
                if (pkMode && pkMode->GetFormat() == kMode.Format && pkMode->GetWidth() == kMode.Width &&
                    pkMode->GetHeight() == kMode.Height)
                    pkFound = pkMode;
            }
            if (pkFound) {
                pkFound->AddRefreshRate(kMode.RefreshRate);
                continue;
            }
            auto* pkMode = new NiDX9ModeInfo(kMode.Width, kMode.Height, kMode.Format, kMode.RefreshRate);
            // A negative result means the array did not take the mode, so nobody else would delete
            // it.
            if (m_kModes.Add(pkMode) < 0)
                delete pkMode;
        }
    }
    D3DDISPLAYMODE kDesktop{};
    // With D3DFMT_UNKNOWN as the desktop format, neither device type below finds a desktop record,
    // so both report that they cannot render windowed.
    if (FAILED(pkD3D->GetAdapterDisplayMode(uiAdapter, &kDesktop)))
        kDesktop.Format = D3DFMT_UNKNOWN;
    // Both entries are made even if the adapter lacks the device type; such an entry is empty
    // rather than null.
    m_pkHAL = new NiDX9DeviceTypeInfo(pkD3D, uiAdapter, D3DDEVTYPE_HAL, kDesktop.Format, kDisplayFormats);
    m_pkREF = new NiDX9DeviceTypeInfo(pkD3D, uiAdapter, D3DDEVTYPE_REF, kDesktop.Format, kDisplayFormats);
}

NiDX9AdapterInfo::~NiDX9AdapterInfo()
{
    for (size_t i = 0; i < m_kModes.GetSize(); ++i)
        delete m_kModes.GetAt(i);
    m_kModes.RemoveAll();
    delete m_pkHAL;
    delete m_pkREF;
}

const NiDX9ModeInfo* NiDX9AdapterInfo::FindMode(D3DFORMAT eFormat, unsigned int uiWidth, unsigned int uiHeight,
                                                unsigned int* puiRefreshRate) const
{
    const NiDX9ModeInfo* pkResult = nullptr;
    // The wanted rate is saved first because the same variable receives the answer. Without a
    // matching mode the caller's value stays untouched, and a null pointer skips the rate
    // altogether.
    unsigned int uiWanted = puiRefreshRate ? *puiRefreshRate : 0;
    for (size_t i = 0; i < m_kModes.GetSize(); ++i) {
        const NiDX9ModeInfo* pkMode = m_kModes.GetAt(i);
        if (!pkMode || pkMode->GetFormat() != eFormat || pkMode->GetWidth() != uiWidth ||
            pkMode->GetHeight() != uiHeight)
            continue;
        // The loop runs on after a match, but the constructor merges equal formats and sizes, so
        // there is at most one.
        pkResult = pkMode;
        if (puiRefreshRate)
            *puiRefreshRate = pkMode->ClosestRefreshRate(uiWanted);
    }
    return pkResult;
}

// ---------------------------------------------------------------------------------------------
// The catalog

NiDX9AdapterCatalog::NiDX9AdapterCatalog(IDirect3D9* pkD3D, const NiList<D3DFORMAT>& kDisplayFormats)
    : m_uiAdapterCount(pkD3D ? pkD3D->GetAdapterCount() : 0), m_kAdapters(0, 1)
{
    // Room is made before SetAt fills the array by index, so position i holds adapter i. A null
    // pkD3D gives a count of 0 and an empty catalog.
    m_kAdapters.SetCapacity(m_uiAdapterCount);
    for (unsigned int i = 0; i < m_uiAdapterCount; ++i)
        m_kAdapters.SetAt(i, new NiDX9AdapterInfo(pkD3D, i, kDisplayFormats));
}

NiDX9AdapterCatalog::~NiDX9AdapterCatalog()
{
    for (size_t i = 0; i < m_kAdapters.GetSize(); ++i)
        delete m_kAdapters.GetAt(i);
    m_kAdapters.RemoveAll();
}

void NiDX9AdapterCatalog::AddDisplayFormat(D3DFORMAT eFormat)
{
    NiList<D3DFORMAT>& kList = DisplayFormatList();
    // A format added twice would have all its modes enumerated twice. The order of adding is kept,
    // and it becomes the search order of a catalog built from this list.
    if (!kList.FindPos(eFormat))
        kList.AddTail(eFormat);
}

void NiDX9AdapterCatalog::RemoveAllDisplayFormats()
{
    // Catalogs already built keep their contents, since their constructors only read the list.
    DisplayFormatList().RemoveAll();
}

const NiList<D3DFORMAT>& NiDX9AdapterCatalog::GetDisplayFormats()
{
    // This is the live list and not a copy, so later additions and removals show through the
    // reference.
    return DisplayFormatList();
}
