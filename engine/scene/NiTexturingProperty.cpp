/*
 * Manages the texture maps of a surface: it owns them in two slot arrays, packs their modes into
 * flag words, and streams, clones and compares them. SetMap and SetShaderMap take ownership, and
 * DeleteMaps frees what the slots hold. Kind-specific work goes through the virtual methods of
 * Map, which BumpMap and ShaderMap extend by calling the base first and then handling their own
 * fields. Loading takes two passes: LoadBinary builds the maps and queues one texture link per
 * map, then ResolveLinks walks the same slots in the same order to attach the textures. Update
 * rebuilds the transform matrices that have changed.
 */
#include "engine/scene/NiTexturingProperty.h"

#include "engine/scene/NiAVObject.h"
#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <new>

NI_DEFINE_CLASS(NiTexturingProperty, NiProperty)

[[maybe_unused]] static const bool g_bNiTexturingPropertyUnit = NiSceneLibraryRegister();

namespace {

// This counted reference keeps the shared default property alive between calls of GetDefault.
NiTexturingPropertyPtr g_spDefaultTexturing;

// Drops the global's reference; a holder elsewhere keeps the object alive until it lets go as
// well.
void ReleaseDefaultTexturing()
{
    g_spDefaultTexturing = nullptr;
}

// Two null textures are equal and a null never equals a texture. The same address settles the
// matter without a call to IsEqual.
bool TexturesEqual(const NiTexture* pkA, const NiTexture* pkB)
{
    if (!pkA || !pkB)
        return !pkA && !pkB;
    return pkA == pkB || pkA->IsEqual(pkB);
}

// Compares slot by slot, so the same maps in different slots are unequal, as are arrays of
// different sizes even when the extra slots are empty.
template <class T> bool MapArraysEqual(const NiArray<T*>& kA, const NiArray<T*>& kB)
{
    if (kA.GetSize() != kB.GetSize())
        return false;
    for (size_t i = 0; i < kA.GetSize(); ++i) {
        const T* pkA = kA.GetAt(i);
        const T* pkB = kB.GetAt(i);
        if (!pkA != !pkB || (pkA && !pkA->IsEqual(pkB)))
            return false;
    }
    return true;
}

} // namespace

// Map

NiTexturingProperty::Map::Map(NiTexture* pkTexture, unsigned int uiIndex, ClampMode eClamp, FilterMode eFilter,
                              NiTextureTransform* pkTransform)
    : m_spTexture(pkTexture), m_usFlags(0), m_pkTextureTransform(pkTransform)
{
    // The three setters keep the bits outside their own field, so the flags must already be 0 when
    // they run. The default arguments give 0x3100: set 0, FILTER_BILERP (1 << 8) and WRAP_S_WRAP_T
    // (3 << 12).
    SetTextureIndex(uiIndex);
    SetClampMode(eClamp);
    SetFilterMode(eFilter);
}

NiTexturingProperty::Map::~Map()
{
    delete m_pkTextureTransform;
}

// Only the low 8 bits of the index are kept, so 260 is stored as 4; the mask stops it from
// spilling into the filter bits.
void NiTexturingProperty::Map::SetTextureIndex(unsigned int uiIndex)
{
    m_usFlags = static_cast<uint16_t>((m_usFlags & ~TEXCOORD_MASK) | (uiIndex & TEXCOORD_MASK));
}

// Clears the old mode before setting the new one, since OR alone would mix the two. FILTER_TRILERP
// turns flags 0x3100 into 0x3200.
void NiTexturingProperty::Map::SetFilterMode(FilterMode eFilter)
{
    m_usFlags = static_cast<uint16_t>((m_usFlags & ~FILTER_MASK) |
                                      ((static_cast<unsigned int>(eFilter) << FILTER_POS) & FILTER_MASK));
}

void NiTexturingProperty::Map::SetClampMode(ClampMode eClamp)
{
    m_usFlags = static_cast<uint16_t>((m_usFlags & ~CLAMP_MASK) |
                                      ((static_cast<unsigned int>(eClamp) << CLAMP_POS) & CLAMP_MASK));
}

void NiTexturingProperty::Map::SetTextureTransform(NiTextureTransform* pkTransform)
{
    // Without this test, setting the transform the map already has would delete it and then keep
    // the dangling pointer.
    if (pkTransform == m_pkTextureTransform)
        return;
    delete m_pkTextureTransform;
    m_pkTextureTransform = pkTransform;
}

