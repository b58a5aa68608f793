/*
 * Keeps animation keys in typed arrays and evaluates, loads, saves, copies, cuts and extends them.
 * A table indexed by content and key type holds a row of functions per kind, and the
 * NiAnimationKey methods go through that row. Loading reads the records, then the row's prepare
 * function derives what the file leaves out, such as tangents and quaternion signs, which the
 * interpolators rely on. Arrays carry a small header in front of the first key, so they must be
 * freed through this code. A Euler key owns three float channels, which are handled by the same
 * functions.
 */
#include "engine/animation/NiAnimationKey.h"

#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

namespace {

constexpr unsigned int EULER_LEADING_WORD_BEFORE = 0x0A010068;
// The array block: 8 bytes in front of the keys (the key size in the first four, the count in the
// last four) keep the keys aligned for the Euler kind's pointers.
constexpr size_t KEY_ARRAY_HEADER = 8;

// The defaults are shared by the whole program and are what the clamped lookups return for a
// channel without keys. The setters at the end change them. The interpolators of the position,
// rotation and color kinds without keys use fixed values instead; the bool one reads the default.
float g_fDefaultFloat = 0.0f;
NiPoint3 g_kDefaultPosition(0.0f, 0.0f, 0.0f);
NiQuaternion g_kDefaultRotation(1.0f, 0.0f, 0.0f, 0.0f);
NiColorA g_kDefaultColor(0.0f, 0.0f, 0.0f, 1.0f);
bool g_bDefaultBool = false;

typedef NiAnimationKey Key;

// The stride is sizeof(K), so K must be the exact type the array was made with. A base type such
// as NiFloatKey on an array of NiBezFloatKey would land inside the first key.
template <class K> K* KeyArrayAt(NiAnimationKey* pkKeys, unsigned int uiIndex)
{
    return static_cast<K*>(Key::KeyAt(pkKeys, uiIndex, sizeof(K)));
}

// The block of an array of uiCount keys with its count; the keys are not constructed yet.
template <class K> K* AllocKeyBlock(unsigned int uiCount)
{
    // An empty array is a null pointer, so a block with a count of 0 is not made.
    if (uiCount == 0)
        return nullptr;
    // Keeps the size computed below from wrapping, which would give a block smaller than the keys
    // written to it.
    if (uiCount > (SIZE_MAX - KEY_ARRAY_HEADER) / sizeof(K))
        return nullptr;
    // Three keys of 20 bytes, for example, take 8 + 60 = 68 bytes. FreeKeyBlock works out the same
    // number from the header, so the two formulas must change together.
    char* pcBlock = static_cast<char*>(NiAllocKeptBytes(KEY_ARRAY_HEADER + uiCount * sizeof(K)));
    if (!pcBlock)
        return nullptr;
    *reinterpret_cast<uint32_t*>(pcBlock) = static_cast<uint32_t>(sizeof(K));
    *reinterpret_cast<uint32_t*>(pcBlock + KEY_ARRAY_HEADER - 4) = uiCount;
    // Callers hold the address of the first key, not of the block. The header is found again by
    // stepping back 8 bytes.
    return reinterpret_cast<K*>(pcBlock + KEY_ARRAY_HEADER);
}

// Value-initializes each key in place. For Euler keys this matters beyond tidiness:
// ReleaseEulerAxes reads the axis pointers, so they must be constructed before a key is filled or
// deleted.
template <class K> NiAnimationKey* CreateKeyArray(unsigned int uiCount)
{
    K* pkKeys = AllocKeyBlock<K>(uiCount);
    if (!pkKeys)
        return nullptr;
    for (unsigned int ui = 0; ui < uiCount; ++ui)
        new (pkKeys + ui) K();
    return pkKeys;
}

// The block's size from its header (key size, then count): blocks of one size are kept for the
// next arrays of that size, as a model loaded again makes them.
void FreeKeyBlock(NiAnimationKey* pkKeys)
{
    // Null stands for an empty array and has no header to read.
    if (!pkKeys)
        return;
    char* pcBlock = reinterpret_cast<char*>(pkKeys) - KEY_ARRAY_HEADER;
    const uint32_t uiKeySize = *reinterpret_cast<const uint32_t*>(pcBlock);
    NiFreeKeptBytes(pcBlock, KEY_ARRAY_HEADER + size_t(uiKeySize) * Key::GetArrayCount(pkKeys));
}

template <class K> void DeleteKeyArray(NiAnimationKey* pkKeys)
{
    // These kinds hold plain values, so giving back the block is all there is to do. K only gives
    // the function a distinct instance per kind.
    FreeKeyBlock(pkKeys);
}

// The delete slot of the table receives no count, so it is taken from the array's header. The axes
// go first, because their pointers lie in the block that is freed last.
void DeleteEulerArray(NiAnimationKey* pkKeys)
{
    if (!pkKeys)
        return;
    unsigned int uiCount = Key::GetArrayCount(pkKeys);
    for (unsigned int ui = 0; ui < uiCount; ++ui)
        KeyArrayAt<NiEulerRotKey>(pkKeys, ui)->ReleaseEulerAxes();
    FreeKeyBlock(pkKeys);
}

template <class K> void CopyPlainKey(NiAnimationKey* pkDest, const NiAnimationKey* pkSource)
{
    *static_cast<K*>(pkDest) = *static_cast<const K*>(pkSource);
}

// Makes a deep copy: each axis gets its own array, so the two keys can be deleted separately. The
// destination must be a constructed key, since its old axes are released first.
void CopyEulerKey(NiAnimationKey* pkDest, const NiAnimationKey* pkSource)
{
    NiEulerRotKey* pkTo = static_cast<NiEulerRotKey*>(pkDest);
    const NiEulerRotKey* pkFrom = static_cast<const NiEulerRotKey*>(pkSource);
    // Without this test a copy onto itself would release the axes it is about to read.
    if (pkTo == pkFrom)
        return;
    pkTo->ReleaseEulerAxes();
    pkTo->m_fTime = pkFrom->m_fTime;
    pkTo->m_kQuat = pkFrom->m_kQuat;
    for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis) {
        Key::KeyType eType = pkFrom->GetType(uiAxis);
        // CopyKeys gives null for an empty axis, for a type without an array function and when
        // memory runs out. The axis is then written as empty, with count, type and size all 0, so
        // no count is left beside a null pointer.
        NiAnimationKey* pkCopy =
            Key::CopyKeys(pkFrom->m_apkKeys[uiAxis], pkFrom->m_auiNumKeys[uiAxis], Key::CONTENT_FLOAT, eType);
        pkTo->m_apkKeys[uiAxis] = pkCopy;
        pkTo->m_auiNumKeys[uiAxis] = pkCopy ? pkFrom->m_auiNumKeys[uiAxis] : 0;
        pkTo->m_aeType[uiAxis] = pkCopy ? static_cast<unsigned int>(eType) : 0u;
        pkTo->m_aucKeySize[uiAxis] = pkCopy ? pkFrom->m_aucKeySize[uiAxis] : 0;
        // The index is a search position within one array and means nothing for the new one.
        pkTo->m_auiLastIdx[uiAxis] = 0;
    }
}

// Equality, kind by kind.
bool EqualFloat(const Key* pkA, const Key* pkB)
{
    auto* a = static_cast<const NiFloatKey*>(pkA);
    auto* b = static_cast<const NiFloatKey*>(pkB);
    // Values are compared exactly, without a tolerance, so keys that differ in the last bit are
    // unequal, and so is a key holding NaN, even to itself.
    return a->m_fTime == b->m_fTime && a->m_fValue == b->m_fValue;
}
bool EqualBezFloat(const Key* pkA, const Key* pkB)
{
    auto* a = static_cast<const NiBezFloatKey*>(pkA);
    auto* b = static_cast<const NiBezFloatKey*>(pkB);
    return EqualFloat(a, b) && a->m_fInTan == b->m_fInTan && a->m_fOutTan == b->m_fOutTan;
}
bool EqualTCBFloat(const Key* pkA, const Key* pkB)
{
    auto* a = static_cast<const NiTCBFloatKey*>(pkA);
    auto* b = static_cast<const NiTCBFloatKey*>(pkB);
    // The tangents are not in the file but come from PrepareTCBFloat. Two channels compare equal
    // only when both are in the same state, prepared or not.
    return EqualFloat(a, b) && a->m_fTension == b->m_fTension && a->m_fContinuity == b->m_fContinuity &&
           a->m_fBias == b->m_fBias && a->m_fInTan == b->m_fInTan && a->m_fOutTan == b->m_fOutTan;
}
bool EqualPos(const Key* pkA, const Key* pkB)
{
    auto* a = static_cast<const NiPosKey*>(pkA);
    auto* b = static_cast<const NiPosKey*>(pkB);
    return a->m_fTime == b->m_fTime && a->m_kPos == b->m_kPos;
}
bool EqualBezPos(const Key* pkA, const Key* pkB)
{
    auto* a = static_cast<const NiBezPosKey*>(pkA);
    auto* b = static_cast<const NiBezPosKey*>(pkB);
    // The cubic coefficients are left out here, unlike in EqualTCBPos; they follow from the
    // positions and tangents of the key and its successor.
    return EqualPos(a, b) && a->m_kInTan == b->m_kInTan && a->m_kOutTan == b->m_kOutTan;
}
bool EqualTCBPos(const Key* pkA, const Key* pkB)
{
    auto* a = static_cast<const NiTCBPosKey*>(pkA);
    auto* b = static_cast<const NiTCBPosKey*>(pkB);
    return EqualPos(a, b) && a->m_fTension == b->m_fTension && a->m_fContinuity == b->m_fContinuity &&
           a->m_fBias == b->m_fBias && a->m_kInTan == b->m_kInTan && a->m_kOutTan == b->m_kOutTan &&
           a->m_kA == b->m_kA && a->m_kB == b->m_kB;
}
bool EqualRot(const Key* pkA, const Key* pkB)
{
    auto* a = static_cast<const NiRotKey*>(pkA);
    auto* b = static_cast<const NiRotKey*>(pkB);
    return a->m_fTime == b->m_fTime && a->m_kQuat == b->m_kQuat;
}
bool EqualBezRot(const Key* pkA, const Key* pkB)
{
    auto* a = static_cast<const NiBezRotKey*>(pkA);
    auto* b = static_cast<const NiBezRotKey*>(pkB);
    // m_kIntQuat is derived by PrepareBezRot from the neighbours, so equal records in different
    // surroundings can still compare unequal.
    return EqualRot(a, b) && a->m_kIntQuat == b->m_kIntQuat;
}
bool EqualTCBRot(const Key* pkA, const Key* pkB)
{
    auto* a = static_cast<const NiTCBRotKey*>(pkA);
    auto* b = static_cast<const NiTCBRotKey*>(pkB);
    return EqualRot(a, b) && a->m_fTension == b->m_fTension && a->m_fContinuity == b->m_fContinuity &&
           a->m_fBias == b->m_fBias && a->m_kOutQuat == b->m_kOutQuat && a->m_kInQuat == b->m_kInQuat;
}
// Compares the three float channels key by key. The cached search index does not take part, so
// having been played makes no difference to equality.
bool EqualEulerRot(const Key* pkA, const Key* pkB)
{
    auto* a = static_cast<const NiEulerRotKey*>(pkA);
    auto* b = static_cast<const NiEulerRotKey*>(pkB);
    if (a->m_fTime != b->m_fTime)
        return false;
    for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis) {
        // Count, type and key size must agree before the loop below, which walks both arrays with
        // one comparison function and one count.
        if (a->m_auiNumKeys[uiAxis] != b->m_auiNumKeys[uiAxis] || a->m_aeType[uiAxis] != b->m_aeType[uiAxis] ||
            a->m_aucKeySize[uiAxis] != b->m_aucKeySize[uiAxis])
            return false;
        Key::IsKeyEqualFunction pfnEqual = Key::GetIsKeyEqual(Key::CONTENT_FLOAT, a->GetType(uiAxis));
        // An axis type without a comparison function is judged by the checks above alone.
        for (unsigned int ui = 0; pfnEqual && ui < a->m_auiNumKeys[uiAxis]; ++ui) {
            if (!pfnEqual(Key::KeyAt(a->m_apkKeys[uiAxis], ui, a->m_aucKeySize[uiAxis]),
                          Key::KeyAt(b->m_apkKeys[uiAxis], ui, b->m_aucKeySize[uiAxis])))
                return false;
        }
    }
    return true;
}
bool EqualColor(const Key* pkA, const Key* pkB)
{
    auto* a = static_cast<const NiColorKey*>(pkA);
    auto* b = static_cast<const NiColorKey*>(pkB);
    return a->m_fTime == b->m_fTime && a->m_kColor == b->m_kColor;
}
bool EqualBool(const Key* pkA, const Key* pkB)
{
    auto* a = static_cast<const NiBoolKey*>(pkA);
    auto* b = static_cast<const NiBoolKey*>(pkB);
    return a->m_fTime == b->m_fTime && a->m_ucBool == b->m_ucBool;
}

