/*
 * Declares a window that keeps its own copies of the characters, worlds and channels and shows
 * them through a fixed set of reused row controls. The setters take new data and refresh the
 * controls, and HandleMessage turns presses, scrolling and channel choices into changes of the
 * marks and button states. Layout, row filling and scrolling share firstVisibleIndex, characters
 * and canCreate, so a change to one of these needs the matching refresh.
 */
#pragma once
// The first form of the character-selection window (266), which the factory knows and no task opens: eleven rows
// and a row for a new character, the count line, the channel box, five command buttons whose states its task sets
// by mode bits, the message and logout lines and a small purchase dialog, with its texts written in. Its presses
// post the same button events as the second form (384).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharaSelectParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GRangeCtrl.h>

#include <array>
#include <cstdint>
#include <vector>

class RvUI_Window_CharaSelect : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_CharaSelect)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CHARA_SELECT;
    // Row controls, not characters: longer lists scroll through them.
    static constexpr int ROW_COUNT = 11;
    // Below this count, and with creation not allowed, the ticket button is enabled.
    static constexpr int MAX_CHARACTERS = 20;
    static constexpr size_t MESSAGE_UNITS = 1536;

    RvUI_Window_CharaSelect();
    RvUI_Window_CharaSelect(const RvUI_Window_CharaSelect& kOther);
    ~RvUI_Window_CharaSelect() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    // With bSelectionOnly set, only the list and iSelectedIndex are used; otherwise iSelectedIndex
    // is ignored and no row is marked.
    void SetCharacterList(std::vector<CharaSelectCharacter> kCharacters, bool bCanCreate, int32_t iLogoutTime,
                          bool bSelectionOnly, int32_t iSelectedIndex);
    void SetWorldList(std::vector<CharaSelectWorld> kWorlds);
    void SetMessage(const char* pcText);
    void SetPointInfo(int32_t iBalance, int32_t iPrice);
    void ShowPurchaseDialog(bool bShow);
    // Reads canCreate and characters as well as the bits, so call it after they are set.
    void SetCommandState(int32_t iModeBits);

    void LayoutList();
    void UpdateRows();
    // Takes an index into characters, not a row number.
    void UpdateChannelList(int iListIndex);
    void OnChannelSelected(int iItem);

    KvUI_ImgButtonCtrl* GetCommandButton(int i) const { return i >= 0 && i < 5 ? commandButtons[i].Get() : nullptr; }
    // An index out of range gives row 0, so the reference is valid for every argument.
    const CharaSelectRow& GetRow(int i) const { return rows[i >= 0 && i < ROW_COUNT ? i : 0]; }
    KvUI_ImgButtonCtrl* GetNewRow() const { return newRow.rowButton; }
    KvUI_WindowCtrl* GetListPanel() const { return listPanel; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    KvUI_ComboBoxCtrl* GetChannelCombo() const { return channelCombo; }
    KvUI_ImgButtonCtrl* GetDialogButton(int i) const { return i == 0 || i == 1 ? dialogButtons[i].Get() : nullptr; }
    int32_t GetFirstVisibleIndex() const { return firstVisibleIndex; }

private:
    void UnselectRows();
    void SelectRowOf(int iListIndex);
    int VisibleRows() const;
    void SetRowsEnabled(bool bEnable);

    GRef<KvUI_WindowCtrl> listPanel;
    std::array<GRef<KvUI_BitmapFontCtrl>, 2> countDigits;
    // On the list panel only while there is something to scroll.
    GRef<GScrollCtrl> scrollBar;
    std::array<GRef<KvUI_ImgButtonCtrl>, 3> countLine;
    GRef<KvUI_ImgButtonCtrl> channelBox;
    GRef<KvUI_ImgButtonCtrl> channelFrame;
    GRef<KvUI_ComboBoxCtrl> channelCombo;
    std::array<GRef<KvUI_ImgButtonCtrl>, 5> commandButtons;
    GRef<GLabelCtrl> statusText;
    GRef<GLabelCtrl> logoutText;
    GRef<GImageCtrl> dialogLayer;
    GRef<KvUI_ImgButtonCtrl> dialogFrame;
    std::array<GRef<KvUI_ImgButtonCtrl>, 2> dialogButtons;
    std::array<GRef<GLabelCtrl>, 3> pointLines;
    // List index shown in row 0; UpdateRows sets it from the scroll bar.
    int32_t firstVisibleIndex = 0;
    CharaSelectRow rows[ROW_COUNT];
    // Only its rowButton is set; its main index is the list length.
    CharaSelectRow newRow;
    std::vector<CharaSelectCharacter> characters;
    bool canCreate = false;
    std::vector<CharaSelectWorld> worlds;
    // Channels of the world last shown in the combo, in item order.
    std::vector<CharaSelectChannel> channels;
};
