#pragma once
// What the trade board's windows share: the frame (title band, title icon and label, the divider under the band),
// the bar of text buttons along the bottom edge, fixed texts converted for the controls, and the panel of the two
// enchantment lines and five modification-slot lines of an offered item.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "client/game/RvCoomon.h"
#include "client/game/records/RvTradeBoardRecords.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GString.h>

#include <cstddef>
#include <cstdint>
#include <string>

class GHBoxLayout;
class KvUI_ButtonCtrl;
class KvUI_LabelCtrl;

namespace rvui_trade {

constexpr int32_t IMAGE_TITLE_BAND = 62024;
constexpr int32_t IMAGE_BOTTOM_BAR = 62031;
constexpr int32_t IMAGE_MINIMIZED = 61049;
constexpr int BAR_HEIGHT = 19;
constexpr int BUTTON_HEIGHT = 17;

// The UI text of the id (empty when the table lacks it).
GString Text(int32_t iTextId);
// A UTF-8 field of at most stBytes bytes (it need not end with a NUL) as the controls' text, cut at stUnits.
GString FieldText(const char* pcField, size_t stBytes, size_t stUnits);
// The UI text of the id as a printf format with the arguments, cut at stUnits.
GString Format(int32_t iTextId, std::initializer_list<RvCoomon::FormatArg> kArgs, size_t stUnits);
// A label of the standard style in the theme's 12-point font.
KvUI_LabelCtrl* MakeLabel(const char16_t* pcText, uint32_t uiLabelFlags);
void SetDisabled(GCtrl* pkControl, bool bDisabled);
// A search board's buttons by its disable mask, all enabled first: 0x01 the first four, 0x02 button 1, 0x04
// button 0, 0x08 button 2, 0x10 button 3; 0x01 or 0x20 the search button (which may be missing).
void ApplySearchButtonMask(const GRef<KvUI_ButtonCtrl>* apkButtons, int iCount, KvUI_ImgButtonCtrl* pkSearch,
                           int32_t iMask);
// A search board's two tabs by its disable mask, both enabled first: 0x1 both, 0x2 the first, 0x4 the second.
void ApplyTabMask(GCtrl* pkFirst, GCtrl* pkSecond, int32_t iMask);
// A search board's search button showing the pressed cell of its picture strip (origin (0, -20)) while pressed and
// the first cell when the pointer enters, leaves or lets go; false for any other message.
bool ShowSearchButtonPress(KvUI_ImgButtonCtrl* pkSearch, const GMessage& kMessage);
// A search board's rows filled from its list: every row's entry hidden, then the first rows, as many as the list
// has, shown and handed with their list line to fnFill.
template <class TRow, size_t N, class TList, class TFill>
void ShowListRows(TRow (&akRows)[N], const TList& kList, TFill fnFill)
{
    for (TRow& kRow : akRows)
        if (kRow.entry)
            kRow.entry->Show(false);
    size_t k = 0;
    for (const auto& kLine : kList) {
        if (k >= N)
            break;
        TRow& kRow = akRows[k++];
        if (!kRow.entry)
            continue;
        kRow.entry->Show(true);
        fnFill(kRow, kLine);
    }
}

// Frame images of style 0, the minimised icon, the title band (0, 18, full width x iBandHeight) with the title icon
// at (11, 30) and the title label at (56, 30), and the main layout's gap of 18 + the band's height with the black
// one-pixel row after it. The close button at (width - 15, 3), and with bMinimize the minimise button at
// (width - 30, 3). The label.
KvUI_LabelCtrl* BuildFrame(KvUI_WindowCtrl* pkWindow, int32_t iTitleTextId, bool bMinimize, int iBandHeight = 53);

// "1,234,567": a comma every three digits from the right; negative amounts keep their sign.
std::string WithThousands(int64_t llValue);
// A dialog's title bar without band: the divider row, the close button alone at its right end and the black
// one-pixel row under it, in the main layout.
void AddCloseTitleRow(KvUI_WindowCtrl* pkWindow, int32_t iHandle);

// The bottom bar and its box layout; the caller adds buttons with AddBarButton and spacers.
GImageCtrl* BuildBottomBar(KvUI_WindowCtrl* pkWindow, GHBoxLayout*& pkRow);
// A text button (7 pixels a display column of its caption plus 14, 17 high) at the end of the row, addressed by the
// window's handle, the sub id and the index.
KvUI_ButtonCtrl* AddBarButton(GImageCtrl* pkBar, GHBoxLayout* pkRow, int32_t iHandle, const GString& kCaption,
                              int32_t iSubId, int32_t iIndex, const char* pcName);
// Ends the row and hands it to the bar.
void FinishBottomBar(GImageCtrl* pkBar, GHBoxLayout* pkRow);

// The item panel's lines: two enchantment lines at (6, 6 + 12 i) and five slot lines at (6, 36 + 12 i), each the
// window's width by 12.
class ItemLinePanel
{
public:
    static constexpr uint32_t LINE_EXECUTED_COLOR = 0x8059C1AFu;
    static constexpr uint32_t LINE_OVER_COLOR = 0x3359C1AFu;
    static constexpr int32_t TEXT_ENCHANT_FIRST = 98112;
    static constexpr int32_t TEXT_ENCHANT_SECOND = 98113;
    static constexpr int32_t TEXT_SLOT = 98114;

    ItemLinePanel() = default;
    ItemLinePanel(const ItemLinePanel& kOther);
    ItemLinePanel& operator=(const ItemLinePanel&) = delete;
    ~ItemLinePanel();

    // The lines in the panel, owned by the window.
    void Build(KvUI_WindowCtrl* pkWindow, GImageCtrl* pkPanel);
    void Release();
    // The enchantment captions and markup texts, then the slot lines below the slot count.
    void SetItemLines(const TradeItemLines& kLines);

    KvUI_ImgButtonCtrl* GetEnchantLine(int i) const
    {
        return i >= 0 && i < TRADE_ENCHANTMENTS ? enchants[i].Get() : nullptr;
    }
    KvUI_ImgButtonCtrl* GetSlotLine(int i) const { return i >= 0 && i < TRADE_SLOTS ? slots[i].Get() : nullptr; }

private:
    GRef<KvUI_ImgButtonCtrl> enchants[TRADE_ENCHANTMENTS];
    GRef<KvUI_ImgButtonCtrl> slots[TRADE_SLOTS];
};

} // namespace rvui_trade