// Records. Each kind reads and writes its own fields after the time (the kinds read in one
// piece, RecordIsKeyLayout, have only their writers here).
void ReadFields(NiObjectStream& s, NiTCBFloatKey& k, Key::KeyType)
{
    // The two tangents are not part of the record; PrepareTCBFloat fills them in once the whole
    // array is read, because they need the neighbouring keys.
    s.Read(k.m_fValue);
    s.Read(k.m_fTension);
    s.Read(k.m_fContinuity);
    s.Read(k.m_fBias);
}
void ReadFields(NiObjectStream& s, NiBezPosKey& k, Key::KeyType)
{
    // Both tangents are in the record here, but the coefficients m_kA and m_kB are not.
    // PrepareBezPos derives them after loading.
    s.Read(k.m_kPos);
    s.Read(k.m_kInTan);
    s.Read(k.m_kOutTan);
}
void ReadFields(NiObjectStream& s, NiTCBPosKey& k, Key::KeyType)
{
    s.Read(k.m_kPos);
    s.Read(k.m_fTension);
    s.Read(k.m_fContinuity);
    s.Read(k.m_fBias);
}
void ReadFields(NiObjectStream& s, NiRotKey& k, Key::KeyType)
{
    // Bezier rotation keys have no overload of their own and come here through their base type.
    // Their extra quaternion is computed later by PrepareBezRot.
    s.Read(k.m_kQuat);
}
void ReadFields(NiObjectStream& s, NiTCBRotKey& k, Key::KeyType)
{
    s.Read(k.m_kQuat);
    s.Read(k.m_fTension);
    s.Read(k.m_fContinuity);
    s.Read(k.m_fBias);
}
void ReadFields(NiObjectStream& s, NiBoolKey& k, Key::KeyType)
{
    uint8_t ucValue = 0;
    s.Read(ucValue);
    // Any nonzero byte becomes 1. EqualBool compares the stored bytes, so a 5 in one file and a 1
    // in another must end up the same.
    k.m_ucBool = ucValue ? 1 : 0;
}

void WriteFields(NiObjectStream& s, NiFloatKey& k)
{
    s.Write(k.m_fValue);
}
void WriteFields(NiObjectStream& s, NiBezFloatKey& k)
{
    // This order must stay the order of the members, because LoadKeyArray may copy such records
    // straight over the keys.
    s.Write(k.m_fValue);
    s.Write(k.m_fInTan);
    s.Write(k.m_fOutTan);
}
void WriteFields(NiObjectStream& s, NiTCBFloatKey& k)
{
    // Tangents are left out of the record, which stays at five floats with the time: 20 bytes, the
    // size given in the table.
    s.Write(k.m_fValue);
    s.Write(k.m_fTension);
    s.Write(k.m_fContinuity);
    s.Write(k.m_fBias);
}
void WriteFields(NiObjectStream& s, NiPosKey& k)
{
    s.Write(k.m_kPos);
}
void WriteFields(NiObjectStream& s, NiBezPosKey& k)
{
    s.Write(k.m_kPos);
    s.Write(k.m_kInTan);
    s.Write(k.m_kOutTan);
}
void WriteFields(NiObjectStream& s, NiTCBPosKey& k)
{
    s.Write(k.m_kPos);
    s.Write(k.m_fTension);
    s.Write(k.m_fContinuity);
    s.Write(k.m_fBias);
}
void WriteFields(NiObjectStream& s, NiRotKey& k)
{
    // Also serves Bezier rotation keys, whose derived quaternion is not written.
    s.Write(k.m_kQuat);
}
void WriteFields(NiObjectStream& s, NiTCBRotKey& k)
{
    s.Write(k.m_kQuat);
    s.Write(k.m_fTension);
    s.Write(k.m_fContinuity);
    s.Write(k.m_fBias);
}
void WriteFields(NiObjectStream& s, NiColorKey& k)
{
    s.Write(k.m_kColor);
}
void WriteFields(NiObjectStream& s, NiBoolKey& k)
{
    s.Write(k.m_ucBool);
}

// Refuses a count whose records cannot fit in what is left of the object's record.
bool CountFits(NiObjectStream& kStream, unsigned int uiCount, unsigned int uiRecordSize)
{
    // The product is formed in 64 bits. A count of 0x20000000 with 8-byte records makes
    // 4294967296, which 32 bits would wrap to 0 and let through.
    if (static_cast<uint64_t>(uiCount) * uiRecordSize > kStream.GetRecordBytesLeft()) {
        kStream.SetFailed();
        return false;
    }
    return true;
}

// Kinds whose record is the time and then the key's remaining floats in their order, with
// nothing else in the key: the array in memory is the records back to back.
template <class K, unsigned int RECORD> constexpr bool RecordIsKeyLayout()
{
    // TCB and Bezier rotation or position keys are not listed, since they hold derived members
    // that the file does not have. Bool keys are out because their record holds one byte after the
    // time.
    constexpr bool bFloatsOnly = std::is_same_v<K, NiFloatKey> || std::is_same_v<K, NiBezFloatKey> ||
                                 std::is_same_v<K, NiPosKey> || std::is_same_v<K, NiRotKey> ||
                                 std::is_same_v<K, NiColorKey>;
    // The size test refuses a key with padding or other hidden bytes, where copying the records
    // back to back would shift the second key.
    return bFloatsOnly && sizeof(K) == RECORD && RECORD % sizeof(float) == 0;
}

// Takes one of three ways: copy the input's bytes, read all floats at once, or read key by key.
// Null comes back for a count of 0 without marking the stream as failed; a count that does not fit
// or a lack of memory does mark it.
template <class K, unsigned int RECORD> NiAnimationKey* LoadKeyArray(NiObjectStream& kStream, unsigned int uiCount)
{
    if (uiCount == 0 || !CountFits(kStream, uiCount, RECORD))
        return nullptr;
    if constexpr (RecordIsKeyLayout<K, RECORD>()) {
        // Copied straight from the input's bytes into the block (the keys are plain values).
        if (const char* pcRecords = kStream.ReadInPlace(uiCount * RECORD)) {
            // The keys need no constructor run here, because the copy below fills every byte of
            // them.
            K* pkBlock = AllocKeyBlock<K>(uiCount);
            if (!pkBlock) {
                kStream.SetFailed();
                return nullptr;
            }
            std::memcpy(static_cast<void*>(pkBlock), pcRecords, size_t(uiCount) * RECORD);
            return pkBlock;
        }
    }
    // Reached when the kind needs field-by-field reading or when the stream cannot hand out its
    // bytes in place.
    NiAnimationKey* pkKeys = CreateKeyArray<K>(uiCount);
    if (!pkKeys) {
        kStream.SetFailed();
        return nullptr;
    }
    if constexpr (RecordIsKeyLayout<K, RECORD>()) {
        // The records are the keys' own floats in order: one read for the whole array.
        kStream.ReadArray(reinterpret_cast<float*>(pkKeys), uiCount * (RECORD / sizeof(float)));
    } else {
        // The loop does not stop at a failed read. LoadChannel checks the stream afterwards and
        // deletes the array.
        for (unsigned int ui = 0; ui < uiCount; ++ui) {
            K* pkKey = KeyArrayAt<K>(pkKeys, ui);
            kStream.Read(pkKey->m_fTime);
            ReadFields(kStream, *pkKey, Key::KEY_NONE);
        }
    }
    return pkKeys;
}

template <class K> void SaveKeyArray(NiObjectStream& kStream, NiAnimationKey* pkKeys, unsigned int uiCount)
{
    // Writes the time and then the fields of WriteFields. Derived members are skipped, so saving
    // and loading again depends on the prepare step to restore them.
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        K* pkKey = KeyArrayAt<K>(pkKeys, ui);
        kStream.Write(pkKey->m_fTime);
        WriteFields(kStream, *pkKey);
    }
}

NiAnimationKey* LoadNoKeys(NiObjectStream&, unsigned int)
{
    // A channel with a count but no key type has no records. LoadChannel turns this null into an
    // empty channel without failing the stream.
    return nullptr;
}

void SaveNoKeys(NiObjectStream&, NiAnimationKey*, unsigned int)
{
}

// Each Euler key is stored as three float channels, read through LoadChannel. If a read fails, the
// partly filled array is still returned, so that LoadChannel can delete it together with the axes
// already loaded.
NiAnimationKey* LoadEulerKeys(NiObjectStream& kStream, unsigned int uiCount)
{
    // 12 bytes is the least a key can take: three empty axes, each of them just a 4-byte count.
    if (uiCount == 0 || !CountFits(kStream, uiCount, 12))
        return nullptr;
    NiAnimationKey* pkKeys = CreateKeyArray<NiEulerRotKey>(uiCount);
    if (!pkKeys) {
        kStream.SetFailed();
        return nullptr;
    }
    for (unsigned int ui = 0; ui < uiCount && !kStream.HasFailed(); ++ui) {
        NiEulerRotKey* pkKey = KeyArrayAt<NiEulerRotKey>(pkKeys, ui);
        if (kStream.GetFileVersion() < EULER_LEADING_WORD_BEFORE) {
            // Older files have one more word in front of the axes. It must be consumed, or the
            // first axis would take it for its count.
            uint32_t uiIgnored = 0;
            kStream.Read(uiIgnored);
        }
        for (unsigned int uiAxis = 0; uiAxis < 3 && !kStream.HasFailed(); ++uiAxis) {
            unsigned int uiAxisCount = 0;
            Key::KeyType eType = Key::KEY_NONE;
            uint8_t ucSize = 0;
            NiAnimationKey* pkAxis = Key::LoadChannel(kStream, Key::CONTENT_FLOAT, uiAxisCount, eType, ucSize);
            // The key owns the array from here on; DeleteEulerArray releases it.
            pkKey->m_apkKeys[uiAxis] = pkAxis;
            pkKey->m_auiNumKeys[uiAxis] = pkAxis ? uiAxisCount : 0;
            pkKey->m_aeType[uiAxis] = pkAxis ? static_cast<unsigned int>(eType) : 0u;
            pkKey->m_aucKeySize[uiAxis] = pkAxis ? ucSize : 0;
        }
    }
    return pkKeys;
}

// The key's own time is not written. Every axis goes out in the form SaveChannel gives a float
// channel, so an empty axis is a single zero count.
void SaveEulerKeys(NiObjectStream& kStream, NiAnimationKey* pkKeys, unsigned int uiCount)
{
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        NiEulerRotKey* pkKey = KeyArrayAt<NiEulerRotKey>(pkKeys, ui);
        for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis)
            Key::SaveChannel(kStream, Key::CONTENT_FLOAT, pkKey->m_apkKeys[uiAxis], pkKey->m_auiNumKeys[uiAxis],
                             pkKey->GetType(uiAxis));
    }
}

// Interpolation.
template <class V> V Hermite(float r, const V& v0, const V& v1, const V& m0, const V& m1)
{
    // Cubic between v0 and v1 with tangents m0 and m1 per unit of r, not per second, worked out by
    // Horner's scheme. For v0 = 0, v1 = 10 and zero tangents, r = 0.25 gives (-20 * 0.25 + 30) *
    // 0.25 * 0.25 = 1.5625, and r = 1 gives exactly the sum that is v1.
    V kDelta = v1 - v0;
    return v0 + (m0 + ((m0 + m1 - kDelta * 2.0f) * r + (kDelta * 3.0f - (m1 + m0 * 2.0f))) * r) * r;
}

// Writes nothing, so the caller's starting value stands; ValueAt starts from 0.
void InterpNoFloat(float, Key*, Key*, void*)
{
}
void InterpLinFloat(float r, Key* a, Key* b, void* pv)
{
    *static_cast<float*>(pv) =
        (1.0f - r) * static_cast<NiFloatKey*>(a)->m_fValue + r * static_cast<NiFloatKey*>(b)->m_fValue;
}
// Holds the earlier key over the whole segment and changes at r = 1, the time of the later key.
void InterpStepFloat(float r, Key* a, Key* b, void* pv)
{
    *static_cast<float*>(pv) = r < 1.0f ? static_cast<NiFloatKey*>(a)->m_fValue : static_cast<NiFloatKey*>(b)->m_fValue;
}
// A segment is shaped by the tangent leaving its first key and the one entering its second. The
// other two tangents belong to the neighbouring segments.
void InterpBezFloat(float r, Key* a, Key* b, void* pv)
{
    auto* p = static_cast<NiBezFloatKey*>(a);
    auto* q = static_cast<NiBezFloatKey*>(b);
    *static_cast<float*>(pv) = Hermite(r, p->m_fValue, q->m_fValue, p->m_fOutTan, q->m_fInTan);
}
void InterpTCBFloat(float r, Key* a, Key* b, void* pv)
{
    auto* p = static_cast<NiTCBFloatKey*>(a);
    auto* q = static_cast<NiTCBFloatKey*>(b);
    *static_cast<float*>(pv) = Hermite(r, p->m_fValue, q->m_fValue, p->m_fOutTan, q->m_fInTan);
}

