/*
 * Lays out two devil rows with four item slots each and two buttons, and fills them piece by piece
 * through the setters. SetMode decides the title, the state of the first button, the position and
 * whether items may be dragged. SetItem reads the stored mode when it fills a slot, so the mode
 * must be set before the items; a later change does not reach slots already filled. The window
 * owns the payload behind each icon, and SetItem replaces it on every valid call.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionReward.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GProperty.h>

#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_TriUnionReward, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_TriUnionReward);

RvUI_Window_TriUnionReward::RvUI_Window_TriUnionReward() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("TriUnionReward");
    SetBackgroundType(5, false);
}

RvUI_Window_TriUnionReward::RvUI_Window_TriUnionReward(const RvUI_Window_TriUnionReward& kOther)
    : KvUI_WindowCtrl(kOther), titleLabel(kOther.titleLabel), modeFlag(kOther.modeFlag)
{
    for (int k = 0; k < 2; ++k)
        buttons[k] = kOther.buttons[k];
    for (int r = 0; r < ROWS; ++r) {
        rows[r].devil = kOther.rows[r].devil;
        for (int s = 0; s < TriUnionRewardRow::ITEMS; ++s) {
            rows[r].items[s] = kOther.rows[r].items[s];
            rows[r].payloads[s] = std::make_unique<KvUI_IconEventData>();
        }
    }
}

RvUI_Window_TriUnionReward::~RvUI_Window_TriUnionReward()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_TriUnionReward::BuildContents(int iArgument)
{
    using rvui_dialog::Place;
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepZOrder | kGPlaceKeepPosition, 0, 0, WIDTH, HEIGHT);
    // Text 78100 is the title for mode 0, which matches the initial value of modeFlag.
    titleLabel = rvui_triunion::BuildDialogTop(this, 78100);
    for (int r = 0; r < ROWS; ++r) {
        TriUnionRewardRow& kRow = rows[r];
        char acName[8];
        std::snprintf(acName, sizeof(acName), "Row%d", r);
        // The panels are 106 high and 114 apart: row 0 covers y = 37 to 143 and row 1 covers 151
        // to 257, which leaves room for the bottom bar at 274.
        GImageCtrl* pkBack = Place(this, rvui_dialog::MakeFilledBox(rvui_triunion::PANEL_COLOR, 768), acName, 0,
                                   37 + 114 * r, WIDTH, 106);
        Place(pkBack,
              rvui_triunion::MakeLabel(KvUI_GFCManager::GetGFCMessageText(78102), 7, rvui_triunion::CAPTION_COLOR),
              "Caption", 15, 66, 24, 32);
        rvui_triunion::BuildDevilRow(pkBack, 28, 4, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), kRow.devil);
        for (int s = 0; s < TriUnionRewardRow::ITEMS; ++s) {
            std::snprintf(acName, sizeof(acName), "Item%d", s);
            // Slots start at x = 63, 100, 137 and 174. The row and slot numbers go into the slot's
            // GCD, so an event from an icon can be traced back to its place.
            kRow.items[s] = rvui_triunion::AddItemSlot(pkBack, acName, 63 + 37 * s, 66,
                                                       GCD(iHandle, KvUI_IconCtrl::GCD_KIND, r, s));
            kRow.payloads[s] = std::make_unique<KvUI_IconEventData>();
            kRow.payloads[s]->SetBaseColor(rvui_triunion::SLOT_COLOR);
        }
    }
    GImageCtrl* pkBar =
        Place(this, rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_BOTTOM_BAR, 16), "BottomBar", 0, 274, WIDTH, 19);
    for (int k = 0; k < 2; ++k) {
        KvUI_ButtonCtrl* pkButton =
            new KvUI_ButtonCtrl(WIDTH / 2, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(78000 + k));
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, k));
        buttons[k] = Place(pkBar, pkButton, k ? "Button1" : "Button0", (WIDTH / 2) * k, 1, WIDTH / 2, 17);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Any nonzero flag switches the title to 78101 and sets bit 0x2 on the first button; zero clears
// the bit again and leaves the other flags alone. The window also moves: on a 1024 x 768 screen a
// nonzero flag centres it at (378, 237), while zero puts it at (173, 220), the left part of a 678
// x 327 area shared with the inventory.
void RvUI_Window_TriUnionReward::SetMode(int32_t iFlag)
{
    modeFlag = iFlag;
    if (titleLabel)
        titleLabel->SetText(KvUI_GFCManager::GetGFCMessageText(iFlag != 0 ? 78101 : 78100));
    if (buttons[0])
        buttons[0]->SetCtrlFlags(iFlag != 0 ? buttons[0]->GetFlagWord1() | 0x2u : buttons[0]->GetFlagWord1() & ~0x2u,
                                 buttons[0]->GetFlagWord2());
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    if (iFlag != 0)
        MoveTo((iScreenWidth - 268) / 2, (iScreenHeight - 293) / 2);
    else
        MoveTo((iScreenWidth - 678) / 2, (iScreenHeight - 327) / 2);
}

// A row outside 0 and 1 is ignored here, whereas GetRow falls back to row 0.
void RvUI_Window_TriUnionReward::SetDevil(int32_t iRow, const TriUnionDevilView& kView)
{
    if (iRow < 0 || iRow >= ROWS)
        return;
    rvui_triunion::ShowDevil(rows[iRow].devil, kView);
}

// Bad indices and slots that are not built yet are ignored, so calls made before BuildContents
// have no effect.
void RvUI_Window_TriUnionReward::SetItem(int32_t iRow, int32_t iSlot, const TriUnionItemView& kView)
{
    if (iRow < 0 || iRow >= ROWS || iSlot < 0 || iSlot >= TriUnionRewardRow::ITEMS || !rows[iRow].items[iSlot])
        return;
    // Starting from a new payload keeps settings of the previous item from carrying over into this
    // one.
    rows[iRow].payloads[iSlot] = std::make_unique<KvUI_IconEventData>();
    KvUI_IconEventData& kData = *rows[iRow].payloads[iSlot];
    // The defaults go in before FillItemPayload, so whatever it sets from the item takes
    // precedence over them.
    kData.SetOverlayType(0);
    kData.SetClickEnable(1);
    kData.SetSelectGroupFlag(1);
    kData.SetSelected(0);
    kData.SetNumber(-1);
    kData.SetBalloonHelp(nullptr);
    kData.SetDragEnable(modeFlag == 1 ? 0 : 1);
    rvui_triunion::FillItemPayload(kData, kView);
    KvUI_GFCManager::ApplyIconEventData(rows[iRow].items[iSlot], &kData);
}
