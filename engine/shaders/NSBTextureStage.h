/*
 * Declares a record that is filled through its setters or LoadBinary and then handed to the
 * renderer by SetupTextureStage or written by SaveBinary. It owns its two texts and two state
 * groups, and its destructor releases them.
 */
#pragma once
// One Direct3D texture stage of a pass: the texture it samples (by the texture flags or an
// effect's object flags), its texture-stage and sampler states and its coordinate transform.

#include "engine/system/NiMemory.h"

#include <cstdint>

class NiByteStream;
class NiD3DStage;
class NSBStateGroup;

class NSBTextureStage : public NiMemObject
{
public:
    // Texture flags.
    static constexpr uint32_t TEX_USEMAPINDEX = 0x10000000;
    // Each mask is applied before its shift. Flags of 0x02300001 give source 0x02000000 >> 24 = 2,
    // map 0x00300000 >> 20 = 3 and index 1.
    static constexpr uint32_t TEX_SOURCE_MASK = 0x0F000000;
    static constexpr uint32_t TEX_SOURCE_SHIFT = 24;
    static constexpr uint32_t TEX_MAP_MASK = 0x00F00000;
    static constexpr uint32_t TEX_MAP_SHIFT = 20;
    static constexpr uint32_t TEX_INDEX_MASK = 0x0000FFFF;

    NSBTextureStage();
    ~NSBTextureStage();
    // A member-wise copy would free the texts and groups twice.
    NSBTextureStage(const NSBTextureStage&) = delete;
    NSBTextureStage& operator=(const NSBTextureStage&) = delete;

    const char* GetName() const { return m_pcName; }
    bool SetName(const char* pcName);
    uint32_t GetStage() const { return m_uiStage; }
    void SetStage(uint32_t uiStage) { m_uiStage = uiStage; }
    uint32_t GetTextureFlags() const { return m_uiTextureFlags; }
    void SetTextureFlags(uint32_t uiFlags) { m_uiTextureFlags = uiFlags; }
    uint16_t GetObjTextureFlags() const { return m_usObjTextureFlags; }
    void SetObjTextureFlags(uint16_t usFlags) { m_usObjTextureFlags = usFlags; }
    // Stored and saved only; SetupTextureStage does not consult it.
    bool GetUseTextureTransformation() const { return m_bUseTextureTransform; }
    void SetUseTextureTransformation(bool bUse) { m_bUseTextureTransform = bUse; }
    const float* GetTextureTransformation() const { return m_afTransform; }
    void SetTextureTransformation(const float* pfMatrix);
    uint32_t GetTextureTransformFlags() const { return m_uiTransformFlags; }
    void SetTextureTransformFlags(uint32_t uiFlags) { m_uiTransformFlags = uiFlags; }
    const char* GetGlobalName() const { return m_pcGlobalName; }
    bool SetGlobalName(const char* pcName);

    // Created empty on first use.
    NSBStateGroup* GetTextureStageGroup();
    NSBStateGroup* GetSamplerGroup();
    // Null while no group was requested or loaded; the stage keeps ownership.
    NSBStateGroup* PeekTextureStageGroup() const { return m_pkStageGroup; }
    NSBStateGroup* PeekSamplerGroup() const { return m_pkSamplerGroup; }

    // Fills the renderer's stage: number, transform flags and global, states and matrix.
    bool SetupTextureStage(NiD3DStage& kStage) const;

    bool SaveBinary(NiByteStream& kStream) const;
    bool LoadBinary(NiByteStream& kStream);

    // A function rather than a constant, because the size depends on the version set by
    // NSBSetReadVersion.
    static uint32_t MinRecordSize();

private:
    // Null stands for no name, since an empty text is stored as null too.
    char* m_pcName;
    uint32_t m_uiStage;
    uint32_t m_uiTextureFlags;
    NSBStateGroup* m_pkStageGroup;
    NSBStateGroup* m_pkSamplerGroup;
    // Takes a full 32-bit word in the record, of which the low 16 bits are kept on loading.
    uint16_t m_usObjTextureFlags;
    bool m_bUseTextureTransform;
    float m_afTransform[16];
    uint32_t m_uiTransformFlags;
    char* m_pcGlobalName;
};
