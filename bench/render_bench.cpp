// The Direct3D 9 renderer's frame against its own device calls: 2,000 geometries (shapes and
// strips, four materials, one texture) drawn through the front ends with the default shader on
// the stand-in device, against the same frame's device-call sequence, recorded once from the
// call log, decoded once and replayed straight on the device (the table shows the renderer's
// own cost per draw call beside each ratio). The stand-in runs quiet while either side is
// timed, so the ratio measures the renderer rather than the recorder; both sides must leave the
// device in the same state. A second case draws the same geometries through one programmable
// pass (HLSL vertex and pixel programs, a declaration, and a vertex map of WorldViewProj, a
// material colour and time) against that frame's replay, and a third through a binary shader
// loaded from an NSB file the benchmark writes.

#include "bench/bench_pairs.h"
#include "engine/dx9/NiD3DProgramCreator.h"
#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DShader.h"
#include "engine/dx9/NiD3DShaderDeclaration.h"
#include "engine/dx9/NiD3DShaderProgramFactory.h"
#include "engine/dx9/NiD3DVertexShaderConstantMap.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9RendererLibrary.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/scene/NiTriStrips.h"
#include "engine/scene/NiTriStripsData.h"
#include "engine/shaders/NSBConstantMap.h"
#include "engine/shaders/NSBImplementation.h"
#include "engine/shaders/NSBPackingDef.h"
#include "engine/shaders/NSBPass.h"
#include "engine/shaders/NSBRequirements.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSBTextureStage.h"
#include "engine/shaders/NiBinaryShader.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiSourceTexture.h"
#include "platform/testing/d3d9.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace sim = plat::testing::d3d9;

// With four materials each group gets 500 geometries. The labels in main spell out 2,000 and have
// to follow a change here.
constexpr unsigned int kGeometries = 2000;
constexpr unsigned int kMaterials = 4;

// An arbitrary non-null handle; no window is created. The simulated device knows its client size
// through SetClientSize, so that call and the renderer's creation must use the same value.
HWND BenchWindow()
{
    return reinterpret_cast<HWND>(uintptr_t{0x7000});
}

// Allocates with the engine's geometry allocator, because the arrays are handed to geometry data
// objects, and fills element i with pfnMake(i). A plain function pointer cannot carry captures, so
// the callers' tables are static.
template <class T> T* Filled(unsigned int uiCount, T (*pfnMake)(unsigned int))
{
    T* pkArray = NiAllocGeometryArray<T>(uiCount);
    for (unsigned int i = 0; i < uiCount; ++i)
        pkArray[i] = pfnMake(i);
    return pkArray;
}

// Makes a flat grid of four by two vertices at z = 5. Vertex 5, for example, lies at (1, 1, 5)
// with texture coordinates (0.25, 0.25). Even indices give a triangle list and odd ones strips, so
// consecutive draws alternate between the two kinds.
NiGeometry* MakeGeometry(unsigned int uiIndex)
{
    auto kPoint = [](unsigned int i) { return NiPoint3(static_cast<float>(i % 4), static_cast<float>(i / 4), 5.0f); };
    auto kNormal = [](unsigned int) { return NiPoint3(0.0f, 0.0f, -1.0f); };
    auto kUV = [](unsigned int i) { return NiPoint2(0.25f * static_cast<float>(i % 4), 0.25f * static_cast<float>(i / 4)); };
    NiPoint3* pkPoints = Filled<NiPoint3>(8, +kPoint);
    NiPoint3* pkNormals = Filled<NiPoint3>(8, +kNormal);
    NiPoint2* pkUV = Filled<NiPoint2>(8, +kUV);
    NiGeometry* pkGeometry = nullptr;
    if (uiIndex % 2 == 0) {
        auto* pkTris = Filled<uint16_t>(18, +[](unsigned int i) {
            // Six triangles, two for each of the three grid cells: 0 1 4 and 4 1 5 cover the first
            // cell, and so on.
            static const uint16_t s_aus[18] = {0, 1, 4, 4, 1, 5, 1, 2, 5, 5, 2, 6, 2, 3, 6, 6, 3, 7};
            return s_aus[i];
        });
        pkGeometry = new NiTriShape(new NiTriShapeData(8, pkPoints, pkNormals, nullptr, pkUV, 1,
                                                       NiGeometryData::NBT_METHOD_NONE, 6, pkTris));
    } else {
        // Two strips of four indices, each giving two triangles. The lengths must add up to the
        // eight entries of the index list.
        auto* pkLengths = Filled<uint16_t>(2, +[](unsigned int) { return static_cast<uint16_t>(4); });
        auto* pkLists = Filled<uint16_t>(8, +[](unsigned int i) {
            static const uint16_t s_aus[8] = {0, 4, 1, 5, 2, 6, 3, 7};
            return s_aus[i];
        });
        pkGeometry = new NiTriStrips(new NiTriStripsData(8, pkPoints, pkNormals, nullptr, pkUV, 1,
                                                         NiGeometryData::NBT_METHOD_NONE, 2, pkLengths, pkLists));
    }
    // The small step gives each geometry its own world transform, from 0 for the first to 19.99
    // for the last, so none can reuse the matrix of the one before.
    pkGeometry->SetTranslate(0.01f * static_cast<float>(uiIndex), 0.0f, 0.0f);
    pkGeometry->SetConsistency(NiGeometryData::STATIC);
    return pkGeometry;
}

