// The part of the sample folder past the login: the character stage's set model, the models of the listed
// characters, the sample zone and the texts of the screens on the way there. The models are written with the
// engine's object stream: textured, lit shapes the client's world renderer draws.

#include "client/sample/SampleGameWriter.h"

#include "client/sample/SampleBattleWorld.h"
#include "client/sample/SampleCraftWorld.h"
#include "client/sample/SampleFieldWorld.h"
#include "client/sample/SampleItemWorld.h"
#include "client/sample/SampleMotions.h"
#include "client/sample/SampleShapes.h"
#include "client/sample/SampleShopWorld.h"

#include "client/data/RvDataTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvTextRecordFields.h"
#include "client/sample/SampleTableWriter.h"
#include "engine/animation/NiAnimationKey.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiKfmFile.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/scene/NiStencilProperty.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiQuaternion.h"
#include "engine/system/NiSourceTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>

namespace {

constexpr int ZONE_TABLE_ROW = 1;
constexpr const char* ROAD_SHIELD = "BinaryData/Shield/";

// The model names of the sample's model records 1-3 (and of the player models 100-102 and 200-202): the client
// loads the name with ".nif" (and ".kfm" where there is one) from Avatar/Bone/.
const char* const kModelNames[3] = {"sample_m", "sample_f", "sample_npc"};

using sample_shapes::NifBytes;

// The sample's textures: a base colour with a pattern of lighter and darker cells, so that a surface reads as
// ground, stone or cloth and its colour stays that of the base. Every level of the mipmap chain is filled.
struct Colour
{
    int r, g, b;
};

enum class Pattern
{
    TILES,  // square cells of two shades (grass, wooden boards across)
    BRICKS, // rows of bricks with darker joints
    STRIPES // vertical bands (cloth)
};

NiSourceTexturePtr MakeTexture(Colour kBase, Pattern ePattern)
{
    constexpr unsigned int SIZE = 64;
    const unsigned int uiLevels = NiPixelData::ComputeMipmapLevels(SIZE, SIZE);
    NiPixelDataPtr spPixels = new NiPixelData(SIZE, SIZE, NiPixelLayout::A8R8G8B8, uiLevels, 1);
    unsigned char* pucTop = spPixels->GetPixels(0);
    for (unsigned int y = 0; y < SIZE; ++y) {
        for (unsigned int x = 0; x < SIZE; ++x) {
            int iShade = 0;
            switch (ePattern) {
            case Pattern::TILES:
                iShade = ((x / 16 + y / 16) % 2) ? 12 : -12;
                break;
            case Pattern::BRICKS:
                iShade = (y % 16 < 2 || (x + (y / 16 % 2) * 16) % 32 < 2) ? -45 : 0;
                break;
            case Pattern::STRIPES:
                iShade = (x / 8) % 2 ? 18 : -6;
                break;
            }
            // A little fixed grain in every texel.
            iShade += static_cast<int>((x * 7 + y * 13) % 9) - 4;
            unsigned char* pucTexel = pucTop + 4 * (y * SIZE + x);
            pucTexel[0] = static_cast<unsigned char>(std::clamp(kBase.b + iShade, 0, 255));
            pucTexel[1] = static_cast<unsigned char>(std::clamp(kBase.g + iShade, 0, 255));
            pucTexel[2] = static_cast<unsigned char>(std::clamp(kBase.r + iShade, 0, 255));
            pucTexel[3] = 255;
        }
    }
    for (unsigned int uiLevel = 1; uiLevel < uiLevels; ++uiLevel) {
        const unsigned int uiWidth = spPixels->GetWidth(uiLevel);
        const unsigned int uiAbove = spPixels->GetWidth(uiLevel - 1);
        const unsigned char* pucFrom = spPixels->GetPixels(uiLevel - 1);
        unsigned char* pucTo = spPixels->GetPixels(uiLevel);
        for (unsigned int y = 0; y < uiWidth; ++y)
            for (unsigned int x = 0; x < uiWidth; ++x)
                for (unsigned int c = 0; c < 4; ++c) {
                    const unsigned int uiSum = pucFrom[4 * (2 * y * uiAbove + 2 * x) + c] +
                                               pucFrom[4 * (2 * y * uiAbove + 2 * x + 1) + c] +
                                               pucFrom[4 * ((2 * y + 1) * uiAbove + 2 * x) + c] +
                                               pucFrom[4 * ((2 * y + 1) * uiAbove + 2 * x + 1) + c];
                    pucTo[4 * (y * uiWidth + x) + c] = static_cast<unsigned char>(uiSum / 4);
                }
    }
    return NiSourceTexture::CreateFromPixelData(spPixels);
}

// What a surface of the sample wears: its texture, a white material (the lights and the texture give the colour)
// and both faces drawn.
void Dress(NiAVObject* pkObject, NiSourceTexture* pkTexture)
{
    sample_shapes::Dress(pkObject, pkTexture, NiTexturingProperty::FILTER_TRILERP, 0.0f);
    auto* pkStencil = new NiStencilProperty;
    pkStencil->SetDrawMode(NiStencilProperty::DRAW_BOTH);
    pkObject->AddProperty(pkStencil);
}

// A shape of quads (SampleShapes.h) dressed as the sample's surfaces are.
class ShapeBuilder : public sample_shapes::ShapeBuilder
{
public:
    NiTriShape* Make(const char* pcName, NiSourceTexture* pkTexture) const
    {
        NiTriShape* pkShape = sample_shapes::ShapeBuilder::Make(pcName);
        Dress(pkShape, pkTexture);
        return pkShape;
    }
};

using sample_shapes::AddLights;
using sample_shapes::LookRotation;
using sample_shapes::ModelRoot;
using sample_shapes::StageCamera;

// The texture colours of the zone's ground, the stage's floor, the stones and the characters' tunic.
constexpr Colour GRASS{84, 142, 58};
constexpr Colour BOARDS{138, 96, 58};
constexpr Colour STONE{150, 144, 130};
constexpr Colour TUNIC{176, 48, 40};

// The zone's stone blocks and pillars about the start (100, 100): centre, width and height.
struct Block
{
    float fX, fY, fWidth, fHeight;
};
constexpr Block ZONE_BLOCKS[] = {
    {500.0f, 100.0f, 160.0f, 160.0f},    {100.0f, 520.0f, 90.0f, 420.0f},   {-320.0f, 60.0f, 200.0f, 120.0f},
    {160.0f, -330.0f, 90.0f, 420.0f},    {620.0f, 620.0f, 140.0f, 260.0f},  {-400.0f, -420.0f, 120.0f, 300.0f},
    {-380.0f, 560.0f, 90.0f, 420.0f},    {650.0f, -380.0f, 180.0f, 140.0f}, {1200.0f, 300.0f, 260.0f, 520.0f},
    {-1100.0f, -200.0f, 260.0f, 520.0f}, {300.0f, 1300.0f, 260.0f, 520.0f}, {0.0f, -1200.0f, 260.0f, 520.0f},
};

// The character stage: the row of places runs along +y, the figures facing -y, down the set's hall; the hall's
// boards, the curtains along both sides and across its far end, and a pillar on either side between every two
// places, lit; the row's first place; and the rig that slides from place to place with the set's three cameras on
// it, which stand in front of the place and look along +y at the figure's face.
std::string StageSet()
{
    NiNodePtr spRoot = ModelRoot("charamake_018");
    NiSourceTexturePtr spBoards = MakeTexture(BOARDS, Pattern::TILES);
    NiSourceTexturePtr spStone = MakeTexture(STONE, Pattern::BRICKS);
    NiSourceTexturePtr spCurtain = MakeTexture(Colour{52, 60, 110}, Pattern::STRIPES);

    ShapeBuilder kFloor;
    kFloor.Quad(NiPoint3(-1500.0f, -1500.0f, 0.0f), NiPoint3(1500.0f, -1500.0f, 0.0f),
                NiPoint3(1500.0f, 13000.0f, 0.0f), NiPoint3(-1500.0f, 13000.0f, 0.0f), 100.0f);
    spRoot->AttachChild(kFloor.Make("stage_floor", spBoards));
    // The curtains reach high enough to close the view down the hall at every place.
    constexpr float CURTAIN_HEIGHT = 6000.0f;
    ShapeBuilder kWall;
    for (float fX : {-500.0f, 500.0f})
        kWall.Quad(NiPoint3(fX, -1500.0f, 0.0f), NiPoint3(fX, 13000.0f, 0.0f),
                   NiPoint3(fX, 13000.0f, CURTAIN_HEIGHT), NiPoint3(fX, -1500.0f, CURTAIN_HEIGHT), 120.0f);
    kWall.Quad(NiPoint3(-500.0f, 13000.0f, 0.0f), NiPoint3(500.0f, 13000.0f, 0.0f),
               NiPoint3(500.0f, 13000.0f, CURTAIN_HEIGHT), NiPoint3(-500.0f, 13000.0f, CURTAIN_HEIGHT), 120.0f);
    spRoot->AttachChild(kWall.Make("stage_wall", spCurtain));
    ShapeBuilder kPillars;
    for (int i = 0; i < 22; ++i) {
        const float fY = 586.6f * static_cast<float>(i) - 293.3f;
        for (float fX : {-360.0f, 360.0f})
            kPillars.Box(fX, fY, 0.0f, 70.0f, 70.0f, 900.0f, 70.0f);
    }
    spRoot->AttachChild(kPillars.Make("stage_pillars", spStone));
    AddLights(spRoot, 0.5f, 0.7f, NiPoint3(0.3f, 0.6f, -0.75f));

    auto* pkFirst = new NiNode;
    pkFirst->SetName("dum_chara_00");
    spRoot->AttachChild(pkFirst);
    auto* pkRig = new NiNode;
    pkRig->SetName("dum_allmove");
    auto* pkCameras = new NiNode;
    pkCameras->SetName("cameras");
    pkCameras->AttachChild(StageCamera("cam_00", NiPoint3(0.0f, -560.0f, 140.0f), NiPoint3(0.0f, 0.0f, 95.0f)));
    pkCameras->AttachChild(StageCamera("cam_01", NiPoint3(0.0f, -220.0f, 160.0f), NiPoint3(0.0f, 0.0f, 150.0f)));
    pkCameras->AttachChild(StageCamera("cam_02", NiPoint3(150.0f, -700.0f, 220.0f), NiPoint3(0.0f, 0.0f, 90.0f)));
    pkRig->AttachChild(pkCameras);
    spRoot->AttachChild(pkRig);
    return NifBytes(spRoot);
}

// The sample's binary shaders, as a game folder ships them in Shaders/ (the folder the client takes when the
// device has pixel shaders 2.0): the figures' cloth and skin lit by the sun in an assembly vertex program, and the
// grass's shimmer, a pixel program that lays a drifting second layer of the grass over the first. The NSF source
// is compiled by the shader library's own parser into the NSB files, which sit beside their programs.
constexpr const char* FIGURE_SHADER = "TalveriFigure";
constexpr const char* SHIMMER_SHADER = "TalveriShimmer";

const char* const SHADER_SOURCE = R"(// The sample's shaders.
NSFShader TalveriFigure
{
    "A figure's cloth and skin, skinned to its bones and lit by the sun in the vertex program"
    ATTRIBUTES
    {
        ATTRIB_COLOR Color1 HIDDEN 1.0, 1.0, 1.0, 1.0
    }
    PACKINGDEF Figure
    {
        PDP_POSITION 0 PDT_FLOAT3
        PDP_BLENDWEIGHTS 1 PDT_FLOAT3
        PDP_BLENDINDICES 2 PDT_UBYTE4
        PDP_NORMAL 3 PDT_FLOAT3
        PDP_TEXCOORD0 4 PDT_FLOAT2
    }
    IMPLEMENTATION Programs
    {
        "Vertex and pixel programs 2.0"
        PACKINGDEF Figure
        REQUIREMENTS
        {
            VSVERSION = v2.0
            PSVERSION = v2.0
            BONESPERPARTITION = 20
        }
        VS_CONSTANTMAP
        {
            CM_DEFINED ViewProjTranspose 0 0
            CM_DEFINED SKINBONEMATRIX3 12 0 20
            CM_ATTRIBUTE Color1 11 1 0
        }
        PASS Lit
        {
            VSPROGRAM Skin.vsh main vs_2_0
            PSPROGRAM Figure.psh
            STAGE 0 Base
            {
                TSS_TEXTURE = NTM_BASE
            }
            SAMPLER 0
            {
                TSAMP_ADDRESSU = TADDR_WRAP
                TSAMP_ADDRESSV = TADDR_WRAP
                TSAMP_MAGFILTER = TEXF_LINEAR
                TSAMP_MINFILTER = TEXF_LINEAR
                TSAMP_MIPFILTER = TEXF_LINEAR
            }
        }
    }
}

NSFShader TalveriShimmer
{
    "Grass under a drifting, glowing second layer of itself"
    PACKINGDEF Ground
    {
        PDP_POSITION 0 PDT_FLOAT3
        PDP_NORMAL 1 PDT_FLOAT3
        PDP_TEXCOORD0 2 PDT_FLOAT2
    }
    IMPLEMENTATION Programs
    {
        "Vertex and pixel programs 2.0"
        PACKINGDEF Ground
        REQUIREMENTS
        {
            VSVERSION = v2.0
            PSVERSION = v2.0
        }
        VS_CONSTANTMAP
        {
            CM_DEFINED WorldViewProjTranspose 0 0
            CM_DEFINED WorldTranspose 4 0
            CM_DEFINED time 10 0
        }
        PASS Shimmer
        {
            VSPROGRAM Ground.vsh
            PSPROGRAM Shimmer.psh
            STAGE 0 Base
            {
                TSS_TEXTURE = NTM_BASE
            }
            SAMPLER 0
            {
                TSAMP_ADDRESSU = TADDR_WRAP
                TSAMP_ADDRESSV = TADDR_WRAP
                TSAMP_MAGFILTER = TEXF_LINEAR
                TSAMP_MINFILTER = TEXF_LINEAR
                TSAMP_MIPFILTER = TEXF_LINEAR
            }
        }
    }
}
)";

