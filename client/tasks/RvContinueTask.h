#pragma once
// The "continue" screen after the player character has fallen (type 53): the ways to get up again in window
// 101 with their prices, a confirmation through the yes/no dialog, and the chosen way sent to the server
// (message 184). The server's status change (249) and the zone change (26) close it.

#include "client/app/RvTaskMessage.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <string>

class RvPlayerData;
class RvTaskMessage;
class RvUnitStatus;

class RvContinueTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_CONTINUE;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_EDIT_TABLE_2;
    static constexpr int ROW_COUNT = 5;
    static constexpr int LOG_CHANNEL = 13;
    static constexpr int32_t ZONE_KIND_DUNGEON = 4;
    static constexpr int32_t ITEM_REVIVAL = 101;
    static constexpr uint32_t EFFECT_HALF_PRICE = 193;
    static constexpr uint32_t ROW_STYLE_MASK = 0x7000;
    static constexpr size_t ROW_TEXT_UNITS = 64;
    static constexpr size_t QUESTION_BYTES = 1536;
    static constexpr int32_t SHOW_AUTO = 0;
    static constexpr int32_t SHOW_CLOSE = 1;
    static constexpr int32_t SHOW_OPEN = 2;

    explicit RvContinueTask(int32_t iShowAtOnce = 0);
    explicit RvContinueTask(const RvTaskMessage* pkRequest);
    ~RvContinueTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Price of way 0, 1 or 2 (other ways 0); -1 without the player information, status or data.
    int32_t GetPrice(int32_t iWay) const;
    // The price of a way for a level byte (signed), status effect 193, the price-halving byte and the two
    // amounts of the status block.
    static int32_t CalcPrice(int32_t iWay, int8_t cLevel, bool bHalfPriceEffect, uint8_t ucHalving, int32_t iBase,
                             int32_t iCap);
    // HP after getting up: max(1, trunc(maxHp x 0.3)).
    static int32_t GetRevivalHp(int16_t sMaxHp);
    // Whether the row may be chosen now.
    bool IsRowUsable(int32_t iRow) const;
    void DrawRows();
    void ShowWindow(int32_t iMode);
    // True when the choice was taken.
    bool ChooseRow(int32_t iRow);

    int32_t page = 4;
    uint8_t armed = 1;
    int32_t chosen = -1;
    uint8_t zoneReady = 1;
    uint8_t closeOnZone = 0;
    int32_t window = 0;
    uint8_t restorePending = 0;
    uint32_t rowStyle[2] = {0, 0};
    int32_t sound = -1;

protected:
    // The player's unit id (false without the player information task), status block and private data; the
    // current zone's kind byte (-1 without the tables or the zone).
    virtual bool OwnUnitId(int32_t& iUnitId) const;
    virtual const RvUnitStatus* OwnStatus() const;
    virtual const RvPlayerData* OwnData() const;
    virtual int32_t ZoneKind() const;

private:
    void CloseScreen();
    void EndDialog();
    void EnsureRows();
    void SendWay(int32_t iCode) const;
    bool HasRevivalItem() const;
    void AnswerDialog(int32_t iAnswer);
    void OnStatusChange(int32_t iUnitId, int32_t iChange);
};