// The recorded calls decoded once, so that replaying them costs the device calls alone:
// the methods with their arguments, and the structures and constants they pass.
struct DecodedCall
{
    // Names the device method, and is what Replay switches on.
    sim::Method eMethod;
    uint32_t uiPayload; // index into the payload of the method's kind
    // The first six logged arguments, widened to 64 bits so that pointers fit as well. Slots
    // beyond the logged count stay zero, and longer argument lists go into the payload vectors.
    uint64_t auiArgs[6];
};
struct DecodedCalls
{
    // In the order they were logged, which Replay must keep because draws depend on the states set
    // before them. Calls refer to the vectors below by index, since those grow during decoding and
    // a stored pointer into them would be invalidated.
    std::vector<DecodedCall> kCalls;
    std::vector<D3DVIEWPORT9> kViewports;
    std::vector<D3DMATRIX> kMatrices;
    std::vector<D3DMATERIAL9> kMaterials;
    std::vector<D3DLIGHT9> kLights;
    // Shader constants of both program kinds, back to back. A call's payload index is the position
    // of its first float, not a count of calls.
    std::vector<float> kFloats;
    // Draw calls in the frame, by which main divides the renderer's own cost.
    size_t stDraws = 0;
};

// Holds the geometries, the renderer and the recorded frames that the fixed-function and
// programmable cases share. Build must succeed before anything else is used. After that the
// geometries carry the default shader between cases, and whoever switches them switches them back.
struct BenchScene
{
    NiDX9RendererPtr spRenderer;
    NiNodePtr spRoot;
    // Plain pointers in drawing order; the node tree under spRoot keeps the geometries alive.
    std::vector<NiGeometry*> kDrawn;
    std::vector<sim::Call> kRecorded;
    std::vector<sim::Call> kRecordedProgrammable;
    // The decoded arguments include raw pointers to buffers, textures and shaders on which no
    // reference is taken, so a replay is valid only while the renderer and the shaders of that
    // frame still exist.
    DecodedCalls kReplay;
    DecodedCalls kReplayProgrammable;
    NiRefHandle<NiD3DShader> spProgrammable;
    // Set at the very end of Build, so the benchmarks skip with an error when an earlier step
    // failed.
    bool bReady = false;

    // Sets up the device and the scene, records one frame with the default shader and one with the
    // programmable pass, then silences the simulator and decodes both. It returns at the first
    // failure and leaves bReady false.
    bool Build()
    {
        // The simulator is reset and given its window size before the renderer is created, because
        // creation works against that device.
        sim::Reset(sim::ShaderModel2());
        sim::SetClientSize(BenchWindow(), 640, 480);
        NiDX9RendererLibraryInit();
        spRenderer = NiDX9Renderer::Create(0, 0, 0, BenchWindow(), BenchWindow());
        if (!spRenderer)
            return false;
        NiPixelDataPtr spImage = new NiPixelData(16, 16, NiPixelLayout::A8R8G8B8, 1, 1);
        // The image takes 1024 bytes and the cast wraps at 256, so the pattern 0 to 255 repeats
        // four times.
        for (unsigned int i = 0; i < 16 * 16 * 4; ++i)
            spImage->GetPixels()[i] = static_cast<unsigned char>(i);
        NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromPixelData(spImage);
        spRoot = new NiNode;
        auto* pkTexturing = new NiTexturingProperty;
        pkTexturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
        pkTexturing->SetBaseMap(new NiTexturingProperty::Map(spTexture, 0));
        // Attached to the root so that the one texture reaches all geometries through
        // UpdateProperties.
        spRoot->AddProperty(pkTexturing);
        std::vector<NiNodePtr> kGroups;
        for (unsigned int m = 0; m < kMaterials; ++m) {
            NiNodePtr spGroup = new NiNode;
            auto* pkMaterial = new NiMaterialProperty;
            // The red part tells the four materials apart: 0.25, 0.5, 0.75 and 1.0.
            pkMaterial->SetDiffuseColor(NiColor(0.25f * static_cast<float>(m + 1), 0.5f, 0.5f));
            spGroup->AddProperty(pkMaterial);
            spRoot->AttachChild(spGroup);
            kGroups.push_back(spGroup);
        }
        for (unsigned int i = 0; i < kGeometries; ++i) {
            NiGeometry* pkGeometry = MakeGeometry(i);
            // Neighbours in drawing order fall into different groups, so the material changes with
            // every draw rather than once per group.
            kGroups[i % kMaterials]->AttachChild(pkGeometry);
            kDrawn.push_back(pkGeometry);
        }
        // RenderImmediate draws without walking the tree, so world transforms, inherited
        // properties and effects have to be pushed down to the geometries beforehand.
        spRoot->Update(0.0f);
        spRoot->UpdateProperties();
        spRoot->UpdateEffects();
        // The first frame packs the buffers; the second is the one recorded.
        if (!RendererFrame())
            return false;
        // Room for 1,048,576 calls, or about 524 per geometry. Clearing the log afterwards keeps
        // the creation calls and the first frame out of the recording.
        sim::SetLogCapacity(size_t(1) << 20);
        sim::ClearLog();
        if (!RendererFrame())
            return false;
        // Copied out, because the log is cleared again for the programmable recording.
        kRecorded = sim::Calls();
        if (!BuildProgrammablePass())
            return false;
        // The same two-frame scheme for the other shader: the first frame absorbs the one-time
        // work, and the log is cleared before the second.
        UseProgrammablePass(true);
        if (!RendererFrame())
            return false;
        sim::ClearLog();
        if (!RendererFrame())
            return false;
        kRecordedProgrammable = sim::Calls();
        UseProgrammablePass(false);
        // From here on nothing is logged, so the recorder adds no cost to either timed side. Both
        // recordings are already held in their own vectors.
        sim::SetLogCapacity(0);
        sim::SetQuietMode(true);
        kReplay = Decode(kRecorded);
        kReplayProgrammable = Decode(kRecordedProgrammable);
        // An empty recording would leave Replay with nothing to do and the ratio without meaning,
        // so it counts as a failure.
        bReady = !kRecorded.empty() && !kRecordedProgrammable.empty();
        return bReady;
    }

