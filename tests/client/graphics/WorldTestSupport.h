/*
 * Replaces the engine's shader lookup for as long as a TestShaderLibrary object lives, so a test
 * can run renderer code and then look at what it did. The constructor installs the object as the
 * registry instance and registers the global constants, and the destructor undoes both. In
 * between, lookups go to a map of prepared shaders, and Global reads back a constant.
 * SetWorldOptions and MakeSquare do not depend on the library and can be used in any order with
 * it.
 */
#pragma once
// What the world renderer tests share: a test shader library that hands out plain shaders by
// name and implementation (so the renderer draws them with its default pipeline) and keeps the
// global constants the world renderer sets, shapes with the properties the accumulator reads,
// and the game options the renderer consults.

#include "client/app/OptionFiles.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiShader.h"
#include "engine/system/NiShaderRegistry.h"

#include <map>
#include <string>
#include <vector>

namespace talveri::test {

// A shader registry of a test: no shader versions and no program folders.
class StubShaderRegistry : public NiShaderRegistry
{
public:
    // Both halves of a version and the version built from them are 0, whatever is asked for.
    unsigned int GetPixelShaderMinorVersion(unsigned int) const override { return 0; }
    unsigned int GetPixelShaderMajorVersion(unsigned int) const override { return 0; }
    unsigned int MakePixelShaderVersion(unsigned int, unsigned int) const override { return 0; }
    unsigned int GetVertexShaderMinorVersion(unsigned int) const override { return 0; }
    unsigned int GetVertexShaderMajorVersion(unsigned int) const override { return 0; }
    unsigned int MakeVertexShaderVersion(unsigned int, unsigned int) const override { return 0; }
    const char* GetPlatformName() const override { return "test"; }
    // Null as the first folder ends a walk over the program folders before it starts, and the
    // three calls that change the list report failure.
    const char* GetFirstProgramDirectory(NiListNode*&) override { return nullptr; }
    const char* GetNextProgramDirectory(NiListNode*&) override { return nullptr; }
    bool AddProgramDirectory(const char*) override { return false; }
    bool RemoveProgramDirectory(const char*) override { return false; }
    bool RemoveAllProgramDirectories() override { return false; }
};

// The shaders of the world renderer's shader library, each implementation its own object.
class TestShaderLibrary : public StubShaderRegistry
{
public:
    // The registry in place before is read in the initializer, ahead of SetInstance, because
    // afterwards GetInstance would give this object and the destructor could not put the old one
    // back.
    TestShaderLibrary() : m_pkPrevious(GetInstance())
    {
        SetInstance(this);
        // A D3D registry that already exists is used as it is. Only one created here is marked as
        // owned, so the destructor does not destroy a registry that somebody else set up.
        if (!NiD3DShaderRegistry::GetD3DInstance()) {
            NiD3DShaderRegistry::CreateD3DShaderRegistry();
            m_bOwnD3D = true;
        }
        // Fifteen names with implementations 0 to 39 make 600 shaders. A name that is not listed,
        // or implementation 40 and up, is not found.
        for (const char* pcName : {"ZEV_Blender", "ZEV_BlenderS", "ZEV_RGB_BlenderS", "ZEV_SkinningDX",
                                   "ZEV_Skinning", "ZEV_Effecter", "ZEV_Sky", "ZEV_String", "ZEV_Glow",
                                   "ZEV_Shadow", "ZEV_ShadowSkin", "ZEV_ScreenBright", "ZEV_Fogmap",
                                   "ZEV_LensFlare", "ZEV_Other"}) {
            for (unsigned int ui = 0; ui < 40; ++ui) {
                NiShaderPtr spShader = new NiShader;
                spShader->SetName(pcName);
                spShader->SetImplementation(ui);
                m_kShaders[Key(pcName, ui)] = spShader;
            }
        }
        // Sixteen floats, 64 bytes, is the size each constant below is registered with.
        const float afZero[16] = {};
        for (const char* pcName :
             {"ZEV_FogValue", "ZEV_ShadowWVP", "ZEV_DepthValue", "ZEV_GlayScale_Coefficient",
              "ZEV_GlayScale_Coefficient_Under", "ZEV_GlayScale_Coefficient_Over", "ZEV_Glow_Tex1", "ZEV_Glow_Tex2",
              "ZEV_Glow_Tex3", "ZEV_Glow_Tex4", "ZEV_Glow_Tex5", "ZEV_Glow_Tex6", "ZEV_Glow_Tex7", "ZEV_Glow_Tex8",
              "ZEV_Glow_Weight1", "ZEV_Glow_Weight2", "ZEV_Glow_Weight3", "ZEV_Glow_Weight4", "ZEV_Glow_Weight5",
              "ZEV_Glow_Weight6", "ZEV_Glow_Weight7", "ZEV_Glow_Weight8"}) {
            NiD3DShaderRegistry::RegisterGlobalVariable(pcName, 0, sizeof(afZero), afZero);
            // The names are kept so that the destructor releases exactly the constants registered
            // here.
            m_kGlobals.push_back(pcName);
        }
    }
    ~TestShaderLibrary() override
    {
        // The constants are released while the D3D registry still exists, and the registry goes
        // after them if it is owned. Libraries that overlap must end in reverse order of creation,
        // since each one restores the instance it found.
        for (const std::string& kName : m_kGlobals)
            NiD3DShaderRegistry::ReleaseGlobalVariable(kName.c_str());
        if (m_bOwnD3D)
            NiD3DShaderRegistry::DestroyD3DShaderRegistry();
        SetInstance(m_pkPrevious);
    }

