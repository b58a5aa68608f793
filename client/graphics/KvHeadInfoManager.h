#pragma once
// The owner of every head information of the client. Game code holds an id handed out by Create
// and drives the object through the setters here; the objects are models of the field's world
// renderer, which places and draws them, and Update runs their gauge animation and deletes the
// removed ones. Ids run 1 .. LAST_ID and start again at 1; 0 and negative ids are "no object".

#include "client/graphics/Kv3dHeadInfo.h"
#include "client/graphics/KvFontString.h"
#include "client/graphics/KvModelBase.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObject.h"

#include <cstdint>
#include <map>

class KvWorldRenderer;
class NiPoint3;

class KvHeadInfoManager : public NiMemObject
{
public:
    static constexpr int LAST_ID = 0x7FFFFFF8;
    static constexpr float DEFAULT_DRAW_DISTANCE = 3000.0f;
    static constexpr float VALUE_SECONDS = 0.6f;

    // Null when the manager cannot be made.
    static KvHeadInfoManager* GetInstance();
    static void DestroyInstance();
    // The instance if there is one; never makes it.
    static KvHeadInfoManager* PeekInstance() { return ms_pkInstance; }

    KvHeadInfoManager(const KvHeadInfoManager&) = delete;
    KvHeadInfoManager& operator=(const KvHeadInfoManager&) = delete;
    virtual ~KvHeadInfoManager();

    bool Initialize(KvWorldRenderer* pkRenderer, uint8_t bPickEnabled, const char* pcPlatePath, int iFontSize,
                    const char* pcFontFace);
    bool LoadEmblemTexture(const char* pcPath);

    int Create();
    Kv3dHeadInfo* Find(int iId) const;
    bool Remove(int iId);
    void Update(float fTime);

    bool SetMaxValue(int iId, uint32_t uiMax);
    bool SetValue(int iId, uint32_t uiValue);
    bool SetMark(int iId, int iKind);
    bool SetEmblem(int iId, int iBaseCell, int iPatternCell);
    bool SetTwoValues(int iId, int iFirst, int iSecond) { return SetEmblem(iId, iFirst, iSecond); }
    bool SetEmblemColors(int iId, const float afBase[4], const float afPattern[4]);
    bool SetPosition(int iId, const NiPoint3* pkPosition);
    bool SetAnchor(int iId, int iModelId, const char* pcNodeName);
    bool SetName(int iId, const char* pcText);
    bool SetSubName(int iId, const char* pcText);
    bool SetNameColor(int iId, const float afRGBA[4]);
    bool SetSubNameColor(int iId, const float afRGBA[4]);
    bool SetColor1(int iId, const float afRGBA[4]) { return SetNameColor(iId, afRGBA); }
    bool SetColor2(int iId, const float afRGBA[4]) { return SetSubNameColor(iId, afRGBA); }
    void SetPartVisible(int iId, int iPart, uint8_t bVisible);
    void SetAllPartsVisible(int iId, uint8_t bVisible);
    uint8_t IsPartVisible(int iId, int iPart) const;
    bool SetVisible(int iId, uint8_t bVisible);
    uint8_t IsVisible(int iId) const;

    float GetDrawDistance() const { return m_fDrawDistance; }
    bool IsPickEnabled() const { return m_bPickEnabled != 0; }
    bool IsShown() const { return m_bShow != 0; }
    void SetShow(uint8_t bShow) { m_bShow = bShow; }
    KvFontList& GetFonts() { return m_kFonts; }
    KvFont* GetFont() const { return m_kFonts.empty() ? nullptr : m_kFonts.front().Get(); }
    int GetFontSize() const { return m_iFontSize; }
    NiTexture* GetPlateTexture() const { return m_spPlateTexture; }
    NiTexture* GetEmblemTexture() const { return m_spEmblemTexture; }
    size_t GetObjectCount() const { return m_kObjects.size(); }
    // The id the last object was given (tests start the count elsewhere with it).
    int GetLastId() const { return m_iNextId; }
    void SetLastId(int iId) { m_iNextId = iId; }

    // Written directly by the graphics options and the field code: beyond it a head
    // information is hidden and its pick rectangles are off.
    float m_fDrawDistance;
    // The owning task's show switch, mirrored every frame.
    uint8_t m_bShow;

private:
    KvHeadInfoManager();
    // Runs the change on the object of the id; false when there is none.
    template <class Change> bool Apply(int iId, Change&& kChange) const
    {
        Kv3dHeadInfo* pkObject = Find(iId);
        if (pkObject)
            kChange(*pkObject);
        return pkObject != nullptr;
    }
    // The atlas of a holder, loaded at once; false when it cannot be had.
    static bool LoadAtlas(const char* pcPath, KvModelBasePtr& spHolder, NiTexturePtr& spTexture);

    int m_iNextId;
    KvModelBasePtr m_spPlateHolder;
    NiTexturePtr m_spPlateTexture;
    KvModelBasePtr m_spEmblemHolder;
    NiTexturePtr m_spEmblemTexture;
    std::map<int, Kv3dHeadInfoPtr> m_kObjects;
    KvFontList m_kFonts;
    int m_iFontSize;
    KvWorldRenderer* m_pkWorldRenderer;
    uint8_t m_bPickEnabled;

    static KvHeadInfoManager* ms_pkInstance;
};
