#pragma once
// The warp confirmation (window 454): a destination panel (captions, the destination's name and a detail line
// made from two numbers) or a message panel (a free message and a note), a picture and two answers. It centres
// itself and unselects both answers at every opening; an answer only marks itself and is reported, the task
// closes the dialog.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GString.h>

#include <cstddef>
#include <cstdint>

class RvUI_Window_YesNo_Warp : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_YesNo_Warp)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_YES_NO_WARP;
    static constexpr int WIDTH = 192;
    static constexpr int HEIGHT = 192;
    static constexpr size_t TEXT_UNITS = 766; // 765 characters and the terminator
    static constexpr int32_t TEXT_FIRST_ANSWER = 85000;
    static constexpr int32_t TEXT_SECOND_ANSWER = 85001;
    static constexpr int32_t TEXT_DESTINATION_CAPTION = 85100;
    static constexpr int32_t TEXT_QUESTION = 85101;
    static constexpr int32_t TEXT_NOTE = 85102;
    static constexpr int32_t TEXT_DETAIL_FORMAT = 85103;
    static constexpr int32_t IMAGE_HEADER = 62019;
    static constexpr uint32_t NAME_COLOR = 0xFF39FF33u;

    RvUI_Window_YesNo_Warp();
    RvUI_Window_YesNo_Warp(const RvUI_Window_YesNo_Warp& kOther);
    ~RvUI_Window_YesNo_Warp() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    // With neither a nor b -1 the destination panel with the text as the name and the detail line of a and b;
    // otherwise the message panel with the text.
    void SetMessage(const char* pcText, int32_t a, int32_t b);

    GImageCtrl* GetDestinationPanel() const { return destinationPanel; }
    GImageCtrl* GetMessagePanel() const { return messagePanel; }
    KvUI_LabelCtrl* GetDestinationLabel() const { return destinationLabel; }
    KvUI_LabelCtrl* GetDetailLabel() const { return detailLabel; }
    KvUI_LabelCtrl* GetMessageLabel() const { return messageLabel; }
    KvUI_ListBase* GetAnswer(int iIndex) const { return iIndex == 0 || iIndex == 1 ? answers[iIndex].Get() : nullptr; }

private:
    GRef<GImageCtrl> destinationPanel;
    GRef<GImageCtrl> messagePanel;
    GRef<KvUI_LabelCtrl> destinationLabel;
    GRef<KvUI_LabelCtrl> detailLabel;
    GRef<KvUI_LabelCtrl> messageLabel;
    GRef<KvUI_ListBase> answers[2];
};
