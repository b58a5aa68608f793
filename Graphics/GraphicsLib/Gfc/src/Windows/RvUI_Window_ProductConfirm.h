#pragma once
// The crafting confirmation (id 361, 326 x 424): the product the server agreed to make, with its icon, name, rank,
// the two display numbers and the success rate, the two catalysts used and up to eight materials with the
// required and held counts, and the execute and back buttons. The product task fills it; the buttons reach that
// task through the interface-event task.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CtrlRef.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Product.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_ImageCtrl;
class KvUI_LabelCtrl;

struct ProductConfirmView
{
    static constexpr size_t TEXT_SIZE = 192;
    int32_t iconId = 0;
    char name[TEXT_SIZE] = {};
    char rankText[TEXT_SIZE] = {};
    int32_t firstNumber = 0;
    int32_t secondNumber = 0;
    float ratePercent = 0.0f;
};

// A catalyst the production uses; empty when the slot has none.
struct ProductCatalystView
{
    static constexpr size_t NAME_SIZE = 192;
    int32_t iconId = 0;
    char name[NAME_SIZE] = {};
};

class RvUI_Window_ProductConfirm : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_ProductConfirm)
    static constexpr int WIDTH = 326;
    static constexpr int HEIGHT = 424;
    static constexpr int MATERIAL_ROWS = 8;
    static constexpr int32_t BUTTON_EXECUTE = 0;
    static constexpr int32_t BUTTON_BACK = 1;
    static constexpr int32_t IMAGE_ICON_FRAME = 62436;
    static constexpr int32_t IMAGE_BAR = 62031;
    static constexpr int32_t TEXT_CAPTIONS[5] = {61100, 61101, 61102, 61103, 61104};
    static constexpr int32_t TEXT_TITLE = 61105;
    static constexpr int32_t TEXT_NUMBERS = 61106;
    static constexpr int32_t TEXT_EXECUTE = 61000;
    static constexpr int32_t TEXT_BACK = 61001;
    static constexpr uint32_t INFO_COLOR = 0xFFD3D554u;

    RvUI_Window_ProductConfirm();
    RvUI_Window_ProductConfirm(const RvUI_Window_ProductConfirm& kOther);
    ~RvUI_Window_ProductConfirm() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam) override;

    void SetProduct(const ProductConfirmView& kView);
    void SetCatalyst(int32_t iSlot, const ProductCatalystView& kView);
    void SetMaterials(const std::vector<ProductMaterialRow>& kRows);

    KvUI_ButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }
    KvUI_ImageCtrl* GetProductIcon() const { return product.icon; }
    KvUI_LabelCtrl* GetProductName() const { return product.name; }
    KvUI_LabelCtrl* GetRank() const { return product.rank; }
    KvUI_LabelCtrl* GetInformation() const { return product.information; }
    KvUI_BitmapFontCtrl* GetRateText() const { return product.rate; }
    KvUI_ImageCtrl* GetCatalystIcon(int i) const { return i == 0 || i == 1 ? catalysts[i].icon.Get() : nullptr; }
    KvUI_LabelCtrl* GetCatalystName(int i) const { return i == 0 || i == 1 ? catalysts[i].name.Get() : nullptr; }
    KvUI_LabelCtrl* GetMaterialName(int i) const
    {
        return i >= 0 && i < MATERIAL_ROWS ? materials[i].name.Get() : nullptr;
    }
    KvUI_LabelCtrl* GetMaterialCount(int i) const
    {
        return i >= 0 && i < MATERIAL_ROWS ? materials[i].count.Get() : nullptr;
    }

private:
    // The product's controls; the catalyst groups have the same shape and use the icon and the name.
    struct ProductGroup
    {
        RvUI_CtrlRef<KvUI_ImageCtrl> icon;
        RvUI_CtrlRef<KvUI_LabelCtrl> name;
        RvUI_CtrlRef<KvUI_LabelCtrl> rank;
        RvUI_CtrlRef<KvUI_LabelCtrl> information;
        RvUI_CtrlRef<KvUI_BitmapFontCtrl> rate;
    };
    struct MaterialControls
    {
        RvUI_CtrlRef<KvUI_LabelCtrl> name;
        RvUI_CtrlRef<KvUI_LabelCtrl> count;
    };
    RvUI_CtrlRef<KvUI_ButtonCtrl> buttons[2];
    ProductGroup product;
    ProductGroup catalysts[2];
    MaterialControls materials[MATERIAL_ROWS];
};
