/*
 * Holds a reference-counted shader description that is filled either piece by piece, through the
 * setters, the Add methods and the lookups with bCreate, or in one go by LoadBinary. A filled
 * shader can be written out with SaveBinary or turned into a renderer shader with GetD3DShader.
 * The version ranges only grow as versions are added, and the platform flags only gain bits.
 * Choosing an implementation works from an NSBRendererLimits value, so the choice can also be made
 * from numbers alone, without a renderer.
 */
#pragma once
// One shader of the binary shader library as an NSB file stores it and the NSF compiler builds
// it: named implementations (by index), material and global attributes, vertex packing
// definitions by name, scene objects and user data. Makes the renderer's binary shader from the
// implementation the hardware can run best.

#include "engine/shaders/NSBUserDefinedDataSet.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <cstdint>
#include <vector>

// Forward declarations are enough because this header uses these types only through pointers and
// handles. Code that calls into them or converts their pointers needs the full headers, as
// NSBShaderLib.cpp does to return a NiBinaryShader as a NiShader.
class NiBinaryShader;
class NiByteStream;
class NiDX9Renderer;
class NiShaderInfo;
class NSBAttributeList;
class NSBImplementation;
class NSBPackingDef;

NI_DECLARE_HANDLE(NSBShader);

// What a renderer offers: per kind maximum, minimum and requested version.
struct NSBRendererLimits
{
    // Everything starts at zero, so a caller that fills the struct by hand must set each kind it
    // wants considered.
    uint32_t m_uiMaxPS = 0, m_uiMinPS = 0, m_uiPS = 0;
    uint32_t m_uiMaxVS = 0, m_uiMinVS = 0, m_uiVS = 0;
    uint32_t m_uiMaxUser = 0, m_uiMinUser = 0, m_uiUser = 0;
    uint32_t m_uiPlatform = 0;
    bool m_bSoftwareVP = false;
};

class NSBShader : public NiRefObject
{
public:
    static constexpr uint32_t NSB_VERSION = 0x00010010;
    // Lies past the end of an implementation array of any realistic size, so GetImplementationAt
    // answers it with null.
    static constexpr uint32_t INVALID_INDEX = 0xFFFFFFFF;

    struct ObjectEntry : public NiMemObject
    {
        ~ObjectEntry();
        char* m_pcName = nullptr;
        uint32_t m_uiType = 0;
        uint32_t m_uiIndex = 0;
    };

    typedef NiBinaryShader* (*CreateNiBinaryShaderCallback)(const char* pcClassName);

    NSBShader();
    ~NSBShader() override;

    const char* GetName() const { return m_pcName; }
    bool SetName(const char* pcName);
    const char* GetDescription() const { return m_pcDescription; }
    bool SetDescription(const char* pcDescription);

    // The three version methods can be called in any order and with repeats: a version already
    // inside the range changes nothing.
    void AddPixelShaderVersion(uint32_t uiVersion) { Widen(m_uiMinPS, m_uiMaxPS, uiVersion); }
    void AddVertexShaderVersion(uint32_t uiVersion) { Widen(m_uiMinVS, m_uiMaxVS, uiVersion); }
    void AddUserVersion(uint32_t uiVersion) { Widen(m_uiMinUser, m_uiMaxUser, uiVersion); }
    // Flags are combined with OR, so adding 0x2 to 0x1 gives 0x3 and no call here can take a bit
    // away.
    void AddPlatformFlags(uint32_t uiFlags) { m_uiPlatformFlags |= uiFlags; }
    uint32_t GetMinPixelShaderVersion() const { return m_uiMinPS; }
    uint32_t GetMaxPixelShaderVersion() const { return m_uiMaxPS; }
    uint32_t GetMinVertexShaderVersion() const { return m_uiMinVS; }
    uint32_t GetMaxVertexShaderVersion() const { return m_uiMaxVS; }
    uint32_t GetMinUserVersion() const { return m_uiMinUser; }
    uint32_t GetMaxUserVersion() const { return m_uiMaxUser; }
    uint32_t GetPlatformFlags() const { return m_uiPlatformFlags; }

    NSBUserDefinedDataSet* GetUserDefinedDataSet() const { return m_spUserData; }
    // The shader keeps the set through a handle, while the getter hands out a plain pointer. A
    // caller that needs the set for longer than the shader holds it must take its own handle.
    void SetUserDefinedDataSet(NSBUserDefinedDataSet* pkSet) { m_spUserData = pkSet; }
    NSBAttributeList* GetGlobalAttributeList() const { return m_pkGlobalAttributes; }
    NSBAttributeList* GetAttributeList() const { return m_pkAttributes; }