// Also used as the second derivative of linear and step positions, which is zero.
void InterpNoPos(float, Key*, Key*, void* pv)
{
    *static_cast<NiPoint3*>(pv) = NiPoint3(0.0f, 0.0f, 0.0f);
}
void InterpLinPos(float r, Key* a, Key* b, void* pv)
{
    *static_cast<NiPoint3*>(pv) =
        static_cast<NiPosKey*>(a)->m_kPos * (1.0f - r) + static_cast<NiPosKey*>(b)->m_kPos * r;
}
// The derivative is taken by the ratio r, not by time. For a change per second it has to be
// divided by the segment's length.
void InterpLinPosD1(float, Key* a, Key* b, void* pv)
{
    *static_cast<NiPoint3*>(pv) = static_cast<NiPosKey*>(b)->m_kPos - static_cast<NiPosKey*>(a)->m_kPos;
}
void InterpStepPos(float r, Key* a, Key* b, void* pv)
{
    *static_cast<NiPoint3*>(pv) = r < 1.0f ? static_cast<NiPosKey*>(a)->m_kPos : static_cast<NiPosKey*>(b)->m_kPos;
}
void InterpStepPosD1(float, Key* a, Key* b, void* pv)
{
    *static_cast<NiPoint3*>(pv) = static_cast<NiPosKey*>(a)->m_kPos - static_cast<NiPosKey*>(b)->m_kPos;
}
// Uses the first key alone: its coefficients already contain the next position and tangent. They
// must be current, so changing a position or tangent calls for PreparePosCoefficients again. At r
// = 1 the terms add up to the next key's position.
template <class K> void InterpCubicPos(float r, Key* a, Key*, void* pv)
{
    auto* p = static_cast<K*>(a);
    *static_cast<NiPoint3*>(pv) = p->m_kPos + (p->m_kOutTan + (p->m_kA + p->m_kB * r) * r) * r;
}
// First derivative of the cubic by r: out tangent + 2A r + 3B r squared.
template <class K> void InterpCubicPosD1(float r, Key* a, Key*, void* pv)
{
    auto* p = static_cast<K*>(a);
    *static_cast<NiPoint3*>(pv) = p->m_kOutTan + (p->m_kA * 2.0f + p->m_kB * (3.0f * r)) * r;
}
template <class K> void InterpCubicPosD2(float r, Key* a, Key*, void* pv)
{
    auto* p = static_cast<K*>(a);
    *static_cast<NiPoint3*>(pv) = p->m_kA * 2.0f + p->m_kB * (6.0f * r);
}
float NoCurvature(Key*, unsigned int)
{
    return 0.0f;
}
// Samples every segment at 21 ratios from 0 to 1 and keeps the largest value, so a peak between
// two samples can be missed. The last key starts no segment, and fewer than two keys give 0.
template <class K> float CubicCurvature(Key* pkKeys, unsigned int uiCount)
{
    float fMax = 0.0f;
    for (unsigned int ui = 0; ui + 1 < uiCount; ++ui) {
        K* pkKey = KeyArrayAt<K>(pkKeys, ui);
        for (unsigned int uiStep = 0; uiStep <= 20; ++uiStep) {
            float r = uiStep * 0.05f;
            NiPoint3 kD1, kD2;
            // The second key can be null because the cubic functions do not look at it.
            InterpCubicPosD1<K>(r, pkKey, nullptr, &kD1);
            InterpCubicPosD2<K>(r, pkKey, nullptr, &kD2);
            float fSqr = kD1.SqrLength();
            // Where the curve stands still there is no direction, and the division below would be
            // by zero.
            if (fSqr <= 0.0f)
                continue;
            // The same measure as in ComputePositionFrame: length of the cross product over the
            // squared length of the first derivative.
            float fCurvature = kD1.Cross(kD2).Length() / fSqr;
            if (fCurvature > fMax)
                fMax = fCurvature;
        }
    }
    return fMax;
}

void InterpNoRot(float, Key*, Key*, void* pv)
{
    *static_cast<NiQuaternion*>(pv) = NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f);
}
// Relies on AlignSigns having run over the array. Two neighbours with opposite signs stand for
// nearby rotations but would be joined the long way round.
void InterpLinRot(float r, Key* a, Key* b, void* pv)
{
    *static_cast<NiQuaternion*>(pv) =
        NiQuaternion::Slerp(r, static_cast<NiRotKey*>(a)->m_kQuat, static_cast<NiRotKey*>(b)->m_kQuat);
}
void InterpStepRot(float r, Key* a, Key* b, void* pv)
{
    *static_cast<NiQuaternion*>(pv) =
        r < 1.0f ? static_cast<NiRotKey*>(a)->m_kQuat : static_cast<NiRotKey*>(b)->m_kQuat;
}
// The two inner quaternions play the part of control points and come from PrepareBezRot. Neither
// is in the file.
void InterpBezRot(float r, Key* a, Key* b, void* pv)
{
    auto* p = static_cast<NiBezRotKey*>(a);
    auto* q = static_cast<NiBezRotKey*>(b);
    *static_cast<NiQuaternion*>(pv) = NiQuaternion::Squad(r, p->m_kQuat, p->m_kIntQuat, q->m_kIntQuat, q->m_kQuat);
}
// Takes the outgoing helper of the first key and the incoming helper of the second, as the float
// kind does with tangents.
void InterpTCBRot(float r, Key* a, Key* b, void* pv)
{
    auto* p = static_cast<NiTCBRotKey*>(a);
    auto* q = static_cast<NiTCBRotKey*>(b);
    *static_cast<NiQuaternion*>(pv) = NiQuaternion::Squad(r, p->m_kQuat, p->m_kOutQuat, q->m_kInQuat, q->m_kQuat);
}
// Unlike the other interpolators this one is given a time and not a ratio, and a single key. Each
// axis looks up its own angle at that time in its own channel; an axis without keys stays at 0.
void InterpEulerRot(float fTime, Key* a, Key*, void* pv)
{
    auto* p = static_cast<NiEulerRotKey*>(a);
    float afAngle[3] = {0.0f, 0.0f, 0.0f};
    for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis) {
        if (p->m_auiNumKeys[uiAxis] && p->m_apkKeys[uiAxis])
            afAngle[uiAxis] =
                Key::FloatValueAt(fTime, p->m_apkKeys[uiAxis], p->GetType(uiAxis), p->m_auiNumKeys[uiAxis],
                                  p->m_auiLastIdx[uiAxis], p->m_aucKeySize[uiAxis]);
    }
    // Angles are in radians, halved for the quaternion. The result equals the product z * y * x of
    // the three axis turns: with x and y at 0 and z at a quarter turn it is (0.7071, 0, 0,
    // 0.7071).
    float cx = std::cos(0.5f * afAngle[0]), sx = std::sin(0.5f * afAngle[0]);
    float cy = std::cos(0.5f * afAngle[1]), sy = std::sin(0.5f * afAngle[1]);
    float cz = std::cos(0.5f * afAngle[2]), sz = std::sin(0.5f * afAngle[2]);
    *static_cast<NiQuaternion*>(pv) = NiQuaternion(cx * cy * cz + sx * sy * sz, sx * cy * cz - cx * sy * sz,
                                                   cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz);
}

void InterpNoColor(float, Key*, Key*, void* pv)
{
    *static_cast<NiColorA*>(pv) = NiColorA(0.0f, 0.0f, 0.0f, 1.0f);
}
void InterpLinColor(float r, Key* a, Key* b, void* pv)
{
    *static_cast<NiColorA*>(pv) =
        static_cast<NiColorKey*>(a)->m_kColor * (1.0f - r) + static_cast<NiColorKey*>(b)->m_kColor * r;
}
void InterpStepColor(float r, Key* a, Key* b, void* pv)
{
    *static_cast<NiColorA*>(pv) =
        r < 1.0f ? static_cast<NiColorKey*>(a)->m_kColor : static_cast<NiColorKey*>(b)->m_kColor;
}
// Reads the default when called, so SetDefaultBool has effect on later lookups at once.
void InterpNoBool(float, Key*, Key*, void* pv)
{
    *static_cast<bool*>(pv) = g_bDefaultBool;
}
void InterpStepBool(float r, Key* a, Key* b, void* pv)
{
    *static_cast<bool*>(pv) = r < 1.0f ? static_cast<NiBoolKey*>(a)->GetBool() : static_cast<NiBoolKey*>(b)->GetBool();
}

// Derived data.
void PrepareNothing(Key*, unsigned int, uint8_t)
{
}

template <class V>
void TCBTangents(const V& p, const V& v, const V& n, float d0, float d1, float T, float C, float B, V& kIn, V& kOut)
{
    // The factors d0 * g and d1 * g adapt the tangents to uneven spacing. With p = 0, v = 10, n =
    // 30, d0 = 1, d1 = 3 and T, C and B at 0, both weighted sums are 15 and g is 0.5, so the
    // tangents are 7.5 and 22.5: a slope of 7.5 per unit of time on both sides. Equal spacing
    // makes both factors 1.
    float g = 2.0f / (d0 + d1);
    V kBack = v - p;
    V kFwd = n - v;
    kIn =
        (kBack * ((1.0f - T) * (1.0f - C) * (1.0f + B) * 0.5f) + kFwd * ((1.0f - T) * (1.0f + C) * (1.0f - B) * 0.5f)) *
        (d0 * g);
    kOut =
        (kBack * ((1.0f - T) * (1.0f + C) * (1.0f + B) * 0.5f) + kFwd * ((1.0f - T) * (1.0f - C) * (1.0f - B) * 0.5f)) *
        (d1 * g);
}

// Fills both tangents of every key from the neighbouring values. They depend on stored values and
// not on earlier tangents, so running it twice gives the same result. A lone key has no neighbour
// and is left as it is.
void PrepareTCBFloat(Key* pkKeys, unsigned int uiCount, uint8_t)
{
    if (uiCount < 2)
        return;
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        NiTCBFloatKey* pkKey = KeyArrayAt<NiTCBFloatKey>(pkKeys, ui);
        float fPrev, fNext, d0 = 1.0f, d1 = 1.0f;
        if (ui == 0) {
            fNext = KeyArrayAt<NiTCBFloatKey>(pkKeys, 1)->m_fValue;
            // The first key has no predecessor, so one is mirrored through it: a value of 10
            // followed by 30 gets -10. Both differences are then 20, and with spacings of 1 no
            // time factor applies.
            fPrev = 2.0f * pkKey->m_fValue - fNext;
        } else if (ui == uiCount - 1) {
            fPrev = KeyArrayAt<NiTCBFloatKey>(pkKeys, ui - 1)->m_fValue;
            // Mirrored in the same way behind the last key.
            fNext = 2.0f * pkKey->m_fValue - fPrev;
        } else {
            NiTCBFloatKey* pkPrev = KeyArrayAt<NiTCBFloatKey>(pkKeys, ui - 1);
            NiTCBFloatKey* pkNext = KeyArrayAt<NiTCBFloatKey>(pkKeys, ui + 1);
            fPrev = pkPrev->m_fValue;
            fNext = pkNext->m_fValue;
            d0 = pkKey->m_fTime - pkPrev->m_fTime;
            d1 = pkNext->m_fTime - pkKey->m_fTime;
        }
        TCBTangents(fPrev, pkKey->m_fValue, fNext, d0, d1, pkKey->m_fTension, pkKey->m_fContinuity, pkKey->m_fBias,
                    pkKey->m_fInTan, pkKey->m_fOutTan);
    }
}

// Rewrites each segment as position + out * r + A * r squared + B * r cubed and stores A and B in
// its first key. If the out tangent, the next in tangent and the step are all 10, then A = 30 - 20
// - 10 = 0 and B = 10 + 10 - 20 = 0: a straight line. The last key's coefficients are not touched.
template <class K> void PreparePosCoefficients(Key* pkKeys, unsigned int uiCount)
{
    for (unsigned int ui = 0; ui + 1 < uiCount; ++ui) {
        K* pkKey = KeyArrayAt<K>(pkKeys, ui);
        K* pkNext = KeyArrayAt<K>(pkKeys, ui + 1);
        NiPoint3 kDelta = pkNext->m_kPos - pkKey->m_kPos;
        pkKey->m_kA = kDelta * 3.0f - pkKey->m_kOutTan * 2.0f - pkNext->m_kInTan;
        pkKey->m_kB = pkKey->m_kOutTan + pkNext->m_kInTan - kDelta * 2.0f;
    }
}

