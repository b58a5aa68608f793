/*
 * Keeps many small polygons in one shared triangle list and lets callers edit each through a
 * stable handle. A handle indexes m_pusPIndexer, which gives a slot in m_pkPolygons, which gives
 * the polygon's ranges in the vertex and triangle arrays. Slots, vertex ranges and triangle ranges
 * stay in the same order without gaps: Insert appends at the end, Remove closes the gap and
 * renumbers, and LoadBinary fails the stream when the order is broken. Value setters find their
 * range through GetPolygon and mark the kind of data they changed. Counts and offsets are 16 bits
 * wide, so sizes are clamped or refused near 65535.
 */
#include "engine/scene/NiScreenElementsData.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"

NI_DEFINE_CLASS(NiScreenElementsData, NiTriShapeData)

[[maybe_unused]] static const bool g_bNiScreenElementsDataUnit = NiSceneLibraryRegister();

namespace {

// Saturates instead of wrapping; a plain cast would turn 65537 into 1.
uint16_t ScreenElementsClampCount(unsigned int uiValue)
{
    return static_cast<uint16_t>(uiValue > 0xFFFFu ? 0xFFFFu : uiValue);
}

} // namespace

// Zero sizes keep the delegated constructor from allocating: both reserve calls return at once,
// and RebuildVertices skips its allocations for a capacity of 0.
NiScreenElementsData::NiScreenElementsData() : NiScreenElementsData(false, false, 0, 0, 1, 0, 1, 0, 1)
{
}

// The capacities must be 0 before the reserve calls, which compare against them. Polygon and
// triangle capacities are rounded up to whole growth steps, so 5 polygons with a step of 4 reserve
// 8, while the vertex capacity is taken as given. If an allocation fails, that capacity stays 0
// and a later Insert asks for the storage again.
NiScreenElementsData::NiScreenElementsData(bool bWantNormals, bool bWantColors, unsigned int uiNumTextureSets,
                                           unsigned int uiMaxPolygons, unsigned int uiPolygonGrowBy,
                                           unsigned int uiMaxVertices, unsigned int uiVertexGrowBy,
                                           unsigned int uiMaxTriangles, unsigned int uiTriangleGrowBy)
    : m_pkPolygons(nullptr), m_pusPIndexer(nullptr), m_usMaxPQuantity(0),
      m_usPGrowBy(ScreenElementsClampCount(uiPolygonGrowBy)), m_usNumPolygons(0), m_usMaxVQuantity(0),
      m_usVGrowBy(ScreenElementsClampCount(uiVertexGrowBy)), m_usMaxTQuantity(0),
      m_usTGrowBy(ScreenElementsClampCount(uiTriangleGrowBy)),
      m_usWantTextureSets(
          static_cast<uint16_t>(uiNumTextureSets > MAX_TEXTURE_SETS ? MAX_TEXTURE_SETS : uiNumTextureSets)),
      m_bWantNormals(bWantNormals), m_bWantColors(bWantColors)
{
    // The polygon handle 0xFFFF marks a free entry, so one fewer polygon fits.
    ReservePolygons(uiMaxPolygons > 0xFFFEu ? 0xFFFEu : uiMaxPolygons);
    ReserveTriangles(ScreenElementsClampCount(uiMaxTriangles));
    RebuildVertices(0, ScreenElementsClampCount(uiMaxVertices), 0, 0);
    m_kBound = NiBoundSphere();
    m_usDirtyFlags = DIRTY_MASK;
}

NiScreenElementsData::~NiScreenElementsData()
{
    // Only the two polygon arrays are freed here; the vertex arrays and the triangle list are
    // inherited members.
    NiFreeBytes(m_pkPolygons);
    NiFreeBytes(m_pusPIndexer);
}

// Adds the smallest number of whole steps that covers the need. With 4 in use as capacity, a step
// of 4 and 9 needed, (5 + 3) / 4 gives 2 steps and a capacity of 12. The result saturates at
// 65535, so a caller asking for more must compare it with its request.
uint16_t NiScreenElementsData::GrownCapacity(unsigned int uiCurrent, unsigned int uiGrowBy, unsigned int uiNeeded)
{
    if (uiNeeded <= uiCurrent)
        return static_cast<uint16_t>(uiCurrent);
    // A step of 0 counts as 1, which also keeps the division below defined.
    unsigned int uiStep = uiGrowBy > 0 ? uiGrowBy : 1;
    unsigned int uiSteps = (uiNeeded - uiCurrent + uiStep - 1) / uiStep;
    return ScreenElementsClampCount(uiCurrent + uiSteps * uiStep);
}

