/*
 * Draws the plate over a unit's head: gauge, mark, emblem and two text lines, all children of one
 * billboard node, and keeps matching rectangles in the screen pick manager. Setters store values
 * and raise dirty flags; the scene work waits for UpdateFrame, which places the node, rebuilds
 * what is dirty, refreshes the pick rectangles and then decides whether the object is hidden. Part
 * offsets and sizes are shared by the meshes and the picks, in pixels from the anchor with y
 * pointing down, while mesh coordinates have y pointing up. Build has to run before the first
 * frame, since it makes the quads and fills the emblem tables.
 */
#include "client/graphics/Kv3dHeadInfo.h"

#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvScreenPickManager.h"
#include "client/graphics/KvScreenProjection.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiPoint2.h"
#include "engine/system/NiShaderRegistry.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cmath>
#include <new>

NI_DEFINE_CLASS(Kv3dHeadInfo, KvCharacterBase)

const Kv3dHeadInfo::Cell Kv3dHeadInfo::ms_akMarkCells[MARK_KINDS] = {
    {0.0f, 0.0f, 24.0f, 24.0f},     {0.5f, 488.5f, 24.0f, 24.0f},   {24.5f, 488.5f, 24.0f, 24.0f},
    {0.5f, 425.5f, 32.0f, 32.0f},   {72.5f, 488.5f, 24.0f, 24.0f},  {96.5f, 488.5f, 24.0f, 24.0f},
    {120.5f, 488.5f, 24.0f, 24.0f}, {144.5f, 488.5f, 24.0f, 24.0f}, {168.5f, 488.5f, 24.0f, 24.0f},
    {192.5f, 488.5f, 24.0f, 24.0f}, {216.5f, 488.5f, 24.0f, 24.0f}, {0.5f, 456.5f, 32.0f, 32.0f},
    {32.5f, 456.5f, 32.0f, 32.0f},  {64.5f, 424.5f, 32.0f, 32.0f},  {32.5f, 424.5f, 32.0f, 32.0f},
};

namespace {

constexpr float MIN_DEPTH = 0.00001f;
// The text line offsets count pixels downwards from the anchor, so negative values lie above it:
// -27 puts the top of the name 27 units up in the mesh.
constexpr float NAME_LINE_Y = -27.0f;
constexpr float SUB_LINE_Y = -45.0f;
// The fill spans -59 to 59, 118 units, which leaves one unit of the 120 wide frame free at either
// end. The three values must change together, or the filled and empty pieces no longer meet.
constexpr float GAUGE_INNER = 118.0f;
constexpr float GAUGE_LEFT = -59.0f;
constexpr float GAUGE_RIGHT = 59.0f;
// Top and bottom are v positions in atlas texels; the four values after them are u positions, one
// texel column for each look of the bar.
constexpr float STRIP_TOP = 11.5f;
constexpr float STRIP_BOTTOM = 17.5f;
constexpr float STRIP_FULL = 164.5f;
constexpr float STRIP_HALF = 169.5f;
constexpr float STRIP_LOW = 175.5f;
constexpr float STRIP_EMPTY = 181.5f;
constexpr float BOUND_RADIUS = 300.0f;
const NiColorA WHITE(1.0f, 1.0f, 1.0f, 1.0f);

KvHeadInfoManager* Manager()
{
    return KvHeadInfoManager::PeekInstance();
}

KvScreenPickManager* Picks()
{
    return KvScreenPickManager::PeekInstance();
}

// The properties both kinds of quad share: emissive vertex colours, a white material, the
// model colour and the atlas as base map.
void AddQuadProperties(NiTriShape* pkShape, NiTexture* pkTexture, bool bEmissive)
{
    // Takes the vertex colours as the emissive source, which is why ApplyEmblemColors can tint a
    // quad just by rewriting its vertex colours.
    NiVertexColorProperty* pkVertexColor = new NiVertexColorProperty;
    pkVertexColor->SetSourceMode(NiVertexColorProperty::SOURCE_EMISSIVE);
    pkVertexColor->SetLightingMode(NiVertexColorProperty::LIGHTING_E);
    pkShape->AddProperty(pkVertexColor);
    NiMaterialProperty* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetAmbientColor(NiColor(1.0f, 1.0f, 1.0f));
    pkMaterial->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
    if (bEmissive)
        pkMaterial->SetEmittance(NiColor(1.0f, 1.0f, 1.0f));
    pkMaterial->SetAlpha(1.0f);
    pkShape->AddProperty(pkMaterial);
    // The extra data is looked up by name first, so a shape that already has a model colour keeps
    // it.
    if (!pkShape->GetExtraData("ModelColor"))
        pkShape->AddExtraData("ModelColor", new NiColorExtraData(WHITE));
    NiTexturingProperty* pkTexturing = new NiTexturingProperty;
    pkTexturing->SetBaseMap(new NiTexturingProperty::Map(pkTexture));
    pkShape->AddProperty(pkTexturing);
}

// The arrays of one shape, all or none: the shape data takes them over.
struct ShapeArrays
{
    // Every member is allocated before the body checks them, so one failure can leave the others
    // filled. A constructor that throws gets no destructor call, hence the release by hand before
    // bad_alloc. On success nothing here frees the arrays, so each must be handed to a shape data
    // object.
    ShapeArrays(uint16_t usVertices, uint16_t usTriangles)
        : pkPositions(NiAllocGeometryArray<NiPoint3>(usVertices)),
          pkNormals(NiAllocGeometryArray<NiPoint3>(usVertices)), pkColors(NiAllocGeometryArray<NiColorA>(usVertices)),
          pkTextures(NiAllocGeometryArray<NiPoint2>(usVertices)),
          pusTriangles(NiAllocGeometryArray<uint16_t>(3u * usTriangles))
    {
        if (!pkPositions || !pkNormals || !pkColors || !pkTextures || !pusTriangles) {
            NiFreeBytes(pkPositions);
            NiFreeBytes(pkNormals);
            NiFreeBytes(pkColors);
            NiFreeBytes(pkTextures);
            NiFreeBytes(pusTriangles);
            throw std::bad_alloc();
        }
    }
    NiPoint3* pkPositions;
    NiPoint3* pkNormals;
    NiColorA* pkColors;
    NiPoint2* pkTextures;
    uint16_t* pusTriangles;
};

// Runs after properties and shader are attached, so the refreshed state includes them.
void FinishShape(NiTriShape* pkShape)
{
    pkShape->RefreshPropertyState();
    pkShape->RefreshEffectState();
    pkShape->Update(0.0f, true);
}

} // namespace

