#pragma once
// The clerk choice band of a new bazaar (window 313): the clerk's name between two arrows, and the decide,
// previous and next buttons, hidden once the clerk is fixed.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>

// The clerk's name as the task hands it: two halves of 192 bytes of UTF-8.
struct BazaarClerkName
{
    static constexpr size_t HALF_SIZE = 192;
    char first[HALF_SIZE] = {};
    char second[HALF_SIZE] = {};
};

class RvUI_Window_BazaarSelect : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_BazaarSelect)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_BAZAAR_SELECT;
    static constexpr int BUTTONS = 3;
    static constexpr int BUTTON_WIDTH = 140;
    static constexpr int BUTTON_HEIGHT = 33;
    static constexpr int32_t TEXT_BUTTONS = 25000;

    RvUI_Window_BazaarSelect();
    RvUI_Window_BazaarSelect(const RvUI_Window_BazaarSelect& kOther);
    ~RvUI_Window_BazaarSelect() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    void Animate(float) override {}

    void SetMode(int32_t iMode);
    void SetClerkName(const BazaarClerkName& kName);

    int32_t GetMode() const { return mode; }
    KvUI_LabelCtrl* GetNameLabel() const { return nameLabel; }
    KvUI_ImgButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }
    GCtrl* GetButtonGroup() const { return buttonGroup; }

private:
    GRef<KvUI_LabelCtrl> nameLabel;
    GRef<GImageCtrl> arrows[2];
    GRef<GCtrl> buttonGroup;
    GRef<KvUI_ImgButtonCtrl> buttons[BUTTONS];
    int32_t mode = 0;
};
