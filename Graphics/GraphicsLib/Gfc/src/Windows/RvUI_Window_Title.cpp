/*
 * Runs a log-in form whose controls report to the window by message. Links on the two fields turn
 * Enter, Tab and text changes into window messages, and TitleField adds one for the focus.
 * HandleMessage answers them with sounds, frame pictures, focus moves and the state of the log-in
 * button. SetLoginState switches the whole form between its modes. Close gives the input context
 * back and sets resetFlag, which makes the next OnRestore call ResetForm to empty the fields and
 * detach the context again.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Title.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvSoundPlayer.h"

#include <cstdio>
#include <cstring>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Title, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Title);

using rvui_dialog::Place;

namespace {

// Key symbols: HandleInput compares KEY_ENTER with the input's keysym, and the field links use
// both as their key filter.
constexpr uint32_t KEY_ENTER = 0xFF0D;
constexpr uint32_t KEY_TAB = 0xFF09;

// The kit hands the focus change to the control alone, so a field tells its window itself.
template <class Edit> class TitleField : public Edit
{
public:
    explicit TitleField(int32_t iFocusParameter)
        : Edit(0, 0, GFC_Control_ClearEdit_Style), focusParameter(iFocusParameter)
    {
        // The window plays the focus sound for both fields.
        this->SetFocusSoundEnabled(false);
    }
    // The control handles the message first, then the window hears of it. A message with another
    // parameter than 1 is not passed on. That is enough for the frames, because ShowFocusedFrame
    // sets both of them each time a field reports.
    bool HandleMessage(const GMessage& kMessage) override
    {
        const bool bHandled = Edit::HandleMessage(kMessage);
        if (kMessage.id == GFC_Control_Message_OnKeyFocus && kMessage.param[0] == 1) {
            GMessage kFocus;
            kFocus.id = MID_TITLE_EDITFOCUS;
            kFocus.param[0] = focusParameter;
            if (GCtrl* pkWindow = this->GetWindowCtrl())
                pkWindow->SendMessage(kFocus);
        }
        return bHandled;
    }

private:
    int32_t focusParameter;
};

// Makes the field send usTarget to its window when the given key goes down. Without the key filter
// flag, the list of keys would not narrow the link to that key.
void LinkKey(GCtrl* pkField, uint32_t uiKey, uint16_t usTarget)
{
    GMessageLink kLink;
    kLink.message = GFC_Input_Keyboard_Message_OnKeyDown;
    kLink.targetMessage = usTarget;
    kLink.flags = kGLinkFilterKeys;
    kLink.keys = {uiKey};
    kLink.toWindow = true;
    pkField->AddMessageLink(kLink);
}

void LinkUserInput(GCtrl* pkField)
{
    GMessageLink kLink;
    kLink.message = GFC_Control_Edit_Message_OnUITextChange;
    kLink.targetMessage = MID_TITLE_USERINPUT;
    kLink.toWindow = true;
    pkField->AddMessageLink(kLink);
}

void SetUpField(KvUI_EditCtrl* pkField)
{
    rvui_dialog::SetThemeFont(pkField, GFC_Control_Edit_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_16pt);
    pkField->SetMaxCharCount(RvUI_Window_Title::FIELD_LIMIT);
    pkField->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{5, 0, 5, 0});
}

// Accepts null, so the form's state can be set before BuildContents has made the buttons.
void EnableButton(KvUI_ImgButtonCtrl* pkButton, bool bEnable)
{
    if (pkButton)
        pkButton->SetEnable(bEnable, true);
}

// Placed at (iX, iY) in its own size and added to the window; it comes back with the reference it was made with.
KvUI_ImgButtonCtrl* PlaceTitleButton(GCtrl* pkWindow, int iWidth, int iHeight, int32_t iImageId, int32_t iValue, int iX,
                                     int iY, const char* pcName)
{
    KvUI_ImgButtonCtrl* pkButton =
        new KvUI_ImgButtonCtrl(pkWindow, iWidth, iHeight, true, true, 0x00000000u, 0x3359C1AFu, 0x8059C1AFu);
    KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
    pkButton->SetImageWithOffset(pkImage, 0, 0);
    pkButton->SetMessageParams(iValue, -1);
    // The flags keep size and order, so the two zeros are ignored and only the position changes.
    pkButton->Resize(iX, iY, 0, 0, kGPlaceKeepSize | kGPlaceKeepZOrder);
    pkButton->SetName(pcName);
    pkWindow->AddChild(pkButton);
    return pkButton;
}

// A missing field counts as empty, which makes the length rule fail instead of reading through
// null.
int FieldLength(const GEditCtrl* pkField)
{
    return pkField ? pkField->GetText().GetLength() : 0;
}

} // namespace

RvUI_Window_Title::RvUI_Window_Title() : KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0, .activatable = 0})
{
    SetName("Title");
}

RvUI_Window_Title::RvUI_Window_Title(const RvUI_Window_Title& kOther)
    : KvUI_WindowCtrl(kOther), savedInputContext(kOther.savedInputContext), resetFlag(kOther.resetFlag),
      statusText(kOther.statusText), userIdField(kOther.userIdField), passwordField(kOther.passwordField),
      loginButton(kOther.loginButton), quitButton(kOther.quitButton), versionText(kOther.versionText),
      saveIdBox(kOther.saveIdBox)
{
    memcpy(textBuffer, kOther.textBuffer, sizeof(textBuffer));
    for (int i = 0; i < 2; ++i)
        fieldFrames[i] = kOther.fieldFrames[i];
}

RvUI_Window_Title::~RvUI_Window_Title()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    memset(textBuffer, 0, sizeof(textBuffer));
}

// Both limits must be met: an id of 3 characters with a password of 7 does not pass.
bool RvUI_Window_Title::LengthRuleHolds() const
{
    return FieldLength(userIdField) >= MIN_USER_ID && FieldLength(passwordField) >= MIN_PASSWORD;
}

// Sends the button its own execute message, so Enter takes the same way as a click. The button's
// enabled state is tested too: while SetLoginState has it switched off, for example during
// waiting, Enter does nothing even if the lengths are sufficient.
void RvUI_Window_Title::ExecuteLogin()
{
    if (!loginButton || !LengthRuleHolds() || !loginButton->IsEnabledButton())
        return;
    GMessage kExecute;
    kExecute.id = KVUI_MID_IMGBTN_EXECUTE;
    loginButton->SendMessage(kExecute);
}

void RvUI_Window_Title::ShowFocusedFrame(bool bPasswordField)
{
    // The focused field's frame shows the second cell, the other one the first. With the id
    // focused the cells are {1, 0}, so the id frame gets the origin -22 and the password frame 0.
    const int aiCell[2] = {bPasswordField ? 0 : 1, bPasswordField ? 1 : 0};
    for (int i = 0; i < 2; ++i)
        if (fieldFrames[i])
            fieldFrames[i]->SetImageOrigin(GPoint{0, -FRAME_CELL_HEIGHT * aiCell[i]});
}

// Adds the form's reactions and then hands every message to the base, so a button event still
// travels on after its sound. Tab uses one message for both fields, and the direction comes from
// the current focus. If neither field has it, the id gets it.
bool RvUI_Window_Title::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        if (kMessage.param[0] == VALUE_LOGIN || kMessage.param[0] == VALUE_QUIT)
            PlaySoundById(SOUND_BUTTON, 0, 0);
    } else if (kMessage.id == MID_TITLE_EDITFOCUS) {
        PlaySoundById(SOUND_FOCUS, 0, 0);
        ShowFocusedFrame(kMessage.param[0] != 0);
    } else if (kMessage.id == MID_TITLE_EXECLOGIN) {
        ExecuteLogin();
    } else if (kMessage.id == MID_TITLE_USERINPUT) {
        // Runs after each text change, so the button switches on with the character that completes
        // the rule and off again when one too many is deleted.
        EnableButton(loginButton, LengthRuleHolds());
    } else if (kMessage.id == MID_TITLE_TAB) {
        // Tab goes from the id to the password and from the password back to the id.
        GCtrl* pkNext = userIdField && userIdField->HasFocus() ? static_cast<GCtrl*>(passwordField)
                                                                : static_cast<GCtrl*>(userIdField);
        if (pkNext)
            pkNext->SetFocus(0);
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// Covers an Enter that arrives as input of the window itself, besides the one reported by the
// field links.
bool RvUI_Window_Title::HandleInput(GInputMessage& kInput)
{
    if (kInput.id == GFC_Input_Keyboard_Message_OnKeyDown && kInput.keysym == KEY_ENTER)
        ExecuteLogin();
    return KvUI_WindowCtrl::HandleInput(kInput);
}

void RvUI_Window_Title::BuildContents(int iArgument)
{
    // A repeated build first takes out the controls of the one before, which would otherwise stay
    // as children beside the new ones. The parent test leaves alone a control that is not a child
    // of this window.
    for (GCtrl* pkOld :
         {static_cast<GCtrl*>(statusText), static_cast<GCtrl*>(userIdField), static_cast<GCtrl*>(passwordField),
          static_cast<GCtrl*>(loginButton), static_cast<GCtrl*>(quitButton), static_cast<GCtrl*>(versionText),
          static_cast<GCtrl*>(fieldFrames[0]), static_cast<GCtrl*>(fieldFrames[1]), static_cast<GCtrl*>(saveIdBox)})
        if (pkOld && pkOld->GetParentCtrl() == this)
            RemoveChild(pkOld);

    GImageCtrl* pkBackground = rvui_dialog::MakePaletteImage(IMAGE_BACKGROUND, 0);
    // The background picture decides the window's size, and without a bitmap it is 0 x 0. The
    // positions below are fixed pixels within that picture.
    GSize kSize{0, 0};
    if (GBitmap* pkBitmap = pkBackground->GetBitmap())
        kSize = GSize{pkBitmap->GetWidth(), pkBitmap->GetHeight()};
    Place(this, pkBackground, "Background", 0, 0, kSize.width, kSize.height);
    // Must come before the status line is placed, because its width is taken from GetWidth: a
    // window 400 pixels wide leaves it 377.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, kSize.width, kSize.height);
    SetBackgroundType(5, true);
    SetBackgroundColor(0x00000000u);

    GLabelCtrl* pkStatus = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
    pkStatus->Init(u"", 23);
    pkStatus->Properties().SetColor(GFC_Control_Label_Color_Text_Default, STATUS_COLOR);
    // Ends at the window's right edge rather than 23 pixels past it.
    statusText = Place(this, pkStatus, "Status", 23, 12, GetWidth() - 23, 38);

    // The constructor arguments 0 and 1 come back as the parameter of MID_TITLE_EDITFOCUS, where
    // HandleMessage reads anything but 0 as the password field.
    KvUI_EditCtrl* pkUserId = new TitleField<KvUI_EditCtrl>(0);
    SetUpField(pkUserId);
    userIdField = Place(this, pkUserId, "UserId", 122, 77, 178, 20);
    KvUI_PasswordEditCtrl* pkPassword = new TitleField<KvUI_PasswordEditCtrl>(1);
    SetUpField(pkPassword);
    passwordField = Place(this, pkPassword, "Password", 122, 105, 178, 20);

    LinkKey(pkUserId, KEY_ENTER, MID_TITLE_EXECLOGIN);
    LinkUserInput(pkUserId);
    LinkKey(pkUserId, KEY_TAB, MID_TITLE_TAB);
    LinkKey(pkPassword, KEY_ENTER, MID_TITLE_EXECLOGIN);
    LinkUserInput(pkPassword);
    LinkKey(pkPassword, KEY_TAB, MID_TITLE_TAB);

    const int32_t aiFrames[2] = {IMAGE_ID_FRAME, IMAGE_PASSWORD_FRAME};
    const char* apcFrames[2] = {"UserIdFrame", "PasswordFrame"};
    for (int i = 0; i < 2; ++i) {
        GImageCtrl* pkFrame = rvui_dialog::MakePaletteImage(aiFrames[i], 0);
        // The frame is added after its field and covers it: the id frame spans x 11 to 311 and y
        // 76 to 98, with the field inside. It must therefore take no hits, or clicks would not
        // reach the field.
        pkFrame->SetCtrlFlags((pkFrame->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                              pkFrame->GetFlagWord2());
        fieldFrames[i] = Place(this, pkFrame, apcFrames[i], 11, i == 0 ? 76 : 104, 300, 22);
    }

    // Adopt takes over the reference that PlaceTitleButton hands back, rather than adding another
    // that nobody would release.
    loginButton.Adopt(PlaceTitleButton(this, 67, 60, IMAGE_LOGIN, VALUE_LOGIN, 311, 71, "Login"));
    quitButton.Adopt(PlaceTitleButton(this, 67, 20, IMAGE_QUIT, VALUE_QUIT, 322, 159, "Quit"));

    versionText = Place(this, new KvUI_BitmapFontCtrl(10, 104, 17), "Version", 17, 161, 104, 17);

    GCheckBoxCtrl* pkBox = new GCheckBoxCtrl(0x1100, GRect(), GFC_CF_FOCUSABLE, 0, GFC_Control_StandardCheckBox_Style);
    if (GInt32Access* pkAccess = pkBox->GetToggleAccess())
        pkAccess->SetValue(0);
    saveIdBox = Place(this, pkBox, "SaveId", 120, 129, 145, 16);

    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Prepares the form before the base shows it: the logo window, if there is one, comes to the
// front, a pending reset empties the fields, and the window is centred. A 400 x 200 window on a
// 1024 x 768 screen lands at (312, 284). The position is worked out anew on each restore, so it
// follows a changed screen size.
bool RvUI_Window_Title::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    if (userIdField)
        userIdField->SetFocus(0);
    const int32_t iLogo = RvUI_InterfaceManager::GetWindow(LOGO_WINDOW_ID);
    if (GCtrl* pkLogo = iLogo ? KvUI_GFCManager::GetCtrl(iLogo) : nullptr)
        KvUI_GFCManager::BringToFront(pkLogo, nullptr);
    // Set from the start and again by each Close, so the first opening resets the form as well.
    if (resetFlag)
        ResetForm();
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    MoveTo((iScreenWidth - GetWidth()) / 2, (iScreenHeight - GetHeight()) / 2);
    const bool bRestored = KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
    // A closed window's field takes no focus: it is given again once the window is shown.
    if (userIdField)
        userIdField->SetFocus(0);
    return bRestored;
}

bool RvUI_Window_Title::Close(const WindowStateParam* pkParam)
{
    // Puts back the input context that ResetForm took off the main window, so that the input
    // method works again outside the form.
    ImmAssociateContext(KvUI_GFCManager::GetMainWindowHandle(), savedInputContext);
    savedInputContext = nullptr;
    resetFlag = 1;
    return KvUI_WindowCtrl::Close(pkParam);
}

void RvUI_Window_Title::ResetForm()
{
    resetFlag = 0;
    // Associating null detaches the input method and returns the context that was there. A second
    // reset while the form is open gets null back, so only a real context is stored; otherwise the
    // saved one would be lost and Close could not restore it.
    const HIMC hPrevious = ImmAssociateContext(KvUI_GFCManager::GetMainWindowHandle(), nullptr);
    if (hPrevious)
        savedInputContext = hPrevious;
    if (userIdField)
        userIdField->SetText(u"");
    if (passwordField)
        passwordField->SetText(u"");
    // Comes after the fields are emptied, because this state derives the log-in button from their
    // lengths: it starts switched off.
    SetLoginState(STATE_INPUT);
}

void RvUI_Window_Title::SetMessage(const char* pcText)
{
    if (!statusText)
        return;
    // Null is treated as empty text and clears the line.
    const GString kText = KvUI_Utf8ToBoundedText(pcText ? pcText : "", MESSAGE_UNITS);
    statusText->SetText(kText.GetBuffer());
}

const char* RvUI_Window_Title::ToBuffer(const char16_t* pcText)
{
    // Clearing the whole buffer supplies the ending null, which the copy below does not write, and
    // removes what a longer earlier text left behind.
    memset(textBuffer, 0, sizeof(textBuffer));
    const std::string kUtf8 = GString(pcText ? pcText : u"").ToUtf8();
    // Cut at 255 bytes, never inside a character.
    size_t uiLength = kUtf8.size() < sizeof(textBuffer) - 1 ? kUtf8.size() : sizeof(textBuffer) - 1;
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to where that
    // character starts. For 150 two-byte characters (300 bytes) byte 255 is such a byte and the
    // length becomes 254. Text that fits skips the loop.
    while (uiLength > 0 && uiLength < kUtf8.size() && (static_cast<unsigned char>(kUtf8[uiLength]) & 0xC0) == 0x80)
        --uiLength;
    memcpy(textBuffer, kUtf8.data(), uiLength);
    return textBuffer;
}

const char* RvUI_Window_Title::GetUserId()
{
    return ToBuffer(userIdField ? userIdField->GetText().GetBuffer() : u"");
}

const char* RvUI_Window_Title::GetPassword()
{
    return ToBuffer(passwordField ? passwordField->GetPassword() : u"");
}

void RvUI_Window_Title::SetUserId(const char* pcText)
{
    if (!userIdField)
        return;
    const GString kText = KvUI_Utf8ToBoundedText(pcText ? pcText : "", USER_ID_UNITS);
    userIdField->SetText(kText.GetBuffer());
    // With an id filled in, the password is the next thing to type. Null or empty text clears the
    // id and leaves the focus alone. OnRestore focuses the id field, so this move lasts only when
    // made after the window has opened.
    if (pcText && *pcText && passwordField)
        passwordField->SetFocus(0);
}

void RvUI_Window_Title::SetVersion(float fVersion)
{
    if (!versionText)
        return;
    char acText[32];
    // Three decimals are written in any case: 1.5 gives "Ver.1.500".
    snprintf(acText, sizeof(acText), "Ver.%.03f", static_cast<double>(fVersion));
    versionText->SetText(GString::FromUtf8(acText).GetBuffer());
}

void RvUI_Window_Title::SetSaveUserID(bool bSave)
{
    if (GInt32Access* pkAccess = saveIdBox ? saveIdBox->GetToggleAccess() : nullptr)
        pkAccess->SetValue(bSave ? 1 : 0);
}

bool RvUI_Window_Title::IsSaveUserID() const
{
    return saveIdBox && saveIdBox->IsToggled();
}

// Switches everything off first, so each branch names just what its state allows and 0 leaves the
// whole form disabled. The bits are tested in order of rank: 3 (waiting and input) acts as
// waiting. In the input state the log-in button still depends on the length rule.
void RvUI_Window_Title::SetLoginState(int iMode)
{
    EnableButton(loginButton, false);
    EnableButton(quitButton, false);
    rvui_dialog::EnableControl(userIdField, false);
    rvui_dialog::EnableControl(passwordField, false);
    if (iMode & STATE_WAITING) {
        EnableButton(quitButton, true);
    } else if (iMode & STATE_INPUT) {
        EnableButton(loginButton, LengthRuleHolds());
        EnableButton(quitButton, true);
        rvui_dialog::EnableControl(userIdField, true);
        rvui_dialog::EnableControl(passwordField, true);
    } else if (iMode & STATE_EXIT_ONLY) {
        EnableButton(quitButton, true);
    }
}
