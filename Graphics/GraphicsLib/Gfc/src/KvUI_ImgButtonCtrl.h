#pragma once
// The picture button on the kit's image control: fills for normal, pointer-over and executed, an optional
// image strip of four cells (normal, over, pressed, disabled), a one-pixel frame, a caption and, when disabled,
// a greyed picture (a dark cover without one). It reports enter, leave, down, up and enable changes to its owner
// window and executes on release (or on press, or also on a right press). It has its own address and balloon text.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GLayout.h>
#include <gfc/GString.h>

// The balloon texts of the controls that keep their own: a copy of a whole styled text into the slot (null
// empties it), and a plain text coloured white.
void KvUI_CopyBalloonText(GFormattedString*& pkSlot, GFormattedString* pkText);
void KvUI_SetWhiteBalloonText(GFormattedString* pkSlot, const char16_t* pcText);

class KvUI_ImgButtonCtrl : public GImageCtrl
{
public:
    KVUI_DECLARE_CLASS(KvUI_ImgButtonCtrl)
    static constexpr size_t TEXT_UNITS = 520;
    static constexpr int32_t STATE_NORMAL = 2;
    static constexpr int32_t STATE_OVER = 3;
    static constexpr int32_t STATE_SELECTED = 4;
    // What a disabled button's picture is modulated with.
    static constexpr uint32_t DISABLED_PICTURE_COLOR = 0x80808080u;

    KvUI_ImgButtonCtrl(GCtrl* pkOwnerWindow = nullptr, int32_t iWidth = 0, int32_t iHeight = 0, bool bReactive = true,
                       bool bFramed = true, uint32_t uiNormalColor = 0x6300253Cu, uint32_t uiOverColor = 0x3359C1AFu,
                       uint32_t uiExecutedColor = 0x8059C1AFu, bool bExecuteOnPress = false,
                       bool bRightButtonExecute = false);
    KvUI_ImgButtonCtrl(const KvUI_ImgButtonCtrl& kOther);
    ~KvUI_ImgButtonCtrl() override;

    void SetMessageParams(int32_t iValue1, int32_t iValue2);
    void SetOwnerWindow(GCtrl* pkWindow) { ownerWindow = pkWindow; }
    void SetReactive(bool bReactive) { reactive = bReactive; }
    bool IsReactive() const { return reactive; }
    void SetSelected(bool bSelected);
    void SetEnable(bool bEnable, bool bDarkWithoutPicture);
    void SetTextW(const char16_t* pcText, uint32_t uiLabelFlags);
    // At most 519 units, cut between characters.
    void SetTextUtf8(const char* pcText, uint32_t uiLabelFlags);
    void SetCaptionProperty(uint16_t uiThemeFontId);
    void SetTextColor(uint32_t uiArgb);
    void SetImageWithOffset(GBitmap* pkBitmap, int32_t iX, int32_t iY);
    void SetBalloonHelp(GFormattedString* pkText);
    void SetBalloonHelpText(const char16_t* pcText);
    // The windows' names of the balloon-help setters (the caption is SetTextW's).
    void SetText(const char16_t* pcText) { SetBalloonHelpText(pcText); }
    void SetFormattedText(GFormattedString* pkText) { SetBalloonHelp(pkText); }
    GFormattedString* GetBalloonHelp() const { return balloonText; }
    virtual void Resize(int iX, int iY, int iWidth, int iHeight, uint32_t uiPlacement);

    GCD& GetAddress() { return m_kAddress; }
    int32_t GetState() const { return m_iState; }
    bool IsExecuted() const { return m_bExecuted; }
    bool IsEnabledButton() const { return m_bEnabled; }
    uint32_t GetExecutedColor() const { return executedColor; }
    GLabelCtrl* GetCaption() const { return m_pkCaption; }
    GImageCtrl* GetOverlay() const { return m_pkOverlay; }

    bool HandleMessage(const GMessage& kMessage) override;
    bool HandleInput(GInputMessage& kInput) override;
    void OnShowChanged(bool bShown) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    void SetFill(uint32_t uiArgb);
    void SendToOwner(uint16_t uiMessageId);
    void SendExecute(bool bDouble, bool bRight);
    // k: 0 leave (and enabled change), 1 enter and up, 2 down, 3 disabled.
    void UpdateStripCell(int iCell);
    void PlaceFrameSides(int iWidth, int iHeight);

    GCtrl* ownerWindow;                 // not referenced
    GHBoxLayout* m_pkLayout = nullptr;      // referenced
    GImageCtrl* m_pkOverlay = nullptr;      // referenced
    GLabelCtrl* m_pkCaption = nullptr;      // referenced
    GImageCtrl* m_apkFrameSides[4] = {};    // children: top, left, right, bottom
    bool executeOnPress;
    bool rightButtonExecute;
    bool m_bExecuted = false;
    bool reactive;
    bool m_bEnabled = true;
    int32_t m_iState = STATE_NORMAL;
    int32_t messageValue2 = -1;
    int32_t messageValue1 = -1;
    int32_t m_iInside = 0;
    bool m_bPressed = false;
    uint32_t normalColor;
    uint32_t overColor;
    uint32_t executedColor;
    uint32_t captionColor = 0xFFBDDCD8u;
    int32_t m_iWidth;
    int32_t m_iHeight;
    GCD m_kAddress;
    GFormattedString* balloonText = nullptr; // referenced
    int32_t stripX = -1;
    int32_t stripY = -1;
};
