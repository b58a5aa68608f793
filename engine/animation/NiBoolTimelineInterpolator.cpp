/*
 * Samples step keys like its base class, but also reports a change that came and went between two
 * updates. When the sample equals the previous one, the keys passed since then are searched for
 * the opposite value, and if one is found that value is returned for this one update. This depends
 * on the key index and sample kept from the update before.
 */
#include "engine/animation/NiBoolTimelineInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"

NI_DEFINE_CLASS(NiBoolTimelineInterpolator, NiBoolInterpolator)

[[maybe_unused]] static const bool g_bNiBoolTimelineInterpolatorLibrary = NiAnimationLibraryRegister();

NiBoolTimelineInterpolator::NiBoolTimelineInterpolator() : m_uiPreviousIdx(0), m_bPreviousValue(0)
{
}

NiBoolTimelineInterpolator::NiBoolTimelineInterpolator(bool bValue)
    : NiBoolInterpolator(bValue), m_uiPreviousIdx(0), m_bPreviousValue(0)
{
}

NiBoolTimelineInterpolator::NiBoolTimelineInterpolator(NiBoolData* pkData)
    : NiBoolInterpolator(pkData), m_uiPreviousIdx(0), m_bPreviousValue(0)
{
}

NiBoolTimelineInterpolator::~NiBoolTimelineInterpolator() = default;

bool NiBoolTimelineInterpolator::UpdateBool(float fTime, NiObjectNET*, bool& bValue)
{
    if (fTime == m_fLastTime) {
        bValue = m_bBoolValue == 1;
        return m_bBoolValue != INVALID_BOOL;
    }
    const NiKeyChannel* pkChannel = Channel();
    if (pkChannel && pkChannel->GetNumKeys()) {
        // Must be saved before KeyValueAt, which moves m_uiLastIdx.
        m_uiPreviousIdx = m_uiLastIdx;
        uint8_t ucSampled = KeyValueAt(fTime);
        unsigned int uiNew = m_uiLastIdx;
        unsigned int uiOld = m_uiPreviousIdx;
        unsigned int uiCount = pkChannel->GetNumKeys();
        uint8_t ucResult = ucSampled;
        // If the samples differ, the change is visible anyway and no search is needed.
        if (ucSampled == m_bPreviousValue) {
            auto passedOpposite = [&](unsigned int uiFrom, unsigned int uiTo) {
                for (unsigned int ui = uiFrom; ui < uiTo && ui < uiCount; ++ui) {
                    if (static_cast<NiBoolKey*>(pkChannel->GetKeyAt(ui))->m_ucBool != ucSampled)
                        return true;
                }
                return false;
            };
            // With keys off, on, off and the index going from 0 to 2, only key 1 is checked; it is
            // on while the sample is off, so on is returned. A lower new index is treated as a
            // wrap: with 5 keys, going from 3 to 1 checks key 4, then key 0.
            bool bPulse = uiNew >= uiOld ? passedOpposite(uiOld + 1, uiNew)
                                         : passedOpposite(uiOld + 1, uiCount) || passedOpposite(0, uiNew);
            if (bPulse)
                ucResult = ucSampled ? 0 : 1;
        }
        m_bBoolValue = ucResult ? 1 : 0;
        // Keeps the sample, not the result. Storing the pulse would make the next update see a
        // difference and skip its search.
        m_bPreviousValue = ucSampled;
    }
    if (m_bBoolValue == INVALID_BOOL) {
        bValue = false;
        return false;
    }
    bValue = m_bBoolValue != 0;
    m_fLastTime = fTime;
    return true;
}

NiObject* NiBoolTimelineInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBoolTimelineInterpolator* pkCopy = new NiBoolTimelineInterpolator;
    NiInterpolator::CopyMembers(pkCopy, kContext);
    pkCopy->m_bBoolValue = m_bBoolValue;
    pkCopy->m_spBoolData = m_spBoolData;
    pkCopy->m_uiLastIdx = m_uiLastIdx;
    return pkCopy;
}

void NiBoolTimelineInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBoolInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBoolTimelineInterpolator"));
}
