#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GImageCtrl.h>

KVUI_IMPLEMENT_CLASS_2(KvUI_ButtonGroupCtrl, GCtrl, KvUI_Base)
KVUI_IMPLEMENT_CLASS(KvUI_ButtonGroupCombiner, GMessageTarget)

namespace {

constexpr int32_t ROW_BACKGROUND_IMAGE = 62031;
constexpr uint32_t DIVIDER_COLOR = 0xFF808080u;

} // namespace

KvUI_ButtonGroupCtrl::KvUI_ButtonGroupCtrl(int32_t iWidth, int32_t iHeight, int32_t iSoundType)
    : GCtrl(0x1100, GRect(), 0, 0, 0), KvUI_Base(GCD_KIND), m_iWidth(iWidth), m_iHeight(iHeight),
      buttonSoundType(iSoundType)
{
    Selectable().SetOwner(this);
    BuildLayouts();
    GBitmap* pkBack = KvUI_GFCManager::GetImageFromPaletteById(ROW_BACKGROUND_IMAGE);
    GImageCtrl* pkBackground = new GImageCtrl(0x1100, GRect(), 0, 0, 0, pkBack, 16);
    if (pkBack)
        pkBack->Release();
    AddChild(pkBackground);
    pkBackground->SetPlacement(kGPlaceKeepZOrder, 0, 0, m_iWidth, m_iHeight);
    pkBackground->Release();
}

KvUI_ButtonGroupCtrl::KvUI_ButtonGroupCtrl(const KvUI_ButtonGroupCtrl& kOther)
    : GCtrl(kOther), KvUI_Base(kOther), m_iWidth(kOther.m_iWidth), m_iHeight(kOther.m_iHeight),
      buttonSoundType(kOther.buttonSoundType)
{
    // A copy is an empty row of the same size and sound.
    SetOwner(nullptr);
    SetDragObject(nullptr);
    Selectable().SetOwner(this);
    RemoveAllChildren();
    BuildLayouts();
}

void KvUI_ButtonGroupCtrl::BuildLayouts()
{
    GVBoxLayout* pkColumn = new GVBoxLayout();
    SetLayout(pkColumn);
    pkColumn->AddSpacer(1, 1);
    rowLayout = new GHBoxLayout(0, 0x4080002);
    pkColumn->AddLayout(rowLayout);
    pkColumn->Release();
}

KvUI_ButtonGroupCtrl::~KvUI_ButtonGroupCtrl()
{
    KvUI_GFCManager::ClosePopupOf(this);
    SetCombiner(nullptr);
    for (KvUI_ButtonCtrl* pkButton : m_kButtons)
        pkButton->Release();
    m_kButtons.clear();
    if (rowLayout)
        rowLayout->Release();
}

void KvUI_ButtonGroupCtrl::SetCombiner(KvUI_ButtonGroupCombiner* pkCombiner)
{
    if (pkCombiner)
        pkCombiner->AddRef();
    if (m_pkCombiner)
        m_pkCombiner->Release();
    m_pkCombiner = pkCombiner;
}

KvUI_ButtonCtrl* KvUI_ButtonGroupCtrl::AddTextButton(const GString& kCaption, int32_t iWidth, int32_t iHeight,
                                                     int32_t iPosition, bool bWithCheckMark)
{
    if (GetButtonCount() >= MAX_BUTTONS)
        return nullptr;
    if (kCaption.GetLength() >= 5) {
        iWidth = 71;
        iHeight = 17;
    }
    KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, iHeight, bWithCheckMark, 0, 0, buttonSoundType,
                                                    GFC_Control_StandardButton_Style);
    AddChild(pkButton);
    if (iPosition != -1 && iPosition >= 0 && iPosition < GetButtonCount()) {
        KvUI_WindowCtrl::AddVerticalDividerToLayout(rowLayout, DIVIDER_COLOR, 12, 3, 2 * iPosition);
        AddCtrlToLayout(rowLayout, pkButton, -1, -1, 0, 2 * iPosition + 1);
        m_kButtons.insert(m_kButtons.begin() + iPosition, pkButton);
        CopyAddressToButton(pkButton);
        RenumberButtons();
    } else {
        KvUI_WindowCtrl::AddVerticalDividerToLayout(rowLayout, DIVIDER_COLOR, 12, 3, -1);
        rowLayout->AddControl(pkButton);
        m_kButtons.push_back(pkButton);
        CopyAddressToButton(pkButton);
        pkButton->GetGCD().m_iMainIndex = GetButtonCount() - 1;
    }
    pkButton->SetText(kCaption);
    return pkButton;
}

