// What the sample folder holds for battle and growth: skills, devils and their fusion, quests and event scenes: the
// tables' records, the texts and the pictures the sample server's matching area (SampleServer/) sends the player
// into. The ids and values both sides read are in SampleBattleWorld.h.

#include "client/sample/SampleGameWriter.h"

#include "client/data/RvCBattleTalkTable.h"
#include "client/data/RvWorldTables.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvExpertClassFields.h"
#include "client/game/records/RvFusionSkillRecord.h"
#include "client/game/RvQuestRecordFields.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/sample/SampleBattleWorld.h"
#include "client/sample/SampleMotions.h"
#include "client/sample/SampleQuestWorld.h"
#include "client/sample/SamplePicture.h"
#include "client/sample/SampleShapes.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiSourceTexture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sample_battle {
namespace {

template <class T> void Put(std::string& kRecord, size_t stOffset, T tValue)
{
    if (stOffset + sizeof(T) <= kRecord.size())
        std::memcpy(kRecord.data() + stOffset, &tValue, sizeof(T));
}

void PutText(std::string& kRecord, size_t stOffset, const std::string& kText)
{
    if (stOffset + kText.size() < kRecord.size())
        std::memcpy(kRecord.data() + stOffset, kText.data(), kText.size());
}

// ---- the devils' models: a body of boxes in one colour, with the nodes effects, numbers and plates hang on

struct Rgb
{
    int r, g, b;
};

NiSourceTexturePtr PlainTexture(Rgb kColour)
{
    constexpr unsigned int SIZE = 16;
    NiPixelDataPtr spPixels = new NiPixelData(SIZE, SIZE, NiPixelLayout::A8R8G8B8, 1, 1);
    unsigned char* pucTexel = spPixels->GetPixels(0);
    for (unsigned int y = 0; y < SIZE; ++y)
        for (unsigned int x = 0; x < SIZE; ++x, pucTexel += 4) {
            const int iShade = ((x / 4 + y / 4) % 2) ? 10 : -10;
            pucTexel[0] = static_cast<unsigned char>(std::clamp(kColour.b + iShade, 0, 255));
            pucTexel[1] = static_cast<unsigned char>(std::clamp(kColour.g + iShade, 0, 255));
            pucTexel[2] = static_cast<unsigned char>(std::clamp(kColour.r + iShade, 0, 255));
            pucTexel[3] = 255;
        }
    return NiSourceTexture::CreateFromPixelData(spPixels);
}

// The boxes of a body in one colour, dressed so that it stands out a little of itself.
class Boxes
{
public:
    // An upright box standing on z = fBottom, centred on (fX, fY); its texture once across each face.
    void Box(float fX, float fY, float fBottom, float fWidth, float fDepth, float fHeight)
    {
        m_kShape.Box(fX, fY, fBottom, fWidth, fDepth, fHeight, 0.0f);
    }

    NiTriShape* Make(const char* pcName, Rgb kColour) const
    {
        NiTriShape* pkShape = m_kShape.Make(pcName);
        sample_shapes::Dress(pkShape, PlainTexture(kColour), NiTexturingProperty::FILTER_BILERP, 0.15f);
        return pkShape;
    }

private:
    sample_shapes::ShapeBuilder m_kShape;
};

// The devils' motions, by the ids the client plays a devil's by: at rest (1) the body sways a little from side to
// side, walking (2) it rocks to and fro, and downed (3) it falls on its side once and lies there. Charging (5, a
// fusion skill's devils beside the player) it shivers fast from side to side, and leaping in (6, once: the fusion
// hall's sources, the fusion skill's devils as they strike) it turns once round on its feet.
constexpr sample_motions::Bone DEVIL_BONES[] = {{"Bip01 Spine", 0.0f, 0.0f, 0.0f}};
const sample_motions::Motion DEVIL_MOTIONS[] = {
    {"devil_rest.kf", 2.0f, {1}, {{0, 0, 4.0f, 0.0f}}},
    {"devil_walk.kf", 0.8f, {2}, {{0, 1, 8.0f, 0.0f}}},
    {"devil_fall.kf", 0.8f, {3}, {{0, 0, 88.0f, 0.0f}}, false, true},
    {"devil_charge.kf", 0.3f, {5}, {{0, 0, 7.0f, 0.0f}}},
    {"devil_spin.kf", 0.7f, {6}, {{0, 2, 360.0f, 0.0f}}, false, true},
};

// A devil fHeight tall facing +x: legs, a body, two arms, a head with ears and a tail, in its colour; its eyes
// lighter. The nodes the client hangs its effects, numbers and plates on sit where they name: "h_e_ground" at the
// feet, "h_e_center" in the body, "h_e_head" at the head, "h_e_if" above it, and the attack's nodes at the arm.
std::string DevilModel(const char* pcName, Rgb kBody, Rgb kEyes, float fHeight)
{
    const float s = fHeight / 100.0f;
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName(pcName);
    auto* pkDepth = new NiZBufferProperty;
    pkDepth->SetZBufferTest(true);
    pkDepth->SetZBufferWrite(true);
    pkDepth->SetTestFunction(NiZBufferProperty::TEST_LESSEQUAL);
    spRoot->AddProperty(pkDepth);
    auto* pkBip = new NiNode;
    pkBip->SetName("Bip01");
    spRoot->AttachChild(pkBip);
    // The whole body turns on one bone at its feet (DEVIL_MOTIONS); the ground's node stays on the ground.
    NiNode* pkBody = sample_motions::AttachBones(spRoot, pkBip, DEVIL_BONES, std::size(DEVIL_BONES)).front();

    Boxes kBodyBoxes;
    kBodyBoxes.Box(0.0f, -10 * s, 0.0f, 14 * s, 12 * s, 30 * s);   // legs
    kBodyBoxes.Box(0.0f, 10 * s, 0.0f, 14 * s, 12 * s, 30 * s);
    kBodyBoxes.Box(0.0f, 0.0f, 28 * s, 30 * s, 40 * s, 40 * s);    // body
    kBodyBoxes.Box(6 * s, -26 * s, 34 * s, 10 * s, 10 * s, 30 * s); // arms
    kBodyBoxes.Box(6 * s, 26 * s, 34 * s, 10 * s, 10 * s, 30 * s);
    kBodyBoxes.Box(2 * s, 0.0f, 68 * s, 30 * s, 30 * s, 26 * s);   // head
    kBodyBoxes.Box(0.0f, -11 * s, 94 * s, 8 * s, 6 * s, 10 * s);   // ears
    kBodyBoxes.Box(0.0f, 11 * s, 94 * s, 8 * s, 6 * s, 10 * s);
    kBodyBoxes.Box(-22 * s, 0.0f, 36 * s, 18 * s, 6 * s, 6 * s);   // tail
    pkBody->AttachChild(kBodyBoxes.Make("devil_body", kBody));
    Boxes kEyeBoxes;
    kEyeBoxes.Box(17.5f * s, -7 * s, 80 * s, 2 * s, 6 * s, 6 * s);
    kEyeBoxes.Box(17.5f * s, 7 * s, 80 * s, 2 * s, 6 * s, 6 * s);
    pkBody->AttachChild(kEyeBoxes.Make("devil_eyes", kEyes));

    const struct
    {
        const char* pcNode;
        float fX, fY, fZ;
    } akNodes[] = {
        {"h_e_ground", 0.0f, 0.0f, 0.0f},          {"h_e_center", 0.0f, 0.0f, 48 * s},
        {"h_e_head", 2 * s, 0.0f, 82 * s},          {"h_e_if", 0.0f, 0.0f, 112 * s},
        {"h_e_rush", 20 * s, 0.0f, 48 * s},         {"h_e_rushblur", 0.0f, 0.0f, 48 * s},
        {"h_e_nail", 10 * s, 26 * s, 36 * s},       {"h_e_bite", 18 * s, 0.0f, 74 * s},
        {"h_e_breath", 18 * s, 0.0f, 76 * s},       {"h_e_eye", 18 * s, 0.0f, 80 * s},
        {"h_e_magicball", 20 * s, 0.0f, 60 * s},    {"h_e_magicshot", 20 * s, 0.0f, 60 * s},
        {"h_e_feetskill", 0.0f, 0.0f, 0.0f},        {"h_e_balltarget", 0.0f, 0.0f, 48 * s},
    };
    for (const auto& kNode : akNodes) {
        auto* pkNode = new NiNode;
        pkNode->SetName(kNode.pcNode);
        pkNode->SetTranslate(NiPoint3(kNode.fX, kNode.fY, kNode.fZ));
        (std::strcmp(kNode.pcNode, "h_e_ground") == 0 ? pkBip : pkBody)->AttachChild(pkNode);
    }

    return sample_shapes::NifBytes(spRoot);
}

// ---- the interface atlas the head plates and the rising numbers are cut from (512 x 512)

constexpr int ATLAS = 512;

// The rows of rising digits: the own character hurt, another unit hurt, a recovery, a second kind of recovery.
constexpr uint32_t DIGIT_ROWS[4] = {0xFFFF5A48u, 0xFFFFF4C8u, 0xFF6CF08Cu, 0xFF7CC8FFu};

void DrawDigits(TalveriThemeImage& kAtlas)
{
    for (int iRow = 0; iRow < 4; ++iRow)
        for (int iDigit = 0; iDigit < 10; ++iDigit) {
            const int iLeft = 212 + 60 * (iDigit % 5);
            const int iTop = 88 + 100 * iRow + 50 * (iDigit / 5);
            const std::string kDigit(1, static_cast<char>('0' + iDigit));
            // A dark rim first, then the digit in its row's colour, so that it reads over grass and sky.
            for (int dx = -2; dx <= 2; dx += 2)
                for (int dy = -2; dy <= 2; dy += 2)
                    SamplePicture::DrawCentredText(kAtlas, iLeft + dx, iTop + dy, iLeft + 49 + dx, iTop + 41 + dy,
                                                   kDigit, 40, 0xFF101010u);
            SamplePicture::DrawCentredText(kAtlas, iLeft, iTop, iLeft + 49, iTop + 41, kDigit, 40, DIGIT_ROWS[iRow]);
        }
}

void DrawGauge(TalveriThemeImage& kAtlas)
{
    // The frame of the HP gauge, and its strips: full, half, low and empty.
    kAtlas.Fill(163, 0, 283, 9, 0xFF202020u);
    kAtlas.Outline(163, 0, 283, 9, 0xFFE0E0E0u);
    kAtlas.Fill(164, 11, 168, 18, 0xFF40D040u);
    kAtlas.Fill(169, 11, 174, 18, 0xFFE0D040u);
    kAtlas.Fill(175, 11, 180, 18, 0xFFE04030u);
    kAtlas.Fill(181, 11, 186, 18, 0xFF404040u);
}

// The marks over a head: a diamond in the cell (the target of the player's level or below, a stronger one, a
// body with loot).
void Diamond(TalveriThemeImage& kAtlas, int iLeft, int iTop, int iSize, uint32_t uiColour)
{
    const int iHalf = iSize / 2;
    for (int y = 0; y < iSize; ++y)
        for (int x = 0; x < iSize; ++x) {
            const int iDistance = std::abs(x - iHalf) + std::abs(y - iHalf);
            if (iDistance <= iHalf - 2)
                kAtlas.Set(iLeft + x, iTop + y, iDistance >= iHalf - 4 ? 0xFF101010u : uiColour);
        }
}

// A skill's icon: a rounded plate in the skill's colour with its mark.
TalveriThemeImage SkillIcon(uint32_t uiColour, const char* pcMark)
{
    TalveriThemeImage kIcon(32, 32, 0x00000000u);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int iDx = std::abs(2 * x - 31);
            const int iDy = std::abs(2 * y - 31);
            if (iDx * iDx + iDy * iDy > 40 * 40)
                continue; // the corners stay clear
            kIcon.Set(x, y, TalveriThemeImage::Scale(uiColour, 200 + (31 - y) * 4));
        }
    SamplePicture::DrawCentredText(kIcon, 0, 0, 31, 31, pcMark, 20, 0xFFF4F0E0u);
    return kIcon;
}