void PrepareBezPos(Key* pkKeys, unsigned int uiCount, uint8_t)
{
    if (uiCount >= 2)
        PreparePosCoefficients<NiBezPosKey>(pkKeys, uiCount);
}

void PrepareTCBPos(Key* pkKeys, unsigned int uiCount, uint8_t)
{
    if (uiCount < 2)
        return;
    // All tangents must be finished before the coefficients, because a segment also needs the in
    // tangent of the key after it.
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        NiTCBPosKey* pkKey = KeyArrayAt<NiTCBPosKey>(pkKeys, ui);
        NiPoint3 kPrev, kNext;
        float d0 = 1.0f, d1 = 1.0f;
        if (ui == 0) {
            kNext = KeyArrayAt<NiTCBPosKey>(pkKeys, 1)->m_kPos;
            // Missing neighbours at both ends are mirrored as in PrepareTCBFloat.
            kPrev = pkKey->m_kPos * 2.0f - kNext;
        } else if (ui == uiCount - 1) {
            kPrev = KeyArrayAt<NiTCBPosKey>(pkKeys, ui - 1)->m_kPos;
            kNext = pkKey->m_kPos * 2.0f - kPrev;
        } else {
            NiTCBPosKey* pkPrev = KeyArrayAt<NiTCBPosKey>(pkKeys, ui - 1);
            NiTCBPosKey* pkNext = KeyArrayAt<NiTCBPosKey>(pkKeys, ui + 1);
            kPrev = pkPrev->m_kPos;
            kNext = pkNext->m_kPos;
            d0 = pkKey->m_fTime - pkPrev->m_fTime;
            d1 = pkNext->m_fTime - pkKey->m_fTime;
        }
        TCBTangents(kPrev, pkKey->m_kPos, kNext, d0, d1, pkKey->m_fTension, pkKey->m_fContinuity, pkKey->m_fBias,
                    pkKey->m_kInTan, pkKey->m_kOutTan);
    }
    PreparePosCoefficients<NiTCBPosKey>(pkKeys, uiCount);
}

// Each key takes the sign that is nearer its predecessor (compared before any clamping), then
// has w clamped to [-1, 1]. The predecessor as turned is its read value with its sign, and a
// dot with a negated quaternion is the negated dot, so the dot of the two read values decides:
// a key turns where it is negative and the predecessor kept its sign, or where it is positive
// and the predecessor turned (0 and NaN never turn a key). No dot waits on a turn. The keys are
// read from pcFrom (a time, then w, x, y and z, at a stride of stFrom bytes) and written with
// their time to pcTo (at a stride of stTo; pcTo may be pcFrom).
void AlignRotKeys(const char* pcFrom, size_t stFrom, char* pcTo, size_t stTo, unsigned int uiCount)
{
    if (uiCount == 0)
        return;
    // Tells whether the previous key was written with its sign turned. It carries over from block
    // to block and into the loop for the remaining keys.
    bool bTurned = false;
    unsigned int ui = 0;
#if defined(__SSE2__)
    // Four keys at a time: each key's products with its predecessor, transposed into one vector
    // per component and summed as NiQuaternion::Dot sums them (w, x, y, z in that order), give
    // the four dots in one vector. A block whose keys neither turn (no dot below 0 and the
    // predecessor kept its sign) nor clamp (no |w| above 1) is copied as read; otherwise each key
    // is turned by a sign mask and clamped in its own vector.
    static_assert(sizeof(__m128) == sizeof(NiQuaternion));
    const __m128 kZero = _mm_setzero_ps();
    const __m128 kOne = _mm_set_ss(1.0f);
    const __m128 kMinusOne = _mm_set_ss(-1.0f);
    const __m128 kOnes = _mm_set1_ps(1.0f);
    // Clears the sign bit, which gives |w| without a branch.
    const __m128 kNoSign = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    // Indexed by bTurned: xor with -0.0 flips the sign of all four components, and xor with 0
    // leaves them alone.
    const __m128 akTurn[2] = {kZero, _mm_set1_ps(-0.0f)};
    // The first key is compared with itself. That dot is never below 0, so the first key keeps its
    // sign.
    __m128 kPrev = _mm_loadu_ps(reinterpret_cast<const float*>(pcFrom + sizeof(float)));
    for (; ui + 4 <= uiCount; ui += 4, pcFrom += 4 * stFrom, pcTo += 4 * stTo) {
        // All four keys are loaded before any is stored, since source and destination may be the
        // same memory.
        __m128 akRead[4];
        for (unsigned int uj = 0; uj < 4; ++uj)
            akRead[uj] = _mm_loadu_ps(reinterpret_cast<const float*>(pcFrom + uj * stFrom + sizeof(float)));
        __m128 kPW = _mm_mul_ps(kPrev, akRead[0]), kPX = _mm_mul_ps(akRead[0], akRead[1]);
        __m128 kPY = _mm_mul_ps(akRead[1], akRead[2]), kPZ = _mm_mul_ps(akRead[2], akRead[3]);
        _MM_TRANSPOSE4_PS(kPW, kPX, kPY, kPZ);
        // Keeps the value as read, not as written. The decision rule works on read values, and in
        // place the written key may already have its sign turned.
        kPrev = akRead[3];
        const __m128 kDots = _mm_add_ps(_mm_add_ps(_mm_add_ps(kPW, kPX), kPY), kPZ);
        const unsigned int uiNegative = static_cast<unsigned int>(_mm_movemask_ps(_mm_cmplt_ps(kDots, kZero)));
        // Gathers the w of the four keys into one vector for the clamping test.
        const __m128 kW = _mm_movelh_ps(_mm_unpacklo_ps(akRead[0], akRead[1]), _mm_unpacklo_ps(akRead[2], akRead[3]));
        const unsigned int uiClamped =
            static_cast<unsigned int>(_mm_movemask_ps(_mm_cmpgt_ps(_mm_and_ps(kW, kNoSign), kOnes)));
        // A predecessor that was turned forces the slow way even without a negative dot, because
        // the keys that follow must be turned with it.
        if (!bTurned && (uiNegative | uiClamped) == 0) {
            // The times lie between the quaternions, so copying whole keys is possible only when
            // both strides are that of NiRotKey. In place there is nothing to copy at all.
            if (pcTo != pcFrom && stFrom == sizeof(NiRotKey) && stTo == sizeof(NiRotKey)) {
                std::memcpy(pcTo, pcFrom, 4 * sizeof(NiRotKey));
            } else if (pcTo != pcFrom) {
                for (unsigned int uj = 0; uj < 4; ++uj) {
                    std::memcpy(pcTo + uj * stTo, pcFrom + uj * stFrom, sizeof(float));
                    _mm_storeu_ps(reinterpret_cast<float*>(pcTo + uj * stTo + sizeof(float)), akRead[uj]);
                }
            }
            continue;
        }
        const unsigned int uiPositive = static_cast<unsigned int>(_mm_movemask_ps(_mm_cmpgt_ps(kDots, kZero)));
        for (unsigned int uj = 0; uj < 4; ++uj) {
            // With dots +, -, +, - and no earlier turn, the four keys come out kept, turned,
            // turned, kept: the third follows its turned predecessor, and the fourth cancels the
            // turn.
            bTurned = ((bTurned ? uiPositive : uiNegative) >> uj) & 1u;
            __m128 kQuat = _mm_xor_ps(akRead[uj], akTurn[bTurned]);
            // Touches only the lowest lane, w. SSE min and max return their second operand when
            // one is NaN, so this operand order passes a NaN through, as the comparisons of the
            // plain branch do.
            kQuat = _mm_move_ss(kQuat, _mm_min_ss(kOne, _mm_max_ss(kMinusOne, kQuat)));
            std::memcpy(pcTo + uj * stTo, pcFrom + uj * stFrom, sizeof(float));
            _mm_storeu_ps(reinterpret_cast<float*>(pcTo + uj * stTo + sizeof(float)), kQuat);
        }
    }
    // The keys after the last four, one at a time in the same vectors: the dot summed lane after
    // lane in Dot's order.
    for (; ui < uiCount; ++ui, pcFrom += stFrom, pcTo += stTo) {
        const __m128 kRead = _mm_loadu_ps(reinterpret_cast<const float*>(pcFrom + sizeof(float)));
        const __m128 kProducts = _mm_mul_ps(kPrev, kRead);
        __m128 kDot = _mm_add_ss(kProducts, _mm_shuffle_ps(kProducts, kProducts, _MM_SHUFFLE(1, 1, 1, 1)));
        kDot = _mm_add_ss(kDot, _mm_movehl_ps(kProducts, kProducts));
        kDot = _mm_add_ss(kDot, _mm_shuffle_ps(kProducts, kProducts, _MM_SHUFFLE(3, 3, 3, 3)));
        const float fDot = _mm_cvtss_f32(kDot);
        kPrev = kRead;
        // The same rule as in the block above: below 0 changes the state, above 0 keeps it, and 0
        // or NaN ends a turn.
        bTurned = fDot < 0.0f ? !bTurned : (bTurned && fDot > 0.0f);
        __m128 kQuat = _mm_xor_ps(kRead, akTurn[bTurned]);
        kQuat = _mm_move_ss(kQuat, _mm_min_ss(kOne, _mm_max_ss(kMinusOne, kQuat)));
        float fTime;
        std::memcpy(&fTime, pcFrom, sizeof(fTime));
        std::memcpy(pcTo, &fTime, sizeof(fTime));
        _mm_storeu_ps(reinterpret_cast<float*>(pcTo + sizeof(float)), kQuat);
    }
#else
    // As in the vector branch, the first key is its own predecessor and the unturned value is
    // carried forward.
    NiQuaternion kPrevRead;
    std::memcpy(&kPrevRead, pcFrom + sizeof(float), sizeof(kPrevRead));
    for (; ui < uiCount; ++ui, pcFrom += stFrom, pcTo += stTo) {
        float fTime;
        NiQuaternion kRead;
        std::memcpy(&fTime, pcFrom, sizeof(fTime));
        std::memcpy(&kRead, pcFrom + sizeof(float), sizeof(kRead));
        const float fDot = NiQuaternion::Dot(kPrevRead, kRead);
        kPrevRead = kRead;
        bTurned = fDot < 0.0f ? !bTurned : (bTurned && fDot > 0.0f);
        NiQuaternion kQuat = bTurned ? -kRead : kRead;
        // Brings w into the range of a cosine. A NaN fails both tests and stays.
        if (kQuat.w > 1.0f)
            kQuat.w = 1.0f;
        else if (kQuat.w < -1.0f)
            kQuat.w = -1.0f;
        std::memcpy(pcTo, &fTime, sizeof(fTime));
        std::memcpy(pcTo + sizeof(float), &kQuat, sizeof(kQuat));
    }
#endif
}

// Works in place and steps by the given key size, so it also serves the Bezier and TCB rotation
// keys, which begin with the same time and quaternion.
void AlignSigns(Key* pkKeys, unsigned int uiCount, uint8_t ucKeySize)
{
    char* pcKeys = reinterpret_cast<char*>(pkKeys);
    AlignRotKeys(pcKeys, ucKeySize, pcKeys, ucKeySize, uiCount);
}

// Linear and step rotation keys (records that are the keys): read and aligned as AlignSigns
// aligns them, in one pass from the input's bytes when it has them in place.
NiAnimationKey* LoadAlignedRotKeys(NiObjectStream& kStream, unsigned int uiCount)
{
    constexpr unsigned int RECORD = sizeof(NiRotKey);
    static_assert(RecordIsKeyLayout<NiRotKey, RECORD>() && sizeof(NiQuaternion) == 4 * sizeof(float));
    if (uiCount == 0 || !CountFits(kStream, uiCount, RECORD))
        return nullptr;
    // Null means the bytes cannot be used in place; the keys are then read normally and aligned
    // afterwards, with the same result.
    const char* pcRecords = kStream.ReadInPlace(uiCount * RECORD);
    if (!pcRecords) {
        NiAnimationKey* pkKeys = LoadKeyArray<NiRotKey, RECORD>(kStream, uiCount);
        // After a failed read the keys are not worth aligning; LoadChannel deletes them.
        if (pkKeys && !kStream.HasFailed())
            AlignSigns(pkKeys, uiCount, RECORD);
        return pkKeys;
    }
    NiRotKey* pkKeys = AllocKeyBlock<NiRotKey>(uiCount);
    if (!pkKeys) {
        kStream.SetFailed();
        return nullptr;
    }
    // Reads from the input and writes the finished keys, which fills the unconstructed block
    // completely.
    AlignRotKeys(pcRecords, RECORD, reinterpret_cast<char*>(pkKeys), RECORD, uiCount);
    return pkKeys;
}

