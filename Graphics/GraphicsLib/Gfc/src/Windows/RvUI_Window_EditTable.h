#pragma once
// The list dialogs (windows 100 to 102): a title and note over column captions, a list table the tasks fill,
// and an optional bar of two buttons. Window 100 (mode 1) is the channel list, 101 (mode 2) the continue
// list, 102 (mode 3) the zone list.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GString.h>

#include <cstdint>
#include <vector>

// One button of the bar: its caption (63 characters at most), click-sound kind and the spacing before it
// (-1: a stretching spacer).
struct EditTableButtonSpec
{
    GString kText;
    int32_t iSoundKind = 2;
    char16_t acCaption[64] = {};
    int32_t iSpacing = 0;
};

class RvUI_Window_EditTable : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_EditTable)
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 318;
    static constexpr int32_t IMAGE_HEADER = 62024;

    explicit RvUI_Window_EditTable(int32_t iMode = 0);
    RvUI_Window_EditTable(const RvUI_Window_EditTable& kOther);
    ~RvUI_Window_EditTable() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    KvUI_TableCtrl* GetListTable() const { return listTable; }
    int32_t GetTableMode() const { return tableMode; }
    void SetTableMode(int32_t iMode) { tableMode = iMode; }
    KvUI_ButtonGroupCtrl* GetButtonGroup(int iIndex) const
    {
        return iIndex == 0 || iIndex == 1 ? buttonGroups[iIndex].Get() : nullptr;
    }
    KvUI_LabelCtrl* GetTitleLabel() const { return titleLabel; }
    KvUI_LabelCtrl* GetNoteLabel() const { return noteLabel; }
    KvUI_IconCtrl* GetColumnIcon(int iIndex) const
    {
        return iIndex == 0 || iIndex == 1 ? columnIcons[iIndex].Get() : nullptr;
    }

private:
    GRef<KvUI_TableCtrl> listTable;
    int32_t tableMode;
    GRef<KvUI_ButtonGroupCtrl> buttonGroups[2];
    GRef<KvUI_LabelCtrl> titleLabel;
    GRef<KvUI_LabelCtrl> noteLabel;
    GRef<KvUI_IconCtrl> columnIcons[2];
};
