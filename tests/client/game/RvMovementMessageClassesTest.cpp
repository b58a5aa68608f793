/*
 * Builds one message of each tested kind, turns it into a single string and compares that with the
 * string its constructor arguments should give. DescribeMovementMessage receives a base reference
 * and finds the concrete class by dynamic casts; the test table pairs a factory with the expected
 * text. Around each comparison the loop also reads the shared live-message count, which must rise
 * by one on construction and fall back on destruction.
 */
#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "client/game/records/RvCollectRequestMessage.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Every field of a message: "code/param1/param2:" and the payload in field order.
std::string DescribeMovementMessage(const RvTaskMessage& k)
{
    // The first cast that succeeds decides the payload. A message of a class not listed here would
    // print just its code and two parameters, so a new kind needs its own branch before it can go
    // into the test table.
    std::ostringstream o;
    o << k.GetCode() << "/" << k.GetParam1() << "/" << k.GetParam2() << ":";
    if (const auto* p = dynamic_cast<const RvTaskMessage84*>(&k))
        o << p->Get<0>() << "," << p->Get<1>() << "," << p->Get<2>();
    else if (const auto* p = dynamic_cast<const RvTaskMessage100*>(&k))
        o << p->Get<0>() << "," << p->Get<1>() << "," << p->Get<2>();
    else if (const auto* p = dynamic_cast<const RvTaskMessage97*>(&k))
        o << p->GetUnitId() << "," << p->GetX() << "," << p->GetY() << "," << p->GetDirection();
    else if (const auto* p = dynamic_cast<const RvCollectRequestMessage*>(&k))
        o << p->GetTargetUnitId() << "," << int(p->GetSubId()) << "," << int(p->GetPickByte(0)) << ","
          << int(p->GetPickByte(1)) << "," << int(p->GetPickByte(2)) << "," << int(p->GetPickByte(3)) << ","
          << p->GetValue();
    else if (const auto* p = dynamic_cast<const RvGenericEventMessage*>(&k))
        for (int i = 0; i <= RvGenericEventMessage::WORD_COUNT; ++i)
            o << (i ? "," : "") << p->GetWord(i);
    else if (const auto* p = dynamic_cast<const RvTaskMessage956*>(&k)) {
        // The square brackets set the eight source words apart from the target's values, so a
        // value that slips from one group into the other changes the text.
        o << p->GetTargetKind() << "," << p->GetButton() << "," << p->GetAction() << ",[";
        for (int i = 0; i < 8; ++i)
            o << (i ? "," : "") << p->GetSourceWord(i);
        o << "]," << p->GetTargetIconWindowHandle() << "," << p->GetTargetIconSubId() << ","
          << p->GetTargetIconMainIndex() << "," << p->GetTargetWindowHandle();
    } else if (const auto* p = dynamic_cast<const RvTaskMessage3Int*>(&k))
        o << p->GetWord(0) << "," << p->GetWord(1) << "," << p->GetWord(2) << "," << p->GetWord(3);
    else if (const auto* p = dynamic_cast<const RvTaskMessage2Int*>(&k))
        o << p->GetWord() << "," << p->GetFlag();
    else if (const auto* p = dynamic_cast<const RvTaskMessage957*>(&k))
        o << p->GetWindowHandle() << "," << p->GetSubId() << "," << p->GetMainIndex() << "," << p->GetSubIndex();
    return o.str();
}

TEST(RvMovementMessageClassesTest, ConstructorsFillTheirFieldsInOrder)
{
    // Distinct values show a swapped or skipped word at once. The generic case captures this array
    // by reference, so it has to live as long as the case table.
    const int32_t aiWords[RvGenericEventMessage::WORD_COUNT] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case
    {
        const char* pcWhat;
        // Returns a newly allocated message that the caller must delete; the loop does so through
        // a unique_ptr.
        std::function<RvTaskMessage*()> fnMake;
        std::string kFields;
    };
    const Case kCases[] = {
        // The skill approach's reports.
        {"84", [] { return new RvTaskMessage84(5, 4001, 9); }, "84/0/0:5,4001,9"},
        {"100", [] { return new RvTaskMessage100(5, 4001, 9); }, "100/0/0:5,4001,9"},
        // The zone change's placement.
        {"97", [] { return new RvTaskMessage97(5, 1.5f, -2.0f, 0.25f); }, "97/0/0:5,1.5,-2,0.25"},
        // The collect request: the 16-bit value widened without its sign; byte 3 does not exist.
        {"collect", [] { return new RvCollectRequestMessage(846, 86, 77, 3, 1, 2, 250, 65535); },
         "846/86/0:77,3,1,2,250,0,65535"},
        // Ten words of an event; an eleventh does not exist.
        {"generic", [&] { return new RvGenericEventMessage(816, 4, 5, aiWords); }, "816/4/5:1,2,3,4,5,6,7,8,9,10,0"},
        {"generic without words", [] { return new RvGenericEventMessage(909, 0, 1, nullptr); },
         "909/0/1:0,0,0,0,0,0,0,0,0,0,0"},
        // Three words, the control address's eight, three of the target icon and the window handle.
        {"956",
         [] {
             // The reserved words print third and fourth, between the constructor's second and
             // third arguments: 41,2, then 7,8, then 3,4,5,6.
             GCD kSource(41, 2, 3, 4, 5, 6);
             kSource.m_iReserved1 = 7;
             kSource.m_iReserved2 = 8;
             // The icon address's second argument, 0, appears nowhere in the expected text; its
             // other three print as 51,52,53.
             return new RvTaskMessage956(1, 2, 3, kSource, GCD(51, 0, 52, 53), 99);
         },
         "956/0/0:1,2,3,[41,2,7,8,3,4,5,6],51,52,53,99"},
        {"959", [] { return new RvTaskMessage3Int(959, 1, 2, 7, 8, 9); }, "959/1/2:7,8,9,0"},
        {"869", [] { return new RvTaskMessage2Int(869, 1, 2, 7, 1); }, "869/1/2:7,1"},
        {"957", [] { return new RvTaskMessage957(11, 12, 13, -1); }, "957/0/0:11,12,13,-1"},
    };
    for (const Case& c : kCases) {
        // Taken anew for each case, so messages alive elsewhere do not disturb the comparison.
        const int iLive = RvTaskMessage::GetLiveCount();
        std::unique_ptr<RvTaskMessage> pkMessage(c.fnMake());
        EXPECT_EQ(RvTaskMessage::GetLiveCount(), iLive + 1) << c.pcWhat;
        EXPECT_EQ(DescribeMovementMessage(*pkMessage), c.kFields) << c.pcWhat;
        // Destroys the message now instead of at the end of the loop body, so that the count can
        // be checked afterwards.
        pkMessage.reset();
        EXPECT_EQ(RvTaskMessage::GetLiveCount(), iLive) << c.pcWhat;
    }
}

} // namespace