// The slots and the handle table always get the same capacity. Insert depends on this: while a
// slot is free, a handle is free too.
bool NiScreenElementsData::ReservePolygons(unsigned int uiPolygons)
{
    if (uiPolygons <= m_usMaxPQuantity)
        return true;
    uint16_t usCapacity = GrownCapacity(m_usMaxPQuantity, m_usPGrowBy, uiPolygons);
    // Growth can saturate at 0xFFFF, which is reserved as the free mark, so the capacity stops at
    // 0xFFFE. A request for 0xFFFF polygons then fails the check below.
    if (usCapacity == INVALID_POLYGON)
        usCapacity = INVALID_POLYGON - 1;
    if (usCapacity < uiPolygons)
        return false;
    // Both arrays are allocated before any member changes, so a failure leaves the old polygons
    // and handles usable.
    Polygon* pkPolygons = NiAllocGeometryArray<Polygon>(usCapacity);
    uint16_t* pusIndexer = NiAllocGeometryArray<uint16_t>(usCapacity);
    if (!pkPolygons || !pusIndexer) {
        NiFreeBytes(pkPolygons);
        NiFreeBytes(pusIndexer);
        return false;
    }
    // Slots in use are contiguous, so copying m_usNumPolygons of them is enough. Handles in use
    // can lie anywhere in the old table, so that one is copied over its whole old capacity, and
    // the added entries start free.
    for (unsigned int i = 0; i < usCapacity; ++i) {
        pkPolygons[i] = i < m_usNumPolygons ? m_pkPolygons[i] : Polygon();
        pusIndexer[i] = i < m_usMaxPQuantity ? m_pusPIndexer[i] : INVALID_POLYGON;
    }
    NiFreeBytes(m_pkPolygons);
    NiFreeBytes(m_pusPIndexer);
    m_pkPolygons = pkPolygons;
    m_pusPIndexer = pusIndexer;
    m_usMaxPQuantity = usCapacity;
    return true;
}

// Capacity is counted in triangles, three indices each. Only the storage changes; m_usTriangles
// stays as it is until the caller passes a new count to SetData.
bool NiScreenElementsData::ReserveTriangles(unsigned int uiTriangles)
{
    if (uiTriangles <= m_usMaxTQuantity)
        return true;
    uint16_t usCapacity = GrownCapacity(m_usMaxTQuantity, m_usTGrowBy, uiTriangles);
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(3 * size_t(usCapacity));
    if (!pusList)
        return false;
    // The list is null before the first reservation, and then there is nothing to copy.
    for (unsigned int i = 0; m_pusTriList && i < 3u * m_usTriangles; ++i)
        pusList[i] = m_pusTriList[i];
    NiFreeBytes(m_pusTriList);
    m_pusTriList = pusList;
    m_usMaxTQuantity = usCapacity;
    return true;
}

// Always moves the vertices to fresh arrays, even when the capacity stays the same, because the
// texture sets are packed by vertex count. With two sets, set 1 starts at index 4 for 4 vertices
// and at index 7 for 7, so every change of count moves it. Insert calls this with an empty removed
// range, Remove with the polygon's range. usNewCount must not exceed usNewCapacity.
bool NiScreenElementsData::RebuildVertices(uint16_t usNewCount, uint16_t usNewCapacity, uint16_t usRemoveStart,
                                           uint16_t usRemoveCount)
{
    unsigned int uiSets = m_usWantTextureSets;
    NiPoint3* pkVertex = nullptr;
    NiPoint3* pkNormal = nullptr;
    NiColorA* pkColor = nullptr;
    NiPoint2* pkTexture = nullptr;
    if (usNewCapacity > 0) {
        pkVertex = NiAllocGeometryArray<NiPoint3>(usNewCapacity);
        if (m_bWantNormals)
            pkNormal = NiAllocGeometryArray<NiPoint3>(usNewCapacity);
        if (m_bWantColors)
            pkColor = NiAllocGeometryArray<NiColorA>(usNewCapacity);
        if (uiSets > 0)
            pkTexture = NiAllocGeometryArray<NiPoint2>(size_t(uiSets) * usNewCapacity);
        // An optional array counts as missing only if it was asked for. Nothing has been replaced
        // yet, so the object keeps its old vertices.
        if (!pkVertex || (m_bWantNormals && !pkNormal) || (m_bWantColors && !pkColor) || (uiSets > 0 && !pkTexture)) {
            NiFreeBytes(pkVertex);
            NiFreeBytes(pkNormal);
            NiFreeBytes(pkColor);
            NiFreeBytes(pkTexture);
            return false;
        }
    }
    unsigned int uiOld = m_usVertices;
    // The current arrays may hold fewer sets than wanted, or none; the copy loop fills the sets
    // that are not there with zeros.
    unsigned int uiTextureSetsHeld = m_pkTexture ? GetTextureSets() : 0;
    unsigned int uiNew = 0;
    for (unsigned int i = 0; i < uiOld && uiNew < usNewCount; ++i) {
        if (i >= usRemoveStart && i < unsigned(usRemoveStart) + usRemoveCount)
            continue;
        pkVertex[uiNew] = m_pkVertex ? m_pkVertex[i] : NiPoint3::ZERO;
        if (pkNormal)
            pkNormal[uiNew] = m_pkNormal ? m_pkNormal[i] : NiPoint3::UNIT_Z;
        if (pkColor)
            pkColor[uiNew] = m_pkColor ? m_pkColor[i] : NiColorA::WHITE;
        // The source stride is the old count and the destination stride the new one, which repacks
        // each set for its new start.
        for (unsigned int s = 0; s < uiSets; ++s) {
            pkTexture[size_t(s) * usNewCount + uiNew] =
                s < uiTextureSetsHeld ? m_pkTexture[size_t(s) * uiOld + i] : NiPoint2::ZERO;
        }
        ++uiNew;
    }
    // Only the vertices beyond those kept get defaults; for Remove the kept vertices already reach
    // usNewCount, so this loop does nothing.
    for (; uiNew < usNewCount; ++uiNew) {
        pkVertex[uiNew] = NiPoint3::ZERO;
        if (pkNormal)
            pkNormal[uiNew] = NiPoint3::UNIT_Z;
        if (pkColor)
            pkColor[uiNew] = NiColorA::WHITE;
        for (unsigned int s = 0; s < uiSets; ++s)
            pkTexture[size_t(s) * usNewCount + uiNew] = NiPoint2::ZERO;
    }
    // The old arrays must be read completely before this call, since it puts the new ones in their
    // place.
    NiGeometryData::Replace(usNewCount, pkVertex, pkNormal, pkColor, pkTexture, uiSets, NBT_METHOD_NONE);
    m_usMaxVQuantity = usNewCapacity;
    return true;
}

