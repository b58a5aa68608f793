/*
 * Lays out a trade window from top to bottom: title row, header picture with the title, one panel
 * for each side of the trade, and a row with the cancel button. The panels and the button group
 * are created with this window's handle, and GetControlByGCD leads from such an identifier back to
 * the control. Close returns the decide buttons of both panels to their starting state, so the
 * window can be opened for another trade.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Trade.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GLayout.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Trade, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Trade);

RvUI_Window_Trade::RvUI_Window_Trade() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("Trade");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_Trade::RvUI_Window_Trade(const RvUI_Window_Trade& kOther)
    : KvUI_WindowCtrl(kOther), ownPanel(kOther.ownPanel), otherPanel(kOther.otherPanel), buttonGroup(kOther.buttonGroup)
{
}

RvUI_Window_Trade::~RvUI_Window_Trade()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_Trade::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    if (KvUI_Held<GBitmap> pkTitleImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_TITLE)) {
        SetMinimizeIcon(pkTitleImage);
    }
    GBoxLayout* pkMain = GetMainLayout();
    BuildTitleRow(pkMain, iHandle, true, false, false);

    // The header is a picture with a layout of its own: the rows built below are attached to it by
    // SetLayout, so icon and title lie on top of the picture instead of under it in the main
    // column.
    KvUI_Held<GImageCtrl> pkHeader = rvui_dialog::MakePaletteImage(IMAGE_HEADER, 16);
    pkHeader->SetName("Header");
    AddCtrlToLayout(pkMain, pkHeader, 0, HEADER_HEIGHT, 0, -1);
    KvUI_Held<GVBoxLayout> pkPanel = new GVBoxLayout(1, 0);
    rvui_dialog::Spacer(pkPanel, 10);
    KvUI_Held<GHBoxLayout> pkTitleRow = new GHBoxLayout(0, 0);
    rvui_dialog::Spacer(pkTitleRow, 11);
    AddTitleIconToLayout(pkTitleRow, iHandle, true);
    rvui_dialog::Spacer(pkTitleRow, 5);
    KvUI_Held<GVBoxLayout> pkTitleColumn = new GVBoxLayout(1, 0);
    rvui_dialog::Spacer(pkTitleColumn, 6);
    KvUI_Held<GLabelCtrl> pkTitle = new GLabelCtrl();
    pkTitle->SetText(u"トレード");
    rvui_dialog::SetThemeStyle(pkTitle, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    pkTitle->SetName("Title");
    AddCtrlToLayout(pkTitleColumn, pkTitle, 0, 0, 0, -1);
    pkTitleRow->AddLayout(pkTitleColumn, kGLayoutItemStretch);
    pkPanel->AddLayout(pkTitleRow);
    pkHeader->SetLayout(pkPanel);

    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    const char* apcPanels[2] = {"Own", "Other"};
    // The index goes into the panel as its side: 0 is the own panel, 1 the other.
    for (int p = 0; p < 2; ++p) {
        KvUI_Held<RvUI_TradeCtrl> pkTrade = new RvUI_TradeCtrl(iHandle, p);
        pkTrade->SetName(apcPanels[p]);
        AddCtrlToLayout(pkMain, pkTrade, RvUI_TradeCtrl::WIDTH, RvUI_TradeCtrl::HEIGHT, 0, -1);
        (p == 0 ? ownPanel : otherPanel) = pkTrade;
    }
    for (RvUI_TradeCtrl* pkTrade : {ownPanel, otherPanel})
        AddOwnedObject(pkTrade->GetItemTable());

    KvUI_ButtonGroupCtrl* pkGroup = new KvUI_ButtonGroupCtrl(WIDTH, 19, 2);
    pkGroup->SetName("Buttons");
    pkGroup->SetGCD(GCD(iHandle, KvUI_ButtonGroupCtrl::GCD_KIND));
    AddCtrlToLayout(pkMain, pkGroup, WIDTH, 19, 0, -1);
    pkGroup->AddButton(u"キャンセル", 3);
    if (GHBoxLayout* pkRow = pkGroup->GetRowLayout())
        rvui_dialog::Spacer(pkRow, 3);
    // The group was held by a plain pointer until here; Adopt takes over the reference from its
    // creation.
    buttonGroup.Adopt(pkGroup);
    // Takes up the height left over, which pushes the last strip down to the bottom edge.
    rvui_dialog::Stretch(pkMain);
    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Clears both decisions so that none shows when the window opens again. The two buttons end up
// different: the own one takes the mouse again, while the other side's is disabled, its remaining
// flags being kept. A panel that was not built is skipped.
bool RvUI_Window_Trade::Close(const WindowStateParam* pkParam)
{
    if (KvUI_ButtonCtrl* pkOwn = ownPanel ? ownPanel->GetDecideButton() : nullptr) {
        pkOwn->SetCheck(false);
        pkOwn->Mouse().SetMouseEnable(true);
    }
    if (KvUI_ButtonCtrl* pkOther = otherPanel ? otherPanel->GetDecideButton() : nullptr) {
        pkOther->SetCheck(false);
        pkOther->SetCtrlFlags(pkOther->GetFlagWord1() | GFC_CF_DISABLED, pkOther->GetFlagWord2());
    }
    return KvUI_WindowCtrl::Close(pkParam);
}

// Asks the panel first, picked by m_iReserved2: 0 means the own one, any other value the other.
// What the panel does not know goes on to the button group and then to the base.
GCtrl* RvUI_Window_Trade::GetControlByGCD(const GCD& kGCD)
{
    RvUI_TradeCtrl* pkPanel = kGCD.m_iReserved2 == 0 ? ownPanel : otherPanel;
    if (pkPanel)
        if (GCtrl* pkControl = pkPanel->GetControlByGCD(kGCD))
            return pkControl;
    if (kGCD.m_iKind == KvUI_ButtonGroupCtrl::GCD_KIND)
        return buttonGroup;
    // m_iMainIndex selects the button within the group. Without a group the answer is null, and
    // the base is not asked.
    if (kGCD.m_iKind == KvUI_ButtonGroupCtrl::BUTTON_GCD_KIND)
        return buttonGroup ? buttonGroup->GetButton(kGCD.m_iMainIndex) : nullptr;
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}