void NiTexturingProperty::Map::CopyValuesTo(Map* pkDest) const
{
    pkDest->m_spTexture = m_spTexture;
    pkDest->m_usFlags = m_usFlags;
    // The transform is duplicated because each map deletes its own; a shared pointer would be
    // deleted twice. SetTextureTransform also frees the transform the destination had.
    pkDest->SetTextureTransform(m_pkTextureTransform ? new NiTextureTransform(*m_pkTextureTransform) : nullptr);
}

// Copying the transform allocates and may throw, so the half-made map is deleted before the
// exception goes on. The overrides do the same and copy their plain fields afterwards, where
// nothing throws.
NiTexturingProperty::Map* NiTexturingProperty::Map::Clone() const
{
    Map* pkCopy = new Map;
    try {
        CopyValuesTo(pkCopy);
    } catch (...) {
        delete pkCopy;
        throw;
    }
    return pkCopy;
}

bool NiTexturingProperty::Map::IsEqual(const Map* pkOther) const
{
    if (!pkOther || pkOther->m_usFlags != m_usFlags || !TexturesEqual(m_spTexture, pkOther->m_spTexture))
        return false;
    // If either transform is missing, the maps are equal only when both are. A missing transform
    // is thus different from an identity one.
    if (!m_pkTextureTransform || !pkOther->m_pkTextureTransform)
        return !m_pkTextureTransform && !pkOther->m_pkTextureTransform;
    return *m_pkTextureTransform == *pkOther->m_pkTextureTransform;
}

void NiTexturingProperty::Map::LoadBinary(NiObjectStream& kStream)
{
    kStream.ReadLinkId();
    kStream.Read(m_usFlags);
    bool bHasTransform = false;
    kStream.Read(bHasTransform);
    // A failed stream leaves the presence flag meaningless, so no transform is made then.
    if (bHasTransform && !kStream.HasFailed()) {
        NiTextureTransform* pkTransform = new NiTextureTransform;
        // The map takes the transform before it is filled, so the map's destructor frees it
        // however the read ends.
        SetTextureTransform(pkTransform);
        pkTransform->LoadBinary(kStream);
    }
}

void NiTexturingProperty::Map::SaveBinary(NiObjectStream& kStream) const
{
    kStream.WriteLinkId(m_spTexture);
    kStream.Write(m_usFlags);
    kStream.Write(m_pkTextureTransform != nullptr);
    if (m_pkTextureTransform)
        m_pkTextureTransform->SaveBinary(kStream);
}

// BumpMap

NiTexturingProperty::BumpMap::BumpMap(NiTexture* pkTexture, unsigned int uiIndex, ClampMode eClamp, FilterMode eFilter,
                                      NiTextureTransform* pkTransform)
    : Map(pkTexture, uiIndex, eClamp, eFilter, pkTransform), m_fLumaScale(1.0f), m_fLumaOffset(0.0f),
      m_fBumpMat00(0.5f), m_fBumpMat01(0.0f), m_fBumpMat10(0.0f), m_fBumpMat11(0.5f)
{
}

void NiTexturingProperty::BumpMap::SetBumpMat(float f00, float f01, float f10, float f11)
{
    m_fBumpMat00 = f00;
    m_fBumpMat01 = f01;
    m_fBumpMat10 = f10;
    m_fBumpMat11 = f11;
}

NiTexturingProperty::Map* NiTexturingProperty::BumpMap::Clone() const
{
    BumpMap* pkCopy = new BumpMap;
    try {
        CopyValuesTo(pkCopy);
    } catch (...) {
        delete pkCopy;
        throw;
    }
    pkCopy->m_fLumaScale = m_fLumaScale;
    pkCopy->m_fLumaOffset = m_fLumaOffset;
    pkCopy->SetBumpMat(m_fBumpMat00, m_fBumpMat01, m_fBumpMat10, m_fBumpMat11);
    return pkCopy;
}