// Geometry starts dirty so that the first frame lays out every quad over the dummy corners given
// by Build. Text starts unmarked, because both lines are empty and have no mesh yet.
Kv3dHeadInfo::Kv3dHeadInfo()
    : m_pkFrame(nullptr), m_pkBar(nullptr), m_pkRest(nullptr), m_pkMark(nullptr), m_pkNameMesh(nullptr),
      m_pkSubMesh(nullptr), m_pkEmblemPattern(nullptr), m_pkEmblemBase(nullptr), m_fScale(0.5f), m_iId(0),
      m_bRemoved(0), m_bInRange(1), m_bMasterVisible(1), m_abPartVisible{1, 1, 1, 1, 1}, m_iFoundCount(0),
      m_bGeometryDirty(1), m_bTextDirty(0), m_bTextColorDirty(0), m_bVisibilityDirty(0), m_bEmblemColorDirty(0),
      m_fScreenX(0.0f), m_fScreenY(0.0f), m_fDepth(0.0f), m_kPosition(0.0f, 0.0f, 0.0f), m_iAnchorModelId(0),
      m_uiRequestedValue(NO_REQUEST), m_uiMaxValue(500), m_uiDisplayedValue(200), m_iMarkKind(3), m_iEmblemBaseCell(0),
      m_iEmblemPatternCell(0), m_kEmblemBaseColor(WHITE),
      m_kEmblemPatternColor(WHITE), m_akEmblemBase{}, m_akEmblemPattern{}, m_akPartOffset{}, m_akPartSize{},
      m_kNameColor(WHITE), m_kSubColor(WHITE), m_bAnimating(0), m_fFromValue(0.0f), m_fToValue(0.0f),
      m_fStartTime(0.0f), m_fEndTime(0.0f), m_aiPickId{}
{
    m_spRoot = new NiBillboardNode;
    m_spRoot->SetName("ZEV_HeadInformation");
    m_spRoot->SetMode(NiBillboardNode::RIGID_FACE_CAMERA);
    // The object starts hidden; UpdateFrame clears the flag once its conditions are met.
    m_uiFlags |= FLAG_ENABLED | FLAG_DISTANCE_TEST | FLAG_DISTANCE_FADE | FLAG_HIDDEN | FLAG_ALWAYS_UPDATE;
    m_iDrawOrder = 2000;
}

// Gives back the pick ids first, as they would otherwise stay registered under an object that is
// gone. An id of 0 means the part was never registered.
Kv3dHeadInfo::~Kv3dHeadInfo()
{
    if (KvScreenPickManager* pkPicks = Picks())
        for (int& iPick : m_aiPickId)
            if (iPick != 0) {
                pkPicks->Unregister(iPick);
                iPick = 0;
            }
    DetachFromScene();
    m_spNameString = nullptr;
    m_spSubString = nullptr;
    m_spRoot = nullptr;
}

bool Kv3dHeadInfo::PickingOn()
{
    KvHeadInfoManager* pkManager = Manager();
    return pkManager && pkManager->IsPickEnabled();
}

// Falls back to the default distance when there is no manager, so the range test in
// UpdatePickRects has a limit in either case.
float Kv3dHeadInfo::GetDrawDistance() const
{
    KvHeadInfoManager* pkManager = Manager();
    return pkManager ? pkManager->GetDrawDistance() : KvHeadInfoManager::DEFAULT_DRAW_DISTANCE;
}

// Makes a quad with the full texture on it. The corners run left top, left bottom, right top,
// right bottom, the order WriteQuad relies on when it overwrites them later.
NiTriShape* Kv3dHeadInfo::BuildQuad(NiTexture* pkTexture, float fX0, float fY0, float fX1, float fY1)
{
    ShapeArrays kArrays(4, 2);
    NiPoint3* pkPositions = kArrays.pkPositions;
    NiPoint3* pkNormals = kArrays.pkNormals;
    NiColorA* pkColors = kArrays.pkColors;
    NiPoint2* pkTextures = kArrays.pkTextures;
    uint16_t* pusTriangles = kArrays.pusTriangles;
    pkPositions[0] = NiPoint3(fX0, fY0, 0.0f);
    pkPositions[1] = NiPoint3(fX0, fY1, 0.0f);
    pkPositions[2] = NiPoint3(fX1, fY0, 0.0f);
    pkPositions[3] = NiPoint3(fX1, fY1, 0.0f);
    const NiPoint2 akUV[4] = {NiPoint2(0.0f, 0.0f), NiPoint2(0.0f, 1.0f), NiPoint2(1.0f, 0.0f), NiPoint2(1.0f, 1.0f)};
    for (int i = 0; i < 4; ++i) {
        pkNormals[i] = NiPoint3(0.0f, -1.0f, 0.0f);
        pkColors[i] = WHITE;
        pkTextures[i] = akUV[i];
    }
    // Both triangles share the diagonal from corner 0 to corner 3 and wind the same way.
    const uint16_t ausTriangles[6] = {0, 1, 3, 0, 3, 2};
    std::copy(ausTriangles, ausTriangles + 6, pusTriangles);
    NiTriShapeData* pkData = new NiTriShapeData(4, pkPositions, pkNormals, pkColors, pkTextures, 1,
                                                NiGeometryData::NBT_METHOD_NONE, 2, pusTriangles);
    // Marked mutable because WriteQuad and ApplyEmblemColors change the vertices after creation.
    pkData->SetConsistency(NiGeometryData::MUTABLE);
    NiTriShape* pkShape = new NiTriShape(pkData);
    AddQuadProperties(pkShape, pkTexture, false);
    NiShaderRegistry::AttachShaderByName(pkShape, "ZEV_Effecter", 0);
    FinishShape(pkShape);
    return pkShape;
}