// The timer window's panel (167 x 42): a dark plate with the run's caption over the clock's digits, which stand at
// (48, 17); the window's button sits at (6, 13).
TalveriThemeImage TimerPanel(const char* pcCaption)
{
    TalveriThemeImage kPanel(167, 42);
    kPanel.Gradient(0, 0, 166, 41, 0xE0203848u, 0xE0101C24u);
    kPanel.Outline(0, 0, 166, 41, 0xFF59C1AFu);
    SamplePicture::DrawText(kPanel, 48, 13, pcCaption, 10, 0xFFB8D8E0u);
    return kPanel;
}

// The timer window's button: three 22 x 22 faces stacked (normal, hover, pressed), a cross on each.
TalveriThemeImage TimerButton()
{
    TalveriThemeImage kButton(22, 66);
    const uint32_t auiFaces[3] = {0xFF1A2C38u, 0xFF2E4A5Au, 0xFF0E1820u};
    for (int iRow = 0; iRow < 3; ++iRow) {
        const int y = 22 * iRow;
        kButton.Fill(0, y, 21, y + 21, auiFaces[iRow]);
        kButton.Outline(0, y, 21, y + 21, 0xFF59C1AFu);
        for (int i = 0; i < 10; ++i) {
            kButton.Set(6 + i, y + 6 + i, 0xFFF4F0E0u);
            kButton.Set(15 - i, y + 6 + i, 0xFFF4F0E0u);
        }
    }
    return kButton;
}

// The mini radar's pieces, at the cells the radar cuts them from: the disc and its overlay, the ring over them, the
// compass letters (north, south, west and east before the picture's half turn), the own arrow and the markers.
void DrawRadarPieces(TalveriThemeImage& kAtlas)
{
    auto Disc = [&](int iLeft, int iTop, auto&& Colour) {
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const double fDistance = std::hypot(x - 49.5, y - 49.5);
                const uint32_t uiColour = Colour(x, y, fDistance);
                if (uiColour)
                    kAtlas.Set(iLeft + x, iTop + y, uiColour);
            }
    };
    Disc(0, 100, [](int, int, double fDistance) { return fDistance <= 49.0 ? 0xB0182838u : 0u; });
    Disc(0, 200, [](int x, int y, double fDistance) {
        const bool bCircle = std::abs(fDistance - 24.5) < 0.7;
        const bool bCross = (x == 49 || x == 50 || y == 49 || y == 50) && fDistance <= 47.0;
        return bCircle || bCross ? 0x60A0C8FFu : 0u;
    });
    Disc(0, 0, [](int, int, double fDistance) {
        return fDistance > 46.0 && fDistance <= 49.5 ? (fDistance > 47.5 ? 0xFF303840u : 0xFFC8D0DCu) : 0u;
    });
    const struct
    {
        int iLeft, iTop;
        const char* pcLetter;
        uint32_t uiColour;
    } akMarks[] = {{100, 47, "N", 0xFFFF6050u}, {118, 62, "S", 0xFFE8E8E8u}, {100, 62, "W", 0xFFE8E8E8u},
                   {118, 47, "E", 0xFFE8E8E8u}};
    for (const auto& kMark : akMarks)
        SamplePicture::DrawCentredText(kAtlas, kMark.iLeft, kMark.iTop, kMark.iLeft + 17, kMark.iTop + 14,
                                       kMark.pcLetter, 13, kMark.uiColour);
    // The own arrow points up from the radar's centre, at the cell's foot.
    for (int y = 0; y < 46; ++y) {
        const int iHalf = y < 16 ? y / 2 : 3;
        for (int x = 8 - iHalf; x <= 8 + iHalf; ++x)
            kAtlas.Set(100 + x, y, (x == 8 - iHalf || x == 8 + iHalf) ? 0xFF204060u : 0xFFFFF080u);
    }
    const uint32_t auiMarkers[5] = {0xFF50E070u, 0xFF60A0FFu, 0xFFF0F0F0u, 0xFFFF5040u, 0xFFFFB040u};
    for (int i = 0; i < 5; ++i)
        kAtlas.Fill(118, 7 * i, 122, 7 * i + 4, auiMarkers[i]);
}

std::string InterfaceAtlas()
{
    TalveriThemeImage kAtlas(ATLAS, ATLAS, 0x00000000u);
    DrawGauge(kAtlas);
    DrawDigits(kAtlas);
    DrawRadarPieces(kAtlas);
    Diamond(kAtlas, 0, 456, 32, 0xFFFF9040u);  // an enemy of the player's level or below
    Diamond(kAtlas, 32, 456, 32, 0xFFFF3030u); // a stronger enemy
    Diamond(kAtlas, 216, 488, 24, 0xFFFFE060u); // a body with loot
    return SamplePicture::Dds(kAtlas);
}

// ---- effects: the files the client plays by name ("effect/eff/NAME.eff"): a 20-byte header, then 1500 bytes an
// element, each showing one resource (a model or a quad that faces the camera) for its span of frames (30 a second)

// One element: its resource (a ".dds" or ".nif" path under "effect/eff/", which the client reads from
// "effect/tex/" or "effect/model/"), whether a model keeps its own orientation (else it faces the camera like a
// quad), its span, and its size: fScale times the resource's own, swelling by fSwell and back over the span.
struct EffectPiece
{
    uint8_t ucKind; // 0 a model, 1 a quad facing the camera
    const char* pcPath;
    bool bOwnOrientation;
    uint32_t uiFrames;
    float fScale;
    float fSwell;
};

