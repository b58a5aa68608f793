#pragma once
// The pop-up menu (window 320): a title line and the entries the caller picks among 29, one window for every
// caller. Each fill sets the context value that the choices carry, so a caller knows a choice is meant for it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/game/RvChatWindows.h"

#include <cstdint>

class GLabelCtrl;
class KvUI_ImgButtonCtrl;

class RvUI_Window_PopupMenu : public KvUI_WindowCtrl, public RvPopupMenuOps
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_PopupMenu)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_POPUP_MENU;
    static constexpr int ENTRIES = 29;
    static constexpr int WIDTH = 216;
    static constexpr int TITLE_HEIGHT = 18;
    static constexpr int ENTRY_HEIGHT = 16;
    static constexpr int32_t FIRST_TEXT = 50000;
    static constexpr int SECOND_LAYOUT = 17;
    static constexpr size_t TITLE_UNITS = 385; // 384 characters and the terminator

    RvUI_Window_PopupMenu();
    RvUI_Window_PopupMenu(const RvUI_Window_PopupMenu& kOther);
    ~RvUI_Window_PopupMenu() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam) override;

    // aucVisible: 29 bytes, 1 = shown.
    void SetEntries(const char* pcTitle, const uint8_t* aucVisible, int32_t iContext);
    // Bits 0-11 entries 0-11, bit 12 the second layout, bits 13-15 entries 26-28.
    void SetEntriesByMask(const char* pcTitle, uint32_t uiMask, int32_t iContext);
    int32_t GetContextValue() const { return contextValue; }
    // The chat side's names.
    void SetEntries(const char* pcText, uint32_t uiMask, int32_t iContext) override
    {
        SetEntriesByMask(pcText, uiMask, iContext);
    }
    int32_t GetContext() const override { return GetContextValue(); }

    GLabelCtrl* GetTitle() const { return titleLabel; }
    KvUI_ImgButtonCtrl* GetEntryButton(int iEntry) const
    {
        return iEntry >= 0 && iEntry < ENTRIES ? entryButtons[iEntry].Get() : nullptr;
    }
    GImageCtrl* GetBottomLine() const { return bottomLine; }

private:
    void Fill(const char* pcTitle, const uint8_t* aucVisible, int32_t iContext);

    GRef<GLabelCtrl> titleLabel;
    GRef<KvUI_ImgButtonCtrl> entryButtons[ENTRIES];
    GRef<GImageCtrl> bottomLine;
    int32_t contextValue = 0;
};