// Checks everything and obtains all storage before it records the polygon, so a return of -1
// leaves the existing polygons and handles as they were, though the polygon or triangle capacity
// may have grown. Storage can move, so pointers into the arrays must not be kept across a call.
int NiScreenElementsData::Insert(uint16_t usNumVertices, uint16_t usNumTriangles, const uint16_t* pusTriList)
{
    if (usNumVertices < 3)
        return -1;
    // Without a list usNumTriangles is ignored and a fan of n - 2 triangles is made, for example 2
    // for a quad.
    unsigned int uiTriangles = pusTriList ? usNumTriangles : usNumVertices - 2u;
    if (uiTriangles == 0)
        return -1;
    // The caller's indices are relative to the polygon, so they must be below its own vertex
    // count, not the total.
    for (unsigned int i = 0; pusTriList && i < 3 * uiTriangles; ++i) {
        if (pusTriList[i] >= usNumVertices)
            return -1;
    }
    // The sums are formed in unsigned int so that passing 65535 is seen instead of wrapping in 16
    // bits.
    unsigned int uiVertices = unsigned(m_usVertices) + usNumVertices;
    unsigned int uiAllTriangles = unsigned(m_usTriangles) + uiTriangles;
    if (uiVertices > 0xFFFFu || uiAllTriangles > 0xFFFFu || m_usNumPolygons >= INVALID_POLYGON - 1)
        return -1;
    if (!ReservePolygons(m_usNumPolygons + 1u) || !ReserveTriangles(uiAllTriangles))
        return -1;
    // The new polygon starts at the old vertex count, which has to be read before RebuildVertices
    // changes it.
    uint16_t usVOffset = m_usVertices;
    uint16_t usCapacity = GrownCapacity(m_usMaxVQuantity, m_usVGrowBy, uiVertices);
    if (!RebuildVertices(static_cast<uint16_t>(uiVertices), usCapacity, usVOffset, 0))
        return -1;

    // Taken after ReserveTriangles, which may have moved the list. m_usTriangles is still the old
    // count here, so writing starts right behind the last triangle.
    uint16_t* pusOut = m_pusTriList + 3 * size_t(m_usTriangles);
    for (unsigned int t = 0; t < uiTriangles; ++t) {
        if (pusTriList) {
            for (unsigned int k = 0; k < 3; ++k)
                pusOut[3 * t + k] = static_cast<uint16_t>(usVOffset + pusTriList[3 * t + k]);
        } else {
            // For a quad placed at vertex 4 the fan gives (4, 5, 6) and (4, 6, 7).
            pusOut[3 * t] = usVOffset;
            pusOut[3 * t + 1] = static_cast<uint16_t>(usVOffset + t + 1);
            pusOut[3 * t + 2] = static_cast<uint16_t>(usVOffset + t + 2);
        }
    }
    Polygon& kPolygon = m_pkPolygons[m_usNumPolygons];
    kPolygon.m_usNumVertices = usNumVertices;
    kPolygon.m_usVOffset = usVOffset;
    kPolygon.m_usNumTriangles = static_cast<uint16_t>(uiTriangles);
    // Must be stored before the SetData call below raises the triangle count.
    kPolygon.m_usIOffset = m_usTriangles;
    NiTriShapeData::SetData(static_cast<uint16_t>(uiAllTriangles), m_pusTriList);

    int iHandle = -1;
    // The lowest free handle is taken, so a removed handle is given out again. After handles 0, 1
    // and 2, removing 1 makes the next Insert return 1, and a caller still holding the old 1 would
    // reach the new polygon.
    for (unsigned int h = 0; h < m_usMaxPQuantity; ++h) {
        if (m_pusPIndexer[h] == INVALID_POLYGON) {
            iHandle = static_cast<int>(h);
            break;
        }
    }
    // A free handle exists: as many handles as slots, and a slot was free.
    m_pusPIndexer[iHandle] = m_usNumPolygons++;
    MarkAsChanged(DIRTY_MASK);
    return iHandle;
}

