#pragma once
// Animation keys: a time and a value of one content (float, position, rotation, colour, bool)
// and, by key type, the extra data of its interpolation (tangents, tension/continuity/bias,
// derived coefficients or intermediate quaternions).
//
// A key array is one block from NiAllocBytes: the u32 key count just before the first key,
// then the keys at a fixed stride (the kind's key size). Code that holds keys keeps the array,
// the count, the key type and the key size, and handles the array through the process-wide
// operation table, one row per kind (content x 6 + type). A row exists for the 21 registered
// kinds only; IsKindRegistered tells a caller (a file's key type) whether one does.
//
// Derived fields are never stored in files: PrepareKeys computes them after loading and after
// every insertion.

#include "engine/system/NiColor.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiQuaternion.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class NiObjectStream;

class NiAnimationKey
{
public:
    enum KeyContent : unsigned int
    {
        CONTENT_FLOAT = 0,
        CONTENT_POSITION = 1,
        CONTENT_ROTATION = 2,
        CONTENT_COLOR = 3,
        CONTENT_UNUSED = 4,
        CONTENT_BOOL = 5,
        CONTENT_COUNT = 6,
        // Reported for a channel that has no content.
        CONTENT_NONE = 6
    };
    enum KeyType : unsigned int
    {
        KEY_NONE = 0,
        KEY_LINEAR = 1,
        KEY_BEZIER = 2,
        KEY_TCB = 3,
        KEY_EULER = 4,
        KEY_STEP = 5,
        KEY_TYPE_COUNT = 6
    };
    static constexpr unsigned int KIND_COUNT = 36;

    typedef NiAnimationKey* (*CreateArrayFunction)(unsigned int uiCount);
    typedef void (*DeleteArrayFunction)(NiAnimationKey* pkKeys);
    typedef void (*CopyKeyFunction)(NiAnimationKey* pkDest, const NiAnimationKey* pkSource);
    typedef bool (*IsKeyEqualFunction)(const NiAnimationKey* pkA, const NiAnimationKey* pkB);
    // Null for no keys; a short or oversized record, or an array that cannot be allocated,
    // also fails the stream.
    typedef NiAnimationKey* (*LoadKeysFunction)(NiObjectStream& kStream, unsigned int uiCount);
    typedef void (*SaveKeysFunction)(NiObjectStream& kStream, NiAnimationKey* pkKeys, unsigned int uiCount);
    typedef bool (*InsertKeyFunction)(float fTime, NiAnimationKey*& pkKeys, unsigned int& uiCount);
    typedef void (*PrepareKeysFunction)(NiAnimationKey* pkKeys, unsigned int uiCount, uint8_t ucKeySize);
    // The value between two keys at a ratio into the output of the content's value type (bool
    // for bool keys). The Euler kind takes the time and its single key as the first key.
    typedef void (*InterpolateFunction)(float fRatio, NiAnimationKey* pkKey1, NiAnimationKey* pkKey2, void* pvResult);
    typedef float (*CurvatureFunction)(NiAnimationKey* pkKeys, unsigned int uiCount);

    struct Ops
    {
        uint8_t m_ucKeySize = 0;
        CreateArrayFunction m_pfnCreateArray = nullptr;
        DeleteArrayFunction m_pfnDeleteArray = nullptr;
        CopyKeyFunction m_pfnCopyKey = nullptr;
        IsKeyEqualFunction m_pfnIsKeyEqual = nullptr;
        LoadKeysFunction m_pfnLoadKeys = nullptr;
        SaveKeysFunction m_pfnSaveKeys = nullptr;
        InsertKeyFunction m_pfnInsertKey = nullptr;
        PrepareKeysFunction m_pfnPrepareKeys = nullptr;
        InterpolateFunction m_pfnInterpolate = nullptr;
        InterpolateFunction m_pfnInterpolateD1 = nullptr;
        InterpolateFunction m_pfnInterpolateD2 = nullptr;
        CurvatureFunction m_pfnComputeMaxCurvature = nullptr;
        // Bytes of one key record in a file (the least, for the Euler kind).
        uint8_t m_ucRecordSize = 0;
    };

    float m_fTime = 0.0f;

    float GetTime() const { return m_fTime; }
    void SetTime(float fTime) { m_fTime = fTime; }

