#pragma once
// What a window test reads back, as typed records: the UI events a window posted, the task messages that
// reached the tasks (the interface-event task's among them), and the requests the protocol's senders sent.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskMessage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KvUI_UIEvent;

namespace window_test {

struct UiEventRecord
{
    int32_t iType = 0;
    std::string kClass;    // the event's class
    GCD kGCD;              // the control it names (window handle 0 for none)
    int32_t iWindowId = 0; // the window id of the GCD's window handle at the time it was read
    int32_t iButton = 0;
    int32_t iAction = 0;
    int32_t iValue = 0;
    int32_t iFlag = 0;
    std::string kText; // UTF-8

    static UiEventRecord Of(const KvUI_UIEvent& kEvent);
    // "type <t> <class> window <id> kind <k> sub <s> main <m> subindex <i> ..." for failure messages.
    std::string Describe() const;
};

struct TaskMessageRecord
{
    int32_t iTargetType = 0; // 0: posted to every task
    uint32_t uiCode = 0;
    int32_t iParam1 = 0;
    int32_t iParam2 = 0;
    std::string kDescription;                 // code, parameters and the payload of the interface message classes
    std::shared_ptr<RvTaskMessage> spMessage; // a copy (of the base only, for classes the host does not know)

    static TaskMessageRecord Of(const RvTaskMessage& kMessage);
    template <class T> const T* As() const { return dynamic_cast<const T*>(spMessage.get()); }
};

struct RequestRecord
{
    uint32_t uiCode = 0;     // the request message
    uint16_t usPacketId = 0; // the packet its sender sent; 0 when it sent none
    std::string kRecord;     // the packet as the server received it

    std::string Hex() const;
};

// Records every message that reaches its type (the first probe of a test also those to every task).
class MessageProbe : public RvTask
{
public:
    MessageProbe(int32_t iTypeId, std::vector<TaskMessageRecord>* pkLog, bool bAll);
    bool RecvMsg(RvTaskMessage* pkMessage) override;

private:
    std::vector<TaskMessageRecord>* m_pkLog;
    bool m_bAll;
};

} // namespace window_test
