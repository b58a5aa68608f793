#pragma once
// The last step of an item reconstruction (id 363, 326 x 424): the base item, the material with the slot it
// rewrites, the new effect and the success rate, and a combo box of the catalysts the bag holds. The
// reconstruction task fills it; its two buttons (confirm, back) and the combo box reach that task through the
// interface-event task.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CtrlRef.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_ComboBoxCtrl;
class KvUI_EditCtrl;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;

// An item as the reconstruction windows list it; texts UTF-8, NUL-terminated.
struct ReconstItemView
{
    static constexpr size_t NAME_SIZE = 192;
    static constexpr size_t TOOLTIP_SIZE = 6144;
    int32_t iconId = 0;
    int32_t count = 0;
    char name[NAME_SIZE] = {};
    char tooltip[TOOLTIP_SIZE] = {}; // markup
};

struct ReconstConfirmMaterialView
{
    static constexpr size_t EFFECT_NAME_SIZE = 384;
    static constexpr size_t EFFECT_TEXT_SIZE = 6144;
    ReconstItemView item; // its tooltip: the material text, then the item's tooltip
    int32_t targetSlot = 0;
    char effectName[EFFECT_NAME_SIZE] = {}; // markup with its colour tag
    char effectDescription[EFFECT_TEXT_SIZE] = {};
    float ratePercent = 0.0f;
};

class RvUI_Window_ReconstConfirm : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_ReconstConfirm)
    static constexpr int WIDTH = 326;
    static constexpr int HEIGHT = 424;
    static constexpr int32_t IMAGE_ICON_FRAME = 62436;
    static constexpr int32_t IMAGE_BAR = 62031;
    static constexpr int32_t TEXT_EXPLANATION = 63100;
    static constexpr int32_t TEXT_RATE = 63101;
    static constexpr int32_t TEXT_CATALYST = 63102;
    static constexpr int32_t TEXT_NOTE = 63103;
    static constexpr int32_t TEXT_TITLE = 63104;
    static constexpr int32_t TEXT_SLOT = 63105;
    static constexpr int32_t TEXT_NO_CATALYST = 63106;
    static constexpr int32_t TEXT_NO_CATALYST_NOTE = 63107;
    static constexpr int32_t TEXT_CATALYST_NOTE = 63108;
    static constexpr int32_t TEXT_CONFIRM = 63000;
    static constexpr int32_t TEXT_BACK = 63001;
    static constexpr uint32_t ROW_COLOR = 0x2619A6FFu;
    static constexpr uint32_t BOX_COLOR = 0x4C000000u;

    RvUI_Window_ReconstConfirm();
    RvUI_Window_ReconstConfirm(const RvUI_Window_ReconstConfirm& kOther);
    ~RvUI_Window_ReconstConfirm() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam) override;
    bool HandleMessage(const GMessage& kMessage) override;

    void SetBaseItem(const ReconstItemView& kView);
    void SetMaterial(const ReconstConfirmMaterialView& kView);
    void SetCatalystList(const std::vector<ReconstItemView>& kList);
    void SelectCatalyst(int32_t iIndex);

    KvUI_ButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }
    KvUI_EditCtrl* GetCatalystText() const { return catalystText; }
    KvUI_ImgButtonCtrl* GetBaseIcon() const { return baseIcon; }
    KvUI_LabelCtrl* GetBaseName() const { return baseName; }
    KvUI_ImgButtonCtrl* GetMaterialIcon() const { return materialIcon; }
    KvUI_LabelCtrl* GetMaterialName() const { return materialName; }
    KvUI_LabelCtrl* GetSlotLabel() const { return slotLabel; }
    KvUI_EditCtrl* GetEffectText() const { return effectText; }
    KvUI_ImgButtonCtrl* GetEffectHover() const { return effectHover; }
    KvUI_BitmapFontCtrl* GetRateText() const { return rateText; }
    KvUI_ImgButtonCtrl* GetCatalystIcon() const { return catalystIcon; }
    KvUI_ComboBoxCtrl* GetCatalystCombo() const { return catalystCombo; }
    const std::vector<ReconstItemView>& GetCatalysts() const { return catalysts; }

private:
    RvUI_CtrlRef<KvUI_ButtonCtrl> buttons[2];
    RvUI_CtrlRef<KvUI_EditCtrl> catalystText;
    RvUI_CtrlRef<KvUI_ImgButtonCtrl> baseIcon;
    RvUI_CtrlRef<KvUI_LabelCtrl> baseName;
    RvUI_CtrlRef<KvUI_ImgButtonCtrl> materialIcon;
    RvUI_CtrlRef<KvUI_LabelCtrl> materialName;
    RvUI_CtrlRef<KvUI_LabelCtrl> slotLabel;
    RvUI_CtrlRef<KvUI_EditCtrl> effectText;
    RvUI_CtrlRef<KvUI_ImgButtonCtrl> effectHover;
    RvUI_CtrlRef<KvUI_BitmapFontCtrl> rateText;
    RvUI_CtrlRef<KvUI_ImgButtonCtrl> catalystIcon;
    RvUI_CtrlRef<KvUI_ComboBoxCtrl> catalystCombo;
    std::vector<ReconstItemView> catalysts;
};
