#pragma once
// The player request notices (type 63, a standing task of the game scene): the server's notices about requests
// between players (by name, trade, offers with a text, skills cast on another player). It decides whether the
// player can be asked, shows the system messages, asks through the wide yes/no dialog and sends the answer
// back. The one request that may be pending is kept in the player's data; a second one is refused busy.

#include "client/app/RvTask.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

class RvPlayerData;
class RvTaskMessage;
class RvUnitStatus;

class RvInterfaceSystemNoticeTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SYSTEM_NOTICE;
    static constexpr int32_t DIALOG_TYPE = RV_TASK_TYPE_INTERFACE_YES_NO_WIDE;
    static constexpr int32_t DIALOG_INTERFACE = RV_INTERFACE_YES_NO_WIDE;
    static constexpr int32_t ENCHANT_TYPE = RV_TASK_TYPE_INTERFACE_ENCHANT;
    static constexpr int32_t TRADE_TYPE = RV_TASK_TYPE_INTERFACE_TRADE;
    static constexpr uint8_t STATE_CANNOT_ACT = 6;
    static constexpr size_t NAME_TEXT_BYTES = 384;
    static constexpr size_t OFFER_TEXT_BYTES = 768;
    static constexpr size_t CHAT_NAME_BYTES = 128;
    static constexpr int32_t SKILL_NEEDS_PARTNER = 5721;
    static constexpr size_t LIST_LIMIT = 100;

    RvInterfaceSystemNoticeTask();
    ~RvInterfaceSystemNoticeTask() override;

    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // No request pending, the player able to act and no event scene playing.
    bool CanAsk() const;

    int32_t requestId = 0;
    int32_t offerValue = 0;
    int32_t offerValue2 = 0;
    std::string offerText;
    int32_t skillId = 0;
    int32_t notifyTaskType = 0;
    int32_t unionPartnerId = -1;

protected:
    // The player's unit id (false without the player information task), private data and status; another
    // unit's status (null when the unit manager does not know it); whether an event scene plays; the own
    // partner devil's state byte (-1 when none is out).
    virtual bool OwnUnitId(int32_t& iUnitId) const;
    virtual RvPlayerData* OwnData() const;
    virtual const RvUnitStatus* OwnStatus() const;
    virtual const RvUnitStatus* UnitStatus(int32_t iUnitId) const;
    virtual bool EventPlaying() const;
    virtual int32_t PartnerState() const;
    // A system message (the message table's text with the arguments) and a chat line.
    virtual void ShowSystemMessage(int32_t iId, const char* pcText1, const char* pcText2) const;
    virtual void ShowChat(const std::string& kText, int32_t iCategory) const;

private:
    bool DialogOpen() const;
    void Ask(int32_t iFirstText, int32_t iSecondText, int32_t iReply, size_t stBytes, const char* pcArg1,
             const char* pcArg2 = nullptr, const char* pcArg3 = nullptr);
    void AskWithFormat(const std::string& kFormat, int32_t iReply, size_t stBytes, const char* pcArg1,
                       const char* pcArg2, const char* pcArg3);
    void Withdraw(int32_t iReply) const;
    void Answer(RvTaskMessage* pkMessage) const;
    void Message(int32_t iId, const char* pcText1 = nullptr, const char* pcText2 = nullptr) const;
    void Notify(int32_t iTaskType, uint32_t uiCode) const;
    void Chat(int32_t iTextId, const char* pcArgument = nullptr, int32_t iCategory = 1) const;
    std::string OwnName() const;
    std::string SkillText() const;

    void OnNamedRequest3(const RvTaskMessage& kMessage);
    void OnAnswer914(int32_t iAnswer);
    void OnResult342(const RvTaskMessage& kMessage);
    void OnNamedRequest(const RvTaskMessage& kMessage, bool bSecondKind);
    void OnAnswer915(int32_t iAnswer, bool bSecondKind);
    void OnResultCode(uint32_t uiCode, uint16_t usResult);
    void OnWithdrawn(const RvTaskMessage& kMessage);
    void OnCancelled();
    void OnTrade(const RvTaskMessage& kMessage);
    void OnOffer(const RvTaskMessage& kMessage);
    void OnSkill(const RvTaskMessage& kMessage);
    void ShowSkillError(int32_t iResult) const;
    void ClearSkillRequest(RvPlayerData& kData);
    void OnFusionLeft(int32_t iUnitId);
};
