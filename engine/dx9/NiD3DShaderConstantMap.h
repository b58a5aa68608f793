#pragma once
// Constant maps: the entries that name a program's shader constants (a register range, or a
// variable name in compiled programs) and say where each value comes from. The pass runs a
// map before each draw; the map hands every entry's value to its program.
//
// The base holds the entries, adds and finds them, walks them for a draw and converts values;
// a form for one program type (the vertex form here, the pixel form of the binary shader
// library) supplies the setters that compute predefined, object and operator values and hand
// every value to the program.

#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <cstdint>
#include <vector>

class NiSharedString;

struct IDirect3DDevice9;
class NiBoundSphere;
class NiD3DShaderProgram;
class NiDX9GeometryBufferSet;
class NiDX9RenderStateCache;
class NiDX9Renderer;
class NiDynamicEffect;
class NiDynamicEffectState;
class NiExtraData;
class NiGeometry;
class NiPropertyState;
class NiSkinInstance;
class NiTransform;

// Mapping codes of predefined entries (the predefined name table's codes).
struct NiD3DDefinedMapping
{
    enum : unsigned int
    {
        Invalid = 0,
        Proj = 1,
        WorldViewProjTranspose = 24,
        SkinWorldView = 25,
        InvSkinWorldViewProjTranspose = 32,
        BoneMatrix3 = 0x21,
        BoneMatrix4 = 0x22,
        SkinBoneMatrix3 = 0x23,
        SkinBoneMatrix4 = 0x24,
        TexTransformBase = 37,
        InvTexTransformShaderTranspose = 68,
        LightPosWS = 69,
        LightDirOS = 72,
        MaterialDiffuse = 73,
        MaterialAmbient = 74,
        MaterialSpecular = 75,
        MaterialEmissive = 76,
        MaterialPower = 77,
        EyePos = 78,
        EyeDir = 79,
        TaylorSin = 80,
        TaylorCos = 81,
        Time = 82,
        SinTime = 83,
        CosTime = 84,
        TanTime = 85,
        TimeSinCosTan = 86,
        AmbientLight = 87,
        Count = 88,
    };
};

// Attribute codes of object entries (the object attribute table's codes).
struct NiD3DObjectMapping
{
    enum : unsigned int
    {
        Invalid = 0,
        Dimmer = 1,
        UndimmedAmbient = 2,
        UndimmedDiffuse = 3,
        UndimmedSpecular = 4,
        Ambient = 5,
        Diffuse = 6,
        Specular = 7,
        WorldPosition = 8,
        ModelPosition = 9,
        WorldDirection = 10,
        ModelDirection = 11,
        WorldTransform = 12,
        ModelTransform = 13,
        SpotAttenuation = 14,
        Attenuation = 15,
        WorldProjectionMatrix = 16,
        ModelProjectionMatrix = 17,
        WorldProjectionTranslation = 18,
        ModelProjectionTranslation = 19,
        WorldClippingPlane = 20,
        ModelClippingPlane = 21,
        TexCoordGen = 22,
        Count = 23,
    };
};