bool NiTexturingProperty::BumpMap::IsEqual(const Map* pkOther) const
{
    // The cast gives null for a null pointer or a map of another kind, and both then compare as
    // unequal.
    const BumpMap* pkBump = dynamic_cast<const BumpMap*>(pkOther);
    return pkBump && Map::IsEqual(pkOther) && pkBump->m_fLumaScale == m_fLumaScale &&
           pkBump->m_fLumaOffset == m_fLumaOffset && pkBump->m_fBumpMat00 == m_fBumpMat00 &&
           pkBump->m_fBumpMat01 == m_fBumpMat01 && pkBump->m_fBumpMat10 == m_fBumpMat10 &&
           pkBump->m_fBumpMat11 == m_fBumpMat11;
}

void NiTexturingProperty::BumpMap::LoadBinary(NiObjectStream& kStream)
{
    // The base part comes first, as in SaveBinary; its link id, flags and optional transform
    // precede the six floats.
    Map::LoadBinary(kStream);
    kStream.Read(m_fLumaScale);
    kStream.Read(m_fLumaOffset);
    kStream.Read(m_fBumpMat00);
    kStream.Read(m_fBumpMat01);
    kStream.Read(m_fBumpMat10);
    kStream.Read(m_fBumpMat11);
}

void NiTexturingProperty::BumpMap::SaveBinary(NiObjectStream& kStream) const
{
    Map::SaveBinary(kStream);
    kStream.Write(m_fLumaScale);
    kStream.Write(m_fLumaOffset);
    kStream.Write(m_fBumpMat00);
    kStream.Write(m_fBumpMat01);
    kStream.Write(m_fBumpMat10);
    kStream.Write(m_fBumpMat11);
}

// ShaderMap

NiTexturingProperty::ShaderMap::ShaderMap(NiTexture* pkTexture, unsigned int uiIndex, ClampMode eClamp,
                                          FilterMode eFilter, uint32_t uiID, NiTextureTransform* pkTransform)
    : Map(pkTexture, uiIndex, eClamp, eFilter, pkTransform), m_uiID(uiID)
{
}

NiTexturingProperty::Map* NiTexturingProperty::ShaderMap::Clone() const
{
    ShaderMap* pkCopy = new ShaderMap;
    try {
        CopyValuesTo(pkCopy);
    } catch (...) {
        delete pkCopy;
        throw;
    }
    pkCopy->m_uiID = m_uiID;
    return pkCopy;
}

bool NiTexturingProperty::ShaderMap::IsEqual(const Map* pkOther) const
{
    // As in BumpMap, a null or a map that is not a ShaderMap is unequal.
    const ShaderMap* pkShader = dynamic_cast<const ShaderMap*>(pkOther);
    return pkShader && Map::IsEqual(pkOther) && pkShader->m_uiID == m_uiID;
}

void NiTexturingProperty::ShaderMap::LoadBinary(NiObjectStream& kStream)
{
    Map::LoadBinary(kStream);
    kStream.Read(m_uiID);
}

void NiTexturingProperty::ShaderMap::SaveBinary(NiObjectStream& kStream) const
{
    Map::SaveBinary(kStream);
    kStream.Write(m_uiID);
}

// NiTexturingProperty

NiTexturingProperty::NiTexturingProperty()
    : m_usFlags(static_cast<uint16_t>(APPLY_MODULATE << APPLY_MODE_POS)), m_kMaps(INDEX_MAX, 1), m_kShaderMaps(0, 1)
{
}

NiTexturingProperty::~NiTexturingProperty()
{
    DeleteMaps();
}

// Deletes through the virtual destructor, then empties the arrays so that no slot keeps a dangling
// pointer. The decal count in the flags is not touched; LoadBinary and CopyMembers replace the
// flags right after this call.
void NiTexturingProperty::DeleteMaps()
{
    for (size_t i = 0; i < m_kMaps.GetSize(); ++i)
        delete m_kMaps.GetAt(i);
    m_kMaps.RemoveAll();
    for (size_t i = 0; i < m_kShaderMaps.GetSize(); ++i)
        delete m_kShaderMaps.GetAt(i);
    m_kShaderMaps.RemoveAll();
}

// The mask keeps the mode to three bits, so values 0 to 7 fit and the decal count next to it is
// not disturbed. APPLY_MODULATE is stored as 2 << 1 = 4.
void NiTexturingProperty::SetApplyMode(ApplyMode eMode)
{
    m_usFlags = static_cast<uint16_t>((m_usFlags & ~APPLY_MODE_MASK) |
                                      ((static_cast<unsigned int>(eMode) << APPLY_MODE_POS) & APPLY_MODE_MASK));
}

