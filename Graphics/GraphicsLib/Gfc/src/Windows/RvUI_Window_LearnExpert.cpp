/*
 * Builds the learn-expert window, controls which class blocks its list shows, and finds the
 * control an event address means. BuildContents sets up the scroll panel, puts every class block
 * into the content box and then calls SetProgress(0, 0), which cuts the list down to the first
 * class. SetProgress refills the box on each call, so the blocks themselves are made once per
 * build and reused. GetControlByGCD relies on the references BuildContents stored and passes
 * addresses it cannot match to the base class.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_LearnExpert.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ScrollPanelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_LearnExpertClassCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GProperty.h>
#include <gfc/GRangeCtrl.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_LearnExpert, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_LearnExpert);

namespace {

constexpr uint32_t LEARN_LINE = 0xFF000000u;
constexpr int LEARN_LINE_STEP = 37;

} // namespace

RvUI_Window_LearnExpert::RvUI_Window_LearnExpert() : KvUI_WindowCtrl({.movable = 0, .titleBar = 1})
{
    SetName("LearnExpert");
    SetModal(true);
    // The size is set here because BuildContents of this class does not set it.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// The copy shares the source's controls and blocks; the array needs its own loop because it cannot
// be copied in the initializer list.
RvUI_Window_LearnExpert::RvUI_Window_LearnExpert(const RvUI_Window_LearnExpert& kOther)
    : KvUI_WindowCtrl(kOther), progressClass(kOther.progressClass), progressRank(kOther.progressRank),
      headingLabel(kOther.headingLabel), buttons(kOther.buttons), contentBox(kOther.contentBox),
      scrollPanel(kOther.scrollPanel)
{
    for (int i = 0; i < CLASSES; ++i)
        classBlocks[i] = kOther.classBlocks[i];
}

RvUI_Window_LearnExpert::~RvUI_Window_LearnExpert()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Once the block references are empty, AddClassBlock creates new blocks on the next build. The
// progress numbers are left as they are, since BuildContents sets them again.
void RvUI_Window_LearnExpert::ReleaseControls()
{
    scrollPanel.Reset();
    contentBox.Reset();
    buttons.Reset();
    for (int i = CLASSES - 1; i >= 0; --i)
        classBlocks[i].Reset();
    headingLabel.Reset();
}

void RvUI_Window_LearnExpert::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    GBoxLayout* pkMain = GetMainLayout();
    KvUI_Held<GLabelCtrl> pkLabel = rvui_expert::MakeLabel(u"", 7);
    pkLabel->SetName("HeadingText");
    headingLabel = pkLabel;
    rvui_expert::BuildHeading(this, 46, pkLabel, 12);
    AddImageCtrlToLayout(pkMain, LEARN_LINE, 1, 0);

    // The list: the scroll panel over the class blocks and its scroll bar.
    KvUI_Held<GHBoxLayout> pkArea = new GHBoxLayout(0, 0);
    KvUI_ScrollPanelCtrl* pkPanel = new KvUI_ScrollPanelCtrl();
    pkPanel->SetName("List");
    KvUI_Held<GScrollCtrl> pkScroll =
        new GScrollCtrl(GRange{0, 0}, 1, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    pkScroll->SetName("Scroll");
    KvUI_Held<GCtrl> pkContent = new GCtrl(0x1100, GRect(), 0, 0, 0);
    pkContent->SetName("Content");
    GVBoxLayout* pkContentBox = new GVBoxLayout(1, 0x4000000);
    pkContent->SetLayout(pkContentBox);
    contentBox.Adopt(pkContentBox);
    pkPanel->AddChild(pkContent);
    pkPanel->SetScrollBar(pkScroll);
    // The content control is a child of the panel and also the part it scrolls; the class blocks
    // go into the content's vertical box, not into the panel.
    pkPanel->SetContent(pkContent);
    pkPanel->lineStep = LEARN_LINE_STEP;
    AddCtrlToLayout(pkArea, pkPanel, 359, 407, 0x14, -1);
    AddCtrlToLayout(pkArea, pkScroll, 11, 407, 0x40, -1);
    scrollPanel.Adopt(pkPanel);
    GLayoutItem* pkAreaItem = pkMain ? pkMain->AddLayout(pkArea, 0, -1) : nullptr;
    if (pkAreaItem) {
        // Clears bits 16 to 23 of the policy, keeps the rest and then sets both fixed flags. The
        // fixed width of 370 is the panel's 359 plus the scroll bar's 11.
        pkAreaItem->SetSizePolicy((pkAreaItem->GetSizePolicy() & ~0xFF0000u) | kGLayoutFixedWidth |
                                  kGLayoutFixedHeight);
        pkAreaItem->SetFixedWidth(WIDTH);
        pkAreaItem->SetFixedHeight(407);
    }

    for (int32_t i = 0; i < CLASSES; ++i) {
        AddClassBlock(i);
        // Ends at 11 and is set back to 0 by SetProgress below.
        progressClass = i;
    }

    KvUI_ButtonGroupCtrl* pkButtons = new KvUI_ButtonGroupCtrl(WIDTH, 19, 2);
    pkButtons->SetName("Buttons");
    pkButtons->SetGCD(GCD(iHandle, KvUI_ButtonGroupCtrl::GCD_KIND));
    pkButtons->AddTextButton(GString(u"キャンセル"), 59, 17, -1, 0);
    AddCtrlToLayout(pkMain, pkButtons, WIDTH, 19, 0, -1);
    buttons.Adopt(pkButtons);
    rvui_dialog::Spacer(pkMain, 19);
    AddImageCtrlToLayout(pkMain, LEARN_LINE, 1, 0);

    SetProgress(0, 0);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Makes the block on first use, then puts it into the content box. It does not check whether the
// block is already there, so a caller that adds a class again must empty the box first, as
// SetProgress does. An index outside 0 to 11 is ignored.
void RvUI_Window_LearnExpert::AddClassBlock(int32_t iClass)
{
    if (iClass < 0 || iClass >= CLASSES)
        return;
    if (!classBlocks[iClass]) {
        RvUI_LearnExpertClassCtrl* pkBlock =
            new RvUI_LearnExpertClassCtrl(KvUI_GFCManager::GetControlHandle(this), iClass);
        classBlocks[iClass].Adopt(pkBlock);
    }
    // The last argument inserts at the front, so adding classes in rising order leaves the highest
    // one at the top.
    if (contentBox)
        AddCtrlToLayout(contentBox, classBlocks[iClass], -1, -1, 0, 0);
}

// Shows the classes up to iClass, the lower ones with all their ranks and iClass itself up to
// iRank. SetProgress(3, 4) shows blocks 0 to 2 up to rank index 9, block 3 up to rank index 4, and
// takes blocks 4 to 11 out of the list. With iClass at -1 the list is empty.
void RvUI_Window_LearnExpert::SetProgress(int32_t iClass, int32_t iRank)
{
    // Each removal shifts the remaining items down, so index 0 is removed every time. Without this
    // pass the loop below would add blocks that are already in the box.
    for (int i = 0; i < CLASSES && contentBox && contentBox->GetItemCount() > 0; ++i)
        contentBox->RemoveItem(0);
    for (int32_t j = 0; j < CLASSES; ++j)
        AddClassBlock(j);
    for (int32_t j = 0; j < CLASSES; ++j) {
        RvUI_LearnExpertClassCtrl* pkBlock = classBlocks[j];
        if (!pkBlock)
            continue;
        pkBlock->Show(j <= iClass);
        if (j > iClass) {
            // The box lays out hidden controls too: a hidden block leaves the layout so it takes no room.
            RemoveFromContent(pkBlock);
            continue;
        }
        pkBlock->ShowRanksUpTo(j < iClass ? RvUI_LearnExpertClassCtrl::RANKS - 1 : iRank);
    }
    progressRank = iRank;
    progressClass = iClass;
}

void RvUI_Window_LearnExpert::RemoveFromContent(GCtrl* pkBlock)
{
    for (int i = 0; contentBox && i < contentBox->GetItemCount(); ++i)
        if (contentBox->GetItem(i)->GetControl() == pkBlock) {
            // The indexes shift after a removal, so the search ends here; a block that is not in
            // the box changes nothing.
            contentBox->RemoveItem(i);
            return;
        }
}

// Tests run from the window's own controls to those of one class block, then to one rank row of
// that block.
GCtrl* RvUI_Window_LearnExpert::GetControlByGCD(const GCD& kGCD)
{
    // Sub id 0 of the label kind is the heading whatever class the address carries, which is why a
    // block's text label answers to sub id 1 below.
    if (kGCD.m_iKind == KvUI_LabelCtrl::GCD_KIND && kGCD.m_iSubId == 0 && headingLabel)
        return headingLabel;
    if (kGCD.m_iKind == KvUI_ScrollPanelCtrl::GCD_KIND && scrollPanel)
        return scrollPanel;
    // The class travels in the sub index word, as the rank tables' own addresses carry it.
    RvUI_LearnExpertClassCtrl* pkBlock = GetClassBlock(kGCD.m_iReserved2);
    if (!pkBlock)
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    if (kGCD.m_iKind == KvUI_IconCtrl::GCD_KIND && kGCD.m_iSubId == 0 && pkBlock->GetClassIcon())
        return pkBlock->GetClassIcon();
    if (kGCD.m_iKind == KvUI_LabelCtrl::GCD_KIND && kGCD.m_iSubId == 1 && pkBlock->GetTextLabel())
        return pkBlock->GetTextLabel();
    // For tables, cells and point texts the sub id is the rank row: a table address with class 2
    // and sub id 5 gives the skill table in row 5 of block 2.
    RvUI_LearnExpertRankCtrl* pkRow = pkBlock->GetRankRow(kGCD.m_iSubId);
    if (pkRow && kGCD.m_iKind == KvUI_TableCtrl::GCD_KIND && pkRow->GetSkillTable())
        return pkRow->GetSkillTable();
    if (pkRow && kGCD.m_iKind == KvUI_TableCellCtrl::GCD_KIND && pkRow->GetSkillTable())
        return KvUI_Cast<KvUI_IconCtrl>(pkRow->GetSkillTable()->GetCellByIndex(rvui_detail::ItemOf(kGCD)));
    if (pkRow && kGCD.m_iKind == KvUI_BitmapFontCtrl::GCD_KIND && pkRow->GetPoints())
        return pkRow->GetPoints();
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}
