#pragma once
// The pieces the system dialogs share: pictures and filled boxes as children at fixed places, theme fonts,
// the answer bar of two list entries, and the plain message wrapped to a number of columns.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GCtrl.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GString.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class GBoxLayout;
class GLayout;
class KvUI_ButtonCtrl;
class KvUI_EditCtrl;
class KvUI_IconEventData;

class KvUI_BitmapFontCtrl;

namespace rvui_dialog {

// A message target that tells the window which of its controls a message came from: any message it receives
// reaches the window as the message id given with the control's index as its first parameter (the kit's links pass
// the input's own parameters, so the index comes from here). The control that links to it holds the only reference
// to it; the window, which holds the control, outlives it.
class IndexRelay : public GMessageTarget
{
public:
    IndexRelay(GCtrl* pkWindow, uint16_t usMessageId, int32_t iIndex)
        : m_pkWindow(pkWindow), m_usMessageId(usMessageId), m_iIndex(iIndex)
    {
    }
    bool HandleMessage(const GMessage&) override
    {
        GMessage kMessage;
        kMessage.id = m_usMessageId;
        kMessage.param[0] = m_iIndex;
        m_pkWindow->SendMessage(kMessage);
        return true;
    }

private:
    GCtrl* m_pkWindow; // not referenced
    uint16_t m_usMessageId;
    int32_t m_iIndex;
};

constexpr uint32_t MESSAGE_COLOR = 0xFFDCFFFFu;
constexpr uint32_t BACKGROUND_NORMAL = 0xF000253Cu;
constexpr uint32_t BACKGROUND_WARNING = 0x9B9B0037u;
constexpr int32_t IMAGE_PICTURE = 62150;
constexpr int32_t IMAGE_BOTTOM_BAR = 62031;
constexpr int32_t SOUND_DECISION = 1014;
constexpr int32_t SOUND_CANCEL = 1015;
constexpr int BAR_HEIGHT = 19;

// Placed, named (null: unnamed) and added to the parent, which holds the reference the control was made with.
template <class T> T* Place(GCtrl* pkParent, T* pkControl, const char* pcName, int iX, int iY, int iWidth, int iHeight)
{
    KvUI_Held<T> pkMade = pkControl;
    pkControl->SetPlacement(kGPlaceKeepZOrder, iX, iY, iWidth, iHeight);
    if (pcName)
        pkControl->SetName(pcName);
    pkParent->AddChild(pkControl);
    return pkControl;
}

// A wheel turn over the window as its window-state UI event (sub message): the modifier keys, the turn and the
// pointer's position; any other input posts nothing.
void PostWheelEvent(GCtrl* pkWindow, const GInputMessage& kInput);
// A fixed gap of that size in a box layout, and one that stretches.
void Spacer(GBoxLayout* pkLayout, int iSize);
void Stretch(GBoxLayout* pkLayout);
// An image control showing a palette image (a missing image leaves it empty).
GImageCtrl* MakePaletteImage(int32_t iImageId, uint32_t uiImageFlags);
// The size of a palette picture; 0 x 0 for id 0 and a picture the palette lacks.
GSize PaletteImageSize(int32_t iImageId);
// The image control shows the palette image (none when the palette lacks it); no control, nothing.
void SetPaletteImage(GImageCtrl* pkImage, int32_t iImageId);
// As SetPaletteImage, but an id of 0 or below shows no image without asking the palette.
void SetPaletteImageOrNone(GImageCtrl* pkImage, int32_t iImageId);
// A palette picture named and placed in the parent, which holds it: at the size given, or at its bitmap's own size
// when both are 0 (0 x 0 when the palette lacks it).
GImageCtrl* PlacePicture(GCtrl* pkParent, int32_t iImageId, const char* pcName, int iX, int iY, int iWidth = 0,
                         int iHeight = 0);
// An icon cell's record that lets nothing happen yet: overlay type 0, neither clickable, draggable nor
// selectable, not selected, no number. The caller adds the cell's look.
void ResetIconRecord(KvUI_IconEventData& kData);
// The record's balloon help an empty text (left as it is when no text can be made).
void SetEmptyBalloon(KvUI_IconEventData& kData);
// The record's balloon help made of a text in the UI markup (UTF-8), cut between characters at the balloon's 12288
// units; left as it is when the markup makes no text. True when set.
bool SetBalloonMarkup(KvUI_IconEventData& kData, const char* pcMarkup);
// The same for a record's text field, read up to its terminator or the field's end.
template <size_t N> bool SetBalloonMarkupField(KvUI_IconEventData& kData, const char (&acField)[N])
{
    return SetBalloonMarkup(kData, std::string(acField, strnlen(acField, N)).c_str());
}
// An image control without image, filled with the colour (combine mode 22).
GImageCtrl* MakeFilledBox(uint32_t uiArgb, uint32_t uiImageFlags);
// The control's first flag word with the bits uiClear cleared and then uiSet set; no control, nothing.
void ChangeCtrlFlags(GCtrl* pkControl, uint32_t uiClear, uint32_t uiSet);
// The control's disabled flag cleared or set (the flags are left alone when they already say so); no control,
// nothing.
void EnableControl(GCtrl* pkControl, bool bEnable);
// Sets the theme font under the control's property; false when the theme has no such font.
bool SetThemeFont(GCtrl* pkControl, uint16_t usPropertyId, uint16_t usThemeFontId);
// The theme font's face at its em with smoothing off, under the control's property: at 10 pixels a smoothed kanji
// blurs into a grey patch, a plain one keeps its strokes. False when the theme has no such font.
bool SetCrispThemeFont(GCtrl* pkControl, uint16_t usPropertyId, uint16_t usThemeFontId);
// A theme style by id as the control's style; false when the theme has none.
bool SetThemeStyle(GCtrl* pkControl, uint16_t usStyleId);
// The font of a dialog's message edit: the 12-point client font. The messages are wrapped at a count of
// half-width columns (40 in an edit of 245 pixels, 28 in one of 181) that fits only at 6 pixels a column; in
// a wider font the edit would wrap each line a second time.
bool SetMessageFont(GCtrl* pkEdit);

// The bottom bar with two answers side by side (the first the decision, the second the cancel), each a list
// entry holding its label; the entries go into apkAnswers (the window holds a reference to each).
void BuildAnswerBar(KvUI_WindowCtrl* pkWindow, int32_t iFirstTextId, int32_t iSecondTextId,
                    GRef<KvUI_ListBase> apkAnswers[2]);
// KVUI_MID_LISTBASE_SELECT on a list: every row's entry (project(row), null for none) shown unselected, then the
// entry just clicked shown selected, so one row at a time has the selected look.
template <class Rows, class Project> void SelectClickedRow(Rows& kRows, Project project)
{
    for (auto& kRow : kRows)
        if (KvUI_ListBase* pkEntry = project(kRow))
            pkEntry->SetSelect(false);
    for (auto& kRow : kRows)
        if (KvUI_ListBase* pkEntry = project(kRow); pkEntry && pkEntry->IsClickSelected())
            pkEntry->SetSelect(true);
}
// KVUI_MID_LISTBASE_SELECT: both answers unselected, the clicked one selected with its sound.
void HandleAnswerSelect(GCtrl* pkWindow, GRef<KvUI_ListBase> apkAnswers[2]);
void UnselectAnswers(GRef<KvUI_ListBase> apkAnswers[2]);

// Text buttons along a bottom bar from its left edge: per button a grey divider, a gap of 6, the button (7 pixels a
// column of its caption and iMargins pixels more, 17 high, addressed by the window's handle and its index) and a gap
// of 6, with iGap pixels more before every button after the first. The buttons go into apkButtons (the window holds
// a reference to each). BAR_BUTTON_MARGINS gives a caption the room the button's face leaves inside its edges; a
// window whose layout sizes its buttons to the caption alone passes 0.
constexpr int BAR_BUTTON_MARGINS = 14;
void PlaceBarButtons(GCtrl* pkBar, int32_t iHandle, const int32_t* aiTexts, const char* const* apcNames, int iCount,
                     int iGap, int iMargins, GRef<KvUI_ButtonCtrl>* apkButtons);

// A text button in a bottom bar's row layout: (columns of the caption + 2) x 7 pixels by 17, the common button look
// with the 14-point font, named, addressed by the window's handle, the sub id and the index. The bar holds it.
KvUI_ButtonCtrl* AddBarTextButton(GCtrl* pkBar, GLayout* pkRow, int32_t iHandle, int32_t iTextId, const char* pcName,
                                  int32_t iSubId, int32_t iIndex);

// The window centred on the screen (integer halves).
// A one-line text too wide for iMaxColumns half-width columns, broken into at most iMaxLines lines of about equal
// width (a line does not begin with a prolonged sound mark, a small kana or closing punctuation while the line
// before has room for it); a text that fits, holds line ends or needs more lines is wrapped by WrapTextByColumns.
GString WrapEvenly(const GString& kText, int iMaxColumns, int iMaxLines);

// An inventory slot's look from its record: a usable slot drags, takes part in the selection and clicks, any other
// is shaded and does none of these; an empty slot (icon id below 0) shows the empty colour unshaded, any other its
// picture. True when the slot shows a picture.
bool SetInventorySlotLook(KvUI_IconEventData& kData, bool bUsable, int32_t iIconId, uint32_t uiEmptyColor);

// An ASCII text (a formatted number) widened unit by unit.
std::u16string AsciiText(const char* pcText);

// The cash points of the cash windows' headers: a dark box at (17, 3), 322 x 28, in the header, holding the amount
// in bitmap font 4, pale yellow. Returns the amount's control.
KvUI_BitmapFontCtrl* PlaceCashPoints(GCtrl* pkHeader);

// The width a radio button or a check box needs for its mark and its caption, in a font whose half-width letters are
// iColumnPixels wide: the face keeps 2 pixels inside each edge, and the caption starts 3 pixels after the 11-pixel
// mark.
int ToggleWidthForCaption(const char16_t* pcCaption, int iColumnPixels);

// A framed window's look: its minimise picture (a palette picture) and the frame images of style 1.
void SetFramedLook(KvUI_WindowCtrl* pkWindow, int32_t iMinimizeImage);
void CenterOnScreen(KvUI_WindowCtrl* pkWindow);

// The text wrapped at the columns (plain text, no markup) and coloured over its whole length; the caller holds
// the one reference.
GFormattedString* MakeWrappedPlainText(const GString& kText, int iColumns, int iMaxLines);
// A formatted text wrapped at the columns, each character keeping the colour it had; the caller holds the one
// reference.
GFormattedString* WrapFormattedText(const GFormattedString* pkText, int iColumns, int iMaxLines);
// The edit made writable, emptied, given the text by insertion and made read-only again.
void ShowInReadOnlyEdit(KvUI_EditCtrl* pkEdit, GFormattedString* pkText);
// A read-only edit in the clear edit style with its edit flags and view margin (or the same margin on each side).
KvUI_EditCtrl* MakeReadOnlyEdit(uint32_t uiFlags, uint32_t uiFlags2, const GRectMargin& kMargin);
KvUI_EditCtrl* MakeReadOnlyEdit(uint32_t uiFlags, uint32_t uiFlags2, int iMargin);
// The markup shown in the read-only edit from its start.
void ShowMarkup(KvUI_EditCtrl* pkEdit, const GString& kText);
// The background colour of colour kind 0 or 1; false (nothing changed) for another kind.
bool ApplyColorKind(KvUI_WindowCtrl* pkWindow, int32_t iColorKind);

} // namespace rvui_dialog