// Object types of object entries (flag bits 8-15).
struct NiD3DObjectType
{
    enum : unsigned int
    {
        Undefined = 0,
        GeneralLight = 1,
        PointLight = 2,
        DirectionalLight = 3,
        SpotLight = 4,
        EnvironmentMap = 5,
        ProjectedShadowMap = 6,
        ProjectedLightMap = 7,
        FogMap = 8,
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
    // Object type of object entries (flag bits 8-15).
    static constexpr unsigned int SCE_OBJECT_TYPE_MASK = 0x0000FF00u;
    static constexpr unsigned int SCE_OBJECT_TYPE_SHIFT = 8;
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
        ATTRIB_TYPE_COUNT = 12,
    };
    // Operator entries' extra word.
    static constexpr unsigned int SCE_OPERATOR_ENTRY1_MASK = 0x00000FFFu;
    static constexpr unsigned int SCE_OPERATOR_ENTRY2_MASK = 0x00FFF000u;
    static constexpr unsigned int SCE_OPERATOR_ENTRY2_SHIFT = 12;
    static constexpr unsigned int SCE_OPERATOR_INVERSE = 0x01000000u;
    static constexpr unsigned int SCE_OPERATOR_TRANSPOSE = 0x02000000u;
    static constexpr unsigned int SCE_OPERATOR_MASK = 0xF0000000u;
    static constexpr unsigned int SCE_OPERATOR_MULTIPLY = 0x10000000u;
    static constexpr unsigned int SCE_OPERATOR_DIVIDE = 0x20000000u;
    static constexpr unsigned int SCE_OPERATOR_ADD = 0x30000000u;
    static constexpr unsigned int SCE_OPERATOR_SUBTRACT = 0x40000000u;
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
    void SetAttributeType(unsigned int uiType) { m_uiFlags = (m_uiFlags & ~0xFFu) | (uiType & 0xFF); }
    unsigned int GetObjectType() const { return (m_uiFlags & SCE_OBJECT_TYPE_MASK) >> SCE_OBJECT_TYPE_SHIFT; }
    unsigned int GetKind() const { return m_uiFlags & SCE_KIND_MASK; }
    bool IsConstant() const { return GetKind() == SCE_KIND_CONSTANT; }
    bool IsDefined() const { return GetKind() == SCE_KIND_DEFINED; }
    bool IsAttribute() const { return GetKind() == SCE_KIND_ATTRIBUTE; }
    bool IsGlobal() const { return GetKind() == SCE_KIND_GLOBAL; }
    bool IsOperator() const { return GetKind() == SCE_KIND_OPERATOR; }
    bool IsObject() const { return GetKind() == SCE_KIND_OBJECT; }
    unsigned int GetExtra() const { return m_uiExtra; }
    void SetExtra(unsigned int uiExtra) { m_uiExtra = uiExtra; }
    unsigned int GetShaderRegister() const { return m_uiShaderRegister; }
    void SetShaderRegister(unsigned int uiRegister) { m_uiShaderRegister = uiRegister; }
    unsigned int GetRegisterCount() const { return m_uiRegisterCount; }
    void SetRegisterCount(unsigned int uiCount) { m_uiRegisterCount = uiCount; }
    unsigned int GetDataSize() const { return m_uiDataSize; }
    unsigned int GetDataStride() const { return m_uiDataStride; }
    const void* GetDataSource() const { return m_pvDataSource; }
    bool GetOwnsData() const { return m_bOwnData; }

    // A global entry's variable, held so that its current bytes are read at draw time.
    NiD3DShaderRegistry::GlobalVariable* GetGlobalVariable() const { return m_spGlobalVariable; }
    void SetGlobalVariable(NiD3DShaderRegistry::GlobalVariable* pkVariable) { m_spGlobalVariable = pkVariable; }

    // The registers a compiled program's constant table gave the entry's variable, remembered for
    // that table (by the stamp of its assignment to the program, which no other assignment
    // shares), so that the draws after the first skip the table's search by name. A new key or
    // variable name forgets them.
    struct NamedRegisters
    {
        uint64_t m_uiTableStamp = 0; // 0: nothing remembered
        unsigned int m_uiRegister = 0;
        unsigned int m_uiCount = 0;
        bool m_bDescribed = false; // whether the table described the constant
    };
    const NamedRegisters& GetNamedRegisters() const { return m_kNamedRegisters; }
    void SetNamedRegisters(const NamedRegisters& kRegisters) { m_kNamedRegisters = kRegisters; }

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
    NiRefHandle<NiD3DShaderRegistry::GlobalVariable> m_spGlobalVariable;
    NamedRegisters m_kNamedRegisters;
};

typedef NiRefHandle<NiD3DConstantEntry> NiD3DConstantEntryPtr;

class NiD3DShaderConstantMap : public NiRefObject
{
public:
    // Result codes (also kept as the map's last result).
    static constexpr unsigned int NISHADERERR_OK = 0;
    static constexpr unsigned int NISHADERERR_ENTRYNOTFOUND = 0x80000010u;
    static constexpr unsigned int NISHADERERR_DUPLICATEENTRYKEY = 0x80000020u;
    static constexpr unsigned int NISHADERERR_ENTRYNOTADDED = 0x80000030u;
    static constexpr unsigned int NISHADERERR_UNKNOWN_MAPPING = 0x80000040u;
    static constexpr unsigned int NISHADERERR_SETCONSTANTFAILED = 0x80000050u;
    static constexpr unsigned int NISHADERERR_DYNEFFECTNOTFOUND = 0x80000060u;
    // The result of an operator whose operands are missing or do not combine.
    static constexpr unsigned int OPERATOR_FAILED = 1;