// Lays the glyphs side by side from fX, each as wide as its advance, and returns null when there
// is nothing to draw or the glyphs outrun the index range. At most 16383 glyphs pass: they need
// 65532 vertices, which still fits 16 bits. pfCoordinates must hold eight floats a glyph, a u and
// v pair for each of four corners.
NiTriShape* Kv3dHeadInfo::BuildTextMesh(float fX, float fY, NiTexture* pkTexture, int iCount, const float* pfAdvances,
                                        float fGlyphHeight, const float* pfCoordinates)
{
    // Four 16-bit indexed vertices a glyph.
    if (iCount <= 0 || iCount > 0xFFFF / 4 || !pfAdvances || !pfCoordinates)
        return nullptr;
    const uint16_t usVertices = static_cast<uint16_t>(4 * iCount);
    const uint16_t usTriangles = static_cast<uint16_t>(2 * iCount);
    ShapeArrays kArrays(usVertices, usTriangles);
    NiPoint3* pkPositions = kArrays.pkPositions;
    NiPoint3* pkNormals = kArrays.pkNormals;
    NiColorA* pkColors = kArrays.pkColors;
    NiPoint2* pkTextures = kArrays.pkTextures;
    uint16_t* pusTriangles = kArrays.pusTriangles;
    // fY counts downwards and the mesh upwards, hence the sign change: fY -27 with a glyph height
    // of 16 gives a top of 27 and a bottom of 11.
    const float fTop = -fY;
    const float fBottom = -fY - fGlyphHeight;
    float fLeft = fX;
    for (int i = 0; i < iCount; ++i) {
        // The right edge becomes the next left edge. Starting at -20 with advances 12 and 10, the
        // glyphs cover -20 to -8 and -8 to 2.
        const float fRight = fLeft + pfAdvances[i];
        const int v = 4 * i;
        pkPositions[v] = NiPoint3(fLeft, fTop, 0.0f);
        pkPositions[v + 1] = NiPoint3(fLeft, fBottom, 0.0f);
        pkPositions[v + 2] = NiPoint3(fRight, fTop, 0.0f);
        pkPositions[v + 3] = NiPoint3(fRight, fBottom, 0.0f);
        for (int k = 0; k < 4; ++k) {
            pkNormals[v + k] = NiPoint3(0.0f, -1.0f, 0.0f);
            pkColors[v + k] = WHITE;
            pkTextures[v + k] = NiPoint2(pfCoordinates[2 * (v + k)], pfCoordinates[2 * (v + k) + 1]);
        }
        // Indices count from the glyph's own first vertex, so glyph 1 uses 4, 5, 7 and 4, 7, 6.
        const uint16_t us = static_cast<uint16_t>(v);
        const uint16_t ausTri[6] = {us, static_cast<uint16_t>(us + 1), static_cast<uint16_t>(us + 3),
                                    us, static_cast<uint16_t>(us + 3), static_cast<uint16_t>(us + 2)};
        std::copy(ausTri, ausTri + 6, pusTriangles + 6 * i);
        fLeft = fRight;
    }
    NiTriShapeData* pkData = new NiTriShapeData(usVertices, pkPositions, pkNormals, pkColors, pkTextures, 1,
                                                NiGeometryData::NBT_METHOD_NONE, usTriangles, pusTriangles);
    pkData->SetConsistency(NiGeometryData::MUTABLE);
    NiTriShape* pkShape = new NiTriShape(pkData);
    AddQuadProperties(pkShape, pkTexture, true);
    if (!pkShape->GetExtraData("ZEV_String_Pos1"))
        pkShape->AddExtraData("ZEV_String_Pos1",
                              new NiColorExtraData(NiColorA(-1.0f / ATLAS_SIZE, -1.0f / ATLAS_SIZE, 0.0f, 0.0f)));
    // The text colour is held in this extra data and the vertices stay white; ApplyTextColors
    // finds it again by the same name, so the two strings must match.
    if (!pkShape->GetExtraData("ZEV_String_Color1"))
        pkShape->AddExtraData("ZEV_String_Color1", new NiColorExtraData(WHITE));
    NiShaderRegistry::AttachShaderByName(pkShape, "ZEV_String", 0);
    FinishShape(pkShape);
    return pkShape;
}

// Makes the six quads with dummy corners, attaches them to the root and fills the emblem cell
// tables. The members are plain pointers, so the quads live by the root's references.
bool Kv3dHeadInfo::Build(NiTexture* pkPlateTexture, NiTexture* pkEmblemTexture)
{
    m_spPlateTexture = pkPlateTexture;
    m_pkFrame = BuildQuad(pkPlateTexture, -50.0f, 20.0f, 50.0f, -20.0f);
    m_pkBar = BuildQuad(pkPlateTexture, -50.0f, 20.0f, 50.0f, -20.0f);
    m_pkRest = BuildQuad(pkPlateTexture, -50.0f, 20.0f, 50.0f, -20.0f);
    m_pkMark = BuildQuad(pkPlateTexture, -50.0f, 20.0f, 50.0f, -20.0f);
    m_pkEmblemPattern = BuildQuad(pkEmblemTexture, -50.0f, 20.0f, 50.0f, -20.0f);
    m_pkEmblemBase = BuildQuad(pkEmblemTexture, -50.0f, 20.0f, 50.0f, -20.0f);
    for (NiTriShape* pkQuad : {m_pkFrame, m_pkBar, m_pkRest, m_pkMark, m_pkEmblemPattern, m_pkEmblemBase})
        m_spRoot->AttachChild(pkQuad);
    m_spRoot->Update(0.0f, true);

    // Only these three parts get a pick id here. A text line gets its own in RebuildLine, once it
    // has text to measure.
    if (PickingOn())
        if (KvScreenPickManager* pkPicks = KvScreenPickManager::GetInstance())
            for (int iPart : {HEADINFO_GAUGE, HEADINFO_MARK, HEADINFO_EMBLEM})
                m_aiPickId[iPart] = pkPicks->Register(1, m_iId, 0, 0, 0, 0, 0.0f);

    // Cell (480, 480) of the emblem atlas is the empty one.
    m_akEmblemBase[0] = Cell{480.0f, 480.0f, 32.0f, 32.0f};
    // Cells run 16 to a row, 32 texels apart, with n shifted by one because 0 is the empty cell: n
    // = 1 is at (0, 0), n = 16 at (480, 0) and n = 17 at (0, 32).
    for (int n = 1; n < EMBLEM_BASE_CELLS; ++n)
        m_akEmblemBase[n] = Cell{32.0f * float((n - 1) % 16), 32.0f * float((n - 1) / 16), 32.0f, 32.0f};
    m_akEmblemPattern[0] = Cell{480.0f, 480.0f, 32.0f, 32.0f};
    // The patterns use the same grid but begin 64 texels lower, below two rows of bases: n = 18 is
    // at (32, 96).
    for (int n = 1; n < EMBLEM_PATTERN_CELLS; ++n)
        m_akEmblemPattern[n] = Cell{32.0f * float((n - 1) % 16), 64.0f + 32.0f * float((n - 1) / 16), 32.0f, 32.0f};
    return true;
}

