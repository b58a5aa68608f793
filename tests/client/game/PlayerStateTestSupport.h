#pragma once
// A task world for the player-state tasks: a real task manager ticked on a clock the test
// moves, a player information double holding the own player's data, and a probe that keeps
// a description of every message the task under test posts.

#include "client/app/RvTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvPlayerData.h"

#include <functional>
#include <string>
#include <vector>

namespace talveri::test {

class PlayerInfoProbe : public RvTask, public RvPlayerInfoAccess
{
public:
    PlayerInfoProbe() : m_spData(new RvPlayerData)
    {
        SetTypeId(RV_TASK_TYPE_PLAYER_INFO);
        SetName("PlayerInfo");
    }
    int32_t GetPlayerUnitId() const override { return m_iUnitId; }
    NiPoint3 GetPlayerPosition() const override { return NiPoint3(0.0f, 0.0f, 0.0f); }
    NiPoint3 GetPlayerFacing() const override { return NiPoint3(0.0f, 1.0f, 0.0f); }
    RvPlayerData* GetPlayerData() const override { return m_bHasData ? m_spData.Get() : nullptr; }
    const char* GetPlayerName() const override { return m_kName.c_str(); }

    int32_t m_iUnitId = 55;
    bool m_bHasData = true;
    std::string m_kName = "Own";
    RvPlayerDataPtr m_spData;
};

// Keeps, for every message that one sender posted, the text its describer gives (the code
// alone by default); messages of other senders are left out.
class PostProbe : public RvTask
{
public:
    typedef std::function<std::string(const RvTaskMessage&)> Describer;

    explicit PostProbe(Describer kDescribe = Describer()) : m_kDescribe(std::move(kDescribe))
    {
        SetTypeId(4711);
        SetName("PostProbe");
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (m_iSender != 0 && pkMessage->GetSender() != m_iSender)
            return true;
        std::string kText = m_kDescribe ? m_kDescribe(*pkMessage) : std::string();
        m_kSeen.push_back(kText.empty() ? std::to_string(pkMessage->GetCode()) : kText);
        return true;
    }
    // What was seen since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> kSeen;
        kSeen.swap(m_kSeen);
        return kSeen;
    }

    int32_t m_iSender = 0;
    Describer m_kDescribe;
    std::vector<std::string> m_kSeen;
};

class PlayerStateWorld
{
public:
    PlayerStateWorld()
    {
        m_kManager.SetActive(true);
        m_pkPlayer = new PlayerInfoProbe;
        m_kManager.RegisterTask(m_pkPlayer, "PlayerInfo", 8, 0.0f, true, true);
    }
    ~PlayerStateWorld() { m_kManager.Shutdown(); }

    // Registers the task under test as the game process manager does (not started at once)
    // and the probe that watches its posts, and lets one tick start them.
    void Start(RvTask* pkTask, const char* pcName, int32_t iRunOrder, PostProbe::Describer kDescribe)
    {
        m_iSerial = m_kManager.RegisterTask(pkTask, pcName, iRunOrder, 0.0f, true, false);
        m_pkProbe = new PostProbe(std::move(kDescribe));
        m_pkProbe->m_iSender = m_iSerial;
        m_kManager.RegisterTask(m_pkProbe, "PostProbe", 1000, 0.0f, true, true);
        Tick(0.0f);
        Tick(0.0f);
    }
    void Tick(float fSeconds)
    {
        m_fTime += fSeconds;
        m_kManager.Tick(m_fTime);
    }
    // Posts a message to every task as the network handlers do; one tick delivers it, and
    // a few more let what the task does next reach the probe.
    std::vector<std::string> Post(RvTaskMessage* pkMessage, float fSeconds = 0.0f)
    {
        m_kManager.PostMessage(pkMessage);
        return RunAfter(fSeconds);
    }
    std::vector<std::string> Post(uint32_t uiCode, int32_t iParam1 = 0, int32_t iParam2 = 0)
    {
        return Post(new RvTaskMessage(uiCode, iParam1, iParam2));
    }
    // Runs the tasks after the clock moved; what the task posted on that run.
    std::vector<std::string> RunAfter(float fSeconds)
    {
        Tick(fSeconds);
        for (int i = 0; i < SETTLE_TICKS; ++i)
            Tick(0.0f);
        return m_pkProbe->Take();
    }
    static constexpr int SETTLE_TICKS = 3;
    RvPlayerData& Data() { return *m_pkPlayer->m_spData; }

    RvTaskManager m_kManager;
    PlayerInfoProbe* m_pkPlayer = nullptr;
    PostProbe* m_pkProbe = nullptr;
    int32_t m_iSerial = 0;
    float m_fTime = 1.0f;
};

} // namespace talveri::test