void PrepareBezRot(Key* pkKeys, unsigned int uiCount, uint8_t ucKeySize)
{
    // A lone key is returned by ValueAt as it is, so neither alignment nor the inner quaternion is
    // needed.
    if (uiCount < 2)
        return;
    // Must come first: the inner quaternions are built from neighbours and would be wrong if a
    // sign changed later.
    AlignSigns(pkKeys, uiCount, ucKeySize);
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        NiBezRotKey* pkKey = KeyArrayAt<NiBezRotKey>(pkKeys, ui);
        // At the ends the key stands in for its missing neighbour. The loop changes only
        // m_kIntQuat, so the neighbours it reads stay as aligned.
        const NiQuaternion& kPrev = KeyArrayAt<NiBezRotKey>(pkKeys, ui ? ui - 1 : 0)->m_kQuat;
        const NiQuaternion& kNext = KeyArrayAt<NiBezRotKey>(pkKeys, ui + 1 < uiCount ? ui + 1 : ui)->m_kQuat;
        pkKey->m_kIntQuat = NiQuaternion::Intermediate(kPrev, pkKey->m_kQuat, kNext);
    }
}

// Derives the helper quaternions on both sides of every key. It works on logarithms of the turns
// between neighbours, where tension, continuity and bias can be applied as plain weights, and goes
// back through Exp.
void PrepareTCBRot(Key* pkKeys, unsigned int uiCount, uint8_t ucKeySize)
{
    if (uiCount < 2)
        return;
    AlignSigns(pkKeys, uiCount, ucKeySize);
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        NiTCBRotKey* pkKey = KeyArrayAt<NiTCBRotKey>(pkKeys, ui);
        NiTCBRotKey* pkPrev = KeyArrayAt<NiTCBRotKey>(pkKeys, ui ? ui - 1 : 0);
        NiTCBRotKey* pkNext = KeyArrayAt<NiTCBRotKey>(pkKeys, ui + 1 < uiCount ? ui + 1 : ui);
        const NiQuaternion& q = pkKey->m_kQuat;
        // kLp is the turn from the previous key to this one and kLn the turn from this one to the
        // next. An end key is its own neighbour, so that turn is the identity and its logarithm
        // zero.
        NiQuaternion kLp = NiQuaternion::Log(pkPrev->m_kQuat.Conjugate() * q);
        NiQuaternion kLn = NiQuaternion::Log(q.Conjugate() * pkNext->m_kQuat);
        float fSpan = pkNext->m_fTime - pkPrev->m_fTime;
        // Shares of the span on either side of the key. Times 0, 1 and 4 give fo = 0.25 and fi =
        // 0.75 at the middle key; a span of 0 gives 0 for both instead of dividing.
        float fo = fSpan != 0.0f ? (pkKey->m_fTime - pkPrev->m_fTime) / fSpan : 0.0f;
        float fi = fSpan != 0.0f ? (pkNext->m_fTime - pkKey->m_fTime) / fSpan : 0.0f;
        float T = pkKey->m_fTension, C = pkKey->m_fContinuity, B = pkKey->m_fBias;
        NiQuaternion kTD = (kLp * ((1 - T) * (1 + C) * (1 + B)) + kLn * ((1 - T) * (1 - C) * (1 - B))) * fo;
        NiQuaternion kTS = (kLp * ((1 - T) * (1 - C) * (1 + B)) + kLn * ((1 - T) * (1 + C) * (1 - B))) * fi;
        // With even spacing, zero parameters and the same turn on both sides, kTD and kTS equal
        // kLn and kLp. Both exponents vanish and both helpers are the key's own rotation.
        pkKey->m_kOutQuat = q * NiQuaternion::Exp((kTD - kLn) * 0.5f);
        pkKey->m_kInQuat = q * NiQuaternion::Exp((kLp - kTS) * 0.5f);
    }
}

// Hands every axis to the prepare function of its float type. After a load the axes have been
// prepared once by LoadChannel already; doing it again changes nothing.
void PrepareEuler(Key* pkKeys, unsigned int uiCount, uint8_t)
{
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        NiEulerRotKey* pkKey = KeyArrayAt<NiEulerRotKey>(pkKeys, ui);
        for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis) {
            Key::PrepareKeysFunction pfnPrepare = Key::GetPrepareKeys(Key::CONTENT_FLOAT, pkKey->GetType(uiAxis));
            if (pkKey->m_auiNumKeys[uiAxis] && pfnPrepare)
                pfnPrepare(pkKey->m_apkKeys[uiAxis], pkKey->m_auiNumKeys[uiAxis], pkKey->m_aucKeySize[uiAxis]);
        }
    }
}

// Insertion: the new key takes the clamped value of the old curve; Bezier kinds split the
// segment's tangents so the curve keeps its shape, TCB kinds start with zero parameters.
template <class V>
void SplitHermite(V& kOutLeft, V& kInRight, const V& v0, const V& v1, float t0, float t1, float t, V& kNewIn,
                  V& kNewOut)
{
    // The two times must differ, which FixInserted checks before calling.
    float s = (t - t0) / (t1 - t0);
    // Copies are taken because kOutLeft and kInRight are overwritten below.
    V m0 = kOutLeft, m1 = kInRight, d = v1 - v0;
    // Slope of the old curve at t, per unit of time. Going from 0 to 10 over times 0 to 2 with
    // tangents of 10, it is 5 at t = 1; the new key gets tangents of 5, and the outer ones shrink
    // from 10 to 5, so both halves stay straight.
    V kSlope = (m0 + ((m0 + m1 - d * 2.0f) * (3.0f * s) + (d * 3.0f - m0 * 2.0f - m1) * 2.0f) * s) * (1.0f / (t1 - t0));
    kNewIn = kSlope * (t - t0);
    kNewOut = kSlope * (t1 - t);
    kOutLeft = kOutLeft * s;
    kInRight = kInRight * ((t1 - t) / (t1 - t0));
}

// Kinds without stored Bezier tangents need nothing here; the TCB kinds get theirs from the
// prepare step of InsertKeyOf.
template <class K> void FixInserted(K*, unsigned int, unsigned int)
{
}
template <> void FixInserted<NiBezFloatKey>(NiBezFloatKey* pkKeys, unsigned int uiIndex, unsigned int uiCount)
{
    NiBezFloatKey& kNew = pkKeys[uiIndex];
    // A key added at either end splits no segment and keeps these zero tangents.
    kNew.m_fInTan = kNew.m_fOutTan = 0.0f;
    if (uiIndex == 0 || uiIndex + 1 >= uiCount)
        return;
    NiBezFloatKey& kLeft = pkKeys[uiIndex - 1];
    NiBezFloatKey& kRight = pkKeys[uiIndex + 1];
    // Neighbours at the same time would make SplitHermite divide by zero.
    if (kRight.m_fTime == kLeft.m_fTime)
        return;
    SplitHermite(kLeft.m_fOutTan, kRight.m_fInTan, kLeft.m_fValue, kRight.m_fValue, kLeft.m_fTime, kRight.m_fTime,
                 kNew.m_fTime, kNew.m_fInTan, kNew.m_fOutTan);
}
template <> void FixInserted<NiBezPosKey>(NiBezPosKey* pkKeys, unsigned int uiIndex, unsigned int uiCount)
{
    // The same steps as for floats. The coefficients are not handled here, since InsertKeyOf
    // prepares the array afterwards.
    NiBezPosKey& kNew = pkKeys[uiIndex];
    kNew.m_kInTan = kNew.m_kOutTan = NiPoint3(0.0f, 0.0f, 0.0f);
    if (uiIndex == 0 || uiIndex + 1 >= uiCount)
        return;
    NiBezPosKey& kLeft = pkKeys[uiIndex - 1];
    NiBezPosKey& kRight = pkKeys[uiIndex + 1];
    if (kRight.m_fTime == kLeft.m_fTime)
        return;
    SplitHermite(kLeft.m_kOutTan, kRight.m_kInTan, kLeft.m_kPos, kRight.m_kPos, kLeft.m_fTime, kRight.m_fTime,
                 kNew.m_fTime, kNew.m_kInTan, kNew.m_kOutTan);
}

template <class K> void SetInsertedValue(K& kKey, NiAnimationKey* pkOld, unsigned int uiCount, Key::KeyType eType)
{
    // Reads the old curve at the new key's time. Times outside the old keys give the first or last
    // value, and an empty channel gives the shared default.
    if constexpr (std::is_base_of_v<NiFloatKey, K>)
        kKey.m_fValue = Key::FloatValueAtClamped(kKey.m_fTime, pkOld, eType, uiCount, sizeof(K));
    else if constexpr (std::is_base_of_v<NiPosKey, K>)
        kKey.m_kPos = Key::PosValueAtClamped(kKey.m_fTime, pkOld, eType, uiCount, sizeof(K));
    else if constexpr (std::is_base_of_v<NiRotKey, K>)
        kKey.m_kQuat = Key::RotValueAtClamped(kKey.m_fTime, pkOld, eType, uiCount, sizeof(K));
    else if constexpr (std::is_base_of_v<NiColorKey, K>)
        kKey.m_kColor = Key::ColorValueAtClamped(kKey.m_fTime, pkOld, eType, uiCount, sizeof(K));
    else
        kKey.SetBool(Key::BoolValueAtClamped(kKey.m_fTime, pkOld, eType, uiCount, sizeof(K)));
}

// Builds a new array one key longer and swaps it in. On a duplicate time or a lack of memory it
// returns false, with the caller's array and count unchanged. On success the old array is gone, so
// pointers and cached indices into it must be dropped.
template <class K, Key::KeyType TYPE, Key::PrepareKeysFunction PREPARE>
bool InsertKeyOf(float fTime, NiAnimationKey*& pkKeys, unsigned int& uiCount)
{
    unsigned int uiIndex = 0;
    if (!Key::FindInsertPosition(fTime, pkKeys, uiCount, uiIndex, sizeof(K)))
        return false;
    K* pkNew = static_cast<K*>(CreateKeyArray<K>(uiCount + 1));
    if (!pkNew)
        return false;
    K* pkOld = static_cast<K*>(pkKeys);
    // Inserting 1 between the times 0 and 2 gives index 1: the key at 0 stays in place and the key
    // at 2 moves up by one.
    for (unsigned int ui = 0; ui < uiIndex; ++ui)
        pkNew[ui] = pkOld[ui];
    for (unsigned int ui = uiIndex; ui < uiCount; ++ui)
        pkNew[ui + 1] = pkOld[ui];
    pkNew[uiIndex].m_fTime = fTime;
    // Needs the time set just before and the old array, which is therefore freed only after this.
    SetInsertedValue(pkNew[uiIndex], pkKeys, uiCount, TYPE);
    FixInserted<K>(pkNew, uiIndex, uiCount + 1);
    FreeKeyBlock(pkKeys);
    pkKeys = pkNew;
    ++uiCount;
    // Derived data depends on the neighbours, so it is rebuilt for the whole array. PREPARE is
    // fixed at compile time and does not follow a later change of the table's prepare slot.
    PREPARE(pkKeys, uiCount, sizeof(K));
    return true;
}

bool InsertEulerKey(float fTime, NiAnimationKey*& pkKeys, unsigned int& uiCount)
{
    if (!pkKeys || uiCount == 0) {
        // Starts an empty rotation channel with one Euler key whose axes have no keys yet.
        pkKeys = CreateKeyArray<NiEulerRotKey>(1);
        if (!pkKeys)
            return false;
        uiCount = 1;
    }
    NiEulerRotKey* pkKey = KeyArrayAt<NiEulerRotKey>(pkKeys, 0);
    bool bAny = false;
    for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis) {
        Key::InsertKeyFunction pfnInsert = Key::GetInsertKey(Key::CONTENT_FLOAT, pkKey->GetType(uiAxis));
        // Only axes that already have keys receive one, each at the same time and by its own type.
        // The result is true when at least one axis took it.
        if (pkKey->m_auiNumKeys[uiAxis] && pfnInsert &&
            pfnInsert(fTime, pkKey->m_apkKeys[uiAxis], pkKey->m_auiNumKeys[uiAxis]))
            bAny = true;
        // The axis array may have been replaced by a longer one, so the search starts over.
        pkKey->m_auiLastIdx[uiAxis] = 0;
    }
    return bAny;
}