// Counts filled slots, not the highest one: with decals 0 and 2 set and 1 empty the count is 2, so
// it is no upper bound for decal indices. Those two decals with APPLY_MODULATE give flags 0x0024.
void NiTexturingProperty::CountDecals()
{
    unsigned int uiDecals = 0;
    for (size_t i = DECAL_BASE; i < m_kMaps.GetSize(); ++i) {
        if (m_kMaps.GetAt(i))
            ++uiDecals;
    }
    // The field has 8 bits, so the count stops at 255 instead of running into the bits above it.
    if (uiDecals > 0xFF)
        uiDecals = 0xFF;
    m_usFlags = static_cast<uint16_t>((m_usFlags & ~DECAL_COUNT_MASK) | (uiDecals << DECAL_COUNT_POS));
}

// A map may sit in one slot of one property only, because each slot deletes what it holds. On
// false the caller still owns the map.
bool NiTexturingProperty::SetMap(unsigned int uiIndex, Map* pkMap)
{
    Map* pkOld = m_kMaps.GetAt(uiIndex);
    // Setting the map already present must not reach the delete below. For null on an empty slot,
    // the result just tells whether the index lies within the array's limit.
    if (pkOld == pkMap)
        return pkMap != nullptr || uiIndex < NiArray<Map*>::MAX_SIZE;
    if (pkMap) {
        if (!m_kMaps.SetAt(uiIndex, pkMap))
            return false;
    } else {
        m_kMaps.RemoveAt(uiIndex);
    }
    // The old map goes only after the new one is stored, so a failed SetAt leaves the slot as it
    // was.
    delete pkOld;
    if (uiIndex >= DECAL_BASE)
        CountDecals();
    return true;
}

// Follows the ownership and return rules of SetMap, without a decal count to maintain.
bool NiTexturingProperty::SetShaderMap(unsigned int uiIndex, ShaderMap* pkMap)
{
    ShaderMap* pkOld = m_kShaderMaps.GetAt(uiIndex);
    if (pkOld == pkMap)
        return pkMap != nullptr || uiIndex < NiArray<ShaderMap*>::MAX_SIZE;
    if (pkMap) {
        if (!m_kShaderMaps.SetAt(uiIndex, pkMap))
            return false;
    } else {
        m_kShaderMaps.RemoveAt(uiIndex);
    }
    delete pkOld;
    return true;
}

// Returns null only when the new map could not be stored; it is then deleted here, since
// SetBaseMap did not take it.
NiTexturingProperty::Map* NiTexturingProperty::GetOrMakeBaseMap()
{
    Map* pkBase = GetBaseMap();
    if (pkBase)
        return pkBase;
    pkBase = new Map;
    if (!SetBaseMap(pkBase)) {
        delete pkBase;
        return nullptr;
    }
    return pkBase;
}

// Makes the base map even for a null texture, so clearing the texture this way leaves a map
// without one in the slot.
bool NiTexturingProperty::SetBaseMapTexture(NiTexture* pkTexture)
{
    Map* pkBase = GetOrMakeBaseMap();
    if (!pkBase)
        return false;
    pkBase->SetTexture(pkTexture);
    return true;
}

bool NiTexturingProperty::SetBaseMapFilter(FilterMode eFilter)
{
    Map* pkBase = GetOrMakeBaseMap();
    if (!pkBase)
        return false;
    pkBase->SetFilterMode(eFilter);
    return true;
}

bool NiTexturingProperty::SetBaseMapWrap(ClampMode eClamp)
{
    Map* pkBase = GetOrMakeBaseMap();
    if (!pkBase)
        return false;
    pkBase->SetClampMode(eClamp);
    return true;
}

// Unlike the setters, this does not make a base map; null means either no map or a map without a
// texture.
NiTexture* NiTexturingProperty::GetBaseMapTexture() const
{
    Map* pkBase = GetBaseMap();
    return pkBase ? pkBase->GetTexture() : nullptr;
}

