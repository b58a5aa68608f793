/*
 * Keeps a growable array of screen rectangles beside a reference to the texturing property that
 * supplies their texture. Edits go through AddRect, RemoveRect and ClearRects, which raise refresh
 * bits that pile up until ClearRefreshFlags. Reserve is the one place the array is allocated, and
 * it serves adding, loading and copying alike. Loading takes two steps: LoadBinary reads the
 * rectangles and a link id, then ResolveLinks turns the link into the property. Copying likewise
 * pairs CopyMembers with a later FixupCopy.
 */
#include "engine/scene/NiScreenTexture.h"

#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiScreenTexture, NiObject)

[[maybe_unused]] static const bool g_bNiScreenTextureUnit = NiSceneLibraryRegister();

namespace {

// Bytes of one rectangle in a file: six 16-bit values and four floats.
constexpr unsigned int SCREEN_TEXTURE_RECT_BYTES = 28;

} // namespace

bool NiScreenTexture::ScreenRect::operator==(const ScreenRect& kOther) const
{
    return m_sPixTop == kOther.m_sPixTop && m_sPixLeft == kOther.m_sPixLeft && m_usPixWidth == kOther.m_usPixWidth &&
           m_usPixHeight == kOther.m_usPixHeight && m_usTexTop == kOther.m_usTexTop &&
           m_usTexLeft == kOther.m_usTexLeft && m_kColor == kOther.m_kColor;
}

NiScreenTexture::NiScreenTexture()
    : m_pkRects(nullptr), m_uiRects(0), m_uiRectCapacity(0), m_usDirtyFlags(EVERYTHING_MASK), m_pkBuffData(nullptr),
      m_uiRefreshStamp(0)
{
}

NiScreenTexture::NiScreenTexture(NiTexture* pkTexture) : NiScreenTexture()
{
    m_spTexProp = new NiTexturingProperty;
    m_spTexProp->SetApplyMode(NiTexturingProperty::APPLY_REPLACE);
    m_spTexProp->SetBaseMapTexture(pkTexture);
    m_spTexProp->SetBaseMapWrap(NiTexturingProperty::CLAMP_S_CLAMP_T);
}

NiScreenTexture::~NiScreenTexture()
{
    // The purge is handed this object, so it comes first, while the rectangles and the buffer
    // pointer are still in place.
    NiRenderer::PurgeScreenTextureRendererData(this);
    NiFreeBytes(m_pkRects);
}

bool NiScreenTexture::Reserve(unsigned int uiCapacity)
{
    if (uiCapacity <= m_uiRectCapacity)
        return true;
    // The new block is filled before the old one is freed, so a failed allocation leaves the
    // array, count and capacity as they were. The capacity becomes exactly what was asked;
    // doubling is left to AddRect.
    ScreenRect* pkRects = NiAllocGeometryArray<ScreenRect>(uiCapacity);
    if (!pkRects)
        return false;
    for (unsigned int i = 0; i < m_uiRects; ++i)
        pkRects[i] = m_pkRects[i];
    NiFreeBytes(m_pkRects);
    m_pkRects = pkRects;
    m_uiRectCapacity = uiCapacity;
    return true;
}

int NiScreenTexture::AddRect(int16_t sTop, int16_t sLeft, uint16_t usWidth, uint16_t usHeight, uint16_t usTexTop,
                             uint16_t usTexLeft, const NiColorA& kColor)
{
    // Indices are answered as int: the count stays below what one can hold.
    if (m_uiRects >= 0x7FFFFFFFu)
        return -1;
    if (m_uiRects == m_uiRectCapacity) {
        // Capacities run 1, 2, 4, 8 and so on. From 0x40000000 a doubling would give 0x80000000,
        // more than an int index can reach, so growth stops at 0x7FFFFFFF instead.
        unsigned int uiGrown =
            m_uiRectCapacity == 0 ? 1 : (m_uiRectCapacity > 0x3FFFFFFFu ? 0x7FFFFFFFu : m_uiRectCapacity * 2);
        if (!Reserve(uiGrown))
            return -1;
    }
    // Taken only after Reserve, which may have moved the array and freed the old block.
    ScreenRect& kRect = m_pkRects[m_uiRects];
    kRect.m_sPixTop = sTop;
    kRect.m_sPixLeft = sLeft;
    kRect.m_usPixWidth = usWidth;
    kRect.m_usPixHeight = usHeight;
    kRect.m_usTexTop = usTexTop;
    kRect.m_usTexLeft = usTexLeft;
    kRect.m_kColor = kColor;
    MarkAsChanged(EVERYTHING_MASK);
    return static_cast<int>(m_uiRects++);
}

bool NiScreenTexture::RemoveRect(unsigned int uiIndex)
{
    if (uiIndex >= m_uiRects)
        return false;
    // Closes the gap by moving later rectangles down one, which keeps their drawing order but
    // changes their indices: removing 1 of 4 turns 2 and 3 into 1 and 2. The capacity stays.
    for (unsigned int i = uiIndex + 1; i < m_uiRects; ++i)
        m_pkRects[i - 1] = m_pkRects[i];
    --m_uiRects;
    MarkAsChanged(EVERYTHING_MASK);
    return true;
}