struct KindRow
{
    Key::KeyContent eContent;
    Key::KeyType eType;
    Key::Ops kOps;
};

// The part of a row shared by all kinds. Slots not set here keep what a fresh Ops holds, and
// callers test the optional ones for null.
template <class K> Key::Ops ArrayOps(Key::IsKeyEqualFunction pfnEqual, uint8_t ucRecord)
{
    Key::Ops kOps;
    kOps.m_ucKeySize = sizeof(K);
    kOps.m_pfnCreateArray = &CreateKeyArray<K>;
    kOps.m_pfnDeleteArray = &DeleteKeyArray<K>;
    kOps.m_pfnCopyKey = &CopyPlainKey<K>;
    kOps.m_pfnIsKeyEqual = pfnEqual;
    kOps.m_pfnPrepareKeys = &PrepareNothing;
    kOps.m_ucRecordSize = ucRecord;
    return kOps;
}

template <class K> Key::Ops NoneOps(Key::IsKeyEqualFunction pfnEqual, Key::InterpolateFunction pfnInterp)
{
    Key::Ops kOps = ArrayOps<K>(pfnEqual, 0);
    // Without a create function CopyKeys and CutKeysToRange give no keys for these kinds.
    kOps.m_pfnCreateArray = nullptr;
    kOps.m_pfnLoadKeys = &LoadNoKeys;
    kOps.m_pfnSaveKeys = &SaveNoKeys;
    kOps.m_pfnInterpolate = pfnInterp;
    return kOps;
}

// ucRecord and RECORD are sizes in the file, not in memory. A TCB position has 4 bytes of time, 12
// of position and 12 of parameters, 28 in all, while its tangents and coefficients are added after
// loading.
template <class K, Key::KeyType TYPE, unsigned int RECORD, Key::PrepareKeysFunction PREPARE>
Key::Ops KeyedOps(Key::IsKeyEqualFunction pfnEqual, Key::InterpolateFunction pfnInterp)
{
    Key::Ops kOps = ArrayOps<K>(pfnEqual, RECORD);
    kOps.m_pfnLoadKeys = &LoadKeyArray<K, RECORD>;
    kOps.m_pfnSaveKeys = &SaveKeyArray<K>;
    // TYPE and PREPARE are built into the insertion function, so every row needs its own instance
    // even where two kinds share a key class, as linear and step do.
    kOps.m_pfnInsertKey = &InsertKeyOf<K, TYPE, PREPARE>;
    kOps.m_pfnPrepareKeys = PREPARE;
    kOps.m_pfnInterpolate = pfnInterp;
    return kOps;
}

void BoolNoneDerivative(float, Key*, Key*, void* pv)
{
    *static_cast<bool*>(pv) = g_bDefaultBool;
}

struct KeyTable
{
    Key::Ops akOps[Key::KIND_COUNT];
    // Separates rows that were set from empty ones. LoadChannel refuses a type from a file whose
    // row is not marked, such as a Bezier color.
    bool abRegistered[Key::KIND_COUNT] = {};

    void Set(Key::KeyContent eContent, Key::KeyType eType, const Key::Ops& kOps)
    {
        akOps[Key::KindIndex(eContent, eType)] = kOps;
        abRegistered[Key::KindIndex(eContent, eType)] = true;
    }

    KeyTable()
    {
        typedef Key K;
        Set(K::CONTENT_FLOAT, K::KEY_NONE, NoneOps<NiFloatKey>(&EqualFloat, &InterpNoFloat));
        Set(K::CONTENT_FLOAT, K::KEY_LINEAR,
            KeyedOps<NiFloatKey, K::KEY_LINEAR, 8, &PrepareNothing>(&EqualFloat, &InterpLinFloat));
        Set(K::CONTENT_FLOAT, K::KEY_BEZIER,
            KeyedOps<NiBezFloatKey, K::KEY_BEZIER, 16, &PrepareNothing>(&EqualBezFloat, &InterpBezFloat));
        Set(K::CONTENT_FLOAT, K::KEY_TCB,
            KeyedOps<NiTCBFloatKey, K::KEY_TCB, 20, &PrepareTCBFloat>(&EqualTCBFloat, &InterpTCBFloat));
        Set(K::CONTENT_FLOAT, K::KEY_STEP,
            KeyedOps<NiFloatKey, K::KEY_STEP, 8, &PrepareNothing>(&EqualFloat, &InterpStepFloat));

        // kPos is reused, and each assignment replaces the complete row, so the derivative and
        // curvature functions have to be set again for every type.
        Key::Ops kPos = NoneOps<NiPosKey>(&EqualPos, &InterpNoPos);
        kPos.m_pfnInterpolateD1 = kPos.m_pfnInterpolateD2 = &InterpNoPos;
        kPos.m_pfnComputeMaxCurvature = &NoCurvature;
        Set(K::CONTENT_POSITION, K::KEY_NONE, kPos);
        kPos = KeyedOps<NiPosKey, K::KEY_LINEAR, 16, &PrepareNothing>(&EqualPos, &InterpLinPos);
        kPos.m_pfnInterpolateD1 = &InterpLinPosD1;
        kPos.m_pfnInterpolateD2 = &InterpNoPos;
        kPos.m_pfnComputeMaxCurvature = &NoCurvature;
        Set(K::CONTENT_POSITION, K::KEY_LINEAR, kPos);
        kPos = KeyedOps<NiPosKey, K::KEY_STEP, 16, &PrepareNothing>(&EqualPos, &InterpStepPos);
        kPos.m_pfnInterpolateD1 = &InterpStepPosD1;
        kPos.m_pfnInterpolateD2 = &InterpNoPos;
        kPos.m_pfnComputeMaxCurvature = &NoCurvature;
        Set(K::CONTENT_POSITION, K::KEY_STEP, kPos);
        kPos = KeyedOps<NiBezPosKey, K::KEY_BEZIER, 40, &PrepareBezPos>(&EqualBezPos, &InterpCubicPos<NiBezPosKey>);
        kPos.m_pfnInterpolateD1 = &InterpCubicPosD1<NiBezPosKey>;
        kPos.m_pfnInterpolateD2 = &InterpCubicPosD2<NiBezPosKey>;
        kPos.m_pfnComputeMaxCurvature = &CubicCurvature<NiBezPosKey>;
        Set(K::CONTENT_POSITION, K::KEY_BEZIER, kPos);
        kPos = KeyedOps<NiTCBPosKey, K::KEY_TCB, 28, &PrepareTCBPos>(&EqualTCBPos, &InterpCubicPos<NiTCBPosKey>);
        kPos.m_pfnInterpolateD1 = &InterpCubicPosD1<NiTCBPosKey>;
        kPos.m_pfnInterpolateD2 = &InterpCubicPosD2<NiTCBPosKey>;
        kPos.m_pfnComputeMaxCurvature = &CubicCurvature<NiTCBPosKey>;
        Set(K::CONTENT_POSITION, K::KEY_TCB, kPos);

        Key::Ops kRot = NoneOps<NiRotKey>(&EqualRot, &InterpNoRot);
        // NoneOps leaves the prepare slot doing nothing; rotations get the sign alignment in all
        // cases.
        kRot.m_pfnPrepareKeys = &AlignSigns;
        Set(K::CONTENT_ROTATION, K::KEY_NONE, kRot);
        Set(K::CONTENT_ROTATION, K::KEY_LINEAR,
            KeyedOps<NiRotKey, K::KEY_LINEAR, 20, &AlignSigns>(&EqualRot, &InterpLinRot));
        Set(K::CONTENT_ROTATION, K::KEY_STEP,
            KeyedOps<NiRotKey, K::KEY_STEP, 20, &AlignSigns>(&EqualRot, &InterpStepRot));
        Set(K::CONTENT_ROTATION, K::KEY_BEZIER,
            KeyedOps<NiBezRotKey, K::KEY_BEZIER, 20, &PrepareBezRot>(&EqualBezRot, &InterpBezRot));
        Set(K::CONTENT_ROTATION, K::KEY_TCB,
            KeyedOps<NiTCBRotKey, K::KEY_TCB, 32, &PrepareTCBRot>(&EqualTCBRot, &InterpTCBRot));
        // Built from the common part alone, then given its own functions for all work that
        // concerns the three owned axis arrays. 12 is the smallest record, as in LoadEulerKeys.
        kRot = ArrayOps<NiEulerRotKey>(&EqualEulerRot, 12);
        kRot.m_pfnDeleteArray = &DeleteEulerArray;
        kRot.m_pfnCopyKey = &CopyEulerKey;
        kRot.m_pfnLoadKeys = &LoadEulerKeys;
        kRot.m_pfnSaveKeys = &SaveEulerKeys;
        kRot.m_pfnInsertKey = &InsertEulerKey;
        kRot.m_pfnPrepareKeys = &PrepareEuler;
        kRot.m_pfnInterpolate = &InterpEulerRot;
        Set(K::CONTENT_ROTATION, K::KEY_EULER, kRot);

        Key::Ops kColor = NoneOps<NiColorKey>(&EqualColor, &InterpNoColor);
        // A null slot is allowed: LoadChannel tests it before calling.
        kColor.m_pfnPrepareKeys = nullptr;
        Set(K::CONTENT_COLOR, K::KEY_NONE, kColor);
        kColor = KeyedOps<NiColorKey, K::KEY_LINEAR, 20, &PrepareNothing>(&EqualColor, &InterpLinColor);
        kColor.m_pfnPrepareKeys = nullptr;
        Set(K::CONTENT_COLOR, K::KEY_LINEAR, kColor);
        kColor = KeyedOps<NiColorKey, K::KEY_STEP, 20, &PrepareNothing>(&EqualColor, &InterpStepColor);
        kColor.m_pfnPrepareKeys = nullptr;
        Set(K::CONTENT_COLOR, K::KEY_STEP, kColor);

        Key::Ops kBool = NoneOps<NiBoolKey>(&EqualBool, &InterpNoBool);
        kBool.m_pfnInterpolateD1 = kBool.m_pfnInterpolateD2 = &BoolNoneDerivative;
        kBool.m_pfnComputeMaxCurvature = &NoCurvature;
        Set(K::CONTENT_BOOL, K::KEY_NONE, kBool);
        Set(K::CONTENT_BOOL, K::KEY_STEP,
            KeyedOps<NiBoolKey, K::KEY_STEP, 5, &PrepareNothing>(&EqualBool, &InterpStepBool));
    }
};

// The table is built on the first call, so static initializers elsewhere can use it whatever the
// order in which files are initialized. The reference is writable, and rows can be replaced
// through GetOps.
KeyTable& Table()
{
    static KeyTable s_kTable;
    return s_kTable;
}

// The table is complete before any animation code runs.
[[maybe_unused]] const bool g_bKeyTableFilled = (Table(), true);

} // namespace

// Points at the slot in the table and not at the function, so a replaced row is seen by whoever
// reads through it.
const NiAnimationKey::InterpolateFunction* NiAnimationKey::ms_ppfnLinearRotRow =
    &Table().akOps[NiAnimationKey::KindIndex(NiAnimationKey::CONTENT_ROTATION, NiAnimationKey::KEY_LINEAR)]
         .m_pfnInterpolate;
const NiAnimationKey::InterpolateFunction* NiAnimationKey::ms_ppfnLinearPosRow =
    &Table().akOps[NiAnimationKey::KindIndex(NiAnimationKey::CONTENT_POSITION, NiAnimationKey::KEY_LINEAR)]
         .m_pfnInterpolate;
// The engine's own functions, to compare with what the slots above hold at the moment.
const NiAnimationKey::InterpolateFunction NiAnimationKey::ms_pfnOwnLinearRot = &InterpLinRot;
const NiAnimationKey::InterpolateFunction NiAnimationKey::ms_pfnOwnLinearPos = &InterpLinPos;

