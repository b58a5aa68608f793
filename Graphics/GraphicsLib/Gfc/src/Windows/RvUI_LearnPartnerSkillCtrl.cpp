/*
 * Builds a partner's skill page and switches it between two tables that occupy the same area. The
 * constructor lays the parts out from top to bottom and stores them in controls under fixed
 * indices. A press of one of the two check buttons comes back to the page as a message;
 * HandleMessage turns it into a mode and ShowMode shows the matching table, hides the other and
 * sets the checks. The accessors read the same array, so they depend on the constructor having
 * filled it.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_LearnPartnerSkillCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_HereditySkillCellCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ShortcutCtrl.h"

KVUI_IMPLEMENT_CLASS(RvUI_LearnPartnerSkillCtrl, KvUI_TabContentsCtrl)

RvUI_LearnPartnerSkillCtrl::RvUI_LearnPartnerSkillCtrl(int32_t iOwnerHandle, int32_t iPage)
{
    namespace rd = rvui_detail;
    SetName("LearnPartnerSkill");
    KvUI_Held<GVBoxLayout> pkLayout = new GVBoxLayout(1, 0);
    SetLayout(pkLayout);
    rd::AddBlackLine(pkLayout);
    KvUI_Held<GImageCtrl> pkHeading = rvui_dialog::MakePaletteImage(IMAGE_HEADING, 0);
    pkHeading->SetName("Heading");
    rd::AddFixed(pkLayout, pkHeading, -1, 48);
    KvUI_Held<GHBoxLayout> pkHeadingRow = new GHBoxLayout(0, 0);
    pkHeading->SetLayout(pkHeadingRow);
    rd::AddGap(pkHeadingRow, 11, 11);
    GVBoxLayout* pkButtonColumn = rd::AddColumn(pkHeadingRow);
    // The position in this array serves three purposes: it is the button's index in controls, the
    // index of its message id and the mode number that ShowMode compares with.
    static const struct
    {
        const char16_t* pcCaption;
        const char* pcName;
    } akButtons[2] = {{u"体得スキル", "Mastery"}, {u"遺伝スキル", "Heredity"}};
    const uint16_t ausMessages[2] = {MID_Press_MasteryButton, MID_Press_HeredityButton};
    for (int i = 0; i < 2; ++i) {
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(75, 17, true, 1024, 0, 0, GFC_Control_StandardButton_Style);
        pkButton->SetName(akButtons[i].pcName);
        pkButton->SetText(akButtons[i].pcCaption);
        pkButton->SetCheckMode(true, true);
        // The page is the receiver, and the two buttons send different ids, which is how
        // HandleMessage tells them apart.
        pkButton->AddMessageLink(GFC_Control_Button_Message_OnExecute, static_cast<GCtrl*>(this), ausMessages[i], 0);
        rd::AddFixed(pkButtonColumn, pkButton, 75, 17);
        controls[i].Adopt(pkButton);
    }
    rd::AddBlackLine(pkLayout);
    rd::AddGap(pkLayout, 1, 1);

    // The two tables share one place: the kit's boxes would also space the hidden one.
    KvUI_Held<GCtrl> pkTables = new GCtrl(0x1100, GRect(), 0, 0, 0);
    pkTables->SetName("Tables");
    rd::AddFixed(pkLayout, pkTables, -1, TABLE_HEIGHT);
    KvUI_Held<KvUI_TableAccess> pkAccess = new KvUI_TableAccess();
    KvUI_TableCtrl* pkLearned = new KvUI_TableCtrl(3, 9, 0, 0, pkAccess);
    // The last argument is the table's sub id, 0 here and 1 for the inherited table; GetTable
    // answers to the same numbers.
    pkLearned->SetGCD(rd::PageGCD(iOwnerHandle, KvUI_TableCtrl::GCD_KIND, iPage, 0));
    // The 11 on the left is taken off the width again, so the right edge still falls on the page
    // width. Top and height match the inherited table's, which covers the full width.
    rvui_dialog::Place(pkTables, pkLearned, "Learned", 11, 0, rd::PAGE_WIDTH - 11, TABLE_HEIGHT);
    AddTable(pkLearned);
    controls[LEARNED_TABLE] = pkLearned;
    KvUI_Held<RvUI_HereditySkillTableAccess> pkHeredityAccess = new RvUI_HereditySkillTableAccess();
    KvUI_TableCtrl* pkInherited = new KvUI_TableCtrl(5, 2, 0, 0, pkHeredityAccess);
    pkInherited->SetGCD(rd::PageGCD(iOwnerHandle, KvUI_TableCtrl::GCD_KIND, iPage, 1));
    pkInherited->SetCellSelect(true);
    pkInherited->m_ucHoverCell = 1;
    rvui_dialog::Place(pkTables, pkInherited, "Inherited", 0, 0, rd::PAGE_WIDTH, TABLE_HEIGHT);
    AddTable(pkInherited);
    controls[INHERITED_TABLE] = pkInherited;

    rd::AddBlackLine(pkLayout);
    rd::AddGap(pkLayout, 5, 5);
    RvUI_ShortcutCtrl* pkSlots = new RvUI_ShortcutCtrl(iOwnerHandle, 0, 1, iPage, 2);
    pkSlots->SetName("Slots");
    rd::AddFixed(pkLayout, pkSlots, -1, -1, 19);
    // The slot bar's inner table joins the two skill tables in the page's list, provided the bar
    // has one.
    if (KvUI_TableCtrl* pkSlotTable = pkSlots->GetSlotCtrl(-1))
        AddTable(pkSlotTable);
    controls[SLOT_BAR].Adopt(pkSlots);

    // The content runs a few rows past the page: the bottom line keeps to the page's last row.
    KvUI_ButtonGroupCtrl* pkButtons = rd::AddBottomButtons(pkLayout, iOwnerHandle, iPage, {u"キャンセル"}, true, false);
    rd::PlaceBottomLine(this);
    controls[BUTTON_GROUP].Adopt(pkButtons);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, rd::PAGE_WIDTH, rd::PAGE_HEIGHT);

    // The mode must match neither button here, or HandleMessage would ignore the opening message.
    // Sending it comes last because ShowMode finds the tables and buttons through controls.
    mode = -1;
    GMessage kOpen;
    kOpen.id = MID_Press_MasteryButton;
    SendMessage(kOpen);
}

// The copy builds no controls: its array refers to the same objects as the other page's.
RvUI_LearnPartnerSkillCtrl::RvUI_LearnPartnerSkillCtrl(const RvUI_LearnPartnerSkillCtrl& kOther)
    : KvUI_TabContentsCtrl(kOther), mode(kOther.mode)
{
    controls = kOther.controls;
}

RvUI_LearnPartnerSkillCtrl::~RvUI_LearnPartnerSkillCtrl()
{
}

// Valid indices run from 0 to 5; a negative index, or 6 and above, gives null instead of reading
// past the array.
GCtrl* RvUI_LearnPartnerSkillCtrl::GetControl(int iIndex) const
{
    return iIndex >= 0 && iIndex < CONTROL_COUNT ? static_cast<GCtrl*>(controls[iIndex].Get()) : nullptr;
}

// Sub ids are not control indices: sub id 1 leads to index 4 and sub id 2 to the table inside the
// control at index 3.
KvUI_TableCtrl* RvUI_LearnPartnerSkillCtrl::GetTable(int32_t iSubId) const
{
    switch (iSubId) {
    case 0:
        return KvUI_Cast<KvUI_TableCtrl>(GetControl(LEARNED_TABLE));
    case 1:
        return KvUI_Cast<KvUI_TableCtrl>(GetControl(INHERITED_TABLE));
    case 2: {
        RvUI_ShortcutCtrl* pkSlots = KvUI_Cast<RvUI_ShortcutCtrl>(GetControl(SLOT_BAR));
        return pkSlots ? pkSlots->GetSlotCtrl(-1) : nullptr;
    }
    default:
        return nullptr;
    }
}

// Each part is tested for null before use. The tables are notified after their visibility has
// changed, and mode is written last, so it still holds the old value during the notification.
void RvUI_LearnPartnerSkillCtrl::ShowMode(int32_t iMode)
{
    if (GCtrl* pkLearned = GetControl(LEARNED_TABLE))
        pkLearned->Show(iMode == 0);
    if (GCtrl* pkInherited = GetControl(INHERITED_TABLE))
        pkInherited->Show(iMode == 1);
    // Button indices equal mode numbers: mode 1 clears the check of button 0 and sets that of
    // button 1.
    for (int i = 0; i < 2; ++i)
        if (KvUI_ButtonCtrl* pkButton = KvUI_Cast<KvUI_ButtonCtrl>(GetControl(i)))
            pkButton->SetCheck(i == iMode);
    NotifyTables(false);
    mode = iMode;
}

bool RvUI_LearnPartnerSkillCtrl::HandleMessage(const GMessage& kMessage)
{
    // A press for the mode already shown changes nothing. Whether or not a mode switch took place,
    // the message goes on to the base class.
    if (kMessage.id == MID_Press_MasteryButton && mode != 0)
        ShowMode(0);
    else if (kMessage.id == MID_Press_HeredityButton && mode != 1)
        ShowMode(1);
    return KvUI_TabContentsCtrl::HandleMessage(kMessage);
}

// Reports the fixed page size for any size kind, since the content itself is taller than the page.
bool RvUI_LearnPartnerSkillCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{rvui_detail::PAGE_WIDTH, rvui_detail::PAGE_HEIGHT};
    return true;
}