// Two bones a vertex from the palette (each bone's three rows, skin to world, from c12), blended by the weights:
// the position then through the view-projection (given transposed: a row a register), the normal turned with it,
// and a light of the sun's direction over a floor of the sky's, tinted by the shape's tint (c11: its "Color1", which
// the avatar sets on a hair's shapes to the hair colour; white for a shape without one).
const char* const SKIN_VERTEX = R"(vs_2_0
def c8, 0.4, 0.3, 0.866, 0.0    ; towards the sun
def c9, 0.0, 0.5, 0.55, 1.0     ; none, the sun's part, the sky's, one
def c10, 3.0, 0.0, 0.0, 0.0     ; registers a bone
dcl_position v0
dcl_blendweight v1
dcl_blendindices v2
dcl_normal v3
dcl_texcoord0 v4
mul r0.xy, v2.xy, c10.x
mova a0.x, r0.x
dp4 r1.x, v0, c12[a0.x]
dp4 r1.y, v0, c13[a0.x]
dp4 r1.z, v0, c14[a0.x]
dp3 r3.x, v3, c12[a0.x]
dp3 r3.y, v3, c13[a0.x]
dp3 r3.z, v3, c14[a0.x]
mova a0.x, r0.y
dp4 r2.x, v0, c12[a0.x]
dp4 r2.y, v0, c13[a0.x]
dp4 r2.z, v0, c14[a0.x]
dp3 r4.x, v3, c12[a0.x]
dp3 r4.y, v3, c13[a0.x]
dp3 r4.z, v3, c14[a0.x]
mul r1.xyz, r1, v1.x
mad r1.xyz, r2, v1.y, r1
mov r1.w, c9.w
mul r3.xyz, r3, v1.x
mad r3.xyz, r4, v1.y, r3
m4x4 oPos, r1, c0
nrm r5.xyz, r3
dp3 r6.x, r5, c8
max r6.x, r6.x, c9.x
mad r7.xyz, r6.x, c9.y, c9.z
mul oD0.xyz, r7, c11
mov oD0.w, c9.w
mov oT0.xy, v4
)";