NiTexturingProperty* NiTexturingProperty::GetDefault()
{
    if (!g_spDefaultTexturing) {
        g_spDefaultTexturing = new NiTexturingProperty;
        // The hook is added together with the object, so a run that never asks for the default
        // registers nothing.
        NiAddLibraryHooks(nullptr, &ReleaseDefaultTexturing);
    }
    return g_spDefaultTexturing;
}

void NiTexturingProperty::Update(float fTime)
{
    // The base runs the controllers, which may change the transforms, so the matrices are rebuilt
    // after it and are current within the same update.
    NiProperty::Update(fTime);
    for (size_t i = 0; i < m_kMaps.GetSize(); ++i) {
        Map* pkMap = m_kMaps.GetAt(i);
        if (pkMap && pkMap->GetTextureTransform())
            pkMap->GetTextureTransform()->UpdateTransform();
    }
    for (size_t i = 0; i < m_kShaderMaps.GetSize(); ++i) {
        Map* pkMap = m_kShaderMaps.GetAt(i);
        if (pkMap && pkMap->GetTextureTransform())
            pkMap->GetTextureTransform()->UpdateTransform();
    }
}

// Stream

void NiTexturingProperty::LoadBinary(NiObjectStream& kStream)
{
    NiProperty::LoadBinary(kStream);
    // Maps from before the load would otherwise remain in slots that the stream marks as empty.
    DeleteMaps();
    kStream.Read(m_usFlags);
    unsigned int uiCount = 0;
    // Each slot takes at least its presence byte.
    if (!kStream.ReadCount(uiCount, 1) || uiCount > NiArray<Map*>::MAX_SIZE) {
        kStream.SetFailed();
        return;
    }
    for (unsigned int i = 0; i < uiCount && !kStream.HasFailed(); ++i) {
        bool bPresent = false;
        if (!kStream.Read(bPresent) || !bPresent)
            continue;
        // The stream stores a presence flag but no type, so the slot number decides which class
        // reads the data.
        Map* pkMap = i == BUMP_INDEX ? new BumpMap : new Map;
        // The map enters its slot before it is filled, so the property frees it if the read fails
        // partway. Filling a decal slot also recounts the decals in the flags.
        if (!SetMap(i, pkMap)) {
            delete pkMap;
            kStream.SetFailed();
            return;
        }
        pkMap->LoadBinary(kStream);
    }
    if (!kStream.ReadCount(uiCount, 1) || uiCount > NiArray<ShaderMap*>::MAX_SIZE) {
        kStream.SetFailed();
        return;
    }
    for (unsigned int i = 0; i < uiCount && !kStream.HasFailed(); ++i) {
        bool bPresent = false;
        if (!kStream.Read(bPresent) || !bPresent)
            continue;
        // This array holds a single kind of map, so the slot number plays no part in choosing the
        // class.
        ShaderMap* pkMap = new ShaderMap;
        if (!SetShaderMap(i, pkMap)) {
            delete pkMap;
            kStream.SetFailed();
            return;
        }
        pkMap->LoadBinary(kStream);
    }
}

// Map::LoadBinary queued one link id per map, with or without a texture. Reading one link for each
// non-empty slot, standard maps before shader maps, keeps ids and maps paired; another order would
// attach textures to the wrong maps.
void NiTexturingProperty::ResolveLinks(NiObjectStream& kStream)
{
    NiProperty::ResolveLinks(kStream);
    for (size_t i = 0; i < m_kMaps.GetSize() && !kStream.HasFailed(); ++i) {
        if (Map* pkMap = m_kMaps.GetAt(i))
            pkMap->SetTexture(kStream.ReadObjectLinkAs<NiTexture>());
    }
    for (size_t i = 0; i < m_kShaderMaps.GetSize() && !kStream.HasFailed(); ++i) {
        if (Map* pkMap = m_kShaderMaps.GetAt(i))
            pkMap->SetTexture(kStream.ReadObjectLinkAs<NiTexture>());
    }
}

bool NiTexturingProperty::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiProperty::RegisterForSave(kStream))
        return false;
    for (size_t i = 0; i < m_kMaps.GetSize(); ++i) {
        Map* pkMap = m_kMaps.GetAt(i);
        // Map::SaveBinary writes just a link id for its texture, so the texture object has to be
        // registered here to be saved itself.
        if (pkMap && pkMap->GetTexture())
            pkMap->GetTexture()->RegisterForSave(kStream);
    }
    for (size_t i = 0; i < m_kShaderMaps.GetSize(); ++i) {
        Map* pkMap = m_kShaderMaps.GetAt(i);
        if (pkMap && pkMap->GetTexture())
            pkMap->GetTexture()->RegisterForSave(kStream);
    }
    return true;
}

