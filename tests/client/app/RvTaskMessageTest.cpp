#include "client/app/RvTaskMessage.h"

#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvGameSessionMessages.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessages.h"
#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace rvtaskmessage_test {

TEST(RvTaskMessageTest, BaseStartsUnaddressedAndCountsItselfAndItsCopies)
{
    const int iBefore = RvTaskMessage::GetLiveCount();
    {
        RvTaskMessage kMessage(19, 30, -1);
        EXPECT_EQ(kMessage.GetCode(), 19u);
        EXPECT_EQ(kMessage.GetParam1(), 30);
        EXPECT_EQ(kMessage.GetParam2(), -1);
        EXPECT_EQ(kMessage.GetSender(), 0);
        EXPECT_EQ(kMessage.GetTargetSerial(), 0);
        EXPECT_EQ(kMessage.GetTargetType(), 0);
        EXPECT_EQ(kMessage.GetDueTime(), 0.0f);
        EXPECT_EQ(RvTaskMessage::GetLiveCount(), iBefore + 1);

        // A copy of a derived message is counted on its own and deleted through the base.
        RvProcRequestMessage kRequest(5, 2, 0, 0, -1);
        std::unique_ptr<RvTaskMessage> pkCopy(new RvProcRequestMessage(kRequest));
        EXPECT_EQ(RvTaskMessage::GetLiveCount(), iBefore + 3);
        EXPECT_EQ(static_cast<RvProcRequestMessage*>(pkCopy.get())->GetValue(2), -1);
        EXPECT_FALSE(pkCopy->IsOwnedByManager());
    }
    EXPECT_EQ(RvTaskMessage::GetLiveCount(), iBefore);
}

// Freed message storage is reused, but a message still counts as one live engine block
// exactly while it exists, and making one can fail like any allocation.
TEST(RvTaskMessageTest, ReusedStorageCountsAsLiveBlocksAndCanFail)
{
    const int64_t iBefore = NiMemoryLiveBlocks();
    for (int iRound = 0; iRound < 3; ++iRound) {
        const uint64_t uiAllocations = NiMemoryAllocationCount();
        auto* pkSmall = new RvTaskMessage(7, iRound);
        auto* pkChat = new RvTaskMessage247(41, "Speaker", "first line", 0);
        auto* pkOther = new RvTaskMessage247(42, "Other", "second line", 0);
        EXPECT_EQ(NiMemoryLiveBlocks(), iBefore + 3);
        EXPECT_EQ(NiMemoryAllocationCount(), uiAllocations + 3);
        EXPECT_NE(static_cast<RvTaskMessage*>(pkChat), static_cast<RvTaskMessage*>(pkOther));
        EXPECT_STREQ(pkChat->GetText(), "first line");
        EXPECT_STREQ(pkOther->GetText(), "second line");
        EXPECT_EQ(pkSmall->GetParam1(), iRound);
        delete pkChat;
        delete pkSmall;
        EXPECT_EQ(NiMemoryLiveBlocks(), iBefore + 1);
        delete pkOther;
        EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
    }

    // Reusing kept storage fails like an allocation, and the storage stays kept.
    NiMemorySetFailAfter(0);
    EXPECT_THROW(new RvTaskMessage247(41, "Speaker", "line", 0), std::bad_alloc);
    NiMemorySetFailAfter(0);
    EXPECT_THROW(new RvTaskMessage(7), std::bad_alloc);
    NiMemorySetFailAfter(-1);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
    std::unique_ptr<RvTaskMessage> pkAfter(new RvTaskMessage247(41, "Speaker", "line", 0));
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore + 1);
    pkAfter.reset();
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
}