// Packs the separate flags into one mask and clears none of them; that is left to the frame
// update.
uint8_t Kv3dHeadInfo::GetDirtyFlags() const
{
    return static_cast<uint8_t>((m_bGeometryDirty ? DIRTY_GEOMETRY : 0) | (m_bTextDirty ? DIRTY_TEXT : 0) |
                                (m_bTextColorDirty ? DIRTY_TEXT_COLOR : 0) |
                                (m_bVisibilityDirty ? DIRTY_VISIBILITY : 0) |
                                (m_bEmblemColorDirty ? DIRTY_EMBLEM_COLOR : 0));
}

// An unknown part or an unchanged state costs nothing. A real change raises two flags, as the
// geometry pass culls the meshes and the visibility flag makes UpdatePickRects enable or disable
// the picks.
void Kv3dHeadInfo::SetPartVisible(int iPart, uint8_t bVisible)
{
    if (iPart < 0 || iPart >= HEADINFO_PART_COUNT)
        return;
    const uint8_t bFlag = bVisible ? 1 : 0;
    if (m_abPartVisible[iPart] == bFlag)
        return;
    m_abPartVisible[iPart] = bFlag;
    m_bGeometryDirty = 1;
    m_bVisibilityDirty = 1;
}

uint8_t Kv3dHeadInfo::IsPartVisible(int iPart) const
{
    return iPart >= 0 && iPart < HEADINFO_PART_COUNT ? m_abPartVisible[iPart] : 0;
}

// Lowers the shown value when it exceeds the new maximum, so the bar never has more than a full
// gauge to draw. A larger maximum leaves the value as it is, and the bar merely gets shorter.
void Kv3dHeadInfo::SetMaxValue(uint32_t uiMax)
{
    m_uiMaxValue = uiMax;
    if (m_uiDisplayedValue > uiMax)
        m_uiDisplayedValue = uiMax;
    // A running animation stays inside the new gauge too.
    m_fFromValue = std::min(m_fFromValue, float(uiMax));
    m_fToValue = std::min(m_fToValue, float(uiMax));
    m_bGeometryDirty = 1;
}

// Starts a move of the gauge from the value now shown, so a new target in the middle of a move
// continues without a jump. Zero seconds, or a target already shown, sets the value at once and
// ends a running move.
void Kv3dHeadInfo::AnimateValueTo(uint32_t uiValue, float fSeconds)
{
    if (uiValue == m_uiRequestedValue)
        return;
    // The request is remembered before it is limited to the maximum. With a maximum of 500, a
    // second request for 800 is still recognised as a repeat and does not restart the move.
    m_uiRequestedValue = uiValue;
    uiValue = std::min(uiValue, m_uiMaxValue);
    if (fSeconds == 0.0f || m_uiDisplayedValue == uiValue) {
        m_uiDisplayedValue = uiValue;
        m_bAnimating = 0;
    } else {
        // The start is taken from the cache time, so AdvanceValue has to be given times of the
        // same clock.
        m_fStartTime = KvLoadItemManager::GetCacheTime();
        m_fEndTime = m_fStartTime + fSeconds;
        m_fFromValue = float(m_uiDisplayedValue);
        m_fToValue = float(uiValue);
        m_bAnimating = 1;
    }
    m_bGeometryDirty = 1;
}

// Moves the shown value along the running animation and returns false only when the object has
// been marked removed. Layout is left to the next frame through the geometry flag.
bool Kv3dHeadInfo::AdvanceValue(float fTime)
{
    if (m_bRemoved)
        return false;
    if (m_bAnimating) {
        const float fSpan = m_fEndTime - m_fStartTime;
        // A span that is not positive counts as finished, which also avoids a division by zero.
        float fT = fSpan > 0.0f ? (fTime - m_fStartTime) / fSpan : 1.0f;
        fT = std::clamp(fT, 0.0f, 1.0f);
        // fK is the share of the old value still left. It is cut to 0 below 0.4, so the target is
        // reached after about 60 percent of the time, though the animation flag stays set until
        // the end.
        float fK = 1.0f - fT;
        if (fK < 0.4f)
            fK = 0.0f;
        // The sixth power makes the move fast at first. From 200 to 500 at half time, 0.5 becomes
        // 0.015625 and the value 495.3, shown as 495.
        fK = fK * fK * fK * fK * fK * fK;
        const float fValue = (1.0f - fK) * m_fToValue + fK * m_fFromValue;
        // Converting a float outside the range of uint32_t is undefined, so both ends are caught
        // first. 4294967040 is the largest float below 2 to the 32nd.
        m_uiDisplayedValue = fValue <= 0.0f ? 0u : fValue >= 4294967040.0f ? 0xFFFFFF00u : uint32_t(fValue);
        if (fT >= 1.0f)
            m_bAnimating = 0;
        m_bGeometryDirty = 1;
    }
    return true;
}

// Keeps the kind a valid index, since LayoutMark reads the cell table with no check of its own.
void Kv3dHeadInfo::SetMark(int iKind)
{
    // Kinds outside the table show no mark.
    m_iMarkKind = iKind >= 0 && iKind < MARK_KINDS ? iKind : 0;
    m_bGeometryDirty = 1;
}

// Both indices are limited here because LayoutEmblem uses them unchecked.
void Kv3dHeadInfo::SetEmblem(int iBaseCell, int iPatternCell)
{
    // Cells outside the tables are the empty cell.
    m_iEmblemBaseCell = iBaseCell >= 0 && iBaseCell < EMBLEM_BASE_CELLS ? iBaseCell : 0;
    m_iEmblemPatternCell = iPatternCell >= 0 && iPatternCell < EMBLEM_PATTERN_CELLS ? iPatternCell : 0;
    m_bGeometryDirty = 1;
}

