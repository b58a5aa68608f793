#pragma once
// A small fixed-width panel that shows a number with an icon in front of it on a background plate: the
// item and money panels of the partner list, the inventory grid, the warehouse and the trade window.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GCtrl.h>

class KvUI_BitmapFontCtrl;
class KvUI_ImageCtrl;

class KvUI_PropertyCtrl : public GCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_PropertyCtrl)
    KVUI_FORWARD_TO_KIT(GCtrl)
    static constexpr int32_t WIDTH = 97;
    static constexpr int32_t BACKGROUND_IMAGE = 62032;
    static constexpr int32_t KIND_IMAGES[3] = {62035, 62036, 62037};

    // Kinds 1 to 3 show their icon; any other shows none.
    explicit KvUI_PropertyCtrl(int32_t iKind = 0);
    // Shares the template's number and icon.
    KvUI_PropertyCtrl(const KvUI_PropertyCtrl& kOther);
    ~KvUI_PropertyCtrl() override;

    KvUI_BitmapFontCtrl* GetValueText() const { return valueText; }
    KvUI_ImageCtrl* GetIcon() const { return m_pkIcon; }
    int32_t GetKind() const { return m_iKind; }

    bool HandleInput(GInputMessage& kInput) override;
    void OnShowChanged(bool bShown) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

    int32_t m_iWidth = 0;
    int32_t m_iHeight = 0;

private:
    KvUI_BitmapFontCtrl* valueText = nullptr; // referenced
    int32_t m_iKind = 0;
    KvUI_ImageCtrl* m_pkIcon = nullptr; // referenced
};