// An effect file of the pieces, uiFrames long, ending as uiEndMode says (0 it stops, 1 it loops, 2 it never ends).
// Every piece repeats over its span, in full colour (the colour the effect is played with), where the effect is.
std::string EffectFile(uint32_t uiFrames, uint32_t uiEndMode, const std::vector<EffectPiece>& kPieces)
{
    constexpr size_t HEADER = 20, ELEMENT = 1500, TRACKS = 720, TRACK = 60, KEY = 12;
    enum : int
    {
        ALPHA,
        RED,
        GREEN,
        BLUE,
        SCALE_X = 7,
        SCALE_Y,
        SCALE_Z
    };
    std::string kBytes(HEADER + ELEMENT * kPieces.size(), '\0');
    Put(kBytes, 0, uint8_t{0x13});
    Put(kBytes, 4, static_cast<uint32_t>(kPieces.size()));
    Put(kBytes, 8, uiFrames);
    Put(kBytes, 12, uiEndMode);
    for (size_t i = 0; i < kPieces.size(); ++i) {
        const EffectPiece& kPiece = kPieces[i];
        std::string kElement(ELEMENT, '\0');
        Put(kElement, 0, uint8_t{0x16});
        Put(kElement, 1, kPiece.ucKind);
        PutText(kElement, 2, kPiece.pcPath);
        Put(kElement, 258, uint8_t{0});                                 // plain alpha blending
        Put(kElement, 259, uint8_t{2});                                 // repeats, keeping its place
        Put(kElement, 260, uint8_t{0});                                 // follows the effect
        Put(kElement, 261, static_cast<uint8_t>(kPiece.bOwnOrientation ? 1 : 0));
        Put(kElement, 262, uint8_t{4});                                 // rotation order (none turns)
        Put(kElement, 272, kPiece.uiFrames);
        Put(kElement, 700, 1.0f);                                       // texture scroll bases, unused
        Put(kElement, 704, 1.0f);
        // Five keys a track: the colour tracks whole, the size swelling to its middle and back.
        const auto Track = [&](int iTrack, const float (&afValues)[5]) {
            for (int k = 0; k < 5; ++k) {
                const size_t stKey = TRACKS + TRACK * static_cast<size_t>(iTrack) + KEY * static_cast<size_t>(k);
                Put(kElement, stKey, static_cast<int32_t>(kPiece.uiFrames * static_cast<uint32_t>(k) / 4u));
                Put(kElement, stKey + 4, afValues[k]);
            }
        };
        for (int iTrack : {ALPHA, RED, GREEN, BLUE})
            Track(iTrack, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
        const float s = kPiece.fScale, w = kPiece.fSwell;
        for (int iTrack : {SCALE_X, SCALE_Y, SCALE_Z})
            Track(iTrack, {s, s + 0.5f * w, s + w, s + 0.5f * w, s});
        kBytes.replace(HEADER + ELEMENT * i, ELEMENT, kElement);
    }
    return kBytes;
}

// The target marks over a unit's body: four corner brackets round a clear middle, in the side's colour.
TalveriThemeImage TargetMark(uint32_t uiColour)
{
    constexpr int SIZE = 64, ARM = 20, WIDTH = 5;
    TalveriThemeImage kMark(SIZE, SIZE, 0x00000000u);
    for (int iCorner = 0; iCorner < 4; ++iCorner) {
        const int x0 = (iCorner & 1) ? SIZE - ARM : 0, y0 = (iCorner & 2) ? SIZE - WIDTH : 0;
        const int x1 = (iCorner & 1) ? SIZE - WIDTH : 0, y1 = (iCorner & 2) ? SIZE - ARM : 0;
        kMark.Fill(x0, y0, x0 + ARM - 1, y0 + WIDTH - 1, uiColour);
        kMark.Fill(x1, y1, x1 + WIDTH - 1, y1 + ARM - 1, uiColour);
    }
    return kMark;
}

// A round picture of radius 1 across the image: fAlpha (the distance from the middle, 0 to 1) gives each pixel's
// opacity (0 to 1) in the colour.
TalveriThemeImage RoundPicture(int iSize, uint32_t uiColour, const std::function<float(float)>& fAlpha)
{
    TalveriThemeImage kImage(iSize, iSize, 0x00000000u);
    const float fHalf = 0.5f * static_cast<float>(iSize);
    for (int y = 0; y < iSize; ++y)
        for (int x = 0; x < iSize; ++x) {
            const float fDx = (static_cast<float>(x) + 0.5f - fHalf) / fHalf;
            const float fDy = (static_cast<float>(y) + 0.5f - fHalf) / fHalf;
            const float fAlphaHere = std::clamp(fAlpha(std::sqrt(fDx * fDx + fDy * fDy)), 0.0f, 1.0f);
            kImage.Set(x, y, (uiColour & 0x00FFFFFFu) | static_cast<uint32_t>(fAlphaHere * 255.0f + 0.5f) << 24);
        }
    return kImage;
}

// A model of one flat quad of fDiameter showing the picture, drawn of itself over whatever is before or under it:
// lying on the ground (a little above it), or standing in the plane an effect turns to face the camera. The ring
// round a target's feet lies (the ground's depth would hide half of it at a grazing view); the contract's light
// stands, seen through the bodies it passes.
std::string FlatModel(const TalveriThemeImage& kRing, float fDiameter, bool bLying)
{
    NiPixelDataPtr spPixels = new NiPixelData(static_cast<unsigned int>(kRing.Width()),
                                              static_cast<unsigned int>(kRing.Height()), NiPixelLayout::A8R8G8B8, 1, 1);
    unsigned char* pucTexel = spPixels->GetPixels(0);
    for (int y = 0; y < kRing.Height(); ++y)
        for (int x = 0; x < kRing.Width(); ++x, pucTexel += 4) {
            const uint32_t uiArgb = kRing.Pixel(x, y);
            pucTexel[0] = static_cast<unsigned char>(uiArgb);
            pucTexel[1] = static_cast<unsigned char>(uiArgb >> 8);
            pucTexel[2] = static_cast<unsigned char>(uiArgb >> 16);
            pucTexel[3] = static_cast<unsigned char>(uiArgb >> 24);
        }
    const float r = 0.5f * fDiameter, z = 3.0f;
    sample_shapes::ShapeBuilder kShape;
    if (bLying)
        kShape.Quad(NiPoint3(-r, -r, z), NiPoint3(r, -r, z), NiPoint3(r, r, z), NiPoint3(-r, r, z), 0.0f);
    else
        kShape.Quad(NiPoint3(-r, 0.0f, -r), NiPoint3(r, 0.0f, -r), NiPoint3(r, 0.0f, r), NiPoint3(-r, 0.0f, r), 0.0f);
    NiTriShape* pkShape = kShape.Make("sample_ring");
    sample_shapes::Dress(pkShape, NiSourceTexture::CreateFromPixelData(spPixels), NiTexturingProperty::FILTER_BILERP,
                         1.0f);
    auto* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetFlags(0xED);
    pkAlpha->SetTestRef(0);
    pkShape->AddProperty(pkAlpha);
    auto* pkDepth = new NiZBufferProperty;
    pkDepth->SetZBufferTest(false);
    pkDepth->SetZBufferWrite(false);
    pkShape->AddProperty(pkDepth);
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("sample_ring");
    spRoot->AttachChild(pkShape);
    return sample_shapes::NifBytes(spRoot);
}

// The files of a fusion skill's staging (the devils coming beside the player, charging, striking and going back into
// the player's hand), by their paths: the ground's glow where each devil comes (gold, swelling), the mark on the
// ground before the player (magenta) and the light that flies from it into the devil (pink), the glow it charges
// with (violet), the burst of a great devil's fusion point (white-pink), the light going back to the player's hand
// (cyan) and the flash there (white). A model's bytes are empty when it cannot be written; the engine is running.
std::vector<std::pair<std::string, std::string>> FusionSkillStaging()
{
    const auto Glow = [](float d) {
        return d < 0.2f ? 1.0f : std::pow(std::max(0.0f, 1.0f - (d - 0.2f) / 0.8f), 1.4f);
    };
    const auto Ring = [](float d) { return 1.0f - std::fabs(d - 0.8f) / 0.18f; };
    std::vector<std::pair<std::string, std::string>> kFiles;
    const auto Picture = [&](const char* pcName, uint32_t uiColour, const std::function<float(float)>& fAlpha) {
        kFiles.emplace_back(std::string("effect/tex/") + pcName,
                            SamplePicture::Dds(RoundPicture(64, uiColour, fAlpha)));
        return std::string("effect/eff/") + pcName;
    };
    const auto Lying = [&](const char* pcName, uint32_t uiColour, float fDiameter) {
        kFiles.emplace_back(std::string("effect/model/") + pcName,
                            FlatModel(RoundPicture(128, uiColour, Ring), fDiameter, true));
        return std::string("effect/eff/") + pcName;
    };
    const std::string kArrival = Lying("sample_fusion_arrival.nif", 0xFFFFD040u, 150.0f);
    const std::string kMark = Lying("sample_fusion_mark.nif", 0xFFFF40C8u, 110.0f);
    const std::string kGather = Picture("sample_fusion_gather.dds", 0xFFFF70B8u, Glow);
    // (The charge is a wide halo: the devil's body and what stands before it hide its middle.)
    const std::string kCharge = Picture("sample_fusion_charge.dds", 0xFFB060FFu, [](float d) {
        return d < 0.55f ? 1.0f : std::pow(std::max(0.0f, 1.0f - (d - 0.55f) / 0.45f), 1.2f);
    });
    const std::string kBurst = Picture("sample_fusion_burst.dds", 0xFFFFD0F0u, Glow);
    const std::string kBack = Picture("sample_fusion_back.dds", 0xFF60F0FFu, Glow);
    const std::string kFlash = Picture("sample_fusion_flash.dds", 0xFFFFFFFFu, Glow);
    // (Spans in frames, 30 a second; 1 loops until the staging removes it, 0 plays once.)
    kFiles.emplace_back("effect/eff/G052_07_P00_01H.eff",
                        EffectFile(60, 0, {{0, kArrival.c_str(), true, 60, 0.6f, 0.6f}}));
    kFiles.emplace_back("effect/eff/M527_01_P01_01H.eff",
                        EffectFile(30, 1, {{0, kMark.c_str(), true, 30, 1.0f, 0.2f}}));
    kFiles.emplace_back("effect/eff/G055_07_P00_01H.eff",
                        EffectFile(15, 1, {{1, kGather.c_str(), false, 15, 0.6f, 0.2f}}));
    // (The charge glows for two seconds from the cast's end, the staging stopping it after one; played as the glow a
    // devil leaves in the field, which nothing stops, it goes by itself as well.)
    kFiles.emplace_back("effect/eff/G053_07_P00_01H.eff",
                        EffectFile(60, 0, {{1, kCharge.c_str(), false, 20, 1.6f, 0.3f}}));
    kFiles.emplace_back("effect/eff/G054_07_P00_01H.eff",
                        EffectFile(20, 0, {{1, kBurst.c_str(), false, 20, 1.2f, 1.2f}}));
    kFiles.emplace_back("effect/eff/G056_07_P00_01H.eff",
                        EffectFile(15, 1, {{1, kBack.c_str(), false, 15, 0.5f, 0.2f}}));
    kFiles.emplace_back("effect/eff/G057_07_P00_01H.eff",
                        EffectFile(15, 0, {{1, kFlash.c_str(), false, 15, 0.5f, 0.6f}}));
    return kFiles;
}

// ---- the fusion's stages: the preview's set, the cut-scene's hall and the debut's

constexpr const char* UNION_MOVIE_STAGE = "sample_union_hall.nif";

// A floor of stone about the origin and a square dais fRadius wide on it, a little above it.
void AddDais(NiNode* pkRoot, float fRadius, Rgb kStone, Rgb kRim)
{
    Boxes kFloor;
    kFloor.Box(0.0f, 0.0f, -20.0f, 4.0f * fRadius, 4.0f * fRadius, 20.0f);
    pkRoot->AttachChild(kFloor.Make("union_floor", kStone));
    Boxes kDais;
    kDais.Box(0.0f, 0.0f, 0.0f, fRadius, fRadius, 6.0f);
    pkRoot->AttachChild(kDais.Make("union_dais", kRim));
}

// The preview's set: the dais the result devil stands on ("Union_View", at its centre) and the camera "Camera01",
// which keeps the devil on the right of the picture, clear of the window's values on the left.
std::string UnionViewSet()
{
    NiNodePtr spRoot = sample_shapes::ModelRoot("Union_View_Set");
    AddDais(spRoot, 160.0f, Rgb{40, 48, 72}, Rgb{96, 112, 150});
    sample_shapes::AddLights(spRoot, 0.55f, 0.8f, NiPoint3(0.3f, 0.5f, -0.8f));
    auto* pkSpot = new NiNode;
    pkSpot->SetName("Union_View");
    spRoot->AttachChild(pkSpot);
    spRoot->AttachChild(
        sample_shapes::StageCamera("Camera01", NiPoint3(0.0f, -330.0f, 100.0f), NiPoint3(-115.0f, 0.0f, 45.0f)));
    return sample_shapes::NifBytes(spRoot);
}

// The cut-scene's hall: the dais with the sources' places round its centre ("Devil01", "Devil02" and, for three,
// "Devil03"), pillars about it, and the camera "Camera01" looking down on them.
std::string UnionMovieStage()
{
    NiNodePtr spRoot = sample_shapes::ModelRoot("union_stage");
    AddDais(spRoot, 260.0f, Rgb{34, 30, 52}, Rgb{120, 70, 150});
    Boxes kPillars;
    for (int i = 0; i < 6; ++i) {
        const float fAngle = static_cast<float>(i) * 3.14159265f / 3.0f;
        kPillars.Box(420.0f * std::cos(fAngle), 420.0f * std::sin(fAngle), 0.0f, 40.0f, 40.0f, 420.0f);
    }
    spRoot->AttachChild(kPillars.Make("union_pillars", Rgb{90, 84, 110}));
    sample_shapes::AddLights(spRoot, 0.5f, 0.85f, NiPoint3(0.2f, 0.4f, -0.9f));
    const NiPoint3 akPlaces[3] = {NiPoint3(0.0f, -90.0f, 6.0f), NiPoint3(0.0f, 90.0f, 6.0f),
                                  NiPoint3(-80.0f, 0.0f, 6.0f)};
    const char* const apcNames[3] = {"Devil01", "Devil02", "Devil03"};
    for (int i = 0; i < 3; ++i) {
        auto* pkPlace = new NiNode;
        pkPlace->SetName(apcNames[i]);
        pkPlace->SetTranslate(akPlaces[i]);
        spRoot->AttachChild(pkPlace);
    }
    spRoot->AttachChild(
        sample_shapes::StageCamera("Camera01", NiPoint3(380.0f, 0.0f, 190.0f), NiPoint3(0.0f, 0.0f, 50.0f)));
    return sample_shapes::NifBytes(spRoot);
}

// The debut's stage: the dais the new devil appears on ("Devil_Debut") and its camera "Camera01".
std::string DebutStage()
{
    NiNodePtr spRoot = sample_shapes::ModelRoot("union_debut");
    AddDais(spRoot, 200.0f, Rgb{52, 44, 30}, Rgb{170, 140, 70});
    sample_shapes::AddLights(spRoot, 0.6f, 0.9f, NiPoint3(0.3f, 0.3f, -0.9f));
    auto* pkSpot = new NiNode;
    pkSpot->SetName("Devil_Debut");
    spRoot->AttachChild(pkSpot);
    // Where the debut's smoke rises: on the dais, before the devil's feet on the camera's side.
    auto* pkSmoke = new NiNode;
    pkSmoke->SetName("&eff_Smoke01");
    pkSmoke->SetTranslate(NiPoint3(80.0f, 0.0f, 20.0f));
    spRoot->AttachChild(pkSmoke);
    spRoot->AttachChild(
        sample_shapes::StageCamera("Camera01", NiPoint3(260.0f, 0.0f, 90.0f), NiPoint3(0.0f, 0.0f, 48.0f)));
    return sample_shapes::NifBytes(spRoot);
}

// The preview window's pictures: a caption on a dark plate, and the alignment's bar in its class's colour.
TalveriThemeImage CaptionPicture(int iWidth, int iHeight, const char* pcText, uint32_t uiColour)
{
    TalveriThemeImage kCaption(iWidth, iHeight, 0x00000000u);
    kCaption.Gradient(0, 0, iWidth - 1, iHeight - 1, 0xC0203048u, 0xC0101828u);
    kCaption.Fill(0, iHeight - 1, iWidth - 1, iHeight - 1, uiColour);
    SamplePicture::DrawText(kCaption, 4, iHeight - 4, pcText, iHeight - 5, 0xFFE8F0F8u);
    return kCaption;
}

// The column of the value rows' names: one every 12 pixels, beside the rows' bars.
TalveriThemeImage ValueCaptions()
{
    const char* const apcRows[8] = {"HP", "MP", "力", "知", "魔", "体", "速", "運"};
    TalveriThemeImage kColumn(36, 96, 0x00000000u);
    for (int r = 0; r < 8; ++r)
        SamplePicture::DrawText(kColumn, 2, 12 * r + 10, apcRows[r], 10, 0xFFB8D8E0u);
    return kColumn;
}

TalveriThemeImage AlignmentBar(const char* pcName, uint32_t uiColour)
{
    TalveriThemeImage kBar(70, 9, 0xFF101820u);
    kBar.Fill(1, 1, 68, 7, uiColour);
    SamplePicture::DrawCentredText(kBar, 0, 0, 69, 8, pcName, 8, 0xFFFFFFFFu);
    return kBar;
}

// The fusion gauge window's pictures: its plate (188 x 164, the trough of the gauge at (19, 19), 151 x 7), a stock's
// pip (empty, then full: 17 x 19 each), a skill's frame (36 x 36) and the fold button (open, then folded: 12 x 12).
TalveriThemeImage GaugePlate()
{
    TalveriThemeImage kPlate(188, 164, 0xE0101820u);
    kPlate.Gradient(0, 0, 187, 50, 0xF0203048u, 0xF0101828u);
    kPlate.Outline(0, 0, 187, 163, 0xFF5A7890u);
    kPlate.Fill(18, 18, 170, 26, 0xFF000000u);
    return kPlate;
}

TalveriThemeImage GaugePip()
{
    TalveriThemeImage kPip(34, 19, 0x00000000u);
    for (int iHalf = 0; iHalf < 2; ++iHalf) {
        const uint32_t uiColour = iHalf ? 0xFF04D8D5u : 0xFF303A48u;
        const int iLeft = 17 * iHalf;
        for (int y = 2; y < 17; ++y) {
            const int iWidth = 7 - std::abs(y - 9);
            kPip.Fill(iLeft + 8 - iWidth, y, iLeft + 8 + iWidth, y, uiColour);
        }
    }
    return kPip;
}

TalveriThemeImage GaugeFrame()
{
    TalveriThemeImage kFrame(36, 36, 0x401A2A3Au);
    kFrame.Outline(0, 0, 35, 35, 0xFF5A7890u);
    return kFrame;
}

TalveriThemeImage GaugeFold()
{
    TalveriThemeImage kFold(24, 12, 0x00000000u);
    for (int i = 0; i < 5; ++i) {
        kFold.Fill(3 + i, 3 + i, 8 - i, 3 + i, 0xFFC8D8E8u);  // open: pointing down
        kFold.Fill(15 + i, 8 - i, 20 - i, 8 - i, 0xFFC8D8E8u); // folded: pointing up
    }
    return kFold;
}

// A devil's number: its place in the compendium (1 on), which also keys its line at a fusion's debut.
int32_t DevilNumber(int32_t iDevil)
{
    for (size_t i = 0; i < std::size(sample_quest::BOOK_DEVILS); ++i)
        if (sample_quest::BOOK_DEVILS[i] == iDevil)
            return static_cast<int32_t>(i + 1);
    return 0;
}

// The fusion windows' plates and frames: a dark plate shaded from its top, its edge in the windows' line colour.
TalveriThemeImage FusionPlate(int iWidth, int iHeight, uint32_t uiTop, uint32_t uiBottom, uint32_t uiEdge)
{
    TalveriThemeImage kPlate(iWidth, iHeight, 0x00000000u);
    kPlate.Gradient(0, 0, iWidth - 1, iHeight - 1, uiTop, uiBottom);
    if (uiEdge != 0)
        kPlate.Outline(0, 0, iWidth - 1, iHeight - 1, uiEdge);
    return kPlate;
}

// An outline only (a cursor, a highlight): the frame of the given thickness, the inside clear.
TalveriThemeImage FusionFrame(int iWidth, int iHeight, uint32_t uiColour, int iThickness)
{
    TalveriThemeImage kFrame(iWidth, iHeight, 0x00000000u);
    for (int i = 0; i < iThickness; ++i)
        kFrame.Outline(i, i, iWidth - 1 - i, iHeight - 1 - i, uiColour);
    return kFrame;
}

// Faces stacked from the top, each with its fill, edge and centred caption in its text colour.
struct FusionFace
{
    uint32_t uiFill;
    uint32_t uiEdge;
    uint32_t uiText;
};
TalveriThemeImage FusionFaces(int iWidth, int iFaceHeight, const std::vector<FusionFace>& kFaces, const char* pcCaption,
                              int iTextHeight)
{
    TalveriThemeImage kStrip(iWidth, iFaceHeight * static_cast<int>(kFaces.size()), 0x00000000u);
    for (size_t f = 0; f < kFaces.size(); ++f) {
        const int y = iFaceHeight * static_cast<int>(f);
        kStrip.Fill(0, y, iWidth - 1, y + iFaceHeight - 1, kFaces[f].uiFill);
        kStrip.Outline(0, y, iWidth - 1, y + iFaceHeight - 1, kFaces[f].uiEdge);
        SamplePicture::DrawCentredText(kStrip, 0, y, iWidth - 1, y + iFaceHeight - 1, pcCaption, iTextHeight,
                                       kFaces[f].uiText);
    }
    return kStrip;
}

// The arrow between the sources and the result: four frames of 42 x 42 stacked, the arrow pointing down sinking a
// little further in each.
TalveriThemeImage FusionArrow()
{
    TalveriThemeImage kArrow(42, 168, 0x00000000u);
    for (int f = 0; f < 4; ++f) {
        const int y = 42 * f + 6 + 2 * f;
        kArrow.Fill(15, y, 26, y + 12, 0xFF59C1AFu);
        for (int i = 0; i < 12; ++i)
            kArrow.Fill(8 + i, y + 13 + i, 33 - i, y + 13 + i, 0xFF59C1AFu);
    }
    return kArrow;
}

// The mark of a fusion table's cell: a ring (a fusion), a star (an element's), a cross (none), 19 x 19.
TalveriThemeImage FusionLook(int iLook)
{
    TalveriThemeImage kLook(19, 19, 0x00000000u);
    const uint32_t auiColours[3] = {0xFF59C1AFu, 0xFFF0C040u, 0xFF807880u};
    SamplePicture::DrawCentredText(kLook, 0, 0, 18, 18, iLook == 0 ? "○" : iLook == 1 ? "☆" : "×", 15,
                                   auiColours[iLook]);
    return kLook;
}

} // namespace
} // namespace sample_battle

