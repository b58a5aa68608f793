/*
 * Declares the dialog's size, its message text ids and the references to the controls that
 * BuildContents creates. Its content is set through SetTerms, and the getters give null until the
 * controls exist.
 */
#pragma once
// The terms of a new bazaar at a stall (window 311): how long it stays open and the fee, with accept and decline.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>

class RvUI_Window_BazaarConfirm : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_BazaarConfirm)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_BAZAAR_CONFIRM;
    static constexpr int WIDTH = 330;
    static constexpr int HEIGHT = 127;
    // Used twice: as the button's first caption and as the format that takes the fee in SetTerms.
    static constexpr int32_t TEXT_ACCEPT = 23000;
    static constexpr int32_t TEXT_DECLINE = 23001;
    static constexpr int32_t TEXT_CAPTION = 23100;
    // This format takes two numbers, minutes then seconds; the two after it take one number each.
    static constexpr int32_t TEXT_MINUTES_SECONDS = 23101;
    static constexpr int32_t TEXT_MINUTES = 23102;
    static constexpr int32_t TEXT_SECONDS = 23103;

    RvUI_Window_BazaarConfirm();
    RvUI_Window_BazaarConfirm(const RvUI_Window_BazaarConfirm& kOther);
    ~RvUI_Window_BazaarConfirm() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetTerms(int32_t iSeconds, int32_t iFee);

    KvUI_LabelCtrl* GetCaption() const { return caption; }
    KvUI_LabelCtrl* GetTermsLabel() const { return termsLabel; }
    // An index other than 0 or 1 gives null and does not read outside the array.
    KvUI_ImgButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }

private:
    GRef<GImageCtrl> picture;
    GRef<KvUI_LabelCtrl> caption;
    GRef<KvUI_LabelCtrl> termsLabel;
    GRef<KvUI_ImgButtonCtrl> buttons[2];
};
