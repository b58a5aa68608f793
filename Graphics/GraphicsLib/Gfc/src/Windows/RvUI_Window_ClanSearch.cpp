/*
 * Runs a board window with several pages that share one frame: BuildContents creates the controls
 * of all pages once, and SetPage shows the groups that belong to the chosen page and hides the
 * rest. The setters fill cards, details and form from records, while HandleMessage mirrors the
 * user's choices into members that GetFormRecord reads back. Buttons and combo boxes identify
 * themselves by an index and a group number, so the numbers given while building must match those
 * tested in HandleMessage and OnHoverArrow. SetPage empties the form and the message, so a record
 * has to be set after the page change. Animate drives the highlight bars and arrows.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanSearch.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <gfc/GProperty.h>

#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_ClanSearch, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_ClanSearch);

using rvui_dialog::Place;

namespace {

constexpr uint32_t CS_TEXT_BUTTON_COLORS[3] = {0x00000000u, 0x4C42CE53u, 0x4C42CE53u};
constexpr uint32_t CS_FRAME_BUTTON_COLORS[3] = {0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu};
constexpr uint32_t CS_FRAME_COLOR = 0x4C42CE53u;
constexpr uint32_t CS_ICON_BUTTON_COLORS[3] = {0x00000000u, 0x00000000u, 0x00000000u};
constexpr uint32_t CS_FORM_TEXT_COLOR = 0xFFDCFFFFu;
constexpr int CS_WRAP_COLUMNS = 70;
constexpr int CS_WRAP_LINES = 3;
constexpr size_t CS_TEXT_UNITS = 768;

// Page -> breadcrumb indexes after 2 and 3.
constexpr int CS_CRUMBS[RvUI_Window_ClanSearch::PAGES][2] = {{0, 0}, {4, 0}, {5, 0}, {4, 6}, {5, 6}, {4, 7},
                                                             {4, 0}, {5, 7}, {5, 0}, {0, 0}, {0, 0}};

void CsShownFlags(GCtrl* pkControl)
{
    // Swaps the hit-test bits so that arrows, bars and card icons take no pointer input. Without
    // this, an arrow appearing on its button could take the pointer away from the button that
    // shows it.
    pkControl->SetCtrlFlags((pkControl->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                            pkControl->GetFlagWord2());
}

GString CsText(const char* pcUtf8)
{
    // A null text becomes an empty one, and long texts are bounded to 768 units for whichever
    // control receives them.
    return KvUI_Utf8ToBoundedText(pcUtf8 ? pcUtf8 : "", CS_TEXT_UNITS);
}

const char16_t* CsGfc(int32_t iId)
{
    // An unknown text id gives an empty string, so the result can go straight to a control.
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iId);
    return pcText ? pcText : u"";
}

std::string CsGfcUtf8(int32_t iId)
{
    // Returns a copy of its own, so the text may serve as a format or label while further table
    // texts are fetched.
    const char* pcText = KvUI_GFCManager::GetGFCMessageTextUtf8(iId);
    return pcText ? pcText : "";
}

KvUI_LabelCtrl* CsLabel(const char16_t* pcText, uint32_t uiFlags)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText, uiFlags);
    pkLabel->Properties().SetColor(GFC_Control_Label_Color_Text_Default, RvUI_Window_ClanSearch::TEXT_COLOR);
    return pkLabel;
}

void CsSetLabel(KvUI_LabelCtrl* pkLabel, const char* pcUtf8)
{
    // A missing label is ignored, which lets the setters serve both kinds of detail page although
    // the two do not have the same controls.
    if (pkLabel)
        pkLabel->SetText(CsText(pcUtf8).GetBuffer());
}

// An image control without a picture (an invisible container or a frame).
GImageCtrl* CsEmpty(uint32_t uiImageFlags = 0)
{
    return new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, uiImageFlags);
}

// The frame that holds a combo box, an edit or a comment: an inner fill of the board's colour.
GImageCtrl* CsFrame(GCtrl* pkParent, const char* pcName, int iX, int iY, int iWidth, int iHeight)
{
    GImageCtrl* pkFrame = CsEmpty(0x300);
    pkFrame->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{0x16, 0});
    pkFrame->Properties().SetColor(GFC_Control_Image_Color_Inner, CS_FRAME_COLOR);
    return Place(pkParent, pkFrame, pcName, iX, iY, iWidth, iHeight);
}

// A palette picture of its own size (none: 0 x 0 unless a size is given).
GImageCtrl* CsPicture(GCtrl* pkParent, int32_t iImageId, const char* pcName, int iX, int iY, int iWidth = 0,
                      int iHeight = 0)
{
    KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
    GImageCtrl* pkImage = new GImageCtrl(0x1100, GRect(), 0, 0, 0, pkBitmap, 0);
    // The width alone decides: when it is 0 and a picture exists, both sizes come from the
    // picture. A width given by the caller is used together with the caller's height.
    if (pkBitmap && iWidth == 0) {
        iWidth = pkBitmap->GetWidth();
        iHeight = pkBitmap->GetHeight();
    }
    return Place(pkParent, pkImage, pcName, iX, iY, iWidth, iHeight);
}

// An arrow shown while the pointer is over its button.
GImageCtrl* CsArrow(GCtrl* pkButton, int32_t iImageId, int iX, int iY, const char* pcName)
{
    GImageCtrl* pkArrow = CsPicture(pkButton, iImageId, pcName, iX, iY);
    CsShownFlags(pkArrow);
    // Hidden from the start; OnHoverArrow shows it while the pointer is on the button.
    pkArrow->Show(false);
    return pkArrow;
}

// A highlight bar whose alpha the pulse animates.
GImageCtrl* CsBar(GCtrl* pkParent, int32_t iImageId, const char* pcName, int iX, int iY)
{
    // Sets up the blending once; PulseHighlights later changes nothing but the colour word, whose
    // top byte is the alpha.
    GImageCtrl* pkBar = CsPicture(pkParent, iImageId, pcName, iX, iY);
    pkBar->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, GColorCombine{0x16, 0});
    pkBar->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{8, 8});
    CsShownFlags(pkBar);
    return pkBar;
}

// An image button of the window with its message values; a size of 0 x 0 takes its picture's.
KvUI_ImgButtonCtrl* CsButton(GCtrl* pkWindow, GCtrl* pkParent, const char* pcName, int iX, int iY, int iWidth,
                             int iHeight, int32_t iImageId, int32_t iIndex, int32_t iGroup, const uint32_t* puiColors)
{
    // An image id of 0 or less means a button without a picture, for which the caller has to give
    // the size.
    KvUI_Held<GBitmap> pkBitmap = iImageId > 0 ? KvUI_GFCManager::GetImageFromPaletteById(iImageId) : nullptr;
    if (pkBitmap && iWidth == 0 && iHeight == 0) {
        iWidth = pkBitmap->GetWidth();
        iHeight = pkBitmap->GetHeight();
    }
    // The held reference keeps the new button alive until AddChild has made it the parent's child.
    // The plain pointer returned at the end is kept by the parent, and most callers store a
    // reference of their own with CsKeep.
    KvUI_Held<KvUI_ImgButtonCtrl> pkButton =
        new KvUI_ImgButtonCtrl(pkWindow, iWidth, iHeight, true, false, puiColors[0], puiColors[1], puiColors[2]);
    if (pkBitmap) {
        pkButton->SetBitmap(pkBitmap);
    }
    // These two values come back as param[0] and param[1] of the button's messages, where
    // HandleMessage reads them as index and group.
    pkButton->SetMessageParams(iIndex, iGroup);
    pkButton->SetName(pcName);
    pkButton->Resize(iX, iY, iWidth, iHeight, kGPlaceKeepZOrder);
    pkParent->AddChild(pkButton);
    return pkButton;
}

KvUI_ImgButtonCtrl* CsTextButton(GCtrl* pkWindow, GCtrl* pkParent, const char* pcName, int iX, int iY, int iWidth,
                                 int iHeight, int32_t iIndex, int32_t iGroup, int32_t iCaption, uint32_t uiFlags)
{
    KvUI_ImgButtonCtrl* pkButton =
        CsButton(pkWindow, pkParent, pcName, iX, iY, iWidth, iHeight, 0, iIndex, iGroup, CS_TEXT_BUTTON_COLORS);
    pkButton->SetTextColor(RvUI_Window_ClanSearch::TEXT_COLOR);
    pkButton->SetTextW(CsGfc(iCaption), uiFlags);
    return pkButton;
}

KvUI_ComboBoxCtrl* CsCombo(GCtrl* pkFrame, int32_t iHandle, int32_t iNumber, const char* pcName)
{
    KvUI_ComboBoxCtrl* pkCombo = new KvUI_ComboBoxCtrl(0, GFC_Control_StandardComboBox_Style);
    // The number in the control's GCD is what HandleMessage finds as the group of a selection
    // message: 0 to 5 for the form's boxes and COMBO_FILTER for the filter.
    pkCombo->SetGCD(GCD(iHandle, KvUI_ComboBoxCtrl::GCD_KIND, iNumber));
    return Place(pkFrame, pkCombo, pcName, 0, 0, pkFrame->GetWidth(), pkFrame->GetHeight());
}

KvUI_EditCtrl* CsEdit(GCtrl* pkParent, uint32_t uiFlags1, uint32_t uiFlags2, int32_t iMaxChars, int32_t iMaxLines,
                      const char* pcName, int iX, int iY, int iWidth, int iHeight)
{
    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(uiFlags1, uiFlags2);
    pkEdit->SetMaxCharCount(iMaxChars);
    pkEdit->SetMaxStringWidth(iMaxChars);
    // A limit of 0 or less leaves the line count as the control has it; the one-line headline
    // passes -1.
    if (iMaxLines > 0)
        pkEdit->SetMaxLineCount(iMaxLines);
    return Place(pkParent, pkEdit, pcName, iX, iY, iWidth, iHeight);
}

// A message-table text formatted with its arguments (a conversion they do not fit stays as written), cut to the
// 768-byte buffer.
template <class... Args> std::string CsFormat(int32_t iFormatId, Args... args)
{
    return RvCoomon::FormatDataText(CsGfcUtf8(iFormatId).c_str(), {RvCoomon::FormatArg(args)...}, 767);
}

std::string CsField(const char* pcField, size_t stWidth)
{
    // A record field that is filled to its last byte has no terminator, so the search for one
    // stops at the field's width. A full 32-byte field gives 32 bytes, and a shorter text ends at
    // its terminator.
    return std::string(pcField, strnlen(pcField, stWidth));
}

// The board's rows on the cards the panel has room for, each shown and filled; the other cards hidden.
template <class Row, size_t N, class Fill>
void CsShowRows(RvUI_Window_ClanSearch::Card (&akCards)[N], const std::list<Row>& kRows, Fill fill)
{
    // Hides everything first, so cards left over from a longer list do not keep showing old rows.
    for (RvUI_Window_ClanSearch::Card& k : akCards)
        if (k.button)
            k.button->Show(false);
    size_t i = 0;
    for (const Row& kRow : kRows) {
        if (i >= N)
            break;
        // The index moves on before the check, so a card without a button still uses up its row
        // and the later rows stay on their own cards.
        RvUI_Window_ClanSearch::Card& k = akCards[i++];
        if (!k.button)
            continue;
        k.button->Show(true);
        fill(k, kRow);
    }
}

void CsLeave(GCtrl* pkControl)
{
    if (!pkControl)
        return;
    // Hands the control a leave event that no pointer movement caused, which takes it out of its
    // hovered state.
    GInputMessage kInput;
    kInput.id = GFC_Input_Mouse_Message_OnLeave;
    pkControl->HandleInput(kInput);
}

} // namespace

RvUI_Window_ClanSearch::RvUI_Window_ClanSearch() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("ClanSearch");
}

// Copies the state and takes further references to the same controls. The animating member is left
// out, since the registration with the animation manager belongs to the other window.
RvUI_Window_ClanSearch::RvUI_Window_ClanSearch(const RvUI_Window_ClanSearch& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), controls(kOther.controls),
      wrappedComment(kOther.wrappedComment), page(kOther.page), filterChoice(kOther.filterChoice),
      disabledMask(kOther.disabledMask), pulseCounter(kOther.pulseCounter), pulseAlpha(kOther.pulseAlpha),
      pulseStep(kOther.pulseStep), arrowCounter(kOther.arrowCounter), arrowFrame(kOther.arrowFrame), side(kOther.side),
      categories(kOther.categories), icon(kOther.icon)
{
    std::memcpy(formChoices, kOther.formChoices, sizeof(formChoices));
    std::memcpy(messageText, kOther.messageText, sizeof(messageText));
}

RvUI_Window_ClanSearch::~RvUI_Window_ClanSearch()
{
    // The manager would otherwise go on calling Animate on a destroyed window. It is fetched
    // through a null check because it may already be gone.
    if (animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            pkAnimations->RemoveAnimation(this);
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Every control member is stored with one reference of the window's own.
template <class T> static T* CsKeep(GRef<T>& kSlot, T* pkControl)
{
    // Returns the control as well, so that creating, storing and further setup can stand in one
    // expression.
    kSlot = pkControl;
    return pkControl;
}

void RvUI_Window_ClanSearch::BuildContents(int iArgument)
{
    // The pages' containers (601 x 392 at y 42 or 60) end at the window's bottom edge; they hold no picture.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetBackgroundType(5, false);
    SetBackgroundColor(0);
    // The pulse starts at full alpha with a falling step, the state from which PulseHighlights
    // swings between 75 and 255.
    pulseAlpha = 255.0f;
    pulseStep = -6.0f;
    pulseCounter = 0;
    arrowCounter = 0;
    arrowFrame = 0;
    side = 0;
    // A rebuild must not register the window a second time. The member keeps the manager's answer,
    // and the destructor unregisters only on true.
    if (!animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            animating = pkAnimations->AddAnimation(this);

    CsPicture(this, IMAGE_BACKGROUND, "Background", 0, 0);
    // The two headers lie at the same place; SetPage shows at most one of them, according to the
    // side the page belongs to.
    CsKeep(controls.clanHeader,
           CsButton(this, this, "ClanHeader", 22, 42, 0, 0, IMAGE_CLAN_HEADER, 0, GROUP_SIDE, CS_TEXT_BUTTON_COLORS));
    CsKeep(controls.memberHeader, CsButton(this, this, "MemberHeader", 22, 42, 0, 0, IMAGE_MEMBER_HEADER, 1, GROUP_SIDE,
                                           CS_TEXT_BUTTON_COLORS));
    BuildTopPage();
    BuildListPages();
    BuildFormPage();
    BuildClanDetailPage();
    BuildMemberDetailPage();
    BuildMessagePage();

    CsKeep(controls.closeButton,
           CsButton(this, this, "Close", 564, 24, 12, 12, IMAGE_CLOSE, 0, GROUP_FRAME, CS_FRAME_BUTTON_COLORS));
    // Within GROUP_FRAME, close is index 0, back is 1 and the crumbs are 2 to 7. HandleMessage
    // acts on index 1 by going to the top page, so the numbers must not be reordered.
    KvUI_ImgButtonCtrl* pkBack = CsKeep(controls.backButton, CsButton(this, this, "Back", 544, 316, 28, 28, IMAGE_BACK,
                                                                      1, GROUP_FRAME, CS_FRAME_BUTTON_COLORS));
    pkBack->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, GColorCombine{0x16, 0});
    pkBack->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{8, 8});
    // The resting colour, with alpha 0xDC. HandleMessage raises the alpha to 0xFF while the
    // pointer is on the button and returns to this value.
    pkBack->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0xDC42CE53u);
    // The number serves as image offset, message index and slot alike. The crumbs start at 0, 0
    // because LayoutBreadcrumb places them for each page.
    for (int i = 2; i <= 7; ++i)
        CsKeep(controls.crumbs[i], CsButton(this, this, ("Crumb" + std::to_string(i)).c_str(), 0, 0, 0, 0,
                                            IMAGE_CRUMB_FIRST + i, i, GROUP_FRAME, CS_TEXT_BUTTON_COLORS));
    // Must follow the builders above, since it shows, hides and fills the controls they have
    // stored.
    SetPage(PAGE_TOP);
    // The new buttons have not been through SetDisabledButtons. With the old mask kept, a call
    // with the same mask would return early and leave them enabled.
    disabledMask = 0;
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_ClanSearch::BuildTopPage()
{
    Controls& c = controls;
    GImageCtrl* pkTop = CsKeep(c.topContainer, Place(this, CsEmpty(), "Top", 0, 42, WIDTH, HEIGHT - 42));
    CsKeep(c.welcome, Place(pkTop, CsLabel(u"[ゾーン名]ターミナルヘヨウコソ。", 7), "Welcome", 38, 0, 540, 68));
    for (int i = 0; i < 2; ++i) {
        const std::string kIndex = std::to_string(i);
        // Each menu entry lies 37 pixels below the one before and takes the next text id, 103120
        // and 103121. Its highlight bar is a child of the page and not of the button, so it shows
        // whether or not the pointer is there.
        KvUI_ImgButtonCtrl* pkButton =
            CsKeep(c.menuButtons[i], CsTextButton(this, pkTop, ("Menu" + kIndex).c_str(), 74, 68 + 37 * i, 499, 26, i,
                                                  GROUP_MENU, 103120 + i, 7));
        CsKeep(c.menuArrows[i], CsArrow(pkButton, IMAGE_ARROW, pkButton->GetWidth() - 26, 3, "Arrow"));
        CsKeep(c.menuBars[i], CsBar(pkTop, 62302, ("MenuBar" + kIndex).c_str(), 68, 68 + 37 * i));
    }
}

void RvUI_Window_ClanSearch::BuildListPages()
{
    Controls& c = controls;
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    GImageCtrl* pkList = CsKeep(c.listContainer, Place(this, CsEmpty(), "List", 0, 60, WIDTH, HEIGHT - 60));
    GImageCtrl* pkFilterFrame = CsFrame(pkList, "FilterFrame", 45, 258, 262, 28);
    CsKeep(c.filter, CsCombo(pkFilterFrame, iHandle, COMBO_FILTER, "Filter"));
    KvUI_ImgButtonCtrl* pkSearch = CsKeep(
        c.search, CsButton(this, pkList, "Search", 320, 262, 44, 20, 62270, 0, GROUP_PAGING, CS_FRAME_BUTTON_COLORS));
    pkSearch->SetImageFlags(0);
    CsKeep(c.previous,
           CsButton(this, pkList, "Previous", 22, 241, 280, 12, 62313, 1, GROUP_PAGING, CS_FRAME_BUTTON_COLORS));
    CsKeep(c.next, CsButton(this, pkList, "Next", 302, 241, 280, 12, 62314, 2, GROUP_PAGING, CS_FRAME_BUTTON_COLORS));
    // The captions are starting values: SetPage changes that of button 0 with the side, and
    // SetEntryButtonCaptions that of button 1.
    CsKeep(c.listButtons[0], CsTextButton(this, pkList, "ListButton0", 367, 260, 90, 26, 0, GROUP_LIST, 103100, 11));
    CsKeep(c.listButtons[1], CsTextButton(this, pkList, "ListButton1", 463, 260, 73, 26, 1, GROUP_LIST, 103107, 7));
    CsKeep(c.listArrows[0], CsArrow(c.listButtons[0], IMAGE_ARROW, 6, 3, "Arrow"));
    CsKeep(c.listArrows[1], CsArrow(c.listButtons[1], IMAGE_ARROW, c.listButtons[1]->GetWidth() - 26, 3, "Arrow"));
    CsKeep(c.listBar, CsBar(pkList, 62302, "ListBar", 457, 260));

    GImageCtrl* pkCards = CsKeep(c.cardPanel, Place(pkList, CsEmpty(), "Cards", 0, 0, WIDTH, 241));
    // Cards are 124 pixels wide at a step of 131, so 7 pixels remain between them; the first
    // starts at x 43 and the second at 174.
    for (int i = 0; i < CLAN_CARDS; ++i) {
        Card& k = c.cards[i];
        KvUI_ImgButtonCtrl* pkCard =
            CsKeep(k.button, CsButton(this, pkCards, ("Card" + std::to_string(i)).c_str(), 43 + 131 * i, 10, 124, 222,
                                      62299, i, GROUP_CLAN_CARD, CS_TEXT_BUTTON_COLORS));
        GImageCtrl* pkIcon = CsKeep(k.icon, CsPicture(pkCard, IMAGE_ICON, "Icon", 21, 21));
        CsShownFlags(pkIcon);
        CsKeep(k.name, Place(pkCard, CsLabel(u"クラン名はちもじ", 15), "Name", 12, 110, 96, 14));
        CsKeep(k.headline,
               Place(pkCard, CsLabel(u"みだしは１６もじまでおっけーです", 31), "Headline", 12, 130, 96, 30));
        GImageCtrl* pkBox = Place(pkCard, CsEmpty(), "NumberBox", 12, 171, 77, 32);
        CsShownFlags(pkBox);
        KvUI_BitmapFontCtrl* pkNumber = new KvUI_BitmapFontCtrl(12, -1, -1);
        pkNumber->SetText(u"99");
        CsKeep(k.number, Place(pkBox, pkNumber, "Number", 0, 0, 77, 32));
    }
    GImageCtrl* pkRows = CsKeep(c.rowPanel, CsPicture(pkList, 62294, "Rows", 22, 9));
    for (int i = 0; i < MEMBER_ROWS; ++i) {
        // Rows and clan cards share the Card type, though a row fills the character name, play
        // style and arrow where a card fills the icon, name, headline and number. The common
        // button is what lets CsShowRows handle both.
        Card& k = c.rows[i];
        KvUI_ImgButtonCtrl* pkRow =
            CsKeep(k.button, CsButton(this, pkRows, ("Row" + std::to_string(i)).c_str(), 0, 14 * i, 560, 14, 0, i,
                                      GROUP_MEMBER_ROW, CS_TEXT_BUTTON_COLORS));
        CsKeep(k.characterName, Place(pkRow, CsLabel(u"PC名", 7), "Name", 29, 0, 115, 14));
        CsKeep(k.playStyle, Place(pkRow, CsLabel(u"プレイスタイル", 7), "PlayStyle", 143, 0, 420, 14));
        CsKeep(k.arrow, CsArrow(pkRow, IMAGE_ROW_ARROW, pkRow->GetWidth() - 21, 3, "Arrow"));
    }
}

void RvUI_Window_ClanSearch::BuildFormPage()
{
    Controls& c = controls;
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    GImageCtrl* pkForm = CsKeep(c.formContainer, Place(this, CsEmpty(), "Form", 0, 60, WIDTH, HEIGHT - 60));
    CsKeep(c.formIcon, CsPicture(pkForm, IMAGE_ICON, "Icon", 475, 25));
    struct ComboPlace
    {
        int iX, iY, iWidth;
    };
    // The position in this table is also the box's number in its messages and its index in
    // formChoices: 0 play style, 1 and 2 hours, 3 series, 4 category, 5 the choices within the
    // category.
    const ComboPlace akCombos[6] = {{202, 22, 262}, {202, 51, 34},   {286, 51, 34},
                                    {202, 80, 262}, {202, 109, 118}, {328, 109, 244}};
    for (int n = 0; n < 6; ++n) {
        const std::string kIndex = std::to_string(n);
        GImageCtrl* pkFrame =
            CsFrame(pkForm, ("ComboFrame" + kIndex).c_str(), akCombos[n].iX, akCombos[n].iY, akCombos[n].iWidth, 28);
        KvUI_ComboBoxCtrl* pkCombo = CsKeep(c.combos[n], CsCombo(pkFrame, iHandle, n, ("Combo" + kIndex).c_str()));
        // The hours are inserted in order from 0 to 23, so the selected index is the hour itself.
        // SetFormChoices does not refill these two boxes.
        if (n == 1 || n == 2)
            for (int h = 0; h < 24; ++h)
                pkCombo->InsertItem(-1, CsText(std::to_string(h).c_str()).GetBuffer(), -1, 0);
    }
    // This label lies on the fifth line and is kept apart from the captions below, because SetPage
    // hides it together with the headline frame on the member form.
    CsKeep(c.headlineLabel, Place(pkForm, CsLabel(CsGfc(103131), 11), "HeadlineLabel", 0, 138, 196, 28));
    GImageCtrl* pkHeadlineFrame = CsKeep(c.headlineFrame, CsFrame(pkForm, "HeadlineFrame", 202, 138, 262, 28));
    CsKeep(c.headline, CsEdit(pkHeadlineFrame, 0, 0x31, 32, -1, "Headline", 0, 0, 262, 28));
    GImageCtrl* pkCommentFrame = CsFrame(pkForm, "CommentFrame", 22, 182, 560, 59);
    CsPicture(pkCommentFrame, 62297, "CommentPicture", 0, 0, 74, 59);
    // The comment takes 200 characters on three lines, the same number of lines to which
    // ShowComment wraps a stored comment.
    rvui_dialog::SetMessageFont(
        CsKeep(c.comment, CsEdit(pkCommentFrame, 0, 0x210033, 200, 3, "Comment", 74, 0, 430, 59)));
    CsKeep(c.formButtons[0], CsTextButton(this, pkForm, "FormButton0", 384, 260, 73, 26, 0, GROUP_FORM, 103137, 11));
    CsKeep(c.formButtons[1], CsTextButton(this, pkForm, "FormButton1", 463, 260, 73, 26, 1, GROUP_FORM, 103107, 7));
    // Index 0 steps the icon back and index 1 forward in HandleMessage. The height of 81 is also
    // the distance between the picture's cells when the button is hovered or pressed.
    for (int i = 0; i < 2; ++i)
        CsKeep(c.iconButtons[i], CsButton(this, pkForm, ("IconButton" + std::to_string(i)).c_str(), 472 + 44 * i, 22,
                                          44, 81, 62321 + i, i, GROUP_ICON, CS_ICON_BUTTON_COLORS));
    CsKeep(c.formArrows[0], CsArrow(c.formButtons[0], IMAGE_ARROW, 6, 3, "Arrow"));
    CsKeep(c.formArrows[1], CsArrow(c.formButtons[1], IMAGE_ARROW, c.formButtons[1]->GetWidth() - 26, 3, "Arrow"));
    // The bars use the same start of 22 and step of 29 as the form's lines, so bar 3 lies at y 109
    // beside the boxes of that line.
    for (int k = 0; k < 5; ++k)
        CsKeep(c.rowBars[k], CsBar(pkForm, 62303, ("RowBar" + std::to_string(k)).c_str(), 196, 22 + 29 * k));
    CsKeep(c.formBar, CsBar(pkForm, 62302, "FormBar", 457, 260));
    const int32_t aiCaptions[7] = {103125, 103126, 103127, 103128, 0, 103129, 103130};
    for (int k = 0; k < 7; ++k) {
        KvUI_LabelCtrl* pkLabel =
            Place(pkForm, CsLabel(u"", 11), ("Caption" + std::to_string(k)).c_str(), 0, 22 + 29 * k, 196, 28);
        // The id 0 belongs to the fifth caption, at y 138, which stays empty because the headline
        // label has that place.
        if (aiCaptions[k])
            pkLabel->SetText(CsGfc(aiCaptions[k]));
        if (k == 2 || k == 3)
            pkLabel->Show(false);
        // The last two captions do not get lines of their own. They move to y 51 directly behind
        // the hour boxes, whose right edges are 202 + 34 = 236 and 286 + 34 = 320.
        if (k >= 5) {
            pkLabel->SetPlacement(kGPlaceKeepZOrder, k == 5 ? 236 : 320, 51, 50, 28);
            pkLabel->SetLabelFlags((pkLabel->GetLabelFlags() & 0xF000000Fu) | 0xFu);
        }
    }
    // The boxes for series, category and its choices are hidden like their captions. They still
    // hold values, so a record passed through SetFormRecord and GetFormRecord keeps these choices.
    for (int n = 3; n <= 5; ++n)
        c.combos[n]->Show(false);
}

// Builds either detail page from one layout. The clan page alone gets the icon, name and status
// picture, so these members stay empty for a member, and the texts and positions differ by the
// flag.
void RvUI_Window_ClanSearch::BuildDetailPage(Detail& k, bool bClan)
{
    GImageCtrl* pkPage =
        CsKeep(k.container, Place(this, CsEmpty(), bClan ? "ClanDetail" : "MemberDetail", 0, 60, WIDTH, HEIGHT - 60));
    if (bClan) {
        CsKeep(k.icon, CsPicture(pkPage, IMAGE_ICON, "Icon", 56, 9));
        KvUI_LabelCtrl* pkName = CsKeep(k.name, Place(pkPage, CsLabel(CsGfc(103132), 7), "Name", 162, 20, 430, 18));
        rvui_dialog::SetThemeFont(pkName, GFC_Control_Label_Font_Text_Default,
                                  GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    }
    const int aiX[4] = {bClan ? 162 : 102, 102, 102, 102};
    // The member's four lines follow each other at 14 pixels from y 69. The clan's first line
    // stands under the name at 44, and the other three follow at 18 pixels from 126, below the
    // character's line.
    const int aiY[4] = {bClan ? 44 : 69, bClan ? 126 : 83, bClan ? 144 : 97, bClan ? 162 : 111};
    for (int i = 0; i < 4; ++i) {
        KvUI_LabelCtrl* pkInfo =
            CsKeep(k.info[i], Place(pkPage, CsLabel(CsGfc(103133), 7), ("Info" + std::to_string(i)).c_str(), aiX[i],
                                    aiY[i], WIDTH - aiX[i], bClan ? 18 : 14));
        // The third and fourth lines are hidden, although the setters go on filling them with
        // series and category.
        if (i >= 2)
            pkInfo->Show(false);
    }
    GImageCtrl* pkFrame = CsFrame(pkPage, "CommentFrame", 22, 182, 560, 59);
    CsPicture(pkFrame, 62297, "CommentPicture", 0, 0, 74, 59);
    KvUI_EditCtrl* pkComment =
        CsKeep(k.comment, Place(pkFrame, new KvUI_EditCtrl(0x2010801, 0x218033), "Comment", 74, 0, 430, 59));
    // Adds the read-only bit to the flags the control already has. The text then comes through
    // ShowComment with its read-only branch.
    pkComment->SetEditFlags(pkComment->GetEditFlags() | kGEditReadOnly, pkComment->GetEditFlags2());
    // 70 columns fit the 430-pixel box only at the 12-point client font's 6 pixels a column.
    rvui_dialog::SetMessageFont(pkComment);
    CsKeep(k.period, Place(pkPage, CsLabel(u"掲載期限：10日99時間以内", 11), "Period", 325, 5, 250, 16));
    GImageCtrl* pkInsetFrame = CsPicture(pkPage, 62030, "InsetFrame", bClan ? 103 : 102, bClan ? 78 : 24);
    CsKeep(k.inset, CsPicture(pkInsetFrame, 61066, "Inset", 0, 0, 32, 32));
    if (bClan)
        CsKeep(k.status, CsPicture(pkPage, 62267, "Status", 102, 115));
    // The labels of 601 pixels end at the window's edge: their texts are left-aligned, so nothing moves.
    const int iNameX = bClan ? 162 : 141;
    const int iStateX = bClan ? 385 : 374;
    CsKeep(k.characterName, Place(pkPage, CsLabel(bClan ? CsGfc(103135) : u"PC名", 7), "CharacterName", iNameX,
                                  bClan ? 78 : 24, WIDTH - iNameX, 37));
    CsKeep(k.state, Place(pkPage, CsLabel(CsGfc(103114), 7), "State", iStateX, bClan ? 78 : 24, WIDTH - iStateX, 37));
    // Both detail pages use the same group and indexes, so a message does not tell which page it
    // came from; the member page holds the current one.
    CsKeep(k.buttons[0], CsTextButton(this, pkPage, "DetailButton0", 339, 260, 74, 26, 0, GROUP_DETAIL, 103137, 11));
    CsKeep(k.buttons[1],
           CsTextButton(this, pkPage, "DetailButton1", 419, 260, 117, 26, 1, GROUP_DETAIL, bClan ? 103101 : 103103, 7));
    CsKeep(k.arrows[0], CsArrow(k.buttons[0], IMAGE_ARROW, 6, 3, "Arrow"));
    CsKeep(k.arrows[1], CsArrow(k.buttons[1], IMAGE_ARROW, k.buttons[1]->GetWidth() - 26, 3, "Arrow"));
    CsKeep(k.bar, CsBar(pkPage, 62302, "DetailBar", 413, 260));
}

void RvUI_Window_ClanSearch::BuildClanDetailPage()
{
    BuildDetailPage(controls.clanDetail, true);
}

void RvUI_Window_ClanSearch::BuildMemberDetailPage()
{
    BuildDetailPage(controls.memberDetail, false);
}

void RvUI_Window_ClanSearch::BuildMessagePage()
{
    Controls& c = controls;
    GImageCtrl* pkPage = CsKeep(c.messageContainer, Place(this, CsEmpty(), "Message", 0, 60, WIDTH, HEIGHT - 60));
    CsKeep(c.messageLabel, Place(pkPage, CsLabel(CsGfc(103136), 15), "MessageLabel", 0, 0, 601, 182));
    // The message has the same frame and picture size as the form's comment, but takes 100
    // characters on two lines.
    GImageCtrl* pkFrame = CsFrame(pkPage, "MessageFrame", 22, 182, 560, 59);
    CsPicture(pkFrame, 62298, "MessagePicture", 0, 0, 74, 59);
    CsKeep(c.message, CsEdit(pkFrame, 0, 0x210033, 100, 2, "MessageEdit", 74, 0, 430, 59));
    CsKeep(c.messageButtons[0],
           CsTextButton(this, pkPage, "MessageButton0", 384, 260, 73, 26, 0, GROUP_MESSAGE, 103137, 11));
    CsKeep(c.messageButtons[1],
           CsTextButton(this, pkPage, "MessageButton1", 463, 260, 73, 26, 1, GROUP_MESSAGE, 103138, 7));
    CsKeep(c.messageArrows[0], CsArrow(c.messageButtons[0], IMAGE_ARROW, 6, 3, "Arrow"));
    CsKeep(c.messageArrows[1],
           CsArrow(c.messageButtons[1], IMAGE_ARROW, c.messageButtons[1]->GetWidth() - 26, 3, "Arrow"));
    CsKeep(c.messageBar, CsBar(pkPage, 62302, "MessageBar", 457, 260));
}

bool RvUI_Window_ClanSearch::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // Centres the window by whole pixels: with a width of 601, a 1280-pixel screen gives x = 339.
    // Together with the page change below, each opening starts centred on the top page.
    MoveToPoint(GPoint{(iScreenWidth - WIDTH) / 2, (iScreenHeight - HEIGHT) / 2});
    SetPage(PAGE_TOP);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// Switches pages by hiding all groups and showing those of the new page. Entering a form or
// message page also empties it, so callers set the page first and fill it afterwards. A page
// without a case leaves all groups hidden.
void RvUI_Window_ClanSearch::SetPage(int32_t iPage)
{
    Controls& c = controls;
    page = iPage;
    GCtrl* apkGroups[] = {
        c.topContainer,         c.listContainer,          c.cardPanel,        c.rowPanel,   c.formContainer,
        c.clanDetail.container, c.memberDetail.container, c.messageContainer, c.clanHeader, c.memberHeader};
    for (GCtrl* pkGroup : apkGroups)
        if (pkGroup)
            pkGroup->Show(false);
    auto show = [](GCtrl* pkControl, bool bShow) {
        if (pkControl)
            pkControl->Show(bShow);
    };
    // The top page and the message pages belong to neither side, so both headers stay hidden
    // there.
    const bool bClanSide = iPage == PAGE_CLAN_LIST || iPage == PAGE_CLAN_FORM ||
                           iPage == PAGE_CLAN_DETAIL_WITH_PERIOD || iPage == PAGE_CLAN_DETAIL;
    const bool bMemberSide = iPage == PAGE_MEMBER_LIST || iPage == PAGE_MEMBER_FORM ||
                             iPage == PAGE_MEMBER_DETAIL_WITH_PERIOD || iPage == PAGE_MEMBER_DETAIL;
    show(c.clanHeader, bClanSide);
    show(c.memberHeader, bMemberSide);
    switch (iPage) {
    case PAGE_TOP:
        show(c.topContainer, true);
        break;
    case PAGE_CLAN_LIST:
    case PAGE_MEMBER_LIST:
        show(c.listContainer, true);
        // The two lists share the container with its filter and buttons; just the panel inside it
        // differs.
        show(iPage == PAGE_CLAN_LIST ? c.cardPanel : c.rowPanel, true);
        // Set on the list pages alone, so the forms, details and messages reached from a list keep
        // its side.
        side = iPage - PAGE_CLAN_LIST;
        if (c.listButtons[0])
            c.listButtons[0]->SetTextW(CsGfc(iPage == PAGE_CLAN_LIST ? 103050 : 103100), 11);
        break;
    case PAGE_CLAN_FORM:
    case PAGE_MEMBER_FORM: {
        show(c.formContainer, true);
        // The member form has no headline and no icon, so their controls and the fifth highlight
        // bar appear on the clan form alone.
        GCtrl* apkClanOnly[] = {c.headlineLabel,  c.headlineFrame,  c.formIcon,
                                c.iconButtons[0], c.iconButtons[1], c.rowBars[4]};
        for (GCtrl* pkControl : apkClanOnly)
            show(pkControl, iPage == PAGE_CLAN_FORM);
        ClearForm();
        break;
    }
    case PAGE_CLAN_DETAIL_WITH_PERIOD:
    case PAGE_CLAN_DETAIL:
        show(c.clanDetail.container, true);
        // One page number shows the detail with its period and another without, and the second
        // button's text changes along with it.
        show(c.clanDetail.period, iPage == PAGE_CLAN_DETAIL_WITH_PERIOD);
        if (c.clanDetail.buttons[1])
            c.clanDetail.buttons[1]->SetTextW(CsGfc(iPage == PAGE_CLAN_DETAIL_WITH_PERIOD ? 103091 : 103101), 7);
        break;
    case PAGE_MEMBER_DETAIL_WITH_PERIOD:
    case PAGE_MEMBER_DETAIL:
        show(c.memberDetail.container, true);
        show(c.memberDetail.period, iPage == PAGE_MEMBER_DETAIL_WITH_PERIOD);
        if (c.memberDetail.buttons[1])
            c.memberDetail.buttons[1]->SetTextW(CsGfc(iPage == PAGE_MEMBER_DETAIL_WITH_PERIOD ? 103102 : 103103), 7);
        break;
    case PAGE_CLAN_MESSAGE:
    case PAGE_MEMBER_MESSAGE:
        show(c.messageContainer, true);
        if (c.message)
            c.message->SetText(u"");
        // The copy handed out by GetMessageText is emptied with the edit, so the text of an
        // earlier message is not read again.
        messageText[0] = '\0';
        break;
    default:
        break;
    }
    // Comes after the page has been stored, because ResetHover and LayoutBreadcrumb both read the
    // member and not the argument.
    ResetHover();
    LayoutBreadcrumb();
}

// Lays the crumbs side by side from x 30, each starting where the one before ends. If crumb 2 is
// 80 pixels wide, crumb 3 starts at 110; a missing crumb takes no room.
void RvUI_Window_ClanSearch::LayoutBreadcrumb()
{
    GRef<KvUI_ImgButtonCtrl>* apkCrumbs = controls.crumbs;
    for (int i = 2; i <= 7; ++i)
        if (apkCrumbs[i])
            apkCrumbs[i]->Show(false);
    int iX = 30;
    auto add = [&](int i) {
        KvUI_ImgButtonCtrl* pkCrumb = apkCrumbs[i];
        if (!pkCrumb)
            return;
        pkCrumb->SetPlacement(kGPlaceKeepZOrder, iX, 25, pkCrumb->GetWidth(), pkCrumb->GetHeight());
        pkCrumb->Show(true);
        iX += pkCrumb->GetWidth();
    };
    add(2);
    if (page == PAGE_TOP)
        return;
    add(3);
    // Guards the table lookup below; a page outside it keeps the first two crumbs.
    if (page < 0 || page >= PAGES)
        return;
    for (int i : CS_CRUMBS[page])
        if (i)
            add(i);
}

// Sends a leave event to the buttons of the page now shown and to the crumbs. A button may have
// been hidden while the pointer was on it, and would otherwise come back in its hovered look.
void RvUI_Window_ClanSearch::ResetHover()
{
    Controls& c = controls;
    switch (page) {
    case PAGE_TOP:
        for (GCtrl* p : c.menuButtons)
            CsLeave(p);
        break;
    case PAGE_CLAN_LIST:
    case PAGE_MEMBER_LIST:
        for (Card& k : c.cards)
            CsLeave(k.button);
        for (Card& k : c.rows)
            CsLeave(k.button);
        for (GCtrl* p : c.listButtons)
            CsLeave(p);
        break;
    case PAGE_CLAN_FORM:
    case PAGE_MEMBER_FORM:
        for (GCtrl* p : c.formButtons)
            CsLeave(p);
        break;
    case PAGE_CLAN_DETAIL_WITH_PERIOD:
    case PAGE_CLAN_DETAIL:
        for (GCtrl* p : c.clanDetail.buttons)
            CsLeave(p);
        break;
    case PAGE_MEMBER_DETAIL_WITH_PERIOD:
    case PAGE_MEMBER_DETAIL:
        for (GCtrl* p : c.memberDetail.buttons)
            CsLeave(p);
        break;
    case PAGE_CLAN_MESSAGE:
    case PAGE_MEMBER_MESSAGE:
        for (GCtrl* p : c.messageButtons)
            CsLeave(p);
        break;
    default:
        break;
    }
    for (int i = 2; i <= 7; ++i)
        CsLeave(c.crumbs[i]);
}

void RvUI_Window_ClanSearch::SetDisabledButtons(int32_t iMask)
{
    // An unchanged mask costs nothing, but it also means that a button enabled or disabled
    // elsewhere is not corrected by a repeated call.
    if (iMask == disabledMask)
        return;
    disabledMask = iMask;
    Controls& c = controls;
    struct Bit
    {
        int32_t iBit;
        KvUI_ImgButtonCtrl* apkButtons[3];
    };
    // One bit can cover several buttons: 0x01 takes the second button of the form and of both
    // detail pages. Null fills the places an entry does not need.
    const Bit akBits[] = {
        {0x01, {c.formButtons[1], c.clanDetail.buttons[1], c.memberDetail.buttons[1]}},
        {0x02, {c.search, nullptr, nullptr}},
        {0x04, {c.previous, nullptr, nullptr}},
        {0x08, {c.next, nullptr, nullptr}},
        {0x10, {c.listButtons[0], nullptr, nullptr}},
        {0x20, {c.listButtons[1], nullptr, nullptr}},
        {0x40, {c.clanHeader, c.memberHeader, nullptr}},
    };
    // Enables everything before disabling, so the new mask replaces the old one instead of adding
    // to it. Going from 0x01 to 0x0C releases the form and detail buttons and disables previous
    // and next.
    for (const Bit& kBit : akBits)
        for (KvUI_ImgButtonCtrl* pkButton : kBit.apkButtons)
            if (pkButton)
                pkButton->SetEnable(true, true);
    for (const Bit& kBit : akBits)
        if (iMask & kBit.iBit)
            for (KvUI_ImgButtonCtrl* pkButton : kBit.apkButtons)
                if (pkButton)
                    pkButton->SetEnable(false, true);
}

void RvUI_Window_ClanSearch::SetWelcomeText(const char* pcZoneName)
{
    // A result too long for the 384 bytes is cut there, at a character boundary.
    const std::string kText =
        RvCoomon::FormatDataText(CsGfcUtf8(TEXT_WELCOME).c_str(), {pcZoneName ? pcZoneName : ""}, 383);
    CsSetLabel(controls.welcome, kText.c_str());
}

void RvUI_Window_ClanSearch::SetFilterChoices(std::list<std::string> kTexts)
{
    if (KvUI_ComboBoxCtrl* pkFilter = controls.filter) {
        pkFilter->RemoveAllItems();
        for (const std::string& kText : kTexts)
            pkFilter->InsertItem(-1, CsText(kText.c_str()).GetBuffer(), -1, 0);
        pkFilter->SetSelection(0);
    }
    // Reset by hand together with the box, so the member is right even if the selection above
    // sends no message or the box does not exist.
    filterChoice = 0;
    kTexts.clear();
}

void RvUI_Window_ClanSearch::SetClanEntryList(std::list<ClanBoardClanRow> kRows)
{
    CsShowRows(controls.cards, kRows, [this](Card& k, const ClanBoardClanRow& kRow) {
        SetIconPicture(k.icon, kRow.icon);
        CsSetLabel(k.name, CsField(kRow.name, sizeof(kRow.name)).c_str());
        CsSetLabel(k.headline, CsField(kRow.headline, sizeof(kRow.headline)).c_str());
        // The number control takes UTF-16 text, so the value is written as decimal digits and
        // converted.
        if (k.number)
            k.number->SetText(CsText(std::to_string(kRow.number).c_str()).GetBuffer());
    });
    kRows.clear();
}

void RvUI_Window_ClanSearch::SetMemberEntryList(std::list<ClanBoardMemberRow> kRows)
{
    CsShowRows(controls.rows, kRows, [](Card& k, const ClanBoardMemberRow& kRow) {
        CsSetLabel(k.characterName, CsField(kRow.characterName, sizeof(kRow.characterName)).c_str());
        CsSetLabel(k.playStyle, CsField(kRow.playStyleText, sizeof(kRow.playStyleText)).c_str());
    });
    kRows.clear();
}

void RvUI_Window_ClanSearch::SetEntryButtonCaptions(bool bHasOwnEntry)
{
    // The button on the list and the one on the form depend on the same fact but have different
    // texts when an own entry exists, 103105 and 103106.
    if (controls.listButtons[1])
        controls.listButtons[1]->SetTextW(CsGfc(bHasOwnEntry ? 103105 : 103107), 7);
    if (controls.formButtons[1])
        controls.formButtons[1]->SetTextW(CsGfc(bHasOwnEntry ? 103106 : 103107), 7);
}

void RvUI_Window_ClanSearch::SetIconPicture(GImageCtrl* pkImage, int32_t iIcon)
{
    // The icon pictures have consecutive ids, so icon 3 is IMAGE_ICON + 3. HandleMessage keeps the
    // chosen icon within 0 to 8.
    rvui_dialog::SetPaletteImage(pkImage, IMAGE_ICON + iIcon);
}

void RvUI_Window_ClanSearch::SetFormChoices(std::list<std::string> kPlayStyles, std::list<std::string> kSeries,
                                            std::list<ClanBoardCategory> kCategories, std::list<std::string> kFourth)
{
    Controls& c = controls;
    auto fill = [](KvUI_ComboBoxCtrl* pkCombo, const std::list<std::string>& kTexts) {
        if (!pkCombo)
            return;
        pkCombo->RemoveAllItems();
        for (const std::string& kText : kTexts)
            pkCombo->InsertItem(-1, CsText(kText.c_str()).GetBuffer(), -1, 0);
    };
    fill(c.combos[0], kPlayStyles);
    fill(c.combos[3], kSeries);
    // The categories are stored whole, because each carries the list of choices that
    // RefillSubChoices needs when the user picks another category.
    categories = kCategories;
    std::list<std::string> kNames;
    for (const ClanBoardCategory& kCategory : categories)
        kNames.push_back(CsField(kCategory.name, sizeof(kCategory.name)));
    fill(c.combos[4], kNames);
    // All six choices return to 0 before the refill below, which reads formChoices[4] to find the
    // category.
    for (int n = 0; n < 6; ++n) {
        formChoices[n] = 0;
        if (c.combos[n])
            c.combos[n]->SetSelection(0);
    }
    RefillSubChoices();
    kPlayStyles.clear();
    kSeries.clear();
    kCategories.clear();
    kFourth.clear();
}

// Fills the last box with the choices of the selected category and sets its choice to 0. A caller
// that wants another value has to write it after this call, as SetFormRecord does.
void RvUI_Window_ClanSearch::RefillSubChoices()
{
    const int32_t iCategory = formChoices[4];
    // An index outside the stored list, which includes any index while the list is empty, leaves
    // the box and its choice as they are. The sign is tested first, since a negative value would
    // turn into a huge one in the cast.
    if (iCategory < 0 || static_cast<size_t>(iCategory) >= categories.size())
        return;
    auto it = categories.begin();
    std::advance(it, iCategory);
    if (KvUI_ComboBoxCtrl* pkCombo = controls.combos[5]) {
        pkCombo->RemoveAllItems();
        for (const std::string& kText : it->subChoices)
            pkCombo->InsertItem(-1, CsText(kText.c_str()).GetBuffer(), -1, 0);
        pkCombo->SetSelection(0);
    }
    formChoices[5] = 0;
}

void RvUI_Window_ClanSearch::ShowComment(KvUI_EditCtrl* pkEdit, const char* pcComment, uint32_t uiColor, bool bReadOnly)
{
    // Wraps to at most 3 lines of 70 columns before either branch, so a stored comment looks the
    // same in the form and on the detail pages.
    const GString kWrapped = WrapTextByColumns(CsText(pcComment), CS_WRAP_COLUMNS, CS_WRAP_LINES);
    GFormattedString* pkText = GFormattedString::Create(kWrapped.GetBuffer());
    if (pkText)
        pkText->SetTextColor(0, kGRangeEnd, uiColor);
    // Takes over the reference that Create returned, so the window holds the latest formatted
    // comment and frees the one before. The pointer stays usable below because this member keeps
    // the text alive.
    wrappedComment.Adopt(pkText);
    if (!pkEdit)
        return;
    // The colour is set on the formatted text, which goes to the read-only edit. The editable one
    // is emptied and gets the wrapped text as plain characters.
    if (bReadOnly) {
        rvui_dialog::ShowInReadOnlyEdit(pkEdit, pkText);
    } else {
        pkEdit->SetText(u"");
        pkEdit->InsertText(kWrapped.GetBuffer());
    }
}

void RvUI_Window_ClanSearch::SetFormRecord(const ClanBoardFormRecord& kRecord)
{
    Controls& c = controls;
    icon = kRecord.icon;
    SetIconPicture(c.formIcon, icon);
    const int32_t aiChoices[6] = {kRecord.choice0, kRecord.choice1, kRecord.choice2,
                                  kRecord.choice3, kRecord.choice4, kRecord.choice5};
    // Stops before the sixth choice, because the refill after this loop resets it. With a category
    // of 2 and a last choice of 3, the box is filled for category 2 and set to 0, and 3 is written
    // afterwards.
    for (int n = 0; n < 5; ++n) {
        formChoices[n] = aiChoices[n];
        if (c.combos[n])
            c.combos[n]->SetSelection(aiChoices[n]);
    }
    RefillSubChoices();
    formChoices[5] = aiChoices[5];
    if (c.combos[5])
        c.combos[5]->SetSelection(aiChoices[5]);
    if (c.headline)
        c.headline->SetText(CsText(CsField(kRecord.headline, sizeof(kRecord.headline)).c_str()).GetBuffer());
    ShowComment(c.comment, CsField(kRecord.comment, sizeof(kRecord.comment)).c_str(), CS_FORM_TEXT_COLOR, false);
}

// Collects the form into the record. The choices come from the members that HandleMessage keeps up
// to date, and the two texts are read from the edits at this moment.
void RvUI_Window_ClanSearch::GetFormRecord(ClanBoardFormRecord& kRecord) const
{
    const Controls& c = controls;
    kRecord.icon = icon;
    kRecord.choice0 = formChoices[0];
    kRecord.choice1 = formChoices[1];
    kRecord.choice2 = formChoices[2];
    kRecord.choice3 = formChoices[3];
    kRecord.choice4 = formChoices[4];
    kRecord.choice5 = formChoices[5];
    auto copy = [](const KvUI_EditCtrl* pkEdit, char* pcOut, size_t stSize) {
        std::string kText = pkEdit ? pkEdit->GetText().ToUtf8() : std::string();
        // Leaves one byte for the terminator, so the copy of size() + 1 bytes below fits the
        // field. Bytes after the terminator keep what the record held before.
        RvCoomon::CutUtf8ToBytes(kText, stSize - 1);
        std::memcpy(pcOut, kText.c_str(), kText.size() + 1);
    };
    copy(c.headline, kRecord.headline, sizeof(kRecord.headline));
    copy(c.comment, kRecord.comment, sizeof(kRecord.comment));
}

void RvUI_Window_ClanSearch::ClearForm()
{
    Controls& c = controls;
    icon = 0;
    SetIconPicture(c.formIcon, 0);
    // The members are reset along with the boxes, so GetFormRecord returns zeros even for a box
    // that does not exist.
    for (int n = 0; n < 6; ++n) {
        formChoices[n] = 0;
        if (c.combos[n])
            c.combos[n]->SetSelection(0);
    }
    if (c.headline)
        c.headline->SetText(u"");
    if (c.comment)
        c.comment->SetText(u"");
}

void RvUI_Window_ClanSearch::SetClanEntryDetail(const ClanBoardEntryRecord& kRecord)
{
    Detail& k = controls.clanDetail;
    SetIconPicture(k.icon, kRecord.icon);
    CsSetLabel(k.name, CsField(kRecord.name, sizeof(kRecord.name)).c_str());
    CsSetLabel(k.info[0], CsFormat(103108, kRecord.firstHour, kRecord.secondHour).c_str());
    // The field's temporary string lives until the end of this statement, so the pointer passed
    // into the formatting stays valid while it is used.
    CsSetLabel(k.info[1],
               CsFormat(103109, CsField(kRecord.playStyleText, sizeof(kRecord.playStyleText)).c_str()).c_str());
    CsSetLabel(k.info[2], CsFormat(103110, CsField(kRecord.seriesText, sizeof(kRecord.seriesText)).c_str()).c_str());
    CsSetLabel(k.info[3], CsFormat(103111, CsField(kRecord.categoryText, sizeof(kRecord.categoryText)).c_str(),
                                   CsField(kRecord.subChoiceText, sizeof(kRecord.subChoiceText)).c_str())
                              .c_str());
    ShowComment(k.comment, CsField(kRecord.comment, sizeof(kRecord.comment)).c_str(), TEXT_COLOR, true);
    // A period of 0 days and 0 hours has a fixed text of its own. With 0 days and 5 hours the
    // formatted text is used, since one value other than 0 is enough.
    if (kRecord.periodDays != 0 || kRecord.periodHours != 0)
        CsSetLabel(k.period, CsFormat(103113, kRecord.periodDays, kRecord.periodHours).c_str());
    else
        CsSetLabel(k.period, CsGfcUtf8(103112).c_str());
    // The two pictures have consecutive ids, 62267 and 62268; any other status leaves the picture
    // as it is.
    if (kRecord.status == 0 || kRecord.status == 1)
        rvui_dialog::SetPaletteImage(k.status, 62267 + kRecord.status);
    CsSetLabel(k.characterName, CsField(kRecord.characterName, sizeof(kRecord.characterName)).c_str());
    // States 0 to 3 map to four consecutive texts, so state 2 takes 103116. Another value leaves
    // the label unchanged.
    if (kRecord.state >= 0 && kRecord.state <= 3)
        CsSetLabel(k.state, CsGfcUtf8(103114 + kRecord.state).c_str());
}

void RvUI_Window_ClanSearch::SetMemberEntryDetail(const ClanBoardEntryRecord& kRecord)
{
    Detail& k = controls.memberDetail;
    CsSetLabel(k.characterName, CsField(kRecord.characterName, sizeof(kRecord.characterName)).c_str());
    if (kRecord.state >= 0 && kRecord.state <= 3)
        CsSetLabel(k.state, CsGfcUtf8(103114 + kRecord.state).c_str());
    // The first two lines are swapped against the clan page: the play style comes first and the
    // hours second, with a format of their own. Icon, name and status are not set because the
    // member page has none.
    CsSetLabel(k.info[0],
               CsFormat(103109, CsField(kRecord.playStyleText, sizeof(kRecord.playStyleText)).c_str()).c_str());
    CsSetLabel(k.info[1], CsFormat(103118, kRecord.firstHour, kRecord.secondHour).c_str());
    CsSetLabel(k.info[2], CsFormat(103110, CsField(kRecord.seriesText, sizeof(kRecord.seriesText)).c_str()).c_str());
    CsSetLabel(k.info[3], CsFormat(103111, CsField(kRecord.categoryText, sizeof(kRecord.categoryText)).c_str(),
                                   CsField(kRecord.subChoiceText, sizeof(kRecord.subChoiceText)).c_str())
                              .c_str());
    ShowComment(k.comment, CsField(kRecord.comment, sizeof(kRecord.comment)).c_str(), TEXT_COLOR, true);
    if (kRecord.periodDays != 0 || kRecord.periodHours != 0)
        CsSetLabel(k.period, CsFormat(103113, kRecord.periodDays, kRecord.periodHours).c_str());
    else
        CsSetLabel(k.period, CsGfcUtf8(103112).c_str());
}

// Copies the edit's text into the member buffer and returns a pointer to it. The text holds until
// the next call or until SetPage opens a message page, so a caller that needs it longer has to
// copy it.
const char* RvUI_Window_ClanSearch::GetMessageText()
{
    std::string kText = controls.message ? controls.message->GetText().ToUtf8() : std::string();
    RvCoomon::CutUtf8ToBytes(kText, sizeof(messageText) - 1);
    std::memcpy(messageText, kText.c_str(), kText.size() + 1);
    return messageText;
}

bool RvUI_Window_ClanSearch::HandleMessage(const GMessage& kMessage)
{
    // For buttons these are the values given to SetMessageParams; for a combo box they are the
    // selected item and the box's number.
    const int32_t iIndex = static_cast<int32_t>(kMessage.param[0]);
    const int32_t iGroup = static_cast<int32_t>(kMessage.param[1]);
    Controls& c = controls;
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        if (iGroup == GROUP_FRAME && iIndex == 1) {
            SetPage(PAGE_TOP);
        } else if (iGroup == GROUP_ICON && (iIndex == 0 || iIndex == 1)) {
            // Steps through the nine icons in a ring: back from 0 goes to 8, and forward from 8
            // goes to 0.
            icon = iIndex == 0 ? (icon <= 0 ? 8 : icon - 1) : (icon >= 8 ? 0 : icon + 1);
            SetIconPicture(c.formIcon, icon);
        }
    } else if (kMessage.id == KVUI_MID_COMBOBOX_SELECT) {
        if (iGroup >= 0 && iGroup < 6)
            formChoices[iGroup] = iIndex;
        else if (iGroup == COMBO_FILTER)
            filterChoice = iIndex;
        // Follows the assignment above, because the refill reads the new category from
        // formChoices.
        if (iGroup == COMBO_CATEGORY)
            RefillSubChoices();
    }
    const bool bLeave = kMessage.id == KVUI_MID_IMGBTN_LEAVE;
    // Releasing the mouse button counts as entering, since the pointer is still on the button and
    // the hovered look has to return after the pressed one.
    const bool bEnter = kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP;
    const bool bDown = kMessage.id == KVUI_MID_IMGBTN_DOWN;
    if (bLeave || bEnter || bDown) {
        // The pictures stack their states downwards: cell 0 at rest, 1 hovered, 2 pressed. The
        // close button has a step of 12, so pressing it moves its picture up by 24 pixels.
        const int iCell = bLeave ? 0 : (bEnter ? 1 : 2);
        auto strip = [iCell](GImageCtrl* pkButton, int iStep) {
            if (pkButton)
                pkButton->SetImageOrigin(GPoint{0, -iStep * iCell});
        };
        if (iGroup == GROUP_FRAME && iIndex == 0) {
            strip(c.closeButton, 12);
        } else if (iGroup == GROUP_FRAME && iIndex == 1 && c.backButton) {
            // The back button has no cells and shows its state by alpha alone: 0xFF when hovered,
            // 0xDC when pressed or left. The new colour is a property, so the control is
            // invalidated to be drawn again.
            const uint32_t uiAlpha = bEnter ? 0xFFu : 0xDCu;
            c.backButton->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, (uiAlpha << 24) | 0x42CE53u);
            c.backButton->Invalidate();
        } else if (iGroup == GROUP_PAGING && iIndex == 0 && c.search) {
            // The search picture has just two looks, so hovering keeps the first and pressing
            // moves up by 22.
            c.search->SetImageOrigin(GPoint{0, bDown ? -22 : 0});
        } else if (iGroup == GROUP_PAGING && (iIndex == 1 || iIndex == 2)) {
            strip(iIndex == 1 ? c.previous : c.next, 12);
        } else if (iGroup == GROUP_ICON && (iIndex == 0 || iIndex == 1)) {
            strip(c.iconButtons[iIndex], 81);
        }
    }
    // Gets all messages and picks out the pointer ones itself. The base class is called in any
    // case, so nothing handled above is withheld from it.
    OnHoverArrow(kMessage);
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// Shows a button's arrow on entering or releasing and hides it on leaving or pressing; other
// messages return before the parameters are read.
void RvUI_Window_ClanSearch::OnHoverArrow(const GMessage& kMessage)
{
    bool bShow = false;
    if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP)
        bShow = true;
    else if (kMessage.id != KVUI_MID_IMGBTN_LEAVE && kMessage.id != KVUI_MID_IMGBTN_DOWN)
        return;
    const int32_t iIndex = static_cast<int32_t>(kMessage.param[0]);
    const int32_t iGroup = static_cast<int32_t>(kMessage.param[1]);
    Controls& c = controls;
    auto show = [bShow](GImageCtrl* pkArrow) {
        if (pkArrow)
            pkArrow->Show(bShow);
    };
    // Checked before indexing, since the arrow arrays of these groups have two places each.
    const bool bPair = iIndex == 0 || iIndex == 1;
    switch (iGroup) {
    case GROUP_MENU:
        if (bPair)
            show(c.menuArrows[iIndex]);
        break;
    case GROUP_MEMBER_ROW:
        if (iIndex >= 0 && iIndex < MEMBER_ROWS)
            show(c.rows[iIndex].arrow);
        break;
    case GROUP_LIST:
        if (bPair)
            show(c.listArrows[iIndex]);
        break;
    case GROUP_FORM:
        if (bPair)
            show(c.formArrows[iIndex]);
        break;
    case GROUP_DETAIL:
        // The group does not tell the two detail pages apart, so both arrows are switched; the one
        // on the hidden page stays unseen with its container.
        if (bPair) {
            show(c.clanDetail.arrows[iIndex]);
            show(c.memberDetail.arrows[iIndex]);
        }
        break;
    case GROUP_MESSAGE:
        if (bPair)
            show(c.messageArrows[iIndex]);
        break;
    default:
        break;
    }
}

// Ignores the time it is given and counts calls instead, so pulse and arrows run faster or slower
// with the rate at which the manager calls.
void RvUI_Window_ClanSearch::Animate(float)
{
    PulseHighlights();
    AnimateArrows();
}

void RvUI_Window_ClanSearch::PulseHighlights()
{
    if (++pulseCounter < 2)
        return;
    // Works on each second call. From 255 in steps of 6 the alpha reaches 75 after 30 steps and
    // turns, then climbs back to exactly 255 and turns again.
    pulseAlpha += pulseStep;
    if (pulseAlpha <= 76.0f || pulseAlpha >= 255.0f)
        pulseStep = -pulseStep;
    // The alpha must stay within 0 to 255 here, as a larger value would lose its upper bits in the
    // shift. The start of 255 and the step of 6 ensure this, so change them together.
    const uint32_t uiColor = (static_cast<uint32_t>(pulseAlpha) << 24) | 0x42CE53u;
    Controls& c = controls;
    GImageCtrl* apkBars[] = {c.menuBars[0], c.menuBars[1],    c.listBar,          c.rowBars[0],
                             c.rowBars[1],  c.rowBars[2],     c.rowBars[3],       c.rowBars[4],
                             c.formBar,     c.clanDetail.bar, c.memberDetail.bar, c.messageBar};
    for (GImageCtrl* pkBar : apkBars)
        if (pkBar) {
            pkBar->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, uiColor);
            pkBar->Invalidate();
        }
    pulseCounter = 0;
}

void RvUI_Window_ClanSearch::AnimateArrows()
{
    if (++arrowCounter < 5)
        return;
    // On each fifth call the frame moves on through 0, 1, 2 and back to 0, and is added to the
    // first picture id of either arrow kind. Hidden arrows are updated too, so an arrow appears in
    // step with the others.
    arrowFrame = (arrowFrame + 1) % 3;
    Controls& c = controls;
    GImageCtrl* apkArrows[] = {c.menuArrows[0],          c.menuArrows[1],        c.listArrows[0],
                               c.listArrows[1],          c.formArrows[0],        c.formArrows[1],
                               c.clanDetail.arrows[0],   c.clanDetail.arrows[1], c.memberDetail.arrows[0],
                               c.memberDetail.arrows[1], c.messageArrows[0],     c.messageArrows[1]};
    for (GImageCtrl* pkArrow : apkArrows)
        rvui_dialog::SetPaletteImage(pkArrow, IMAGE_ARROW + arrowFrame);
    for (Card& k : c.rows)
        rvui_dialog::SetPaletteImage(k.arrow, IMAGE_ROW_ARROW + arrowFrame);
    arrowCounter = 0;
}