bool SampleGameWriter::BuildBattle(std::string& kError)
{
    using namespace sample_battle;

    // The devils: the wild one of the field, the player's own three and what fusing them gives. Race, family and
    // level decide the fusions (SampleBattleWorld.h); only the fused devil is a fusion result.
    const struct
    {
        int32_t iId;
        const char* pcName;
        int32_t iModel;
        int8_t cLevel;
        uint8_t ucRace;
        uint8_t ucFamily;
        uint8_t ucUnionFlags;
        uint8_t ucType;   // the inherit row
        uint8_t ucAIType; // the partner AI's ActionLogicData record
        int16_t asBase[6]; // the base strength, intelligence, magic, vitality, speed and luck
    } akDevils[] = {
        {WILD_DEVIL_ID, WILD_DEVIL_NAME, WILD_DEVIL_MODEL, WILD_DEVIL_LEVEL, 3, 4, 0, WILD_DEVIL_TYPE, PARTNER_AI_TYPE,
         {6, 3, 2, 5, 5, 3}},
        {PARTNER_DEVIL_ID, PARTNER_DEVIL_NAME, PARTNER_DEVIL_MODEL, 4, 1, 2, 0, PARTNER_DEVIL_TYPE, PARTNER_AI_TYPE,
         {4, 5, 6, 4, 6, 5}},
        {ANGEL_DEVIL_ID, ANGEL_DEVIL_NAME, ANGEL_DEVIL_MODEL, 6, 2, 3, 0, ANGEL_DEVIL_TYPE, PARTNER_AI_TYPE,
         {5, 7, 8, 5, 6, 6}},
        {SPRITE_DEVIL_ID, SPRITE_DEVIL_NAME, SPRITE_DEVIL_MODEL, 5, 7, 2, 0, SPRITE_DEVIL_TYPE, PARTNER_AI_TYPE,
         {3, 6, 7, 4, 8, 7}},
        {FUSED_DEVIL_ID, FUSED_DEVIL_NAME, FUSED_DEVIL_MODEL, 8, 6, 2, 2, FUSED_DEVIL_TYPE, PARTNER_AI_TYPE,
         {6, 9, 10, 7, 9, 8}},
    };
    if (!SetTableRecords(
            "DevilData.bin",
            [&](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                for (const auto& kDevil : akDevils) {
                    SampleRecord kRecord = kWriter.MakeRecord(kDevil.iId);
                    PutText(kRecord.kBytes, RvDevilField::NAME, kDevil.pcName);
                    Put(kRecord.kBytes, RvDevilField::SIZE, uint32_t{WILD_DEVIL_SIZE});
                    Put(kRecord.kBytes, RvDevilField::MODEL_ID, kDevil.iModel);
                    Put(kRecord.kBytes, RvDevilField::BASE_LEVEL, static_cast<uint8_t>(kDevil.cLevel));
                    Put(kRecord.kBytes, RvDevilField::SUMMON_FACTOR, uint8_t{2});
                    Put(kRecord.kBytes, RvDevilField::LEVEL_UP_RATE, DEVIL_GROWTH);
                    Put(kRecord.kBytes, RvDevilField::RACE, kDevil.ucRace);
                    Put(kRecord.kBytes, RvDevilField::FAMILY, kDevil.ucFamily);
                    Put(kRecord.kBytes, RvDevilField::UNION_FLAGS, kDevil.ucUnionFlags);
                    Put(kRecord.kBytes, RvDevilField::INHERIT_ROW, kDevil.ucType);
                    Put(kRecord.kBytes, RvDevilField::AI_TYPE, kDevil.ucAIType);
                    Put(kRecord.kBytes, RvDevilField::BASE_ID, kDevil.iId);
                    Put(kRecord.kBytes, RvDevilField::NUMBER, DevilNumber(kDevil.iId));
                    for (size_t i = 0; i < std::size(kDevil.asBase); ++i)
                        Put(kRecord.kBytes, RvDevilField::BASE_PARAMS + 2 * i, kDevil.asBase[i]);
                    Put(kRecord.kBytes, RvDevilField::SKILLS, DEVIL_ATTACK);
                    for (int i = 1; i < RvDevilField::SKILL_COUNT; ++i)
                        Put(kRecord.kBytes, RvDevilField::SKILLS + 4 * i, int32_t{-1});
                    kRecords.push_back(std::move(kRecord));
                }
                return true;
            },
            kError))
        return false;

    // Their models (the devil model table), drawn at their own size. The kobold's fur is a red brown that no light
    // takes for the dunes' sand.
    const struct
    {
        int32_t iId;
        const char* pcName;
        Rgb kBody;
        Rgb kEyes;
        float fHeight;
        // The devil's icon (the shortcut bar's slot of an own devil): its colour and its name's first sign; a record
        // of the devil icon table (the UI image table's rows from 61072 are the cursors').
        int32_t iIcon;
        const char* pcMark;
    } akModels[] = {
        {WILD_DEVIL_MODEL, WILD_DEVIL_MODEL_NAME, Rgb{150, 88, 56}, Rgb{255, 230, 80}, 110.0f, 1001, "コ"},
        {PARTNER_DEVIL_MODEL, PARTNER_DEVIL_MODEL_NAME, Rgb{56, 56, 70}, Rgb{120, 230, 120}, 90.0f, 1002, "ケ"},
        {ANGEL_DEVIL_MODEL, ANGEL_DEVIL_MODEL_NAME, Rgb{236, 232, 214}, Rgb{80, 140, 255}, 120.0f, 1003, "エ"},
        {SPRITE_DEVIL_MODEL, SPRITE_DEVIL_MODEL_NAME, Rgb{90, 180, 110}, Rgb{250, 250, 250}, 70.0f, 1004, "ス"},
        {FUSED_DEVIL_MODEL, FUSED_DEVIL_MODEL_NAME, Rgb{230, 140, 190}, Rgb{255, 255, 160}, 80.0f, 61024, "ハ"},
    };
    for (const auto& kModel : akModels)
        AddIcon(DEVIL_ICONS, kModel.iIcon,
                SkillIcon(0xFF000000u | static_cast<uint32_t>(kModel.kBody.r) << 16 |
                              static_cast<uint32_t>(kModel.kBody.g) << 8 | static_cast<uint32_t>(kModel.kBody.b),
                          kModel.pcMark));
    if (!SetTableRecords(
            "CModelData2.bin",
            [&](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                for (const auto& kModel : akModels) {
                    SampleRecord kRecord = kWriter.MakeRecord(kModel.iId);
                    Put(kRecord.kBytes, RvMotionInfo::MODEL_SCALE_OFFSET, 1.0f);
                    PutText(kRecord.kBytes, RvMotionInfo::MODEL_NAME_OFFSET, kModel.pcName);
                    Put(kRecord.kBytes, RvCModelField::RADIUS_SCALE, 1.0f);
                    // The effects played at the devil's size (a fusion skill's glows round its devils) as they are.
                    Put(kRecord.kBytes, RvCModelScaleField::EFFECT_SCALE, 1.0f);
                    Put(kRecord.kBytes, RvShortcutDevilField::ICON, kModel.iIcon);
                    // The devil detail's view of the model: straight on from the front (pitch and yaw 0), at about
                    // two and a half of its heights, looking at a little above its middle.
                    const int16_t asLimits[6] = {
                        static_cast<int16_t>(kModel.fHeight * 2.4f), static_cast<int16_t>(kModel.fHeight),
                        static_cast<int16_t>(kModel.fHeight * 4.0f), static_cast<int16_t>(kModel.fHeight * 0.55f),
                        0,                                           static_cast<int16_t>(kModel.fHeight * 1.2f)};
                    for (size_t i = 0; i < 6; ++i)
                        Put(kRecord.kBytes, RvCModelField::CAMERA_LIMITS + i * 2, asLimits[i]);
                    kRecords.push_back(std::move(kRecord));
                }
                return true;
            },
            kError))
        return false;

    // The skills: the basic attack, the strike and the devil's attack, all on one target in melee range.
    // The player's two are the sword expert's; each has its icon.
    const struct
    {
        int32_t iId;
        const char* pcName;
        uint8_t ucKind;
        int8_t cTargetKind;
        int32_t iExpert;
        uint16_t usIcon;
        uint32_t uiColour;
        const char* pcMark;
        uint16_t usFunction;
    } akSkills[] = {
        {BASIC_ATTACK, BASIC_ATTACK_NAME, 0, 0, SWORD_EXPERT, BASIC_ATTACK_ICON, 0xFF3A5A8Au, "攻", 0},
        {STRIKE_SKILL, STRIKE_SKILL_NAME, 0, 0, SWORD_EXPERT, STRIKE_SKILL_ICON, 0xFFB04A2Au, "撃", 0},
        {SONIC_SKILL, SONIC_SKILL_NAME, 0, 0, SWORD_EXPERT, SONIC_SKILL_ICON, 0xFF2A8A9Au, "閃", 0},
        {DEVIL_ATTACK, DEVIL_ATTACK_NAME, 0, 0, -1, DEVIL_ATTACK_ICON, 0xFF6A6A3Au, "爪", 0},
        // The resets: used on the player itself, taught by no expert.
        {RESET_SKILLS[0].iId, RESET_SKILLS[0].pcName, 1, ON_ITSELF, -1, RESET_SKILLS[0].usIcon, 0xFF7A3A9Au, "降",
         RESET_SKILLS[0].usFunction},
        {RESET_SKILLS[1].iId, RESET_SKILLS[1].pcName, 1, ON_ITSELF, -1, RESET_SKILLS[1].usIcon, 0xFF3A9A5Au, "振",
         RESET_SKILLS[1].usFunction},
        {RESET_SKILLS[2].iId, RESET_SKILLS[2].pcName, 1, ON_ITSELF, -1, RESET_SKILLS[2].usIcon, 0xFF9A7A2Au, "忘",
         RESET_SKILLS[2].usFunction},
        {RESET_SKILLS[3].iId, RESET_SKILLS[3].pcName, 1, ON_ITSELF, -1, RESET_SKILLS[3].usIcon, 0xFF6A4A8Au, "却",
         RESET_SKILLS[3].usFunction},
        // Summoning and sending back the partner, taught by no expert either.
        {SUMMON_SKILL, SUMMON_SKILL_NAME, 0, 0, -1, SUMMON_SKILL_ICON, 0xFF5A3A9Au, "召", 0},
        {RETURN_SKILL, RETURN_SKILL_NAME, 0, 0, -1, RETURN_SKILL_ICON, 0xFF3A5A9Au, "還", 0},
        // The talk that leads to a contract, used on a wild devil, and the orders to the partner, on the player.
        {TALK_SKILL, TALK_SKILL_NAME, NEGOTIATION_KIND, 0, -1, TALK_SKILL_ICON, 0xFF9A5A3Au, "話", 0},
        {PARTNER_ATTACK_ORDER, PARTNER_ATTACK_ORDER_NAME, 0, ON_ITSELF, -1, 61005, 0xFFA03030u, "攻", 0},
        {PARTNER_WAIT_ORDER, PARTNER_WAIT_ORDER_NAME, 0, ON_ITSELF, -1, 61023, 0xFF3070A0u, "待", 0},
        // The fusion skills' command (not of kind 0, whose request carries only the target) and the partner's fusion
        // skill with the angel.
        {FUSION_COMMAND_SKILL, FUSION_COMMAND_SKILL_NAME, 1, 0, -1, 61070, 0xFF8A3A6Au, "合", 0},
        {FUSION_SKILL, FUSION_SKILL_NAME, 0, 0, -1, FUSION_SKILLS[0].usIcon, 0xFFC0508Au, "双", 0},
        // The two other fusion skills (a special fusion shows its own icon in the gauge).
        {GREAT_FUSION_SKILL, GREAT_FUSION_SKILL_NAME, 0, 0, -1, FUSION_SKILLS[1].usIcon, 0xFFC05030u, "三", 0},
        {PAIR_FUSION_SKILL, PAIR_FUSION_SKILL_NAME, 0, 0, -1, FUSION_SKILLS[2].usIcon, 0xFF3A9A4Au, "舞", 0},
    };
    const auto IsFusionSkill = [](int32_t iId) {
        return std::any_of(std::begin(FUSION_SKILLS), std::end(FUSION_SKILLS),
                           [iId](const FusionSkill& kFusion) { return kFusion.iId == iId; });
    };
    for (const auto& kSkill : akSkills)
        AddIcon(SKILL_ICONS, kSkill.usIcon, SkillIcon(kSkill.uiColour, kSkill.pcMark));
    AddClientText(EXPERT_NAME_TEXT + SWORD_EXPERT, SWORD_EXPERT_NAME);
    // The sword expert's steps: class number 0 only, ranks 0 and 1 (a required count, then four skill ids each).
    if (!SetTableRecords(
            "ExpertClassData.bin",
            [&](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                SampleRecord kRecord = kWriter.MakeRecord(SWORD_EXPERT);
                Put(kRecord.kBytes, RvExpertClassLayout::HIGHEST_CLASS, int16_t{0});
                Put(kRecord.kBytes, RvExpertClassLayout::HIGHEST_RANK, int16_t{1});
                const size_t stFirst = RvExpertClassLayout::BLOCKS;
                const size_t stSecond = stFirst + RvExpertClassLayout::STEP_SIZE;
                Put(kRecord.kBytes, stFirst, int32_t{2});
                Put(kRecord.kBytes, stFirst + 4, BASIC_ATTACK);
                Put(kRecord.kBytes, stFirst + 8, STRIKE_SKILL);
                Put(kRecord.kBytes, stSecond, int32_t{1});
                Put(kRecord.kBytes, stSecond + 4, SONIC_SKILL);
                kRecords.push_back(std::move(kRecord));
                return true;
            },
            kError))
        return false;
    if (!AddTableRecords(
            "SkillData.bin",
            [&](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                for (const auto& kSkill : akSkills) {
                    SampleRecord kRecord = kWriter.MakeRecord(kSkill.iId);
                    Put(kRecord.kBytes, RvSkillField::PASSIVE, uint8_t{1});
                    Put(kRecord.kBytes, RvSkillField::KIND, kSkill.ucKind);
                    Put(kRecord.kBytes, RvSkillField::NEEDS_TARGET, uint8_t{1});
                    Put(kRecord.kBytes, RvSkillField::TARGET_TYPE, kSkill.cTargetKind);
                    Put(kRecord.kBytes, RvSkillField::GROUP, kSkill.iId);
                    Put(kRecord.kBytes, RvSkillField::RANGE, MELEE_RANGE);
                    Put(kRecord.kBytes, RvSkillField::RANGE_TYPE, static_cast<int8_t>(kSkill.cTargetKind == ON_ITSELF ? 0 : 1));
                    Put(kRecord.kBytes, RvSkillField::FUNCTION_CODE, kSkill.usFunction);
                    if (kSkill.iExpert < 0 && kSkill.iId != DEVIL_ATTACK)
                        Put(kRecord.kBytes, RvSkillField::CLASS,
                            IsFusionSkill(kSkill.iId) ? FUSION_SKILL_CLASS : NO_EXPERT_CLASS);
                    // The experts that teach it (the first is the skill list's page).
                    if (kSkill.iExpert >= 0)
                        kRecord.kItems[0].push_back(std::string(reinterpret_cast<const char*>(&kSkill.iExpert), 4));
                    kRecords.push_back(std::move(kRecord));
                }
                return true;
            },
            kError))
        return false;
    if (!AddTableRecords(
            "CSkillData.bin",
            [&](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                for (const auto& kSkill : akSkills) {
                    SampleRecord kRecord = kWriter.MakeRecord(kSkill.iId);
                    PutText(kRecord.kBytes, RvCSkillField::NAME, kSkill.pcName);
                    Put(kRecord.kBytes, RvCSkillField::ICON, kSkill.usIcon);
                    // The devils' own attack is told on their detail's skill page.
                    if (kSkill.iId == DEVIL_ATTACK)
                        PutText(kRecord.kBytes, RvTextField::CSKILL_DESCRIPTION, DEVIL_ATTACK_DESCRIPTION);
                    // A fusion skill's devils beside the player charge while it is cast and leap in as it strikes.
                    if (IsFusionSkill(kSkill.iId)) {
                        Put(kRecord.kBytes, RvCSkillField::DEVIL_CAST_START, uint16_t{5});
                        Put(kRecord.kBytes, RvCSkillField::FORMS + RvCSkillField::FORM_USE_MOTIONS, int32_t{6});
                    }
                    // The pair's staging marks the ground before the player where they strike.
                    if (kSkill.iId == PAIR_FUSION_SKILL)
                        PutText(kRecord.kBytes, RvCSkillField::CHAINED_EFFECTS, "M527_01_P01_01H");
                    kRecords.push_back(std::move(kRecord));
                }
                return true;
            },
            kError))
        return false;

    // The fusion skills of the player's devils: each one stock of the gauge, no item, its own presentation.
    if (!SetTableRecords(
            "DevilFusionData.bin",
            [&](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                for (const FusionSkill& kFusion : FUSION_SKILLS) {
                    SampleRecord kRecord = kWriter.MakeRecord(kFusion.iId);
                    Put(kRecord.kBytes, RvFusionSkillRecord::SPECIAL_FLAG_OFFSET, kFusion.ucStaging);
                    // (A zero ends the list: the staging places the devils by how many it holds.)
                    for (int i = 0; i < RvFusionSkillRecord::DEVILS; ++i)
                        Put(kRecord.kBytes, RvFusionSkillRecord::DEVIL_IDS_OFFSET + 4 * static_cast<size_t>(i),
                            i < static_cast<int>(std::size(kFusion.aiDevils)) && kFusion.aiDevils[i] != -1
                                ? kFusion.aiDevils[i]
                                : int32_t{0});
                    Put(kRecord.kBytes, RvFusionSkillRecord::GAUGE_LEVEL_OFFSET, uint8_t{1});
                    Put(kRecord.kBytes, RvFusionSkillRecord::ITEM_COUNT_OFFSET, uint32_t{0});
                    Put(kRecord.kBytes, RvFusionSkillRecord::EFFECT_SKILL_OFFSET, kFusion.iId);
                    Put(kRecord.kBytes, RvFusionSkillRecord::GREAT_DEVIL_OFFSET, kFusion.iGreatDevil);
                    kRecords.push_back(std::move(kRecord));
                }
                return true;
            },
            kError))
        return false;

    // The models are written by the engine's object stream, which needs the engine running.
    const bool bStarted = NiEngineIsStarted();
    if (!bStarted)
        NiEngineStartup();
    std::vector<std::string> kModels, kMotionSets, kMotions;
    for (const auto& kModel : akModels) {
        kModels.push_back(DevilModel(kModel.pcName, kModel.kBody, kModel.kEyes, kModel.fHeight));
        kMotionSets.push_back(sample_motions::MotionSetBytes(kModel.pcName, DEVIL_MOTIONS, std::size(DEVIL_MOTIONS)));
    }
    for (const sample_motions::Motion& kMotion : DEVIL_MOTIONS)
        kMotions.push_back(sample_motions::SequenceBytes(kMotion, DEVIL_BONES, std::size(DEVIL_BONES)));
    // The ring round a target's feet: crimson, soft at both edges, 120 across.
    const std::string kRing =
        FlatModel(RoundPicture(128, 0xFFFF3060u, [](float d) { return 1.0f - std::fabs(d - 0.84f) / 0.12f; }), 120.0f,
                  true);
    // The contract's light: a glowing ball (gold, or pale blue when the partner brings it) facing the camera, seen
    // through the bodies it passes, beating fast for as long as it flies and rests in the hand.
    const struct
    {
        const char* pcEffect;
        const char* pcModel;
        uint32_t uiColour;
    } akLights[] = {
        {"effect/eff/G041_07_P09_01H.eff", "sample_contract_light.nif", 0xFFFFE890u},
        {"effect/eff/G042_07_P09_01H.eff", "sample_contract_light_partner.nif", 0xFFA8D8FFu},
    };
    std::vector<std::string> kLights;
    for (const auto& kLight : akLights)
        kLights.push_back(FlatModel(RoundPicture(64, kLight.uiColour,
                                                 [](float d) {
                                                     return d < 0.25f ? 1.0f
                                                                      : std::pow(std::max(0.0f, 1.0f - (d - 0.25f) / 0.75f),
                                                                                 1.5f);
                                                 }),
                                    70.0f, false));
    // The fusion skill's staging.
    const std::vector<std::pair<std::string, std::string>> kStaging = FusionSkillStaging();
    // The fusion's stages.
    const std::string kUnionView = UnionViewSet(), kUnionStage = UnionMovieStage(), kDebut = DebutStage();
    if (!bStarted)
        NiEngineShutdown();
    if (kUnionView.empty() || kUnionStage.empty() || kDebut.empty()) {
        kError = "the fusion's stages could not be written";
        return false;
    }
    AddClientFile("Event/PolygonMovie/Model/Union_View.nif", kUnionView);
    AddClientFile(std::string("Event/PolygonMovie/Model/") + UNION_MOVIE_STAGE, kUnionStage);
    AddClientFile("Event/PolygonMovie/Model/charamake_jyakyo.nif", kDebut);
    // The fusion's cut-scenes, two-way and three-way: the hall seen through its camera for as long as the sources'
    // steps take (the scene plays their motions and fades to white at its own times: 26.9 s and 25.9 s).
    {
        const SampleTableWriter kWriter(RvCPolygonMovieDataTable().GetTypedLayout());
        const struct
        {
            const char* pcFile;
            float fLength;
        } akMovies[] = {{"CMovieData_jyakyo.bin", 28.0f}, {"CMovieData_3-unioon.bin", 27.0f}};
        for (const auto& kMovie : akMovies) {
            SampleRecord kRecord = kWriter.MakeRecord(0);
            PutText(kRecord.kBytes, 0, UNION_MOVIE_STAGE);
            Put(kRecord.kBytes, offsetof(RvCPolygonMovieDataRecord, m_aucColour), uint8_t{12});
            Put(kRecord.kBytes, offsetof(RvCPolygonMovieDataRecord, m_aucColour) + 1, uint8_t{8});
            Put(kRecord.kBytes, offsetof(RvCPolygonMovieDataRecord, m_aucColour) + 2, uint8_t{24});
            Put(kRecord.kBytes, offsetof(RvCPolygonMovieDataRecord, m_fValue), kMovie.fLength);
            std::string kCamera(sizeof(RvPMCameraKeyTblItem), '\0');
            Put(kCamera, 0, 0.0f);
            PutText(kCamera, 4, "Camera01");
            kRecord.kItems[0].push_back(kCamera);
            std::string kBinary;
            if (!kWriter.IsValid() || !kWriter.Binary({kRecord}, kBinary, kError)) {
                kError = std::string(kMovie.pcFile) + ": " + kError;
                return false;
            }
            AddClientFile(std::string("Event/PolygonMovie/BinaryData/") + kMovie.pcFile, std::move(kBinary));
        }
        AddClientFile("Event/PolygonMovie/BinaryData/CPolygonMovieDataFormat.txt", kWriter.Schema());
    }
    // The preview's pictures: the alignment bars (law, neutral, chaos), the values' and the type's captions, a
    // picture for each type and the captions of its three skill lists.
    const std::pair<const char*, uint32_t> akAlignments[3] = {
        {"LAW", 0xFF2040C0u}, {"NEUTRAL", 0xFF20A040u}, {"CHAOS", 0xFFC02030u}};
    for (int i = 0; i < 3; ++i)
        AddPicture(62178 + i, AlignmentBar(akAlignments[i].first, akAlignments[i].second));
    AddPicture(62181, ValueCaptions());
    AddPicture(62182, CaptionPicture(80, 16, "タイプ", 0xFF59C1AFu));
    for (int i = 0; i < static_cast<int>(std::size(sample_quest::TYPE_NAMES)); ++i)
        AddPicture(62183 + i, CaptionPicture(80, 16, sample_quest::TYPE_NAMES[i], 0xFF7A90B0u));
    const char* const apcLists[3] = {"現在のスキル", "継承できるスキル", "固有スキル"};
    for (int i = 0; i < 3; ++i)
        AddPicture(62204 + i, CaptionPicture(120, 16, apcLists[i], 0xFF59C1AFu));
    for (size_t i = 0; i < kModels.size(); ++i) {
        if (kModels[i].empty() || kMotionSets[i].empty()) {
            kError = "the devils' models could not be written";
            return false;
        }
        AddClientFile(std::string("Devil/Bone/") + akModels[i].pcName + ".nif", kModels[i]);
        AddClientFile(std::string("Devil/Bone/") + akModels[i].pcName + ".kfm", kMotionSets[i]);
    }
    for (size_t i = 0; i < kMotions.size(); ++i)
        AddClientFile(std::string("Devil/Bone/") + DEVIL_MOTIONS[i].pcFile, kMotions[i]);
    AddClientFile("interface/dds/IF.dds", InterfaceAtlas());

    // The target's marks: brackets round its body (the player's target orange, or grey while out of the
    // prepared skill's reach; the partner's green, or grey-green), beating a little, and the ring at its feet.
    if (kRing.empty()) {
        kError = "the target ring could not be written";
        return false;
    }
    AddClientFile("effect/model/sample_target_ring.nif", kRing);
    const struct
    {
        const char* pcEffect;
        const char* pcPicture;
        uint32_t uiColour;
    } akMarks[] = {
        {"effect/eff/G034_08_P09_01H.eff", "sample_target_near.dds", 0xFFFF9628u},
        {"effect/eff/G035_08_P09_01H.eff", "sample_target_far.dds", 0xFFB8B8B8u},
        {"effect/eff/G036_08_P09_01H.eff", "sample_partner_near.dds", 0xFF48E070u},
        {"effect/eff/G037_08_P09_01H.eff", "sample_partner_far.dds", 0xFF7AA888u},
    };
    for (const auto& kMark : akMarks) {
        const std::string kPath = std::string("effect/eff/") + kMark.pcPicture;
        AddClientFile(std::string("effect/tex/") + kMark.pcPicture, SamplePicture::Dds(TargetMark(kMark.uiColour)));
        AddClientFile(kMark.pcEffect, EffectFile(30, 2, {{1, kPath.c_str(), false, 30, 1.5f, 0.15f}}));
    }
    AddClientFile("effect/eff/G029_07_P00_01H.eff",
                  EffectFile(45, 2, {{0, "effect/eff/sample_target_ring.nif", true, 45, 1.0f, 0.12f}}));
    // The fusion gauge's rise (a stock filled): a cyan ring swelling at the player's feet, once. And the gauge's
    // window.
    AddClientFile("effect/tex/sample_gauge_rise.dds",
                  SamplePicture::Dds(RoundPicture(64, 0xFF40F0F0u, [](float d) { return 1.0f - std::fabs(d - 0.8f) / 0.2f; })));
    AddClientFile("effect/eff/G058_07_P00_01H.eff",
                  EffectFile(45, 0, {{1, "effect/eff/sample_gauge_rise.dds", false, 45, 1.0f, 2.0f}}));
    for (const auto& kFile : kStaging) {
        if (kFile.second.empty()) {
            kError = "the fusion skill's staging could not be written: " + kFile.first;
            return false;
        }
        AddClientFile(kFile.first, kFile.second);
    }
    AddPicture(62479, GaugePlate());
    AddPicture(62480, GaugeFrame());
    AddPicture(62481, GaugePip());
    AddPicture(62483, GaugeFold());
    for (size_t i = 0; i < std::size(akLights); ++i) {
        if (kLights[i].empty()) {
            kError = "the contract's light could not be written";
            return false;
        }
        AddClientFile(std::string("effect/model/") + akLights[i].pcModel, kLights[i]);
        const std::string kPath = std::string("effect/eff/") + akLights[i].pcModel;
        AddClientFile(akLights[i].pcEffect, EffectFile(75, 1, {{0, kPath.c_str(), false, 15, 1.0f, 0.35f}}));
    }

    // The chat's lines of a fight.
    AddClientText(24003, "経験値を%d獲得しました。");
    AddClientText(24004, "<De:%s>は経験値を%d獲得しました。");
    AddSystemText(901, "経験値を獲得しました。");
    // A level-up's announcement in the chat: the new level, the points it gives and where they are spent.
    AddSystemText(902, "レベルが%dに上がりました！");
    AddSystemText(906, "ステータスポイントを%d獲得しました。");
    AddSystemText(925, "ボーナスポイントを%d獲得しました。");
    AddSystemText(926, "キャラクターの詳細でポイントを振り分けられます。");

    // The ways back of a defeated player: the rows, the questions (with the experience they cost from level 10
    // on) and the window's title and caption.
    const SampleGameWriter::Texts kContinue = {
        {25061, "その場で復活する"},
        {25062, "街へ戻る"},
        {25063, "入口へ戻る"},
        {25064, "復活アイテムを使う"},
        {25065, "助けを待つ"},
        {25066, "助けを待たない"},
        {25067, "経験値%dを失ってその場で復活しますか？"},
        {25068, "その場で復活しますか？"},
        {25069, "経験値%d、HP%dで街へ戻りますか？"},
        {25070, "HP%dで街へ戻りますか？"},
        {25071, "経験値%d、HP%dで入口へ戻りますか？"},
        {25072, "HP%dで入口へ戻りますか？"},
        {25073, "経験値%dを失って復活アイテムを使いますか？"},
        {25074, "復活アイテムを使いますか？"},
    };
    for (const auto& kText : kContinue)
        AddClientText(kText.first, kText.second);
    // The dungeon's time attack: its name, no group caption, its grades and its limit.
    if (!SetTableRecords(
            "CTimeAttackData.bin",
            [&](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                SampleRecord kRecord = kWriter.MakeRecord(TIME_ATTACK);
                Put(kRecord.kBytes, RvTimeAttackField::ORDER, int8_t{0});
                Put(kRecord.kBytes, RvTimeAttackField::GROUP, int8_t{-1});
                PutText(kRecord.kBytes, RvTimeAttackField::NAME, TIME_ATTACK_NAME);
                PutText(kRecord.kBytes, RvTimeAttackField::CAPTION, TIME_ATTACK_CAPTION);
                PutText(kRecord.kBytes, RvTimeAttackField::TEXT, TIME_ATTACK_TEXT);
                for (size_t i = 0; i < std::size(TIME_ATTACK_GRADES); ++i)
                    Put(kRecord.kBytes, RvTimeAttackField::LIMITS + 2 * i, TIME_ATTACK_GRADES[i]);
                Put(kRecord.kBytes, RvTimeAttackField::TIME_LIMIT, TIME_ATTACK_LIMIT);
                kRecords.push_back(std::move(kRecord));
                return true;
            },
            kError))
        return false;
    // The time limit: its length, its warning and its four texts (none also in the chat); the texts the countdown
    // shows where a record has none, and what the end of a run tells.
    if (!SetTableRecords(
            "TimeLimitData.bin",
            [&](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                SampleRecord kRecord = kWriter.MakeRecord(TIME_LIMIT);
                Put(kRecord.kBytes, 4, TIME_LIMIT_SECONDS);
                Put(kRecord.kBytes, 6, TIME_LIMIT_WARNING);
                for (size_t i = 0; i < std::size(TIME_LIMIT_TEXTS); ++i)
                    PutText(kRecord.kBytes, 8 + 304 * i, TIME_LIMIT_TEXTS[i]);
                kRecords.push_back(std::move(kRecord));
                return true;
            },
            kError))
        return false;
    const SampleGameWriter::Texts kLimitTexts = {
        {26200, "制限時間が始まりました"}, {26201, "残り時間が少なくなりました"},
        {26202, "時間切れです"},           {26203, "制限時間が終わりました"},
        {24010, "%sを獲得しました。"},     {24011, "%sを%d個獲得しました。"},
    };
    for (const auto& kText : kLimitTexts)
        AddClientText(kText.first, kText.second);
    AddSystemText(181, "自己ベストを更新しました！");
    AddSystemText(183, "タイムアタックの制限時間を過ぎました。");
    // The timer window's panel in each of its modes (a time attack alone, in a party or a clan; a time limit) and
    // its button.
    const char* const apcTimerCaptions[4] = {"TIME ATTACK", "TIME ATTACK - PARTY", "TIME ATTACK - CLAN", "TIME LIMIT"};
    for (int i = 0; i < 4; ++i)
        AddPicture(62392 + i, TimerPanel(apcTimerCaptions[i]));
    AddPicture(62396, TimerButton());
    // The fusion windows: the table's title and buttons, the confirmation's choices, captions and sentences.
    const SampleGameWriter::Texts kFusion = {
        {75100, "悪魔合体"},
        {75000, "ステータス"},
        {75001, "悪魔詳細"},
        {75002, "閉じる"},
        {76000, "合体する"},
        {76001, "やめる"},
        {76100, "成功率"},
        {76101, "費用"},
        {76102, "合体した悪魔は元に戻せません。"},
        {76103, "素材の悪魔は合体でいなくなります。"},
        {76104, "%sと%sを合体させます。"},
        {76105, "%sが生まれます。"},
        {76106, "忠誠ボーナス +%d%%"},
        {76107, "ボーナスなし"},
    };
    for (const auto& kText : kFusion)
        AddGfcText(kText.first, kText.second);
    // The fusion table's pictures: a row's name plate, the corner over the row numbers, each cell's mark and the
    // corner's decorations.
    AddPicture(62171, FusionPlate(149, 37, 0xF0203848u, 0xF0101C28u, 0xFF2A4A5Au));
    AddPicture(62172, FusionPlate(223, 74, 0xF0182838u, 0xF0101820u, 0xFF2A4A5Au));
    for (int i = 0; i < 3; ++i)
        AddPicture(62173 + i, FusionLook(i));
    AddPicture(62062, CaptionPicture(16, 16, "", 0xFF59C1AFu));
    // The three-way fusion's windows: the selection (its panels, the slots' frames, the cursors, the participant
    // list's rows and badges, the result's preview button, the fuse button's faces, the arrow), the confirmation's
    // mark of an agreed row (its bag's grid is the items area's trade bag's); and their texts.
    AddPicture(62431, FusionPlate(258, 526, 0xF0142430u, 0xF00C141Cu, 0));
    AddPicture(62432, FusionPlate(245, 448, 0xF0102030u, 0xF0081018u, 0));
    AddPicture(62434, FusionPlate(222, 52, 0x00000000u, 0x00000000u, 0xFF2A4A5Au));
    AddPicture(62437, CaptionPicture(207, 30, "", 0xFF59C1AFu));
    AddPicture(62438, FusionPlate(207, 92, 0xF0203848u, 0xF0101C28u, 0xFF2A4A5Au));
    AddPicture(62439, FusionFaces(32, 32, {{0xFF1E6E78u, 0xFF59C1AFu, 0xFFFFFFFFu}, {0xFF2C94A0u, 0xFF9FE8DAu, 0xFFFFFFFFu}},
                                  "見", 16));
    AddPicture(62440, CaptionPicture(272, 38, "", 0xFF59C1AFu));
    AddPicture(62441, FusionPlate(208, 17, 0xE0284858u, 0xE0183040u, 0));
    AddPicture(62442, FusionPlate(208, 17, 0xE02C94A0u, 0xE01E6E78u, 0));
    AddPicture(62443, FusionFaces(24, 12, {{0xFFC07020u, 0xFFF0A040u, 0xFFFFFFFFu}}, "HOST", 8));
    AddPicture(62444, FusionFaces(24, 12, {{0xFF2060A0u, 0xFF60A0E0u, 0xFFFFFFFFu}}, "GUEST", 7));
    AddPicture(62445, FusionFaces(40, 16, {{0xFF208050u, 0xFF60D090u, 0xFFFFFFFFu}}, "OK", 11));
    AddPicture(62446, FusionFaces(206, 25,
                                  {{0xFF1E6E78u, 0xFF59C1AFu, 0xFFFFFFFFu},
                                   {0xFF2C94A0u, 0xFF59C1AFu, 0xFFFFFFFFu},
                                   {0xFF134A52u, 0xFF59C1AFu, 0xFFFFFFFFu},
                                   {0xFF2A3038u, 0xFF4A525Cu, 0xFF808080u}},
                                  "合体", 14));
    AddPicture(62447, FusionFrame(230, 36, 0xFFFFFFFFu, 2));
    AddPicture(62448, FusionFrame(207, 52, 0xFFFF9A30u, 2));
    AddPicture(62449, FusionFrame(222, 52, 0xFF59C1AFu, 1));
    AddPicture(62450, FusionArrow());
    const SampleGameWriter::Texts kTriFusion = {
        {77000, "ステータス"},
        {77001, "悪魔詳細"},
        {77002, "やめる"},
        {77100, "三身合体"},
        {77101, "参加者を選んでください"},
        {77102, "悪魔を選んでください"},
        {77103, "-"},
        {77104, "素材"},
        {77105, "成功率"},
        {77106, "費用"},
        {77107, "合体結果"},
        {77108, "この3体で合体する"},
        {77109, "参加者"},
        {78000, "決定"},
        {78001, "取消"},
        {78100, "報酬を設定してください"},
        {78101, "報酬の設定中です"},
        {78102, "報酬"},
        {79000, "分割"},
        {80000, "同意"},
        {80001, "拒否"},
        {80100, "この内容で合体します"},
        {80101, "合体結果"},
        {80103, "成功率"},
        {80104, "費用"},
        {80105, "合体確認"},
        {80106, "悪魔の詳細は各行をクリック"},
        {80107, "報酬"},
        {80108, "参加者の同意を待っています"},
        {80109, "同意しますか"},
        {80110, "忠誠度ボーナス %d%%"},
        {80111, "忠誠度ボーナスなし"},
    };
    for (const auto& kText : kTriFusion)
        AddGfcText(kText.first, kText.second);
    const SampleGameWriter::Texts kTriFusionHelp = {
        {1801, "合体に参加しているプレイヤーです。"},
        {1802, "主となる悪魔を選びます。"},
        {1803, "素材となる悪魔を選びます。"},
        {1804, "合体結果の悪魔を見ます。"},
        {1805, "合体結果を選びます。"},
    };
    for (const auto& kText : kTriFusionHelp)
        AddHelpText(kText.first, kText.second);
    const SampleGameWriter::Texts kTriFusionLines = {
        {26220, "%sから三身合体に誘われました。参加しますか？"},
        {26221, "合体費用 %d"},
        {26222, "成功率 %d%%"},
        {26223, "所持金が足りません"},
        {26224, "レベルが足りないため合体できません"},
        {26226, "この組み合わせでは合体できません"},
    };
    for (const auto& kText : kTriFusionLines)
        AddClientText(kText.first, kText.second);
    const SampleGameWriter::Texts kTriFusionNotices = {
        {820, "忠誠度が足りない悪魔は合体に使えません。"},
        {821, "この組み合わせでは合体できません。"},
        {822, "レベルが足りないため合体できません。"},
        {823, "%sが三身合体を終了しました。"},
        {824, "%sが三身合体から抜けました。"},
        {827, "所持金が足りません。"},
        {830, "%sが三身合体を離れました。"},
        {831, "%sの悪魔が届きました。"},
        {832, "三身合体を始めます。"},
        {833, "合体の内容が決まりました。"},
        {835, "三身合体に成功しました。"},
        {836, "三身合体に失敗しました。"},
        {837, "三身合体を終了します。"},
        {838, "一人一体までしか出せません。"},
        {839, "三身合体は中止されました。"},
        {840, "%sが必要です。"},
        {841, "これ以上報酬を置けません。"},
        {842, "参加者がいなくなりました。"},
    };
    for (const auto& kText : kTriFusionNotices)
        AddSystemText(kText.first, kText.second);
    // What a fusion's debut says: the new devil's own line by its number (its name for "%s", a second line after the
    // line break), and the lines of a fusion gone wrong (an accident, another devil, a failure).
    for (const auto& kDevil : akDevils)
        AddClientTableText("CMessageData_yorosiku.bin", DevilNumber(kDevil.iId),
                           std::string("%sが生まれた！\n") + (kDevil.iId == FUSED_DEVIL_ID ? "これからよろしくね、サマナー！" : "よろしく頼む。"));
    AddClientTableText("CMessageData_yorosiku.bin", 100, "合体事故が起きた……\n%sが現れた。");
    AddClientTableText("CMessageData_yorosiku.bin", 101, "%sが生まれた。");
    AddClientTableText("CMessageData_yorosiku.bin", 120, "合体に失敗した……");
    // The fusion's music under its scene, and the debut's jingle.
    AddSound(27, "sample_union.wav", true, true, 330.0, 2.0);
    AddSound(100001, "sample_union_jingle.wav", true, false, 660.0, 1.0);
    // The debut's smoke: a grey puff swelling at the new devil's feet for a while (300 frames), once.
    AddClientFile("effect/tex/sample_smoke.dds",
                  SamplePicture::Dds(RoundPicture(64, 0xFFD8D8D8u, [](float d) { return 0.8f * (1.0f - d); })));
    AddClientFile("effect/eff/P005_07_P00_01H.eff",
                  EffectFile(300, 0, {{1, "effect/eff/sample_smoke.dds", false, 300, 0.35f, 0.35f}}));
    // The two lines the fusion scene shows under the devil to come: its cost and rate, or why it cannot be made.
    const SampleGameWriter::Texts kFusionLines = {
        {26230, "合体費用 %d"},
        {26231, "成功率 %d%%"},
        {26232, "所持金が足りません"},
        {26233, "レベルが足りないため合体できません"},
        {26235, "この組み合わせでは合体できません"},
    };
    for (const auto& kText : kFusionLines)
        AddClientText(kText.first, kText.second);
    // The skill list: its title, its tabs and its buttons.
    const SampleGameWriter::Texts kSkillList = {
        {37102, "スキル一覧"}, {37100, "スキル"}, {37101, "コマンド"}, {37000, "使う"}, {37001, "閉じる"},
    };
    for (const auto& kText : kSkillList)
        AddGfcText(kText.first, kText.second);
    // The expert window (its tabs, the first also its title, and its buttons, the chain page's captions) and the
    // learn-skill window (its title and buttons), the learning's question and the sword expert's description.
    const SampleGameWriter::Texts kExperts = {
        {35100, "エキスパート"}, {35101, "チェイン"},       {35000, "スキル習得"}, {35001, "閉じる"},
        // (The chain page's member caption stands 59 pixels from the window's right edge: four characters at most.)
        {35102, "構成"}, {35103, "チェインエキスパートはありません。"},
        {36100, "スキル習得"},   {36000, "習得する"},       {36001, "閉じる"},
    };
    for (const auto& kText : kExperts)
        AddGfcText(kText.first, kText.second);
    AddClientText(31010, "%sを習得しますか？");
    // What the resets ask and tell: the expert windows (the list of experts, the confirmation of a lowering with the
    // skills it takes, the skills to forget), the questions of the resets and their results in the chat.
    const SampleGameWriter::Texts kResets = {
        {44000, "閉じる"},
        {44100, "ランクを下げるエキスパートを選んでください"},
        {44101, "クラスを下げるエキスパートを選んでください"},
        {44102, "スキルを忘れるエキスパートを選んでください"},
        {45000, "はい"},
        {45001, "いいえ"},
        {45100, "失われるスキル"},
        {45101, "よろしいですか？"},
        {45103, "%sのランクを1つ下げます。"},
        {45104, "%sのクラスを1つ下げます。"},
        {45105, "%.2fptが戻ります。"},
        {46000, "閉じる"},
        {46100, "忘れるスキルを選んでください"},
    };
    for (const auto& kText : kResets)
        AddGfcText(kText.first, kText.second);
    AddClientText(31000, "%sを忘れますか？");
    AddClientText(26160, "習得したスキルをすべて忘れますか？");
    AddClientText(26180, "ステータスポイントを振り直しますか？");
    AddSystemText(923, "これ以上ランクを下げられません。");
    AddSystemText(929, "%sを忘れました。");
    AddSystemText(930, "%sは忘れられません。");
    AddSystemText(931, "スキルをすべて忘れました。");
    AddSystemText(932, "スキルのリセットが終わりました。");
    // The loot window: its title (a body's loot), its buttons and the notice of a body marked as looted.
    const SampleGameWriter::Texts kLoot = {
        {73102, "戦利品"}, {73000, "取る"}, {73001, "閉じる"}, {73100, "閉じて印を付ける"}, {73101, "全て取る"},
        {73106, "閉じると印が付きます"},
    };
    for (const auto& kText : kLoot)
        AddGfcText(kText.first, kText.second);
    AddServerText("CMessageData_Expert.bin", SWORD_EXPERT, SWORD_EXPERT_TEXT);
    // The character detail: its rows, the name line, the choices' words, the stat formats and its button.
    const SampleGameWriter::Texts kDetail = {
        {38000, "閉じる"},
        {38100, "レベル"},
        {38101, "性別"},
        {38102, "属性"},
        {38103, "HP"},
        {38104, "MP"},
        {38105, "経験値"},
        {38106, "力"},
        {38107, "知"},
        {38108, "魔"},
        {38109, "体"},
        {38110, "速"},
        {38111, "運"},
        {38112, "近接攻撃"},
        {38113, "遠隔攻撃"},
        {38114, "魔法攻撃"},
        {38115, "近接防御"},
        {38116, "遠隔防御"},
        {38117, "魔法防御"},
        {38118, "装備"},
        {38119, "クラン"},
        {38120, "現在地"},
        {38121, "%s の詳細"},
        {38122, "男性"},
        {38123, "女性"},
        {38124, "ロウ"},
        {38125, "ニュートラル"},
        {38126, "カオス"},
        {38127, "ステータスポイント %d"},
        {38128, "%d (%d)"},
        {38129, "<color=#FFA0FF80>%d</color> (%d+%d)"},
        {38130, "<color=#FFFF8080>%d</color> (%d-%d)"},
        {38131, "0 (%d-%d)"},
    };
    for (const auto& kText : kDetail)
        AddGfcText(kText.first, kText.second);
    // The tables the tasks read for themselves from the encrypted folder: the battle talk lines of the negotiation
    // (a line of the player's talk skill, the wild devil's answer to each turn), and the partner AI's action logic
    // (its weights by condition and action category) with its AI data.
    const auto OwnTable = [&](const RvRecordLayout& kLayout, const char* pcData, const char* pcSchema,
                              const std::function<void(const SampleTableWriter&, std::vector<SampleRecord>&)>& tFill) {
        const SampleTableWriter kWriter(kLayout);
        std::vector<SampleRecord> kRecords;
        tFill(kWriter, kRecords);
        std::string kBinary;
        if (!kWriter.IsValid() || !kWriter.Binary(kRecords, kBinary, kError)) {
            kError = std::string(pcData) + ": " + kError;
            return false;
        }
        AddClientFile(std::string("BinaryData/Shield/") + pcData, std::move(kBinary), true);
        AddClientFile(std::string("BinaryData/Shield/") + pcSchema, kWriter.Schema(), true);
        return true;
    };
    const auto TalkRecord = [](const SampleTableWriter& kWriter, int32_t iKey, const char* pcLine) {
        SampleRecord kRecord = kWriter.MakeRecord(iKey);
        std::string kItem(sizeof(RvTalkMsgMapItem), '\0');
        PutText(kItem, 0, pcLine);
        kRecord.kItems[0].push_back(kItem);
        return kRecord;
    };
    if (!OwnTable(RvCBattleTalkTable().GetTypedLayout(), "CBattleTalk.bin", "TalkMessageDataFormat.txt",
                  [&](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords) {
                      kRecords.push_back(TalkRecord(kWriter, RvCBattleTalkTable::TalkKey(PLAYER_TALK_KIND, TALK_SKILL),
                                                    PLAYER_TALK_LINE));
                      for (const TalkTurn& kTurn : DEVIL_TALK_TURNS)
                          kRecords.push_back(TalkRecord(
                              kWriter, RvCBattleTalkTable::SituationKey(WILD_DEVIL_TALK_KIND, TALK_SKILL, kTurn.ucSituation),
                              kTurn.pcLine));
                  }))
        return false;
    // With a target (condition 12), near or far, the partner takes an attack (action category 0) and nothing else.
    constexpr int HAS_TARGET = 12;
    constexpr int ATTACK = 0;
    if (!OwnTable(RvActionLogicDataTable().GetTypedLayout(), "ActionLogicData.bin", "ActionLogicDataFormat.txt",
                  [&](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords) {
                      SampleRecord kRecord = kWriter.MakeRecord(PARTNER_AI_TYPE);
                      Put(kRecord.kBytes, 4 * static_cast<size_t>(HAS_TARGET * 26 + ATTACK + 1), 100.0f);
                      Put(kRecord.kBytes, 4 * static_cast<size_t>(HAS_TARGET * 26 + ATTACK + 14), 100.0f);
                      kRecords.push_back(std::move(kRecord));
                  }))
        return false;
    if (!OwnTable(RvAIDataTable().GetTypedLayout(), "AIData.bin", "AIDataFormat.txt",
                  [&](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords) {
                      kRecords.push_back(kWriter.MakeRecord(PARTNER_AI_TYPE));
                  }))
        return false;
    // The devil list: its buttons (details, summon, release, close, key items, compendium, deposit), title and help.
    const SampleGameWriter::Texts kDevilList = {
        {54000, "詳細"},       {54001, "召喚"},   {54002, "解放"}, {54003, "閉じる"},
        {54004, "貴重品"},     {54005, "悪魔全書"}, {54006, "預ける"}, {54100, "仲魔リスト"},
        {54101, "ドラッグで仲魔の並びを変えられます。"},
    };
    for (const auto& kText : kDevilList)
        AddGfcText(kText.first, kText.second);
    // The second button's caption follows the selected row: summon, or return the devil out in the field.
    AddClientText(110, "召喚");
    AddClientText(111, "送還");
    // The release button's question, with the devil's name.
    AddClientText(25050, "%sを解放しますか？");
    AddGfcText(2000, "戦闘不能");
    AddGfcText(2001, "戻り方を選んでください");
    return true;
}