KvUI_ButtonCtrl* KvUI_ButtonGroupCtrl::AddButton(const char16_t* pcCaption, int32_t iSpacing)
{
    if (GetButtonCount() >= MAX_BUTTONS)
        return nullptr;
    const char16_t* pcText = pcCaption ? pcCaption : u"";
    KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(7 * CountDisplayColumns(pcText) + 14, 17, false, 0, 0, 0,
                                                    GFC_Control_StandardButton_Style);
    pkButton->SetText(GString(pcText));
    GPropertyInterface* pkTheme = GGetCurrentTheme();
    const uint16_t uiCommon = GFC_Control_Theme_GFC_Control_CommonButton_00;
    if (GPropertyInterface* pkStyle = pkTheme && uiCommon ? pkTheme->GetStyle(uiCommon) : nullptr)
        pkButton->SetStyle(pkStyle);
    const uint16_t uiFont = GFC_Control_Theme_KvUI_Theme_Font_14pt;
    const GPropertyValue* pkFont = pkTheme && uiFont ? pkTheme->FindProperty(uiFont) : nullptr;
    if (pkFont && pkFont->object)
        pkButton->Properties().SetObject(GFC_Control_Button_Font_Text, pkFont->object);
    AddChild(pkButton);
    // The kit's box layouts read no flags; the row's packing comes from its spacers.
    if (iSpacing == -1) {
        if (GLayoutItem* pkSpacer = rowLayout->AddSpacer(0, 0))
            pkSpacer->SetSizePolicy(0); // flexible
    } else {
        rowLayout->AddSpacer(iSpacing, iSpacing);
    }
    rowLayout->AddControl(pkButton);
    m_kButtons.push_back(pkButton);
    CopyAddressToButton(pkButton);
    pkButton->GetGCD().m_iMainIndex = GetButtonCount() - 1;
    return pkButton;
}

bool KvUI_ButtonGroupCtrl::RemoveButton(int32_t iPosition)
{
    if (m_kButtons.empty())
        return false;
    if (iPosition < 0 || iPosition >= GetButtonCount())
        iPosition = GetButtonCount() - 1;
    if (!rowLayout->GetItem(2 * iPosition) || !rowLayout->RemoveItem(2 * iPosition))
        return false;
    if (!rowLayout->GetItem(2 * iPosition) || !rowLayout->RemoveItem(2 * iPosition))
        return false;
    const bool bLast = iPosition == GetButtonCount() - 1;
    KvUI_ButtonCtrl* pkButton = m_kButtons[iPosition];
    m_kButtons.erase(m_kButtons.begin() + iPosition);
    RemoveChild(pkButton);
    pkButton->Release();
    if (!bLast)
        RenumberButtons();
    return true;
}

KvUI_ButtonCtrl* KvUI_ButtonGroupCtrl::GetButton(int32_t iIndex) const
{
    return iIndex >= 0 && iIndex < GetButtonCount() ? m_kButtons[iIndex] : nullptr;
}

void KvUI_ButtonGroupCtrl::RenumberButtons()
{
    for (int32_t i = 0; i < GetButtonCount(); ++i)
        m_kButtons[i]->GetGCD().m_iMainIndex = i;
}

void KvUI_ButtonGroupCtrl::CopyAddressToButton(KvUI_ButtonCtrl* pkButton)
{
    if (!pkButton)
        return;
    GCD kGCD = GetGCD();
    if (kGCD.m_iKind == GCD_KIND)
        kGCD.m_iKind = BUTTON_GCD_KIND;
    pkButton->SetGCD(kGCD);
}

void KvUI_ButtonGroupCtrl::OnShowChanged(bool bShown)
{
    GCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}

bool KvUI_ButtonGroupCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{m_iWidth, m_iHeight};
    return true;
}

KvUI_ButtonGroupCombiner::KvUI_ButtonGroupCombiner(const KvUI_ButtonGroupCombiner& kOther) : GMessageTarget(kOther)
{
    for (KvUI_ButtonGroupCtrl* pkGroup : kOther.m_kGroups)
        AddGroup(pkGroup);
}

KvUI_ButtonGroupCombiner::~KvUI_ButtonGroupCombiner()
{
    Clear();
}

void KvUI_ButtonGroupCombiner::AddGroup(KvUI_ButtonGroupCtrl* pkGroup)
{
    if (!pkGroup)
        return;
    pkGroup->AddRef();
    m_kGroups.push_back(pkGroup);
}

void KvUI_ButtonGroupCombiner::Clear()
{
    std::vector<KvUI_ButtonGroupCtrl*> kGroups;
    kGroups.swap(m_kGroups);
    for (KvUI_ButtonGroupCtrl* pkGroup : kGroups)
        pkGroup->Release();
}

KvUI_ButtonGroupCtrl* KvUI_ButtonGroupCombiner::GetGroup(int32_t iIndex) const
{
    return iIndex >= 0 && iIndex < GetGroupCount() ? m_kGroups[iIndex] : nullptr;
}