// Closes the gap in the vertices, triangles and slots, and then redirects the handles. With three
// quads, removing the second turns the third's indices 8 to 11 into 4 to 7, its vertex offset from
// 8 to 4, its triangle offset from 4 to 2 and its slot from 2 to 1; its handle stays the same.
bool NiScreenElementsData::Remove(int iPolygon)
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    if (!pkPolygon)
        return false;
    // A copy is needed because the slot that pkPolygon points at is overwritten when later slots
    // move down.
    Polygon kRemoved = *pkPolygon;
    uint16_t usSlot = m_pusPIndexer[iPolygon];
    // The only step that can fail, since it allocates, so it comes before any other change. The
    // capacity is kept for later insertions.
    if (!RebuildVertices(static_cast<uint16_t>(m_usVertices - kRemoved.m_usNumVertices), m_usMaxVQuantity,
                         kRemoved.m_usVOffset, kRemoved.m_usNumVertices))
        return false;

    // Later triangles belong to later polygons, whose vertices all moved down by the removed
    // count, so each index drops by that amount. The destination lies before the source, so
    // copying forwards in place reads each index before it is overwritten.
    size_t stFrom = 3 * (size_t(kRemoved.m_usIOffset) + kRemoved.m_usNumTriangles);
    size_t stTo = 3 * size_t(kRemoved.m_usIOffset);
    size_t stEnd = 3 * size_t(m_usTriangles);
    for (; stFrom < stEnd; ++stFrom, ++stTo)
        m_pusTriList[stTo] = static_cast<uint16_t>(m_pusTriList[stFrom] - kRemoved.m_usNumVertices);
    NiTriShapeData::SetData(static_cast<uint16_t>(m_usTriangles - kRemoved.m_usNumTriangles), m_pusTriList);

    // Moving the later slots down one place keeps slot order equal to vertex and triangle order,
    // on which the next Remove depends.
    for (unsigned int i = usSlot + 1u; i < m_usNumPolygons; ++i) {
        Polygon kMoved = m_pkPolygons[i];
        kMoved.m_usVOffset = static_cast<uint16_t>(kMoved.m_usVOffset - kRemoved.m_usNumVertices);
        kMoved.m_usIOffset = static_cast<uint16_t>(kMoved.m_usIOffset - kRemoved.m_usNumTriangles);
        m_pkPolygons[i - 1] = kMoved;
    }
    --m_usNumPolygons;
    // Handles keep their position in the table; only the slot numbers they hold change.
    for (unsigned int h = 0; h < m_usMaxPQuantity; ++h) {
        if (m_pusPIndexer[h] == usSlot)
            m_pusPIndexer[h] = INVALID_POLYGON;
        else if (m_pusPIndexer[h] != INVALID_POLYGON && m_pusPIndexer[h] > usSlot)
            --m_pusPIndexer[h];
    }
    MarkAsChanged(DIRTY_MASK);
    return true;
}

// Resets the counts and frees every handle but keeps the polygon and triangle capacities, so
// refilling needs no new storage for those until they are exceeded. All handles given out before
// become invalid.
void NiScreenElementsData::RemoveAll()
{
    m_usVertices = 0;
    NiTriShapeData::SetData(0, m_pusTriList);
    m_usNumPolygons = 0;
    for (unsigned int h = 0; h < m_usMaxPQuantity; ++h)
        m_pusPIndexer[h] = INVALID_POLYGON;
    m_kBound = NiBoundSphere();
    MarkAsChanged(DIRTY_MASK);
}

// The range check comes before the table lookup and also covers an object without storage, whose
// capacity is 0. The pointer leads into m_pkPolygons and must not be used after an Insert or
// Remove, which can move or overwrite the slots.
const NiScreenElementsData::Polygon* NiScreenElementsData::GetPolygon(int iPolygon) const
{
    if (iPolygon < 0 || iPolygon >= m_usMaxPQuantity || m_pusPIndexer[iPolygon] == INVALID_POLYGON)
        return nullptr;
    return &m_pkPolygons[m_pusPIndexer[iPolygon]];
}

bool NiScreenElementsData::IsValid(int iPolygon) const
{
    return GetPolygon(iPolygon) != nullptr;
}

// The 0 for an invalid handle lets the four-corner methods reject bad handles and other vertex
// counts with the single test against 4.
uint16_t NiScreenElementsData::GetNumVertices(int iPolygon) const
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    return pkPolygon ? pkPolygon->m_usNumVertices : 0;
}