    // One pass: HLSL vertex and pixel programs, a declaration, and the vertex map.
    bool BuildProgrammablePass()
    {
        static const char s_acVertex[] = "float4x4 WorldViewProj;\nfloat4 MaterialDiffuse;\nfloat4 time;\n"
                                         "float4 main(float4 p : POSITION) : POSITION\n"
                                         "{ return mul(p, WorldViewProj) * MaterialDiffuse * time; }\n";
        static const char s_acPixel[] = "float4 main() : COLOR { return float4(1, 1, 1, 1); }\n";
        // The length is sizeof minus one, which leaves out the terminating zero of the string.
        NiD3DVertexShaderPtr spVertex = NiD3DShaderProgramFactory::CreateVertexShaderFromBuffer(
            s_acVertex, sizeof(s_acVertex) - 1, "hlsl", "BenchVS", nullptr, nullptr, 0, 0, false);
        NiD3DPixelShaderPtr spPixel = NiD3DShaderProgramFactory::CreatePixelShaderFromBuffer(
            s_acPixel, sizeof(s_acPixel) - 1, "hlsl", "BenchPS", nullptr, nullptr);
        NiD3DShaderDeclarationPtr spDeclaration = NiD3DShaderDeclaration::Create(spRenderer, 3, 1);
        if (!spVertex || !spPixel || !spDeclaration)
            return false;
        // The entries follow the vertex data from MakeGeometry: two FLOAT3 and one FLOAT2, 32
        // bytes a vertex. The entry count given to Create has to cover the indices 0 to 2 used
        // here.
        spDeclaration->SetEntry(0, 0, NiShaderDeclaration::SHADERPARAM_NI_POSITION, D3DDECLTYPE_FLOAT3);
        spDeclaration->SetEntry(1, 1, NiShaderDeclaration::SHADERPARAM_NI_NORMAL, D3DDECLTYPE_FLOAT3);
        spDeclaration->SetEntry(2, 2, NiShaderDeclaration::SHADERPARAM_NI_TEXCOORD0, D3DDECLTYPE_FLOAT2);
        NiRefHandle<NiD3DVertexShaderConstantMap> spMap = new NiD3DVertexShaderConstantMap(spRenderer);
        // Registers follow the order of the globals in the vertex program: the matrix fills 0 to
        // 3, the colour 4 and the time 5. Adding a constant to the source means moving these
        // numbers as well. A result of zero is taken as success.
        if (spMap->AddPredefinedEntry("WorldViewProj", 0, 0, "WorldViewProj") != 0 ||
            spMap->AddPredefinedEntry("MaterialDiffuse", 0, 4, "MaterialDiffuse") != 0 ||
            spMap->AddPredefinedEntry("time", 0, 5, "time") != 0)
            return false;
        spProgrammable = new NiD3DShader;
        NiD3DRenderPass* pkPass = NiD3DRenderPass::CreateNewPass();
        if (!pkPass)
            return false;
        pkPass->SetVertexShader(spVertex);
        pkPass->SetPixelShader(spPixel);
        pkPass->SetVertexConstantMap(spMap);
        spProgrammable->AppendPass(pkPass);
        // Gives up the reference this method holds from CreateNewPass, now that the shader has the
        // pass.
        pkPass->DecRefCount();
        spProgrammable->SetShaderDeclaration(spDeclaration);
        // Comes after the pass and the declaration are in place, since it prepares the shader from
        // them.
        if (!spProgrammable->Initialize(spRenderer))
            return false;
        // A fixed value for the time constant, so that its contents are the same in every frame
        // and a recorded frame stays comparable with later ones. The binary shader case relies on
        // this data too.
        for (unsigned int i = 0; i < kDrawn.size(); ++i)
            kDrawn[i]->AddExtraData(NiSharedString("WBT_UpdateTime"), new NiFloatExtraData(0.5f));
        return true;
    }

    // Switches all geometries at once; a null shader returns them to the default one. The
    // benchmarks call it outside the timed loop, so its pass over 2,000 geometries is not
    // measured.
    void UseProgrammablePass(bool bUse)
    {
        for (NiGeometry* pkGeometry : kDrawn)
            pkGeometry->SetShader(bUse ? spProgrammable.Get() : nullptr);
    }

