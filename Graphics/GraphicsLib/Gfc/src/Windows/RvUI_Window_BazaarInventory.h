#pragma once
// The player's 50 inventory slots to place into the own bazaar (window 312), the bazaar's comment and the
// finish, place, clerk and close buttons. It continues the bazaar window 309 to the right.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Bazaar.h"

#include <cstdint>
#include <memory>

class RvUI_Window_BazaarInventory : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_BazaarInventory)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_BAZAAR_INVENTORY;
    static constexpr int SLOTS = 50;
    static constexpr int BUTTONS = 4;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 367;
    static constexpr size_t COMMENT_SIZE = 384;
    static constexpr int32_t TEXT_TITLE = 24100;
    static constexpr int32_t TEXT_COMMENT = 24101;
    static constexpr int32_t TEXT_BUTTONS = 24000;
    // SetButtons bits.
    static constexpr int32_t DISABLE_FINISH = 2;
    static constexpr int32_t DISABLE_CLOSE = 4;
    static constexpr int32_t DISABLE_CLERK = 8;
    static constexpr int32_t DISABLE_PLACE = 16;

    RvUI_Window_BazaarInventory();
    RvUI_Window_BazaarInventory(const RvUI_Window_BazaarInventory& kOther);
    ~RvUI_Window_BazaarInventory() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetSlots(const BazaarSlotView* pkSlots);
    void SetButtons(int32_t iFlags);
    // The edit's text as UTF-8 in the window's 384-byte buffer (terminated, cut at a whole character).
    const char* GetComment();
    void SetComment(const char* pcUtf8);

    KvUI_IconCtrl* GetSlot(int i) const { return i >= 0 && i < SLOTS ? slots[i].Get() : nullptr; }
    const KvUI_IconEventData* GetSlotRecord(int i) const { return i >= 0 && i < SLOTS ? records[i].get() : nullptr; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }
    KvUI_EditCtrl* GetCommentEdit() const { return commentEdit; }

private:
    GRef<KvUI_IconCtrl> slots[SLOTS];
    std::unique_ptr<KvUI_IconEventData> records[SLOTS];
    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
    GRef<KvUI_EditCtrl> commentEdit;
    char comment[COMMENT_SIZE] = {};
};