void NiTexturingProperty::SaveBinary(NiObjectStream& kStream)
{
    NiProperty::SaveBinary(kStream);
    kStream.Write(m_usFlags);
    // Empty slots are counted and written as a false presence flag, so each map returns to its own
    // slot on loading.
    kStream.Write(static_cast<uint32_t>(m_kMaps.GetSize()));
    for (size_t i = 0; i < m_kMaps.GetSize(); ++i) {
        Map* pkMap = m_kMaps.GetAt(i);
        kStream.Write(pkMap != nullptr);
        if (pkMap)
            pkMap->SaveBinary(kStream);
    }
    kStream.Write(static_cast<uint32_t>(m_kShaderMaps.GetSize()));
    for (size_t i = 0; i < m_kShaderMaps.GetSize(); ++i) {
        ShaderMap* pkMap = m_kShaderMaps.GetAt(i);
        kStream.Write(pkMap != nullptr);
        if (pkMap)
            pkMap->SaveBinary(kStream);
    }
}

// The flags are compared first, which settles the apply mode and the decal count before the maps
// are looked at.
bool NiTexturingProperty::IsEqual(const NiObject* pkOther) const
{
    if (!NiProperty::IsEqual(pkOther))
        return false;
    const NiTexturingProperty* pkTexturing = static_cast<const NiTexturingProperty*>(pkOther);
    return pkTexturing->m_usFlags == m_usFlags && MapArraysEqual(m_kMaps, pkTexturing->m_kMaps) &&
           MapArraysEqual(m_kShaderMaps, pkTexturing->m_kShaderMaps);
}

void NiTexturingProperty::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiProperty::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTexturingProperty"));
    kStrings.Append(NiMakeFieldStringInt("m_eApplyMode", GetApplyMode()));
    kStrings.Append(NiMakeFieldStringUInt("m_kMaps count", GetMapCount()));
    kStrings.Append(NiMakeFieldStringUInt("Decal count", GetDecalMapCount()));
    kStrings.Append(NiMakeFieldStringUInt("m_kShaderMaps count", GetShaderMapCount()));
    kStrings.Append(NiMakeFieldStringPointer("Base texture", GetBaseMapTexture()));
}

// Copying

NiObject* NiTexturingProperty::CreateCopy(NiCopyContext& kContext)
{
    NiTexturingProperty* pkCopy = new NiTexturingProperty;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiTexturingProperty::CopyMembers(NiTexturingProperty* pkDest, NiCopyContext& kContext)
{
    NiProperty::CopyMembers(pkDest, kContext);
    pkDest->DeleteMaps();
    // The flags bring the decal count with them, which is why the loops below can store straight
    // into the arrays instead of going through SetMap and its recount.
    pkDest->m_usFlags = m_usFlags;
    for (size_t i = 0; i < m_kMaps.GetSize(); ++i) {
        Map* pkMap = m_kMaps.GetAt(i);
        if (!pkMap)
            continue;
        // Clone is virtual, so a bump map stays a bump map. The texture is shared with the source,
        // the map and its transform are not.
        Map* pkCopy = pkMap->Clone();
        if (!pkDest->m_kMaps.SetAt(i, pkCopy)) {
            delete pkCopy;
            // The method returns nothing, so a slot that cannot be stored is reported by an
            // exception. Clones already stored belong to the destination.
            throw std::bad_alloc();
        }
    }
    for (size_t i = 0; i < m_kShaderMaps.GetSize(); ++i) {
        ShaderMap* pkMap = m_kShaderMaps.GetAt(i);
        if (!pkMap)
            continue;
        // The static cast holds because ShaderMap::Clone makes a ShaderMap, though it returns it
        // as Map.
        ShaderMap* pkCopy = static_cast<ShaderMap*>(pkMap->Clone());
        if (!pkDest->m_kShaderMaps.SetAt(i, pkCopy)) {
            delete pkCopy;
            throw std::bad_alloc();
        }
    }
}