    // The name of the geometry's record of attribute constants ("__WBT_SCMData" from the
    // renderer library's start-up; null after its shutdown).
    static const char* GetSCMExtraDataName();
    // The same name as the table holds it (null when there is none), for the lookup every draw makes.
    static const NiSharedString* GetSCMExtraDataSharedName();
    static void SetSCMExtraDataName(const char* pcName);
    // The time value of predefined time entries: a float extra data of this name.
    static const char* GetTimeExtraDataName() { return "WBT_UpdateTime"; }
    // The same name as the table holds it, from the renderer library's start-up to its shutdown
    // (null outside), so that the time entries of every draw find it without a table look-up.
    static const NiSharedString* GetTimeExtraDataSharedName();
    static void HoldTimeExtraDataName(bool bHold);

    // Whether object entries whose dynamic effect is missing are reported (false at start).
    static bool GetReportNonexistentDynamicEffects() { return ms_bReportMissingEffects; }
    static void SetReportNonexistentDynamicEffects(bool bReport) { ms_bReportMissingEffects = bReport; }

    // The name tables.
    // A predefined key "name_d" (one digit ending the key after the first underscore) is
    // split into name and suffix d; otherwise the suffix is 4.
    static bool LookUpPredefinedMapping(const char* pcKey, unsigned int& uiMapping, unsigned int& uiSuffix);
    static bool LookUpObjectMapping(const char* pcKey, unsigned int& uiMapping);
    // The attribute type a predefined key resolves to; 0 when the name is not in the table.
    static unsigned int GetPredefinedType(const char* pcKey);
    static bool IsObjectAttributeValid(unsigned int uiMapping, unsigned int uiObjectType);
    // The attribute type of a predefined code with its suffix (MATRIX3 or MATRIX4 for the
    // transforms, POINT4 for the vector codes).
    static unsigned int GetPredefinedAttributeType(unsigned int uiMapping, unsigned int uiSuffix);

    explicit NiD3DShaderConstantMap(NiDX9Renderer* pkRenderer);
    ~NiD3DShaderConstantMap() override;

    void DeleteSelf() override { delete this; }

    // The adds answer the result code (0 on success), also kept as the last result.
    virtual unsigned int AddEntry(const char* pcKey, unsigned int uiFlags, unsigned int uiExtra,
                                  unsigned int uiRegister, unsigned int uiCount, const char* pcVariableName,
                                  unsigned int uiSize, unsigned int uiStride, const void* pvData, bool bCopy);
    virtual unsigned int AddPredefinedEntry(const char* pcKey, unsigned int uiExtra, unsigned int uiRegister,
                                            const char* pcVariableName);
    virtual unsigned int AddAttributeEntry(const char* pcKey, unsigned int uiFlags, unsigned int uiExtra,
                                           unsigned int uiRegister, unsigned int uiCount, const char* pcVariableName,
                                           unsigned int uiSize, unsigned int uiStride, const void* pvData, bool bCopy);
    virtual unsigned int AddConstantEntry(const char* pcKey, unsigned int uiFlags, unsigned int uiExtra,
                                          unsigned int uiRegister, unsigned int uiCount, const char* pcVariableName,
                                          unsigned int uiSize, unsigned int uiStride, const void* pvData, bool bCopy);
    virtual unsigned int AddGlobalEntry(const char* pcKey, unsigned int uiFlags, unsigned int uiExtra,
                                        unsigned int uiRegister, unsigned int uiCount, const char* pcVariableName,
                                        unsigned int uiSize, unsigned int uiStride, const void* pvData, bool bCopy);
    virtual unsigned int AddOperatorEntry(const char* pcKey, unsigned int uiFlags, unsigned int uiExtra,
                                          unsigned int uiRegister, unsigned int uiCount, const char* pcVariableName);
    virtual unsigned int AddObjectEntry(const char* pcKey, unsigned int uiRegister, const char* pcVariableName,
                                        unsigned int uiObjectIndex, unsigned int uiObjectType);
    virtual unsigned int RemoveEntry(const char* pcKey);
    virtual NiD3DConstantEntry* GetEntry(const char* pcKey);
    virtual NiD3DConstantEntry* GetEntryAt(unsigned int uiIndex);