const char* const FIGURE_PIXEL = R"(ps_2_0
dcl v0
dcl t0.xy
dcl_2d s0
texld r0, t0, s0
mul r0, r0, v0
mov oC0, r0
)";

// Position through the world-view-projection (given transposed: a row a register), the normal into the world and
// lit as the figure's, and a second set of coordinates that drifts with the time (c10).
const char* const GROUND_VERTEX = R"(vs_2_0
def c8, 0.4, 0.3, 0.866, 0.0
def c9, 0.0, 0.5, 0.55, 1.0
def c11, 0.71, 0.05, 0.03, 0.0   ; the second layer's scale and drift
dcl_position v0
dcl_normal v1
dcl_texcoord0 v2
m4x4 oPos, v0, c0
m3x3 r0.xyz, v1, c4
nrm r1.xyz, r0
dp3 r2.x, r1, c8
max r2.x, r2.x, c9.x
mad oD0.xyz, r2.x, c9.y, c9.z
mov oD0.w, c9.w
mov oT0.xy, v2
mul r3.xy, v2, c11.x
mad oT1.xy, c10.x, c11.yz, r3
)";

// The grass, and over it the drifting layer where it is bright, tinted gold: a glow that moves across the field.
const char* const SHIMMER_PIXEL = R"(ps_2_0
def c0, 1.0, 0.85, 0.45, 1.0    ; the glow's tint
def c1, 0.6, 0.6, 0.6, 0.0      ; how much of it
dcl v0
dcl t0.xy
dcl t1.xy
dcl_2d s0
texld r0, t0, s0
texld r1, t1, s0
mul r1, r1, r1
mul r1, r1, c0
mad r0.xyz, r1, c1, r0
mul r0, r0, v0
mov oC0, r0
)";

// The files of Shaders/: the NSF source, the NSB files its compile writes, and the programs; false with the
// reason when the compile fails.
bool SampleShaders(std::vector<std::pair<std::string, std::string>>& kFiles, std::string& kError)
{
    std::error_code kCode;
    std::string kPattern = (std::filesystem::temp_directory_path(kCode) / "talveri-sample-shaders-XXXXXX").string();
    if (kCode || !mkdtemp(kPattern.data())) {
        kError = "no folder to compile the sample's shaders in";
        return false;
    }
    const std::filesystem::path kTemporary(kPattern);
    {
        std::ofstream kOut(kTemporary / "Talveri.nsf", std::ios::binary);
        kOut << SHADER_SOURCE;
    }
    const std::string kDirectory = kTemporary.string() + "/";
    const unsigned int uiWritten = NSBShaderLib_RunShaderParser(kDirectory.c_str(), false);
    bool bOk = uiWritten == 2;
    kFiles.emplace_back("Talveri.nsf", SHADER_SOURCE);
    for (const char* pcName : {FIGURE_SHADER, SHIMMER_SHADER}) {
        std::ifstream kIn(kTemporary / (std::string(pcName) + ".NSB"), std::ios::binary);
        std::ostringstream kBytes;
        kBytes << kIn.rdbuf();
        bOk = bOk && kIn && !kBytes.str().empty();
        kFiles.emplace_back(std::string(pcName) + ".NSB", kBytes.str());
    }
    std::filesystem::remove_all(kTemporary, kCode);
    if (!bOk) {
        kError = "the sample's shaders do not compile";
        return false;
    }
    kFiles.emplace_back("Skin.vsh", SKIN_VERTEX);
    kFiles.emplace_back("Figure.psh", FIGURE_PIXEL);
    kFiles.emplace_back("Ground.vsh", GROUND_VERTEX);
    kFiles.emplace_back("Shimmer.psh", SHIMMER_PIXEL);
    return true;
}

// A shape drawn through one of the sample's shaders: the client draws such a shape with the colour its model
// colour extra data gives (white: the shape's own), and leaves out one without it.
void Shade(NiTriShape* pkShape, const char* pcShader)
{
    pkShape->SetShaderName(pcShader, 0);
    pkShape->AddExtraData(NiSharedString("ModelColor"), new NiColorExtraData(NiColorA(1.0f, 1.0f, 1.0f, 1.0f)));
}

// Skins a shape of boxes (24 vertices a box) that hangs on pkParent to bones under pkParent: box i moves with bone
// akBoxBones[i] alone. One partition of every bone, two bones a vertex (the second weighted 0), as the figure's
// vertex program blends them.
void SkinBoxes(NiTriShape* pkShape, NiNode* pkParent, const std::vector<NiNode*>& kBones,
               std::initializer_list<uint8_t> akBoxBones)
{
    auto* pkData = static_cast<NiTriShapeData*>(pkShape->GetModelData());
    const uint16_t usVertices = pkData->GetVertexCount();
    std::vector<uint8_t> kVertexBones;
    for (uint8_t ucBone : akBoxBones)
        kVertexBones.insert(kVertexBones.end(), 24, ucBone);
    kVertexBones.resize(usVertices, 0);

    const unsigned int uiBones = static_cast<unsigned int>(kBones.size());
    auto* pkBoneData = new NiSkinData::BoneData[uiBones];
    for (unsigned int b = 0; b < uiBones; ++b) {
        // At rest the bone's place undone: skin space is the parent's.
        pkBoneData[b].m_kSkinToBone.m_Translate = -kBones[b]->GetTranslate();
        std::vector<NiSkinData::BoneVertData> kWeights;
        for (uint16_t v = 0; v < usVertices; ++v)
            if (kVertexBones[v] == b)
                kWeights.push_back({v, 1.0f});
        auto* pkWeights = NiAllocGeometryArray<NiSkinData::BoneVertData>(static_cast<unsigned int>(kWeights.size()));
        std::copy(kWeights.begin(), kWeights.end(), pkWeights);
        pkBoneData[b].SetVertData(static_cast<uint16_t>(kWeights.size()), pkWeights);
    }
    auto* pkSkinData = new NiSkinData(uiBones, pkBoneData, NiTransform(), pkData->GetVertices(), usVertices);
    std::vector<NiAVObject*> kBoneObjects(kBones.begin(), kBones.end());
    auto* pkSkin = new NiSkinInstance(pkSkinData, pkParent, kBoneObjects.data());

    auto* pkParts = new NiSkinPartition::Partition[1];
    NiSkinPartition::Partition& kPart = pkParts[0];
    kPart.m_usVertices = usVertices;
    kPart.m_usTriangles = pkData->GetTriangleCount();
    kPart.m_usBones = static_cast<uint16_t>(uiBones);
    kPart.m_usBonesPerVertex = 2;
    kPart.m_pusBones = NiAllocGeometryArray<uint16_t>(uiBones);
    for (unsigned int b = 0; b < uiBones; ++b)
        kPart.m_pusBones[b] = static_cast<uint16_t>(b);
    kPart.m_pusVertexMap = NiAllocGeometryArray<uint16_t>(usVertices);
    kPart.m_pfWeights = NiAllocGeometryArray<float>(2u * usVertices);
    kPart.m_pucBonePalette = NiAllocGeometryArray<uint8_t>(2u * usVertices);
    for (uint16_t v = 0; v < usVertices; ++v) {
        kPart.m_pusVertexMap[v] = v;
        kPart.m_pfWeights[2 * v] = 1.0f;
        kPart.m_pfWeights[2 * v + 1] = 0.0f;
        kPart.m_pucBonePalette[2 * v] = kVertexBones[v];
        kPart.m_pucBonePalette[2 * v + 1] = kVertexBones[v];
    }
    const unsigned int uiIndices = 3u * kPart.m_usTriangles;
    kPart.m_pusTriList = NiAllocGeometryArray<uint16_t>(uiIndices);
    std::copy(pkData->GetTriList(), pkData->GetTriList() + uiIndices, kPart.m_pusTriList);
    auto* pkPartition = new NiSkinPartition;
    pkPartition->SetPartitions(1, pkParts);
    pkSkin->SetSkinPartition(pkPartition);
    pkShape->SetSkinInstance(pkSkin);
}