    static unsigned int KindIndex(KeyContent eContent, KeyType eType)
    {
        return static_cast<unsigned int>(eContent) * 6u + static_cast<unsigned int>(eType);
    }
    // Whether a row exists for the kind; any content or type out of range answers false.
    static bool IsKindRegistered(unsigned int uiContent, unsigned int uiType);
    // The row of a kind index below KIND_COUNT (an empty row for unregistered kinds).
    static Ops& GetOps(unsigned int uiKind);
    static Ops& GetOps(KeyContent eContent, KeyType eType) { return GetOps(KindIndex(eContent, eType)); }

#define NI_KEY_OP_ACCESSORS(Name, Type, Member)                                                                        \
    static Type Get##Name(unsigned int uiKind)                                                                         \
    {                                                                                                                  \
        return GetOps(uiKind).Member;                                                                                  \
    }                                                                                                                  \
    static Type Get##Name(KeyContent eContent, KeyType eType)                                                          \
    {                                                                                                                  \
        return GetOps(eContent, eType).Member;                                                                         \
    }                                                                                                                  \
    static void Set##Name(KeyContent eContent, KeyType eType, Type kValue)                                             \
    {                                                                                                                  \
        GetOps(eContent, eType).Member = kValue;                                                                       \
    }
    // GetKeySize, GetCreateArray, GetDeleteArray, GetCopyKey, GetIsKeyEqual, GetLoadKeys,
    // GetSaveKeys, GetInsertKey, GetPrepareKeys, GetInterpolate, GetInterpolateD1,
    // GetInterpolateD2 and GetComputeMaxCurvature, by kind index or by (content, type), and
    // their setters.
    NI_KEY_OP_ACCESSORS(KeySize, uint8_t, m_ucKeySize)
    NI_KEY_OP_ACCESSORS(CreateArray, CreateArrayFunction, m_pfnCreateArray)
    NI_KEY_OP_ACCESSORS(DeleteArray, DeleteArrayFunction, m_pfnDeleteArray)
    NI_KEY_OP_ACCESSORS(CopyKey, CopyKeyFunction, m_pfnCopyKey)
    NI_KEY_OP_ACCESSORS(IsKeyEqual, IsKeyEqualFunction, m_pfnIsKeyEqual)
    NI_KEY_OP_ACCESSORS(LoadKeys, LoadKeysFunction, m_pfnLoadKeys)
    NI_KEY_OP_ACCESSORS(SaveKeys, SaveKeysFunction, m_pfnSaveKeys)
    NI_KEY_OP_ACCESSORS(InsertKey, InsertKeyFunction, m_pfnInsertKey)
    NI_KEY_OP_ACCESSORS(PrepareKeys, PrepareKeysFunction, m_pfnPrepareKeys)
    NI_KEY_OP_ACCESSORS(Interpolate, InterpolateFunction, m_pfnInterpolate)
    NI_KEY_OP_ACCESSORS(InterpolateD1, InterpolateFunction, m_pfnInterpolateD1)
    NI_KEY_OP_ACCESSORS(InterpolateD2, InterpolateFunction, m_pfnInterpolateD2)
    NI_KEY_OP_ACCESSORS(ComputeMaxCurvature, CurvatureFunction, m_pfnComputeMaxCurvature)
#undef NI_KEY_OP_ACCESSORS

