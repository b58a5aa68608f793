#pragma once
// The received-offers list (window 291, 370 x 397): four board radios (clan, party, sell, buy), a category tab of
// received and sent replies, fourteen rows of a kind picture, kind text and name, and four buttons (open, previous,
// next, close). The list task fills it; its commands reach the task as the interface events of its buttons, radios
// (sub id 1), category tab (sub id 2) and rows.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_RecieveRecords.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GTabCtrl.h>

#include <cstdint>

class GInt32Access;

class RvUI_Window_RecieveList : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_RecieveList)
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 397;
    static constexpr int ROWS = 14;
    static constexpr int RADIOS = 4;
    static constexpr int BUTTONS = 4;
    static constexpr int32_t SUB_ID_BUTTON = 0;
    static constexpr int32_t SUB_ID_RADIO = 1;
    static constexpr int32_t SUB_ID_CATEGORY = 2;

    RvUI_Window_RecieveList();
    RvUI_Window_RecieveList(const RvUI_Window_RecieveList& kOther);
    ~RvUI_Window_RecieveList() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;

    // A copy of the list replaces the window's; the rows show its first fourteen entries.
    void SetList(const RecieveRowList& kList);
    void RefreshRows();
    // Every button enabled, then bit 0 disables buttons 0-2, bit 1 button 0, bit 2 button 1, bit 3 button 2.
    void SetButtonFlags(int32_t iFlags);
    // Every radio enabled, then bit 0 disables all four, bits 1-4 radios 0-3.
    void SetRadioFlags(int32_t iFlags);
    // The chosen radio (0 clan, 1 party, 2 sell, 3 buy).
    int32_t GetRadioValue() const;
    // The category tab (0 received, 1 sent).
    int32_t GetCategory() const { return category; }

    // The list task's names of these operations.
    void SetRows(RecieveRowList kList) { SetList(kList); }
    void SetButtonDisableFlags(int32_t iFlags) { SetButtonFlags(iFlags); }
    void SetTabDisableFlags(int32_t iFlags) { SetRadioFlags(iFlags); }
    int32_t GetMode() const { return GetCategory(); }
    int32_t GetTab() const { return GetRadioValue(); }

    const RecieveRowList& GetList() const { return entries; }
    KvUI_ListBase* GetRow(int i) const { return i >= 0 && i < ROWS ? rows[i].row.Get() : nullptr; }
    GImageCtrl* GetRowMarker(int i) const { return i >= 0 && i < ROWS ? rows[i].marker.Get() : nullptr; }
    GImageCtrl* GetRowKindImage(int i) const { return i >= 0 && i < ROWS ? rows[i].kindImage.Get() : nullptr; }
    KvUI_LabelCtrl* GetRowKindLabel(int i) const { return i >= 0 && i < ROWS ? rows[i].kindLabel.Get() : nullptr; }
    KvUI_LabelCtrl* GetRowName(int i) const { return i >= 0 && i < ROWS ? rows[i].name.Get() : nullptr; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }
    KvUI_RadioButtonCtrl* GetRadio(int i) const { return i >= 0 && i < RADIOS ? radios[i].Get() : nullptr; }
    GTabCtrl* GetCategoryTabs() const { return tabs; }

private:
    struct Row
    {
        GRef<KvUI_ListBase> row;
        GRef<GImageCtrl> marker;
        GRef<GImageCtrl> kindImage;
        GRef<KvUI_LabelCtrl> kindLabel;
        GRef<KvUI_LabelCtrl> name;
    };
    void ReleaseControls();

    GRef<GTabCtrl> tabs;
    GRef<KvUI_RadioButtonCtrl> radios[RADIOS];
    GRef<GInt32Access> radioValue;
    Row rows[ROWS];
    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
    RecieveRowList entries;
    int32_t category = 0;
};
