#pragma once
// The clan founding (type 109, "RvInterfaceClanBandTask"): while the own character executes the founding skill
// the task asks for the clan name, sends it with the skill (299), reports the server's result (488) and ends;
// a cancelled name or the skill's end cancels it. A character already in a clan is refused at once.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <string>

class RvTaskMessage;

class RvInterfaceClanBandTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_CLAN_BAND;
    static constexpr size_t NAME_BYTES = 48;
    static constexpr uint16_t FOUNDING_EFFECT_KIND = 304; // SkillData effect kind of the founding skill

    // From the 846 request of interface 37: the caster unit id (second parameter) and the skill byte (first value).
    explicit RvInterfaceClanBandTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceClanBandTask() override;
    static RvTask* Create(const RvTaskMessage* pkRequest);

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool IsSent() const { return sent != 0; }
    const std::string& GetName() const { return name; }

private:
    void CancelSkill() const;
    void OnName(int32_t iCancel, const char* pcText);
    void OnResult(int8_t cResult);
    void OnSkillNote(const RvTaskMessage& kMessage);

    int32_t casterUnitId = 0;
    uint8_t skillByte = 0;
    uint8_t sent = 0;
    std::string name;
};
