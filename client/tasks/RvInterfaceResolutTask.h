#pragma once
// Item resolution (type 159, "RvInterfaceResolut"): a resolution tool breaks an item of the bag down into
// materials. The task lists the items the tool can break down in window 358 with the materials each can give and
// their chances, keeps the material tank open beside it in its view-only mode, asks for confirmation (warning
// when the yield would overflow the tank), sends the request (740) and shows the materials obtained in window
// 359. Started by a skill action (its byte goes back with 295 or 296); every ending goes through Finish.

#include "Graphics/GraphicsLib/Gfc/src/Windows/MaterialLineView.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Resolut.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"

#include <cstdint>
#include <vector>

class RvTaskMessage;

// A material a candidate can give (or a result gave), with the line the windows show.
struct ResolutOutputEntry
{
    int32_t itemId = 0;
    MaterialLineView line;
};

// One item of the bag the tool can break down.
struct ResolutCandidate
{
    static constexpr size_t NAME_SIZE = 64;
    static constexpr int OUTPUTS = 8;
    int32_t slotKey = 0;
    int32_t itemId = 0;
    int64_t serial = 0;
    char name[NAME_SIZE] = {};
    ResolutOutputEntry outputs[OUTPUTS];
    ResolutIconView iconView;
};

class RvInterfaceResolutTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_RESOLUT;
    static constexpr int32_t TANK_TYPE = RV_TASK_TYPE_INTERFACE_TANK;
    static constexpr int32_t SCREEN_MODE = 6;
    static constexpr uint32_t FLAG_END_REQUESTED = 0x01;
    static constexpr uint32_t FLAG_WAITING = 0x02;
    static constexpr uint32_t FLAG_TANK_BEFORE = 0x04;
    static constexpr uint32_t FLAG_ENDED_AT_START = 0x08;
    static constexpr uint32_t FLAG_MODE_EVENT = 0x10;
    static constexpr uint32_t FLAG_MODE_GATHERING = 0x20;
    static constexpr uint32_t MSG_RESULT = 763;
    static constexpr uint32_t MSG_CONFIRM_ANSWER = 947;
    static constexpr uint32_t MSG_SELECT_CLOSE = RvTaskMessage956::CODE;
    static constexpr uint32_t MSG_SELECT_BUTTON = RvTaskMessage957::CODE;
    static constexpr uint32_t MSG_SELECT_ICON = 979;
    static constexpr uint32_t MSG_RESULT_CLOSE = 983;
    static constexpr uint32_t MSG_RESULT_BUTTON = 984;
    static constexpr int32_t TEXT_CONFIRM = 33020;
    static constexpr int32_t TEXT_CONFIRM_OVERFLOW = 33021;
    static constexpr int32_t TEXT_FAILED_19 = 33022;
    static constexpr int32_t TEXT_FAILED_1 = 33023;
    static constexpr int32_t TEXT_PENDING_REQUEST = 33024;
    static constexpr int32_t SYSTEM_NOT_ALLOWED = 965;
    static constexpr int32_t SYSTEM_NOTHING = 966;
    static constexpr int32_t SYSTEM_FAILED_6 = 968;
    static constexpr int32_t SYSTEM_OBTAINED = 971;
    static constexpr int32_t SYSTEM_OBTAINED_NONE = 972;

    RvInterfaceResolutTask(uint8_t ucActionByte, int32_t iToolItemId, int32_t iSerialLow, int32_t iSerialHigh);
    // From the 846 request of interface 90 (the skill's: action byte, skill, the tool's ItemData record, serial).
    explicit RvInterfaceResolutTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceResolutTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    uint32_t GetFlags() const { return flags; }
    int32_t GetSelectedIndex() const { return selectedIndex; }
    int64_t GetToolSerial() const { return toolSerial; }
    int64_t GetTargetSerial() const { return targetSerial; }
    const std::vector<ResolutCandidate>& GetCandidates() const { return candidates; }
    const std::vector<ResolutOutputEntry>& GetOutputs() const { return outputs; }
    bool IsInputPaused() const { return inputPaused; }

private:
    bool IsToolUsable();
    bool BuildCandidates();
    bool BuildToolView();
    bool OpenSelectWindow();
    void CloseSelectWindow();
    bool OpenResultWindow();
    void CloseResultWindow();
    bool PrepareTankWindow();
    bool BuildSelectedOutputs();
    bool SendRequest();
    void Finish();
    void SetInputPaused(bool bPaused);
    bool IsActionBlocked(bool bWarn);
    void SetScreenMode(bool bHeld);
    void Confirm();
    void OnConfirmAnswer(int32_t iAnswer);
    void OnResult(const RvTaskMessage& kMessage);
    void OnSkillAction(const RvTaskMessage& kMessage);
    void OnIconSelected(const RvTaskMessage& kMessage);
    RvUI_Window_Resolut* SelectWindow() const;
    RvUI_Window_Resolut* ResultWindow() const;
    std::vector<MaterialLineView> OutputLines() const;

    int32_t selectHandle = 0;
    int32_t resultHandle = 0;
    uint8_t actionByte;
    int32_t toolItemId;
    int64_t toolSerial;
    int64_t targetSerial = 0;
    char targetName[ResolutCandidate::NAME_SIZE] = {};
    uint16_t resultNumber = 0;
    std::vector<ResolutCandidate> candidates;
    std::vector<ResolutOutputEntry> outputs;
    ResolutIconView toolView;
    int32_t selectedIndex = -1;
    bool inputPaused = false;
    uint32_t flags = 0;
    bool resultShown = false;
};