// A tick's worth of messages made and freed together, more than ever stay kept: every message
// has storage of its own, and each counts as one allocation and one live block however its
// storage came, round after round.
TEST(RvTaskMessageTest, ABurstOfMessagesHasStorageOfItsOwnAndIsCountedExactly)
{
    struct BurstCase
    {
        const char* pcWhat;
        int iCount;
        std::function<RvTaskMessage*(int)> kMake;
    };
    const BurstCase akCases[] = {
        // Small messages, more than are ever kept.
        {"base", 1500, [](int i) { return new RvTaskMessage(7, i); }},
        // Chat lines: large blocks, of which fewer are kept.
        {"chat", 300, [](int i) { return new RvTaskMessage247(41, "Speaker", "line", i); }},
    };
    for (const BurstCase& kCase : akCases) {
        const int64_t iBefore = NiMemoryLiveBlocks();
        for (int iRound = 0; iRound < 3; ++iRound) {
            const uint64_t uiAllocations = NiMemoryAllocationCount();
            std::vector<RvTaskMessage*> kMessages;
            for (int i = 0; i < kCase.iCount; ++i)
                kMessages.push_back(kCase.kMake(i));
            EXPECT_EQ(NiMemoryLiveBlocks(), iBefore + kCase.iCount) << kCase.pcWhat << " round " << iRound;
            EXPECT_EQ(NiMemoryAllocationCount(), uiAllocations + kCase.iCount) << kCase.pcWhat;
            EXPECT_EQ(std::set<RvTaskMessage*>(kMessages.begin(), kMessages.end()).size(),
                      static_cast<size_t>(kCase.iCount))
                << kCase.pcWhat;
            int iIntact = 0;
            for (int i = 0; i < kCase.iCount; ++i) {
                auto* pkChat = dynamic_cast<RvTaskMessage247*>(kMessages[i]);
                iIntact += (pkChat ? pkChat->GetValue() : kMessages[i]->GetParam1()) == i;
            }
            EXPECT_EQ(iIntact, kCase.iCount) << kCase.pcWhat;
            for (RvTaskMessage* pkMessage : kMessages)
                delete pkMessage;
            EXPECT_EQ(NiMemoryLiveBlocks(), iBefore) << kCase.pcWhat << " round " << iRound;
        }
    }
}

TEST(RvTaskMessageTest, TextFieldsAreCutToTheirSizeAndTerminated)
{
    const std::string kLong(2000, 't');
    struct TextCase
    {
        const char* pcWhat;
        std::string kSeen;
        size_t uiExpected;
    };
    RvTaskMessage40 kChat(kLong.c_str(), 7);
    RvTwoTextTaskMessage kTwo(813, 2, kLong.c_str(), kLong.c_str());
    RvDialogRequestMessage kDialog({.interfaceNumber = RV_INTERFACE_YES_NO,
                                    .firstValue = 258,
                                    .secondValue = 855,
                                    .text1 = kLong.c_str(),
                                    .a1 = 1,
                                    .b1 = 2});
    RvTaskMessage40 kNull(nullptr, 1);
    const TextCase akCases[] = {
        // System text: 1536 bytes with the NUL.
        {"message 40", kChat.GetText(), 1535},
        // Chat input: 1536 and 768 bytes with their NULs.
        {"two texts, first", kTwo.GetText1(), 1535},
        {"two texts, second", kTwo.GetText2(), 767},
        // Dialog texts: 1536 each; a null text leaves its area empty.
        {"dialog, first", kDialog.GetText(0), 1535},
        {"dialog, null second", kDialog.GetText(1), 0},
        {"dialog, no third", kDialog.GetText(2), 0},
        // A null text is the empty text.
        {"message 40, null", kNull.GetText(), 0},
    };
    for (const TextCase& kCase : akCases)
        EXPECT_EQ(kCase.kSeen, std::string(kCase.uiExpected, 't').substr(0, kCase.uiExpected)) << kCase.pcWhat;

    RvTwoTextTaskMessage kShort(813, 4, "hello", "bob");
    EXPECT_STREQ(kShort.GetText1(), "hello");
    EXPECT_STREQ(kShort.GetText2(), "bob");
    EXPECT_EQ(kShort.GetWord(), 4);
    EXPECT_EQ(kChat.GetCategory(), 7);
}

// A dialog request names only what it sets: the rest is what the requesters pass when they have
// nothing to say (parameter 2 -1, every other field 0, the last int -1), as message 846.
TEST(RvTaskMessageTest, ADialogRequestLeavesWhatItDoesNotNameAtTheRequestersDefaults)
{
    RvDialogRequestMessage kDialog({.interfaceNumber = RV_INTERFACE_YES_NO_WIDE, .secondValue = 921, .text1 = "end?"});
    EXPECT_EQ(kDialog.GetCode(), 846u);
    EXPECT_EQ(kDialog.GetInterfaceNumber(), 17);
    EXPECT_EQ(kDialog.GetParam2(), -1);
    EXPECT_EQ(kDialog.GetRequesterValue(), -1);
    EXPECT_EQ(kDialog.GetFirstValue(), 0);
    EXPECT_EQ(kDialog.GetSecondValue(), 921);
    EXPECT_STREQ(kDialog.GetText(0), "end?");
    EXPECT_STREQ(kDialog.GetText(1), "");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(kDialog.GetA(i), 0) << i;
        EXPECT_EQ(kDialog.GetB(i), 0) << i;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(kDialog.GetNumber(i), 0) << i;
    EXPECT_EQ(kDialog.GetObjectValue(), 0);
    EXPECT_EQ(kDialog.GetFlag1(), 0);
    EXPECT_EQ(kDialog.GetFlag2(), 0);
    EXPECT_EQ(kDialog.GetId(), 0);
    EXPECT_EQ(kDialog.GetLastValue(), -1);

    // A requester value given once stands in both places.
    RvDialogRequestMessage kCount({.interfaceNumber = RV_INTERFACE_CALCULATOR, .requesterValue = 12, .lastValue = 12});
    EXPECT_EQ(kCount.GetParam2(), 12);
    EXPECT_EQ(kCount.GetRequesterValue(), 12);
    EXPECT_EQ(kCount.GetLastValue(), 12);
}

