#pragma once
// The chat window of the field screen (window 6): the log of recent lines with a row of view buttons over it,
// the tab bar with the five chat tabs and three small buttons, and the input line with the tell target. The
// window keeps at most 140 lines per line list and rebuilds the visible part of the log on every change; a
// committed line is posted as a chat commit event for the chat task, which decides what to send.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/game/RvChatWindows.h"
#include "client/game/RvInterfaceEvents.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GRangeCtrl.h>

#include <cstddef>
#include <cstdint>
#include <deque>

class RvUI_Window_Chat : public KvUI_WindowCtrl, public KvUI_AnimationClient, public RvChatWindowOps
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Chat)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CHAT;
    static constexpr int WIDTH = 436;
    static constexpr int HEIGHT = 152;
    static constexpr int LIST_COUNT = 15;
    static constexpr int VIEW_BUTTONS = 7;
    static constexpr int TAB_COUNT = 5;
    static constexpr int FILTER_SWITCHES = 10;
    static constexpr size_t LINES_PER_LIST = 140;
    static constexpr size_t LINE_BYTES = 768; // 767 bytes of text and the terminator
    static constexpr size_t MESSAGE_BYTES = 768;
    static constexpr size_t TELL_BYTES = 192;
    static constexpr int32_t SCROLL_LIMIT = 99;
    static constexpr int32_t VIEW_BUTTON_VALUE = 8;
    static constexpr int32_t COMMAND_MENU_VALUE = 5;
    static constexpr int32_t OPTION_VALUE = 6;
    static constexpr int32_t IME_VALUE = 7;
    static constexpr int32_t IMAGE_TAB_BAR = 62031;
    static constexpr int32_t IMAGE_VIEW_BUTTONS = 62102;
    static constexpr int32_t IMAGE_SMALL_BUTTONS = 62103;
    static constexpr int32_t IMAGE_MINIMIZED = 61003;
    static constexpr int32_t TEXT_FIRST_TAB = 31000;

    struct ChatLine
    {
        int32_t category = 0;
        int32_t sequence = 0;
        char text[LINE_BYTES] = {};
    };

    RvUI_Window_Chat();
    // A copy takes the lines and switches; its controls are built anew.
    RvUI_Window_Chat(const RvUI_Window_Chat& kOther);
    ~RvUI_Window_Chat() override;

    static int32_t GetClassId(int32_t* piOut);

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    void Animate(float fNow) override;

    // ---- the log and the view buttons
    void AddLine(const char* pcText, int32_t iSequence, int32_t iCategory, bool bMarkUnread) override;
    void ClearAllLines();
    void RefreshLog();
    void SetHiddenCategories(uint32_t uiMask);
    uint32_t GetHiddenCategoryMask(int32_t iViewButton) const;
    void SetFilterButtonShown(int32_t iIndex, uint8_t ucShown);
    void SelectFilterButton(int32_t iIndex);
    void SetUnreadMarkersEnabled(uint8_t ucOn);
    void MarkUnread(int32_t iCategory);
    void SetDockedLayout(uint8_t ucDock, uint8_t ucFixed);
    uint8_t IsDocked() const { return docked; }

    // ---- the input line, the tabs and the tell target
    void SelectTab(int32_t iIndex) override;
    int32_t GetSelectedTab() const override { return selectedTab; }
    void FocusInput() override;
    // The whole input in UTF-8 with its terminator: the bytes written, 0 when it does not fit, -1 without a
    // buffer. Leaves the whole input selected.
    int32_t GetInputText(char* pcBuffer, size_t stSize);
    void SetTellTarget(const char* pcName);
    // Into a buffer of TELL_BYTES.
    void GetTellTarget(char* pcBuffer);
    void AddTellHistoryName(const char* pcName);
    void ClearTellHistory();
    void ShowTellTargetField(bool bShow);
    void SetTabEnabled(int32_t iIndex, bool bEnabled);
    void UpdateImeIndicator();

    // ---- what the chat task calls them (RvChatWindowOps)
    void SetMessageText(const char* pcText) override;
    size_t GetMessageText(char* pcBuffer, size_t stSize) const override;
    void SetTargetName(const char* pcName) override { SetTellTarget(pcName); }
    size_t GetTargetName(char* pcBuffer, size_t stSize) const override;
    void AddTargetName(const char* pcName) override { AddTellHistoryName(pcName); }
    void ClearTargetNames() override { ClearTellHistory(); }
    void ClearLines() override { ClearAllLines(); }
    void SetPartEnabled(int32_t iIndex, bool bOn) override { SetTabEnabled(iIndex, bOn); }
    void SetTabFlag(int32_t iIndex, int32_t iValue) override
    {
        SetFilterButtonShown(iIndex, static_cast<uint8_t>(iValue));
    }
    void RefreshTabs() override { SelectFilterButton(0); }
    void SetExtraControlsShown(int32_t iValue) override { SetUnreadMarkersEnabled(iValue != 0 ? 1 : 0); }

    // ---- for those who look
    const std::deque<ChatLine>& GetLines(int iList) const;
    int32_t GetVisibleLineCount() const { return visibleLineCount; }
    uint8_t IsCategoryHidden(int iList) const { return iList >= 0 && iList < LIST_COUNT ? hiddenCategories[iList] : 0; }
    uint8_t GetFilterSwitch(int iIndex) const
    {
        return iIndex >= 0 && iIndex < FILTER_SWITCHES ? filterSwitches[iIndex] : 0;
    }
    float GetPulseAlpha() const { return pulseAlpha; }
    uint8_t IsShiftHeld() const { return shiftHeld; }
    uint8_t IsCtrlHeld() const { return ctrlHeld; }
    uint8_t IsAltHeld() const { return altHeld; }
    int32_t IsMessageFocused() const { return messageFocused; }
    KvUI_EditCtrl* GetLogView() const { return logView; }
    KvUI_EditCtrl* GetMessageInput() const { return messageInput; }
    KvUI_EditCtrl* GetTellTargetField() const { return tellTargetField; }
    KvUI_ComboBoxCtrl* GetTellTargetBox() const { return tellTargetBox; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    KvUI_ButtonCtrl* GetTab(int iIndex) const
    {
        return iIndex >= 0 && iIndex < TAB_COUNT ? tabButtons[iIndex].Get() : nullptr;
    }
    KvUI_ImgButtonCtrl* GetViewButton(int iIndex) const
    {
        return iIndex >= 0 && iIndex < VIEW_BUTTONS ? filterButtons[iIndex].Get() : nullptr;
    }
    GImageCtrl* GetUnreadMarker(int iIndex) const
    {
        return iIndex >= 0 && iIndex < VIEW_BUTTONS ? unreadMarkers[iIndex].Get() : nullptr;
    }
    KvUI_ImgButtonCtrl* GetSmallButton(int32_t iValue) const;

    // The window layer's operations of window 6.
    static bool IsDockedOf(GCtrl* pkWindow);
    static void DockOf(GCtrl* pkWindow);
    static void UndockOf(GCtrl* pkWindow);
    static GCtrl* GetInputEditOf(GCtrl* pkWindow);

protected:
    void HandleResize(int iWidth, int iHeight) override;

private:
    void LayoutFrameParts(int iWidth, int iHeight);
    void ChooseView(int32_t iButton);
    void UpdateViewButtonHover(const GMessage& kMessage);
    void UpdateButtonHoverImage(const GMessage& kMessage);
    void SelectTabControl(int32_t iTab);
    void Commit();
    void SetCell(KvUI_ImgButtonCtrl* pkButton, int iX, int iY);
    void BindKeys();

    GRef<GImageCtrl> logArea;
    GRef<KvUI_EditCtrl> logView;
    GRef<KvUI_EditCtrl> messageInput;
    GRef<GScrollCtrl> scrollBar;
    GRef<KvUI_EditCtrl> tellTargetField;
    GRef<KvUI_ComboBoxCtrl> tellTargetBox;
    GRef<GImageCtrl> tabBar;
    GRef<KvUI_ButtonCtrl> tabButtons[TAB_COUNT];
    GRef<KvUI_ImgButtonCtrl> commandMenuButton;
    GRef<KvUI_ImgButtonCtrl> optionButton;
    GRef<KvUI_ImgButtonCtrl> imeIndicator;
    GRef<KvUI_ImgButtonCtrl> filterButtons[VIEW_BUTTONS];
    GRef<GImageCtrl> unreadMarkers[VIEW_BUTTONS];
    GRef<GImageCtrl> dividers[2];
    std::deque<ChatLine> lineLists[LIST_COUNT];
    int32_t selectedTab = 0;
    int32_t visibleLineCount = 0;
    int32_t messageFocused = 0;
    uint8_t shiftHeld = 0;
    uint8_t ctrlHeld = 0;
    uint8_t altHeld = 0;
    uint8_t hiddenCategories[LIST_COUNT] = {};
    uint8_t filterSwitches[FILTER_SWITCHES] = {};
    uint8_t unreadMarkersEnabled = 0;
    uint8_t docked = 0;
    uint8_t wasMinimized = 0;
    int32_t savedRect[4] = {-1, -1, -1, -1};
    float lastAnimateTime = 0.0f;
    float pulseDirection = 1.0f;
    float pulseAlpha = 0.0f;
    bool m_bAnimating = false;
};

// The chat commit event by the name the chat window posts it under: tab, message, tell target.
using RvUI_ChatCommitEvent = RvUI_ChatInputEvent;
