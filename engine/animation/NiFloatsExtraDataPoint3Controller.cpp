/*
 * Drives three neighbouring floats of an extra data object from one point value. The index names
 * the first element, and x, y and z go to it and the two after it. Updates write the three, while
 * ReadValue gathers them again for the pose methods, which use NiPoint3Interpolator. A negative
 * index stands for no elements, giving no writes and a zero point. The controller's name holds
 * only the first index and is cached until SetFloatsExtraDataIndex clears it.
 */
#include "engine/animation/NiFloatsExtraDataPoint3Controller.h"

#include "engine/animation/NiBlendPoint3Interpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstdio>

NI_DEFINE_CLASS(NiFloatsExtraDataPoint3Controller, NiExtraDataController)

[[maybe_unused]] static const bool g_bNiFloatsExtraDataPoint3ControllerLibrary = NiAnimationLibraryRegister();

// With -1 no elements are driven until an index is set or loaded.
NiFloatsExtraDataPoint3Controller::NiFloatsExtraDataPoint3Controller() : m_iFloatsExtraDataIndex(-1)
{
}

NiFloatsExtraDataPoint3Controller::NiFloatsExtraDataPoint3Controller(const NiSharedString& kName)
    : NiExtraDataController(kName), m_iFloatsExtraDataIndex(-1)
{
}

NiFloatsExtraDataPoint3Controller::~NiFloatsExtraDataPoint3Controller() = default;

const NiClassInfo* NiFloatsExtraDataPoint3Controller::DrivenExtraDataClass() const
{
    return &NiFloatsExtraData::ms_kClassInfo;
}

void NiFloatsExtraDataPoint3Controller::Update(float fTime)
{
    if (!BeginInterpUpdate(fTime))
        return;
    NiPoint3 kValue = NiPoint3(0.0f, 0.0f, 0.0f);
    // When no point is produced, all three elements keep their earlier values.
    if (!m_spInterpolator->UpdatePoint3(m_fLastScaledTime, m_pkTarget, kValue))
        return;
    NiFloatsExtraData* pkData = NiDynamicCast<NiFloatsExtraData>(m_spExtraData.Get());
    if (!pkData)
        return;
    // With index 4, x goes to element 4, y to 5 and z to 6. Controllers starting at 1 and 2 on the
    // same data would therefore both write elements 2 and 3.
    for (int i = 0; i < 3; ++i) {
        // The index does not change during the loop, so either all three components are handed
        // over or none. The test must precede the cast, which would turn a negative number into a
        // huge one.
        if (m_iFloatsExtraDataIndex >= 0)
            pkData->SetValue(unsigned(m_iFloatsExtraDataIndex + i), kValue[i]);
    }
}

NiPoint3 NiFloatsExtraDataPoint3Controller::ReadValue() const
{
    NiPoint3 kValue = NiPoint3(0.0f, 0.0f, 0.0f);
    const NiFloatsExtraData* pkData = NiDynamicCast<NiFloatsExtraData>(m_spExtraData.Get());
    if (pkData) {
        // A negative index ends the loop before its first pass and leaves the zero point.
        for (int i = 0; i < 3 && m_iFloatsExtraDataIndex >= 0; ++i)
            kValue[i] = pkData->GetValue(unsigned(m_iFloatsExtraDataIndex + i));
    }
    return kValue;
}

NiInterpolatorPtr NiFloatsExtraDataPoint3Controller::MakePoseInterpolator(uint16_t)
{
    return new NiPoint3Interpolator(ReadValue());
}

void NiFloatsExtraDataPoint3Controller::MatchPoseInterpolator(NiInterpolator* pkInterpolator, uint16_t)
{
    // Posing needs this very interpolator class, while AcceptsInterpolator takes anything that
    // supports points; the rest are skipped here.
    if (NiPoint3Interpolator* pkPose = NiDynamicCast<NiPoint3Interpolator>(pkInterpolator))
        pkPose->SetPoseValue(ReadValue());
}

NiBlendInterpolatorPtr NiFloatsExtraDataPoint3Controller::MakeBlendInterpolator(uint16_t, bool bManagerControlled,
                                                                                float fWeightThreshold,
                                                                                uint8_t ucArraySize) const
{
    return new NiBlendPoint3Interpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiFloatsExtraDataPoint3Controller::AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t) const
{
    // A float interpolator is refused unless it also supports points, because Update asks only for
    // a point.
    return pkInterpolator && pkInterpolator->SupportsPoint3();
}

void NiFloatsExtraDataPoint3Controller::SetFloatsExtraDataIndex(int iIndex)
{
    m_iFloatsExtraDataIndex = iIndex;
    // Needed because the name includes the index; otherwise ControllerName would go on returning
    // the old one.
    m_kControllerName = NiSharedString();
}

const char* NiFloatsExtraDataPoint3Controller::ControllerName() const
{
    // Builds the name on the first request and returns the cached text after that. With no extra
    // data name the result is null and nothing is stored.
    if (!m_kControllerName.c_str() && m_kExtraDataName.c_str()) {
        char acName[300];
        // Only the first of the three elements shows: name "Offsets" and index 3 give
        // "Offsets[3]", though 4 and 5 are driven too. Text beyond 299 characters is cut off.
        std::snprintf(acName, sizeof(acName), "%s[%d]", m_kExtraDataName.c_str(), m_iFloatsExtraDataIndex);
        m_kControllerName = NiSharedString(acName);
    }
    return m_kControllerName.c_str();
}

NiObject* NiFloatsExtraDataPoint3Controller::CreateCopy(NiCopyContext& kContext)
{
    NiFloatsExtraDataPoint3Controller* pkCopy = new NiFloatsExtraDataPoint3Controller;
    CopyMembers(pkCopy, kContext);
    // Without this line the copy would keep the constructor's -1 and drive nothing.
    pkCopy->m_iFloatsExtraDataIndex = m_iFloatsExtraDataIndex;
    return pkCopy;
}

void NiFloatsExtraDataPoint3Controller::LoadBinary(NiObjectStream& kStream)
{
    NiExtraDataController::LoadBinary(kStream);
    // Read as a fixed 32-bit value to match SaveBinary. The index is the last item of this record;
    // no old data link follows it, so ResolveLinks has only the base's links to take.
    int32_t iIndex = -1;
    kStream.Read(iIndex);
    m_iFloatsExtraDataIndex = iIndex;
}

void NiFloatsExtraDataPoint3Controller::ResolveLinks(NiObjectStream& kStream)
{
    NiExtraDataController::ResolveLinks(kStream);
}

void NiFloatsExtraDataPoint3Controller::SaveBinary(NiObjectStream& kStream)
{
    NiExtraDataController::SaveBinary(kStream);
    kStream.Write(static_cast<int32_t>(m_iFloatsExtraDataIndex));
}

bool NiFloatsExtraDataPoint3Controller::IsEqual(const NiObject* pkOther) const
{
    // The base comparison has to come first, since the cast relies on its success. The cached name
    // is not compared here.
    return NiExtraDataController::IsEqual(pkOther) &&
           static_cast<const NiFloatsExtraDataPoint3Controller*>(pkOther)->m_iFloatsExtraDataIndex ==
               m_iFloatsExtraDataIndex;
}

void NiFloatsExtraDataPoint3Controller::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiExtraDataController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiFloatsExtraDataPoint3Controller"));
    kStrings.Append(NiMakeFieldStringInt("m_iFloatsExtraDataIndex", m_iFloatsExtraDataIndex));
}