    // One complete frame, from BeginFrame to PresentFrame. Geometries are drawn in the order of
    // kDrawn with no culling or sorting, so every frame issues its draws in the same order. The
    // first step that fails ends the frame, and the steps after it are not attempted.
    bool RendererFrame()
    {
        if (!spRenderer->BeginFrame() || !spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL))
            return false;
        for (NiGeometry* pkGeometry : kDrawn)
            pkGeometry->RenderImmediate(spRenderer);
        return spRenderer->EndUsingRenderTargetGroup() && spRenderer->EndFrame() && spRenderer->PresentFrame();
    }

    // Rebuilds a structure from the log, where each 32-bit field occupies one 64-bit argument. A
    // D3DMATRIX read from argument 2, for example, takes the 16 arguments 2 to 17. Fields beyond
    // the end of the log entry stay zero. T must be trivially copyable, since its bytes are
    // written directly.
    template <class T> static T FromWords(const std::vector<uint64_t>& kArgs, size_t stFirst)
    {
        T kValue{};
        for (size_t i = 0; i < sizeof(T) / 4 && stFirst + i < kArgs.size(); ++i) {
            const uint32_t uiWord = static_cast<uint32_t>(kArgs[stFirst + i]);
            std::memcpy(reinterpret_cast<unsigned char*>(&kValue) + 4 * i, &uiWord, 4);
        }
        return kValue;
    }

    // Turns a log into the compact form that Replay reads, so that unpacking is paid for once and
    // not in the timed loop. Calls keep their order, and arguments that stand for a structure or
    // an array are moved into the payload vector of their kind.
    DecodedCalls Decode(const std::vector<sim::Call>& kCalls) const
    {
        IDirect3DDevice9* pkDevice = spRenderer->GetD3DDevice();
        DecodedCalls kDecoded;
        for (const sim::Call& kCall : kCalls) {
            // Calls on other objects are left out, so the replay contains the work of the device
            // interface alone.
            if (kCall.object != pkDevice)
                continue;
            const std::vector<uint64_t>& a = kCall.args;
            DecodedCall kOut{kCall.method, 0, {}};
            for (size_t i = 0; i < 6 && i < a.size(); ++i)
                kOut.auiArgs[i] = a[i];
            switch (kCall.method) {
            case sim::Method::Clear:
                kOut.auiArgs[4] = static_cast<uint32_t>(a[4]); // the depth's float bits
                break;
            case sim::Method::SetViewport: {
                // The log entry supplies position and size here. The depth range keeps the value
                // of the device's present viewport, so this reads the simulator's state at the
                // time of decoding.
                D3DVIEWPORT9 kViewport = sim::State(pkDevice).viewport;
                kViewport.X = static_cast<DWORD>(a[1]);
                kViewport.Y = static_cast<DWORD>(a[2]);
                kViewport.Width = static_cast<DWORD>(a[3]);
                kViewport.Height = static_cast<DWORD>(a[4]);
                kOut.uiPayload = static_cast<uint32_t>(kDecoded.kViewports.size());
                kDecoded.kViewports.push_back(kViewport);
                break;
            }
            case sim::Method::SetTransform:
                kOut.uiPayload = static_cast<uint32_t>(kDecoded.kMatrices.size());
                // Argument 0 is the transform type, which Replay takes from auiArgs; the sixteen
                // matrix values start at argument 2.
                kDecoded.kMatrices.push_back(FromWords<D3DMATRIX>(a, 2));
                break;
            case sim::Method::SetMaterial:
                kOut.uiPayload = static_cast<uint32_t>(kDecoded.kMaterials.size());
                // The material's 17 floats start at argument 1.
                kDecoded.kMaterials.push_back(FromWords<D3DMATERIAL9>(a, 1));
                break;
            case sim::Method::SetLight:
                kOut.uiPayload = static_cast<uint32_t>(kDecoded.kLights.size());
                // The light index is argument 0 and the structure's 26 words start at argument 2.
                kDecoded.kLights.push_back(FromWords<D3DLIGHT9>(a, 2));
                break;
            case sim::Method::SetVertexShaderConstantF:
            case sim::Method::SetPixelShaderConstantF: {
                kOut.uiPayload = static_cast<uint32_t>(kDecoded.kFloats.size());
                // Argument 2 counts registers of four floats, so a matrix in four registers gives
                // 16 floats, read from arguments 3 to 18. Values missing from the log are filled
                // with zero, because the device reads the full count from the pointer Replay hands
                // it.
                const size_t stCount = 4 * static_cast<size_t>(static_cast<DWORD>(a[2]));
                for (size_t i = 0; i < stCount; ++i)
                    kDecoded.kFloats.push_back(3 + i < a.size() ? FromWords<float>(a, 3 + i) : 0.0f);
                break;
            }
            case sim::Method::DrawIndexedPrimitive:
            case sim::Method::DrawPrimitive:
                ++kDecoded.stDraws;
                break;
            // All other methods are kept with their plain arguments; Replay decides whether they
            // lead to a device call.
            default:
                break;
            }
            kDecoded.kCalls.push_back(kOut);
        }
        return kDecoded;
    }

    // The decoded device calls again, straight on the device.
    void Replay(const DecodedCalls& kDecoded) const
    {
        IDirect3DDevice9* pkDevice = spRenderer->GetD3DDevice();
        for (const DecodedCall& kCall : kDecoded.kCalls) {
            const uint64_t* a = kCall.auiArgs;
            // Narrows a stored argument to the 32 bits that most device parameters have.
            auto u = [&](size_t i) { return static_cast<DWORD>(a[i]); };
            switch (kCall.eMethod) {
            case sim::Method::TestCooperativeLevel:
                pkDevice->TestCooperativeLevel();
                break;
            case sim::Method::BeginScene:
                pkDevice->BeginScene();
                break;
            case sim::Method::EndScene:
                pkDevice->EndScene();
                break;
            case sim::Method::Present:
                // Four nulls present the whole surface to the device's own window; the logged
                // arguments are not used.
                pkDevice->Present(nullptr, nullptr, nullptr, nullptr);
                break;
            case sim::Method::Clear: {
                // The depth was logged as the bit pattern of a float, so it is copied back bit by
                // bit. A numeric conversion would turn 1.0f, stored as 0x3F800000, into
                // 1065353216. The null rectangle list clears the whole target.
                const uint32_t uiDepth = u(4);
                float fDepth;
                std::memcpy(&fDepth, &uiDepth, sizeof(fDepth));
                pkDevice->Clear(0, nullptr, u(2), u(3), fDepth, u(5));
                break;
            }
            case sim::Method::SetViewport:
                pkDevice->SetViewport(&kDecoded.kViewports[kCall.uiPayload]);
                break;
            case sim::Method::SetRenderState:
                pkDevice->SetRenderState(static_cast<D3DRENDERSTATETYPE>(a[0]), u(1));
                break;
            case sim::Method::SetTextureStageState:
                pkDevice->SetTextureStageState(u(0), static_cast<D3DTEXTURESTAGESTATETYPE>(a[1]), u(2));
                break;
            case sim::Method::SetSamplerState:
                pkDevice->SetSamplerState(u(0), static_cast<D3DSAMPLERSTATETYPE>(a[1]), u(2));
                break;
            case sim::Method::SetTexture:
                pkDevice->SetTexture(u(0), reinterpret_cast<IDirect3DBaseTexture9*>(a[1]));
                break;
            case sim::Method::SetTransform:
                pkDevice->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(a[0]), &kDecoded.kMatrices[kCall.uiPayload]);
                break;
            case sim::Method::SetMaterial:
                pkDevice->SetMaterial(&kDecoded.kMaterials[kCall.uiPayload]);
                break;
            case sim::Method::SetLight:
                pkDevice->SetLight(u(0), &kDecoded.kLights[kCall.uiPayload]);
                break;
            case sim::Method::LightEnable:
                pkDevice->LightEnable(u(0), static_cast<BOOL>(a[1]));
                break;
            case sim::Method::SetFVF:
                pkDevice->SetFVF(u(0));
                break;
            case sim::Method::SetVertexShader:
                pkDevice->SetVertexShader(reinterpret_cast<IDirect3DVertexShader9*>(a[0]));
                break;
            case sim::Method::SetPixelShader:
                pkDevice->SetPixelShader(reinterpret_cast<IDirect3DPixelShader9*>(a[0]));
                break;
            case sim::Method::SetVertexDeclaration:
                pkDevice->SetVertexDeclaration(reinterpret_cast<IDirect3DVertexDeclaration9*>(a[0]));
                break;
            case sim::Method::SetVertexShaderConstantF:
                // Passes the address of the call's first float; the device reads four floats for
                // each of the u(2) registers, which Decode has stored in full.
                pkDevice->SetVertexShaderConstantF(u(0), &kDecoded.kFloats[kCall.uiPayload], u(2));
                break;
            case sim::Method::SetPixelShaderConstantF:
                pkDevice->SetPixelShaderConstantF(u(0), &kDecoded.kFloats[kCall.uiPayload], u(2));
                break;
            case sim::Method::SetStreamSource:
                pkDevice->SetStreamSource(u(0), reinterpret_cast<IDirect3DVertexBuffer9*>(a[1]), u(2), u(3));
                break;
            case sim::Method::SetIndices:
                pkDevice->SetIndices(reinterpret_cast<IDirect3DIndexBuffer9*>(a[0]));
                break;
            case sim::Method::DrawIndexedPrimitive:
                // The base vertex is a signed parameter, so it goes through INT rather than u: a
                // logged -4 comes back as -4.
                pkDevice->DrawIndexedPrimitive(static_cast<D3DPRIMITIVETYPE>(a[0]), static_cast<INT>(a[1]), u(2),
                                               u(3), u(4), u(5));
                break;
            case sim::Method::DrawPrimitive:
                pkDevice->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(a[0]), u(1), u(2));
                break;
            default:
                break; // queries (getters, reference counts) leave the device as it is
            }
        }
    }

    // Compares a snapshot taken after the renderer's frame with the device after a replay. A
    // difference means that Decode or Replay loses a call or an argument, in which case the
    // timings would not compare like with like. The transforms are compared by their bytes, so
    // even 0.0 and -0.0 count as different.
    static bool SameState(IDirect3DDevice9* pkDevice, const sim::DeviceState& kBefore)
    {
        const sim::DeviceState kAfter = sim::State(pkDevice);
        return kAfter.renderStates == kBefore.renderStates && kAfter.stageStates == kBefore.stageStates &&
               kAfter.textures == kBefore.textures && kAfter.vertexFloats == kBefore.vertexFloats &&
               kAfter.pixelFloats == kBefore.pixelFloats && kAfter.vertexShader == kBefore.vertexShader &&
               kAfter.pixelShader == kBefore.pixelShader && kAfter.declaration == kBefore.declaration &&
               std::memcmp(&kAfter.transforms, &kBefore.transforms, sizeof(kAfter.transforms)) == 0;
    }
};