    NiShader* RetrieveShader(const char* pcName, unsigned int uiImplementation, bool) override
    {
        // The map keeps its reference, so the raw pointer is good only while the library lives.
        // The last parameter has no effect on the lookup.
        auto kFound = m_kShaders.find(Key(pcName, uiImplementation));
        return kFound == m_kShaders.end() ? nullptr : kFound->second.Get();
    }
    NiShader* FindShader(const char* pcName, unsigned int uiImplementation) override
    {
        return RetrieveShader(pcName, uiImplementation, false);
    }
    bool Do_AttachShaderByName(NiGeometry* pkGeometry, const char* pcName, unsigned int uiImplementation) override
    {
        // The shader is looked up before the geometry is touched, so after a false result the
        // geometry still has the shader it had.
        NiShader* pkShader = RetrieveShader(pcName, uiImplementation, false);
        if (!pkShader)
            return false;
        pkGeometry->SetShader(pkShader);
        return true;
    }

    // The floats last set into a global constant.
    static std::vector<float> Global(const char* pcName)
    {
        // An unknown name or a constant without data gives an empty vector. Otherwise the byte
        // size is turned into a count, so 64 bytes come back as 16 floats.
        unsigned int uiSize = 0;
        const void* pvData = nullptr;
        if (!NiD3DShaderRegistry::GetGlobalVariable(pcName, uiSize, pvData) || !pvData)
            return {};
        const float* pfData = static_cast<const float*>(pvData);
        return std::vector<float>(pfData, pfData + uiSize / sizeof(float));
    }

private:
    static std::string Key(const char* pcName, unsigned int ui)
    {
        // The mark between name and number keeps keys apart: "a1" with 2 is "a1#2" and "a" with 12
        // is "a#12". A null name counts as an empty one.
        return std::string(pcName ? pcName : "") + "#" + std::to_string(ui);
    }

    NiShaderRegistry* m_pkPrevious;
    bool m_bOwnD3D = false;
    std::map<std::string, NiShaderPtr> m_kShaders;
    std::vector<std::string> m_kGlobals;
};

// The game options the renderer reads every frame.
inline void SetWorldOptions(bool bFog, bool bGlow, bool bDrawSky, bool bQuake)
{
    // Nothing here puts the earlier values back, so a test that depends on these options sets them
    // itself.
    GetInsideOptions().SetBool("Fog", bFog);
    GetInsideOptions().SetBool("Glow", bGlow);
    GetInsideOptions().SetBool("DrawSky", bDrawSky);
    GetInsideOptions().SetBool("WindowQuake", bQuake);
}

// A square of two triangles at the given centre, facing -x, with the size given.
inline NiTriShape* MakeSquare(const NiPoint3& kCentre, float fHalf = 5.0f, unsigned int uiVertices = 4)
{
    // The count must be 4 or 6, the two layouts the tables below cover. With centre (10, 0, 0) and
    // half size 5, the first corner is (10, -5, -5) and the third is (10, 5, 5).
    NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(uiVertices);
    const NiPoint3 akCorners[4] = {NiPoint3(0, -fHalf, -fHalf), NiPoint3(0, fHalf, -fHalf), NiPoint3(0, fHalf, fHalf),
                                   NiPoint3(0, -fHalf, fHalf)};
    // Six vertices: the two triangles of the quad, each with its own three corners.
    const int aiSix[6] = {0, 1, 2, 0, 2, 3};
    for (unsigned int i = 0; i < uiVertices; ++i)
        pkPoints[i] = kCentre + akCorners[uiVertices == 6 ? aiSix[i] : i];
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(6);
    // With four vertices the triangles share corners 0 and 2 through the index list. With six the
    // corners are already repeated in the points, so the list just counts up.
    const uint16_t ausFour[6] = {0, 1, 2, 0, 2, 3};
    const uint16_t ausSix[6] = {0, 1, 2, 3, 4, 5};
    for (unsigned int i = 0; i < 6; ++i)
        pusList[i] = uiVertices == 6 ? ausSix[i] : ausFour[i];
    auto* pkData = new NiTriShapeData(static_cast<uint16_t>(uiVertices), pkPoints, nullptr, nullptr, nullptr, 0,
                                      NiGeometryData::NBT_METHOD_NONE, 2, pusList);
    return new NiTriShape(pkData);
}

} // namespace talveri::test