// The figure's bones under Bip01, at rest: the body and arms hang on the spine, the head on its bone, each leg on
// its thigh. The figure is built facing along x, its arms towards -y and +y; the model's root turns it to face -y,
// the forward axis the client turns a unit's model by.
using sample_motions::Bone;
using FigureMotion = sample_motions::Motion;
enum : uint8_t
{
    SPINE,
    HEAD,
    LEFT_THIGH,
    RIGHT_THIGH
};
constexpr Bone FIGURE_BONES[] = {{"Bip01 Spine", 0.0f, 0.0f, 90.0f},
                                 {"Bip01 Head", 0.0f, 0.0f, 160.0f},
                                 {"Bip01 L Thigh", 0.0f, -15.0f, 90.0f},
                                 {"Bip01 R Thigh", 0.0f, 15.0f, 90.0f}};

// The figures' motions (SampleMotions.h): keyed eight times a cycle and turned linearly between the keys; a motion
// loops over its seconds. The rest motion sways the body from side to side and nods the head; the walk and the run
// swing the legs against each other and rock the body with them.
// Rest: the non-player's (1), a player's without a weapon (53, also the character list's), its resting variant and
// the stage's idle (54), with a weapon (73) and the creation stage's (510). Walk: the non-player's (2), a player's
// without a weapon (55) and with one (75). Run: a player's without a weapon (56) and with one (76). The layer every
// figure plays on its first extra layer (500): the head tilts a little from side to side, slowly.
const FigureMotion FIGURE_MOTIONS[] = {
    {"sample_rest.kf", 2.0f, {1, 53, 54, 73, 510}, {{SPINE, 0, 6.0f, 0.0f}, {HEAD, 1, 8.0f, 0.25f}}},
    {"sample_walk.kf",
     1.0f,
     {2, 55, 75},
     {{LEFT_THIGH, 1, 30.0f, 0.0f}, {RIGHT_THIGH, 1, 30.0f, 0.5f}, {SPINE, 0, 4.0f, 0.0f}}},
    {"sample_run.kf",
     0.6f,
     {56, 76},
     {{LEFT_THIGH, 1, 45.0f, 0.0f}, {RIGHT_THIGH, 1, 45.0f, 0.5f}, {SPINE, 1, 10.0f, 0.0f}}},
    {"sample_layer.kf", 3.0f, {500}, {{HEAD, 0, 5.0f, 0.0f}}, true},
};
// A character's model: the root, the bone the avatar hangs its parts on, and under it a figure of boxes (legs,
// body, arms and head, about 200 units tall as built) in the tunic's cloth, trousers and skin, standing on its
// origin, skinned to the bones of the legs, the body and the head. The root scales the figure as a whole.
std::string Skeleton(const char* pcName, float fScale)
{
    NiNodePtr spRoot = ModelRoot(pcName);
    // Built facing +x, worn facing -y: +x to -y, +y to +x.
    spRoot->SetRotate(NiMatrix3(NiPoint3(0.0f, -1.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 1.0f)));
    spRoot->SetScale(fScale);
    auto* pkBip = new NiNode;
    pkBip->SetName("Bip01");
    spRoot->AttachChild(pkBip);
    const std::vector<NiNode*> kBones = sample_motions::AttachBones(spRoot, pkBip, FIGURE_BONES, std::size(FIGURE_BONES));
    ShapeBuilder kTunic;
    kTunic.Box(0.0f, 0.0f, 88.0f, 34.0f, 60.0f, 72.0f, 40.0f);
    kTunic.Box(0.0f, -40.0f, 96.0f, 20.0f, 20.0f, 62.0f, 40.0f);
    kTunic.Box(0.0f, 40.0f, 96.0f, 20.0f, 20.0f, 62.0f, 40.0f);
    NiTriShape* pkTunic = kTunic.Make("sample_tunic", MakeTexture(TUNIC, Pattern::STRIPES));
    Shade(pkTunic, FIGURE_SHADER);
    SkinBoxes(pkTunic, pkBip, kBones, {SPINE, SPINE, SPINE});
    pkBip->AttachChild(pkTunic);
    ShapeBuilder kTrousers;
    kTrousers.Box(0.0f, -15.0f, 0.0f, 26.0f, 24.0f, 90.0f, 40.0f);
    kTrousers.Box(0.0f, 15.0f, 0.0f, 26.0f, 24.0f, 90.0f, 40.0f);
    NiTriShape* pkTrousers = kTrousers.Make("sample_trousers", MakeTexture(Colour{54, 62, 112}, Pattern::TILES));
    Shade(pkTrousers, FIGURE_SHADER);
    SkinBoxes(pkTrousers, pkBip, kBones, {LEFT_THIGH, RIGHT_THIGH});
    pkBip->AttachChild(pkTrousers);
    ShapeBuilder kSkin;
    kSkin.Box(0.0f, 0.0f, 162.0f, 34.0f, 34.0f, 38.0f, 40.0f);
    kSkin.Box(0.0f, -40.0f, 80.0f, 18.0f, 18.0f, 16.0f, 40.0f);
    kSkin.Box(0.0f, 40.0f, 80.0f, 18.0f, 18.0f, 16.0f, 40.0f);
    NiTriShape* pkSkin = kSkin.Make("sample_skin", MakeTexture(Colour{228, 188, 156}, Pattern::TILES));
    Shade(pkSkin, FIGURE_SHADER);
    SkinBoxes(pkSkin, pkBip, kBones, {HEAD, SPINE, SPINE});
    pkBip->AttachChild(pkSkin);
    // The nodes effects, rising numbers and plates hang on: the feet, the body's centre, the head and above it.
    const struct
    {
        const char* pcName;
        float fHeight;
    } akNodes[] = {{"h_e_ground", 0.0f}, {"h_e_center", 120.0f}, {"h_e_head", 180.0f}, {"h_e_if", 220.0f}};
    for (const auto& kNode : akNodes) {
        auto* pkNode = new NiNode;
        pkNode->SetName(kNode.pcName);
        pkNode->SetTranslate(NiPoint3(0.0f, 0.0f, kNode.fHeight));
        pkBip->AttachChild(pkNode);
    }
    // The points worn equipment hangs on: the right hand and the chest.
    for (const SampleItemWorld::WornPoint& kPoint : SampleItemWorld::WORN_POINTS) {
        auto* pkNode = new NiNode;
        pkNode->SetName(kPoint.pcNode);
        pkNode->SetTranslate(NiPoint3(kPoint.fX, kPoint.fY, kPoint.fZ));
        pkBip->AttachChild(pkNode);
    }
    // The point on the face the eyes hang on, moving with the head.
    auto* pkEyes = new NiNode;
    pkEyes->SetName("HEyes");
    pkEyes->SetTranslate(NiPoint3(sample_shop::EYES_FORWARD, 0.0f, sample_shop::EYES_ABOVE_HEAD_BONE));
    pkEyes->SetSelectiveUpdate(true);
    kBones[HEAD]->AttachChild(pkEyes);
    // The left hand, where a contracted devil's light comes to rest.
    auto* pkLeftHand = new NiNode;
    pkLeftHand->SetName("HHandL");
    pkLeftHand->SetTranslate(NiPoint3(12.0f, 40.0f, 78.0f));
    pkBip->AttachChild(pkLeftHand);
    return NifBytes(spRoot);
}

// An equipment part worn on a point of the figure: its root named after the file, holding its boxes.
std::string WornPart(const SampleItemWorld::WornModel& kModel)
{
    NiNodePtr spRoot = ModelRoot(kModel.pcBaseName);
    ShapeBuilder kShape;
    for (const SampleItemWorld::Box& kBox : kModel.akBoxes)
        if (kBox.fWidth > 0.0f)
            kShape.Box(kBox.fX, kBox.fY, kBox.fZ, kBox.fWidth, kBox.fDepth, kBox.fHeight, 40.0f);
    spRoot->AttachChild(kShape.Make(kModel.pcBaseName,
                                    MakeTexture(Colour{kModel.aiColour[0], kModel.aiColour[1], kModel.aiColour[2]},
                                                Pattern::BRICKS)));
    return NifBytes(spRoot);
}