// Returns an empty scene until main has called Build on it. Being static it outlives main, which
// is why main clears its engine pointers by hand.
BenchScene& Scene()
{
    static BenchScene s_kScene;
    return s_kScene;
}

// Times the whole frame through the renderer. The geometries must carry the default shader here,
// which the other cases restore when they finish.
void BM_RendererFrame(benchmark::State& state)
{
    BenchScene& kScene = Scene();
    if (!kScene.bReady) {
        state.SkipWithError("no scene");
        return;
    }
    for (auto _ : state) {
        if (!kScene.RendererFrame()) {
            state.SkipWithError("frame failed");
            return;
        }
    }
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond);

// Times the same frame without the renderer. The geometries and their shaders play no part, since
// the device calls come from kReplay.
void BM_ReplayedCalls(benchmark::State& state)
{
    BenchScene& kScene = Scene();
    if (!kScene.bReady) {
        state.SkipWithError("no scene");
        return;
    }
    for (auto _ : state)
        kScene.Replay(kScene.kReplay);
}
BENCHMARK(BM_ReplayedCalls)->Unit(benchmark::kMillisecond);

void BM_ProgrammableFrame(benchmark::State& state)
{
    BenchScene& kScene = Scene();
    if (!kScene.bReady) {
        state.SkipWithError("no scene");
        return;
    }
    kScene.UseProgrammablePass(true);
    for (auto _ : state) {
        if (!kScene.RendererFrame()) {
            state.SkipWithError("frame failed");
            // Leaves the loop rather than the function, so that the default shader is restored
            // below after a failed frame too.
            break;
        }
    }
    kScene.UseProgrammablePass(false);
}
BENCHMARK(BM_ProgrammableFrame)->Unit(benchmark::kMillisecond);

