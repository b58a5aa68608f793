#pragma once
// What the two forms of the character-selection window share: the character, world and channel records their
// task fills them with, one visible row of the list, and the texts both derive from those records (the deletion
// countdown, the channel load word, the logout time).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GString.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class GCtrl;
class KvUI_ComboBoxCtrl;
class KvUI_WindowCtrl;

struct CharaSelectChannel
{
    int32_t id = 0;
    char name[64] = {};
    int32_t load = 0;
};

struct CharaSelectWorld
{
    int32_t id = 0;
    char name[64] = {};
    std::vector<CharaSelectChannel> channels;
};

struct CharaSelectCharacter
{
    int32_t reserved = 0;
    char name[64] = {};
    int32_t worldId = 0;
    char worldName[64] = {};
    int32_t level = 0;
    int32_t deletionPending = 0;
    int32_t deletionTime = 0;
    int32_t lastPlayed = 0;
    int32_t lastChannel = 0;

    // The selection task's names of two fields.
    bool markedForDeletion() const { return deletionPending == 1; }
    bool lastUsed() const { return lastPlayed != 0; }
};
// The selection task's name of the record it hands over.
typedef CharaSelectCharacter CharacterRow;

// One visible row: the clickable row button with its two framed parts, the portrait, the three texts and the level.
struct CharaSelectRow
{
    GRef<KvUI_ImgButtonCtrl> rowButton;
    GRef<KvUI_ImgButtonCtrl> leftPart;
    GRef<KvUI_ImgButtonCtrl> rightPart;
    GRef<GImageCtrl> iconFrame;
    GRef<GImageCtrl> portrait;
    GRef<GImageCtrl> iconOverlay;
    GRef<GLabelCtrl> nameLabel;
    GRef<GLabelCtrl> worldLabel;
    GRef<GLabelCtrl> deletionLabel;
    GRef<KvUI_BitmapFontCtrl> lvText;
    GRef<KvUI_BitmapFontCtrl> levelDigits;
};

