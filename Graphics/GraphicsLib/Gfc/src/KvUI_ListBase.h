#pragma once
// One selectable line of a list a window draws: a coloured or skinned bar that lights up under the pointer
// and reports a click with two values of the window's choosing (KVUI_MID_LISTBASE_SELECT and a type 25 UI
// event). The window keeps the selection and confirms it with SetSelect.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GString.h>

// A list entry's click (UI event type 25): the value word 1 and the address of the click.
class KvUI_ListSelectEvent : public KvUI_UIEvent
{
public:
    static constexpr int32_t TYPE = 25;
    KvUI_ListSelectEvent() : KvUI_UIEvent(TYPE) {}

    int32_t m_iValue = 1;
    GCD m_kGCD;
};

class KvUI_ListBase : public GImageCtrl
{
public:
    KVUI_DECLARE_CLASS(KvUI_ListBase)
    static constexpr size_t BALLOON_UNITS = 12288;
    static constexpr int32_t STATE_NORMAL = 0;
    static constexpr int32_t STATE_OVER = 1;
    static constexpr int32_t STATE_SELECTED = 2;

    KvUI_ListBase(GCtrl* pkOwnerWindow = nullptr, GBitmap* pkBitmap = nullptr, bool bSkinned = false,
                  uint32_t uiNormalColor = 0, uint32_t uiSelectedColor = 0x4CFF6600u, uint32_t uiOverColor = 0x33FF6600u);
    KvUI_ListBase(const KvUI_ListBase& kOther);
    ~KvUI_ListBase() override;

    void SetUserData(int32_t iValue1, int32_t iValue2)
    {
        userValue1 = iValue1;
        userValue2 = iValue2;
    }
    void SetSelect(bool bSelect);
    void SetDimmed(bool bDimmed);
    void SetCover(bool bCovered) { SetDimmed(bCovered); }
    virtual void Resize(int iX, int iY, int iWidth, int iHeight, uint32_t uiPlacement);
    virtual void SetReactive(bool bReactive);
    void SetBalloonHelp(GFormattedString* pkText);
    void SetBalloonHelpText(const char16_t* pcText);
    // At most 12,287 units, cut between characters.
    void SetBalloonHelpTextUtf8(const char* pcText);
    // The windows' names of the text setters: the entry's one text is its balloon help, set in white.
    void SetText(const char16_t* pcText) { SetBalloonHelpText(pcText); }
    void SetTextUtf8(const char* pcText) { SetBalloonHelpTextUtf8(pcText); }
    void SetFormattedText(GFormattedString* pkText) { SetBalloonHelp(pkText); }
    GFormattedString* GetBalloonHelp() const { return balloonText; }

    int32_t GetState() const { return m_iState; }
    bool IsClickSelected() const { return clickSelected; }
    bool IsReactive() const { return reactive; }
    GImageCtrl* GetSkinPart(int iIndex) const { return iIndex >= 0 && iIndex < 3 ? skinParts[iIndex] : nullptr; }
    GImageCtrl* GetOverlay() const { return m_pkOverlay; }
    GColor GetFill() const;

    bool HandleInput(GInputMessage& kInput) override;
    void OnShowChanged(bool bShown) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    void SetFill(uint32_t uiArgb);
    // 0 no bitmap, 1 the pointer-over images, 2 the selected images.
    void ShowSkin(int iLook);
    void ShowSelectedLook();
    void ReportClick(bool bRight);

    GImageCtrl* m_pkOverlay = nullptr; // referenced
    GCtrl* ownerWindow;            // not referenced
    bool reactive = true;
    bool clickSelected = false;
    int32_t userValue1 = -1;
    int32_t userValue2 = -1;
    bool m_bPressed = false;
    bool m_bSkinned;
    GImageCtrl* skinParts[3] = {}; // referenced
    int32_t m_iState = STATE_NORMAL;
    uint32_t selectedColor;
    uint32_t overColor;
    uint32_t normalColor;
    int32_t m_iPreferredWidth = 0;
    int32_t m_iPreferredHeight = 0;
    GCD m_kAddress;
    GFormattedString* balloonText = nullptr; // referenced
};