void BM_ProgrammableReplay(benchmark::State& state)
{
    BenchScene& kScene = Scene();
    if (!kScene.bReady) {
        state.SkipWithError("no scene");
        return;
    }
    for (auto _ : state)
        kScene.Replay(kScene.kReplayProgrammable);
}
BENCHMARK(BM_ProgrammableReplay)->Unit(benchmark::kMillisecond);

// The binary-shader case: the same geometries drawn by an NiBinaryShader loaded from an NSB file
// written here (HLSL programs found in the program directory, a packing definition, a vertex map
// of WorldViewProj and time, blending states, and the base map bound with its sampler values at
// every draw), against the replay of that frame's device calls.
struct BinaryBench
{
    // Stays empty until the temporary directory exists; Release takes an empty name to mean that
    // there is nothing to delete.
    std::string kFolder;
    // Also tells the two benchmarks whether Build got as far as loading the shader.
    NiRefHandle<NiBinaryShader> spShader;
    std::vector<sim::Call> kRecorded;
    DecodedCalls kReplay;

    // Writes the text without its terminating zero. The close comes first in the return expression
    // so that the file is closed after a short write as well, and a failure in either step gives
    // false.
    static bool WriteFile(const std::string& kPath, const char* pcText)
    {
        std::FILE* pkFile = std::fopen(kPath.c_str(), "wb");
        if (!pkFile)
            return false;
        const size_t stLength = std::strlen(pcText);
        const bool bWritten = std::fwrite(pcText, 1, stLength, pkFile) == stLength;
        return std::fclose(pkFile) == 0 && bWritten;
    }

    // Describes the shader in memory; Build saves it and reads it back. The names tie the parts
    // together: the implementation finds its packing definition by "Lit", so both places must use
    // the same text.
    static NSBShaderPtr MakeShader()
    {
        NSBShaderPtr spNSB = new NSBShader;
        spNSB->SetName("BenchBinary");
        NSBPackingDef* pkDef = spNSB->GetPackingDef("Lit", true);
        // Position and normal as FLOAT3, texture coordinates 0 as FLOAT2, usages from the inputs.
        pkDef->AddPackingEntry(0, 0, 0, 2, 0, NSBPackingDef::USAGE_NONE, 0);
        // The fourth argument is the D3DDECLTYPE number: 2 is FLOAT3 and 1 is FLOAT2.
        pkDef->AddPackingEntry(0, 1, 3, 2, 0, NSBPackingDef::USAGE_NONE, 0);
        pkDef->AddPackingEntry(0, 2, 5, 1, 0, NSBPackingDef::USAGE_NONE, 0);
        NSBImplementation* pkImplementation = spNSB->GetImplementation("Main", true, 0);
        pkImplementation->SetPackingDef("Lit");
        // The Direct3D version tokens for vs_2_0 and ps_2_0. They agree with the compile targets
        // set below and with the shader model 2 device that the scene is built on.
        pkImplementation->GetRequirements()->SetVSVersion(0xFFFE0200);
        pkImplementation->GetRequirements()->SetPSVersion(0xFFFF0200);
        uint32_t uiValue = 0;
        // State and value are looked up by name and stored as numbers. Blending is switched on by
        // the second state, without which the blend factor would have no effect.
        const uint32_t uiSrcBlend = NSBRenderStateNumber("SRCBLEND");
        NSBRenderStateValue(uiSrcBlend, "INVSRCALPHA", uiValue);
        pkImplementation->GetRenderStateGroup()->SetState(uiSrcBlend, uiValue, false, false);
        pkImplementation->GetRenderStateGroup()->SetState(NSBRenderStateNumber("ALPHABLENDENABLE"), 1, false, false);
        NSBConstantMap* pkMap = pkImplementation->GetVertexConstantMap();
        // The matrix takes registers 0 to 3 and the time register 4. This program has no material
        // colour, so the time sits one register lower than in the programmable pass.
        pkMap->AddEntry("WorldViewProj", 0x20000000, 0, 0, 4, "WorldViewProj", 0, 0, nullptr, false);
        pkMap->AddEntry("time", 0x20000000, 0, 4, 1, "time", 0, 0, nullptr, false);
        NSBPass* pkPass = pkImplementation->GetPass(0, true);
        // Build writes the two programs under these file names directly into its temporary folder,
        // with no Shaders subfolder, and registers that folder as a program directory.
        pkPass->SetVertexProgramFileDX9("Shaders/BenchBinary.hlsl");
        pkPass->SetVertexEntryPoint("main");
        pkPass->SetVertexShaderTarget("vs_2_0");
        pkPass->SetPixelProgramFileDX9("Shaders/BenchBinaryPS.hlsl");
        pkPass->SetPixelEntryPoint("main");
        pkPass->SetPixelShaderTarget("ps_2_0");
        NSBTextureStage* pkStage = pkPass->GetStage(0, true);
        pkStage->SetTextureFlags(NSBTextureStage::TEX_USEMAPINDEX | (2u << NSBTextureStage::TEX_MAP_SHIFT));
        for (uint32_t uiSampler : {0u, 1u, 4u, 5u, 6u}) // ADDRESSU/V, MAG/MIN/MIPFILTER from the map
            pkStage->GetSamplerGroup()->SetState(uiSampler, 0, false, true);
        return spNSB;
    }