namespace rvui_charaselect {

constexpr int32_t IMAGE_ICON_FRAME = 62030;
constexpr int32_t IMAGE_PORTRAIT = 61066;
constexpr int32_t IMAGE_ICON_OVERLAY = 62048;
constexpr uint32_t STANDARD_IDLE = 0x6300253Cu;
constexpr uint32_t STANDARD_OVER = 0x3359C1AFu;
constexpr uint32_t STANDARD_SELECTED = 0x8059C1AFu;
constexpr uint32_t ROW_IDLE = 0x4200253Cu;
constexpr uint32_t DIGIT_COLOR = 0xFFBDDCD8u;
constexpr uint32_t NOTE_COLOR = 0xFFFFFFDCu;
constexpr size_t NAME_UNITS = 384;
constexpr size_t MESSAGE_BYTES = 768;
constexpr int ROW_WIDTH = 323;
constexpr int ROW_HEIGHT = 42;
constexpr int ROW_STEP = 41;

// The text copied into a record's 64-byte field: at most 63 bytes, never cut inside a character.
void CopyName(char (&acField)[64], const char* pcText);
// A record's text field up to its first NUL (all 64 bytes when it has none).
std::string FieldText(const char (&acField)[64]);
// A UTF-8 text as UTF-16, at most that many code units, cut between characters.
GString ToWide(const char* pcText, size_t uiUnits = NAME_UNITS);

// Hours until the deletion as the rows show them: 0 when the time has come, else the whole hours between the two
// local calendar times plus one.
int HoursUntilDeletion(time_t tDeletion, time_t tNow);
// The UI text id of a channel's load word, by the form's load limits: loads from 0 up to iLow, up to iMiddle, up
// to 99, and anything else.
int32_t LoadWordId(int32_t iLoad, int32_t iLow, int32_t iMiddle);
// The first channel with the lowest load; 0 for an empty list.
int LeastLoadedChannel(const std::vector<CharaSelectChannel>& kChannels);
// The position of the channel with the id, or the number of channels when none has it.
int ChannelPosition(const std::vector<CharaSelectChannel>& kChannels, int32_t iChannelId);
// "%s    %s": the channel's name and its load word.
GString ChannelItemText(const CharaSelectChannel& kChannel, const char* pcLoadWord);
// The local calendar fields of a time; false (all zero) where the run time refuses it.
bool LocalFields(time_t tTime, struct tm& kOut);

// An image button as the character windows make them: size, reactive, framed, the three inner colours.
KvUI_ImgButtonCtrl* MakeButton(GCtrl* pkOwner, int iWidth, int iHeight, bool bReactive, bool bFramed, uint32_t uiIdle);
// The button named and added to the parent at the place; the parent holds the reference it was made with.
KvUI_ImgButtonCtrl* AddButton(GCtrl* pkParent, KvUI_ImgButtonCtrl* pkButton, const char* pcName, int iX, int iY);
// The channel box at the height iY: the caption box "ChannelBox" (150 x 30 at the left edge; the caller captions
// it) and beside it the frame "ChannelFrame" holding the channel combo box "Channel", whose key focus reaches the
// window as usFocusMessage. The window holds each in the reference given.
void BuildChannelBox(GCtrl* pkWindow, int iY, uint16_t usFocusMessage, GRef<KvUI_ImgButtonCtrl>& kBox,
                     GRef<KvUI_ImgButtonCtrl>& kFrame, GRef<KvUI_ComboBoxCtrl>& kCombo);
// The status and logout notes side by side on the screen's width iWidth, 40 pixels above its bottom iHeight.
void PlaceNotes(GCtrl* pkWindow, int iWidth, int iHeight, GRef<GLabelCtrl>& kStatus, GRef<GLabelCtrl>& kLogout);
// The ticket purchase dialog: a hidden layer "Dialog" of the screen's size (a pixel past each side) holding the
// 300-pixel frame "DialogFrame" of the height given, centred, with the question at its top and the three point lines
// "Balance", "Price" and "After" from iPointsTop, 14 apart, and under the frame the answers "Yes" and "No" (150 and
// 151 x 50, captions in UTF-8) with the message values (answer, iAnswerKind). Returns the frame, for the window's
// own further lines.
KvUI_ImgButtonCtrl* BuildTicketDialog(GCtrl* pkWindow, int iScreenWidth, int iScreenHeight, int iFrameHeight,
                                      const char16_t* pcQuestion, int iPointsTop, const char* const apcAnswers[2],
                                      int32_t iAnswerKind, GRef<GImageCtrl>& kLayer,
                                      std::array<GRef<GLabelCtrl>, 3>& akPointLines,
                                      std::array<GRef<KvUI_ImgButtonCtrl>, 2>& akAnswers);
// A control that lets every press through to what lies beneath.
void PassPresses(GCtrl* pkControl);
// Builds one row (its controls held in kRow, every inner control letting presses through to the row button).
void BuildRow(GCtrl* pkOwner, CharaSelectRow& kRow, int iIndex, uint32_t uiRowIdle, bool bRowFramed, int iLvX,
              int iLvY);
// The row's texts and portrait from the character; the deletion label holds kDeletion.
void FillRow(CharaSelectRow& kRow, const CharaSelectCharacter& kCharacter, const GString& kDeletion);

// A text of the UI table ("" for a missing one).
const char* Text(int32_t iId);
// A label in the standard label style with its flags, text colour (0: the style's) and text.
GLabelCtrl* MakeLabel(uint32_t uiFlags, uint32_t uiColor, const char16_t* pcText);
// The line's background with its caption part and number part (framed boxes), the caption in UTF-8.
void BuildLine(GCtrl* pkOwner, std::array<GRef<KvUI_ImgButtonCtrl>, 3>& akLine, const char* pcName,
               const char* pcCaption);
KvUI_BitmapFontCtrl* AddDigits(GCtrl* pkParent, const char* pcName, int32_t iFont, int iX, int iY, int iWidth,
                               int iHeight);
// The number with two digits at least.
void SetDigits(KvUI_BitmapFontCtrl* pkDigits, int32_t iValue);
// The child taken from the parent when the parent holds it.
void Detach(GCtrl* pkParent, GCtrl* pkChild);
// The selection screen sized to the whole screen and a pixel past each side, its bottom edge on the screen's bottom
// edge, in its clear colour; and its list panel, a clear window that neither moves, sounds nor takes the activation,
// placed at (-1, window height - 599) with the size given. Returns the panel.
KvUI_WindowCtrl* CoverScreenWithList(KvUI_WindowCtrl* pkWindow, uint32_t uiClear, int iPanelWidth, int iPanelHeight);
// The child added to the parent (when not there yet) and moved to the place, keeping its size.
void Attach(GCtrl* pkParent, GCtrl* pkChild, int iX, int iY);
// The format's first conversion (flags and a width read, the width padding on the left) replaced by the value
// and "%%" by "%"; every further conversion is dropped, so a table text can never read an argument it lacks.
std::string FormatWithValue(const char* pcFormat, const char* pcValue);

} // namespace rvui_charaselect
