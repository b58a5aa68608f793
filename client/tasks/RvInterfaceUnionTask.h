#pragma once
// The two-way fusion task at a fusion NPC (type 92, "InterfaceUnion"): the player's own partner devils set against
// each other in the fusion window (270), every pair predicted by the fusion calculator; a chosen pair is previewed
// full screen (272), then confirmed (271) and sent to the server (request 201), whose reply (277) starts the
// fusion scene or shows the NPC's refusal. The partner devil view (type 51) shows its preview devil as source 2.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/records/FusionPreviewRecord.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvUnionSceneStage.h"
#include "client/graphics/KvUnionViewStage.h"
#include "client/tasks/UnionCalculator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RvTaskMessage;

class RvInterfaceUnionTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_UNION;
    static constexpr const char* TASK_NAME = "InterfaceUnion";
    static constexpr int32_t UNION_WINDOW = RV_WINDOW_UNION;
    static constexpr int32_t CONFIRM_WINDOW = RV_WINDOW_UNION_CONFIRM;
    static constexpr int32_t PREVIEW_WINDOW = RV_WINDOW_UNION_PREVIEW;
    static constexpr int32_t BALLOON_WINDOW = RV_WINDOW_SPEECH_BALLOON;
    static constexpr int SIZE = 10;
    static constexpr uint32_t DETAIL_RETRY_MS = 5000;
    static constexpr int32_t REFUSAL_MESSAGE = 40114;
    static constexpr int32_t TEXT_COST = 26230;
    static constexpr int32_t TEXT_RATE = 26231;
    static constexpr int32_t TEXT_NO_MONEY = 26232;
    static constexpr int32_t TEXT_NO_LEVEL = 26233;
    static constexpr int32_t TEXT_NOT_ALLOWED = 26235;

    enum Flag : uint8_t
    {
        WAITING_DETAILS = 0x01,
        TABLE_BUILT = 0x02,
        CONFIRM_SHOWN = 0x04,
        PREVIEW_SHOWN = 0x08,
        FADE_PENDING = 0x10,
        SCENE_RUNNING = 0x20,
        END_ON_INPUT = 0x40,
        PREVIEW_NOT_POSSIBLE = 0x80,
    };

    // One usable own devil; the window reads the first part.
    struct SourceEntry
    {
        UnionSourceDevil view;
        uint8_t slot = 0;
        uint16_t loyalty = 0;
        int32_t devilId = -1;
        int32_t modelId = 0;
        int32_t skills[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    };
    struct ResultCell
    {
        UnionResultCell view;
        int32_t resultDevilId = -1;
        int32_t resultModelId = 0;
        int32_t cost = -1;
        int32_t successRate = -1;
        int32_t status = -1;
        double loyaltyBonus = 0.0;
        int16_t alignment = 0;
        std::string name;
        std::shared_ptr<const FusionPreviewRecord> preview;
        RvUnitDataPtr previewUnit;
    };

    // The NPC id is the first value of the request that opens the task.
    explicit RvInterfaceUnionTask(const RvTaskMessage* pkRequest = nullptr);
    ~RvInterfaceUnionTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetNpcId() const { return npcId; }
    KvUnionSceneStage* GetSceneStage() const { return scene.get(); }
    KvUnionViewStage* GetViewStage() const { return modelView.get(); }
    bool IsSceneRunning() const { return sceneRunning; }
    uint8_t GetFlags() const { return flags; }
    int GetSourceCount() const { return static_cast<int>(sources.size()); }
    const SourceEntry& GetSource(int i) const { return sources[static_cast<size_t>(i)]; }
    const ResultCell& GetCell(int i, int j) const { return cells[i][j]; }
    int8_t GetChosenRow() const { return chosenRow; }
    int8_t GetChosenColumn() const { return chosenColumn; }
    // The devil the partner devil view shows for source 2.
    RvUnitData* GetDetailUnit() const { return detailUnit.Get(); }
    const UnionCalculator& GetCalculator() const { return calculator; }

private:
    bool WaitForDetails();
    void OpenUnionWindow(bool bRebuild);
    bool BuildTable();
    void FillCell(ResultCell& kCell);
    void EmptyCell(ResultCell& kCell, int32_t iStatus);
    void OnSelect(int iRow, int iColumn);
    bool OnFadeOut();
    bool FillPreview();
    void LeavePreviewOnInput();
    void FillConfirmation();
    void OnConfirm(int iChoice);
    bool OnFusionReply(int32_t iCode, int32_t iDevilId);
    void CheckSceneEnd();
    void SwitchNpc(bool bShown);
    void OnModeButton(int iButton);
    void ShowNpcMessage(int32_t iMessageId);
    void ReleasePreviews();
    void CloseWindow(int32_t iWindowId);
    void CloseSideViews();
    void CloseBalloon();
    void PostToProc(RvTaskMessage* pkMessage);
    void PostToDetailView(int32_t iParam1, int32_t iParam2);
    bool TaskRuns(int32_t iType) const;
    void EndSelf();

    int32_t npcId = 0;
    UnionCalculator calculator;
    std::vector<SourceEntry> sources;
    ResultCell cells[SIZE][SIZE];
    int8_t currentRow = -1;
    int8_t currentColumn = -1;
    int8_t previousRow = -1;
    int8_t previousColumn = -1;
    int8_t chosenRow = -1;
    int8_t chosenColumn = -1;
    uint32_t requestTimes[SIZE] = {};
    uint8_t flags = 0;
    uint8_t fadePurpose = 0;
    int32_t replyCode = 0;
    int32_t replyDevilId = -1;
    int32_t balloonHandle = 0;
    bool balloonShown = false;
    bool ended = false;
    RvUnitDataPtr detailUnit;
    std::unique_ptr<KvUnionViewStage> modelView;
    bool modelViewReady = false;
    std::unique_ptr<KvUnionSceneStage> scene;
    bool sceneSetUp = false;
    bool previewBars = false; // the preview brought the letterbox in
    bool sceneRunning = false;
};
