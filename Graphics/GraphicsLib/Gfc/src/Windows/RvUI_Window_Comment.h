#pragma once
// The short message to another player's board entry (window 298): a caption, a field of at most 100 characters
// on two lines, and a send and a cancel button. The window only collects the text; the board task that opened
// it reads it on the send button and decides what to send.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstddef>
#include <cstdint>

class RvUI_Window_Comment : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Comment)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_COMMENT;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 82;
    static constexpr int32_t TEXT_CAPTION = 93100;
    static constexpr int32_t TEXT_SEND = 93000;
    static constexpr int32_t TEXT_CANCEL = 19003;
    static constexpr int32_t MAX_CHARACTERS = 100;
    static constexpr int32_t MAX_LINES = 2;
    static constexpr size_t COMMENT_BYTES = 768; // with the terminator
    static constexpr uint32_t FIELD_COLOR = 0xF000253Cu;

    RvUI_Window_Comment();
    RvUI_Window_Comment(const RvUI_Window_Comment& kOther);
    ~RvUI_Window_Comment() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    // The field's text in UTF-8, cut between characters to the buffer; valid until the next call.
    const char* GetCommentUtf8();

    KvUI_EditCtrl* GetCommentEdit() const { return commentEdit; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }

private:
    void ReleaseControls();

    GRef<KvUI_EditCtrl> commentEdit;
    GRef<KvUI_ButtonCtrl> buttons[2];
    char comment[COMMENT_BYTES] = {};
};