    static NiAnimationKey* KeyAt(NiAnimationKey* pkKeys, unsigned int uiIndex, uint8_t ucKeySize)
    {
        return reinterpret_cast<NiAnimationKey*>(reinterpret_cast<char*>(pkKeys) + uiIndex * ucKeySize);
    }
    static const NiAnimationKey* KeyAt(const NiAnimationKey* pkKeys, unsigned int uiIndex, uint8_t ucKeySize)
    {
        return reinterpret_cast<const NiAnimationKey*>(reinterpret_cast<const char*>(pkKeys) + uiIndex * ucKeySize);
    }
    // The cached search of every value look-up (two keys at least): true when keys i and j
    // bracket the time, false when it is past the last key (i the last one). The search starts
    // at uiLastIndex (from the first key when the time lies before it) and stores where it ended.
    static NI_HOT_INLINE bool FindPair(float fTime, NiAnimationKey* pkKeys, unsigned int uiCount,
                                       unsigned int& uiLastIndex, uint8_t ucKeySize, unsigned int& i, unsigned int& j)
    {
        i = uiLastIndex < uiCount ? uiLastIndex : 0;
        if (fTime < KeyAt(pkKeys, i, ucKeySize)->m_fTime)
            i = 0;
        j = i + 1;
        while (j < uiCount && KeyAt(pkKeys, j, ucKeySize)->m_fTime < fTime) {
            i = j;
            ++j;
        }
        if (j >= uiCount) {
            uiLastIndex = i = uiCount - 1;
            return false;
        }
        uiLastIndex = i;
        return true;
    }
    // The look-ups of linear rotation and position keys, the kinds of every bone update, inline:
    // the value RotValueAt and PosValueAt give, while the table's rows hold the engine's own
    // linear interpolation. False (nothing written) for another kind, fewer than two keys or a
    // replaced row.
    static bool LinearRotValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                 unsigned int& uiLastIndex, uint8_t ucKeySize, NiQuaternion& kValue);
    static bool LinearPosValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                 unsigned int& uiLastIndex, uint8_t ucKeySize, NiPoint3& kValue);
    // Where the table keeps the two linear interpolations, and the engine's own functions.
    static const InterpolateFunction* ms_ppfnLinearRotRow;
    static const InterpolateFunction* ms_ppfnLinearPosRow;
    static const InterpolateFunction ms_pfnOwnLinearRot;
    static const InterpolateFunction ms_pfnOwnLinearPos;
    // Whether the table's rows of linear rotation and position keys hold the engine's own
    // interpolation (the inline look-ups give its values only then).
    static bool OwnLinearRows()
    {
        return ms_ppfnLinearRotRow && *ms_ppfnLinearRotRow == ms_pfnOwnLinearRot && ms_ppfnLinearPosRow &&
               *ms_ppfnLinearPosRow == ms_pfnOwnLinearPos;
    }

    // The count stored in front of an array (0 for null).
    static unsigned int GetArrayCount(const NiAnimationKey* pkKeys);

    // Frees an array of the kind (the Euler kind's axes too); nothing for null.
    static void DeleteKeys(NiAnimationKey* pkKeys, KeyContent eContent, KeyType eType);
    // A new array holding copies of the keys; null for no keys.
    static NiAnimationKey* CopyKeys(const NiAnimationKey* pkKeys, unsigned int uiCount, KeyContent eContent,
                                    KeyType eType);
    // Reads a channel's key type (when uiCount is not 0) and its records. A type whose kind is
    // not registered for the content, or a kind that holds no keys given a count, fails the
    // stream; the none kind leaves the channel empty.
    static NiAnimationKey* LoadChannel(NiObjectStream& kStream, KeyContent eContent, unsigned int& uiCount,
                                       KeyType& eType, uint8_t& ucKeySize);
    // Writes the count, the type when there are keys, and the records.
    static void SaveChannel(NiObjectStream& kStream, KeyContent eContent, NiAnimationKey* pkKeys, unsigned int uiCount,
                            KeyType eType);
    // Equal counts, types and keys.
    static bool AreChannelsEqual(KeyContent eContent, const NiAnimationKey* pkA, unsigned int uiCountA, KeyType eTypeA,
                                 const NiAnimationKey* pkB, unsigned int uiCountB, KeyType eTypeB);

    // Values at a time with the caller's cached index (arrays of at least one key).
    static float FloatValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                              unsigned int& uiLastIndex, uint8_t ucKeySize);
    static NiPoint3 PosValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                               unsigned int& uiLastIndex, uint8_t ucKeySize);
    static NiQuaternion RotValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                   unsigned int& uiLastIndex, uint8_t ucKeySize);
    static NiColorA ColorValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                 unsigned int& uiLastIndex, uint8_t ucKeySize);
    static bool BoolValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                            unsigned int& uiLastIndex, uint8_t ucKeySize);
    // The same clamped to the first and last keys, the default value without keys.
    static float FloatValueAtClamped(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                     uint8_t ucKeySize);
    static NiPoint3 PosValueAtClamped(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                      uint8_t ucKeySize);
    static NiQuaternion RotValueAtClamped(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                          uint8_t ucKeySize);
    static NiColorA ColorValueAtClamped(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                        uint8_t ucKeySize);
    static bool BoolValueAtClamped(float fTime, NiAnimationKey* pkKeys, KeyType eType, unsigned int uiCount,
                                   uint8_t ucKeySize);

    // The first position whose key time is not below fTime; false when a key has that time.
    static bool FindInsertPosition(float fTime, const NiAnimationKey* pkKeys, unsigned int uiCount,
                                   unsigned int& uiIndex, uint8_t ucKeySize);
    // Copies of the keys from fStart to fEnd, their times made relative to fStart.
    static void CutKeysToRange(KeyContent eContent, KeyType eType, NiAnimationKey* pkKeys, unsigned int uiCount,
                               float fStart, float fEnd, NiAnimationKey*& pkOut, unsigned int& uiOutCount);
    static void NiKeysCopyRange(KeyContent eContent, KeyType eType, NiAnimationKey* pkKeys, unsigned int uiCount,
                                float fStart, float fEnd, NiAnimationKey*& pkOut, unsigned int& uiOutCount)
    {
        CutKeysToRange(eContent, eType, pkKeys, uiCount, fStart, fEnd, pkOut, uiOutCount);
    }
    // Keys at fStart and fEnd that keep the curve (nothing for one key at fStart).
    static void InsertRangeBoundaryKeys(KeyContent eContent, KeyType eType, NiAnimationKey*& pkKeys,
                                        unsigned int& uiCount, float fStart, float fEnd);

    // Tangent, normal, binormal and curvature of a position curve at a ratio of a segment.
    static void ComputePositionFrame(float fRatio, NiAnimationKey* pkKey1, NiAnimationKey* pkKey2, KeyType eType,
                                     NiPoint3& kTangent, NiPoint3& kNormal, NiPoint3& kBinormal, float& fCurvature);

    // The values of an array without keys.
    static float GetDefaultFloat();
    static NiPoint3 GetDefaultPosition();
    static NiQuaternion GetDefaultRotation();
    static NiColorA GetDefaultColor();
    static bool GetDefaultBool();
    static void SetDefaultFloat(float fValue);
    static void SetDefaultPosition(const NiPoint3& kValue);
    static void SetDefaultRotation(const NiQuaternion& kValue);
    static void SetDefaultColor(const NiColorA& kValue);
    static void SetDefaultBool(bool bValue);
};