// A head model's boxes as one shape named after the model, in its colour, drawn as the figure is; a tinted model's
// shape carries the tint the avatar sets (its "Color1", white: the model's own colour).
NiTriShape* HeadBoxes(const sample_shop::HeadModel& kModel, bool bTinted)
{
    ShapeBuilder kBoxes;
    for (const sample_shop::HeadBox& kBox : kModel.akBoxes)
        if (kBox.fWidth > 0.0f)
            kBoxes.Box(kBox.fX, kBox.fY, kBox.fZ, kBox.fWidth, kBox.fDepth, kBox.fHeight, 40.0f);
    NiTriShape* pkShape = kBoxes.Make(
        kModel.pcName,
        MakeTexture(Colour{kModel.aiColour[0], kModel.aiColour[1], kModel.aiColour[2]}, Pattern::STRIPES));
    Shade(pkShape, FIGURE_SHADER);
    if (bTinted)
        pkShape->AddExtraData(NiSharedString("Color1"), new NiColorExtraData(NiColorA(1.0f, 1.0f, 1.0f, 1.0f)));
    return pkShape;
}

// The eyes' model: the part's node, named after the file, which the avatar hangs on the figure's eye point, holding
// the tinted boxes skinned to the node itself (so that they are drawn where the node is, as the figure's shader
// draws only skinned shapes).
std::string EyesPart(const sample_shop::HeadModel& kModel)
{
    NiNodePtr spRoot = ModelRoot("eyes");
    auto* pkPart = new NiNode;
    pkPart->SetName(kModel.pcName);
    spRoot->AttachChild(pkPart);
    NiTriShape* pkShape = HeadBoxes(kModel, true);
    SkinBoxes(pkShape, pkPart, {pkPart}, {0, 0});
    pkPart->AttachChild(pkShape);
    return NifBytes(spRoot);
}

// A hair style's or face's model: the part's node, named after the file, holding its boxes skinned to the head;
// beside it the figure's bones by their names, which the avatar binds to its own.
std::string HeadPart(const sample_shop::HeadModel& kModel, bool bTinted)
{
    NiNodePtr spRoot = ModelRoot("head");
    auto* pkPart = new NiNode;
    pkPart->SetName(kModel.pcName);
    spRoot->AttachChild(pkPart);
    auto* pkBip = new NiNode;
    pkBip->SetName("Bip01");
    spRoot->AttachChild(pkBip);
    std::vector<NiNode*> kBones;
    for (const Bone& kBone : FIGURE_BONES) {
        auto* pkBone = new NiNode;
        pkBone->SetName(kBone.pcName);
        pkBone->SetTranslate(kBone.fX, kBone.fY, kBone.fZ);
        pkBip->AttachChild(pkBone);
        kBones.push_back(pkBone);
    }
    NiTriShape* pkShape = HeadBoxes(kModel, bTinted);
    // (Every box moves with the head; the list is cut to the boxes there are.)
    static_assert(std::size(sample_shop::HAIR_MODELS[0].akBoxes) == 4, "a head model has at most four boxes");
    SkinBoxes(pkShape, pkBip, kBones, {HEAD, HEAD, HEAD, HEAD});
    pkPart->AttachChild(pkShape);
    return NifBytes(spRoot);
}

// The sample zone: a square of grass around the start, stone blocks and pillars about it, lit by the sky and a
// sun.
constexpr float ZONE_LOW = -2000.0f;
constexpr float ZONE_HIGH = 2200.0f;
constexpr const char* ZONE_MODEL = "sample_zone.nif";
constexpr const char* ZONE_COLLISION = "sample_zone.col";

std::string ZoneField(const char* pcRoot, Colour kGroundColour)
{
    NiNodePtr spRoot = ModelRoot(pcRoot);
    ShapeBuilder kGround;
    kGround.Quad(NiPoint3(ZONE_LOW, ZONE_LOW, 0.0f), NiPoint3(ZONE_HIGH, ZONE_LOW, 0.0f),
                 NiPoint3(ZONE_HIGH, ZONE_HIGH, 0.0f), NiPoint3(ZONE_LOW, ZONE_HIGH, 0.0f), 200.0f);
    // "_": ground the units stand on and the camera keeps above.
    NiTriShape* pkGround = kGround.Make("_ground", MakeTexture(kGroundColour, Pattern::TILES));
    Shade(pkGround, SHIMMER_SHADER);
    spRoot->AttachChild(pkGround);
    ShapeBuilder kStones;
    for (const Block& kBlock : ZONE_BLOCKS)
        kStones.Box(kBlock.fX, kBlock.fY, 0.0f, kBlock.fWidth, kBlock.fWidth, kBlock.fHeight, 80.0f);
    spRoot->AttachChild(kStones.Make("stones", MakeTexture(STONE, Pattern::BRICKS)));
    AddLights(spRoot, 0.55f, 0.6f, NiPoint3(0.4f, 0.3f, -0.85f));
    return NifBytes(spRoot);
}

template <class T> void PutValue(std::string& kBytes, T tValue)
{
    char acBytes[sizeof(T)];
    std::memcpy(acBytes, &tValue, sizeof(T));
    kBytes.append(acBytes, sizeof(T));
}

// The zone's collision map: scale 1, no door groups, one node over the whole zone holding its four edges and the
// four faces of every stone block as walls. Its waypoints, for the path search around the blocks: the start, and a
// point off each corner of every block, each joined to the two beside it along the block's faces.
std::string ZoneCollision()
{
    constexpr int32_t CORNER_MARGIN = 40;
    constexpr int32_t FIRST_CORNER = 10; // the corners' ids follow the start's (3), in the blocks' order
    const int32_t iLow = static_cast<int32_t>(ZONE_LOW);
    const int32_t iHigh = static_cast<int32_t>(ZONE_HIGH);
    std::vector<std::array<int32_t, 4>> kWalls = {
        {iLow, iLow, iHigh, iLow}, {iHigh, iLow, iHigh, iHigh}, {iHigh, iHigh, iLow, iHigh}, {iLow, iHigh, iLow, iLow}};
    struct WayPoint
    {
        int32_t iId, iX, iY;
        std::vector<int32_t> kNeighbours;
    };
    // Ids 1 and 2 are the path search's own start and goal.
    std::vector<WayPoint> kWayPoints = {{3, static_cast<int32_t>(sample_field::PLAIN_START_X),
                                         static_cast<int32_t>(sample_field::PLAIN_START_Y), {}}};
    int32_t iNextId = FIRST_CORNER;
    for (const Block& kBlock : ZONE_BLOCKS) {
        const int32_t iHalf = static_cast<int32_t>(kBlock.fWidth * 0.5f);
        const int32_t iX = static_cast<int32_t>(kBlock.fX), iY = static_cast<int32_t>(kBlock.fY);
        // The corners anticlockwise; each face from one corner to the next.
        const int32_t aiCorners[4][2] = {{iX - iHalf, iY - iHalf}, {iX + iHalf, iY - iHalf}, {iX + iHalf, iY + iHalf},
                                         {iX - iHalf, iY + iHalf}};
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            kWalls.push_back({aiCorners[i][0], aiCorners[i][1], aiCorners[j][0], aiCorners[j][1]});
            const int32_t iOutX = aiCorners[i][0] < iX ? -CORNER_MARGIN : CORNER_MARGIN;
            const int32_t iOutY = aiCorners[i][1] < iY ? -CORNER_MARGIN : CORNER_MARGIN;
            kWayPoints.push_back({iNextId + i, aiCorners[i][0] + iOutX, aiCorners[i][1] + iOutY,
                                  {iNextId + (i + 3) % 4, iNextId + j}});
        }
        iNextId += 4;
    }
    std::string kBytes;
    PutValue(kBytes, 1.0f);
    PutValue(kBytes, uint32_t(0));
    PutValue(kBytes, uint32_t(1));
    PutValue(kBytes, int32_t(1));
    PutValue(kBytes, uint32_t(8192));
    PutValue(kBytes, int32_t(100));
    PutValue(kBytes, int32_t(100));
    for (int i = 0; i < 4; ++i)
        PutValue(kBytes, int32_t(0));
    PutValue(kBytes, static_cast<uint32_t>(kWalls.size()));
    for (const auto& aiWall : kWalls) {
        PutValue(kBytes, int32_t(0));
        for (int32_t iValue : aiWall)
            PutValue(kBytes, iValue);
    }
    PutValue(kBytes, static_cast<uint32_t>(kWayPoints.size()));
    for (const WayPoint& kPoint : kWayPoints) {
        PutValue(kBytes, kPoint.iId);
        PutValue(kBytes, kPoint.iX);
        PutValue(kBytes, kPoint.iY);
        PutValue(kBytes, static_cast<uint32_t>(kPoint.kNeighbours.size()));
        for (int32_t iNeighbour : kPoint.kNeighbours) {
            const WayPoint& kOther = kWayPoints[static_cast<size_t>(iNeighbour - FIRST_CORNER + 1)];
            PutValue(kBytes, iNeighbour);
            PutValue(kBytes, std::hypot(static_cast<float>(kOther.iX - kPoint.iX),
                                        static_cast<float>(kOther.iY - kPoint.iY)));
        }
    }
    return kBytes;
}

