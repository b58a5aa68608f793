/*
 * Shows a received present for acceptance or refusal and blocks the post window while it is open.
 * BuildContents creates empty fields and the two choices, and SetData fills the fields from the
 * view, so it has to run after the build. OnRestore covers the current post window and Close
 * uncovers it, both through CoverPostWindow. The texts are UTF-8 from outside; they are cut to
 * their field size and converted to a bounded length before they reach a control.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Present_Confirm.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Post.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Present_Confirm, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Present_Confirm);

using rvui_dialog::Place;

namespace {

constexpr int PRESENT_CHOICE_HEIGHT = 17;

// Gives the window's labels one common look. A null text becomes an empty one, so a message lookup
// can be passed in directly. The label is returned without a parent; the callers hand it straight
// to Place.
KvUI_LabelCtrl* PresentConfirmLabel(const char16_t* pcText, uint32_t uiStyle)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", uiStyle);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    pkLabel->SetTextColor(rvui_dialog::MESSAGE_COLOR);
    return pkLabel;
}

// A field of the view, bounded by its record whatever it holds.
std::string PresentConfirmField(const char* pcField, size_t stSize)
{
    // strnlen stops at the first NUL or at the field's size, so a field of 192 bytes without a
    // terminator gives 192 bytes and no read beyond it. The string adds the terminator that the
    // conversion from c_str needs.
    return std::string(pcField, strnlen(pcField, stSize));
}

} // namespace

RvUI_Window_Present_Confirm::RvUI_Window_Present_Confirm() : KvUI_WindowCtrl({.movable = 0, .titleBar = 1})
{
    SetName("PresentConfirm");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// The copy refers to the same controls as the original; text set through one window also shows in
// the other's members.
RvUI_Window_Present_Confirm::RvUI_Window_Present_Confirm(const RvUI_Window_Present_Confirm& kOther)
    : KvUI_WindowCtrl(kOther), itemImage(kOther.itemImage), itemName(kOther.itemName), messageEdit(kOther.messageEdit),
      senderLine(kOther.senderLine)
{
    for (int i = 0; i < 2; ++i) {
        choiceLabels[i] = kOther.choiceLabels[i];
        choices[i] = kOther.choices[i];
    }
}

RvUI_Window_Present_Confirm::~RvUI_Window_Present_Confirm()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Drops the references in the reverse order of the build. Called before a rebuild, so the members
// do not hold controls of the earlier one.
void RvUI_Window_Present_Confirm::ReleaseControls()
{
    for (int i = 1; i >= 0; --i) {
        choices[i].Reset();
        choiceLabels[i].Reset();
    }
    senderLine.Reset();
    messageEdit.Reset();
    itemName.Reset();
    itemImage.Reset();
}

// The toolkit's own handler, not the window base's.
bool RvUI_Window_Present_Confirm::HandleMessage(const GMessage& kMessage)
{
    return GWindowCtrl::HandleMessage(kMessage);
}

void RvUI_Window_Present_Confirm::BuildContents(int iArgument)
{
    ReleaseControls();
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    const int w = GetWidth();
    AddDividerRow(GetMainLayout());
    rvui_dialog::Spacer(GetMainLayout(), 1);
    // The labels the window's texts sit in stop at its right edge.
    const int aiLineY[2] = {28, 42};
    for (int i = 0; i < 2; ++i)
        Place(this, PresentConfirmLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_LINES[i]), 7),
              ("Line" + std::to_string(i)).c_str(), 10, aiLineY[i], w - 10, 14);
    // The frame is 37 pixels wide and high, the item picture inside it 32. The picture starts
    // without a bitmap; SetData supplies it.
    GImageCtrl* pkFrame = Place(this, rvui_dialog::MakePaletteImage(IMAGE_ITEM_FRAME, 16), "Frame", 10, 67, 37, 37);
    itemImage = Place(static_cast<GCtrl*>(pkFrame), new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 16), "Item", 0, 0,
                      32, 32);
    itemName = Place(this, PresentConfirmLabel(u"", 7), "ItemName", 50, 67, w - 50, 37);
    // Read-only from the start so that the player cannot type into the message; SetData lifts the
    // flag for the moment of writing.
    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(kGEditMultiLine | kGEditReadOnly, 0, GFC_Control_ClearEdit_Style);
    rvui_dialog::SetThemeFont(pkEdit, GFC_Control_Edit_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    messageEdit = Place(this, pkEdit, "Message", 0, 109, w, 87);
    senderLine = Place(this, PresentConfirmLabel(u"", 7), "Sender", 10, 197, w - 10, 24);

    GImageCtrl* pkBar =
        Place(this, rvui_dialog::MakeFilledBox(CHOICE_BAR_COLOR, 784), "Choices", 0, 242, w, PRESENT_CHOICE_HEIGHT);
    // Integer division: a width of 255 gives 127, so the choices start at 0 and 127 and the last
    // pixel of the bar belongs to neither.
    const int iHalf = w / 2;
    for (int i = 0; i < 2; ++i) {
        KvUI_ListBase* pkEntry = new KvUI_ListBase(this, nullptr, false, 0x00000000u, 0x4CFF6600u, 0x33FF6600u);
        // The index stored here tells the choices apart and matches CHOICE_ACCEPT (0) and
        // CHOICE_DECLINE (1). TEXT_CHOICES must keep the same order.
        pkEntry->SetUserData(i, -1);
        choices[i] = Place(static_cast<GCtrl*>(pkBar), pkEntry, ("Choice" + std::to_string(i)).c_str(), i * iHalf, 0,
                           iHalf, PRESENT_CHOICE_HEIGHT);
        // The caption is a child of its choice and fills it completely.
        choiceLabels[i] = Place(static_cast<GCtrl*>(pkEntry),
                                PresentConfirmLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_CHOICES[i]), 15), "Caption",
                                0, 0, iHalf, PRESENT_CHOICE_HEIGHT);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Centres the window on each restore, so an earlier place is not kept. The post window is covered
// before the base restores this one.
bool RvUI_Window_Present_Confirm::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    rvui_dialog::CenterOnScreen(this);
    SetInputDisabled(true);
    CoverPostWindow(true);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// Counterpart of OnRestore: the post window is given back first, whatever the base then returns. A
// way of closing that bypassed this method would leave it covered and disabled.
bool RvUI_Window_Present_Confirm::Close(const WindowStateParam* pkParam)
{
    CoverPostWindow(false);
    return KvUI_WindowCtrl::Close(pkParam);
}

void RvUI_Window_Present_Confirm::CoverPostWindow(bool bCover)
{
    // Looked up on each call instead of being stored, because the post window may be destroyed
    // while this one is open. Without a current post window nothing happens.
    if (RvUI_Window_Post* pkPost = RvUI_Window_Post::GetCurrent())
        pkPost->SetCovered(bCover);
}

// Fields whose control has not been built are skipped and the view is not kept, so a call before
// BuildContents is lost. The view needs to live only for the duration of the call.
void RvUI_Window_Present_Confirm::SetData(const PresentConfirmView& kView)
{
    if (itemImage) {
        KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kView.icon);
        itemImage->SetBitmap(pkImage);
    }
    if (itemName)
        itemName->SetText(
            KvUI_Utf8ToBoundedText(PresentConfirmField(kView.itemName, sizeof(kView.itemName)).c_str(), TEXT_UNITS)
                .GetBuffer());
    if (messageEdit) {
        // Another player's words: shown as plain text, never read as markup.
        const GString kMessage =
            KvUI_Utf8ToBoundedText(PresentConfirmField(kView.message, sizeof(kView.message)).c_str(), TEXT_UNITS);
        // Clears just the read-only bit and keeps the other edit flags, such as multi-line. The
        // text goes in while the field is writable, and the bit is set again right after it.
        messageEdit->SetEditFlags(messageEdit->GetEditFlags() & ~kGEditReadOnly, messageEdit->GetEditFlags2());
        messageEdit->SetText(kMessage.GetBuffer());
        messageEdit->SetEditFlags(messageEdit->GetEditFlags() | kGEditReadOnly, messageEdit->GetEditFlags2());
    }
    if (senderLine) {
        // The prefix is joined before the conversion, so the length bound covers the whole line.
        // An empty sender leaves just the prefix.
        const std::string kLine = "from " + PresentConfirmField(kView.sender, sizeof(kView.sender));
        senderLine->SetText(KvUI_Utf8ToBoundedText(kLine.c_str(), TEXT_UNITS).GetBuffer());
    }
}