namespace {

// The cached search shared by every content: i and j bracket t, or j is past the end.
template <class V, class Pick>
V ValueAt(float fTime, NiAnimationKey* pkKeys, Key::KeyContent eContent, Key::KeyType eType, unsigned int uiCount,
          unsigned int& uiLastIndex, uint8_t ucKeySize, Pick kPick)
{
    // Returned unchanged if the interpolator writes nothing, as InterpNoFloat does.
    V kResult = V();
    // A Euler channel is evaluated from its first key with the time itself; the pair search and
    // the ratio happen inside each axis.
    if (eType == Key::KEY_EULER && eContent == Key::CONTENT_ROTATION) {
        Key::GetInterpolate(eContent, eType)(fTime, pkKeys, nullptr, &kResult);
        return kResult;
    }
    if (uiCount == 1)
        return kPick(Key::KeyAt(pkKeys, 0, ucKeySize));
    unsigned int i, j;
    // Without a pair to blend, the key at i holds.
    if (!Key::FindPair(fTime, pkKeys, uiCount, uiLastIndex, ucKeySize, i, j))
        return kPick(Key::KeyAt(pkKeys, i, ucKeySize));
    NiAnimationKey* pkI = Key::KeyAt(pkKeys, i, ucKeySize);
    NiAnimationKey* pkJ = Key::KeyAt(pkKeys, j, ucKeySize);
    float fSpan = pkJ->m_fTime - pkI->m_fTime;
    // Equal times: the later key holds.
    if (fSpan == 0.0f)
        return kPick(pkJ);
    // The table row read directly (GetOps without the call): an unregistered kind has none.
    unsigned int uiKind = Key::KindIndex(eContent, eType);
    // A type outside the table or a row without an interpolator falls back to the earlier key.
    Key::InterpolateFunction pfnInterp = uiKind < Key::KIND_COUNT ? Table().akOps[uiKind].m_pfnInterpolate : nullptr;
    if (!pfnInterp)
        return kPick(pkI);
    // Keys at 2 and 6 with a time of 3 give 0.25.
    float fRatio = (fTime - pkI->m_fTime) / fSpan;
    // The linear kinds of every bone update, while the table holds the engine's own: the same
    // value without the call through the table.
    if constexpr (std::is_same_v<V, NiQuaternion>) {
        // Only valid while the row still holds the built-in function. A replaced one fails the
        // comparison and is called below.
        if (pfnInterp == &InterpLinRot)
            return NiQuaternion::Slerp(fRatio, static_cast<NiRotKey*>(pkI)->m_kQuat,
                                       static_cast<NiRotKey*>(pkJ)->m_kQuat);
    } else if constexpr (std::is_same_v<V, NiPoint3>) {
        if (pfnInterp == &InterpLinPos)
            return static_cast<NiPosKey*>(pkI)->m_kPos * (1.0f - fRatio) + static_cast<NiPosKey*>(pkJ)->m_kPos * fRatio;
    }
    pfnInterp(fRatio, pkI, pkJ, &kResult);
    return kResult;
}

template <class V, class Pick>
V ValueAtClamped(float fTime, NiAnimationKey* pkKeys, Key::KeyContent eContent, Key::KeyType eType,
                 unsigned int uiCount, uint8_t ucKeySize, const V& kDefault, Pick kPick)
{
    // The one place where the shared defaults are used as a value of a channel.
    if (uiCount == 0 || !pkKeys)
        return kDefault;
    // Starts from 0 on every call and is thrown away, so this form keeps no state but cannot
    // profit from the last search.
    unsigned int uiIndex = 0;
    // A Euler key's own time is not part of its curve, so it must not be used as a limit.
    if (eType != Key::KEY_EULER) {
        if (fTime < pkKeys->m_fTime)
            return kPick(pkKeys);
        NiAnimationKey* pkLast = Key::KeyAt(pkKeys, uiCount - 1, ucKeySize);
        if (fTime > pkLast->m_fTime)
            return kPick(pkLast);
    }
    return ValueAt<V>(fTime, pkKeys, eContent, eType, uiCount, uiIndex, ucKeySize, kPick);
}

// The Pick functions read the value through the base key class. That suits the Bezier and TCB
// kinds as well, which derive from it.
float PickFloat(NiAnimationKey* pkKey)
{
    return static_cast<NiFloatKey*>(pkKey)->m_fValue;
}
NiPoint3 PickPos(NiAnimationKey* pkKey)
{
    return static_cast<NiPosKey*>(pkKey)->m_kPos;
}
NiQuaternion PickRot(NiAnimationKey* pkKey)
{
    return static_cast<NiRotKey*>(pkKey)->m_kQuat;
}
NiColorA PickColor(NiAnimationKey* pkKey)
{
    return static_cast<NiColorKey*>(pkKey)->m_kColor;
}
bool PickBool(NiAnimationKey* pkKey)
{
    return static_cast<NiBoolKey*>(pkKey)->GetBool();
}

} // namespace

// Takes plain numbers, so a type just read from a file can be tested before it is cast. Both
// bounds are checked before the table is indexed.
bool NiAnimationKey::IsKindRegistered(unsigned int uiContent, unsigned int uiType)
{
    return uiContent < CONTENT_COUNT && uiType < KEY_TYPE_COUNT &&
           Table().abRegistered[uiContent * KEY_TYPE_COUNT + uiType];
}

NiAnimationKey::Ops& NiAnimationKey::GetOps(unsigned int uiKind)
{
    if (uiKind < KIND_COUNT)
        return Table().akOps[uiKind];
    static Ops s_kEmpty;
    // Cleared on every request, because callers get a writable reference and could have left
    // something in the shared row.
    s_kEmpty = Ops();
    return s_kEmpty;
}

// Reads the number of keys the block was made for, from the 4 bytes in front of the first key. The
// pointer must be the start of an array made here, not a key inside it.
unsigned int NiAnimationKey::GetArrayCount(const NiAnimationKey* pkKeys)
{
    if (!pkKeys)
        return 0;
    return *reinterpret_cast<const uint32_t*>(reinterpret_cast<const char*>(pkKeys) - 4);
}

// Content and type must be those of the array. A Euler array freed under another type would lose
// the arrays of its axes.
void NiAnimationKey::DeleteKeys(NiAnimationKey* pkKeys, KeyContent eContent, KeyType eType)
{
    if (!pkKeys)
        return;
    DeleteArrayFunction pfnDelete = GetDeleteArray(eContent, eType);
    if (pfnDelete)
        pfnDelete(pkKeys);
    else
        FreeKeyBlock(pkKeys);
}

NiAnimationKey* NiAnimationKey::CopyKeys(const NiAnimationKey* pkKeys, unsigned int uiCount, KeyContent eContent,
                                         KeyType eType)
{
    const Ops& kOps = GetOps(eContent, eType);
    // Null is both the copy of an empty channel and the sign of failure, so callers set their
    // count from the pointer.
    if (!pkKeys || uiCount == 0 || !kOps.m_pfnCreateArray || !kOps.m_pfnCopyKey)
        return nullptr;
    NiAnimationKey* pkCopy = kOps.m_pfnCreateArray(uiCount);
    if (!pkCopy)
        return nullptr;
    for (unsigned int ui = 0; ui < uiCount; ++ui)
        kOps.m_pfnCopyKey(KeyAt(pkCopy, ui, kOps.m_ucKeySize), KeyAt(pkKeys, ui, kOps.m_ucKeySize));
    return pkCopy;
}

// Reads a count, a type and the keys, then prepares them. The caller owns the returned array and
// deletes it with the type given back. When null is returned the count is 0, so the two agree on
// every path; the stream's failure flag tells an empty channel from a broken one.
NiAnimationKey* NiAnimationKey::LoadChannel(NiObjectStream& kStream, KeyContent eContent, unsigned int& uiCount,
                                            KeyType& eType, uint8_t& ucKeySize)
{
    eType = KEY_NONE;
    ucKeySize = 0;
    if (!kStream.ReadCount(uiCount, 1)) {
        uiCount = 0;
        return nullptr;
    }
    // An empty channel ends after its count, with no type in the file. Reading on would take bytes
    // of the next field.
    if (uiCount == 0)
        return nullptr;
    uint32_t uiType = 0;
    kStream.Read(uiType);
    // The type comes from the file, so it is checked before it selects a row of functions.
    if (!IsKindRegistered(eContent, uiType)) {
        kStream.SetFailed();
        uiCount = 0;
        return nullptr;
    }
    eType = static_cast<KeyType>(uiType);
    const Ops& kOps = GetOps(eContent, eType);
    ucKeySize = kOps.m_ucKeySize;
    // While the row holds the engine's own reading and sign alignment of plain rotation keys,
    // both are done in one pass.
    const bool bAligning = kOps.m_pfnLoadKeys == &LoadKeyArray<NiRotKey, sizeof(NiRotKey)> &&
                           kOps.m_pfnPrepareKeys == &AlignSigns && ucKeySize == sizeof(NiRotKey);
    NiAnimationKey* pkKeys = bAligning            ? LoadAlignedRotKeys(kStream, uiCount)
                             : kOps.m_pfnLoadKeys ? kOps.m_pfnLoadKeys(kStream, uiCount)
                                                  : nullptr;
    // A failed stream can leave a partly read array. It is deleted here with its own type, which
    // for Euler keys frees the axes as well.
    if (!pkKeys || kStream.HasFailed()) {
        DeleteKeys(pkKeys, eContent, eType);
        uiCount = 0;
        return nullptr;
    }
    // The combined pass has aligned the signs already, so the prepare step is skipped for it.
    if (kOps.m_pfnPrepareKeys && !bAligning)
        kOps.m_pfnPrepareKeys(pkKeys, uiCount, ucKeySize);
    return pkKeys;
}

void NiAnimationKey::SaveChannel(NiObjectStream& kStream, KeyContent eContent, NiAnimationKey* pkKeys,
                                 unsigned int uiCount, KeyType eType)
{
    // A count beside a null pointer is written as an empty channel. As in LoadChannel, the type
    // follows only when there are keys.
    if (!pkKeys)
        uiCount = 0;
    kStream.Write(static_cast<uint32_t>(uiCount));
    if (uiCount == 0)
        return;
    kStream.Write(static_cast<uint32_t>(eType));
    if (SaveKeysFunction pfnSave = GetSaveKeys(eContent, eType))
        pfnSave(kStream, pkKeys, uiCount);
}

bool NiAnimationKey::AreChannelsEqual(KeyContent eContent, const NiAnimationKey* pkA, unsigned int uiCountA,
                                      KeyType eTypeA, const NiAnimationKey* pkB, unsigned int uiCountB, KeyType eTypeB)
{
    if (uiCountA != uiCountB)
        return false;
    // Two empty channels are equal whatever their types, since a type without keys has no effect
    // and is not saved.
    if (uiCountA == 0)
        return true;
    if (eTypeA != eTypeB || !pkA || !pkB)
        return false;
    const Ops& kOps = GetOps(eContent, eTypeA);
    if (!kOps.m_pfnIsKeyEqual)
        return false;
    for (unsigned int ui = 0; ui < uiCountA; ++ui) {
        if (!kOps.m_pfnIsKeyEqual(KeyAt(pkA, ui, kOps.m_ucKeySize), KeyAt(pkB, ui, kOps.m_ucKeySize)))
            return false;
    }
    return true;
}

// The unclamped lookups take the caller's index by reference, so steady playback can go on from
// the last position. One index belongs to one array and starts at 0.
float NiAnimationKey::FloatValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                   unsigned int& uiLastIndex, uint8_t ucKeySize)
{
    return ValueAt<float>(fTime, pkKeys, CONTENT_FLOAT, eType, uiCount, uiLastIndex, ucKeySize, &PickFloat);
}

NiPoint3 NiAnimationKey::PosValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                    unsigned int& uiLastIndex, uint8_t ucKeySize)
{
    return ValueAt<NiPoint3>(fTime, pkKeys, CONTENT_POSITION, eType, uiCount, uiLastIndex, ucKeySize, &PickPos);
}

NiQuaternion NiAnimationKey::RotValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                        unsigned int& uiLastIndex, uint8_t ucKeySize)
{
    return ValueAt<NiQuaternion>(fTime, pkKeys, CONTENT_ROTATION, eType, uiCount, uiLastIndex, ucKeySize, &PickRot);
}

NiColorA NiAnimationKey::ColorValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                      unsigned int& uiLastIndex, uint8_t ucKeySize)
{
    return ValueAt<NiColorA>(fTime, pkKeys, CONTENT_COLOR, eType, uiCount, uiLastIndex, ucKeySize, &PickColor);
}

bool NiAnimationKey::BoolValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                 unsigned int& uiLastIndex, uint8_t ucKeySize)
{
    return ValueAt<bool>(fTime, pkKeys, CONTENT_BOOL, eType, uiCount, uiLastIndex, ucKeySize, &PickBool);
}

// The clamped lookups return the first key's value before it and the last key's value after it,
// except for Euler channels.
float NiAnimationKey::FloatValueAtClamped(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                          uint8_t ucKeySize)
{
    return ValueAtClamped<float>(fTime, pkKeys, CONTENT_FLOAT, eType, uiCount, ucKeySize, g_fDefaultFloat, &PickFloat);
}

NiPoint3 NiAnimationKey::PosValueAtClamped(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                           uint8_t ucKeySize)
{
    return ValueAtClamped<NiPoint3>(fTime, pkKeys, CONTENT_POSITION, eType, uiCount, ucKeySize, g_kDefaultPosition,
                                    &PickPos);
}

