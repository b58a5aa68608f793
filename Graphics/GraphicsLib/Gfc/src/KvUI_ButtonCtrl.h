#pragma once
// The client's push button on the kit's button: a fixed size, an orange fill while pressed or checked, an
// optional check mark before the caption, a check mode for exclusive rows, a click sound, and the click
// report: a string event into the UI queue and, outside a button row, KVUI_MID_BUTTON_EXEC to its window.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GButtonCtrl.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GProperty.h>

class KvUI_ButtonCtrl : public GButtonCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_ButtonCtrl)
    KVUI_FORWARD_TO_KIT(GButtonCtrl)
    static constexpr int32_t GCD_KIND = 6;
    static constexpr uint32_t CHECKED_FILL = 0x4CFF6600u;
    static constexpr uint32_t PRESSED_FILL = 0x33FF6600u;

    KvUI_ButtonCtrl(int32_t iWidth = 59, int32_t iHeight = 17, bool bWithCheckMark = false, int32_t iMode = 0,
                    int32_t iFlags = 0, int32_t iSoundType = 0, uint16_t uiStyle = GFC_Control_StandardButton_Style);
    KvUI_ButtonCtrl(const KvUI_ButtonCtrl& kOther);
    ~KvUI_ButtonCtrl() override;

    virtual void SetText(const GString& kCaption);
    virtual void SetSize(int32_t iWidth, int32_t iHeight);
    void SetButtonSize(int32_t iWidth, int32_t iHeight) { SetSize(iWidth, iHeight); }
    void SetText(const char16_t* pcCaption) { SetText(GString(pcCaption ? pcCaption : u"")); }

    void SetCheckMode(bool bCheckMode, bool bCheckOnExecute)
    {
        checkMode = bCheckMode;
        checkOnExecute = bCheckOnExecute;
    }
    // Nothing unless the button is in check mode.
    void SetCheck(bool bChecked);
    bool IsChecked() const { return m_bChecked; }
    bool IsCheckMode() const { return checkMode; }
    bool IsCheckOnExecute() const { return checkOnExecute; }
    void SetTextColor(uint32_t uiArgb);
    uint32_t GetTextColor() const { return textColor; }
    void SetBaseFillColor(uint32_t uiArgb);
    uint32_t GetBaseFillColor() const { return baseFillColor; }
    void SetFillColor(uint32_t uiArgb);
    uint32_t GetFillColor() const { return fillColor; }
    void SetHighlight(bool bOn)
    {
        m_bHighlight = bOn;
        NotePaintChange();
    }
    bool IsHighlight() const { return m_bHighlight; }
    void SetSoundType(int32_t iType) { soundType = iType; }
    int32_t GetSoundType() const { return soundType; }
    void SetSoundOn(bool bOn) { soundOn = bOn; }
    bool IsSoundOn() const { return soundOn; }
    // A byte a window keeps on the button for its own use (set by the button event).
    void SetOption(uint8_t ucOption) { option = ucOption; }
    uint8_t GetOption() const { return option; }
    GSize GetSize() const { return GSize{m_iWidth, m_iHeight}; }
    GCtrl* GetCheckMark() const { return checkMark; }
    GImageCtrl* GetOverlay() const { return m_pkOverlay; }

    // The kit's activation: its own toggling and OnExecute, on which the click reaction runs.
    void Execute() override;
    // Unchecks the check-mode buttons of the row (or of every row of its combiner), or tells the window.
    void NotifyOwner();

    bool HandleMessage(const GMessage& kMessage) override;
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;
    KVUI_MOUSE_INPUT(GButtonCtrl)
    void OnShowChanged(bool bShown) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

protected:
    // The click reaction: string event, owner, check, sound.
    void ReportExecute();
    // Clears the check without the mode test (the row's walk).
    void Uncheck();

    int32_t m_iWidth;
    int32_t m_iHeight;
    uint32_t fillColor = 0;
    uint32_t baseFillColor = 0;
    uint32_t textColor = 0xFFDCFFFFu;
    GCtrl* checkMark = nullptr; // referenced
    bool m_bChecked = false;
    bool checkMode = false;
    bool checkOnExecute = false;
    bool m_bHighlight = true;
    int32_t soundType;
    bool soundOn = true;
    uint8_t option = 0;
    GImageCtrl* m_pkOverlay = nullptr; // referenced
};

// A control's click report: a queued string event with its address and text; null when not posted.
class KvUI_StringEvent;
KvUI_StringEvent* KvUI_PostStringEvent(const GCD& kGCD, const GString& kText, bool bFlag);
// KVUI_MID_BUTTON_EXEC to the window a GCD names (main index, sub id); false without that window.
bool KvUI_SendButtonExec(const GCD& kGCD);
// The byte length of a text in UTF-8.
size_t KvUI_Utf8Length(const GString& kText);