uint16_t NiScreenElementsData::GetNumTriangles(int iPolygon) const
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    return pkPolygon ? pkPolygon->m_usNumTriangles : 0;
}

// Vertex values

bool NiScreenElementsData::SetVertex(int iPolygon, unsigned int uiVertex, const NiPoint2& kValue)
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    if (!pkPolygon || uiVertex >= pkPolygon->m_usNumVertices || !m_pkVertex)
        return false;
    // uiVertex counts from the polygon's first vertex, so the offset turns it into an index in the
    // shared array.
    m_pkVertex[pkPolygon->m_usVOffset + uiVertex] = NiPoint3(kValue.x, kValue.y, 0.0f);
    MarkAsChanged(VERTEX_MASK);
    return true;
}

bool NiScreenElementsData::GetVertex(int iPolygon, unsigned int uiVertex, NiPoint2& kValue) const
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    if (!pkPolygon || uiVertex >= pkPolygon->m_usNumVertices || !m_pkVertex)
        return false;
    const NiPoint3& kVertex = m_pkVertex[pkPolygon->m_usVOffset + uiVertex];
    kValue = NiPoint2(kVertex.x, kVertex.y);
    return true;
}

// pkValues must hold as many points as the polygon has vertices; the length cannot be checked
// here.
bool NiScreenElementsData::SetVertices(int iPolygon, const NiPoint2* pkValues)
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    if (!pkPolygon || !pkValues || !m_pkVertex)
        return false;
    for (unsigned int i = 0; i < pkPolygon->m_usNumVertices; ++i)
        m_pkVertex[pkPolygon->m_usVOffset + i] = NiPoint3(pkValues[i].x, pkValues[i].y, 0.0f);
    MarkAsChanged(VERTEX_MASK);
    return true;
}

// Left 0.25, top 0.5, width 0.5 and height 0.25 give the corners (0.25, 0.5), (0.25, 0.75), (0.75,
// 0.75) and (0.75, 0.5).
bool NiScreenElementsData::SetRectangle(int iPolygon, float fLeft, float fTop, float fWidth, float fHeight)
{
    if (GetNumVertices(iPolygon) != 4)
        return false;
    const NiPoint2 akCorners[4] = {NiPoint2(fLeft, fTop), NiPoint2(fLeft, fTop + fHeight),
                                   NiPoint2(fLeft + fWidth, fTop + fHeight), NiPoint2(fLeft + fWidth, fTop)};
    return SetVertices(iPolygon, akCorners);
}

// Reads only the opposite corners 0 and 2, so the result describes the polygon fully only if it is
// an upright rectangle, as SetRectangle makes it. Width or height comes out negative if corner 2
// lies left of or above corner 0. The outputs are untouched on failure.
bool NiScreenElementsData::GetRectangle(int iPolygon, float& fLeft, float& fTop, float& fWidth, float& fHeight) const
{
    NiPoint2 kTopLeft;
    NiPoint2 kBottomRight;
    if (GetNumVertices(iPolygon) != 4 || !GetVertex(iPolygon, 0, kTopLeft) || !GetVertex(iPolygon, 2, kBottomRight))
        return false;
    fLeft = kTopLeft.x;
    fTop = kTopLeft.y;
    fWidth = kBottomRight.x - kTopLeft.x;
    fHeight = kBottomRight.y - kTopLeft.y;
    return true;
}

bool NiScreenElementsData::SetNormal(int iPolygon, unsigned int uiVertex, const NiPoint3& kValue)
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    if (!pkPolygon || uiVertex >= pkPolygon->m_usNumVertices || !m_pkNormal)
        return false;
    m_pkNormal[pkPolygon->m_usVOffset + uiVertex] = kValue;
    MarkAsChanged(NORMAL_MASK);
    return true;
}

bool NiScreenElementsData::SetColor(int iPolygon, unsigned int uiVertex, const NiColorA& kValue)
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    if (!pkPolygon || uiVertex >= pkPolygon->m_usNumVertices || !m_pkColor)
        return false;
    m_pkColor[pkPolygon->m_usVOffset + uiVertex] = kValue;
    MarkAsChanged(COLOR_MASK);
    return true;
}

bool NiScreenElementsData::GetColor(int iPolygon, unsigned int uiVertex, NiColorA& kValue) const
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    if (!pkPolygon || uiVertex >= pkPolygon->m_usNumVertices || !m_pkColor)
        return false;
    kValue = m_pkColor[pkPolygon->m_usVOffset + uiVertex];
    return true;
}

// Needs no vertex count test, because the loop runs over exactly the polygon's own range.
bool NiScreenElementsData::SetColors(int iPolygon, const NiColorA& kValue)
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    if (!pkPolygon || !m_pkColor)
        return false;
    for (unsigned int i = 0; i < pkPolygon->m_usNumVertices; ++i)
        m_pkColor[pkPolygon->m_usVOffset + i] = kValue;
    MarkAsChanged(COLOR_MASK);
    return true;
}

