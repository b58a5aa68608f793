/*
 * Builds a small dialog with a caption, a two-line text field and a bar of two buttons, and hands
 * the typed text out as UTF-8. BuildContents creates the controls and keeps references to the
 * field and the buttons. OnRestore empties the field at each opening, and GetCommentUtf8 converts
 * the current text into a buffer inside the window. What the buttons mean is left to whoever
 * receives their events.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Comment.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeBoardParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/game/RvCoomon.h"

#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Comment, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Comment);

using rvui_dialog::Place;

namespace {

const char* const COMMENT_BUTTON_NAMES[2] = {"Send", "Cancel"};

} // namespace

RvUI_Window_Comment::RvUI_Window_Comment() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("Comment");
}

RvUI_Window_Comment::RvUI_Window_Comment(const RvUI_Window_Comment& kOther) : KvUI_WindowCtrl(kOther)
{
    // The references are shared with the source window: the copy points at the same controls until
    // its own BuildContents drops them and makes new ones.
    commentEdit = kOther.commentEdit;
    for (int i = 0; i < 2; ++i)
        buttons[i] = kOther.buttons[i];
    std::memcpy(comment, kOther.comment, sizeof(comment));
}

RvUI_Window_Comment::~RvUI_Window_Comment()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Gives up only this window's references, so a repeated BuildContents does not keep the controls
// of the earlier build.
void RvUI_Window_Comment::ReleaseControls()
{
    for (int i = 1; i >= 0; --i)
        buttons[i].Reset();
    commentEdit.Reset();
}

// The toolkit's own handler: the window base's handling of its messages is not wanted here.
bool RvUI_Window_Comment::HandleMessage(const GMessage& kMessage)
{
    return GCtrl::HandleMessage(kMessage);
}

void RvUI_Window_Comment::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // The manager's text buffer is reused by the next lookup: the captions are copied first.
    const GString kCaption = rvui_trade::Text(TEXT_CAPTION);
    const GString akButtonTexts[2] = {rvui_trade::Text(TEXT_SEND), rvui_trade::Text(TEXT_CANCEL)};
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    const int w = GetWidth();
    rvui_trade::AddCloseTitleRow(this, iHandle);

    KvUI_LabelCtrl* pkCaption = new KvUI_LabelCtrl(kCaption.GetBuffer(), 7);
    rvui_dialog::SetThemeStyle(pkCaption, GFC_Control_StandardLabel_Style);
    // The caption keeps its left inset and stops short of the close icon, which it would cover.
    Place(this, pkCaption, "Caption", 10, 0, w - 30, 18);

    GImageCtrl* pkFrame = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 784);
    pkFrame->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
    pkFrame->Properties().SetColor(GFC_Control_Image_Color_Inner, FIELD_COLOR);
    Place(this, pkFrame, "Field", 30, 25, 312, 32);
    // Two lines of text: a multi-line field whose line limit refuses a third.
    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(kGEditMultiLine, 0x210033, GFC_Control_ClearEdit_Style);
    pkEdit->SetMaxCharCount(MAX_CHARACTERS);
    pkEdit->SetMaxStringWidth(MAX_CHARACTERS);
    pkEdit->SetMaxLineCount(MAX_LINES);
    // The field is a child of the frame, so its 0, 0 is the frame's corner and its 312 x 32 covers
    // the frame exactly.
    commentEdit = Place(pkFrame, pkEdit, "Edit", 0, 0, 312, 32);

    GHBoxLayout* pkRow = nullptr;
    GImageCtrl* pkBar = rvui_trade::BuildBottomBar(this, pkRow);
    rvui_dialog::Spacer(pkRow, 3);
    for (int i = 0; i < 2; ++i) {
        // The stretch goes in just before the second button, so the free width of the row falls
        // between Send and Cancel.
        if (i == 1)
            rvui_dialog::Stretch(pkRow);
        buttons[i] = rvui_trade::AddBarButton(pkBar, pkRow, iHandle, akButtonTexts[i], 0, i, COMMENT_BUTTON_NAMES[i]);
    }
    rvui_dialog::Spacer(pkRow, 3);
    rvui_trade::FinishBottomBar(pkBar, pkRow);

    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_Comment::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // Emptied before the base restores the window, so the message of an earlier opening does not
    // come back.
    if (commentEdit)
        commentEdit->SetText(u"");
    const bool bRestored = KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
    // A closed window's field takes no focus: it is given once the window is shown.
    if (commentEdit)
        commentEdit->SetFocus(0);
    return bRestored;
}

const char* RvUI_Window_Comment::GetCommentUtf8()
{
    // Without a field the text is empty, so the caller gets an empty string and never a null
    // pointer.
    std::string kText = commentEdit ? commentEdit->GetText().ToUtf8() : std::string();
    // At most 767 bytes remain after the cut, so the copy of size() + 1 bytes below, terminator
    // included, fits the 768 bytes of the buffer.
    RvCoomon::CutUtf8ToBytes(kText, sizeof(comment) - 1);
    std::memcpy(comment, kText.c_str(), kText.size() + 1);
    return comment;
}