    // Writes the map's constants for one draw of a pass; true when any entry failed (the
    // rest are still set).
    virtual bool SetShaderConstants(NiD3DShaderProgram* pkProgram, NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                                    const NiSkinPartition::Partition* pkPartition, NiDX9GeometryBufferSet* pkBuffData,
                                    const NiPropertyState* pkState, const NiDynamicEffectState* pkEffects,
                                    const NiTransform& kWorld, const NiBoundSphere& kWorldBound, unsigned int uiPass,
                                    bool bGlobal = false);

    virtual unsigned int GetEntryIndex(const char* pcKey);
    virtual unsigned int InsertEntry(NiD3DConstantEntry* pkEntry);

    // The setters of a program type, from here on.
    virtual unsigned int SetupPredefinedEntry(NiD3DConstantEntry* pkEntry) = 0;
#define NI_D3D_CONSTANT_SETTER_ARGS                                                                                    \
    NiD3DShaderProgram *pkProgram, NiD3DConstantEntry *pkEntry, NiGeometry *pkGeometry, const NiSkinInstance *pkSkin,  \
        const NiSkinPartition::Partition *pkPartition, NiDX9GeometryBufferSet *pkBuffData,                             \
        const NiPropertyState *pkState, const NiDynamicEffectState *pkEffects, const NiTransform &kWorld,              \
        const NiBoundSphere &kWorldBound, unsigned int uiPass, bool bGlobal
    virtual unsigned int SetPredefinedConstant(NI_D3D_CONSTANT_SETTER_ARGS) = 0;
    virtual unsigned int SetConstantConstant(NI_D3D_CONSTANT_SETTER_ARGS) = 0;
    virtual unsigned int SetAttributeConstant(NI_D3D_CONSTANT_SETTER_ARGS) = 0;
    virtual unsigned int SetGlobalConstant(NI_D3D_CONSTANT_SETTER_ARGS) = 0;
    virtual unsigned int SetOperatorConstant(NI_D3D_CONSTANT_SETTER_ARGS) = 0;
    virtual unsigned int SetupObjectEntry(NiD3DConstantEntry* pkEntry) = 0;
    virtual unsigned int SetObjectConstant(NI_D3D_CONSTANT_SETTER_ARGS) = 0;

    unsigned int GetLastResult() const
    {
        return m_uiLastResult;
    }
    unsigned int GetEntryCount() const
    {
        return static_cast<unsigned int>(m_kEntries.size());
    }
    NiD3DShaderProgram* GetCurrentProgram() const
    {
        return m_pkCurrentProgram;
    }
    NiDX9Renderer* GetRenderer() const
    {
        return m_pkRenderer;
    }

    // A computed value: up to sixteen floats (integers and booleans as their bits) and the
    // registers they fill. A write never takes more registers than the value holds.
    struct Value
    {
        float m_afData[16];
        unsigned int m_uiRegisters;
    };

    // The registers a write of the entry takes: the override, else the entry's count (1 when
    // 0), never more than the value holds.
    static unsigned int ClampRegisters(const NiD3DConstantEntry* pkEntry, unsigned int uiOverride, const Value& kValue);

protected:
    // The 32-bit values of an attribute type (a boolean its byte) read from bytes (false when
    // fewer than the type needs) or from an extra data (as ConvertExtraData answers).
    static bool ReadTypedWords(unsigned int uiType, const void* pvData, unsigned int uiSize, uint32_t* puiWords);
    static unsigned int ReadExtraDataWords(unsigned int uiType, const NiExtraData* pkExtra, uint32_t* puiWords);
    // Value conversion. False: no value.
    // The entry's own data by its element count (data size / stride).
    static bool ConvertEntryData(const NiD3DConstantEntry* pkEntry, Value& kValue);
    // Bytes of the given attribute type (a global variable's or an entry's).
    static bool ConvertTypedData(unsigned int uiType, const void* pvData, unsigned int uiSize, Value& kValue);
    // An extra data read as the attribute type: 0 with a value; ENTRYNOTFOUND when it holds
    // fewer values than the type needs; UNKNOWN_MAPPING when it cannot give that type.
    static unsigned int ConvertExtraData(unsigned int uiType, const NiExtraData* pkExtra, Value& kValue);
    // A global entry's current bytes: its variable's, else its own data.
    static bool ConvertGlobalData(const NiD3DConstantEntry* pkEntry, Value& kValue);
    // The attribute entry's extra data: the record's match at the cursor, else by its key.
    static NiExtraData* FindAttributeExtraData(const NiD3DConstantEntry* pkEntry, NiGeometry* pkGeometry,
                                               unsigned int uiPass, bool bVertex);