// A null array leaves that colour as it was, so either one can be changed alone. The quads are
// recoloured on the next frame.
void Kv3dHeadInfo::SetEmblemColors(const float afBase[4], const float afPattern[4])
{
    if (afBase)
        m_kEmblemBaseColor = NiColorA(afBase[0], afBase[1], afBase[2], afBase[3]);
    if (afPattern)
        m_kEmblemPatternColor = NiColorA(afPattern[0], afPattern[1], afPattern[2], afPattern[3]);
    m_bEmblemColorDirty = 1;
}

// Null counts as empty text. Equal text returns early, which spares the glyph layout and a new
// mesh when the same line is set again and again.
void Kv3dHeadInfo::SetLineText(std::string& kLine, const char* pcText)
{
    const char* pcNew = pcText ? pcText : "";
    if (kLine == pcNew)
        return;
    kLine = pcNew;
    m_bTextDirty = 1;
}

// Raises only the colour flag, as a new colour needs no new mesh.
void Kv3dHeadInfo::SetLineColor(NiColorA& kColor, const float afRGBA[4])
{
    if (!afRGBA)
        return;
    kColor = NiColorA(afRGBA[0], afRGBA[1], afRGBA[2], afRGBA[3]);
    m_bTextColorDirty = 1;
}

// Model id 0 stops the following, so RefreshPlacement no longer overwrites the position.
void Kv3dHeadInfo::SetFixedPosition(const NiPoint3& kPosition)
{
    m_kPosition = kPosition;
    m_iAnchorModelId = 0;
}

// Stores only the id and node name; the character is looked up anew each frame, so it may appear
// later or vanish. An id of 0 or less follows nothing.
void Kv3dHeadInfo::SetAnchor(int iModelId, const char* pcNodeName)
{
    m_iAnchorModelId = iModelId;
    m_kAnchorNode = pcNodeName ? pcNodeName : "";
}

// Needs no layout: UpdateFrame reads the flag directly, and the visibility flag passes the change
// on to the picks.
void Kv3dHeadInfo::SetMasterVisible(uint8_t bVisible)
{
    m_bMasterVisible = bVisible ? 1 : 0;
    m_bVisibilityDirty = 1;
}

// Reports a sphere of fixed radius around the anchor, not one measured from the quads and text.
bool Kv3dHeadInfo::GetBound(NiBoundSphere& kBound) const
{
    if (!m_spRoot)
        return false;
    kBound.m_kCenter = m_kPosition;
    kBound.m_fRadius = BOUND_RADIUS;
    return true;
}

// The order matters. RefreshPlacement sets the position, scale and part offsets that
// UpdatePickRects reads, and that in turn sets the in-range flag tested for hiding.
void Kv3dHeadInfo::UpdateFrame(float fTime, NiCamera* pkCamera, bool)
{
    if (!m_spRoot)
        return;
    RefreshPlacement(pkCamera);
    UpdatePickRects(pkCamera);
    m_spRoot->SetScale(std::fabs(m_fScale));
    m_spRoot->Update(fTime, true);
    KvHeadInfoManager* pkManager = Manager();
    // A removed object draws nothing until the manager's next update deletes it.
    const bool bShown =
        !m_bRemoved && m_iFoundCount > 3 && m_bInRange && m_bMasterVisible && pkManager && pkManager->IsShown();
    if (bShown)
        ClearFlags(FLAG_HIDDEN);
    else
        SetFlags(FLAG_HIDDEN);
}

// Follows the anchor, derives the scale and does the pending rebuilds. When the character or node
// cannot be found, the last position stays in use.
void Kv3dHeadInfo::RefreshPlacement(NiCamera* pkCamera)
{
    if (m_bRemoved)
        return;
    if (m_iAnchorModelId > 0) {
        KvCharacterManager* pkCharacters = KvCharacterManager::GetInstance();
        KvCharacter* pkCharacter = pkCharacters ? pkCharacters->FindCharacter(m_iAnchorModelId) : nullptr;
        NiPoint3 kNode;
        if (pkCharacter && pkCharacter->IsReady() && pkCharacter->GetNodeWorldPosition(m_kAnchorNode.c_str(), kNode)) {
            m_kPosition = kNode;
            // Stops counting at the largest int, since one more step would be signed overflow.
            if (m_iFoundCount < INT_MAX)
                ++m_iFoundCount;
        }
    }
    if (pkCamera) {
        const NiPoint3 kToAnchor = m_kPosition - pkCamera->GetWorldTranslate();
        // Closer than one unit the projection is skipped and the scale is simply 1.
        if (kToAnchor.Length() >= 1.0f) {
            // An anchor behind the camera gives no scale: the last one stays.
            const NiPoint3 kAbove = m_kPosition + pkCamera->GetWorldUpVector() * 11.99f;
            float fX0 = 0.0f, fY0 = 0.0f, fD0 = 0.0f, fX1 = 0.0f, fY1 = 0.0f, fD1 = 0.0f;
            unsigned int uiW = 0, uiH = 0;
            if (ProjectToScreen(pkCamera, &m_kPosition, &fX0, &fY0, &fD0, MIN_DEPTH) &&
                ProjectToScreen(pkCamera, &kAbove, &fX1, &fY1, &fD1, MIN_DEPTH) && GetScreenBufferSize(uiW, uiH) &&
                uiH > 0 && fY1 != fY0) {
                // Picks the scale at which 11.99 units cover 12 pixels, so a mesh unit is about
                // one pixel at any distance. On a 600 pixel high screen 12 pixels are 0.02; if the
                // two points lie 0.04 apart, the scale is 0.5.
                m_fScale = (12.0f / float(uiH)) / std::fabs(fY1 - fY0);
            }
        } else {
            m_fScale = 1.0f;
        }
    }
    m_spRoot->SetTranslate(m_kPosition);
    // Text comes before geometry because the mark and emblem are placed by the widths and heights
    // of the lines. RebuildText also raises the geometry and text colour flags, and both are
    // handled further down in this same call.
    if (m_bTextDirty) {
        RebuildText();
        m_bTextDirty = 0;
    }
    if (m_bGeometryDirty) {
        LayoutGaugeFrame();
        LayoutGaugeBar();
        LayoutGaugeRest();
        LayoutMark();
        LayoutEmblem();
        if (m_pkNameMesh)
            m_pkNameMesh->SetAppCulled(!m_abPartVisible[HEADINFO_NAME]);
        if (m_pkSubMesh)
            m_pkSubMesh->SetAppCulled(!m_abPartVisible[HEADINFO_SUBNAME]);
        m_bGeometryDirty = 0;
    }
    if (m_bEmblemColorDirty) {
        ApplyEmblemColors();
        m_bEmblemColorDirty = 0;
    }
    if (m_bTextColorDirty) {
        ApplyTextColors();
        m_bTextColorDirty = 0;
    }
}