bool NiScreenElementsData::SetVertexColors(int iPolygon, const NiColorA& kTopLeft, const NiColorA& kBottomLeft,
                                           const NiColorA& kBottomRight, const NiColorA& kTopRight)
{
    if (GetNumVertices(iPolygon) != 4)
        return false;
    const NiColorA akColors[4] = {kTopLeft, kBottomLeft, kBottomRight, kTopRight};
    return SetColorArray(iPolygon, akColors);
}

// pkValues must supply one colour per vertex of the polygon, in vertex order.
bool NiScreenElementsData::SetColorArray(int iPolygon, const NiColorA* pkValues)
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    if (!pkPolygon || !pkValues || !m_pkColor)
        return false;
    for (unsigned int i = 0; i < pkPolygon->m_usNumVertices; ++i)
        m_pkColor[pkPolygon->m_usVOffset + i] = pkValues[i];
    MarkAsChanged(COLOR_MASK);
    return true;
}

bool NiScreenElementsData::SetTexture(int iPolygon, unsigned int uiVertex, unsigned int uiSet, const NiPoint2& kValue)
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    NiPoint2* pkSet = GetTextureSet(uiSet);
    if (!pkPolygon || uiVertex >= pkPolygon->m_usNumVertices || !pkSet)
        return false;
    // pkSet starts at the first vertex of its set, so the polygon's offset applies as it does in
    // the other arrays.
    pkSet[pkPolygon->m_usVOffset + uiVertex] = kValue;
    MarkAsChanged(TEXTURE_MASK);
    return true;
}

bool NiScreenElementsData::GetTexture(int iPolygon, unsigned int uiVertex, unsigned int uiSet, NiPoint2& kValue) const
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    const NiPoint2* pkSet = GetTextureSet(uiSet);
    if (!pkPolygon || uiVertex >= pkPolygon->m_usNumVertices || !pkSet)
        return false;
    kValue = pkSet[pkPolygon->m_usVOffset + uiVertex];
    return true;
}

// Takes the right and bottom edges, unlike SetRectangle, which takes a width and height. Passing
// 0, 0, 1, 1 maps the whole texture onto a polygon made by SetRectangle.
bool NiScreenElementsData::SetTextureCoordRect(int iPolygon, unsigned int uiSet, float fLeft, float fTop, float fRight,
                                               float fBottom)
{
    if (GetNumVertices(iPolygon) != 4)
        return false;
    const NiPoint2 akCorners[4] = {NiPoint2(fLeft, fTop), NiPoint2(fLeft, fBottom), NiPoint2(fRight, fBottom),
                                   NiPoint2(fRight, fTop)};
    return SetTextureCoordArray(iPolygon, uiSet, akCorners);
}

bool NiScreenElementsData::SetTextureCoordArray(int iPolygon, unsigned int uiSet, const NiPoint2* pkValues)
{
    const Polygon* pkPolygon = GetPolygon(iPolygon);
    NiPoint2* pkSet = GetTextureSet(uiSet);
    if (!pkPolygon || !pkValues || !pkSet)
        return false;
    for (unsigned int i = 0; i < pkPolygon->m_usNumVertices; ++i)
        pkSet[pkPolygon->m_usVOffset + i] = pkValues[i];
    MarkAsChanged(TEXTURE_MASK);
    return true;
}

// Stream

