/*
 * Turns the messages that pass through the real task manager into lines of text that a test can
 * compare. A test registers probe tasks, posts messages or works the interface, ticks the manager
 * and then takes the log. The probes write into one vector owned by the fixture, so the order of
 * the lines is the order in which messages reached them. Windows are opened under the class name
 * the interface manager gives for their id, with a test class standing behind that name.
 */
#pragma once
// The UI manager on the kit's test host with the real task manager, and probe tasks that record,
// for every task type, the messages that reach it.

#include "client/app/RvTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvGameSessionMessages.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/RvInterfaceMessages.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace talveri::test {

// One line per delivered message: "type:code(p1,p2)" and the payload of the interface classes.
inline std::string DescribeMessage(const RvTaskMessage& k)
{
    std::string s =
        std::to_string(k.GetCode()) + "(" + std::to_string(k.GetParam1()) + "," + std::to_string(k.GetParam2()) + ")";
    // The opening bracket already gives the text a length of 1, so the size check leaves out the
    // comma before the first value: 3 and 4 become "[3,4]".
    auto List = [](std::initializer_list<long long> kValues) {
        std::string r = "[";
        for (long long v : kValues)
            r += (r.size() > 1 ? "," : "") + std::to_string(v);
        return r + "]";
    };
    // The first cast that succeeds decides the payload, so a class derived from another one in
    // this chain has to be tested before its base. A message that matches none keeps just its code
    // and parameters, such as "19(20,0)".
    if (const auto* p = dynamic_cast<const RvTaskMessage956*>(&k))
        s += List({p->GetTargetKind(), p->GetButton(), p->GetAction(), p->GetSourceWord(0), p->GetSourceWord(1),
                   p->GetSourceWord(2), p->GetSourceWord(3), p->GetSourceWord(4), p->GetSourceWord(5),
                   p->GetSourceWord(6), p->GetSourceWord(7), p->GetTargetIconWindowHandle(), p->GetTargetIconSubId(),
                   p->GetTargetIconMainIndex(), p->GetTargetWindowHandle()});
    else if (const auto* p = dynamic_cast<const RvTaskMessage957*>(&k))
        s += List({p->GetWindowHandle(), p->GetSubId(), p->GetMainIndex(), p->GetSubIndex()});
    else if (const auto* p = dynamic_cast<const RvGenericEventMessage*>(&k))
        s += List({p->GetWord(0), p->GetWord(1), p->GetWord(2), p->GetWord(3), p->GetWord(4), p->GetWord(5),
                   p->GetWord(6), p->GetWord(7), p->GetWord(8), p->GetWord(9)});
    else if (const auto* p = dynamic_cast<const RvTaskMessage3Int*>(&k))
        s += List({p->GetWord(0), p->GetWord(1), p->GetWord(2)});
    else if (const auto* p = dynamic_cast<const RvTaskMessage2Int*>(&k))
        s += List({p->GetWord(), p->GetFlag()});
    else if (const auto* p = dynamic_cast<const RvTaskMessage1Int*>(&k))
        s += List({p->GetWord()});
    else if (const auto* p = dynamic_cast<const RvProcRequestMessage*>(&k))
        s += List({p->GetValue(0), p->GetValue(1), p->GetValue(2)});
    else if (const auto* p = dynamic_cast<const RvChatSendMessage*>(&k))
        s += "{" + std::to_string(p->GetKind()) + "," + p->GetText() + "," + p->GetTarget() + "," +
             std::to_string(p->GetGroupId()) + "}";
    else if (const auto* p = dynamic_cast<const RvTaskMessage40*>(&k))
        s += "{" + std::string(p->GetText()) + "," + std::to_string(p->GetCategory()) + "}";
    else if (const auto* p = dynamic_cast<const RvTwoTextTaskMessage*>(&k))
        s += "{" + std::to_string(p->GetWord()) + "," + p->GetText1() + "," + p->GetText2() + "}";
    return s;
}

// Logs a message addressed to its own type under that number, and one with target type 0 as "all:"
// if it was chosen for that.
class ProbeTask : public RvTask
{
public:
    ProbeTask(int32_t iType, std::vector<std::string>* pkLog, bool bAll) : m_pkLog(pkLog), m_bAll(bAll)
    {
        SetTypeId(iType);
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (pkMessage->GetTargetType() == GetTypeId())
            m_pkLog->push_back(std::to_string(GetTypeId()) + ":" + DescribeMessage(*pkMessage));
        else if (pkMessage->GetTargetType() == 0 && m_bAll)
            m_pkLog->push_back("all:" + DescribeMessage(*pkMessage));
        // The answer is the same whether or not the message was logged.
        return true;
    }

private:
    // Not owned: the vector has to outlive the probe.
    std::vector<std::string>* m_pkLog;
    bool m_bAll;
};

class InterfaceTest : public ui_test::UiTest
{
protected:
    static constexpr int32_t PROBE_ORDER = 500;

    void SetUp() override
    {
        ui_test::UiTest::SetUp();
        StartUi();
        m_pkManager = RvTaskManager::GetInstance();
        m_pkManager->SetActive(true);
    }
    void TearDown() override
    {
        // Shut down before the base fixture is torn down, while the log the probes point to still
        // exists.
        m_pkManager->Shutdown();
        ui_test::UiTest::TearDown();
    }
    // Probes for every type from 1 to 199 but the ones given; the first also logs messages for all.
    void AddProbes(std::set<int32_t> kSkip)
    {
        // Stays true until one probe is registered, so a message for all gives one line instead of
        // one per probe. With type 1 skipped, type 2 takes that role.
        bool bAll = true;
        for (int32_t iType = 1; iType < 200; ++iType) {
            if (kSkip.count(iType))
                continue;
            // The order value rises with the type: the probe of type 7 gets 507.
            m_pkManager->RegisterTask(new ProbeTask(iType, &m_kLog, bAll), "Probe", PROBE_ORDER + iType, 0.0f, true,
                                      true);
            bAll = false;
        }
    }
    void Tick(float fSeconds = 0.1f)
    {
        // The manager is given the running total, not the step: two default ticks from the start
        // pass about 0.1 and then 0.2.
        m_fTime += fSeconds;
        m_pkManager->Tick(m_fTime);
    }
    // The window of the id, created on first use with a test window class under the id's class name.
    int32_t OpenWindow(int32_t iWindowId)
    {
        // A handle of 0 means that the window does not exist yet.
        int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
        if (iHandle != 0)
            return iHandle;
        RegisterWindowClassOf(iWindowId);
        return RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
    }
    // A test window class under the id's class name, so that the factory can make the window.
    void RegisterWindowClassOf(int32_t iWindowId)
    {
        int32_t iArgument = -1;
        const char* pcClass = RvUI_InterfaceManager::GetWindowClassName(iWindowId, &iArgument);
        // Ids that share a class name register it once per fixture; an id without a class name
        // registers nothing.
        if (pcClass && !m_kClasses.count(pcClass)) {
            m_kClasses.insert(pcClass);
            RegisterClass<0>(pcClass);
        }
    }
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> k;
        // The swap empties the log but leaves the vector itself in place, so the probes' pointers
        // stay valid and the next call returns just what came after this one.
        k.swap(m_kLog);
        return k;
    }

    RvTaskManager* m_pkManager = nullptr;
    std::vector<std::string> m_kLog;
    float m_fTime = 0.0f;

private:
    std::set<std::string> m_kClasses;
};

} // namespace talveri::test
