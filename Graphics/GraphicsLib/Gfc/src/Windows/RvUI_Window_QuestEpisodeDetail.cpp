/*
 * Builds a small text window and makes its text controls reachable by address. BuildContents drops
 * the controls of an earlier build, stacks new ones in the main layout from top to bottom and
 * keeps references to them in the members. The labels start empty, and GetControlByGCD is the way
 * in for whoever fills them: it turns a kind and sub id into one of those members. A window made
 * by the default constructor holds no controls until BuildContents has run.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_QuestEpisodeDetail.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_QuestEpisodeDetail, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_QuestEpisodeDetail);

namespace {

// Kinds 10 and 11 are matched in GetControlByGCD; kind 7 is stamped on the button group in
// BuildContents.
constexpr int32_t EPISODE_GCD_LABEL = 10;
constexpr int32_t EPISODE_GCD_TEXT = 11;
constexpr int32_t EPISODE_GCD_BUTTONS = 7;

KvUI_LabelCtrl* EpisodeLabel(const char* pcName)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(u"", 0);
    pkLabel->SetName(pcName);
    return pkLabel;
}

// The lines get their texts after the layout has run: each keeps the column's width and its line's height.
void EpisodeAdd(GBoxLayout* pkLayout, GCtrl* pkControl, int iHeight, uint32_t uiItemFlags)
{
    // The width is 370 - 23 = 347, the window's width less the side spacers of 11 and 12 in
    // BuildContents; change them together.
    AddCtrlToLayout(pkLayout, pkControl, RvUI_Window_QuestEpisodeDetail::WIDTH - 23, iHeight, uiItemFlags, -1);
}

} // namespace

RvUI_Window_QuestEpisodeDetail::RvUI_Window_QuestEpisodeDetail() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("EpisodeDetail");
    SetPlacement(kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// The copy refers to the same control objects as its source and builds none itself.
RvUI_Window_QuestEpisodeDetail::RvUI_Window_QuestEpisodeDetail(const RvUI_Window_QuestEpisodeDetail& kOther)
    : KvUI_WindowCtrl(kOther), buttons(kOther.buttons), titleLabel(kOther.titleLabel), secondLabel(kOther.secondLabel),
      thirdLabel(kOther.thirdLabel), textEdit(kOther.textEdit)
{
}

RvUI_Window_QuestEpisodeDetail::~RvUI_Window_QuestEpisodeDetail()
{
    // Without this the manager would go on listing the handle of a destroyed window.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_QuestEpisodeDetail::ReleaseControls()
{
    textEdit.Reset();
    thirdLabel.Reset();
    secondLabel.Reset();
    titleLabel.Reset();
    buttons.Reset();
}

void RvUI_Window_QuestEpisodeDetail::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    GBoxLayout* pkMain = GetMainLayout();
    AddDividerRow(pkMain);
    rvui_dialog::Spacer(pkMain, 17);
    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    rvui_dialog::Spacer(pkMain, 10);

    KvUI_Held<GImageCtrl> pkHeading = rvui_dialog::MakePaletteImage(IMAGE_HEADING, 16);
    pkHeading->SetName("Heading");
    KvUI_Held<GVBoxLayout> pkHeadingLayout = new GVBoxLayout(1, 4);
    pkHeading->SetLayout(pkHeadingLayout);
    rvui_dialog::Spacer(pkHeadingLayout, 10);
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
    pkHeadingLayout->AddLayout(pkRow);
    rvui_dialog::Spacer(pkRow, 11);
    KvUI_Held<GVBoxLayout> pkLines = new GVBoxLayout(1, 4);
    pkRow->AddLayout(pkLines);
    rvui_dialog::Spacer(pkRow, 12);

    KvUI_LabelCtrl* pkTitle = EpisodeLabel("Title");
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    EpisodeAdd(pkLines, pkTitle, 20, 0);
    titleLabel.Adopt(pkTitle);
    // The fixed parts take 10 + 20 + 14 + 3 + 14 + 2 = 63 of the heading's 82 pixels. The stretch
    // takes up spare height, so the title stays at the top and the two further lines at the
    // bottom.
    rvui_dialog::Stretch(pkLines);
    KvUI_LabelCtrl* pkSecond = EpisodeLabel("Second");
    EpisodeAdd(pkLines, pkSecond, 14, 0x22);
    secondLabel.Adopt(pkSecond);
    rvui_dialog::Spacer(pkLines, 3);
    KvUI_LabelCtrl* pkThird = EpisodeLabel("Third");
    EpisodeAdd(pkLines, pkThird, 14, 0x22);
    thirdLabel.Adopt(pkThird);
    rvui_dialog::Spacer(pkLines, 2);
    AddCtrlToLayout(pkMain, pkHeading, -1, 82, 0, -1);

    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);

    KvUI_EditCtrl* pkText = new KvUI_EditCtrl(0x2010801u, 0x8000u, GFC_Control_MultilineEdit_Style);
    pkText->SetName("Text");
    pkText->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{10, 3, 10, 3});
    pkMain->AddControl(pkText, 0x800004u);
    textEdit.Adopt(pkText);

    KvUI_ButtonGroupCtrl* pkButtons = new KvUI_ButtonGroupCtrl(WIDTH, 19, 2);
    pkButtons->SetName("Buttons");
    pkButtons->SetGCD(GCD(iHandle, EPISODE_GCD_BUTTONS));
    AddCtrlToLayout(pkMain, pkButtons, WIDTH, 19, 0, -1);
    buttons.Adopt(pkButtons);
    pkButtons->AddTextButton(GString(u"閉じる"), 59, 17, -1, false);

    rvui_dialog::Spacer(pkMain, 19);
    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Answers by kind and sub id without comparing the handle. Kind 10 with sub id 1 gives
// secondLabel; kind 10 with sub id 3 matches nothing and falls through to the base class. Kind 11
// ignores the sub id.
GCtrl* RvUI_Window_QuestEpisodeDetail::GetControlByGCD(const GCD& kGCD)
{
    if (kGCD.m_iKind == EPISODE_GCD_LABEL) {
        if (kGCD.m_iSubId == 0)
            return titleLabel;
        if (kGCD.m_iSubId == 1)
            return secondLabel;
        if (kGCD.m_iSubId == 2)
            return thirdLabel;
    } else if (kGCD.m_iKind == EPISODE_GCD_TEXT) {
        return textEdit;
    }
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}