    // The definition of that name; with bCreate a missing one is made and kept.
    NSBPackingDef* GetPackingDef(const char* pcName, bool bCreate);
    uint32_t GetPackingDefCount() const { return static_cast<uint32_t>(m_kPackingDefs.size()); }
    // The definitions in the order of the 37-bucket table (the order they are written in).
    void GetPackingDefsInTableOrder(std::vector<NSBPackingDef*>& kOut) const;

    NSBImplementation* GetImplementationByName(const char* pcName) const;
    NSBImplementation* GetImplementation(const char* pcName, bool bCreate, uint32_t uiIndex);
    // Safe to call with an index outside the array, which gives null. Callers must test the
    // result, since a slot that itself holds null looks the same as an index past the end.
    NSBImplementation* GetImplementationAt(uint32_t uiIndex) const
    {
        return uiIndex < m_kImplementations.size() ? m_kImplementations[uiIndex] : nullptr;
    }
    // This is the bound for walking the slots with GetImplementationAt; GetImplementationCount is
    // a separate figure and should not replace it in such a loop.
    uint32_t GetImplementationArraySize() const { return static_cast<uint32_t>(m_kImplementations.size()); }
    uint32_t GetImplementationCount() const;

    bool AddObject(const char* pcName, uint32_t uiType, uint32_t uiIndex);
    const ObjectEntry* GetObjectByName(const char* pcName) const;
    uint32_t GetObjectCount() const { return static_cast<uint32_t>(m_kObjects.size()); }

    NiShaderInfo* GetShaderInfo();
    NiBinaryShader* GetD3DShader(NiDX9Renderer* pkRenderer, uint32_t uiImplementation);
    NSBImplementation* GetBestImplementation(NiDX9Renderer* pkRenderer);
    // Takes the limits as plain data, so an implementation can be picked for a described device
    // when no renderer exists.
    NSBImplementation* GetBestImplementation(const NSBRendererLimits& kLimits);
    static uint32_t RateImplementation(NSBImplementation* pkImplementation, const NSBRendererLimits& kLimits);
    static void ReadRendererLimits(NiDX9Renderer* pkRenderer, NSBRendererLimits& kLimits);
    bool RegisterGlobalTextures(NiDX9Renderer* pkRenderer, NSBImplementation* pkImplementation);
    bool ReleaseGlobalTextures(NiDX9Renderer* pkRenderer, NSBImplementation* pkImplementation);

    bool SaveBinary(NiByteStream& kStream, bool bSwap) const;
    bool SaveBinary(const char* pcPath) const;
    bool LoadBinary(NiByteStream& kStream);
    bool LoadBinary(const char* pcPath);
    static uint32_t GetReadVersion();

    static NiBinaryShader* DefaultCreateNiBinaryShader(const char* pcClassName);
    // The callback is static, hence shared by all shaders in the process: replacing it affects
    // shaders that already exist as well as new ones.
    static void SetCreateNiBinaryShaderCallback(CreateNiBinaryShaderCallback pfnCallback);
    static CreateNiBinaryShaderCallback GetCreateNiBinaryShaderCallback();

private:
    static void Widen(uint32_t& uiMin, uint32_t& uiMax, uint32_t uiVersion)
    {
        // Two separate tests rather than an else, because one version may have to move both ends.
        // If the range starts inverted, with the minimum above the maximum, the first version
        // added becomes both. After that a range of 2 to 3 given 1 becomes 1 to 3, and given 2
        // stays as it is.
        if (uiVersion < uiMin)
            uiMin = uiVersion;
        if (uiVersion > uiMax)
            uiMax = uiVersion;
    }
    bool WriteRecord(NiByteStream& kStream) const;
    bool ReadRecord(NiByteStream& kStream);
    void TakeRequirements(NSBImplementation* pkImplementation);

    char* m_pcName;
    char* m_pcDescription;
    uint32_t m_uiMinPS, m_uiMaxPS;
    uint32_t m_uiMinVS, m_uiMaxVS;
    uint32_t m_uiMinUser, m_uiMaxUser;
    uint32_t m_uiPlatformFlags;
    NSBUserDefinedDataSetPtr m_spUserData;
    NSBAttributeList* m_pkGlobalAttributes;
    NSBAttributeList* m_pkAttributes;
    std::vector<ObjectEntry*> m_kObjects;
    std::vector<NSBPackingDef*> m_kPackingDefs;
    std::vector<NSBImplementation*> m_kImplementations;
    NiRefHandle<NiShaderInfo> m_spShaderInfo;
};

// The bucket of a packing-definition name in the 37-bucket table.
uint32_t NSBPackingDefBucket(const char* pcName);
