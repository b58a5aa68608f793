/*
 * Produces a translation, and a rotation when following, by running a time through the NiPathCurve
 * it holds. UpdateTransform keeps its last result and hands it out again when asked for the same
 * time. To key-based callers the curve appears as two channels, 0 for the path keys and 1 for the
 * percentage keys. Only channel 1 runs over time, so the range functions work on it and leave the
 * path whole. Loading takes two passes, fields first and then links, and the curve is prepared at
 * the end of the second.
 */
#include "engine/animation/NiPathInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiPathInterpolator, NiKeyBasedInterpolator)

[[maybe_unused]] static const bool g_bNiPathInterpolatorLibrary = NiAnimationLibraryRegister();

// -FLT_MAX marks the cached values as not yet computed; UpdateTransform tests m_kPosition.x for
// it.
NiPathInterpolator::NiPathInterpolator()
    : m_kRotation(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX), m_kPosition(-FLT_MAX, -FLT_MAX, -FLT_MAX)
{
}

// Prepare must follow both assignments, as it derives its values from the path data. Null data is
// accepted: the key counts are then 0 and UpdateTransform returns false.
NiPathInterpolator::NiPathInterpolator(NiPosData* pkPathData, NiFloatData* pkPercentData) : NiPathInterpolator()
{
    m_kPath.m_spPathData = pkPathData;
    m_kPath.m_spPctData = pkPercentData;
    m_kPath.Prepare();
}

NiPathInterpolator::~NiPathInterpolator() = default;

// Only translation and, when following, rotation are set on success; the scale of kValue is left
// as the caller had it.
bool NiPathInterpolator::UpdateTransform(float fTime, NiObjectNET*, NiQuatTransform& kValue)
{
    bool bFollow = m_kPath.GetFlag(NiPathCurve::FOLLOW_MASK);
    if (fTime == m_fLastTime) {
        // The time matches but no position was ever stored, so all three parts are marked invalid
        // instead of passing the marker on as a translation.
        if (m_kPosition.x == -FLT_MAX) {
            kValue.SetTranslateValid(false);
            kValue.SetRotateValid(false);
            kValue.SetScaleValid(false);
            return false;
        }
        kValue.SetTranslate(m_kPosition);
        if (bFollow)
            kValue.SetRotate(m_kRotation);
        return true;
    }
    float fPercent = 0.0f;
    unsigned int uiPathKeys = m_kPath.PathKeyCount();
    // The percentage is read before the key count is looked at further, so even a path of one key
    // needs percentage keys to give a value. kValue is not touched on this exit.
    if (uiPathKeys == 0 || !m_kPath.PercentAt(fTime, fPercent))
        return false;
    if (uiPathKeys == 1) {
        // One key: its position, and no frame to follow.
        m_kPosition = static_cast<NiPosKey*>(GetKeyAt(0, 0))->GetPos();
        kValue.SetTranslate(m_kPosition);
        m_fLastTime = fTime;
        return true;
    }
    unsigned int uiSegment = 0;
    float fT = 0.0f;
    // Frame and position must come from the same segment and parameter, so the lookup is done once
    // for both.
    m_kPath.Lookup(fPercent, uiSegment, fT);
    if (bFollow)
        m_kRotation.FromRotation(m_kPath.FrameAt(uiSegment, fT));
    m_kPosition = m_kPath.PositionAt(uiSegment, fT);
    kValue.SetTranslate(m_kPosition);
    if (bFollow)
        kValue.SetRotate(m_kRotation);
    m_fLastTime = fTime;
    return true;
}

// Taken from the percentage keys, since the m_fTime of a path key is a percentage and not a time.
// Without such keys the range is 0 to 0.
void NiPathInterpolator::GetKeyTimeRange(float& fBegin, float& fEnd) const
{
    fBegin = 0.0f;
    fEnd = 0.0f;
    unsigned int uiCount = m_kPath.PercentKeyCount();
    if (uiCount == 0)
        return;
    fBegin = GetKeyAt(0, 1)->m_fTime;
    fEnd = GetKeyAt(uiCount - 1, 1)->m_fTime;
}

void NiPathInterpolator::AddRangeBoundaryKeys(float fStart, float fEnd)
{
    if (m_kPath.m_spPctData)
        m_kPath.m_spPctData->ExtendKeysToRange(fStart, fEnd);
}

