#include "Graphics/GraphicsLib/Gfc/src/KvUI_PropertyCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

KVUI_IMPLEMENT_CLASS_2(KvUI_PropertyCtrl, GCtrl, KvUI_Base)

KvUI_PropertyCtrl::KvUI_PropertyCtrl(int32_t iKind) : GCtrl(0x1100, GRect(), 0, 0, 0), m_iKind(iKind)
{
    Selectable().SetOwner(this);

    GBitmap* pkBackground = KvUI_GFCManager::GetImageFromPaletteById(BACKGROUND_IMAGE);
    const int iPlateHeight = pkBackground ? pkBackground->GetHeight() : 0;
    GImageCtrl* pkPlate = new GImageCtrl(0x1100, GRect(), 0, 0, 0, pkBackground, 16);
    if (pkBackground)
        pkBackground->Release();
    AddChild(pkPlate);
    pkPlate->SetPlacement(4, 0, 0, WIDTH, iPlateHeight);
    pkPlate->Release();
    m_iWidth = WIDTH;
    m_iHeight = iPlateHeight;

    GHBoxLayout* pkRow = new GHBoxLayout();
    SetLayout(pkRow);
    pkRow->Release();
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, m_iWidth, m_iHeight);
    pkRow->AddSpacer(7, 7);

    GVBoxLayout* pkIconColumn = new GVBoxLayout();
    pkRow->AddLayout(pkIconColumn);
    pkIconColumn->Release();
    pkIconColumn->AddSpacer(1, 1);
    GBitmap* pkIconImage = nullptr;
    if (iKind >= 1 && iKind <= 3) {
        pkIconImage = KvUI_GFCManager::GetImageFromPaletteById(KIND_IMAGES[iKind - 1]);
        pkIconColumn->AddSpacer(iKind == 2 ? 3 : 2, iKind == 2 ? 3 : 2);
    }
    m_pkIcon = new KvUI_ImageCtrl(pkIconImage, 0);
    m_pkIcon->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0xFFDCFFFFu);
    AddChild(m_pkIcon);
    AddCtrlToLayout(pkIconColumn, m_pkIcon, pkIconImage ? pkIconImage->GetWidth() : -1,
                    pkIconImage ? pkIconImage->GetHeight() : -1, 0, -1);
    if (pkIconImage)
        pkIconImage->Release();

    pkRow->AddSpacer(0, 0);

    GVBoxLayout* pkNumberColumn = new GVBoxLayout(1, 4);
    pkRow->AddLayout(pkNumberColumn);
    pkNumberColumn->Release();
    pkNumberColumn->AddSpacer(1, 1);
    valueText = new KvUI_BitmapFontCtrl(0, -1, -1);
    AddChild(valueText);
    pkNumberColumn->AddControl(valueText);
    uint32_t uiFlags = valueText->GetFlagWord1();
    uiFlags = (uiFlags & ~0x4000u) | 0x3000u;
    uiFlags = (uiFlags & ~0xE0u) | 0x10u;
    valueText->SetCtrlFlags(uiFlags, valueText->GetFlagWord2());
    valueText->SetText(u"0");

    pkRow->AddSpacer(6, 6);
}

KvUI_PropertyCtrl::KvUI_PropertyCtrl(const KvUI_PropertyCtrl& kOther)
    : GCtrl(kOther), KvUI_Base(kOther), m_iWidth(kOther.m_iWidth), m_iHeight(kOther.m_iHeight),
      valueText(kOther.valueText), m_iKind(kOther.m_iKind), m_pkIcon(kOther.m_pkIcon)
{
    Selectable().SetOwner(this);
    if (valueText)
        valueText->AddRef();
    if (m_pkIcon)
        m_pkIcon->AddRef();
}

KvUI_PropertyCtrl::~KvUI_PropertyCtrl()
{
    if (m_pkIcon)
        m_pkIcon->Release();
    if (valueText)
        valueText->Release();
}

bool KvUI_PropertyCtrl::HandleInput(GInputMessage& kInput)
{
    return DispatchInput(this, kInput);
}

void KvUI_PropertyCtrl::OnShowChanged(bool bShown)
{
    GCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}

bool KvUI_PropertyCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = {m_iWidth, m_iHeight};
    return true;
}