void NiScreenTexture::ClearRects()
{
    m_uiRects = 0;
    // The count bit is enough here as no rectangle is left to refresh; a later AddRect raises all
    // the bits.
    MarkAsChanged(RECTANGLE_COUNT_MASK);
}

NiTexture* NiScreenTexture::GetTexture() const
{
    return m_spTexProp ? m_spTexProp->GetBaseMapTexture() : nullptr;
}

// Stream

NiObject* NiScreenTexture::CreateCopy(NiCopyContext& kContext)
{
    NiScreenTexture* pkCopy = new NiScreenTexture;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiScreenTexture::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    // With the count at 0, a Reserve that has to grow carries none of the old rectangles over, and
    // a load that fails early leaves the object empty.
    m_uiRects = 0;
    unsigned int uiRects = 0;
    if (kStream.ReadCount(uiRects, SCREEN_TEXTURE_RECT_BYTES) && uiRects > 0) {
        if (uiRects > 0x7FFFFFFFu || !Reserve(uiRects)) {
            kStream.SetFailed();
            return;
        }
        for (unsigned int i = 0; i < uiRects; ++i) {
            ScreenRect& kRect = m_pkRects[i];
            kStream.Read(kRect.m_sPixTop);
            kStream.Read(kRect.m_sPixLeft);
            kStream.Read(kRect.m_usPixWidth);
            kStream.Read(kRect.m_usPixHeight);
            kStream.Read(kRect.m_usTexTop);
            kStream.Read(kRect.m_usTexLeft);
            kStream.Read(kRect.m_kColor);
        }
        // Set only once the loop has filled the entries, so the count never covers rectangles that
        // were not yet visited.
        m_uiRects = uiRects;
    }
    // Read even when there are no rectangles, since SaveBinary writes the link id in every case;
    // ResolveLinks fetches the object itself.
    kStream.ReadLinkId();
    m_usDirtyFlags = EVERYTHING_MASK;
}

void NiScreenTexture::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    m_spTexProp = kStream.ReadObjectLinkAs<NiTexturingProperty>();
}

bool NiScreenTexture::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiObject::RegisterForSave(kStream))
        return false;
    if (m_spTexProp)
        m_spTexProp->RegisterForSave(kStream);
    return true;
}

void NiScreenTexture::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    // Field order and widths must match LoadBinary, with 28 bytes for each rectangle. The count
    // goes out as 32 bits.
    kStream.Write(static_cast<uint32_t>(m_uiRects));
    for (unsigned int i = 0; i < m_uiRects; ++i) {
        const ScreenRect& kRect = m_pkRects[i];
        kStream.Write(kRect.m_sPixTop);
        kStream.Write(kRect.m_sPixLeft);
        kStream.Write(kRect.m_usPixWidth);
        kStream.Write(kRect.m_usPixHeight);
        kStream.Write(kRect.m_usTexTop);
        kStream.Write(kRect.m_usTexLeft);
        kStream.Write(kRect.m_kColor);
    }
    kStream.WriteLinkId(m_spTexProp);
}

bool NiScreenTexture::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiScreenTexture* pkScreen = static_cast<const NiScreenTexture*>(pkOther);
    if (pkScreen->m_uiRects != m_uiRects || !NiGeometryArraysEqual(m_pkRects, pkScreen->m_pkRects, m_uiRects))
        return false;
    // True when just one of the two has a property. Past this point both have one or neither does,
    // so the last line can compare them without a null check on the other side.
    if (!m_spTexProp != !pkScreen->m_spTexProp)
        return false;
    return !m_spTexProp || m_spTexProp->IsEqual(pkScreen->m_spTexProp);
}

void NiScreenTexture::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiScreenTexture"));
    kStrings.Append(NiMakeFieldStringUInt("Rectangles", m_uiRects));
    kStrings.Append(NiMakeFieldStringU16("m_usDirtyFlags", m_usDirtyFlags));
    kStrings.Append(NiMakeFieldStringPointer("m_spTexProp", m_spTexProp.Get()));
}

void NiScreenTexture::CopyMembers(NiScreenTexture* pkDest, NiCopyContext& kContext)
{
    NiObject::CopyMembers(pkDest, kContext);
    // Zeroed before Reserve so that growing does not copy the destination's old rectangles, and
    // raised again only after the new ones are in.
    pkDest->m_uiRects = 0;
    if (!pkDest->Reserve(m_uiRects))
        throw std::bad_alloc();
    for (unsigned int i = 0; i < m_uiRects; ++i)
        pkDest->m_pkRects[i] = m_pkRects[i];
    pkDest->m_uiRects = m_uiRects;
    // The renderer's buffers and the stamp are not copied, so the copy asks for a full refresh.
    pkDest->m_usDirtyFlags = EVERYTHING_MASK;
    if (m_spTexProp)
        pkDest->m_spTexProp = static_cast<NiTexturingProperty*>(m_spTexProp->GetOrCreateCopy(kContext));
}

void NiScreenTexture::FixupCopy(NiCopyContext& kContext)
{
    NiObject::FixupCopy(kContext);
    // Several objects can share one property, so MarkFixedUp decides whether the call is passed
    // on.
    if (m_spTexProp && kContext.MarkFixedUp(m_spTexProp))
        m_spTexProp->FixupCopy(kContext);
}