// The base class makes the copy, then its percentage data is replaced by the part for the range.
// The search index is reset because it may lie beyond the keys of the shorter data.
NiInterpolatorPtr NiPathInterpolator::CopyForRange(float fStart, float fEnd)
{
    NiInterpolatorPtr spCopy = NiInterpolator::CopyForRange(fStart, fEnd);
    NiPathInterpolator* pkCopy = NiDynamicCast<NiPathInterpolator>(spCopy.Get());
    if (pkCopy && m_kPath.m_spPctData) {
        pkCopy->m_kPath.m_spPctData = m_kPath.m_spPctData->GetSequenceData(fStart, fEnd);
        pkCopy->m_kPath.m_uiLastPctIdx = 0;
    }
    return spCopy;
}

// An unknown channel counts as empty, in line with the KEY_NONE, null and 0 that the other channel
// queries return.
unsigned int NiPathInterpolator::GetKeyCount(uint16_t usChannel) const
{
    return usChannel == 0 ? m_kPath.PathKeyCount() : usChannel == 1 ? m_kPath.PercentKeyCount() : 0;
}

NiAnimationKey::KeyType NiPathInterpolator::GetKeyType(uint16_t usChannel) const
{
    if (usChannel == 0 && m_kPath.m_spPathData)
        return m_kPath.m_spPathData->GetKeyType();
    if (usChannel == 1 && m_kPath.m_spPctData)
        return m_kPath.m_spPctData->GetKeyType();
    return NiAnimationKey::KEY_NONE;
}

// Depends on the channel number alone, so it answers even without data, where GetKeyType gives
// KEY_NONE.
NiAnimationKey::KeyContent NiPathInterpolator::GetKeyContent(uint16_t usChannel) const
{
    return usChannel == 0 ? NiAnimationKey::CONTENT_POSITION
                          : usChannel == 1 ? NiAnimationKey::CONTENT_FLOAT : NiAnimationKey::CONTENT_NONE;
}

NiAnimationKey* NiPathInterpolator::GetKeyArray(uint16_t usChannel) const
{
    if (usChannel == 0 && m_kPath.m_spPathData)
        return m_kPath.m_spPathData->GetKeyArray();
    if (usChannel == 1 && m_kPath.m_spPctData)
        return m_kPath.m_spPctData->GetKeyArray();
    return nullptr;
}

uint8_t NiPathInterpolator::GetKeyStride(uint16_t usChannel) const
{
    if (usChannel == 0 && m_kPath.m_spPathData)
        return m_kPath.m_spPathData->GetKeySize();
    if (usChannel == 1 && m_kPath.m_spPctData)
        return m_kPath.m_spPctData->GetKeySize();
    return 0;
}

// The cached position and rotation are not carried over; the copy keeps the markers set by its
// constructor.
NiObject* NiPathInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiPathInterpolator* pkCopy = new NiPathInterpolator;
    NiInterpolator::CopyMembers(pkCopy, kContext);
    m_kPath.CopyInto(pkCopy->m_kPath);
    return pkCopy;
}

void NiPathInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::LoadBinary(kStream);
    // Read here because LoadFields starts after the flags, while SaveFields writes the flags
    // itself.
    kStream.Read(m_kPath.m_usFlags);
    m_kPath.LoadFields(kStream);
}

// Links are taken in the order they were read, so the base class goes first.
void NiPathInterpolator::ResolveLinks(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::ResolveLinks(kStream);
    m_kPath.ResolveLinks(kStream);
}

bool NiPathInterpolator::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiKeyBasedInterpolator::RegisterForSave(kStream))
        return false;
    m_kPath.RegisterForSave(kStream);
    return true;
}

void NiPathInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::SaveBinary(kStream);
    m_kPath.SaveFields(kStream);
}

// The order matters: the cast is reached only once the base comparison has returned true. The
// cached values do not take part.
bool NiPathInterpolator::IsEqual(const NiObject* pkOther) const
{
    return NiKeyBasedInterpolator::IsEqual(pkOther) &&
           m_kPath.IsEqual(static_cast<const NiPathInterpolator*>(pkOther)->m_kPath);
}

void NiPathInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiKeyBasedInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiPathInterpolator"));
}

void NiPathInterpolator::FixupCopy(NiCopyContext& kContext)
{
    NiKeyBasedInterpolator::FixupCopy(kContext);
    m_kPath.FixupCopy(kContext);
}