// The operation table's row of one kind.
typedef NiAnimationKey::Ops NiKeyOps;

// Float keys.
struct NiFloatKey : NiAnimationKey
{
    float m_fValue = 0.0f;
    float GetValue() const { return m_fValue; }
    void SetValue(float fValue) { m_fValue = fValue; }
};
typedef NiFloatKey NiLinFloatKey;
typedef NiFloatKey NiStepFloatKey;
struct NiBezFloatKey : NiFloatKey
{
    float m_fInTan = 0.0f;
    float m_fOutTan = 0.0f;
    float GetInTan() const { return m_fInTan; }
    void SetInTan(float fTan) { m_fInTan = fTan; }
    float GetOutTan() const { return m_fOutTan; }
    void SetOutTan(float fTan) { m_fOutTan = fTan; }
};
struct NiTCBFloatKey : NiFloatKey
{
    float m_fTension = 0.0f;
    float m_fContinuity = 0.0f;
    float m_fBias = 0.0f;
    float m_fInTan = 0.0f;
    float m_fOutTan = 0.0f;
    float GetTension() const { return m_fTension; }
    void SetTension(float f) { m_fTension = f; }
    float GetContinuity() const { return m_fContinuity; }
    void SetContinuity(float f) { m_fContinuity = f; }
    float GetBias() const { return m_fBias; }
    void SetBias(float f) { m_fBias = f; }
};

// Position keys.
struct NiPosKey : NiAnimationKey
{
    NiPoint3 m_kPos;
    const NiPoint3& GetPos() const { return m_kPos; }
    void SetPos(const NiPoint3& kPos) { m_kPos = kPos; }
};
typedef NiPosKey NiLinPosKey;
typedef NiPosKey NiStepPosKey;
struct NiBezPosKey : NiPosKey
{
    NiPoint3 m_kInTan;
    NiPoint3 m_kOutTan;
    NiPoint3 m_kA;
    NiPoint3 m_kB;
    const NiPoint3& GetInTan() const { return m_kInTan; }
    void SetInTan(const NiPoint3& kTan) { m_kInTan = kTan; }
    const NiPoint3& GetOutTan() const { return m_kOutTan; }
    void SetOutTan(const NiPoint3& kTan) { m_kOutTan = kTan; }
};
struct NiTCBPosKey : NiPosKey
{
    float m_fTension = 0.0f;
    float m_fContinuity = 0.0f;
    float m_fBias = 0.0f;
    NiPoint3 m_kInTan;
    NiPoint3 m_kOutTan;
    NiPoint3 m_kA;
    NiPoint3 m_kB;
    float GetTension() const { return m_fTension; }
    void SetTension(float f) { m_fTension = f; }
    float GetContinuity() const { return m_fContinuity; }
    void SetContinuity(float f) { m_fContinuity = f; }
    float GetBias() const { return m_fBias; }
    void SetBias(float f) { m_fBias = f; }
};

