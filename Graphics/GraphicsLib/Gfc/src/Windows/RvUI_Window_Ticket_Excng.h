#pragma once
// The exchange ticket's list of bundles (window 372, 261 x 218): the ticket's icon and the bundle kind at the top,
// ten option rows (name as caption, contents as balloon text) and OK / cancel on the bottom bar. A pressed row is
// highlighted and enables OK. While the confirmation window 373 is open over it, the window is dimmed and takes
// no input (SetDimmed, through the one current window 372).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>
#include <string>
#include <vector>

// One bundle as the list shows it.
struct ExchangeOptionText
{
    std::string name;        // UTF-8
    std::string description; // UTF-8, one line per content
};

class RvUI_Window_Ticket_Excng : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Ticket_Excng)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TICKET_EXCNG;
    static constexpr int WIDTH = 261;
    static constexpr int HEIGHT = 218;
    static constexpr int ROWS = 10;
    static constexpr int ROW_TOP = 40;
    static constexpr int ROW_HEIGHT = 16;
    static constexpr int32_t IMAGE_ICON_FRAME = 62436;
    static constexpr int32_t IMAGE_BOTTOM_BAR = 62031;
    static constexpr int32_t TEXT_OK = 12000;
    static constexpr int32_t TEXT_CANCEL = 12001;
    static constexpr int32_t TEXT_MODE = 12100; // + bundle kind
    static constexpr int32_t COMMAND_OK = 0;
    static constexpr int32_t COMMAND_CANCEL = 1;
    static constexpr int32_t KIND_BUTTON = 0;
    static constexpr int32_t KIND_ROW = 1;
    static constexpr size_t TEXT_UNITS = 3072;

    RvUI_Window_Ticket_Excng();
    RvUI_Window_Ticket_Excng(const RvUI_Window_Ticket_Excng& kOther);
    ~RvUI_Window_Ticket_Excng() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    void SetOptions(const std::vector<ExchangeOptionText>& kOptions);
    void SetTicket(int32_t iIconId, const char* pcUtf8);
    void SetMode(int32_t iMode);
    // Dimmed and without input while the confirmation is open; acts on the current window 372.
    static void SetDimmed(bool bDimmed);
    static RvUI_Window_Ticket_Excng* GetCurrent() { return current; }

    const std::vector<ExchangeOptionText>& GetOptions() const { return options; }
    int32_t GetHighlighted() const { return highlighted; }
    KvUI_ImgButtonCtrl* GetRow(int i) const { return i >= 0 && i < ROWS ? rows[i].Get() : nullptr; }
    KvUI_ButtonCtrl* GetOkButton() const { return okButton; }
    KvUI_ImgButtonCtrl* GetTicketButton() const { return ticketButton; }
    KvUI_LabelCtrl* GetModeLabel() const { return modeLabel; }
    GImageCtrl* GetOverlay() const { return overlay; }

private:
    void Highlight(int32_t iRow);
    void EnableOk(bool bEnable);

    static RvUI_Window_Ticket_Excng* current;

    std::vector<ExchangeOptionText> options;
    int32_t highlighted = -1;
    GRef<KvUI_ImgButtonCtrl> rows[ROWS];
    GRef<GImageCtrl> overlay;
    GRef<KvUI_LabelCtrl> modeLabel;
    GRef<KvUI_ImgButtonCtrl> ticketButton;
    GRef<KvUI_ButtonCtrl> okButton;
};
