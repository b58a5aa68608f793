#pragma once
// Constant maps: the entries that name a program's shader constants (a register range, or a
// variable name in compiled programs) and say where each value comes from. The pass runs a
// map before each draw; the map hands every entry's value to its program.

#include "engine/scene/NiSkinPartition.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

class NiBoundSphere;
class NiD3DShaderProgram;
class NiDX9GeometryBufferSet;
class NiDynamicEffectState;
class NiGeometry;
class NiPropertyState;
class NiSkinInstance;
class NiTransform;

// Mapping codes of predefined entries that the programs treat apart: bone palettes are laid
// out for the registers already.
struct NiD3DDefinedMapping
{
    enum : unsigned int
    {
        BoneMatrix3 = 0x21,
        BoneMatrix4 = 0x22,
        SkinBoneMatrix3 = 0x23,
        SkinBoneMatrix4 = 0x24,
    };
};

class NiD3DConstantEntry : public NiRefObject
{
public:
    // Kinds (flag bits 28-31).
    static constexpr unsigned int SCE_KIND_MASK = 0xF0000000u;
    static constexpr unsigned int SCE_KIND_CONSTANT = 0x10000000u;
    static constexpr unsigned int SCE_KIND_DEFINED = 0x20000000u;
    static constexpr unsigned int SCE_KIND_ATTRIBUTE = 0x30000000u;
    static constexpr unsigned int SCE_KIND_GLOBAL = 0x40000000u;
    static constexpr unsigned int SCE_KIND_OPERATOR = 0x50000000u;
    static constexpr unsigned int SCE_KIND_OBJECT = 0x60000000u;
    // Attribute types (flag bits 0-7).
    enum AttribType : unsigned int
    {
        ATTRIB_TYPE_UNDEFINED = 0,
        ATTRIB_TYPE_BOOL = 1,
        ATTRIB_TYPE_STRING = 2,
        ATTRIB_TYPE_UNSIGNEDINT = 3,
        ATTRIB_TYPE_FLOAT = 4,
        ATTRIB_TYPE_POINT2 = 5,
        ATTRIB_TYPE_POINT3 = 6,
        ATTRIB_TYPE_POINT4 = 7,
        ATTRIB_TYPE_MATRIX3 = 8,
        ATTRIB_TYPE_MATRIX4 = 9,
        ATTRIB_TYPE_COLOR = 10,
        ATTRIB_TYPE_TEXTURE = 11,
    };
    static constexpr unsigned int NO_REGISTER = 0xFFFFFFFFu;

    NiD3DConstantEntry();
    ~NiD3DConstantEntry() override;

    const char* GetKey() const { return m_pcKey; }
    void SetKey(const char* pcKey);
    const char* GetVariableName() const { return m_pcVariableName; }
    void SetVariableName(const char* pcName);
    // With bCopy the bytes go into a buffer of the entry's own, else only the pointer is kept.
    bool SetData(unsigned int uiSize, unsigned int uiStride, const void* pvData, bool bCopy);

    unsigned int GetShaderMap() const { return m_uiShaderMap; }
    void SetShaderMap(unsigned int uiMap) { m_uiShaderMap = uiMap; }
    unsigned int GetFlags() const { return m_uiFlags; }
    void SetFlags(unsigned int uiFlags) { m_uiFlags = uiFlags; }
    unsigned int GetAttributeType() const { return m_uiFlags & 0xFF; }
    unsigned int GetKind() const { return m_uiFlags & SCE_KIND_MASK; }
    unsigned int GetExtra() const { return m_uiExtra; }
    void SetExtra(unsigned int uiExtra) { m_uiExtra = uiExtra; }
    unsigned int GetShaderRegister() const { return m_uiShaderRegister; }
    void SetShaderRegister(unsigned int uiRegister) { m_uiShaderRegister = uiRegister; }
    unsigned int GetRegisterCount() const { return m_uiRegisterCount; }
    void SetRegisterCount(unsigned int uiCount) { m_uiRegisterCount = uiCount; }
    unsigned int GetDataSize() const { return m_uiDataSize; }
    unsigned int GetDataStride() const { return m_uiDataStride; }
    const void* GetDataSource() const { return m_pvDataSource; }

private:
    char* m_pcKey;
    unsigned int m_uiShaderMap;
    unsigned int m_uiFlags;
    unsigned int m_uiExtra;
    unsigned int m_uiShaderRegister;
    unsigned int m_uiRegisterCount;
    char* m_pcVariableName;
    unsigned int m_uiDataSize;
    unsigned int m_uiDataStride;
    const void* m_pvDataSource;
    bool m_bOwnData;
};

typedef NiRefHandle<NiD3DConstantEntry> NiD3DConstantEntryPtr;

class NiD3DShaderConstantMap : public NiRefObject
{
public:
    // The name of the geometry's record of attribute constants ("__WBT_SCMData" from the
    // renderer library's start-up; null after its shutdown).
    static const char* GetSCMExtraDataName();
    static void SetSCMExtraDataName(const char* pcName);

    // Writes the map's constants for one draw of a pass; 0 on success.
    virtual unsigned int SetShaderConstants(NiD3DShaderProgram* pkProgram, NiGeometry* pkGeometry,
                                            const NiSkinInstance* pkSkin, const NiSkinPartition::Partition* pkPartition,
                                            NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                            const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                            const NiBoundSphere& kWorldBound, unsigned int uiPass) = 0;
};

typedef NiRefHandle<NiD3DShaderConstantMap> NiD3DShaderConstantMapPtr;