// Rotation keys (created with all quaternion components 0).
struct NiRotKey : NiAnimationKey
{
    NiQuaternion m_kQuat;
    const NiQuaternion& GetQuaternion() const { return m_kQuat; }
    void SetQuaternion(const NiQuaternion& kQuat) { m_kQuat = kQuat; }
};
typedef NiRotKey NiLinRotKey;
typedef NiRotKey NiStepRotKey;
struct NiBezRotKey : NiRotKey
{
    NiQuaternion m_kIntQuat;
};
struct NiTCBRotKey : NiRotKey
{
    float m_fTension = 0.0f;
    float m_fContinuity = 0.0f;
    float m_fBias = 0.0f;
    NiQuaternion m_kOutQuat;
    NiQuaternion m_kInQuat;
    float GetTension() const { return m_fTension; }
    void SetTension(float f) { m_fTension = f; }
    float GetContinuity() const { return m_fContinuity; }
    void SetContinuity(float f) { m_fContinuity = f; }
    float GetBias() const { return m_fBias; }
    void SetBias(float f) { m_fBias = f; }
};
// One key holding three float key arrays: the angles about X, Y and Z (radians).
struct NiEulerRotKey : NiRotKey
{
    unsigned int m_auiNumKeys[3] = {0, 0, 0};
    unsigned int m_aeType[3] = {0, 0, 0};
    uint8_t m_aucKeySize[3] = {0, 0, 0};
    NiAnimationKey* m_apkKeys[3] = {nullptr, nullptr, nullptr};
    unsigned int m_auiLastIdx[3] = {0, 0, 0};

    // Frees each axis array and empties the axis.
    void ReleaseEulerAxes();
    // Releases the axes, then takes the arrays (owned from now on).
    void InitEulerKey(const unsigned int auiNumKeys[3], const KeyType aeTypes[3], NiAnimationKey* const apkKeys[3]);
    // Deletes the axis's old array first.
    void SetEulerAxisKeys(unsigned int uiAxis, NiAnimationKey* pkKeys, unsigned int uiCount, KeyType eType);
    unsigned int GetNumKeys(unsigned int uiAxis) const { return m_auiNumKeys[uiAxis]; }
    KeyType GetType(unsigned int uiAxis) const { return static_cast<KeyType>(m_aeType[uiAxis]); }
    NiAnimationKey* GetKeys(unsigned int uiAxis) const { return m_apkKeys[uiAxis]; }
};

struct NiColorKey : NiAnimationKey
{
    NiColorA m_kColor;
    const NiColorA& GetColor() const { return m_kColor; }
    void SetColor(const NiColorA& kColor) { m_kColor = kColor; }
};
typedef NiColorKey NiLinColorKey;
typedef NiColorKey NiStepColorKey;

struct NiBoolKey : NiAnimationKey
{
    uint8_t m_ucBool = 0;
    bool GetBool() const { return m_ucBool != 0; }
    void SetBool(bool bValue) { m_ucBool = bValue ? 1 : 0; }
};
typedef NiBoolKey NiStepBoolKey;

static_assert(sizeof(NiFloatKey) == 8 && sizeof(NiBezFloatKey) == 16 && sizeof(NiTCBFloatKey) == 28);
static_assert(sizeof(NiPosKey) == 16 && sizeof(NiBezPosKey) == 64 && sizeof(NiTCBPosKey) == 76);
static_assert(sizeof(NiRotKey) == 20 && sizeof(NiBezRotKey) == 36 && sizeof(NiTCBRotKey) == 64);
static_assert(sizeof(NiColorKey) == 20 && sizeof(NiBoolKey) == 8);