NiObject* NiScreenElementsData::CreateCopy(NiCopyContext& kContext)
{
    // Starts without storage; CopyMembers brings the flags, growth steps and arrays.
    NiScreenElementsData* pkCopy = new NiScreenElementsData;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

// Reads the fields in exactly the order SaveBinary writes them, then checks every rule the editing
// methods depend on. A broken rule marks the stream as failed. The base goes first because the
// checks use its vertex and triangle data.
void NiScreenElementsData::LoadBinary(NiObjectStream& kStream)
{
    NiTriShapeData::LoadBinary(kStream);
    // The object may already hold polygons. Clearing the pointers and counts as well means an
    // early return leaves no valid handles and no pointer to freed memory.
    NiFreeBytes(m_pkPolygons);
    NiFreeBytes(m_pusPIndexer);
    m_pkPolygons = nullptr;
    m_pusPIndexer = nullptr;
    m_usNumPolygons = 0;
    m_usMaxPQuantity = 0;
    uint16_t usPolygons = 0;
    uint16_t usHandles = 0;
    kStream.Read(m_bWantNormals);
    kStream.Read(m_bWantColors);
    kStream.Read(m_usWantTextureSets);
    kStream.Read(m_usPGrowBy);
    kStream.Read(m_usVGrowBy);
    kStream.Read(m_usTGrowBy);
    kStream.Read(usPolygons);
    kStream.Read(usHandles);
    if (kStream.HasFailed())
        return;
    // Every array the polygons need must be there, and the polygons must tile the vertices
    // and triangles in order, each triangle within its own polygon.
    bool bArrays = m_usVertices == 0 || (m_pkVertex && (!m_bWantNormals || m_pkNormal) &&
                                         (!m_bWantColors || m_pkColor) && GetTextureSets() == m_usWantTextureSets);
    // Every polygon needs a handle, so the table cannot be shorter than the polygon count, and its
    // size stays below the reserved 0xFFFF, as in ReservePolygons.
    if (!bArrays || m_usWantTextureSets > MAX_TEXTURE_SETS || usHandles < usPolygons || usHandles == INVALID_POLYGON ||
        (m_usTriangles > 0 && !m_pusTriList)) {
        kStream.SetFailed();
        return;
    }
    uint16_t* pusPolygonWords = NiLoadGeometryArray<uint16_t>(kStream, 4 * size_t(usPolygons));
    // The polygon slots get the handles' capacity, so that Insert can fill them later.
    if (usHandles > 0 && !kStream.HasFailed()) {
        m_pkPolygons = NiAllocGeometryArray<Polygon>(usHandles);
        for (unsigned int p = 0; m_pkPolygons && p < usHandles; ++p) {
            m_pkPolygons[p] = Polygon();
            if (p < usPolygons) {
                m_pkPolygons[p].m_usNumVertices = pusPolygonWords[4 * p];
                m_pkPolygons[p].m_usVOffset = pusPolygonWords[4 * p + 1];
                m_pkPolygons[p].m_usNumTriangles = pusPolygonWords[4 * p + 2];
                m_pkPolygons[p].m_usIOffset = pusPolygonWords[4 * p + 3];
            }
        }
        if (!m_pkPolygons)
            kStream.SetFailed();
    }
    NiFreeBytes(pusPolygonWords);
    m_pusPIndexer = NiLoadGeometryArray<uint16_t>(kStream, usHandles);
    if (kStream.HasFailed())
        return;
    // Set only once both arrays have loaded, because GetPolygon takes a nonzero capacity to mean
    // that they exist.
    m_usMaxPQuantity = usHandles;
    m_usNumPolygons = usPolygons;
    // The capacities start with no spare room, so the next Insert grows the storage.
    m_usMaxVQuantity = m_usVertices;
    m_usMaxTQuantity = m_usTriangles;
    unsigned int uiVertices = 0;
    unsigned int uiTriangles = 0;
    // The running totals are the offsets the next polygon must have. A quad with 2 triangles
    // followed by a triangle must have offsets 0 and 0, then 4 and 2, with final totals of 7 and
    // 3.
    for (unsigned int p = 0; p < usPolygons; ++p) {
        const Polygon& kPolygon = m_pkPolygons[p];
        if (kPolygon.m_usVOffset != uiVertices || kPolygon.m_usIOffset != uiTriangles || kPolygon.m_usNumVertices < 3) {
            kStream.SetFailed();
            return;
        }
        uiVertices += kPolygon.m_usNumVertices;
        uiTriangles += kPolygon.m_usNumTriangles;
        // Tested before the index loop, which would otherwise read past the end of the triangle
        // list.
        if (uiVertices > m_usVertices || uiTriangles > m_usTriangles) {
            kStream.SetFailed();
            return;
        }
        for (unsigned int i = 3u * kPolygon.m_usIOffset; i < 3u * uiTriangles; ++i) {
            if (m_pusTriList[i] < kPolygon.m_usVOffset || m_pusTriList[i] >= uiVertices) {
                kStream.SetFailed();
                return;
            }
        }
    }
    // Vertices or triangles left over would belong to no polygon and could never be removed
    // through a handle.
    if (uiVertices != m_usVertices || uiTriangles != m_usTriangles) {
        kStream.SetFailed();
        return;
    }
    // Each polygon has exactly one handle.
    unsigned int uiHandled = 0;
    for (unsigned int h = 0; h < usHandles; ++h) {
        uint16_t usSlot = m_pusPIndexer[h];
        if (usSlot == INVALID_POLYGON)
            continue;
        if (usSlot >= usPolygons) {
            kStream.SetFailed();
            return;
        }
        // Two handles on one slot would leave one of them pointing at a different polygon after a
        // Remove.
        for (unsigned int g = 0; g < h; ++g) {
            if (m_pusPIndexer[g] == usSlot) {
                kStream.SetFailed();
                return;
            }
        }
        ++uiHandled;
    }
    // The slots found are distinct and below usPolygons, so an equal count proves that none lacks
    // a handle.
    if (uiHandled != usPolygons)
        kStream.SetFailed();
}

// The handle table is written at full capacity, free entries included, so handles stay valid after
// loading. Only the slots in use are written, and LoadBinary fills the rest with defaults. Vertex
// and triangle capacities are not stored.
void NiScreenElementsData::SaveBinary(NiObjectStream& kStream)
{
    NiTriShapeData::SaveBinary(kStream);
    kStream.Write(m_bWantNormals);
    kStream.Write(m_bWantColors);
    kStream.Write(m_usWantTextureSets);
    kStream.Write(m_usPGrowBy);
    kStream.Write(m_usVGrowBy);
    kStream.Write(m_usTGrowBy);
    kStream.Write(m_usNumPolygons);
    kStream.Write(m_usMaxPQuantity);
    for (unsigned int p = 0; p < m_usNumPolygons; ++p) {
        kStream.Write(m_pkPolygons[p].m_usNumVertices);
        kStream.Write(m_pkPolygons[p].m_usVOffset);
        kStream.Write(m_pkPolygons[p].m_usNumTriangles);
        kStream.Write(m_pkPolygons[p].m_usIOffset);
    }
    NiSaveGeometryArray(kStream, m_pusPIndexer, m_usMaxPQuantity);
}

bool NiScreenElementsData::IsEqual(const NiObject* pkOther) const
{
    if (!NiTriShapeData::IsEqual(pkOther))
        return false;
    const NiScreenElementsData* pkData = static_cast<const NiScreenElementsData*>(pkOther);
    if (pkData->m_bWantNormals != m_bWantNormals || pkData->m_bWantColors != m_bWantColors ||
        pkData->m_usWantTextureSets != m_usWantTextureSets || pkData->m_usNumPolygons != m_usNumPolygons)
        return false;
    for (unsigned int p = 0; p < m_usNumPolygons; ++p) {
        const Polygon& kA = m_pkPolygons[p];
        const Polygon& kB = pkData->m_pkPolygons[p];
        if (kA.m_usNumVertices != kB.m_usNumVertices || kA.m_usVOffset != kB.m_usVOffset ||
            kA.m_usNumTriangles != kB.m_usNumTriangles || kA.m_usIOffset != kB.m_usIOffset)
            return false;
    }
    // Entries past the end of the shorter table count as free, so spare capacity alone makes no
    // difference here: a table holding only slot 0 matches one holding slot 0 and two free
    // entries. The same polygons under different handles are not equal.
    unsigned int uiHandles = m_usMaxPQuantity > pkData->m_usMaxPQuantity ? m_usMaxPQuantity : pkData->m_usMaxPQuantity;
    for (unsigned int h = 0; h < uiHandles; ++h) {
        uint16_t usA = h < m_usMaxPQuantity ? m_pusPIndexer[h] : INVALID_POLYGON;
        uint16_t usB = h < pkData->m_usMaxPQuantity ? pkData->m_pusPIndexer[h] : INVALID_POLYGON;
        if (usA != usB)
            return false;
    }
    return true;
}

void NiScreenElementsData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiTriShapeData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiScreenElementsData"));
    kStrings.Append(NiMakeFieldStringU16("m_usNumPolygons", m_usNumPolygons));
    kStrings.Append(NiMakeFieldStringU16("m_usMaxPQuantity", m_usMaxPQuantity));
    kStrings.Append(NiMakeFieldStringU16("m_usMaxVQuantity", m_usMaxVQuantity));
    kStrings.Append(NiMakeFieldStringU16("m_usMaxTQuantity", m_usMaxTQuantity));
}