// Updates the in-range flag and moves the pick rectangles along with the plate. Without a camera
// nothing changes and a pending visibility change is kept for a later frame.
void Kv3dHeadInfo::UpdatePickRects(NiCamera* pkCamera)
{
    if (!pkCamera)
        return;
    const bool bInRange =
        !TestFlags(FLAG_OUTSIDE_VIEW) && (pkCamera->GetWorldTranslate() - m_kPosition).Length() < GetDrawDistance();
    KvScreenPickManager* pkPicks = Picks();
    // Picks are switched only when the range state flips or a visibility setter ran, not on every
    // frame.
    if ((bInRange ? 1 : 0) != m_bInRange || m_bVisibilityDirty) {
        m_bInRange = bInRange ? 1 : 0;
        if (pkPicks)
            for (int iPart = 0; iPart < HEADINFO_PART_COUNT; ++iPart)
                pkPicks->SetEnabled(m_aiPickId[iPart],
                                    (bInRange && m_bMasterVisible && m_abPartVisible[iPart]) ? 1 : 0);
        m_bVisibilityDirty = 0;
    }
    if (!bInRange || !m_bMasterVisible || !PickingOn() || !pkPicks)
        return;
    float fX = 0.0f, fY = 0.0f, fDepth = 0.0f;
    unsigned int uiW = 0, uiH = 0;
    if (!ProjectToScreen(pkCamera, &m_kPosition, &fX, &fY, &fDepth, MIN_DEPTH) || !GetScreenBufferSize(uiW, uiH))
        return;
    m_fScreenX = fX;
    // The projected y grows upwards and pick rectangles grow downwards, so it is turned over here.
    m_fScreenY = 1.0f - fY;
    m_fDepth = fDepth;
    const int iAx = TruncateToPixel(m_fScreenX * float(uiW));
    const int iAy = TruncateToPixel(m_fScreenY * float(uiH));
    auto kPlace = [&](int iPart) {
        // Summed in 64 bits and then clamped, because an anchor far off the screen plus an offset
        // could overflow an int.
        const int64_t iX = int64_t(iAx) + TruncateToPixel(m_akPartOffset[iPart][0]);
        const int64_t iY = int64_t(iAy) + TruncateToPixel(m_akPartOffset[iPart][1]);
        pkPicks->SetRect(m_aiPickId[iPart], int(std::clamp<int64_t>(iX, INT_MIN, INT_MAX)),
                         int(std::clamp<int64_t>(iY, INT_MIN, INT_MAX)), fDepth);
    };
    kPlace(HEADINFO_GAUGE);
    pkPicks->SetSize(m_aiPickId[HEADINFO_GAUGE], TruncateToPixel(m_akPartSize[HEADINFO_GAUGE][0]),
                     TruncateToPixel(m_akPartSize[HEADINFO_GAUGE][1]));
    kPlace(HEADINFO_MARK);
    // LayoutMark returns early for kind 0 and leaves the old size in place, so the rectangle is
    // emptied here instead.
    if (m_iMarkKind != 0)
        pkPicks->SetSize(m_aiPickId[HEADINFO_MARK], TruncateToPixel(m_akPartSize[HEADINFO_MARK][0]),
                         TruncateToPixel(m_akPartSize[HEADINFO_MARK][1]));
    else
        pkPicks->SetSize(m_aiPickId[HEADINFO_MARK], 0, 0);
    // The lines are only moved; their sizes were passed on when RebuildLine measured them.
    for (int iPart : {HEADINFO_NAME, HEADINFO_SUBNAME})
        if (m_aiPickId[iPart] != 0)
            kPlace(iPart);
}

// Takes the pointer by reference to clear the caller's member too, since detaching may drop the
// last reference to the mesh.
void Kv3dHeadInfo::DetachMesh(NiTriShape*& pkMesh)
{
    if (pkMesh)
        m_spRoot->DetachChild(pkMesh);
    pkMesh = nullptr;
}

