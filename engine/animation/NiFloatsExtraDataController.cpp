/*
 * Drives one element, chosen by index, of an extra data object that holds several floats. An
 * update evaluates the interpolator and stores the result at that index; the pose methods read the
 * same element back into an NiFloatInterpolator. A negative index means no element: updates store
 * nothing and reads give 0. The index is also part of the controller's name, which is built on
 * demand and kept until the index is set again.
 */
#include "engine/animation/NiFloatsExtraDataController.h"

#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstdio>

NI_DEFINE_CLASS(NiFloatsExtraDataController, NiExtraDataController)

[[maybe_unused]] static const bool g_bNiFloatsExtraDataControllerLibrary = NiAnimationLibraryRegister();

// Starts at -1, so nothing is driven until an index is set or loaded.
NiFloatsExtraDataController::NiFloatsExtraDataController() : m_iFloatsExtraDataIndex(-1)
{
}

NiFloatsExtraDataController::NiFloatsExtraDataController(const NiSharedString& kName)
    : NiExtraDataController(kName), m_iFloatsExtraDataIndex(-1)
{
}

NiFloatsExtraDataController::~NiFloatsExtraDataController() = default;

const NiClassInfo* NiFloatsExtraDataController::DrivenExtraDataClass() const
{
    return &NiFloatsExtraData::ms_kClassInfo;
}

void NiFloatsExtraDataController::Update(float fTime)
{
    if (!BeginInterpUpdate(fTime))
        return;
    float kValue = 0.0f;
    if (!m_spInterpolator->UpdateFloat(m_fLastScaledTime, m_pkTarget, kValue))
        return;
    NiFloatsExtraData* pkData = NiDynamicCast<NiFloatsExtraData>(m_spExtraData.Get());
    if (!pkData)
        return;
    // The sign has to be tested before the cast: as a 32-bit unsigned, -1 would become 4294967295.
    // The interpolator has already been evaluated by now, so a negative index loses only the
    // write.
    if (m_iFloatsExtraDataIndex >= 0)
        pkData->SetValue(unsigned(m_iFloatsExtraDataIndex), kValue);
}

float NiFloatsExtraDataController::ReadValue() const
{
    float kValue = 0.0f;
    const NiFloatsExtraData* pkData = NiDynamicCast<NiFloatsExtraData>(m_spExtraData.Get());
    if (pkData) {
        // Same rule as in Update, so a pose made with no chosen element holds 0.
        kValue = m_iFloatsExtraDataIndex >= 0 ? pkData->GetValue(unsigned(m_iFloatsExtraDataIndex)) : 0.0f;
    }
    return kValue;
}

NiInterpolatorPtr NiFloatsExtraDataController::MakePoseInterpolator(uint16_t)
{
    return new NiFloatInterpolator(ReadValue());
}

void NiFloatsExtraDataController::MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t)
{
    // Only an NiFloatInterpolator can be posed in this way; it gives up its key data and holds the
    // element's current value.
    if (NiFloatInterpolator* pkPose = NiDynamicCast<NiFloatInterpolator>(pkInterpolator))
        pkPose->SetPoseValue(ReadValue());
}

NiBlendInterpolatorPtr NiFloatsExtraDataController::MakeBlendInterpolator(uint16_t, bool bManagerControlled,
                                                                          float fWeightThreshold,
                                                                          uint8_t ucArraySize) const
{
    return new NiBlendFloatInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiFloatsExtraDataController::AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t) const
{
    return pkInterpolator && pkInterpolator->SupportsFloat();
}

void NiFloatsExtraDataController::SetFloatsExtraDataIndex(int iIndex)
{
    m_iFloatsExtraDataIndex = iIndex;
    // The cached name contains the old index, so it is emptied here and ControllerName builds it
    // anew.
    m_kControllerName = NiSharedString();
}

const char* NiFloatsExtraDataController::ControllerName() const
{
    // A null string means not built yet. Without an extra data name nothing is cached and null is
    // returned, so a later call can still build the name.
    if (!m_kControllerName.c_str() && m_kExtraDataName.c_str()) {
        char acName[300];
        // Extra data named "Weights" with index 2 gives "Weights[2]". A longer result is cut to
        // 299 characters plus the terminator, losing the end of the index part first.
        std::snprintf(acName, sizeof(acName), "%s[%d]", m_kExtraDataName.c_str(), m_iFloatsExtraDataIndex);
        m_kControllerName = NiSharedString(acName);
    }
    return m_kControllerName.c_str();
}

NiObject* NiFloatsExtraDataController::CreateCopy(NiCopyContext& kContext)
{
    NiFloatsExtraDataController* pkCopy = new NiFloatsExtraDataController;
    CopyMembers(pkCopy, kContext);
    // The index is set by hand because it belongs to this class. The cached name is not assigned
    // here.
    pkCopy->m_iFloatsExtraDataIndex = m_iFloatsExtraDataIndex;
    return pkCopy;
}

void NiFloatsExtraDataController::LoadBinary(NiObjectStream& kStream)
{
    NiExtraDataController::LoadBinary(kStream);
    // The record holds exactly 32 bits, whatever the size of int. The index lies between the base
    // record and the old data link, so these three reads must keep their order.
    int32_t iIndex = -1;
    kStream.Read(iIndex);
    m_iFloatsExtraDataIndex = iIndex;
    LoadOldDataLink(kStream);
}

void NiFloatsExtraDataController::ResolveLinks(NiObjectStream& kStream)
{
    NiExtraDataController::ResolveLinks(kStream);
    // Follows the base call because LoadBinary read the base's links first.
    ResolveOldDataLink<NiFloatData, NiFloatInterpolator>(kStream);
}

void NiFloatsExtraDataController::SaveBinary(NiObjectStream& kStream)
{
    NiExtraDataController::SaveBinary(kStream);
    // Must stay directly after the base record, where LoadBinary expects it. No old data link is
    // written.
    kStream.Write(static_cast<int32_t>(m_iFloatsExtraDataIndex));
}

bool NiFloatsExtraDataController::IsEqual(const NiObject* pkOther) const
{
    return NiExtraDataController::IsEqual(pkOther) &&
           static_cast<const NiFloatsExtraDataController*>(pkOther)->m_iFloatsExtraDataIndex == m_iFloatsExtraDataIndex;
}

void NiFloatsExtraDataController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiExtraDataController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiFloatsExtraDataController"));
    kStrings.Append(NiMakeFieldStringInt("m_iFloatsExtraDataIndex", m_iFloatsExtraDataIndex));
}