// The destination's own polygon arrays are freed first, since it may already hold some. It gets
// separate arrays with the same handles, so a handle from the source names the matching polygon in
// the copy.
void NiScreenElementsData::CopyMembers(NiScreenElementsData* pkDest, NiCopyContext& kContext)
{
    NiTriShapeData::CopyMembers(pkDest, kContext);
    NiFreeBytes(pkDest->m_pkPolygons);
    NiFreeBytes(pkDest->m_pusPIndexer);
    pkDest->m_pkPolygons = nullptr;
    pkDest->m_pusPIndexer = nullptr;
    pkDest->m_usMaxPQuantity = 0;
    pkDest->m_usNumPolygons = 0;
    pkDest->m_bWantNormals = m_bWantNormals;
    pkDest->m_bWantColors = m_bWantColors;
    pkDest->m_usWantTextureSets = m_usWantTextureSets;
    pkDest->m_usPGrowBy = m_usPGrowBy;
    pkDest->m_usVGrowBy = m_usVGrowBy;
    pkDest->m_usTGrowBy = m_usTGrowBy;
    // Spare vertex and triangle room is not carried over; the capacities equal the counts in use.
    pkDest->m_usMaxVQuantity = m_usVertices;
    pkDest->m_usMaxTQuantity = m_usTriangles;
    // Copied at full capacity, not just the slots in use, so that slots and handle table keep the
    // equal size Insert relies on.
    pkDest->m_pkPolygons = NiCopyGeometryArray(m_pkPolygons, m_usMaxPQuantity);
    pkDest->m_pusPIndexer = NiCopyGeometryArray(m_pusPIndexer, m_usMaxPQuantity);
    pkDest->m_usMaxPQuantity = m_usMaxPQuantity;
    pkDest->m_usNumPolygons = m_usNumPolygons;
}
