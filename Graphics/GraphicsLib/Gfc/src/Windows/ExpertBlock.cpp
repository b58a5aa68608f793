/*
 * Creates the controls of one expert row under a parent and later writes an ExpertView into them.
 * Build picks the controls and their positions by mode, so it runs before Fill, and both need the
 * same mode. The select button hangs under the parent and the other controls under it, with the
 * bar one level deeper inside its frame. The block keeps references to the controls that Fill or a
 * window needs; a control its mode lacks stays a null reference, which Fill tests before touching
 * mode-specific ones.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/ExpertBlock.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"

#include <gfc/GProperty.h>

#include <cstdio>

namespace {

constexpr uint32_t BLOCK_SELECT_COLORS[3] = {0x00000000u, 0x33FF6600u, 0x4CFF6600u};
constexpr uint32_t BLOCK_BUTTON_COLORS[3] = {0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu};
constexpr uint32_t BLOCK_CLASS_COLOR = 0xFF4088C2u;
constexpr uint32_t BLOCK_RANK_COLOR = 0xFF75C4D0u;
constexpr uint32_t BLOCK_BAR_COLOR = 0xFFC0FF00u;
constexpr int32_t BLOCK_FONT = 6;

// A control of the block added to its parent (which keeps the construction's reference) and held by the block.
template <class T>
void BlockPlace(GRef<T>& pkSlot, GCtrl* pkParent, T* pkControl, const char* pcName, int iX, int iY, int iWidth,
                int iHeight)
{
    pkSlot = rvui_dialog::Place(pkParent, pkControl, pcName, iX, iY, iWidth, iHeight);
}

KvUI_BitmapFontCtrl* BlockText(uint32_t uiColor)
{
    return rvui_expert::MakeFontText(BLOCK_FONT, uiColor, nullptr);
}

KvUI_ImgButtonCtrl* BlockSmallButton(GCtrl* pkWindow, int iWidth, int iHeight, int32_t iImage)
{
    KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(pkWindow, iWidth, iHeight, true, true, BLOCK_BUTTON_COLORS[0],
                                                          BLOCK_BUTTON_COLORS[1], BLOCK_BUTTON_COLORS[2]);
    KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(iImage);
    pkButton->SetImageWithOffset(pkImage, 0, 0);
    return pkButton;
}

} // namespace

// Gives up the block's own references only; no control is detached from its parent here. Every
// slot is null afterwards, which Build relies on for the slots that the new mode does not fill.
void ExpertBlock::Release()
{
    valueLabel.Reset();
    pointsText.Reset();
    stateButton.Reset();
    bar.Reset();
    rankText.Reset();
    classText.Reset();
    nameLabel.Reset();
    markButton.Reset();
    selectButton.Reset();
}

// The release comes before the parent test, so a call with a null parent leaves an empty block
// rather than the old controls. The mark button and bar exist in list and chain rows, the state
// button in list rows only and the value label in member rows only.
void ExpertBlock::Build(GCtrl* pkParent, int iMode, GCtrl* pkWindow)
{
    Release();
    if (!pkParent)
        return;
    const int iWidth = pkParent->GetWidth() - 11;
    BlockPlace(selectButton, pkParent,
               new KvUI_ImgButtonCtrl(pkWindow, iWidth, HEIGHT, true, false, BLOCK_SELECT_COLORS[0],
                                      BLOCK_SELECT_COLORS[1], BLOCK_SELECT_COLORS[2]),
               "Select", 0, 0, iWidth, HEIGHT);
    GCtrl* pkRow = selectButton;
    const bool bMember = iMode == MODE_MEMBER;
    if (!bMember) {
        KvUI_ImgButtonCtrl* pkMark = BlockSmallButton(pkWindow, 20, 20, IMAGE_MARK);
        rvui_expert::NoHits(pkMark);
        BlockPlace(markButton, pkRow, pkMark, "Mark", 5, 4, 20, 20);
    }
    BlockPlace(classText, pkRow, BlockText(BLOCK_CLASS_COLOR), "Class", bMember ? 83 : 40, bMember ? 18 : 6, 56, 10);
    BlockPlace(rankText, pkRow, BlockText(BLOCK_RANK_COLOR), "Rank", bMember ? 155 : 40, bMember ? 18 : 16, 56, 10);
    GLabelCtrl* pkName = rvui_expert::MakeLabel(u"", 7);
    rvui_expert::NoHits(pkName);
    BlockPlace(nameLabel, pkRow, pkName, "Name", bMember ? 14 : 107, 4, 192, 12);
    if (!bMember) {
        GImageCtrl* pkFrame = rvui_dialog::MakePaletteImage(IMAGE_BAR_FRAME, 0);
        pkFrame->SetCtrlFlags((pkFrame->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                              pkFrame->GetFlagWord2());
        const GSize kSize = rvui_expert::BitmapSize(pkFrame, GSize{154, 11});
        rvui_dialog::Place(pkRow, pkFrame, "BarFrame", 107, 17, kSize.width, kSize.height);
        GImageCtrl* pkBar = rvui_dialog::MakeFilledBox(BLOCK_BAR_COLOR, 0x310);
        rvui_expert::NoHits(pkBar);
        // The offset of 2 leaves a border inside the 154 x 11 frame: 154 - 4 = 150 wide and 11 - 4
        // = 7 high. That 150 is the full width ExpertBarWidth scales to, so frame, offset and
        // formula must change together. The width of 50 lasts only until Fill sets the real one.
        BlockPlace(bar, static_cast<GCtrl*>(pkFrame), pkBar, "Bar", 2, 2, 50, 7);
    }
    BlockPlace(pointsText, pkRow, BlockText(0), "Points", bMember ? 235 : 298, 18, 56, 10);
    if (iMode == MODE_LIST)
        BlockPlace(stateButton, pkRow, BlockSmallButton(pkWindow, 19, 11, IMAGE_STATE), "State", 264, 17, 19, 11);
    if (bMember) {
        GLabelCtrl* pkValue = rvui_expert::MakeLabel(u"", 15);
        rvui_dialog::SetThemeFont(pkValue, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        rvui_expert::NoHits(pkValue);
        BlockPlace(valueLabel, pkRow, pkValue, "Value", 310, 0, 36, 32);
        // The dashes stand in the gaps of the member line: class text ends at 83 + 56 = 139 and
        // rank starts at 155, rank ends at 211 and points start at 235. Their text never changes,
        // so the block keeps no reference to them.
        for (int iX : {146, 218}) {
            KvUI_BitmapFontCtrl* pkDash = BlockText(0);
            pkDash->SetText(u"-");
            rvui_dialog::Place(pkRow, pkDash, nullptr, iX, 18, 8, 10);
        }
    }
}

int ExpertBarWidth(int32_t iPoints)
{
    // The constants are rounded to single precision first and then multiplied in the wider type.
    // As 0.0001f lies slightly below 0.0001, 10000 points give 149.999996 and so a width of 149,
    // and 5000 points give 74. Doubles throughout or rounding would shift the bar by a pixel.
    const long double ldWidth =
        static_cast<long double>(iPoints) * static_cast<long double>(0.0001f) * static_cast<long double>(150.0f);
    return static_cast<int>(ldWidth);
}

// Can be called again on the same block to refresh it: it only changes texts, sizes, images and
// switches and creates no controls.
void ExpertBlock::Fill(const ExpertView& kView, int iMode)
{
    char acName[ExpertView::NAME_SIZE + 1] = {};
    // The precision stops the read after NAME_SIZE bytes, so a name that fills its array without a
    // terminator is still handled; the extra byte of the buffer holds the terminator. The help
    // text below is copied the same way.
    snprintf(acName, sizeof(acName), "%.*s", static_cast<int>(ExpertView::NAME_SIZE), kView.name);
    if (nameLabel)
        nameLabel->SetText(KvUI_Utf8ToBoundedText(acName, TEXT_UNITS).GetBuffer());
    rvui_expert::SetFontTextInt(classText, "CLASS%2d", kView.classNumber);
    rvui_expert::SetFontTextInt(rankText, " RANK %d", kView.rank);
    // Points are stored in hundredths, so 1234 shows as 12.34pt.
    rvui_expert::SetFontTextFloat(pointsText, "%5.2fpt", kView.points * 0.01);
    if (selectButton) {
        char acHelp[ExpertView::HELP_SIZE + 1] = {};
        snprintf(acHelp, sizeof(acHelp), "%.*s", static_cast<int>(ExpertView::HELP_SIZE), kView.helpText);
        KvUI_Held<GFormattedString> pkHelp = CreateGTMLText(KvUI_Utf8ToBoundedText(acHelp, TEXT_UNITS).GetBuffer());
        selectButton->SetFormattedText(pkHelp);
    }
    // The placement flags keep position and stacking, so the zeros are ignored and only the size
    // changes; 7 repeats the height from Build.
    if (iMode != MODE_MEMBER && bar)
        bar->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, ExpertBarWidth(kView.points), 7);
    if (iMode == MODE_LIST && stateButton) {
        // Enabling and the hit-test flags are set anew on each fill, because state 2 below
        // disables the button. Without this, a row that once showed state 2 would stay disabled
        // when refilled with state 0 or 1.
        stateButton->SetEnable(true, true);
        stateButton->SetCtrlFlags(stateButton->GetFlagWord1() & ~GFC_CF_HITTEST, stateButton->GetFlagWord2());
        // The strip stays alive while the button takes it anew.
        const GRef<GBitmap> pkStrip(stateButton->GetBitmap());
        // The strip holds pictures 19 pixels wide, the width of the button, and the offset selects
        // one: 0 for state 1, 19 for state 0, 38 for state 2. Any other state leaves the picture
        // as it was.
        if (kView.state == 0) {
            stateButton->SetImageWithOffset(pkStrip, 19, 0);
        } else if (kView.state == 1) {
            stateButton->SetImageWithOffset(pkStrip, 0, 0);
        } else if (kView.state == 2) {
            stateButton->SetImageWithOffset(pkStrip, 38, 0);
            stateButton->SetEnable(false, true);
            stateButton->SetCtrlFlags((stateButton->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                                      stateButton->GetFlagWord2());
        }
    }
    if (iMode != MODE_MEMBER && markButton)
        markButton->SetEnable(kView.enabled == 1, true);
    if (iMode == MODE_MEMBER && valueLabel) {
        // The largest float prints 39 digits before the point; with sign, point, one decimal and
        // terminator that makes 43 characters, so 64 are enough.
        char acValue[64];
        snprintf(acValue, sizeof(acValue), "%3.1f", static_cast<double>(kView.value));
        valueLabel->SetText(GString::FromUtf8(acValue).GetBuffer());
    }
}

void BuildExpertBlock(GCtrl* pkParent, ExpertBlock& kBlock, int iMode, GCtrl* pkWindow)
{
    kBlock.Build(pkParent, iMode, pkWindow);
}

void FillExpertBlock(ExpertBlock& kBlock, const ExpertView& kView, int iMode)
{
    kBlock.Fill(kView, iMode);
}
