/*
 * Builds and fills the pieces of the tri-union windows: the dialog top, devil rows and item slots.
 * Building and filling are separate steps: BuildDevilRow creates the controls and stores them in a
 * DevilRow, which ShowDevil can then refill from a view as often as needed. Item slots start out
 * empty, and FillItemPayload prepares the event data for their later contents.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TriUnionParts.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GProperty.h>
#include <gfc/GString.h>

#include <cstdio>

namespace rvui_triunion {

bool TintMarker(GImageCtrl* pkMarker, int32_t iAlignment)
{
    static constexpr uint32_t TINTS[3] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
    // The check precedes the table access, as the alignment is used directly as an index. When it
    // fails the marker keeps its earlier tint and the caller gets false.
    if (!pkMarker || iAlignment < 0 || iAlignment > 2)
        return false;
    pkMarker->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, TINTS[iAlignment]);
    pkMarker->Invalidate();
    return true;
}

GImageCtrl* MakeMarker()
{
    GImageCtrl* pkMarker = rvui_dialog::MakePaletteImage(IMAGE_MARKER, 0);
    pkMarker->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, GColorCombine{22, 0});
    pkMarker->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{8, 8});
    // Marks the marker as not hit by the pointer, so it does not take the mouse from the picture
    // it lies on. The other bits of the first word are kept.
    pkMarker->SetCtrlFlags((pkMarker->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                           pkMarker->GetFlagWord2());
    return pkMarker;
}

GLabelCtrl* MakeLabel(const char16_t* pcText, uint32_t uiLabelFlags, uint32_t uiColor)
{
    GLabelCtrl* pkLabel = rvui_expert::MakeLabel(pcText, uiLabelFlags);
    // A colour of 0 means "keep the label's default", so fully transparent black cannot be
    // requested through this parameter.
    if (uiColor != 0)
        pkLabel->Properties().SetColor(GFC_Control_Label_Color_Text_Default, uiColor);
    return pkLabel;
}

// The title bar and label are placed at fixed coordinates, outside the main layout. The layout
// therefore gets a matching 18-pixel spacer between the divider row and the black line, so that
// rows added later start below the title. Call it before adding other rows, after the window has
// its width. Without a main layout, just the bar and title are made.
GLabelCtrl* BuildDialogTop(KvUI_WindowCtrl* pkWindow, int32_t iTitleText)
{
    pkWindow->SetBackgroundColor(0xF000253Cu);
    GBoxLayout* pkMain = pkWindow->GetMainLayout();
    if (pkMain)
        pkWindow->AddDividerRow(pkMain);
    const int w = pkWindow->GetWidth();
    rvui_dialog::Place(pkWindow, rvui_dialog::MakePaletteImage(62019, 16), "TitleBar", 0, 1, w, 18);
    GLabelCtrl* pkTitle = rvui_dialog::Place(pkWindow, MakeLabel(KvUI_GFCManager::GetGFCMessageText(iTitleText), 7),
                                             "Title", 0, 1, w, 18);
    if (pkMain) {
        rvui_dialog::Spacer(pkMain, 18);
        pkWindow->AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    }
    return pkTitle;
}

void SetLabelUtf8(GLabelCtrl* pkLabel, const char* pcText, size_t uiUnits)
{
    if (!pkLabel)
        return;
    // A null text is treated as empty, which clears the label. The bounded conversion cuts longer
    // text at uiUnits.
    pkLabel->SetText(KvUI_Utf8ToBoundedText(pcText ? pcText : "", uiUnits).GetBuffer());
}

void SetLevel(KvUI_BitmapFontCtrl* pkLevel, int32_t iLevel)
{
    // The number is padded to two places, so the text keeps its length from 1 to 99: 5 gives "LV
    // 5" with one space, 42 gives "LV42".
    rvui_expert::SetFontTextInt(pkLevel, "LV%2d", iLevel);
}

// The caller creates pkPicture and this function places it in the row, then uses it as the
// marker's parent, so it must not be null. The header's 17 pixels, a gap of 2 and the body's 36
// make a block 55 high.
void BuildDevilRow(GCtrl* pkRowBackground, int iStripX, int iStripY, GImageCtrl* pkPicture, DevilRow& kRow)
{
    using rvui_dialog::Place;
    GImageCtrl* pkHeader =
        Place(pkRowBackground, rvui_dialog::MakeFilledBox(STRIP_COLOR, 768), "Header", iStripX, iStripY, 208, 17);
    GImageCtrl* pkBody =
        Place(pkRowBackground, rvui_dialog::MakeFilledBox(STRIP_COLOR, 768), "Body", iStripX, iStripY + 19, 208, 36);
    kRow.name = Place(pkHeader, MakeLabel(u"", 7), "Name", 6, 0, 208, 17);
    kRow.picture = Place(pkBody, pkPicture, "Picture", 2, 2, 32, 32);
    GImageCtrl* pkMarker = MakeMarker();
    GBitmap* pkBitmap = pkMarker->GetBitmap();
    // The marker takes the size of its own bitmap. If the image could not be loaded it becomes 0 x
    // 0 and shows nothing.
    kRow.marker = Place(pkPicture, pkMarker, "Marker", 0, 0, pkBitmap ? pkBitmap->GetWidth() : 0,
                        pkBitmap ? pkBitmap->GetHeight() : 0);
    kRow.firstText = Place(pkBody, MakeLabel(u"", 7), "FirstText", 36, 2, 132, 16);
    kRow.secondText = Place(pkBody, MakeLabel(u"", 7), "SecondText", 36, 18, 132, 16);
    kRow.level = Place(pkBody, rvui_expert::MakeFontText(6, LEVEL_COLOR, nullptr), "Level", 172, 6, 40, 12);
}

void ShowDevil(DevilRow& kRow, const TriUnionDevilView& kView)
{
    // Works on a copy because the view is const and its text fields may be full to the last byte
    // without a NUL. Ending them here gives up at most that last byte and keeps the conversions
    // below from reading past the field.
    TriUnionDevilView kCopy = kView;
    kCopy.name[sizeof(kCopy.name) - 1] = '\0';
    kCopy.firstText[sizeof(kCopy.firstText) - 1] = '\0';
    kCopy.secondText[sizeof(kCopy.secondText) - 1] = '\0';
    SetLabelUtf8(kRow.name, kCopy.name);
    if (kRow.picture) {
        // A negative image id skips the lookup and sets a null bitmap, so a refilled row does not
        // keep the previous devil's picture.
        KvUI_Held<GBitmap> pkImage =
            kCopy.imageId >= 0 ? KvUI_GFCManager::GetImageFromPaletteById(kCopy.imageId) : nullptr;
        kRow.picture->SetBitmap(pkImage);
    }
    if (kRow.marker) {
        kRow.marker->Show(true);
        // The result is ignored on purpose of display: an alignment outside 0 to 2 leaves the
        // marker visible in the tint it had.
        TintMarker(kRow.marker, kCopy.alignment);
    }
    SetLabelUtf8(kRow.firstText, kCopy.firstText);
    SetLabelUtf8(kRow.secondText, kCopy.secondText);
    SetLevel(kRow.level, kCopy.level);
}

void FillItemPayload(KvUI_IconEventData& kData, const TriUnionItemView& kView)
{
    // An id of -1 stands for an empty slot, which gets the plain slot colour and neither a count
    // nor a balloon. For other ids the count and the balloon text are set even when the image is
    // not found.
    if (kView.imageId == -1) {
        kData.SetBaseColor(SLOT_COLOR);
        return;
    }
    if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kView.imageId)) {
        kData.SetImage(pkImage);
    }
    kData.SetNumber(kView.count);
    rvui_dialog::SetBalloonMarkupField(kData, kView.text);
}

// Returns the icon, not the frame around it, since later item data is applied to the icon. pcName
// goes to the frame; the icon inside is named "Icon".
KvUI_IconCtrl* AddItemSlot(GCtrl* pkParent, const char* pcName, int iX, int iY, const GCD& kGCD)
{
    GImageCtrl* pkFrame = rvui_dialog::MakePaletteImage(IMAGE_ITEM_FRAME, 0);
    GBitmap* pkBitmap = pkFrame->GetBitmap();
    // The frame follows its bitmap's size and falls back to 32 x 32, the icon's size, when the
    // image is missing.
    rvui_dialog::Place(pkParent, pkFrame, pcName, iX, iY, pkBitmap ? pkBitmap->GetWidth() : 32,
                       pkBitmap ? pkBitmap->GetHeight() : 32);
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
    pkIcon->SetGCD(kGCD);
    rvui_dialog::Place(pkFrame, pkIcon, "Icon", 0, 0, 32, 32);
    KvUI_IconEventData kData;
    // Gives a new slot the same look that FillItemPayload produces for image id -1, so fresh and
    // emptied slots match.
    kData.SetBaseColor(SLOT_COLOR);
    KvUI_GFCManager::ApplyIconEventData(pkIcon, &kData);
    return pkIcon;
}

} // namespace rvui_triunion
