/*
 * Holds the frame's camera as a plain pointer from StartAccumulating to EndAccumulating, so the
 * camera must stay alive between the two calls.
 */
#include "engine/system/NiAccumulator.h"

NI_DEFINE_CLASS(NiAccumulator, NiObject)

NiAccumulator::NiAccumulator() : m_pkCamera(nullptr)
{
}

NiAccumulator::~NiAccumulator() = default;

void NiAccumulator::StartAccumulating(const NiCamera* pkCamera)
{
    m_pkCamera = pkCamera;
}

void NiAccumulator::EndAccumulating()
{
    m_pkCamera = nullptr;
}

void NiAccumulator::CopyMembers(NiAccumulator* pkDest, NiCopyContext& kContext)
{
    NiObject::CopyMembers(pkDest, kContext);
}