// The bracketing pair's ratio, or the single key that gives the value (past the end, or two
// keys at one time: the later holds). Shared by the inline linear look-ups.
template <class K>
NI_HOT_INLINE const K* NiLinearKeyPair(float fTime, NiAnimationKey* pkKeys, unsigned int uiCount,
                                       unsigned int& uiLastIndex, uint8_t ucKeySize, const K*& pkNext, float& fRatio)
{
    unsigned int i, j;
    if (!NiAnimationKey::FindPair(fTime, pkKeys, uiCount, uiLastIndex, ucKeySize, i, j)) {
        pkNext = nullptr;
        return static_cast<const K*>(NiAnimationKey::KeyAt(pkKeys, i, ucKeySize));
    }
    const K* pkI = static_cast<const K*>(NiAnimationKey::KeyAt(pkKeys, i, ucKeySize));
    pkNext = static_cast<const K*>(NiAnimationKey::KeyAt(pkKeys, j, ucKeySize));
    const float fSpan = pkNext->m_fTime - pkI->m_fTime;
    if (fSpan == 0.0f) {
        const K* pkLater = pkNext;
        pkNext = nullptr;
        return pkLater;
    }
    fRatio = (fTime - pkI->m_fTime) / fSpan;
    return pkI;
}

// The value of linear keys of kind K (its member pmValue): the key's own past the end or at a
// repeated time, else kMix(this value, the next, ratio). False while the table's row is not the
// engine's own.
template <class K, class V, class Mix>
NI_HOT_INLINE bool NiLinearValueAt(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                                   unsigned int uiCount, unsigned int& uiLastIndex, uint8_t ucKeySize,
                                   const NiAnimationKey::InterpolateFunction* ppfnRow,
                                   NiAnimationKey::InterpolateFunction pfnOwn, V K::*pmValue, V& kValue, Mix kMix)
{
    if (eType != NiAnimationKey::KEY_LINEAR || uiCount < 2 || !ppfnRow || *ppfnRow != pfnOwn)
        return false;
    const K* pkNext = nullptr;
    float fRatio = 0.0f;
    const K* pkKey = NiLinearKeyPair(fTime, pkKeys, uiCount, uiLastIndex, ucKeySize, pkNext, fRatio);
    kValue = pkNext ? kMix(pkKey->*pmValue, pkNext->*pmValue, fRatio) : pkKey->*pmValue;
    return true;
}

// The two mixes, as types whose call is forced inline (a lambda's is left to the compiler, which
// kept the Slerp out of line in the bone loops).
struct NiLinearRotMix
{
    NI_HOT_INLINE NiQuaternion operator()(const NiQuaternion& kA, const NiQuaternion& kB, float fRatio) const
    {
        return NiQuaternion::Slerp(fRatio, kA, kB);
    }
};

struct NiLinearPosMix
{
    NI_HOT_INLINE NiPoint3 operator()(const NiPoint3& kA, const NiPoint3& kB, float fRatio) const
    {
        return kA * (1.0f - fRatio) + kB * fRatio;
    }
};

#if defined(__SSE2__)
// The linear look-ups and the fast slerp with each vector in one register, for the bone loops
// that keep whole values in registers: lane by lane the same operations in the same order as
// LinearPosValueAt (x, y, z in lanes 0 to 2), LinearRotValueAt (w, x, y, z) and NiQuaternion's
// Dot, FastNormalize and Slerp, so the values are the same to the bit. The caller checks that
// the keys are linear, two at least, and the table's row the engine's own.

// w p + x p + y p + z p summed in that order, as Dot does.
NI_HOT_INLINE float NiPackedDot(__m128 kA, __m128 kB)
{
    const __m128 kP = _mm_mul_ps(kA, kB);
    __m128 kSum = _mm_add_ss(kP, _mm_shuffle_ps(kP, kP, _MM_SHUFFLE(1, 1, 1, 1)));
    kSum = _mm_add_ss(kSum, _mm_movehl_ps(kP, kP));
    kSum = _mm_add_ss(kSum, _mm_shuffle_ps(kP, kP, _MM_SHUFFLE(3, 3, 3, 3)));
    return _mm_cvtss_f32(kSum);
}

NI_HOT_INLINE __m128 NiPackedFastNormalize(__m128 kQ)
{
    const float m0 = NiQuaternion::FAST_NORMALIZE_M0;
    const float c0 = NiQuaternion::FAST_NORMALIZE_C0;
    const float c1 = NiQuaternion::FAST_NORMALIZE_C1;
    const float m = NiPackedDot(kQ, kQ);
    float s = c0 + c1 * (m - m0);
    if (m <= NiQuaternion::FAST_NORMALIZE_REFINE1) {
        s = s * (c0 + c1 * (m * s * s - m0));
        if (m <= NiQuaternion::FAST_NORMALIZE_REFINE2)
            s = s * (c0 + c1 * (m * s * s - m0));
    }
    return _mm_mul_ps(kQ, _mm_set1_ps(s));
}

