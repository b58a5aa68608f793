#pragma once
// What the three-way fusion windows share: the records the fusion task hands them, the alignment tint of a devil
// marker, the devil row (name strip, picture, marker, two text lines and level) of the reward and confirmation
// windows, and the payload of a reward item slot.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GCtrl.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <cstddef>
#include <cstdint>

class GLabelCtrl;
class KvUI_BitmapFontCtrl;
class KvUI_IconCtrl;
class KvUI_IconEventData;

// A devil in a source slot, a result pane or the confirmation's result.
struct TriUnionResultView
{
    int32_t imageId = -1; // -1: empty
    int32_t alignment = 1;
    char firstText[192] = {};
    char secondText[96] = {};
    int32_t level = 0;
    int32_t successRate = -1; // -1: nothing to show
    int32_t cost = 0;
};

// A row of the participant list.
struct TriUnionParticipantView
{
    int32_t badgeKind = 0;
    char name[192] = {};
    int32_t level = 0;
};

// A row of the candidate devil list.
struct TriUnionCandidateView
{
    int32_t imageId = -1;
    int32_t alignment = 1;
    char firstText[192] = {};
    char secondText[96] = {};
    int32_t level = 0;
    int32_t selectable = 0;
};

// One devil row of the reward and confirmation windows.
struct TriUnionDevilView
{
    char name[192] = {}; // the owner's name
    int32_t imageId = -1;
    int32_t alignment = 1;
    char firstText[192] = {};
    char secondText[96] = {};
    int32_t level = 0;
};

// A reward item place.
struct TriUnionItemView
{
    static constexpr size_t TEXT_SIZE = 6144;
    int32_t imageId = -1; // -1: an empty place
    int32_t count = -1;
    char text[TEXT_SIZE] = {};
};

namespace rvui_triunion {

constexpr uint32_t PANEL_COLOR = 0x2B4493FFu;
constexpr uint32_t STRIP_COLOR = 0x33000000u;
constexpr uint32_t CAPTION_COLOR = 0xFF24A6E9u;
constexpr uint32_t LEVEL_COLOR = 0xFF6DD4F7u;
constexpr uint32_t TEXT_COLOR = 0xFFDCFFFFu;
constexpr uint32_t SLOT_COLOR = 0x1A9EC0E3u;
constexpr int32_t IMAGE_MARKER = 62048;
constexpr int32_t IMAGE_ITEM_FRAME = 62030;

// The button kinds of the fusion window and its participant list (the second message value of a button, which
// reaches the fusion task with the button's index).
enum Group
{
    GROUP_BOTTOM = 0,
    GROUP_CANDIDATE = 1,
    GROUP_SOURCE_SLOT = 2,
    GROUP_RESULT_PANE = 3,
    GROUP_RESULT_BUTTON = 4,
    GROUP_FUSE = 5,
    GROUP_PARTICIPANT = 6,
};

// The marker tint of an alignment class: 0 blue, 1 green, 2 red; false (nothing changed) for any other.
bool TintMarker(GImageCtrl* pkMarker, int32_t iAlignment);
// The marker picture of a devil picture: combined over it, not taking the mouse.
GImageCtrl* MakeMarker();
// A label of the standard label style.
GLabelCtrl* MakeLabel(const char16_t* pcText, uint32_t uiLabelFlags, uint32_t uiColor = 0);
// A fusion dialog's top: the background colour 0xF000253C, the divider row, the title bar's picture 62019 at (0, 1)
// across the window, 18 high, the title (GFC text) over it rather than inside it (the bar's picture covers what it
// holds), an 18-pixel gap and a black line in the main layout. Returns the title.
GLabelCtrl* BuildDialogTop(KvUI_WindowCtrl* pkWindow, int32_t iTitleText);
void SetLabelUtf8(GLabelCtrl* pkLabel, const char* pcText, size_t uiUnits = 192);
void SetLevel(KvUI_BitmapFontCtrl* pkLevel, int32_t iLevel);

// The controls of one devil row (the picture is an image control or an image button).
struct DevilRow
{
    GRef<GLabelCtrl> name;
    GRef<GImageCtrl> picture;
    GRef<GImageCtrl> marker;
    GRef<GLabelCtrl> firstText;
    GRef<GLabelCtrl> secondText;
    GRef<KvUI_BitmapFontCtrl> level;
};
// The name strip at (iStripX, iStripY) and the body strip below it, holding the picture (made by the caller) at
// (2, 2), its marker, the two text lines at (36, 2) and (36, 18) and the level at (172, 6); the row holds a
// reference to each control.
void BuildDevilRow(GCtrl* pkRowBackground, int iStripX, int iStripY, GImageCtrl* pkPicture, DevilRow& kRow);
void ShowDevil(DevilRow& kRow, const TriUnionDevilView& kView);

// The payload of a reward item place: an empty place in the slot colour, else the item's image, count and
// balloon text.
void FillItemPayload(KvUI_IconEventData& kData, const TriUnionItemView& kView);
// A frame picture holding an item icon at (0, 0), 32 x 32, given the slot colour.
KvUI_IconCtrl* AddItemSlot(GCtrl* pkParent, const char* pcName, int iX, int iY, const GCD& kGCD);

} // namespace rvui_triunion
