#pragma once
// The storage-ticket window (289 x 191): a header line and a caption over four selectable rows, the first three
// with the number of tickets of their kind the player holds. Window 277 (mode 0) and window 290 (mode 1) differ
// in their texts only; the bank tasks fill it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <cstdint>
#include <list>

class RvUI_Window_BankTicket : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_BankTicket)
    static constexpr int WIDTH = 289;
    static constexpr int HEIGHT = 191;
    static constexpr int ROWS = 4;
    static constexpr int32_t IMAGE_PICTURE = 62150;
    static constexpr int32_t TEXT_HEADER = 21109;
    static constexpr int32_t TEXT_NUMBER = 21110;

    explicit RvUI_Window_BankTicket(int32_t iMode = 0);
    RvUI_Window_BankTicket(const RvUI_Window_BankTicket& kOther);
    ~RvUI_Window_BankTicket() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;

    // The header from the header format and the value (its text, at most 187 bytes), and the numbers of rows 0-2
    // from the first three values; a list of fewer leaves the rows it lacks as they were.
    void SetTicketInfo(const char* pcHeaderValue, const std::list<int32_t>& kNumbers);

    int32_t GetMode() const { return mode; }
    KvUI_LabelCtrl* GetHeader() const { return header; }
    KvUI_ListBase* GetRow(int i) const { return i >= 0 && i < ROWS ? rows[i].Get() : nullptr; }
    KvUI_LabelCtrl* GetValue(int i) const { return i >= 0 && i < ROWS ? values[i].Get() : nullptr; }

private:
    GRef<KvUI_LabelCtrl> header;
    GRef<KvUI_ListBase> rows[ROWS];
    GRef<KvUI_LabelCtrl> values[ROWS];
    int32_t mode;
};
