/*
 * Builds a window's control tree from a flat array of rows in a single pass. Each row yields a
 * control of its kind, which is then placed, optionally named and addressed, and attached to the
 * window or to the control of an earlier row. The result runs parallel to the rows, so a row's
 * index finds its control, and a row that produced none leaves null there.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowBuilder.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"

#include <gfc/GProperty.h>

#include <string>

namespace {

constexpr const char* BUILDER_SOURCE = "KvUI_WindowBuilder";

const char16_t* RowText(const KvUI_BuildRow& kRow)
{
    return kRow.iTextId >= 0 ? KvUI_GFCManager::GetGFCMessageText(kRow.iTextId) : u"";
}

// The theme's font of that name given to the control under its kind's font property.
void ApplyRowFont(GCtrl* pkControl, const KvUI_BuildRow& kRow, uint16_t usFontProperty)
{
    if (!kRow.pcFont || !usFontProperty)
        return;
    const uint16_t usThemeFont = GPropertyId::FindByName((std::string("GFC_Control_Theme_") + kRow.pcFont).c_str());
    GPropertyInterface* pkTheme = GGetCurrentTheme();
    const GPropertyValue* pkFont = pkTheme && usThemeFont ? pkTheme->FindProperty(usThemeFont) : nullptr;
    if (pkFont && pkFont->object)
        pkControl->Properties().SetObject(usFontProperty, pkFont->object);
    else
        WriteInterfaceErrorLog((std::string("BuildContents Error! font=") + kRow.pcFont).c_str(), BUILDER_SOURCE,
                               __LINE__);
}

GCtrl* MakeRowControl(const KvUI_BuildRow& kRow, int32_t& iGcdKind)
{
    switch (kRow.eKind) {
    case KvUI_BuildKind::PANEL:
        // A panel reports kind -1, so Build gives it no GCD even when its row has a sub id.
        iGcdKind = -1;
        return new GCtrl(0x1100, GRect(), 0, 0, 0);
    case KvUI_BuildKind::PICTURE: {
        GBitmap* pkBitmap = kRow.iImageId >= 0 ? KvUI_GFCManager::GetImageFromPaletteById(kRow.iImageId) : nullptr;
        KvUI_ImageCtrl* pkImage = new KvUI_ImageCtrl(pkBitmap, kRow.uiFlags);
        // Gives up the reference from the palette lookup once the control has been constructed
        // with the bitmap.
        if (pkBitmap)
            pkBitmap->Release();
        iGcdKind = KvUI_ImageCtrl::GCD_KIND;
        return pkImage;
    }
    case KvUI_BuildKind::LABEL: {
        KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(RowText(kRow), kRow.uiFlags);
        ApplyRowFont(pkLabel, kRow, GFC_Control_Label_Font_Text_Default);
        iGcdKind = KvUI_LabelCtrl::GCD_KIND;
        return pkLabel;
    }
    case KvUI_BuildKind::BUTTON: {
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(kRow.iWidth, kRow.iHeight);
        pkButton->SetText(RowText(kRow));
        ApplyRowFont(pkButton, kRow, GFC_Control_Button_Font_Text);
        iGcdKind = KvUI_ButtonCtrl::GCD_KIND;
        return pkButton;
    }
    case KvUI_BuildKind::EDIT: {
        KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(kRow.uiFlags);
        ApplyRowFont(pkEdit, kRow, GFC_Control_Edit_Font_Text);
        iGcdKind = KvUI_EditCtrl::GCD_KIND;
        return pkEdit;
    }
    }
    return nullptr;
}

} // namespace

std::vector<GCtrl*> KvUI_WindowBuilder::Build(KvUI_WindowCtrl& kWindow, const KvUI_BuildRow* pkRows, size_t stCount)
{
    // Starts as all nulls, so skipped rows need no handling, and null pkRows returns stCount
    // nulls.
    std::vector<GCtrl*> kControls(stCount, nullptr);
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(&kWindow);
    for (size_t i = 0; i < stCount && pkRows; ++i) {
        const KvUI_BuildRow& kRow = pkRows[i];
        // Parents must come before their children: row 3 may name rows 0 to 2, but not itself or
        // row 5. A row whose parent was skipped is skipped too, and so on down the branch. The
        // negative test comes first because the cast would turn -1 into a huge index.
        const bool bParentOk =
            kRow.iParent < 0 || (static_cast<size_t>(kRow.iParent) < i && kControls[kRow.iParent] != nullptr);
        if (!bParentOk) {
            WriteInterfaceErrorLog(
                ("BuildContents Error! row " + std::to_string(i) + " has no parent row " + std::to_string(kRow.iParent))
                    .c_str(),
                BUILDER_SOURCE, __LINE__);
            continue;
        }
        int32_t iGcdKind = -1;
        GCtrl* pkControl = MakeRowControl(kRow, iGcdKind);
        if (!pkControl)
            continue;
        int32_t iWidth = kRow.iWidth;
        int32_t iHeight = kRow.iHeight;
        // Only a picture with both sizes 0 takes its preferred size; with 0 by 20 the row's
        // numbers are used as they stand. If no preferred size is available, it stays 0 by 0.
        if (kRow.eKind == KvUI_BuildKind::PICTURE && iWidth == 0 && iHeight == 0) {
            GSize kSize{0, 0};
            if (pkControl->GetPreferredSize(kSize, 1)) {
                iWidth = kSize.width;
                iHeight = kSize.height;
            }
        }
        pkControl->SetPlacement(0, kRow.iX, kRow.iY, iWidth, iHeight);
        if (kRow.pcName)
            pkControl->SetName(kRow.pcName);
        // The address joins the window's handle, the control's kind and the row's sub id; a
        // negative sub id leaves the control without one.
        if (kRow.iSubId >= 0 && iGcdKind >= 0) {
            if (KvUI_Base* pkBase = KvUI_Base::Of(pkControl))
                pkBase->SetGCD(GCD(iHandle, iGcdKind, kRow.iSubId));
        }
        GCtrl* pkParent = kRow.iParent < 0 ? static_cast<GCtrl*>(&kWindow) : kControls[kRow.iParent];
        pkParent->AddChild(pkControl);
        // The creation reference is dropped only after the parent has taken the child. The
        // returned pointers therefore carry no reference of their own, and callers must not
        // release them.
        pkControl->Release();
        kControls[i] = pkControl;
    }
    return kControls;
}
