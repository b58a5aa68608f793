#pragma once
// The login process of the game scene (task type 14, registered "Login"): it answers the
// clock synchronisation with the ready request, asks for the partner when the own character
// arrives with one, and on each zone change posts the zone-entered messages (within the game through the zone
// change process, RvZoneChangeTask). It reads the
// game-server task's login status.
//
// The own character (222), the partner (224) and the zone change (244) arrive as messages
// whose classes belong to the unit and movement packets; the reader that the program installs
// (SetMessageReader) hands their values to the Take operations below. PopRequest runs when the zone's data has loaded; the
// first one of a login also restores the saved window layout.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvLoginTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_LOGIN;
    static constexpr const char* TASK_NAME = "Login";
    static constexpr int LOG_CHANNEL = 14;
    static constexpr int32_t GAMESV_TYPE_ID = RV_TASK_TYPE_GAMESV_NETWORK;

    enum LoginState
    {
        STATE_PENDING = 0,
        STATE_DONE = 1,
        STATE_FAILED = -1,
    };

    RvLoginTask();
    ~RvLoginTask() override;

    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // Reads 222, 224 and 244 into the Take operations; false for a message it does not know.
    typedef bool (*MessageReader)(RvLoginTask& kTask, const RvTaskMessage& kMessage);
    static void SetMessageReader(MessageReader pfnReader);

    // 222: the own character; a partner object id above 0 asks for the partner (181).
    void TakeOwnCharacter(int32_t iUnitId, int64_t llPartnerObjectId);
    // 224: the partner arrived.
    void TakePartner(int32_t iUnitId);
    // 244: the zone changed: 180 and 206 are posted, and the zone change 26 (zone id, second value): at once on
    // the way into the field (the pop follows the zone's data, 28), or, once the player is in the field, by a zone
    // change process started here (RvZoneChangeTask), which also pops the player in the new zone.
    void TakeZoneChange(int32_t iZoneId, int32_t iZoneValue, float fX, float fY, float fDirection);
    // The zone's data has loaded: 178 with the own unit id, and 179 for a partner that arrived (at the zone
    // change's position and direction); then, once per field entry, the saved window layout is read, and the
    // field-entry messages go out: 36 to the camera control, 27, the fade-in 31, the zone name 34 and 812.
    void PopRequest();
    bool IsWindowLayoutLoaded() const { return m_bLayoutLoaded; }

    int GetLoginState() const { return m_iLoginState; }
    // The last status read from the game-server task (0 while there is none).
    int GetLoginStatus() const { return m_iLoginStatus; }
    int32_t GetOwnUnitId() const { return m_iOwnUnitId; }
    int32_t GetPartnerUnitId() const { return m_iPartnerUnitId; }
    int32_t GetZoneId() const { return m_iZoneId; }
    int32_t GetZoneValue() const { return m_iZoneValue; }

private:
    void Post(RvTaskMessage* pkMessage);

    int m_iLoginState;
    int m_iLoginStatus;
    int32_t m_iOwnUnitId;
    int32_t m_iPartnerUnitId;
    bool m_bPartnerArrived;
    bool m_bLayoutLoaded;
    bool m_bPopPending; // a zone change came: the pop follows when the zone's data has loaded (28)
    bool m_bInField;    // the player has appeared in a zone: further zone changes go through RvZoneChangeTask
    int32_t m_iZoneId;
    int32_t m_iZoneValue;
    float m_fX;
    float m_fY;
    float m_fDirection;
};

// Registers the login (14) and logout (173) processes with the task factory.
void RegisterLoginTasks();
