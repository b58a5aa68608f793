#pragma once
// The numbers that rise from a unit when it is hit or healed, with an optional word label cut from
// the same interface atlas. Each is one set of screen quads placed every frame at the projected
// position of a node of the unit's character; it rises for a second on the resource cache's clock,
// fades out over its last 30 % and is then deleted. Main thread only.

#include "engine/scene/NiScreenElements.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiTexture.h"

#include <cstdint>
#include <map>
#include <string>

class KvModelBase;
class NiCamera;

// Screen size of a label kind, in units of the number's scale, and its texel rectangle in the atlas.
struct KvPopupLabel
{
    float m_fWidth;
    float m_fHeight;
    float m_fU;
    float m_fV;
    float m_fDu;
    float m_fDv;
};
// Kinds 1 to 7; any other kind a label of zero size. The colour row moves kind 1 along the atlas.
KvPopupLabel GetPopupLabel(int iKind, int iColorRow);

class KvPopupNumber : public NiMemObject
{
public:
    static constexpr float LIFETIME = 1.0f;
    static constexpr float FADE_START = 0.7f;
    static constexpr float MAX_DISTANCE = 3000.0f;
    static constexpr float ATLAS_SIZE = 512.0f;
    static constexpr float DIGIT_DU = 0.0986133f;
    static constexpr float DIGIT_DV = 0.0821777f;

    KvPopupNumber(int iValue, int iColorRow, int iLabelKind, float fStartTime);
    ~KvPopupNumber();
    KvPopupNumber(const KvPopupNumber&) = delete;
    KvPopupNumber& operator=(const KvPopupNumber&) = delete;

    // The quads of the digits (most significant on the left, centred) and of the label above them.
    bool Build(NiTexture* pkTexture, float fScale);
    // One frame: follows the anchor, projects, rises and fades. False once the number is finished
    // or removed.
    bool Update(NiCamera* pkCamera, float fTime, float fDelta);

    int m_iId;
    int m_iValue;
    int m_iColorRow;
    int m_iLabelKind;
    float m_fOffsetX;
    float m_fOffsetY;
    NiPoint3 m_kPosition;
    int m_iAnchorModelId;
    std::string m_kAnchorNode;
    float m_fStartTime;
    float m_fEndTime;
    uint8_t m_ucVisible;
    uint8_t m_ucRemoved;
    NiScreenElementsPtr m_spGeometry;
};

class KvPopupNumberManager : public NiMemObject
{
public:
    static constexpr int LAST_ID = 2147483640;

    static KvPopupNumberManager* GetInstance();
    static void DestroyInstance();

    virtual ~KvPopupNumberManager();

    bool Initialize(const char* pcAtlasPath);
    int CreateNumber(int iValue, float fScale, int iColorRow, int iLabelKind);
    bool AttachToNode(int iId, int iModelId, const char* pcNodeName);
    KvPopupNumber* Find(int iId) const;
    bool Remove(int iId);
    bool SetPosition(int iId, const NiPoint3* pkPosition);
    void Draw(NiCamera* pkCamera, float fTime, float fDelta);

    NiTexture* GetTexture() const { return m_spTexture; }
    size_t GetNumberCount() const { return m_kNumbers.size(); }
    int GetLastId() const { return m_iLastId; }
    void SetLastId(int iId) { m_iLastId = iId; }

private:
    KvPopupNumberManager() = default;

    int m_iLastId = 0;
    KvModelBase* m_pkHolder = nullptr;
    NiTexturePtr m_spTexture;
    std::map<int, KvPopupNumber*> m_kNumbers;

    static KvPopupNumberManager* ms_pkInstance;
};