// Replaces one line completely: the old mesh goes first, then the text is measured, its pick and
// centred offset are updated and a new mesh is attached. Empty text instead gives up the string
// and pick id, zeroes the size, so the mark and emblem move in, and clears the visibility flag,
// which SetPartVisible can set again.
void Kv3dHeadInfo::RebuildLine(int iPart, const std::string& kText, float fOffsetY, KvScreenFontStringPtr& spString,
                               NiTriShape*& pkMesh)
{
    DetachMesh(pkMesh);
    KvScreenPickManager* pkPicks = Picks();
    if (kText.empty()) {
        spString = nullptr;
        if (m_aiPickId[iPart] != 0 && pkPicks)
            pkPicks->Unregister(m_aiPickId[iPart]);
        m_aiPickId[iPart] = 0;
        m_abPartVisible[iPart] = 0;
        m_akPartSize[iPart][0] = m_akPartSize[iPart][1] = 0.0f;
        return;
    }
    KvHeadInfoManager* pkManager = Manager();
    if (!pkManager || !pkManager->GetFont()) {
        NiLogMessage(0, "Kv3dHeadInfo> no font to lay out text line %d of head information %d\n", iPart, m_iId);
        return;
    }
    if (!spString)
        spString = new KvScreenFontString(&pkManager->GetFonts(), WHITE, 0, 0, 50, 24, 0, "");
    spString->SetText(kText.c_str(), false);
    int iWidth = 0;
    spString->MeasureWidth(kText.c_str(), iWidth);
    const int iHeight = int(pkManager->GetFont()->GetCellHeight()) + spString->m_iLineSpacing;
    // The string is marked dirty only when its box really changed.
    if (iWidth != spString->m_iWidth || iHeight != spString->m_iHeight) {
        spString->m_iWidth = iWidth;
        spString->m_iHeight = iHeight;
        spString->SetDirty();
    }
    m_akPartSize[iPart][0] = float(iWidth);
    m_akPartSize[iPart][1] = float(iHeight);
    if (PickingOn()) {
        if (KvScreenPickManager* pkRegistry = KvScreenPickManager::GetInstance()) {
            if (m_aiPickId[iPart] == 0)
                m_aiPickId[iPart] = pkRegistry->Register(1, m_iId, 0, 0, 0, 0, 0.0f);
            pkRegistry->SetSize(m_aiPickId[iPart], iWidth, iHeight);
        }
    }
    // Half the width to the left centres the line on the anchor: 80 pixels wide starts at -40.
    m_akPartOffset[iPart][0] = -float(iWidth) / 2.0f;
    m_akPartOffset[iPart][1] = fOffsetY;

    std::vector<float> kAdvances, kCoordinates;
    uint32_t uiHeightWord = 0;
    NiTexturePtr spGlyphs;
    const int iCount = spString->GetGlyphQuads(kAdvances, uiHeightWord, kCoordinates, spGlyphs);
    float fGlyphHeight = 0.0f;
    // The word carries the bits of a float, so they are copied, not converted as a number.
    std::memcpy(&fGlyphHeight, &uiHeightWord, sizeof(fGlyphHeight));
    // Checks that the arrays really hold one advance and eight coordinates a glyph, which
    // BuildTextMesh reads without knowing their lengths.
    if (iCount > 0 && kAdvances.size() >= size_t(iCount) && kCoordinates.size() >= 8 * size_t(iCount)) {
        pkMesh = BuildTextMesh(m_akPartOffset[iPart][0], fOffsetY, spGlyphs, iCount, kAdvances.data(), fGlyphHeight,
                               kCoordinates.data());
        if (pkMesh) {
            m_spRoot->AttachChild(pkMesh);
            // A new mesh starts white, so the line colour has to be applied again.
            m_bTextColorDirty = 1;
        }
    }
}

// Rebuilds both lines even if one changed, then asks for a layout because the parts beside them
// depend on their sizes.
void Kv3dHeadInfo::RebuildText()
{
    RebuildLine(HEADINFO_NAME, m_kName, NAME_LINE_Y, m_spNameString, m_pkNameMesh);
    RebuildLine(HEADINFO_SUBNAME, m_kSubName, SUB_LINE_Y, m_spSubString, m_pkSubMesh);
    m_bGeometryDirty = 1;
}

// Overwrites the corners and texture coordinates of an existing quad. A hidden quad is only culled
// and keeps its old corners, so it must be written again when shown, which the geometry flag
// brings about.
void Kv3dHeadInfo::WriteQuad(NiTriShape* pkQuad, bool bShown, const float afX[2], const float afY[2],
                             const float afU[2], const float afV[2], float fZ)
{
    if (!pkQuad)
        return;
    pkQuad->SetAppCulled(!bShown);
    if (!bShown)
        return;
    NiGeometryData* pkData = pkQuad->GetModelData();
    NiPoint3* pkPositions = pkData->GetVertices();
    NiPoint2* pkTextures = pkData->GetTextures();
    for (int i = 0; i < 4; ++i) {
        // Corner order: left top, left bottom, right top, right bottom.
        pkPositions[i] = NiPoint3(afX[i / 2], afY[i % 2], fZ);
        pkTextures[i] = NiPoint2(afU[i / 2], afV[i % 2]);
    }
    // Without this mark the renderer may go on using its earlier copy of the vertices.
    pkData->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::TEXTURE_MASK);
}

// Turns an atlas cell and a pixel offset into a quad, flipping y for the mesh. The texture span is
// one texel shorter than the cell: u 0.5 with width 32 runs to 31.5, from the centre of the first
// texel to that of the last, so filtering does not pull in the neighbouring cell.
void Kv3dHeadInfo::WriteCellQuad(NiTriShape* pkQuad, bool bShown, const Cell& kTexels, float fX, float fY, float fZ)
{
    const float afX[2] = {fX, fX + kTexels.w - 0.5f};
    const float afY[2] = {-fY, -(fY + kTexels.h - 0.5f)};
    const float afU[2] = {kTexels.u / ATLAS_SIZE, (kTexels.u + kTexels.w - 1.0f) / ATLAS_SIZE};
    const float afV[2] = {kTexels.v / ATLAS_SIZE, (kTexels.v + kTexels.h - 1.0f) / ATLAS_SIZE};
    WriteQuad(pkQuad, bShown, afX, afY, afU, afV, fZ);
}

// The pick rectangle and the quad describe the same area in opposite y directions: offset -9 with
// height 9 is the mesh range from 9 down to 0.
void Kv3dHeadInfo::LayoutGaugeFrame()
{
    m_akPartOffset[HEADINFO_GAUGE][0] = -60.0f;
    m_akPartOffset[HEADINFO_GAUGE][1] = -9.0f;
    m_akPartSize[HEADINFO_GAUGE][0] = 120.0f;
    m_akPartSize[HEADINFO_GAUGE][1] = 9.0f;
    const float afX[2] = {-60.0f, 60.0f};
    const float afY[2] = {9.0f, 0.0f};
    const float afU[2] = {163.5f / ATLAS_SIZE, 283.0f / ATLAS_SIZE};
    const float afV[2] = {0.5f / ATLAS_SIZE, 9.0f / ATLAS_SIZE};
    WriteQuad(m_pkFrame, m_abPartVisible[HEADINFO_GAUGE] != 0, afX, afY, afU, afV, 0.0f);
}

