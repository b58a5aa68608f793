#pragma once
// The event-choice window (window 207; 208 builds the same): a message at the top, one answer per row below
// it and a 64 x 64 picture in the top right corner; no title row and no buttons, a row click is the answer.
// It sizes itself to its message and answers at every opening and sits centred on the right half of the
// screen. The event-choice task fills it through control addresses (kind 11 the message, 4 the table, 5 a
// cell) before it opens it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>

class RvUI_Window_Response : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Response)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_RESPONSE_0;
    static constexpr int32_t IMAGE_PICTURE = 62150;
    static constexpr int32_t SOUND_KIND = 5;
    static constexpr int MESSAGE_COLUMNS = 60;
    static constexpr int MESSAGE_BAND = 68;
    static constexpr int MIN_WIDTH = 100;

    RvUI_Window_Response();
    RvUI_Window_Response(const RvUI_Window_Response& kOther);
    ~RvUI_Window_Response() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;
    // Fits the window to its message and rows and places it.
    void UpdateLayout();

    KvUI_TableCtrl* GetListTable() const { return listTable; }
    KvUI_EditCtrl* GetMessageText() const { return messageText; }
    GImageCtrl* GetPicture() const { return picture; }

    GRef<KvUI_TableCtrl> listTable;
    GRef<KvUI_EditCtrl> messageText;
    GRef<GImageCtrl> picture;
};

// Opens window 207 without owner.
int32_t OpenResponseWindow();