    // Needs a finished BenchScene, as it uses its renderer, its geometries and the time data added
    // to them. It writes the files, loads the shader from them, then records and decodes one
    // frame. After a failure the caller must still call Release, since the folder may already
    // exist.
    bool Build(BenchScene& kScene)
    {
        static const char s_acVertex[] = "float4x4 WorldViewProj;\nfloat4 time;\n"
                                         "float4 main(float4 p : POSITION) : POSITION\n"
                                         "{ return mul(p, WorldViewProj) * time; }\n";
        static const char s_acPixel[] = "float4 main() : COLOR { return float4(1, 1, 1, 1); }\n";
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char acTemplate[] = "/tmp/talveri_bench_nsb_XXXXXX";
        if (!mkdtemp(acTemplate))
            return false;
        kFolder = acTemplate;
        const std::string kFile = kFolder + "/BenchBinary.NSB";
        // The programs and the NSB file must be on disk before the directory is registered and the
        // shader loaded.
        if (!WriteFile(kFolder + "/BenchBinary.hlsl", s_acVertex) ||
            !WriteFile(kFolder + "/BenchBinaryPS.hlsl", s_acPixel) || !MakeShader()->SaveBinary(kFile.c_str()))
            return false;
        if (!NiD3DShaderProgramFactory::GetInstance())
            NiD3DShaderProgramFactory::CreateInstance();
        NiD3DProgramCreator::SetRenderer(kScene.spRenderer);
        if (!NiD3DShaderProgramFactory::GetInstance()->AddProgramDirectory(kFolder.c_str()))
            return false;
        // A fresh object, so that what gets drawn comes from the file and not from the shader that
        // MakeShader built.
        NSBShaderPtr spLoaded = new NSBShader;
        if (!spLoaded->LoadBinary(kFile.c_str()))
            return false;
        spShader = spLoaded->GetD3DShader(kScene.spRenderer, NSBShader::INVALID_INDEX);
        if (!spShader || !spShader->Initialize(kScene.spRenderer))
            return false;
        NiD3DRenderPass* pkPass = spShader->GetPass(0);
        // Makes sure that both programs were really found and created; otherwise the case would
        // time something other than this shader.
        if (!pkPass || !pkPass->GetVertexShader() || !pkPass->GetPixelShader())
            return false;
        // No SetupGeometry: its alpha properties and time controllers would change the geometries
        // the other cases draw; the time constant reads the extra data those cases already added.

        // Recorded as the other cases are: the first frame packs, the second is kept.
        sim::SetQuietMode(false);
        // BenchScene::Build left the log with no capacity and the simulator quiet, so both are
        // switched back on for this recording and off again below.
        sim::SetLogCapacity(size_t(1) << 20);
        Use(kScene, true);
        bool bDrawn = kScene.RendererFrame();
        sim::ClearLog();
        // A failed first frame skips the second, but control still passes through the lines that
        // restore the default shader and quiet mode.
        bDrawn = bDrawn && kScene.RendererFrame();
        kRecorded = sim::Calls();
        Use(kScene, false);
        sim::SetLogCapacity(0);
        sim::SetQuietMode(true);
        kReplay = kScene.Decode(kRecorded);
        return bDrawn && !kRecorded.empty();
    }

    // Affects the scene's own geometries, which the other cases draw as well, so each call with
    // true is paired with one with false.
    void Use(BenchScene& kScene, bool bUse) const
    {
        for (NiGeometry* pkGeometry : kScene.kDrawn)
            pkGeometry->SetShader(bUse ? static_cast<NiShader*>(spShader.Get()) : nullptr);
    }

    // Undoes Build however far it got. The shader goes first, then the directory registration,
    // then the files, because rmdir removes only an empty directory. Clearing the name makes a
    // second call do nothing.
    void Release()
    {
        spShader = nullptr;
        if (!kFolder.empty()) {
            if (NiD3DShaderProgramFactory* pkFactory = NiD3DShaderProgramFactory::GetInstance())
                pkFactory->RemoveProgramDirectory(kFolder.c_str());
            for (const char* pcName : {"/BenchBinary.NSB", "/BenchBinary.hlsl", "/BenchBinaryPS.hlsl"})
                std::remove((kFolder + pcName).c_str());
            rmdir(kFolder.c_str());
            kFolder.clear();
        }
    }
};

BinaryBench& Binary()
{
    static BinaryBench s_kBinary;
    return s_kBinary;
}

