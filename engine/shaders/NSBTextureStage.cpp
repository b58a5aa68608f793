/*
 * Keeps the settings of one texture stage, stores them in NSB records and applies them to a
 * renderer stage. Each state group is optional in memory and in the record, where a presence word
 * tells whether one follows. SaveBinary and LoadBinary must handle the fields in the same order,
 * and MinRecordSize must agree with both, because the records carry no field marks.
 */
#include "engine/shaders/NSBTextureStage.h"

#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSBStream.h"

#include <cstring>
#include <memory>

namespace {

// An optional state group: a presence word, then the group record.
bool NSBLoadOptionalGroup(NiByteStream& kStream, NSBStateGroup*& pkGroup)
{
    uint32_t uiPresent = 0;
    if (!NSBReadU32(kStream, uiPresent))
        return false;
    // The held group is dropped before the new one is read, so a stored absence and a failed read
    // both leave null.
    delete pkGroup;
    pkGroup = nullptr;
    if (!uiPresent)
        return true;
    // Frees the partly filled group when its record cannot be read.
    std::unique_ptr<NSBStateGroup> spGroup(new NSBStateGroup);
    if (!spGroup->LoadBinary(kStream))
        return false;
    pkGroup = spGroup.release();
    return true;
}

bool NSBSaveOptionalGroup(NiByteStream& kStream, const NSBStateGroup* pkGroup)
{
    NSBWriteU32(kStream, pkGroup ? 1 : 0);
    return !pkGroup || pkGroup->SaveBinary(kStream);
}

constexpr float kNSBIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

NSBTextureStage::NSBTextureStage()
    : m_pcName(nullptr), m_uiStage(0), m_uiTextureFlags(0), m_pkStageGroup(nullptr), m_pkSamplerGroup(nullptr),
      m_usObjTextureFlags(0), m_bUseTextureTransform(false), m_uiTransformFlags(0), m_pcGlobalName(nullptr)
{
    // Without a stored or assigned matrix the coordinates pass through unchanged.
    memcpy(m_afTransform, kNSBIdentity, sizeof(m_afTransform));
}

NSBTextureStage::~NSBTextureStage()
{
    NiFreeBytes(m_pcName);
    NiFreeBytes(m_pcGlobalName);
    delete m_pkStageGroup;
    delete m_pkSamplerGroup;
}

bool NSBTextureStage::SetName(const char* pcName)
{
    return NSBAssignText(m_pcName, pcName);
}

bool NSBTextureStage::SetGlobalName(const char* pcName)
{
    return NSBAssignText(m_pcGlobalName, pcName);
}

void NSBTextureStage::SetTextureTransformation(const float* pfMatrix)
{
    // Copies 64 bytes, so the argument must point to 16 floats.
    memcpy(m_afTransform, pfMatrix, sizeof(m_afTransform));
}

NSBStateGroup* NSBTextureStage::GetTextureStageGroup()
{
    // A group created here is saved as present even if it stays empty; the Peek methods look
    // without creating one.
    if (!m_pkStageGroup)
        m_pkStageGroup = new NSBStateGroup;
    return m_pkStageGroup;
}

NSBStateGroup* NSBTextureStage::GetSamplerGroup()
{
    if (!m_pkSamplerGroup)
        m_pkSamplerGroup = new NSBStateGroup;
    return m_pkSamplerGroup;
}

bool NSBTextureStage::SetupTextureStage(NiD3DStage& kStage) const
{
    kStage.SetStage(m_uiStage);
    kStage.SetTextureTransformFlags(m_uiTransformFlags, m_pcGlobalName);
    NiD3DStageStateGroup* pkGroup = kStage.GetStageStateGroup();
    if (pkGroup) {
        // Empty groups are left out on purpose: SetupTextureStageGroup answers false for them,
        // which would fail the whole stage. The sampler group below needs the same test, and both
        // fill the same renderer group.
        if (m_pkStageGroup && m_pkStageGroup->GetStateCount() && !m_pkStageGroup->SetupTextureStageGroup(*pkGroup))
            return false;
        if (m_pkSamplerGroup && m_pkSamplerGroup->GetStateCount() && !m_pkSamplerGroup->SetupSamplerGroup(*pkGroup))
            return false;
    }
    // D3DMATRIX holds 16 floats, the same 64 bytes as m_afTransform. The matrix is passed on
    // whatever m_bUseTextureTransform says.
    D3DMATRIX kMatrix;
    memcpy(&kMatrix, m_afTransform, sizeof(m_afTransform));
    kStage.SetTextureTransformation(kMatrix);
    return true;
}

// Texts count with their length word alone and groups with their presence word: 4 + 4 + 4 + 8 + 4
// + 64 + 4 + 4 = 96, and the object flags make 100.
uint32_t NSBTextureStage::MinRecordSize()
{
    // Name, stage, flags, two presence words, transform flag, 16 floats, transform flags,
    // global name, and the object flags from 0x00010009.
    return NSBGetReadVersion() >= 0x00010009 ? 100 : 96;
}

bool NSBTextureStage::SaveBinary(NiByteStream& kStream) const
{
    NSBSaveString(kStream, m_pcName);
    NSBWriteU32(kStream, m_uiStage);
    NSBWriteU32(kStream, m_uiTextureFlags);
    if (!NSBSaveOptionalGroup(kStream, m_pkStageGroup) || !NSBSaveOptionalGroup(kStream, m_pkSamplerGroup))
        return false;
    NSBWriteBool(kStream, m_bUseTextureTransform);
    NSBWriteFloats(kStream, m_afTransform, 16);
    NSBWriteU32(kStream, m_uiTransformFlags);
    NSBSaveString(kStream, m_pcGlobalName);
    // Written without a version test, so saved records have the layout of 0x00010009 and later.
    NSBWriteU32(kStream, m_usObjTextureFlags);
    return true;
}

// Fields are replaced as they are read, so after a failure the stage holds a mix of new and old
// values.
bool NSBTextureStage::LoadBinary(NiByteStream& kStream)
{
    unsigned int uiSize = 0;
    if (!NSBLoadString(kStream, m_pcName, uiSize) || !NSBReadU32(kStream, m_uiStage) ||
        !NSBReadU32(kStream, m_uiTextureFlags) || !NSBLoadOptionalGroup(kStream, m_pkStageGroup) ||
        !NSBLoadOptionalGroup(kStream, m_pkSamplerGroup) || !NSBReadBool(kStream, m_bUseTextureTransform) ||
        !NSBReadFloats(kStream, m_afTransform, 16) || !NSBReadU32(kStream, m_uiTransformFlags) ||
        !NSBLoadString(kStream, m_pcGlobalName, uiSize))
        return false;
    // For older records the object flags keep their present value, which is 0 in a new stage.
    if (NSBGetReadVersion() >= 0x00010009) {
        uint32_t uiObjectFlags = 0;
        if (!NSBReadU32(kStream, uiObjectFlags))
            return false;
        m_usObjTextureFlags = static_cast<uint16_t>(uiObjectFlags & 0xFFFF);
    }
    return true;
}
