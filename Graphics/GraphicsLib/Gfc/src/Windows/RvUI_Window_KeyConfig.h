#pragma once
// The key-binding editor (window 323): three tabs of entries (group headings and actions), fifteen rows at a
// time with a scroll bar, each action row showing its bound key combination in a key box, and a bar of three
// buttons (confirm, defaults, cancel) whose index the button event carries. The window only shows: the
// key-configuration task writes the key texts and states and reads which key box holds the focus.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GObject.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GTabCtrl.h>

#include <cstdint>
#include <vector>

struct KeyConfigRow
{
    GRef<GImageCtrl> panel;
    GRef<GLabelCtrl> label;
    GRef<GImageCtrl> keyBox;
    GRef<KvUI_EditCtrl> keyEdit;
};

struct KeyConfigEntry
{
    static constexpr size_t TEXT_SIZE = 192;
    uint8_t heading = 0;
    char label[TEXT_SIZE] = {};
    char keyText[TEXT_SIZE] = {};
    int32_t state = 0; // 0 normal, 1 shared with another action, 2 changed
};

class RvUI_Window_KeyConfig : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_KeyConfig)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_KEY_CONFIG;
    static constexpr int TABS = 3;
    static constexpr int ROWS = 15;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 460;
    static constexpr int32_t BUTTON_CONFIRM = 0;
    static constexpr int32_t BUTTON_DEFAULTS = 1;
    static constexpr int32_t BUTTON_CANCEL = 2;
    static constexpr uint32_t STATE_COLORS[3] = {0x4C000000u, 0x4CFF0000u, 0x4CFF8000u};

    RvUI_Window_KeyConfig();
    RvUI_Window_KeyConfig(const RvUI_Window_KeyConfig& kOther);
    ~RvUI_Window_KeyConfig() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override { return KvUI_WindowCtrl::Close(pkParam); }

    // A tab of -1 is the current one; an entry index outside the tab's list changes nothing.
    void SetKeyText(int32_t iEntry, const char* pcUtf8, int32_t iTab);
    void SetKeyState(int32_t iEntry, int32_t iState, int32_t iTab);
    // The key-configuration task's names for them (its rows are the entry indexes).
    void SetRowText(int32_t iRow, const char* pcUtf8, int32_t iPage) { SetKeyText(iRow, pcUtf8, iPage); }
    void SetRowState(int32_t iRow, int32_t iState, int32_t iPage) { SetKeyState(iRow, iState, iPage); }
    int32_t GetCurrentTab() const { return currentTab; }
    // The entry index shown by the key edit holding the input focus, or -1.
    int32_t GetFocusedKeyRow(int32_t iUnused = 0) const;

    const std::vector<KeyConfigEntry>& GetEntries(int iTab) const
    {
        return entries[iTab >= 0 && iTab < TABS ? iTab : 0];
    }
    const KeyConfigRow& GetRow(int r) const { return rows[r >= 0 && r < ROWS ? r : 0]; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    GTabCtrl* GetTabStrip() const { return tabStrip; }
    GLabelCtrl* GetListCaption() const { return listCaption; }
    KvUI_ButtonCtrl* GetAnswerButton(int i) const { return i >= 0 && i < 3 ? answerButtons[i].Get() : nullptr; }
    static uint32_t StateColor(int32_t iState);

private:
    void ReleaseControls();
    void BuildKeyList();
    void RebuildEntries();
    void RefreshRows();
    void ShowTab(int32_t iTab);
    std::vector<KeyConfigEntry>* ListOf(int32_t iTab);
    int32_t TopEntry() const;

    GRef<GLabelCtrl> listCaption;
    GRef<GTabCtrl> tabStrip;
    GRef<GScrollCtrl> scrollBar;
    GRef<KvUI_ButtonCtrl> answerButtons[3];
    GRef<GImageCtrl> listPanel;
    KeyConfigRow rows[ROWS];
    std::vector<KeyConfigEntry> entries[TABS];
    int32_t currentTab = 0;
};