    // The shared computations of predefined and object values. bHasValue false: nothing to
    // set. The result is the entry's result code when there is no value.
    struct DrawArgs
    {
        NiGeometry* m_pkGeometry;
        const NiSkinInstance* m_pkSkin;
        const NiSkinPartition::Partition* m_pkPartition;
        const NiPropertyState* m_pkState;
        const NiDynamicEffectState* m_pkEffects;
        const NiTransform* m_pkWorld;
        const NiBoundSphere* m_pkWorldBound;
    };
    unsigned int ComputePredefinedValue(const NiD3DConstantEntry* pkEntry, const DrawArgs& kArgs, Value& kValue,
                                        bool& bHasValue) const;
    // 0 or DYNEFFECTNOTFOUND (the defaults are in the value); ENTRYNOTFOUND for a mapping
    // outside the table.
    unsigned int ComputeObjectValue(const NiD3DConstantEntry* pkEntry, const DrawArgs& kArgs, Value& kValue) const;
    // An operator entry's value; OPERATOR_FAILED when operands are missing or do not combine.
    unsigned int ComputeOperatorValue(const NiD3DConstantEntry* pkEntry, const DrawArgs& kArgs, Value& kValue);
    // The operand of an operator: its attribute type and value; false when it loads nothing.
    bool LoadOperand(const NiD3DConstantEntry* pkEntry, const DrawArgs& kArgs, Value& kValue) const;
    static NiDynamicEffect* FindObjectEffect(const NiD3DConstantEntry* pkEntry, const NiDynamicEffectState* pkEffects);

    // The entry with its own key, flags and the common fields; null when no storage.
    NiD3DConstantEntry* MakeEntry(const char* pcKey, const char* pcVariableName);
    void ReleaseEntry(NiD3DConstantEntry* pkEntry);
    void ReportResult(const NiD3DConstantEntry* pkEntry, unsigned int uiResult) const;

    std::vector<NiD3DConstantEntryPtr> m_kEntries;
    NiD3DShaderProgram* m_pkCurrentProgram;
    unsigned int m_uiLastResult;
    IDirect3DDevice9* m_pkD3DDevice;
    NiDX9Renderer* m_pkRenderer;
    NiDX9RenderStateCache* m_pkRenderState;

    static bool ms_bReportMissingEffects;
};

typedef NiRefHandle<NiD3DShaderConstantMap> NiD3DShaderConstantMapPtr;

// The names the binary shader library uses.
typedef NiD3DConstantEntry NiD3DShaderConstantMapEntry;
inline bool LookupObjectMapping(const char* pcName, unsigned int& uiMapping) { return NiD3DShaderConstantMap::LookUpObjectMapping(pcName, uiMapping); }
inline bool IsObjectMappingValidForType(unsigned int uiMapping, unsigned int uiType) { return NiD3DShaderConstantMap::IsObjectAttributeValid(uiMapping, uiType); }
inline unsigned int GetPredefinedConstantType(const char* pcKey) { return NiD3DShaderConstantMap::GetPredefinedType(pcKey); }
inline unsigned int GetGlobalEntryAttributeType(unsigned int uiFlags) { return uiFlags & 0xFF; }
inline unsigned int GetObjectTypeFlags(unsigned int uiType) { return (uiType << NiD3DConstantEntry::SCE_OBJECT_TYPE_SHIFT) & NiD3DConstantEntry::SCE_OBJECT_TYPE_MASK; }