// Draws the filled part from the left edge. With 200 of 500 the ratio is 0.4 and the right edge
// 0.4 * 118 - 59 = -11.8. A zero value or maximum hides it, and the division is then skipped.
void Kv3dHeadInfo::LayoutGaugeBar()
{
    const bool bShown = m_abPartVisible[HEADINFO_GAUGE] && m_uiDisplayedValue != 0 && m_uiMaxValue != 0;
    float fRatio = 0.0f;
    uint64_t uiPercent = 0;
    if (bShown) {
        fRatio = std::min(float(double(m_uiDisplayedValue) / double(m_uiMaxValue)), 1.0f);
        // Widened to 64 bits because the value times 100 can exceed 32 bits.
        uiPercent = uint64_t(m_uiDisplayedValue) * 100u / m_uiMaxValue;
    }
    // The percentage is rounded down before the choice: of 500, 124 gives 24 and the low strip,
    // 125 gives the half strip and 250 the full one.
    const float fStrip = uiPercent <= 24 ? STRIP_LOW : uiPercent <= 49 ? STRIP_HALF : STRIP_FULL;
    const float afX[2] = {GAUGE_LEFT, fRatio * GAUGE_INNER + GAUGE_LEFT};
    const float afY[2] = {8.0f, 1.0f};
    // Both ends use the same u, so one texel column is stretched over the bar and its length does
    // not distort the picture.
    const float afU[2] = {fStrip / ATLAS_SIZE, fStrip / ATLAS_SIZE};
    const float afV[2] = {STRIP_TOP / ATLAS_SIZE, STRIP_BOTTOM / ATLAS_SIZE};
    WriteQuad(m_pkBar, bShown, afX, afY, afU, afV, 0.0f);
}

// Fills the gauge from where the bar ends to the right edge, so it must use the same ratio as
// LayoutGaugeBar; for 200 of 500 it covers -11.8 to 59.
void Kv3dHeadInfo::LayoutGaugeRest()
{
    const bool bFull = m_uiDisplayedValue != 0 && m_uiDisplayedValue == m_uiMaxValue;
    const bool bShown = m_abPartVisible[HEADINFO_GAUGE] && !bFull;
    // A gauge without a maximum shows its empty bar at full width.
    const float fRatio =
        m_uiMaxValue == 0 ? 0.0f : std::min(float(double(m_uiDisplayedValue) / double(m_uiMaxValue)), 1.0f);
    const float afX[2] = {fRatio * GAUGE_INNER + GAUGE_LEFT, GAUGE_RIGHT};
    const float afY[2] = {8.0f, 1.0f};
    const float afU[2] = {STRIP_EMPTY / ATLAS_SIZE, STRIP_EMPTY / ATLAS_SIZE};
    const float afV[2] = {STRIP_TOP / ATLAS_SIZE, STRIP_BOTTOM / ATLAS_SIZE};
    WriteQuad(m_pkRest, bShown, afX, afY, afU, afV, 0.0f);
}

// Places the mark left of the name, centred 21 pixels above the anchor. For a 24 by 24 cell and a
// name 80 wide the offset is -24 - 40 = -64 across and -21 - 12 = -33 down.
void Kv3dHeadInfo::LayoutMark()
{
    const bool bShown = m_abPartVisible[HEADINFO_MARK] && m_iMarkKind != 0;
    if (!bShown) {
        if (m_pkMark)
            m_pkMark->SetAppCulled(true);
        return;
    }
    const Cell& kCell = ms_akMarkCells[m_iMarkKind];
    m_akPartSize[HEADINFO_MARK][0] = kCell.w;
    m_akPartSize[HEADINFO_MARK][1] = kCell.h;
    const float fX = -kCell.w - m_akPartSize[HEADINFO_NAME][0] / 2.0f;
    const float fY = -21.0f - kCell.h / 2.0f;
    m_akPartOffset[HEADINFO_MARK][0] = fX;
    m_akPartOffset[HEADINFO_MARK][1] = fY;
    WriteCellQuad(m_pkMark, true, kCell, fX, fY, 0.0f);
}

void Kv3dHeadInfo::LayoutEmblem()
{
    const Cell& kBase = m_akEmblemBase[m_iEmblemBaseCell];
    const Cell& kPattern = m_akEmblemPattern[m_iEmblemPatternCell];
    m_akPartSize[HEADINFO_EMBLEM][0] = kBase.w;
    m_akPartSize[HEADINFO_EMBLEM][1] = kBase.h;
    const float fX = -kBase.w - m_akPartSize[HEADINFO_SUBNAME][0] / 2.0f - 4.0f;
    const float fY = -kBase.h - (m_akPartSize[HEADINFO_SUBNAME][1] + m_akPartSize[HEADINFO_NAME][1]) - 2.0f;
    m_akPartOffset[HEADINFO_EMBLEM][0] = fX;
    m_akPartOffset[HEADINFO_EMBLEM][1] = fY;
    const bool bShown = m_abPartVisible[HEADINFO_EMBLEM] != 0;
    WriteCellQuad(m_pkEmblemBase, bShown, kBase, fX, fY, 0.0f);
    // The pattern takes the size of the base so the two cover each other exactly, and its slightly
    // different z keeps them from lying in one plane.
    WriteCellQuad(m_pkEmblemPattern, bShown, Cell{kPattern.u, kPattern.v, kBase.w, kBase.h}, fX, fY, 0.01f);
}

// Writes each colour into all four vertices of its quad; WriteQuad leaves colours alone, so a
// layout does not undo this.
void Kv3dHeadInfo::ApplyEmblemColors()
{
    for (auto [pkQuad, pkColor] :
         {std::pair{m_pkEmblemBase, &m_kEmblemBaseColor}, std::pair{m_pkEmblemPattern, &m_kEmblemPatternColor}}) {
        if (!pkQuad)
            continue;
        NiGeometryData* pkData = pkQuad->GetModelData();
        NiColorA* pkColors = pkData->GetColors();
        for (int i = 0; i < 4; ++i)
            pkColors[i] = *pkColor;
        pkData->MarkAsChanged(NiGeometryData::COLOR_MASK);
    }
}

// Changes only the shader colour of each line's mesh. A line without a mesh is skipped, and
// RebuildLine raises the flag again when one is made.
void Kv3dHeadInfo::ApplyTextColors()
{
    for (auto [pkMesh, pkColor] : {std::pair{m_pkNameMesh, &m_kNameColor}, std::pair{m_pkSubMesh, &m_kSubColor}}) {
        if (!pkMesh)
            continue;
        if (NiColorExtraData* pkExtra = NiDynamicCast<NiColorExtraData>(pkMesh->GetExtraData("ZEV_String_Color1")))
            pkExtra->SetValue(*pkColor);
    }
}