TEST(RvTaskMessageTest, PayloadsKeepTheirFieldsAndSizes)
{
    // The dialog request: the requester value twice, the 64-bit id from its two halves.
    RvDialogRequestMessage kDialog({.interfaceNumber = RV_INTERFACE_YES_NO_WIDE,
                                    .secondValue = 927,
                                    .text1 = "q",
                                    .a1 = 3,
                                    .b1 = 4,
                                    .text2 = "r",
                                    .a2 = 5,
                                    .b2 = 6,
                                    .numbers = {10, 11, 12, 13},
                                    .object = 323,
                                    .flag2 = 1,
                                    .idLow = 2,
                                    .idHigh = 1});
    EXPECT_EQ(kDialog.GetInterfaceNumber(), 17);
    EXPECT_EQ(kDialog.GetParam2(), -1);
    EXPECT_EQ(kDialog.GetRequesterValue(), -1);
    EXPECT_EQ(kDialog.GetSecondValue(), 927);
    EXPECT_EQ(kDialog.GetA(0), 3);
    EXPECT_EQ(kDialog.GetB(0), 4);
    EXPECT_EQ(kDialog.GetA(1), 5);
    EXPECT_EQ(kDialog.GetB(1), 6);
    EXPECT_EQ(kDialog.GetNumber(3), 13);
    EXPECT_EQ(kDialog.GetNumber(4), 0);
    EXPECT_EQ(kDialog.GetObjectValue(), 323);
    EXPECT_EQ(kDialog.GetFlag2(), 1);
    EXPECT_EQ(kDialog.GetId(), 2 + (int64_t(1) << 32));
    EXPECT_EQ(kDialog.GetLastValue(), -1);
    RvDialogRequestMessage kNegativeLow({.interfaceNumber = RV_INTERFACE_YES_NO, .idLow = -1});
    EXPECT_EQ(kNegativeLow.GetId(), int64_t(0xFFFFFFFF)); // the low half is unsigned

    RvTaskMessage92 kSkill(5716, -2, 0x10);
    EXPECT_EQ(kSkill.GetValue64(), (int64_t(0x10) << 32) | 0xFFFFFFFEu);

    // Byte fields of message 478 keep the low 8 bits.
    RvTaskMessage478 kClan(12, 0, -1, "name", -1);
    EXPECT_EQ(kClan.GetValue2(), 0);
    EXPECT_EQ(kClan.GetValue3(), -1);
    EXPECT_EQ(kClan.GetValue4(), 255);
    EXPECT_STREQ(RvTaskMessage336(nullptr).GetName(), "");
    EXPECT_EQ(RvTaskMessage349("who", 0).GetValue(), 0u);

    // Message 58 takes its arguments in field order.
    RvTaskMessage58 kFollow(9, 100.0f, -1);
    EXPECT_EQ(kFollow.GetDistance(), 100.0f);
    EXPECT_EQ(kFollow.GetValue(), -1);

    const float afDirection[3] = {1.0f, 2.0f, 3.0f};
    EXPECT_EQ(RvTaskMessage56(afDirection).GetPosition()[2], 3.0f);
    EXPECT_EQ(RvTaskMessage56(nullptr).GetPosition()[0], 0.0f);

    RvProcRequestTextMessage kNotice(19, 17, nullptr, 1, 0);
    EXPECT_EQ(kNotice.GetCode(), 846u);
    EXPECT_STREQ(kNotice.GetText(), "");
    EXPECT_EQ(kNotice.GetRequester(), 17);
}

} // namespace rvtaskmessage_test
