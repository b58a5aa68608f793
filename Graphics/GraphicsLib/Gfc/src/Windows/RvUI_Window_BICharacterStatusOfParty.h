#pragma once
// The party's status window (window 3): four member blocks, one per party row, of which the member count
// shows; the party information task fills them by control address, events 27 and 28 set the count and a
// block's highlight, and a click on a member row is posted as UI event 34 with the row.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_BICharacterStatusCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>
#include <map>

class RvUI_Window_BICharacterStatusOfParty : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_BICharacterStatusOfParty)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_BI_CHARACTER_STATUS_OF_PARTY;
    static constexpr int32_t ROW_COUNT = 4;
    static constexpr int32_t ROW_HEIGHT = 37;
    static constexpr int32_t ICON_COLUMN = 37;
    static constexpr int32_t EVENT_MEMBER_COUNT = 27;
    static constexpr int32_t EVENT_HIGHLIGHT = 28;
    static constexpr int32_t EVENT_ROW_CLICK = 34;
    static constexpr int32_t SOUND_SELECT = 1016;
    static constexpr int32_t IMAGE_MINIMIZE_ICON = 61002;
    static constexpr int32_t IMAGE_TOP_LINE = 62018;

    RvUI_Window_BICharacterStatusOfParty();
    RvUI_Window_BICharacterStatusOfParty(const RvUI_Window_BICharacterStatusOfParty& kOther);
    ~RvUI_Window_BICharacterStatusOfParty() override;

    bool HandleInput(GInputMessage& kInput) override;
    void BuildContents(int iArgument) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;
    // Resizes the window to its members' rows, keeping its position, then places the background.
    void UpdateBackgroundPlacement();

    void SetMemberCount(int32_t iCount);
    int32_t GetMemberCount() const { return memberCount; }
    // The block of a row key, or null.
    RvUI_BICharacterStatusCtrl* GetMemberStatusCtrl(int32_t iKey) const;
    // The member row under a point of the window: -1 on the icon column, the minimise button or outside.
    int32_t HitTestMemberRow(int32_t iX, int32_t iY);

    // Events 27 and 28 of the UI manager.
    static bool ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent);
    // Event 28 on a status block: the record's state when its flag asks for it; false without a record.
    static bool ApplyHighlightEvent(RvUI_BICharacterStatusCtrl* pkBlock, const KvUI_UIEvent* pkEvent);

protected:
    void HandleResize(int iWidth, int iHeight) override;

private:
    void SetHoveredRow(int32_t iRow);

    std::map<int32_t, GRef<RvUI_BICharacterStatusCtrl>> members;
    int32_t memberCount = 1;
    GRef<GImageCtrl> bottomLine;
    bool resizing = false;
};