NI_HOT_INLINE __m128 NiPackedSlerp(float fT, __m128 kP, __m128 kQ)
{
    const float fDot = NiPackedDot(kP, kQ);
    const float fBase = 1.0f - NiQuaternion::SLERP_DOT_FACTOR * fDot;
    const float fK = fBase * fBase * NiQuaternion::SLERP_WEIGHT;
    float fBent;
    if (fT <= 0.5f) {
        fBent = fT * (1.0f + fK * (fT * (2.0f * fT - 3.0f) + 1.0f));
    } else {
        const float fU = 1.0f - fT;
        fBent = 1.0f - fU * (1.0f + fK * (fU * (2.0f * fU - 3.0f) + 1.0f));
    }
    return NiPackedFastNormalize(_mm_add_ps(kP, _mm_mul_ps(_mm_sub_ps(kQ, kP), _mm_set1_ps(fBent))));
}

// A position key read whole (time, x, y, z: its 16 bytes, never past it); the value's lanes
// move down to 0 to 2 once the mix is done.
NI_HOT_INLINE __m128 NiPackedPosKey(const NiPosKey* pkKey)
{
    static_assert(sizeof(NiPosKey) == 4 * sizeof(float), "time and three floats");
    return _mm_loadu_ps(reinterpret_cast<const float*>(pkKey));
}

NI_HOT_INLINE __m128 NiPackedLinearPos(float fTime, NiAnimationKey* pkKeys, unsigned int uiCount,
                                       unsigned int& uiLastIndex, uint8_t ucKeySize)
{
    const NiPosKey* pkNext = nullptr;
    float fRatio = 0.0f;
    const NiPosKey* pkKey = NiLinearKeyPair(fTime, pkKeys, uiCount, uiLastIndex, ucKeySize, pkNext, fRatio);
    __m128 kValue = NiPackedPosKey(pkKey);
    if (pkNext)
        kValue = _mm_add_ps(_mm_mul_ps(kValue, _mm_set1_ps(1.0f - fRatio)),
                            _mm_mul_ps(NiPackedPosKey(pkNext), _mm_set1_ps(fRatio)));
    return _mm_shuffle_ps(kValue, kValue, _MM_SHUFFLE(3, 3, 2, 1));
}

NI_HOT_INLINE __m128 NiPackedLinearRot(float fTime, NiAnimationKey* pkKeys, unsigned int uiCount,
                                       unsigned int& uiLastIndex, uint8_t ucKeySize)
{
    const NiRotKey* pkNext = nullptr;
    float fRatio = 0.0f;
    const NiRotKey* pkKey = NiLinearKeyPair(fTime, pkKeys, uiCount, uiLastIndex, ucKeySize, pkNext, fRatio);
    const __m128 kValue = _mm_loadu_ps(&pkKey->m_kQuat.w);
    return pkNext ? NiPackedSlerp(fRatio, kValue, _mm_loadu_ps(&pkNext->m_kQuat.w)) : kValue;
}
#endif

NI_HOT_INLINE bool NiAnimationKey::LinearRotValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType,
                                                    unsigned int uiCount, unsigned int& uiLastIndex, uint8_t ucKeySize,
                                                    NiQuaternion& kValue)
{
    return NiLinearValueAt<NiRotKey>(fTime, pkKeys, eType, uiCount, uiLastIndex, ucKeySize, ms_ppfnLinearRotRow,
                                     ms_pfnOwnLinearRot, &NiRotKey::m_kQuat, kValue, NiLinearRotMix());
}

NI_HOT_INLINE bool NiAnimationKey::LinearPosValueAt(float fTime, NiAnimationKey* pkKeys, KeyType eType,
                                                    unsigned int uiCount, unsigned int& uiLastIndex, uint8_t ucKeySize,
                                                    NiPoint3& kValue)
{
    return NiLinearValueAt<NiPosKey>(fTime, pkKeys, eType, uiCount, uiLastIndex, ucKeySize, ms_ppfnLinearPosRow,
                                     ms_pfnOwnLinearPos, &NiPosKey::m_kPos, kValue, NiLinearPosMix());
}
