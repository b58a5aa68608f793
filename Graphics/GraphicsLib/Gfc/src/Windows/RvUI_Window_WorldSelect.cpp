/*
 * Offers a list of worlds in boxes stacked on top of the OK and Back buttons. BuildContents
 * creates sixteen empty rows; SetWorldList has to come after it to size the boxes and fill or hide
 * those rows. A row press goes through HandleMessage to ChooseRow, which marks the row, enables OK
 * and loads the picture for that world's id. OnRestore disables OK and clears the picture again.
 * The row number links the two sides, being both the button's message value and the position in
 * the stored list.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_WorldSelect.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaMake.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/TestDataPath.h"
#include "client/game/RvSoundPlayer.h"

#include <cstdio>
#include <cstring>
#include <iterator>

KVUI_IMPLEMENT_CLASS(RvUI_Window_WorldSelect, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_WorldSelect);

using rvui_dialog::Place;

namespace {

constexpr uint32_t WORLDS_BOX_IDLE_COLOR = 0x6300253Cu;
constexpr uint32_t WORLDS_BOX_OVER_COLOR = 0x3359C1AFu;
constexpr uint32_t WORLDS_BOX_SELECTED_COLOR = 0x8059C1AFu;
constexpr int WORLDS_BUTTON_WIDTH = 149;
constexpr int WORLDS_BUTTON_HEIGHT = 30;
constexpr int WORLDS_TITLE_HEIGHT = 66;
constexpr int WORLDS_WINDOW_HEIGHT = 523;

KvUI_ImgButtonCtrl* MakeWorldBox(GCtrl* pkOwner, int iWidth, int iHeight, bool bReactive)
{
    return new KvUI_ImgButtonCtrl(pkOwner, iWidth, iHeight, bReactive, true, WORLDS_BOX_IDLE_COLOR,
                                  WORLDS_BOX_OVER_COLOR, WORLDS_BOX_SELECTED_COLOR);
}

GLabelCtrl* MakeWorldLabel(uint32_t uiLabelFlags)
{
    GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 16, 0, GFC_Control_StandardLabel_Style);
    pkLabel->Init(u"", uiLabelFlags);
    return pkLabel;
}

int WorldScreenHeight()
{
    int iWidth = 0;
    int iHeight = 0;
    KvUI_GFCManager::GetScreenSize(iWidth, iHeight);
    return iHeight;
}

} // namespace

RvUI_Window_WorldSelect::RvUI_Window_WorldSelect()
    : KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0, .activatable = 0})
{
    SetName("WorldSelect");
    SetBackgroundType(5, true);
}

// The world list is copied, while the control references still point to the controls of kOther.
RvUI_Window_WorldSelect::RvUI_Window_WorldSelect(const RvUI_Window_WorldSelect& kOther)
    : KvUI_WindowCtrl(kOther), titleBox(kOther.titleBox), listBox(kOther.listBox), detailPicture(kOther.detailPicture),
      worlds(kOther.worlds)
{
    for (int i = 0; i < 2; ++i)
        bottomButtons[i] = kOther.bottomButtons[i];
    for (int i = 0; i < ROWS; ++i) {
        rows[i].button = kOther.rows[i].button;
        rows[i].nameLabel = kOther.rows[i].nameLabel;
        rows[i].markLabel = kOther.rows[i].markLabel;
    }
}

RvUI_Window_WorldSelect::~RvUI_Window_WorldSelect()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    worlds.clear();
}

void RvUI_Window_WorldSelect::ReleaseControls()
{
    for (int i = ROWS - 1; i >= 0; --i) {
        rows[i].markLabel.Reset();
        rows[i].nameLabel.Reset();
        rows[i].button.Reset();
    }
    detailPicture.Reset();
    listBox.Reset();
    titleBox.Reset();
    for (int i = 1; i >= 0; --i)
        bottomButtons[i].Reset();
}

void RvUI_Window_WorldSelect::BuildContents(int iArgument)
{
    // Old controls must be detached before ReleaseControls drops the references to them. The
    // parent test skips controls that belong to another window, as references taken over by the
    // copy constructor can. Rows need no entry here because they are children of the list box.
    for (GCtrl* pkOld :
         {static_cast<GCtrl*>(titleBox), static_cast<GCtrl*>(listBox), static_cast<GCtrl*>(bottomButtons[0]),
          static_cast<GCtrl*>(bottomButtons[1]), static_cast<GCtrl*>(detailPicture)})
        if (pkOld && pkOld->GetParentCtrl() == this)
            RemoveChild(pkOld);
    ReleaseControls();

    SetBackgroundType(5, true);
    SetBackgroundColor(0x00FFFFFFu);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The window starts one pixel left of the screen and is two pixels wider, so it reaches one
    // pixel past both side edges.
    SetPlacement(kGPlaceKeepZOrder, 0, 0, iScreenWidth + 2, WORLDS_WINDOW_HEIGHT);
    MoveToPoint(GPoint{-1, iScreenHeight - 600});
    const int iHeight = GetHeight();

    KvUI_ImgButtonCtrl* pkTitle = MakeWorldBox(this, BOX_WIDTH, WORLDS_TITLE_HEIGHT, false);
    titleBox = Place(this, pkTitle, "TitleBox", 0, 0, BOX_WIDTH, WORLDS_TITLE_HEIGHT);
    GLabelCtrl* pkTitleText = MakeWorldLabel(23);
    pkTitleText->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE));
    Place(pkTitle, pkTitleText, "Title", 12, 0, BOX_WIDTH, WORLDS_TITLE_HEIGHT);

    KvUI_ImgButtonCtrl* pkList = MakeWorldBox(this, BOX_WIDTH, 160, false);
    listBox = Place(this, pkList, "ListBox", 0, 65, BOX_WIDTH, 160);

    char acName[16];
    for (int i = 0; i < ROWS; ++i) {
        // Rows do not use MakeWorldBox because they pass 0 as their idle colour and differ in the
        // flag after bReactive.
        KvUI_ImgButtonCtrl* pkRow = new KvUI_ImgButtonCtrl(this, BOX_WIDTH, ROW_HEIGHT, true, false, 0,
                                                           WORLDS_BOX_OVER_COLOR, WORLDS_BOX_SELECTED_COLOR);
        pkRow->SetMessageParams(i, GROUP_ROWS);
        snprintf(acName, sizeof(acName), "Row%d", i);
        rows[i].button = Place(pkList, pkRow, acName, 0, 27 + ROW_HEIGHT * i, BOX_WIDTH, ROW_HEIGHT);
        rows[i].nameLabel = Place(pkRow, MakeWorldLabel(7), "Name", 60, 0, 250, ROW_HEIGHT);
        rows[i].markLabel = Place(pkRow, MakeWorldLabel(7), "Mark", 12, 0, 100, ROW_HEIGHT);
    }

    const int32_t aiTexts[2] = {TEXT_OK, TEXT_BACK};
    for (int v = 0; v < 2; ++v) {
        KvUI_ImgButtonCtrl* pkButton = MakeWorldBox(this, WORLDS_BUTTON_WIDTH, WORLDS_BUTTON_HEIGHT, true);
        pkButton->SetMessageParams(v, GROUP_BUTTONS);
        pkButton->SetTextUtf8(KvUI_GFCManager::GetGFCMessageTextUtf8(aiTexts[v]), 15);
        // The second button starts at 148, one pixel inside the first, so the pair spans 148 + 149
        // = 297, exactly BOX_WIDTH.
        bottomButtons[v] = Place(this, pkButton, v == VALUE_OK ? "OK" : "Back", v == 0 ? 0 : 148,
                                 iHeight - WORLDS_BUTTON_HEIGHT, WORLDS_BUTTON_WIDTH, WORLDS_BUTTON_HEIGHT);
    }

    GImageCtrl* pkDetail = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0);
    pkDetail->Show(false);
    detailPicture = Place(this, pkDetail, "Detail", BOX_WIDTH, 12, 512, 512);

    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_WorldSelect::SetWorldList(std::list<WorldEntry> kWorlds)
{
    worlds = std::move(kWorlds);
    const int iCount = static_cast<int>(worlds.size() < static_cast<size_t>(ROWS) ? worlds.size() : ROWS);
    if (listBox && bottomButtons[VALUE_OK]) {
        // Entries past the sixteenth are kept but not shown, so the boxes grow no further than sixteen rows.
        const int iListHeight = ROW_HEIGHT * iCount + 54;
        // The list grows upwards from a fixed bottom edge. With three worlds and a window height
        // of 523 it is 48 + 54 = 102 high and starts at 523 - 48 - 30 - 53 = 392, so it ends at
        // 494, one pixel over the buttons at 493. The title box overlaps the list's top by one
        // pixel in the same way.
        const int iListY = GetHeight() - ROW_HEIGHT * iCount - bottomButtons[VALUE_OK]->GetHeight() - 53;
        listBox->Resize(listBox->GetRect().left, iListY, BOX_WIDTH, iListHeight, kGPlaceKeepZOrder);
        if (titleBox)
            titleBox->Resize(titleBox->GetRect().left, iListY - titleBox->GetHeight() + 1, BOX_WIDTH,
                             titleBox->GetHeight(), kGPlaceKeepZOrder);
    }
    auto kEntry = worlds.begin();
    for (int i = 0; i < ROWS; ++i) {
        Row& kRow = rows[i];
        if (kRow.button)
            kRow.button->Show(false);
        // Rows beyond the list stay hidden. Leaving here also protects kEntry, which is read and
        // advanced only for the first iCount rows and so never passes the end.
        if (i >= iCount)
            continue;
        if (kRow.button)
            kRow.button->Show(true);
        if (kRow.nameLabel) {
            // The name field may fill all 64 bytes without a terminator; the zeroed buffer of 65
            // guarantees one.
            char acName[sizeof(kEntry->name) + 1] = {};
            memcpy(acName, kEntry->name, sizeof(kEntry->name));
            kRow.nameLabel->SetText(KvUI_Utf8ToBoundedText(acName, NAME_UNITS).GetBuffer());
        }
        // The mark depends on the world's id, not on its row. Other rows get an empty text so that
        // a reused row loses an earlier mark.
        if (kRow.markLabel)
            kRow.markLabel->SetText(kEntry->id == 1 ? KvUI_GFCManager::GetGFCMessageText(TEXT_FIRST_WORLD_MARK) : u"");
        ++kEntry;
    }
}

void RvUI_Window_WorldSelect::ShowGuideMessage(const char* pcText)
{
    RvUI_Window_CharaMake::ShowGuideMessage(pcText);
}

void RvUI_Window_WorldSelect::ChooseRow(int32_t iRow)
{
    for (Row& kRow : rows)
        if (kRow.button)
            kRow.button->SetSelected(false);
    if (const Row* pkRow = GetRow(iRow); pkRow && pkRow->button)
        pkRow->button->SetSelected(true);
    // OK is enabled before the range check below, so this happens for any row value that arrives.
    if (bottomButtons[VALUE_OK])
        bottomButtons[VALUE_OK]->SetEnable(true, true);
    // std::next must not run past the end of the list. The negative test comes first because the
    // cast would turn -1 into a huge number.
    if (iRow < 0 || static_cast<size_t>(iRow) >= worlds.size())
        return;
    const WorldEntry& kWorld = *std::next(worlds.begin(), iRow);
    char acPath[64];
    // The picture is chosen by id, padded to two digits: id 3 loads world_detail03.dds, whichever
    // row it is in.
    snprintf(acPath, sizeof(acPath), "Interface/tga/world_detail%02d.dds", kWorld.id);
    KvUI_Held<GBitmap> pkImage =
        KvUI_GFCManager::GetImageFromPalette(GString::FromUtf8(MakeTestDataPath(acPath)).GetBuffer());
    if (detailPicture)
        detailPicture->SetBitmap(pkImage);
}

bool RvUI_Window_WorldSelect::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        const int32_t iValue = static_cast<int32_t>(kMessage.param[0]);
        const int32_t iGroup = static_cast<int32_t>(kMessage.param[1]);
        if (iGroup == GROUP_ROWS) {
            ChooseRow(iValue);
            PlaySoundById(SOUND_ROW, 0, 0);
        } else if (iGroup == GROUP_BUTTONS) {
            // Both buttons are cleared first so that at most one stays selected. For a value other
            // than 0 or 1 GetButton returns null, and the event then selects nothing and plays no
            // sound.
            for (KvUI_ImgButtonCtrl* pkButton : bottomButtons)
                if (pkButton)
                    pkButton->SetSelected(false);
            if (KvUI_ImgButtonCtrl* pkButton = GetButton(iValue))
                pkButton->SetSelected(true);
            ShowGuideMessage(nullptr);
            if (iValue == VALUE_OK || iValue == VALUE_BACK)
                PlaySoundById(SOUND_BUTTON, 0, 0);
        }
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_WorldSelect::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // The position is computed again from the current screen height, as in BuildContents. Clearing
    // the picture and disabling OK makes each opening wait for a new row press, since only
    // ChooseRow enables the button again.
    MoveToPoint(GPoint{-1, WorldScreenHeight() - 600});
    if (detailPicture)
        detailPicture->SetBitmap(nullptr);
    if (bottomButtons[VALUE_OK])
        bottomButtons[VALUE_OK]->SetEnable(false, true);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}