template <class T> void SetAt(std::string& kRecord, size_t stOffset, T tValue)
{
    if (stOffset + sizeof(T) <= kRecord.size())
        std::memcpy(kRecord.data() + stOffset, &tValue, sizeof(T));
}

void SetTextAt(std::string& kRecord, size_t stOffset, const char* pcText)
{
    if (stOffset + std::strlen(pcText) < kRecord.size())
        std::memcpy(kRecord.data() + stOffset, pcText, std::strlen(pcText));
}

// What a new character may start with, as the creation screen offers it by item: three weapons, and for a man
// (the first names) or a woman six tops, six trousers, four pairs of shoes and two pairs of gloves.
struct CreationItem
{
    int32_t iId;
    const char* pcName;
};
constexpr CreationItem CREATION_ITEMS[] = {
    {1201, "見習いの剣"},     {1301, "見習いの斧"},         {1403, "見習いの杖"},
    {3135, "布のシャツ"},     {3150, "青い布のシャツ"},     {3151, "緑の布のシャツ"},
    {3136, "麻のベスト"},     {3152, "青い麻のベスト"},     {3153, "緑の麻のベスト"},
    {3137, "布のブラウス"},   {3154, "青い布のブラウス"},   {3155, "緑の布のブラウス"},
    {3138, "麻のチュニック"}, {3156, "青い麻のチュニック"}, {3157, "緑の麻のチュニック"},
    {3428, "布のズボン"},     {3442, "青い布のズボン"},     {3443, "緑の布のズボン"},
    {3429, "麻のズボン"},     {3444, "青い麻のズボン"},     {3445, "緑の麻のズボン"},
    {3431, "布のスカート"},   {3446, "青い布のスカート"},   {3447, "緑の布のスカート"},
    {3432, "麻のスカート"},   {3448, "青い麻のスカート"},   {3449, "緑の麻のスカート"},
    {3508, "布の靴"},         {3532, "茶色い布の靴"},       {3510, "革の靴"},
    {3533, "茶色い革の靴"},   {3511, "布のサンダル"},       {3534, "茶色い布のサンダル"},
    {3513, "革のサンダル"},   {3535, "茶色い革のサンダル"}, {4401, "布の手袋"},
    {4403, "革の手袋"},       {4402, "布の長手袋"},         {4404, "革の長手袋"},
};

bool CreationItemRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const CreationItem& kItem : CREATION_ITEMS) {
        kRecords.push_back(kWriter.MakeRecord(kItem.iId));
        SetTextAt(kRecords.back().kBytes, RvTextField::CITEM_NAME, kItem.pcName);
    }
    return true;
}

} // namespace

namespace sample_motions {

constexpr unsigned int FIGURE_KEYS = 8;

// A motion's sequence, as an exporter writes one: every bone bound (a layer motion's only those it turns), a
// swinging bone's rotation keyed and the others held at rest (their places and scales always those at rest), and
// Bip01, the root the figure's motions accumulate on, held where it is with a transform controller of its own (which
// marks the bones under it to be updated).
std::string SequenceBytes(const Motion& kMotion, const Bone* pkBones, size_t stBones)
{
    constexpr float TURN = 6.28318531f;
    const unsigned int uiBones = static_cast<unsigned int>(stBones);
    NiControllerSequencePtr spSequence = new NiControllerSequence(NiSharedString(kMotion.pcFile), uiBones + 1, 1);
    spSequence->SetBeginKeyTime(0.0f);
    spSequence->SetEndKeyTime(kMotion.fSeconds);
    spSequence->SetCycleType(kMotion.bOnce ? NiTimeController::CLAMP : NiTimeController::LOOP);
    spSequence->SetAccumRootName(NiSharedString("Bip01"));
    const NiSharedString kType("NiTransformController"), kNone;
    const uint8_t ucSize = NiAnimationKey::GetKeySize(NiAnimationKey::CONTENT_ROTATION, NiAnimationKey::KEY_LINEAR);
    for (uint8_t ucBone = 0; ucBone < uiBones; ++ucBone) {
        const Bone& kBone = pkBones[ucBone];
        const NiPoint3 kPlace(kBone.fX, kBone.fY, kBone.fZ);
        const auto pkSwing = std::find_if(kMotion.kSwings.begin(), kMotion.kSwings.end(),
                                          [&](const Swing& kSwing) { return kSwing.ucBone == ucBone; });
        if (kMotion.bLayer && pkSwing == kMotion.kSwings.end())
            continue;
        NiTransformInterpolator* pkInterpolator = nullptr;
        if (pkSwing == kMotion.kSwings.end()) {
            pkInterpolator = new NiTransformInterpolator(NiQuatTransform(kPlace, NiQuaternion(1, 0, 0, 0), 1.0f));
        } else {
            NiAnimationKey* pkKeys = NiAnimationKey::GetCreateArray(NiAnimationKey::CONTENT_ROTATION,
                                                                    NiAnimationKey::KEY_LINEAR)(FIGURE_KEYS + 1);
            for (unsigned int ui = 0; ui <= FIGURE_KEYS; ++ui) {
                const float fPart = float(ui) / float(FIGURE_KEYS);
                // Once: a quarter of the sine, from rest to the whole angle; else a whole cycle of it.
                const float fWave = kMotion.bOnce ? std::sin(0.25f * TURN * fPart)
                                                  : std::sin(TURN * (fPart + pkSwing->fPhase));
                const float fHalfAngle = 0.5f * pkSwing->fDegrees * (TURN / 360.0f) * fWave;
                auto* pkKey = static_cast<NiRotKey*>(NiAnimationKey::KeyAt(pkKeys, ui, ucSize));
                pkKey->m_fTime = fPart * kMotion.fSeconds;
                const float fSin = std::sin(fHalfAngle);
                pkKey->m_kQuat = NiQuaternion(std::cos(fHalfAngle), pkSwing->iAxis == 0 ? fSin : 0.0f,
                                              pkSwing->iAxis == 1 ? fSin : 0.0f, pkSwing->iAxis == 2 ? fSin : 0.0f);
            }
            NiTransformDataPtr spData = new NiTransformData;
            spData->ReplaceRotKeys(pkKeys, FIGURE_KEYS + 1, NiAnimationKey::KEY_LINEAR);
            pkInterpolator = new NiTransformInterpolator(spData);
            pkInterpolator->SetPoseTranslate(kPlace);
            pkInterpolator->SetPoseScale(1.0f);
        }
        spSequence->AddBinding(pkInterpolator, NiSharedString(kBone.pcName), kNone, kType, kNone, kNone);
    }
    auto* pkRoot = new NiTransformInterpolator(NiQuatTransform(NiPoint3(0, 0, 0), NiQuaternion(1, 0, 0, 0), 1.0f));
    const int iSlot = spSequence->AddBinding(pkRoot, NiSharedString("Bip01"), kNone, kType, kNone, kNone);
    auto* pkOwn = new NiTransformController;
    pkOwn->SetInterpolator(pkRoot);
    spSequence->SetControllerAt(pkOwn, static_cast<unsigned int>(iSlot));
    return NifBytes(spSequence);
}

// A model's motion file: the model, the root the motions are bound under, each motion id's sequence file (beside it
// in the same folder), and from each base motion to the others a cross-fade of the file's default length, so that a
// figure at rest starts to walk or run and stops again. Empty when it cannot be written.
std::string MotionSetBytes(const char* pcName, const Motion* pkMotions, size_t stMotions)
{
    std::error_code kCode;
    std::string kPattern = (std::filesystem::temp_directory_path(kCode) / "talveri-sample-motions-XXXXXX").string();
    if (kCode || !mkdtemp(kPattern.data()))
        return std::string();
    const std::filesystem::path kTemporary(kPattern);
    NiKfmFilePtr spKfm = new NiKfmFile;
    spKfm->SetNifPath((std::string(pcName) + ".nif").c_str());
    spKfm->SetRootName(NiSharedString(pcName));
    const Motion* const pkEnd = pkMotions + stMotions;
    for (const Motion* pkMotion = pkMotions; pkMotion != pkEnd; ++pkMotion)
        for (int iId : pkMotion->kIds)
            spKfm->PutSequence(static_cast<uint32_t>(iId), pkMotion->pcFile, 0);
    for (const Motion* pkFrom = pkMotions; pkFrom != pkEnd; ++pkFrom)
        for (const Motion* pkTo = pkMotions; pkTo != pkEnd; ++pkTo)
            if (pkFrom != pkTo && !pkFrom->bLayer && !pkTo->bLayer)
                for (int iFrom : pkFrom->kIds)
                    for (int iTo : pkTo->kIds)
                        spKfm->PutTransition(static_cast<uint32_t>(iFrom), static_cast<uint32_t>(iTo),
                                             KFM_KIND_DEFAULT_2, 0.0f);
    const std::filesystem::path kPath = kTemporary / (std::string(pcName) + ".kfm");
    std::string kBytes;
    if (spKfm->WriteFile(kPath.string().c_str(), true) == KFM_OK) {
        std::ifstream kIn(kPath, std::ios::binary);
        std::ostringstream kRead;
        kRead << kIn.rdbuf();
        kBytes = kRead.str();
    }
    std::filesystem::remove_all(kTemporary, kCode);
    return kBytes;
}

std::vector<NiNode*> AttachBones(NiNode* pkRoot, NiNode* pkBip, const Bone* pkBones, size_t stBones)
{
    std::vector<NiNode*> kBones;
    for (size_t i = 0; i < stBones; ++i) {
        auto* pkBone = new NiNode;
        pkBone->SetName(pkBones[i].pcName);
        pkBone->SetTranslate(pkBones[i].fX, pkBones[i].fY, pkBones[i].fZ);
        pkBone->SetSelectiveUpdate(true);
        pkBip->AttachChild(pkBone);
        kBones.push_back(pkBone);
    }
    // The motions turn the bones through one controller on the root that holds them all; the bones and their
    // ancestors are marked to be updated.
    auto* pkBoneController = new NiMultiTargetTransformController;
    pkBoneController->SetInterpolatorCount(static_cast<uint16_t>(kBones.size()));
    for (size_t i = 0; i < kBones.size(); ++i)
        pkBoneController->SetTarget(static_cast<uint16_t>(i), kBones[i]);
    pkBoneController->NiTimeController::SetTarget(pkRoot);
    pkBip->SetSelectiveUpdate(true);
    pkRoot->SetSelectiveUpdate(true);
    return kBones;
}

} // namespace sample_motions

