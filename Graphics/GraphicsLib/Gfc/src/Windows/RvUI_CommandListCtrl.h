#pragma once
// The command page ("コマンド") of the own character's detail window: the basic commands in four titled icon
// tables (own actions, orders to the partner, communication, emotes) inside one scrolling area, with
// "キャンセル" and "使用". The page gives every command icon its picture, balloon help and reactions itself.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"

#include <array>
#include <cstdint>

class KvUI_ScrollPanelCtrl;
class KvUI_TableCtrl;

class RvUI_CommandListCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_CommandListCtrl)
    static constexpr int CONTROL_COUNT = 6;
    static constexpr int SECTIONS = 4;
    static constexpr int BUTTON_GROUP = 4;
    static constexpr int SCROLL_PANEL = 5;

    RvUI_CommandListCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1);
    RvUI_CommandListCtrl(const RvUI_CommandListCtrl& kOther);
    ~RvUI_CommandListCtrl() override;

    GCtrl* GetControl(int iIndex) const;
    // The table of a section 0-3, else null.
    KvUI_TableCtrl* GetTable(int32_t iSection) const;
    KvUI_ScrollPanelCtrl* GetScrollPanel() const;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    std::array<GRef<GObject>, CONTROL_COUNT> controls;
};