void BM_BinaryShaderFrame(benchmark::State& state)
{
    BenchScene& kScene = Scene();
    // Both conditions matter: the frame needs the scene's geometries and renderer as well as the
    // loaded shader.
    if (!kScene.bReady || !Binary().spShader) {
        state.SkipWithError("no binary shader");
        return;
    }
    Binary().Use(kScene, true);
    for (auto _ : state) {
        if (!kScene.RendererFrame()) {
            state.SkipWithError("frame failed");
            break;
        }
    }
    Binary().Use(kScene, false);
}
BENCHMARK(BM_BinaryShaderFrame)->Unit(benchmark::kMillisecond);

// Works from the recording alone, so the geometries need not be switched to the binary shader.
void BM_BinaryShaderReplay(benchmark::State& state)
{
    BenchScene& kScene = Scene();
    if (!kScene.bReady || !Binary().spShader) {
        state.SkipWithError("no binary shader");
        return;
    }
    for (auto _ : state)
        kScene.Replay(Binary().kReplay);
}
BENCHMARK(BM_BinaryShaderReplay)->Unit(benchmark::kMillisecond);

} // namespace

// Builds all cases, checks that each replay ends in the same device state as the renderer's frame,
// and only then runs the timings. The engine has to be started before the scene is built, and all
// engine objects have to go before it is shut down.
int main(int argc, char** argv)
{
    NiEngineStartup();
    BenchScene& kScene = Scene();
    if (!kScene.Build()) {
        std::fprintf(stderr, "render: the scene could not be drawn on the stand-in\n");
        return 1;
    }
    // Both sides must leave the device in the same state.
    IDirect3DDevice9* pkDevice = kScene.spRenderer->GetD3DDevice();
    // For each shader one real frame is drawn and its final state saved, then the replay runs on
    // the same device and the states are compared. Setting the geometries back before the
    // comparison changes no device state.
    for (bool bProgrammable : {false, true}) {
        kScene.UseProgrammablePass(bProgrammable);
        kScene.RendererFrame();
        const sim::DeviceState kByRenderer = sim::State(pkDevice);
        kScene.Replay(bProgrammable ? kScene.kReplayProgrammable : kScene.kReplay);
        kScene.UseProgrammablePass(false);
        if (!BenchScene::SameState(pkDevice, kByRenderer)) {
            std::fprintf(stderr, "render: the replayed calls leave another device state than the renderer\n");
            return 1;
        }
    }
    // Built after the checks above, and it leaves the scene on the default shader again.
    BinaryBench& kBinary = Binary();
    if (!kBinary.Build(kScene)) {
        std::fprintf(stderr, "render: the binary shader could not be loaded from its NSB file and drawn\n");
        kBinary.Release();
        return 1;
    }
    kBinary.Use(kScene, true);
    kScene.RendererFrame();
    const sim::DeviceState kByBinary = sim::State(pkDevice);
    kScene.Replay(kBinary.kReplay);
    kBinary.Use(kScene, false);
    if (!BenchScene::SameState(pkDevice, kByBinary)) {
        std::fprintf(stderr, "render: the binary shader's replayed calls leave another device state\n");
        kBinary.Release();
        return 1;
    }
    std::printf("render: %zu device calls a frame for %u geometries\n", kScene.kRecorded.size(), kGeometries);
    std::printf("render: %zu device calls a frame through the binary shader\n", kBinary.kRecorded.size());
    // Proof that the vertex map took part in the programmable frame. With no constant writes the
    // case would time a pass without the work it is there to measure.
    size_t stConstantWrites = 0;
    for (const sim::Call& kCall : kScene.kRecordedProgrammable)
        stConstantWrites += kCall.method == sim::Method::SetVertexShaderConstantF ? 1 : 0;
    if (stConstantWrites == 0) {
        std::fprintf(stderr, "render: the programmable pass wrote no vertex constants\n");
        return 1;
    }
    std::printf("render: %zu device calls a frame through the programmable pass (%zu constant writes)\n",
                kScene.kRecordedProgrammable.size(), stConstantWrites);
    bench::Ratios ratios;
    // The two names must match the registered benchmark functions. The last argument is the ratio
    // aimed for: 0.33 allows the renderer about three times the time of the bare calls.
    ratios.Add("Renderer frame, 2,000 geometries, vs its pre-decoded device calls", "BM_RendererFrame",
               {"BM_ReplayedCalls"}, 0.33);
    // Belongs to the ratio added just before it, so each pair of calls has to stay together. The
    // divisor is the number of draws that Decode counted for that frame.
    ratios.ShowOwnCost(static_cast<double>(kScene.kReplay.stDraws), "draw call");
    ratios.Add("Programmable pass frame, 2,000 geometries, vs its pre-decoded device calls", "BM_ProgrammableFrame",
               {"BM_ProgrammableReplay"}, 0.33);
    ratios.ShowOwnCost(static_cast<double>(kScene.kReplayProgrammable.stDraws), "draw call");
    ratios.Add("Binary shader frame (NSB file), 2,000 geometries, vs its pre-decoded device calls",
               "BM_BinaryShaderFrame", {"BM_BinaryShaderReplay"}, 0.33);
    ratios.ShowOwnCost(static_cast<double>(kBinary.kReplay.stDraws), "draw call");
    const int iResult = bench::Run(argc, argv, ratios);
    // The binary shader is released while the renderer and the program factory are still there.
    kBinary.Release();
    // Scene() is static and would otherwise drop these references after main, when the engine is
    // already shut down. The shader goes before the renderer it was initialized with.
    kScene.spProgrammable = nullptr;
    kScene.spRenderer = nullptr;
    kScene.spRoot = nullptr;
    NiEngineShutdown();
    return iResult;
}