bool SampleGameWriter::BuildRoad(std::string& kError)
{
    const std::string kFolder = std::string(kClientFolder) + "/";
    // The model records name their bone files.
    for (int iRow = 9; iRow <= 11; ++iRow) {
        RvGameInfoTask::TableFiles kFiles{};
        std::unique_ptr<RvDataTable> spTable(RvGameInfoTask::MakeTableOfRow(iRow));
        if (!RvGameInfoTask::DescribeTableRow(iRow, kFiles) || !spTable) {
            kError = "no model table in row " + std::to_string(iRow);
            return false;
        }
        const SampleTableWriter kWriter(spTable->GetTypedLayout());
        std::vector<SampleRecord> kRecords;
        const auto AddModel = [&](int32_t iId, const char* pcName) {
            kRecords.push_back(kWriter.MakeRecord(iId));
            std::memcpy(kRecords.back().kBytes.data() + 8, pcName, std::strlen(pcName));
            // The models are drawn at their own size.
            SetAt(kRecords.back().kBytes, 4, 1.0f);
        };
        for (int32_t iId = 1; iId <= 3; ++iId)
            AddModel(iId, kModelNames[iId - 1]);
        // The player models are keyed by body type: 100-102 the man's figure, 200-202 the woman's.
        if (iRow == 9) {
            for (int32_t iVariant = 0; iVariant < 3; ++iVariant) {
                AddModel(100 + iVariant, kModelNames[0]);
                AddModel(200 + iVariant, kModelNames[1]);
            }
            // The bazaar clerk's figure: the sprite devil's model.
            AddModel(SampleItemWorld::CLERK_MODEL, sample_battle::SPRITE_DEVIL_MODEL_NAME);
        }
        std::string kBinary;
        if (!kWriter.Binary(kRecords, kBinary, kError))
            return false;
        Add(kFolder + (kFiles.bEncrypted ? ROAD_SHIELD : "") + kFiles.pcData, std::move(kBinary), kFiles.bEncrypted);
    }

    // The sample zone's record (the zone the game server sends the player to): its name, field model, collision
    // map, camera distance and the characters' light colour.
    {
        RvGameInfoTask::TableFiles kFiles{};
        std::unique_ptr<RvDataTable> spTable(RvGameInfoTask::MakeTableOfRow(ZONE_TABLE_ROW));
        if (!RvGameInfoTask::DescribeTableRow(ZONE_TABLE_ROW, kFiles) || !spTable) {
            kError = "no zone table";
            return false;
        }
        const SampleTableWriter kWriter(spTable->GetTypedLayout());
        std::vector<SampleRecord> kRecords;
        for (int32_t iId = 1; iId <= 3; ++iId) {
            kRecords.push_back(kWriter.MakeRecord(iId));
            std::string& kBytes = kRecords.back().kBytes;
            const bool bDunes = iId == sample_field::DUNES_ZONE;
            SetTextAt(kBytes, RvZoneField::NAME, bDunes ? sample_field::DUNES_NAME : sample_field::PLAIN_NAME);
            SetTextAt(kBytes, RvZoneField::MODEL_FILE, bDunes ? sample_field::DUNES_MODEL : ZONE_MODEL);
            SetTextAt(kBytes, RvZoneField::COLLISION_FILE, ZONE_COLLISION);
            if (iId == sample_field::PLAIN_ZONE)
                SetTextAt(kBytes, RvZoneField::SPOT_FILE, SampleItemWorld::BAZAAR_SPOT_FILE);
            SetAt(kBytes, RvZoneField::CAMERA_FAR, 200.0f);
            // Day and night: a pale sky-blue fog from 20 to 60 metres, the colour the sky is cleared with.
            for (size_t stSetting : {RvZoneField::FOG, RvZoneField::FOG + RvZoneField::FOG_SIZE}) {
                SetAt(kBytes, stSetting, uint8_t(1));
                SetAt(kBytes, stSetting + 1, uint8_t(150));
                SetAt(kBytes, stSetting + 2, uint8_t(190));
                SetAt(kBytes, stSetting + 3, uint8_t(225));
                SetAt(kBytes, stSetting + 4, 20.0f);
                SetAt(kBytes, stSetting + 8, 60.0f);
            }
            for (int i = 0; i < 3; ++i)
                SetAt(kBytes, RvZoneField::CHARACTER_COLOUR + 4 * i, 1.0f);
        }
        std::string kBinary;
        if (!kWriter.Binary(kRecords, kBinary, kError))
            return false;
        Add(kFolder + (kFiles.bEncrypted ? ROAD_SHIELD : "") + kFiles.pcData, std::move(kBinary), kFiles.bEncrypted);
    }

    // The items of the creation screen's lists (the item area adds its own after them).
    if (!AddTableRecords("CItemData.bin", CreationItemRecords, kError))
        return false;

    // The stage and the skeletons are written by the engine's object stream, which needs the engine running.
    const bool bStarted = NiEngineIsStarted();
    if (!bStarted)
        NiEngineStartup();
    const std::string kStage = StageSet();
    const std::string kZone = ZoneField("sample_zone", GRASS);
    const unsigned char* pucSand = sample_field::DUNES_GROUND;
    const std::string kDunes = ZoneField("sample_dunes", Colour{pucSand[0], pucSand[1], pucSand[2]});
    std::vector<std::string> kSkeletons;
    // The players' figures stand 177 units tall with their hair (207 as built): the height the model viewers of the
    // fitting and detail windows frame whole (looking at 90 units up from 260 away, they show up to 185).
    constexpr float PLAYER_FIGURE_SCALE = 0.855f;
    for (const char* pcName : kModelNames)
        kSkeletons.push_back(Skeleton(pcName, pcName == kModelNames[2] ? 1.0f : PLAYER_FIGURE_SCALE));
    std::vector<std::string> kMotionSets;
    for (const char* pcName : kModelNames)
        kMotionSets.push_back(sample_motions::MotionSetBytes(pcName, FIGURE_MOTIONS, std::size(FIGURE_MOTIONS)));
    std::vector<std::string> kMotions;
    for (const FigureMotion& kMotion : FIGURE_MOTIONS)
        kMotions.push_back(sample_motions::SequenceBytes(kMotion, FIGURE_BONES, std::size(FIGURE_BONES)));
    std::vector<std::string> kWornParts;
    for (const SampleItemWorld::WornModel& kModel : SampleItemWorld::WORN_MODELS)
        kWornParts.push_back(WornPart(kModel));
    const std::string kPickingPart = WornPart(sample_craft::PICKING_MODEL);
    const std::string kStallPart = WornPart(SampleItemWorld::STALL_MODEL);
    std::vector<std::pair<std::string, std::string>> kHeadParts;
    for (const sample_shop::HeadModel& kModel : sample_shop::HAIR_MODELS)
        kHeadParts.emplace_back(std::string("Avatar/Hair/") + kModel.pcName + ".nif", HeadPart(kModel, true));
    for (const sample_shop::HeadModel& kModel : sample_shop::FACE_MODELS)
        kHeadParts.emplace_back(std::string("Avatar/Face/") + kModel.pcName + ".nif", HeadPart(kModel, false));
    for (const sample_shop::HeadModel& kModel : sample_shop::EYE_MODELS)
        kHeadParts.emplace_back(std::string("Avatar/Eyes/") + kModel.pcName + ".nif", EyesPart(kModel));
    if (!bStarted)
        NiEngineShutdown();
    if (kStage.empty()) {
        kError = "the character stage could not be written";
        return false;
    }
    Add(kFolder + "Event/PolygonMovie/Model/charamake_018.nif", kStage);
    Add(kFolder + "Map/Zone/Model/" + ZONE_MODEL, kZone);
    Add(kFolder + "Map/Zone/Model/" + sample_field::DUNES_MODEL, kDunes);
    Add(kFolder + "Map/Zone/Model/" + ZONE_COLLISION, ZoneCollision());
    for (size_t i = 0; i < kSkeletons.size(); ++i) {
        if (kMotionSets[i].empty()) {
            kError = std::string("the motion file of ") + kModelNames[i] + " could not be written";
            return false;
        }
        Add(kFolder + "Avatar/Bone/" + kModelNames[i] + ".nif", kSkeletons[i]);
        Add(kFolder + "Avatar/Bone/" + kModelNames[i] + ".kfm", kMotionSets[i]);
    }
    for (size_t i = 0; i < kMotions.size(); ++i)
        Add(kFolder + "Avatar/Bone/" + FIGURE_MOTIONS[i].pcFile, kMotions[i]);
    for (size_t i = 0; i < kWornParts.size(); ++i)
        Add(kFolder + SampleItemWorld::WORN_MODELS[i].pcFolder + SampleItemWorld::WORN_MODELS[i].pcBaseName + ".nif",
            kWornParts[i]);
    Add(kFolder + sample_craft::PICKING_MODEL.pcFolder + sample_craft::PICKING_MODEL.pcBaseName + ".nif", kPickingPart);
    Add(kFolder + SampleItemWorld::STALL_MODEL.pcFolder + SampleItemWorld::STALL_MODEL.pcBaseName + ".nif", kStallPart);
    for (auto& kPart : kHeadParts)
        Add(kFolder + kPart.first, std::move(kPart.second));
    std::vector<std::pair<std::string, std::string>> kShaders;
    if (!SampleShaders(kShaders, kError))
        return false;
    for (auto& kShader : kShaders)
        Add(kFolder + "Shaders/" + kShader.first, std::move(kShader.second));
    return true;
}