NiQuaternion NiAnimationKey::RotValueAtClamped(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                               uint8_t ucKeySize)
{
    return ValueAtClamped<NiQuaternion>(fTime, pkKeys, CONTENT_ROTATION, eType, uiCount, ucKeySize, g_kDefaultRotation,
                                        &PickRot);
}

NiColorA NiAnimationKey::ColorValueAtClamped(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                             uint8_t ucKeySize)
{
    return ValueAtClamped<NiColorA>(fTime, pkKeys, CONTENT_COLOR, eType, uiCount, ucKeySize, g_kDefaultColor,
                                    &PickColor);
}

bool NiAnimationKey::BoolValueAtClamped(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                        uint8_t ucKeySize)
{
    return ValueAtClamped<bool>(fTime, pkKeys, CONTENT_BOOL, eType, uiCount, ucKeySize, g_bDefaultBool, &PickBool);
}

// Finds the first key that is not earlier than the time; the keys must be in ascending order. With
// times 0, 1 and 3, a time of 2 gives index 2 and true, while 1 gives index 1 and false because
// that key exists.
bool NiAnimationKey::FindInsertPosition(float fTime, const NiAnimationKey* pkKeys, unsigned int uiCount,
                                        unsigned int& uiIndex, uint8_t ucKeySize)
{
    uiIndex = 0;
    while (uiIndex < uiCount && KeyAt(pkKeys, uiIndex, ucKeySize)->m_fTime < fTime)
        ++uiIndex;
    return !(uiIndex < uiCount && KeyAt(pkKeys, uiIndex, ucKeySize)->m_fTime == fTime);
}

// Copies the keys from fStart to fEnd, both included, and moves them so that fStart becomes 0. The
// source is not changed and the caller owns the result. No keys are made at the borders;
// InsertRangeBoundaryKeys can add them beforehand.
void NiAnimationKey::CutKeysToRange(KeyContent eContent, KeyType eType, NiAnimationKey* pkKeys, unsigned int uiCount,
                                    float fStart, float fEnd, NiAnimationKey*& pkOut, unsigned int& uiOutCount)
{
    // Cleared first, so every early return leaves an empty channel.
    pkOut = nullptr;
    uiOutCount = 0;
    if (!pkKeys || uiCount == 0)
        return;
    if (eContent == CONTENT_ROTATION && eType == KEY_EULER) {
        NiEulerRotKey* pkSource = KeyArrayAt<NiEulerRotKey>(pkKeys, 0);
        NiAnimationKey* pkNew = CreateKeyArray<NiEulerRotKey>(1);
        if (!pkNew)
            return;
        NiEulerRotKey* pkKey = KeyArrayAt<NiEulerRotKey>(pkNew, 0);
        unsigned int auiCounts[3];
        KeyType aeTypes[3];
        NiAnimationKey* apkAxes[3];
        for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis) {
            aeTypes[uiAxis] = pkSource->GetType(uiAxis);
            // The axes are float channels with key times of their own, so each is cut separately
            // and may come out empty.
            CutKeysToRange(CONTENT_FLOAT, aeTypes[uiAxis], pkSource->m_apkKeys[uiAxis], pkSource->m_auiNumKeys[uiAxis],
                           fStart, fEnd, apkAxes[uiAxis], auiCounts[uiAxis]);
        }
        // Hands the three cut arrays over to the new key, which frees them from then on.
        pkKey->InitEulerKey(auiCounts, aeTypes, apkAxes);
        pkOut = pkNew;
        uiOutCount = 1;
        return;
    }
    const Ops& kOps = GetOps(eContent, eType);
    if (!kOps.m_pfnCreateArray || !kOps.m_pfnCopyKey)
        return;
    unsigned int uiFirst = uiCount;
    unsigned int uiTaken = 0;
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        float fTime = KeyAt(pkKeys, ui, kOps.m_ucKeySize)->m_fTime;
        // Keys are in time order, so none after this one can be in range.
        if (fTime > fEnd)
            break;
        if (fTime >= fStart) {
            // uiCount means that no key has been found yet, as it is not a valid index.
            if (uiFirst == uiCount)
                uiFirst = ui;
            ++uiTaken;
        }
    }
    if (uiTaken == 0)
        return;
    pkOut = kOps.m_pfnCreateArray(uiTaken);
    if (!pkOut)
        return;
    for (unsigned int ui = 0; ui < uiTaken; ++ui) {
        NiAnimationKey* pkKey = KeyAt(pkOut, ui, kOps.m_ucKeySize);
        kOps.m_pfnCopyKey(pkKey, KeyAt(pkKeys, uiFirst + ui, kOps.m_ucKeySize));
        // Times 0, 1, 2 and 3 cut from 1 to 2 leave two keys at 0 and 1. Tangents and other
        // derived values stay those of the uncut curve.
        pkKey->m_fTime -= fStart;
    }
    uiOutCount = uiTaken;
}

// Puts keys at both ends of a range, with the values the curve has there, so that a later cut
// begins and ends on the curve. Both the array and the count may be replaced.
void NiAnimationKey::InsertRangeBoundaryKeys(KeyContent eContent, KeyType eType, NiAnimationKey*& pkKeys,
                                             unsigned int& uiCount, float fStart, float fEnd)
{
    if (eContent == CONTENT_ROTATION && eType == KEY_EULER) {
        if (!pkKeys || uiCount == 0)
            return;
        NiEulerRotKey* pkKey = KeyArrayAt<NiEulerRotKey>(pkKeys, 0);
        for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis) {
            if (pkKey->m_auiNumKeys[uiAxis])
                InsertRangeBoundaryKeys(CONTENT_FLOAT, pkKey->GetType(uiAxis), pkKey->m_apkKeys[uiAxis],
                                        pkKey->m_auiNumKeys[uiAxis], fStart, fEnd);
            // The cached position may no longer fit the axis array, which can have grown.
            pkKey->m_auiLastIdx[uiAxis] = 0;
        }
        return;
    }
    // A single key at the start is constant over the range, so an end key would add nothing.
    if (uiCount == 1 && pkKeys && pkKeys->m_fTime == fStart)
        return;
    InsertKeyFunction pfnInsert = GetInsertKey(eContent, eType);
    if (!pfnInsert)
        return;
    // A time that already has a key is refused by the insertion function, so the results need no
    // check. The second call works on the array the first one left.
    pfnInsert(fStart, pkKeys, uiCount);
    pfnInsert(fEnd, pkKeys, uiCount);
}

void NiAnimationKey::ComputePositionFrame(float fRatio, NiAnimationKey* pkKey1, NiAnimationKey* pkKey2, KeyType eType,
                                          NiPoint3& kTangent, NiPoint3& kNormal, NiPoint3& kBinormal, float& fCurvature)
{
    // Stay zero if the type has no derivative function.
    NiPoint3 kD1(0.0f, 0.0f, 0.0f), kD2(0.0f, 0.0f, 0.0f);
    if (InterpolateFunction pfnD1 = GetInterpolateD1(CONTENT_POSITION, eType))
        pfnD1(fRatio, pkKey1, pkKey2, &kD1);
    if (InterpolateFunction pfnD2 = GetInterpolateD2(CONTENT_POSITION, eType))
        pfnD2(fRatio, pkKey1, pkKey2, &kD2);
    float d = kD1.Dot(kD1);
    // A curve that stands still has no direction; 0 then makes the tangent and the curvature zero
    // instead of dividing by zero.
    float k = d > 0.0f ? 1.0f / std::sqrt(d) : 0.0f;
    kTangent = kD1 * k;
    fCurvature = k * k * kD1.Cross(kD2).Length();
    if (std::fabs(fCurvature) > 1e-6f) {
        // The part of the second derivative at right angles to the first, scaled by d. D1 = (2, 0,
        // 0) and D2 = (1, 3, 0) give (4, 12, 0) - (4, 0, 0) = (0, 12, 0), which is normalized
        // below to (0, 1, 0).
        kNormal = kD2 * d - kD1 * kD1.Dot(kD2);
    } else {
        fCurvature = 0.0f;
        // On a straight stretch any vector at right angles will do. The first form would be zero
        // for a tangent along z, so that case uses the y and z components.
        if (std::fabs(kTangent.x) > 1e-6f || std::fabs(kTangent.y) > 1e-6f)
            kNormal = NiPoint3(kTangent.y, -kTangent.x, 0.0f);
        else
            kNormal = NiPoint3(0.0f, -kTangent.z, kTangent.y);
    }
    // With a zero tangent the normal is zero too and must not be divided by its length; the
    // binormal is then zero as well.
    float fLength = kNormal.Length();
    if (fLength > 0.0f)
        kNormal = kNormal * (1.0f / fLength);
    kBinormal = kTangent.Cross(kNormal);
}

float NiAnimationKey::GetDefaultFloat()
{
    return g_fDefaultFloat;
}
NiPoint3 NiAnimationKey::GetDefaultPosition()
{
    return g_kDefaultPosition;
}
NiQuaternion NiAnimationKey::GetDefaultRotation()
{
    return g_kDefaultRotation;
}
NiColorA NiAnimationKey::GetDefaultColor()
{
    return g_kDefaultColor;
}
bool NiAnimationKey::GetDefaultBool()
{
    return g_bDefaultBool;
}
// Changes the value for the whole program. Channels without keys show it from their next clamped
// lookup on, as nothing keeps a copy per channel.
void NiAnimationKey::SetDefaultFloat(float fValue)
{
    g_fDefaultFloat = fValue;
}
void NiAnimationKey::SetDefaultPosition(const NiPoint3& kValue)
{
    g_kDefaultPosition = kValue;
}
void NiAnimationKey::SetDefaultRotation(const NiQuaternion& kValue)
{
    g_kDefaultRotation = kValue;
}
void NiAnimationKey::SetDefaultColor(const NiColorA& kValue)
{
    g_kDefaultColor = kValue;
}
void NiAnimationKey::SetDefaultBool(bool bValue)
{
    g_bDefaultBool = bValue;
}

// Frees the axis arrays and leaves the key with empty axes, so it can be called again or the key
// filled anew. The type is cleared after the deletion because DeleteKeys needs it.
void NiEulerRotKey::ReleaseEulerAxes()
{
    for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis) {
        if (m_apkKeys[uiAxis])
            NiAnimationKey::DeleteKeys(m_apkKeys[uiAxis], NiAnimationKey::CONTENT_FLOAT, GetType(uiAxis));
        m_apkKeys[uiAxis] = nullptr;
        m_auiNumKeys[uiAxis] = 0;
        m_aeType[uiAxis] = 0;
        m_auiLastIdx[uiAxis] = 0;
    }
}

// Takes over the given arrays without copying them. They must not be the ones the key already
// holds, since those are released first.
void NiEulerRotKey::InitEulerKey(const unsigned int auiNumKeys[3], const KeyType aeTypes[3],
                                 NiAnimationKey* const apkKeys[3])
{
    ReleaseEulerAxes();
    for (unsigned int uiAxis = 0; uiAxis < 3; ++uiAxis) {
        // An axis counts as filled only with both an array and a count; otherwise count and key
        // size are stored as 0.
        bool bKeys = apkKeys[uiAxis] && auiNumKeys[uiAxis];
        m_apkKeys[uiAxis] = apkKeys[uiAxis];
        m_auiNumKeys[uiAxis] = bKeys ? auiNumKeys[uiAxis] : 0;
        m_aeType[uiAxis] = aeTypes[uiAxis];
        m_aucKeySize[uiAxis] = bKeys ? NiAnimationKey::GetKeySize(CONTENT_FLOAT, aeTypes[uiAxis]) : 0;
        m_auiLastIdx[uiAxis] = 0;
    }
}

void NiEulerRotKey::SetEulerAxisKeys(unsigned int uiAxis, NiAnimationKey* pkKeys, unsigned int uiCount, KeyType eType)
{
    if (uiAxis >= 3)
        return;
    // Passing the array the axis already holds changes its count or type without freeing it. Any
    // other array held until now is deleted with its old type, so this must come before the type
    // is overwritten.
    if (m_apkKeys[uiAxis] && m_apkKeys[uiAxis] != pkKeys)
        NiAnimationKey::DeleteKeys(m_apkKeys[uiAxis], CONTENT_FLOAT, GetType(uiAxis));
    bool bKeys = pkKeys && uiCount;
    m_apkKeys[uiAxis] = pkKeys;
    m_auiNumKeys[uiAxis] = bKeys ? uiCount : 0;
    m_aeType[uiAxis] = eType;
    m_aucKeySize[uiAxis] = bKeys ? NiAnimationKey::GetKeySize(CONTENT_FLOAT, eType) : 0;
    m_auiLastIdx[uiAxis] = 0;
}
