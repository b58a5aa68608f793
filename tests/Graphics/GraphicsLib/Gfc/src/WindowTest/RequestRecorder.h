#pragma once
// Stands in for the game-server network task (its type) in window and task tests: every request message it
// is given runs the protocol's own request case for its code, over a game session connected to a test
// server on 127.0.0.1, and the packet the server received is recorded with the message's code. The session
// and the server start with the first request.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/UiRecords.h"

#include "client/app/RvTask.h"

#include <memory>
#include <vector>

class RvGameNetwork;

namespace kvnet_test {
class KvTestServer;
}

namespace window_test {

class RequestRecorder : public RvTask
{
public:
    explicit RequestRecorder(std::vector<RequestRecord>* pkLog);
    ~RequestRecorder() override;

    bool RecvMsg(RvTaskMessage* pkMessage) override;

private:
    bool Connect();
    // Polls the transport until the server holds iCount fence packets or a real-time bound passes.
    bool WaitForFences(int iCount);

    std::vector<RequestRecord>* m_pkLog;
    std::unique_ptr<kvnet_test::KvTestServer> m_pkServer;
    std::unique_ptr<RvGameNetwork> m_pkNetwork;
    bool m_bTransport = false;
    bool m_bFailed = false;
};

} // namespace window_test