std::vector<std::pair<int32_t, std::string>> SampleGameWriter::RoadClientTexts()
{
    std::vector<std::pair<int32_t, std::string>> kTexts = {
        {22001, "サーバーとの接続が切れました。"},
        {22006, "パスワードが違います。"},
        {22012, "これ以上キャラクターを作成できません。"},
        {22017, "その名前は既に使われています。"},
        {22027, "要求を送信できませんでした。"},
        {22028, "応答を送信できませんでした。"},
        {22029, "サーバーからの応答がありません。"},
        {28000, "キャラクターを作成しています…"},
        {28001, "その名前は既に使われています。"},
        {28002, "キャラクターを作成できませんでした。"},
        {28003, "ワールドを選んでください。"},
        {28004, "キャラクターを作成するワールドを選んでください。"},
        {28005, "キャラクターの作成を取りやめます。"},
        {28006, "キャラクターを作成しました。"},
        {28007, "名前を入力してください。"},
        {28023, "ワールドの一覧を要求しています…"},
        {28024, "サーバーからの応答がありません。"},
        {28025, "キャラクターの一覧を要求しています…"},
        {28026, "キャラクターチケットを購入しました。"},
        {28027, "終了します。"},
        {28028, "ゲームに入ります…"},
        {28048, "このアカウントは利用できません。"},
        {28049, "ログイン要求を送信できませんでした。"},
        {28050, "認証の応答を送信できませんでした。"},
        {28051, "ログインサーバーからの応答がありません。"},
    };
    // The other lobby results (-2 to -25) share one text with their code.
    for (int32_t iId = 22003; iId <= 22026; ++iId)
        if (iId != 22006 && iId != 22012 && iId != 22017)
            kTexts.emplace_back(iId, "サーバーが要求を受け付けませんでした。(" + std::to_string(22001 - iId) + ")");
    return kTexts;
}

std::vector<std::pair<int32_t, std::string>> SampleGameWriter::RoadGfcTexts()
{
    return {
        {30100, "所持チケット"},
        {30101, "キャラクター数"},
        {30102, "チャンネル"},
        {30005, "キャラクター復活"},
        {30107, "購入する"},
        {30108, "やめる"},
        {30109, "前回のログアウト <R:1>/<R:2>/<R:3> <R:4>:<R:5>"},
        {30110, "ログアウトの記録はありません"},
        // The purchase dialog's point lines and a marked character's countdown.
        {30111, "所持ポイント：%s"},
        {30112, "チケットの価格：%s"},
        {30113, "購入後のポイント：%s"},
        {30114, "削除まで残り%d時間"},
        {30119, "これ以上キャラクターを作成できません。"},
        {30120, "キャラクターを作成してください。"},
        {30121, "キャラクターを選んでください。"},
        {30122, "「ゲーム開始」でゲームに入ります。"},
        {30123, "削除予定のキャラクターです。"},
        // A channel's load in the list: light, busy, crowded, closed.
        {30115, "快適"},
        {30116, "普通"},
        {30117, "混雑"},
        {30118, "停止中"},
        // The chat window's tabs: say, shout, party, clan, tell.
        {31000, "通常"},
        {31001, "叫ぶ"},
        {31002, "PT"},
        {31003, "クラン"},
        {31004, "耳打ち"},
    };
}
