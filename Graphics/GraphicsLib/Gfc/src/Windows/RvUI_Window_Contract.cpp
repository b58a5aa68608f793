/*
 * Lays out a small offer window and fills it from a view record. BuildContents creates the picture
 * cell, the two name labels, the accept button, the timer and the button bar, and keeps references
 * to the parts that change later. SetDevil and SetRemainingTime write into those parts, so they
 * show something only once the contents are built. HandleMessage moves the accept button between
 * its strip images, and GetControlByGCD finds the two bar buttons by index.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Contract.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TreasureParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Contract, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Contract);

using rvui_dialog::Place;

namespace {

// The record's text fields hold 192 bytes and UTF-8 gives at most one UTF-16 unit per byte, so
// neither name reaches this limit.
constexpr size_t CONTRACT_LABEL_UNITS = 385;

// The control takes the size of its bitmap. If the image has none, it is still created and placed,
// with a size of 0 x 0, so callers can go on using it as a parent.
GImageCtrl* PlaceContractImage(GCtrl* pkParent, int32_t iImageId, const char* pcName, int iX, int iY)
{
    GImageCtrl* pkImage = rvui_dialog::MakePaletteImage(iImageId, 0);
    GBitmap* pkBitmap = pkImage->GetBitmap();
    return Place(pkParent, pkImage, pcName, iX, iY, pkBitmap ? pkBitmap->GetWidth() : 0,
                 pkBitmap ? pkBitmap->GetHeight() : 0);
}

template <size_t N> GString ContractText(const char (&acText)[N])
{
    // The length is bounded by the array, so a field filled to its last byte without a terminator
    // is read for N bytes and no further. N comes from the argument's type, which is why this
    // takes an array and not a pointer.
    const std::string kText(acText, strnlen(acText, N));
    return KvUI_Utf8ToBoundedText(kText.c_str(), CONTRACT_LABEL_UNITS);
}

} // namespace

RvUI_Window_Contract::RvUI_Window_Contract() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("Contract");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_Contract::RvUI_Window_Contract(const RvUI_Window_Contract& kOther) : KvUI_WindowCtrl(kOther)
{
    // The copy shares the source's controls; its own BuildContents replaces each reference.
    picture = kOther.picture;
    tintFrame = kOther.tintFrame;
    typeName = kOther.typeName;
    devilName = kOther.devilName;
    acceptButton = kOther.acceptButton;
    timerText = kOther.timerText;
    for (int i = 0; i < 2; ++i)
        buttons[i] = kOther.buttons[i];
}

RvUI_Window_Contract::~RvUI_Window_Contract()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_Contract::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_dialog::SetFramedLook(this, IMAGE_MINIMIZE);
    AddTitleIcon(2, 3, iHandle, false);
    const int iWidth = GetWidth();

    // The labels end at the window's right edge.
    KvUI_LabelCtrl* pkTitle = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), 7);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    Place(this, pkTitle, "Title", 39, 3, iWidth - 39, 32);

    GImageCtrl* pkBand = Place(this, rvui_dialog::MakeFilledBox(BAND_COLOR, 0), "Band", 0, 49, iWidth, 38);
    GImageCtrl* pkCell = PlaceContractImage(pkBand, IMAGE_CELL_FRAME, "CellFrame", 3, 3);
    // Starts without an image; SetDevil supplies the bitmap.
    picture = Place(pkCell, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "Picture", 0, 0, 32, 32);
    // Made after the picture and at the same corner of the cell, so the frame lies above the
    // picture.
    GImageCtrl* pkTint = PlaceContractImage(pkCell, IMAGE_TINT_FRAME, "TintFrame", 0, 0);
    // Modulate multiplies the bitmap by the control's colour, so white parts of the frame take on
    // the class colour that SetDevil sets.
    pkTint->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{Modulate, Modulate});
    tintFrame = pkTint;
    typeName = Place(pkBand, new KvUI_LabelCtrl(u"", 7), "TypeName", 40, 3, iWidth - 40, 18);
    devilName = Place(pkBand, new KvUI_LabelCtrl(u"", 7), "DevilName", 40, 21, iWidth - 40, 18);

    acceptButton = rvui_treasure::PlaceStripButton(this, "Accept", 42, 96, ACCEPT_BUTTON, TEXT_ACCEPT);
    timerText = rvui_treasure::PlaceTimer(this, 126, 121);
    const int32_t aiTexts[2] = {TEXT_DETAILS, TEXT_CLOSE};
    const int aiWidths[2] = {71, 71};
    // Fills both entries of buttons, details at index 0 and close at index 1, the order GetButton
    // relies on.
    rvui_treasure::PlaceButtonBar(this, 142, aiTexts, aiWidths, buttons);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

GCtrl* RvUI_Window_Contract::GetControlByGCD(const GCD& kGCD)
{
    // A bar button is looked up by its main index. An index other than 0 or 1 gives null here and
    // does not go on to the base class.
    if (kGCD.m_iKind == KvUI_ButtonCtrl::GCD_KIND && kGCD.m_iSubId == 0)
        return GetButton(kGCD.m_iMainIndex);
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}

void RvUI_Window_Contract::SetDevil(const ContractDevilView& kView)
{
    if (picture) {
        // The holder lives until the end of this block, so the image is still held while SetBitmap
        // takes it.
        KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kView.pictureImageId);
        picture->SetBitmap(pkImage);
    }
    // The range check also guards the index into the three CLASS_COLORS: class 1 gives 0xFF00FF00,
    // while class 3 would read past the table.
    if (tintFrame && kView.colorClass >= 0 && kView.colorClass <= 2) {
        tintFrame->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, CLASS_COLORS[kView.colorClass]);
        // The colour was changed through the property set, so a redraw is requested explicitly.
        tintFrame->Invalidate();
    }
    if (typeName)
        typeName->SetText(ContractText(kView.typeName).GetBuffer());
    if (devilName)
        devilName->SetText(ContractText(kView.devilName).GetBuffer());
}

void RvUI_Window_Contract::SetRemainingTime(int32_t iMinutes, int32_t iSeconds)
{
    rvui_treasure::ShowTime(timerText, iMinutes, iSeconds);
}

bool RvUI_Window_Contract::HandleMessage(const GMessage& kMessage)
{
    // A negative cell means the message does not concern the strip. In both cases the message
    // still goes on to the base window.
    const int iCell = rvui_treasure::StripCellOf(kMessage.id);
    if (iCell >= 0)
        rvui_treasure::MoveStrip(acceptButton, iCell);
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
