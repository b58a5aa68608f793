/*
 * Builds a popup once and then refits it to each present it is given. BuildContents creates the
 * controls at a provisional 452 by 172; SetPresents stores copies of the devil and the items and
 * runs two layout steps. LayoutDevil writes the name, portrait and words and measures the widest
 * line. LayoutItems turns that measure and the name label's text into the window width, then
 * places the cell and the OK button by it. BuildContents has to run first, since both steps skip
 * controls that do not exist yet and BuildContents does not replay a stored present.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilPresent.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <algorithm>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_DevilPresent, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_DevilPresent);

using rvui_dialog::Place;

namespace {

// Indexed by the present's value; read it through ValueColor, which does the range check.
constexpr uint32_t PRESENT_VALUE_COLORS[3] = {0xFFE0E0E0u, 0xFF61F925u, 0xFF8646FCu};
constexpr int PRESENT_QUOTE_SIZE = 12;

// The layout counts 6 pixels a column and 12 a line: the 12-point client font.
KvUI_LabelCtrl* PresentLabel(const char16_t* pcText)
{
    // A null text becomes an empty label, so a message text can be passed in without a check at
    // each call.
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", GFC_CF_LABEL_LEFT);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    return pkLabel;
}

} // namespace

uint32_t RvUI_Window_DevilPresent::ValueColor(int32_t iValue)
{
    return PRESENT_VALUE_COLORS[iValue >= 0 && iValue <= 2 ? iValue : 0];
}

RvUI_Window_DevilPresent::RvUI_Window_DevilPresent() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("DevilPresent");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// The copy holds references to the same control objects as the source, not new controls; only the
// items, the devil and the measured width are copied by value.
RvUI_Window_DevilPresent::RvUI_Window_DevilPresent(const RvUI_Window_DevilPresent& kOther)
    : KvUI_WindowCtrl(kOther), items(kOther.items), devil(kOther.devil), widestLine(kOther.widestLine)
{
    titleLabel = kOther.titleLabel;
    background = kOther.background;
    nameLabel = kOther.nameLabel;
    portrait = kOther.portrait;
    wordsLabel = kOther.wordsLabel;
    // The cells are sized first because the loop below assigns into them by index.
    cells.resize(kOther.cells.size());
    for (size_t i = 0; i < cells.size(); ++i)
        for (int p = 0; p < CellSet::PARTS; ++p)
            cells[i].parts[p] = kOther.cells[i].parts[p];
    openQuote = kOther.openQuote;
    closeQuote = kOther.closeQuote;
    okButton = kOther.okButton;
}

RvUI_Window_DevilPresent::~RvUI_Window_DevilPresent()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

GCtrl* RvUI_Window_DevilPresent::GetCellPart(int iCell, int iPart) const
{
    // The signs are tested before the cast to size_t, which would turn -1 into a huge index.
    // Before BuildContents the cell list is empty, so every index gives null.
    if (iCell < 0 || iCell >= static_cast<int>(cells.size()) || iPart < 0 || iPart >= CellSet::PARTS)
        return nullptr;
    return cells[static_cast<size_t>(iCell)].parts[iPart];
}

void RvUI_Window_DevilPresent::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    titleLabel =
        Place(this, PresentLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE)), "Title", 6, 1, WIDTH - 6, 16);
    background = Place(this, rvui_dialog::MakeFilledBox(0x00000000u, 768), "Background", 0, 18, WIDTH, HEIGHT - 18);
    nameLabel = Place(this, PresentLabel(u""), "Name", 6, 18, WIDTH - 6, 16);
    portrait = Place(this, rvui_dialog::MakePaletteImage(0, 0), "Portrait", 16, 66, 32, 32);
    wordsLabel = Place(this, PresentLabel(u""), "Words", 62, 64, 288, 36);
    openQuote = Place(this, PresentLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_OPEN_QUOTE)), "OpenQuote", 62, 76,
                      PRESENT_QUOTE_SIZE, PRESENT_QUOTE_SIZE);
    closeQuote = Place(this, PresentLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_CLOSE_QUOTE)), "CloseQuote", 74, 76,
                       PRESENT_QUOTE_SIZE, PRESENT_QUOTE_SIZE);

    // The part numbers are the ones GetCellPart and LayoutItems use, not the order of creation:
    // the picture, part 5, is added between the colour box, part 1, and the frame, part 2. Parts 1
    // to 5 are children of part 0 and sit relative to it, so moving part 0 moves the whole cell.
    cells.resize(CELL_COUNT);
    for (int i = 0; i < CELL_COUNT; ++i) {
        CellSet& kCell = cells[static_cast<size_t>(i)];
        const std::string kName = "Cell" + std::to_string(i);
        // A quarter cell is left free at the right edge: 452 - 16 - 64 = 372. The position does
        // not depend on i, which fits a CELL_COUNT of 1; more cells would need an offset here and
        // in LayoutItems.
        const int iX = WIDTH - CELL_SIZE / 4 - CELL_SIZE;
        GImageCtrl* pkBack =
            Place(this, rvui_dialog::MakePaletteImage(-1, 768), kName.c_str(), iX, CELL_Y, CELL_SIZE, CELL_SIZE);
        kCell.parts[0] = static_cast<GCtrl*>(pkBack);
        kCell.parts[1] = static_cast<GCtrl*>(
            Place(static_cast<GCtrl*>(pkBack), rvui_dialog::MakeFilledBox(0, 0), "Color", 0, 0, CELL_SIZE, CELL_SIZE));
        kCell.parts[5] = static_cast<GCtrl*>(
            Place(static_cast<GCtrl*>(pkBack), new KvUI_ImageCtrl(nullptr, 0), "Picture", 0, 0, CELL_SIZE, CELL_SIZE));
        kCell.parts[2] = static_cast<GCtrl*>(Place(static_cast<GCtrl*>(pkBack), rvui_dialog::MakePaletteImage(-1, 16),
                                                   "Frame", 0, 0, CELL_SIZE, CELL_SIZE));
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, CELL_SIZE, CELL_SIZE, false, false, 0x00000000u, 0x00000000u, 0x00000000u);
        pkButton->SetMessageParams(-1, -1);
        kCell.parts[3] =
            static_cast<GCtrl*>(Place(static_cast<GCtrl*>(pkBack), pkButton, "Item", 0, 0, CELL_SIZE, CELL_SIZE));
        kCell.parts[4] =
            static_cast<GCtrl*>(Place(static_cast<GCtrl*>(pkBack), PresentLabel(u""), "Text", 1, 20, 30, 11));
    }

    KvUI_ImgButtonCtrl* pkOk =
        new KvUI_ImgButtonCtrl(this, OK_WIDTH, 17, true, false, 0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu);
    // Without the palette image the button keeps its caption and colours and still works as the OK
    // button.
    if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_OK)) {
        pkOk->SetImageWithOffset(pkImage, 0, 0);
    }
    pkOk->SetTextW(KvUI_GFCManager::GetGFCMessageText(TEXT_OK), 15);
    // The address carries this window's handle, which ties the button to this particular window.
    pkOk->GetAddress() = GCD(iHandle, 0, 0, 0);
    pkOk->SetMessageParams(0, 0);
    okButton = Place(this, pkOk, "Ok", 182, OK_Y, OK_WIDTH, 17);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_DevilPresent::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // LayoutItems centres the window after a refill; this call covers a window that is opened
    // again without a new present.
    rvui_dialog::CenterOnScreen(this);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_DevilPresent::SetPresent(const RvDevilPresentDevilView& kDevil, const RvDevilPresentItemView& kItem,
                                          int32_t iValue)
{
    // A single present goes through the list version, so there is only one layout path to
    // maintain.
    SetPresents(kDevil, std::vector<RvDevilPresentItemView>{kItem}, iValue);
}

void RvUI_Window_DevilPresent::SetPresents(const RvDevilPresentDevilView& kDevil,
                                           const std::vector<RvDevilPresentItemView>& kItems, int32_t iValue)
{
    devil = kDevil;
    items = kItems;
    // The order matters: LayoutItems reads widestLine and the text of the name label, and
    // LayoutDevil sets both. Swapped, the window would be sized for the previous present.
    LayoutDevil();
    LayoutItems(iValue);
}

void RvUI_Window_DevilPresent::LayoutDevil()
{
    if (nameLabel) {
        // The formatting limit is 12288, four for each of the 3072 units the label text is bounded
        // to afterwards. UTF-8 needs at most three bytes for one UTF-16 unit.
        const std::string kName =
            RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_NAME), {devil.name}, 4 * TEXT_UNITS);
        nameLabel->SetText(KvUI_Utf8ToBoundedText(kName.c_str(), TEXT_UNITS).GetBuffer());
    }
    if (portrait) {
        KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(devil.portraitImageId);
        portrait->SetBitmap(pkImage);
    }
    // Counts the line feeds and finds the widest line. "Hi\nthere" gives one line feed and a width
    // of 5 columns. Empty words still pass through once as one empty line, giving 0 and 0, and a
    // line feed at the very end adds an empty last line.
    int iLineFeeds = 0;
    widestLine = 0;
    size_t stStart = 0;
    while (true) {
        const size_t stEnd = devil.words.find('\n', stStart);
        const std::string kLine =
            devil.words.substr(stStart, stEnd == std::string::npos ? std::string::npos : stEnd - stStart);
        widestLine = std::max(widestLine, GetUtf8Columns(kLine.c_str()));
        if (stEnd == std::string::npos)
            break;
        ++iLineFeeds;
        stStart = stEnd + 1;
    }
    // The quote marks move apart by half a line each way per line feed, so the pair stays centred
    // on y 76. With two line feeds the opening mark is at 76 - 12 = 64 and the closing one at 64 +
    // 24 = 88. The closing mark stands right after the widest line: 20 columns put it at x 74 +
    // 120 = 194.
    const int iQuoteY = 76 - COLUMN_PIXELS * iLineFeeds;
    if (openQuote)
        openQuote->SetPlacement(kGPlaceKeepZOrder, 62, iQuoteY, PRESENT_QUOTE_SIZE, PRESENT_QUOTE_SIZE);
    if (closeQuote)
        closeQuote->SetPlacement(kGPlaceKeepZOrder, 74 + COLUMN_PIXELS * widestLine, iQuoteY + LINE_PIXELS * iLineFeeds,
                                 PRESENT_QUOTE_SIZE, PRESENT_QUOTE_SIZE);
    if (wordsLabel) {
        wordsLabel->SetText(KvUI_Utf8ToBoundedText(devil.words.c_str(), TEXT_UNITS).GetBuffer());
        // As wide as the widest line: the window is sized to it, a fixed 288 would reach past a narrow window.
        const int iHeight = std::max(36, LINE_PIXELS * (iLineFeeds + 1));
        wordsLabel->SetPlacement(kGPlaceKeepZOrder, 74, 64, COLUMN_PIXELS * (widestLine + 1), iHeight);
    }
}

void RvUI_Window_DevilPresent::LayoutItems(int32_t iValue)
{
    // Every cell is emptied first, because the loop further down only touches cells that have an
    // item. Without this a present with no items would still show the previous one.
    for (CellSet& kCell : cells) {
        if (GImageCtrl* pkBack = static_cast<GImageCtrl*>(kCell.parts[0].Get()))
            pkBack->SetBitmap(nullptr);
        if (GImageCtrl* pkColor = static_cast<GImageCtrl*>(kCell.parts[1].Get()))
            pkColor->Properties().SetColor(GFC_Control_Image_Color_Inner, 0);
        if (GImageCtrl* pkFrame = static_cast<GImageCtrl*>(kCell.parts[2].Get())) {
            pkFrame->SetBitmap(nullptr);
            pkFrame->Properties().SetColor(GFC_Control_Image_Color_Inner, 0);
        }
        if (KvUI_ImgButtonCtrl* pkButton = static_cast<KvUI_ImgButtonCtrl*>(kCell.parts[3].Get()))
            pkButton->SetText(u"");
        if (KvUI_LabelCtrl* pkText = static_cast<KvUI_LabelCtrl*>(kCell.parts[4].Get()))
            pkText->SetText(u"");
        if (KvUI_ImageCtrl* pkPicture = static_cast<KvUI_ImageCtrl*>(kCell.parts[5].Get()))
            pkPicture->SetTexture(nullptr);
    }
    // The sum comes to 176 plus 6 pixels a column. For 20 columns the window is 296 wide and the
    // cell starts at 296 - 80 = 216, ten pixels after the closing quote mark ends at 74 + 120 + 12
    // = 206.
    const int iWordsWidth = CELL_SIZE + 2 * (CELL_SIZE / 4) + COLUMN_PIXELS * widestLine + 80;
    // Measured from the label's text, not from devil.name, so whatever the name format adds is
    // counted too. The 12 extra pixels make up for the label's left offset of 6 and as much on the
    // right.
    const int iNameWidth =
        nameLabel ? COLUMN_PIXELS * CountDisplayColumns(GString(nameLabel->GetText()).GetBuffer()) + 12 : 0;
    // The wider of the two wins, with no upper limit. WIDTH plays no part here, and empty words
    // with a short name shrink the window to 176.
    const int iWidth = std::max(iWordsWidth, iNameWidth);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth, HEIGHT);
    if (background)
        background->SetPlacement(kGPlaceKeepZOrder, 0, 18, iWidth, HEIGHT - 18);
    if (titleLabel)
        titleLabel->SetPlacement(kGPlaceKeepZOrder, 6, 1, iWidth - 6, 16);
    if (nameLabel)
        nameLabel->SetPlacement(kGPlaceKeepZOrder, 6, 18, iWidth - 6, 16);
    // Centring has to follow the resize, as it depends on the new width.
    rvui_dialog::CenterOnScreen(this);
    for (size_t i = 0; i < items.size() && i < cells.size(); ++i) {
        const RvDevilPresentItemView& kItem = items[i];
        CellSet& kCell = cells[i];
        if (GImageCtrl* pkBack = static_cast<GImageCtrl*>(kCell.parts[0].Get())) {
            KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_CELL);
            pkBack->SetBitmap(pkImage);
            // Only the background is moved, by the same margin as in BuildContents; the other
            // parts follow as its children.
            pkBack->SetPlacement(kGPlaceKeepZOrder, iWidth - CELL_SIZE / 4 - CELL_SIZE, CELL_Y, CELL_SIZE, CELL_SIZE);
        }
        if (GImageCtrl* pkColor = static_cast<GImageCtrl*>(kCell.parts[1].Get()))
            pkColor->Properties().SetColor(GFC_Control_Image_Color_Inner, CELL_COLOR);
        if (GImageCtrl* pkFrame = static_cast<GImageCtrl*>(kCell.parts[2].Get())) {
            KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_FRAME);
            pkFrame->SetBitmap(pkImage);
            // The value belongs to the present as a whole, so one tint serves whatever items are
            // shown.
            pkFrame->Properties().SetColor(GFC_Control_Image_Color_Inner, ValueColor(iValue));
            pkFrame->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
        }
        if (KvUI_ImageCtrl* pkPicture = static_cast<KvUI_ImageCtrl*>(kCell.parts[5].Get()))
            pkPicture->SetTexture(KvUI_GFCManager::GetShopImage(kItem.iconId));
        if (KvUI_ImgButtonCtrl* pkButton = static_cast<KvUI_ImgButtonCtrl*>(kCell.parts[3].Get()))
            pkButton->SetText(KvUI_Utf8ToBoundedText(kItem.description.c_str(), TEXT_UNITS).GetBuffer());
    }
    // Centred in the new width: 296 gives (296 - 88) / 2 = 104. The 182 in BuildContents is the
    // same sum for 452.
    if (okButton)
        okButton->SetPlacement(kGPlaceKeepZOrder, (iWidth - OK_WIDTH) / 2, OK_Y, OK_WIDTH, 17);
}
