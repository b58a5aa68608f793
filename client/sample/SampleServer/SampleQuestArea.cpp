// Quests, NPC talk and event scenes: the quest's NPC in the field, the player's quest records (the quests under way
// and those completed), and the quest from its offer to its reward.
//
// The player comes up to the NPC (186): while no quest is taken, the NPC talks (167), then asks (172) whether the
// player takes it on; the answer (183) that takes it plays the scene's cut-scene (173), and once the client reports
// its end (183) the quest starts (271, phase 0) and its episode is announced (295). The devil of the quest defeated counts in the quest's progress (272). Coming back to the NPC with the
// condition met, the NPC thanks the player: the quest is completed (271, a negative phase), the reward goes into
// the bag and the episode's end is announced. Afterwards the NPC keeps the player's devil bank: after its talk, a
// scene step (174) opens the bank, whose list (93, list 1) this area sends when the client asks for it (92, list 1);
// the scene ends when the player closes the bank. Each scene ends with 187. The player takes devils out of the bank
// into its devil list, moves them within the bank and puts devils of its list into it (154; the battle area keeps
// the list), and looks at a banked devil's details (94, list 1); the summoned partner is not taken into the bank. A
// devil of the list let go (155) leaves it.
//
// Events ("quest EVENT ARGUMENTS...", from the run's driver or another area):
//     defeated DEVIL      the player has defeated a devil of this id (the quest's progress counts it); the battle
//                         area tells it of each devil's death
//     limit KIND          the server ends the running time limit (504): 0 with its end text and the clock
//                         standing, 1 at once, 2 with the clock stopped at 0
//
// The class-down from the shortcut bar (48 for sample_quest::CLASS_DOWN_SKILL) is cast here; its lowering (66) takes
// the sword expert down by a class number.

#include "client/sample/SampleServer/SampleItemBag.h"
#include "client/sample/SampleServer/SampleOwnDevils.h"
#include "client/sample/SampleServer/SampleServer.h"

#include "client/sample/SampleQuestWorld.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace sample_quest_area {

using namespace sample_quest;

// The announcement modes of 295: the episode's window with the message's lines, the episode's end.
constexpr int8_t ANNOUNCE_EPISODE = 1;
constexpr int8_t ANNOUNCE_EPISODE_END = 2;
// The time limit the battle area's "limit" starts, whose end this area sends.
constexpr int8_t TIME_LIMIT = sample_battle::TIME_LIMIT;
// The list byte of the devil bank in 92 and 93, the banked devils' gauges, and the capacity byte 93 ends with.
constexpr int8_t BANK_LIST = 1;
constexpr int16_t BANKED_HP = 60;
constexpr int16_t BANKED_MP = 30;
constexpr uint8_t BANK_CAPACITY = 6;
constexpr int8_t BANK_SLOTS = 50;
constexpr uint16_t BANKED_LOYALTY = 3000;
// The places of a devil's move (154): the player's devil list, the bank.
constexpr int8_t PLACE_LIST = 0;
constexpr int8_t PLACE_BANK = 1;
constexpr int32_t TICKET_REFUSED = -1;
// The phase of a completed quest in 271.
constexpr int8_t COMPLETED = -1;
// The player's run speed, given back after a cast.
constexpr float RUN_SPEED = 300.0f;

class SampleQuestArea : public SampleArea
{
public:
    explicit SampleQuestArea(SampleServer& kServer) : SampleArea(kServer, "quest", Side::Game) {}

    bool Handle(uint16_t usId, KvUnPacker& kPacket) override
    {
        // The scene's reply (183) is this area's only while its NPC's scene runs; the player coming up to a unit
        // (186), only when the unit is its NPC.
        if (usId == 183 && m_eScene == Scene::None)
            return false;
        if (usId == 186) {
            KvUnPacker kPeek = kPacket;
            if (kPeek.GetInt() != NPC_UNIT)
                return false;
        }
        // A skill request (48) is this area's only for the class-down; the lowering (66), only on its cast.
        // The devil list (92) and a devil's details (94) are this area's only for the bank's.
        if (usId == 92 || usId == 94) {
            KvUnPacker kPeek = kPacket;
            if (kPeek.GetChar() != BANK_LIST)
                return false;
        }
        if (usId == 48) {
            KvUnPacker kPeek = kPacket;
            kPeek.GetInt();
            if (kPeek.GetUInt() != static_cast<uint32_t>(CLASS_DOWN_SKILL))
                return false;
        }
        if (usId == 66) {
            KvUnPacker kPeek = kPacket;
            kPeek.GetInt();
            if (!m_bClassDownCast || kPeek.GetChar() != CLASS_DOWN_SEQUENCE)
                return false;
        }
        static const Handler<SampleQuestArea> akTable[] = {
            {267, &SampleQuestArea::ActiveQuests}, {268, &SampleQuestArea::DoneQuests},
            {186, &SampleQuestArea::TalkTo},       {183, &SampleQuestArea::SceneReply},
            {48, &SampleQuestArea::ClassDownCast}, {66, &SampleQuestArea::ClassDown},
            {92, &SampleQuestArea::BankList},      {260, &SampleQuestArea::BankTicket},
            {154, &SampleQuestArea::MoveDevil},    {94, &SampleQuestArea::BankedDevilDetail},
            {155, &SampleQuestArea::ReleaseDevil},
        };
        return Dispatch(*this, akTable, usId, kPacket);
    }

    void OnPlayerPopped() override
    {
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        KvPacker kNpc;
        kNpc.Init(20, "");
        kNpc.AddInt(NPC_UNIT, "");
        kNpc.AddUInt(NPC_RECORD, "");
        kNpc.AddInt(0, "");
        kNpc.AddInt(kPlayer.iZone, "");
        kNpc.AddFloat(kPlayer.fX + NPC_OFFSET_X, "");
        kNpc.AddFloat(kPlayer.fY + NPC_OFFSET_Y, "");
        kNpc.AddFloat(NPC_DIRECTION, "");
        m_kServer.SendToGame(kNpc);
        KvPacker kShow;
        kShow.Init(26, "");
        kShow.AddInt(NPC_UNIT, "");
        m_kServer.SendToGame(kShow);
        m_eScene = Scene::None;
        // The player knows the class-down (82: learnt), beside the skills the battle area lists.
        KvPacker kLearned;
        kLearned.Init(82, "");
        kLearned.AddInt(kPlayer.iUnit, "");
        kLearned.AddUInt(static_cast<uint32_t>(CLASS_DOWN_SKILL), "");
        m_kServer.SendToGame(kLearned);
    }

    bool OnEvent(const std::string& kEvent, const std::vector<std::string>& kArguments) override
    {
        if (kEvent == "defeated" && kArguments.size() == 1) {
            Defeated(std::atoi(kArguments[0].c_str()));
            return true;
        }
        // A server notice (369: its kind, a second key and the text), which the client's ticker runs.
        if (kEvent == "notice" && kArguments.size() == 1) {
            KvPacker kNotice;
            kNotice.Init(369, "");
            kNotice.AddChar(static_cast<int8_t>(std::atoi(kArguments[0].c_str())), "");
            kNotice.AddChar(0, "");
            kNotice.AddString(NOTICE_TEXT, "");
            m_kServer.SendToGame(kNotice);
            m_kServer.Log("quest notice kind %s", kArguments[0].c_str());
            return true;
        }
        if (kEvent == "limit" && kArguments.size() == 1) {
            const int iState = std::atoi(kArguments[0].c_str());
            m_kServer.Log("quest time limit %d state %d", TIME_LIMIT, iState);
            KvPacker kLimit;
            kLimit.Init(504, "");
            kLimit.AddChar(TIME_LIMIT, "");
            kLimit.AddChar(static_cast<int8_t>(iState), "");
            kLimit.AddChar(0, "");
            m_kServer.SendToGame(kLimit);
            return true;
        }
        return false;
    }

private:
    enum class Scene
    {
        None,
        Offer,    // the NPC's offer is being said; its question follows
        Question, // the player is asked whether to take the quest
        CutScene, // the quest's cut-scene plays; the quest starts when it is over
        Reward,   // the NPC thanks the player; the quest ends with the scene
        Talk,     // a talk that only ends the scene
        BankTalk, // the NPC's talk before it opens the devil bank
        Bank,     // the devil bank is open; its close ends the scene
    };

    // The quests under way (269): the quest while it is taken, with its progress.
    void ActiveQuests(KvUnPacker&)
    {
        m_kServer.Log("game 267 active quests");
        KvPacker kQuests;
        kQuests.Init(269, "");
        if (m_cPhase < 0) {
            kQuests.AddChar(0, "");
        } else {
            kQuests.AddChar(1, "");
            kQuests.AddShort(QUEST_ID, "");
            kQuests.AddChar(m_cPhase, "");
            kQuests.AddInt(m_iDefeated, "");
            for (int i = 1; i < 8; ++i)
                kQuests.AddInt(0, "");
        }
        m_kServer.SendToGame(kQuests);
    }

    // The quests completed (270): none (a completed quest reaches the client by its state, 271).
    void DoneQuests(KvUnPacker&)
    {
        m_kServer.Log("game 268 completed quests");
        KvPacker kQuests;
        kQuests.Init(270, "");
        kQuests.AddString("", "");
        m_kServer.SendToGame(kQuests);
    }

    // The player has come up to the NPC: what it says depends on where the quest stands.
    void TalkTo(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        m_kServer.Log("game 186 talk to %d", iUnit);
        if (m_bCompleted) {
            Talk(Scene::BankTalk, DONE_TALK);
        } else if (m_cPhase < 0) {
            Talk(Scene::Offer, OFFER_TALK);
        } else if (m_iDefeated >= DEVIL_REQUIRED) {
            Talk(Scene::Reward, REWARD_TALK);
        } else {
            Talk(Scene::Talk, WAITING_TALK);
        }
    }

    // The NPC's balloon (167: the speaker, the event message, a value the client passes on).
    void Talk(Scene eScene, int32_t iMessage)
    {
        m_eScene = eScene;
        KvPacker kTalk;
        kTalk.Init(167, "");
        kTalk.AddInt(NPC_UNIT, "");
        kTalk.AddInt(iMessage, "");
        kTalk.AddShort(0, "");
        m_kServer.SendToGame(kTalk);
    }

    void SceneReply(KvUnPacker& kPacket)
    {
        const int32_t iValue = kPacket.GetInt();
        m_kServer.Log("game 183 quest scene reply %d", iValue);
        switch (m_eScene) {
        case Scene::Offer: {
            // The question and its answers (172: the speaker, the question, the pairs of value and text).
            m_eScene = Scene::Question;
            KvPacker kChoice;
            kChoice.Init(172, "");
            kChoice.AddInt(NPC_UNIT, "");
            kChoice.AddInt(OFFER_QUESTION, "");
            kChoice.AddInt(2, "");
            kChoice.AddInt(ACCEPT_VALUE, "");
            kChoice.AddInt(ACCEPT_ANSWER, "");
            kChoice.AddInt(DECLINE_VALUE, "");
            kChoice.AddInt(DECLINE_ANSWER, "");
            m_kServer.SendToGame(kChoice);
            return;
        }
        case Scene::Question:
            if (iValue == ACCEPT_VALUE) {
                // The scene's cut-scene (173: the event direction, not waiting); the quest starts once it is over.
                m_eScene = Scene::CutScene;
                KvPacker kCut;
                kCut.Init(173, "");
                kCut.AddInt(QUEST_CUT_SCENE, "");
                kCut.AddChar(0, "");
                m_kServer.SendToGame(kCut);
                m_kServer.Log("quest cut-scene %d", QUEST_CUT_SCENE);
                return;
            }
            m_kServer.Log("quest %d declined", QUEST_ID);
            break;
        case Scene::CutScene:
            m_cPhase = 0;
            m_iDefeated = 0;
            SendState(m_cPhase);
            Announce(EPISODE_ANNOUNCE, ANNOUNCE_EPISODE);
            m_kServer.Log("quest %d taken", QUEST_ID);
            break;
        case Scene::Reward:
            m_cPhase = -1;
            m_bCompleted = true;
            SendState(COMPLETED);
            if (SampleItemBag* pkBag = FindSampleItemBag(m_kServer); !pkBag || !pkBag->GiveItem(REWARD_ITEM, REWARD_COUNT))
                m_kServer.Log("quest %d reward could not go into the bag", QUEST_ID);
            Announce(EPISODE_ANNOUNCE, ANNOUNCE_EPISODE_END);
            // The episode's end gives the player the compendium (its flag opens the menu's entry).
            m_kServer.RaiseEventFlag(COMPENDIUM_FLAG);
            m_kServer.SendEventFlags();
            m_kServer.Log("quest %d completed", QUEST_ID);
            break;
        case Scene::BankTalk: {
            // The talk's end opens the devil bank (the scene's facility step); the scene goes on while it is open.
            m_eScene = Scene::Bank;
            KvPacker kStep;
            kStep.Init(174, "");
            kStep.AddInt(NPC_UNIT, "");
            kStep.AddInt(BANK_FACILITY, "");
            kStep.AddInt(NPC_UNIT, "");
            m_kServer.SendToGame(kStep);
            m_kServer.Log("quest opens the devil bank");
            return;
        }
        case Scene::Bank:
            m_kServer.Log("quest devil bank closed");
            break;
        case Scene::Talk:
        case Scene::None:
            break;
        }
        m_eScene = Scene::None;
        KvPacker kEnd;
        kEnd.Init(187, "");
        m_kServer.SendToGame(kEnd);
    }

    // A devil defeated: while the quest asks for it, its count rises (272).
    void Defeated(int32_t iDevil)
    {
        if (m_cPhase != 0 || iDevil != DEVIL_TARGET || m_iDefeated >= DEVIL_REQUIRED) {
            m_kServer.Log("quest devil %d defeated, not counted", iDevil);
            return;
        }
        ++m_iDefeated;
        m_kServer.Log("quest %d devil %d defeated %d/%d", QUEST_ID, iDevil, m_iDefeated, DEVIL_REQUIRED);
        KvPacker kProgress;
        kProgress.Init(272, "");
        kProgress.AddShort(QUEST_ID, "");
        kProgress.AddInt(m_iDefeated, "");
        for (int i = 1; i < 8; ++i)
            kProgress.AddInt(0, "");
        m_kServer.SendToGame(kProgress);
    }

    void SendState(int8_t cPhase)
    {
        KvPacker kState;
        kState.Init(271, "");
        kState.AddShort(QUEST_ID, "");
        kState.AddChar(cPhase, "");
        m_kServer.SendToGame(kState);
    }

    void Announce(int32_t iMessage, int8_t cMode)
    {
        KvPacker kAnnounce;
        kAnnounce.Init(295, "");
        kAnnounce.AddInt(iMessage, "");
        kAnnounce.AddChar(cMode, "");
        m_kServer.SendToGame(kAnnounce);
    }

    // ---- the devil bank

    // The bank's list (93, list 1): the banked devils under their slots, and the seconds the bank is still open for.
    void BankList(KvUnPacker&)
    {
        m_kServer.Log("game 92 devil bank list");
        SendBankList();
    }

    void SendBankList()
    {
        if (m_dBankUntil < 0.0)
            m_dBankUntil = m_kServer.Now() + BANK_DAYS * 86400.0;
        KvPacker kList;
        kList.Init(93, "");
        kList.AddChar(BANK_LIST, "");
        kList.AddInt(0, "");
        kList.AddInt(static_cast<int32_t>(m_dBankUntil - m_kServer.Now()), "");
        kList.AddInt(static_cast<int32_t>(m_kBank.size()), "");
        for (const BankedDevil& kDevil : m_kBank)
            SampleServer::AddListedDevil(kList, kDevil.cSlot, kDevil.llObject, kDevil.iDevil, BANKED_HP, BANKED_MP,
                                         kDevil.cLevel);
        kList.AddUChar(BANK_CAPACITY, "");
        m_kServer.SendToGame(kList);
        m_kServer.Log("quest devil bank %zu devils", m_kBank.size());
    }

    std::vector<BankedDevil>::iterator Banked(int64_t llObject)
    {
        return std::find_if(m_kBank.begin(), m_kBank.end(),
                            [llObject](const BankedDevil& kDevil) { return kDevil.llObject == llObject; });
    }

    bool BankSlotTaken(int8_t cSlot) const
    {
        return std::any_of(m_kBank.begin(), m_kBank.end(),
                           [cSlot](const BankedDevil& kDevil) { return kDevil.cSlot == cSlot; });
    }

    // A devil moved (154: the place it leaves, its object, the place it goes to, the slot there): out of the bank
    // into a free slot of the player's list, into another slot of the bank (the devil there, if any, into the slot
    // it leaves), out of the list into a free slot of the bank, or within the list. The lists it changes are sent
    // again; a move refused sends the bank's list as it stands, which ends the client's wait.
    void MoveDevil(KvUnPacker& kPacket)
    {
        const int8_t cFrom = kPacket.GetChar();
        const int64_t llObject = kPacket.GetLongLong();
        const int8_t cTo = kPacket.GetChar();
        const int8_t cSlot = kPacket.GetChar();
        m_kServer.Log("game 154 devil %lld from %d to %d slot %d", static_cast<long long>(llObject), cFrom, cTo, cSlot);
        SampleOwnDevils* pkList = FindSampleOwnDevils(m_kServer);
        const auto kBanked = Banked(llObject);
        const bool bBankSlot = cSlot >= 0 && cSlot < BANK_SLOTS;
        const char* pcDone = nullptr;
        if (cFrom == PLACE_BANK && cTo == PLACE_LIST) {
            if (pkList && kBanked != m_kBank.end() &&
                pkList->PutOwnDevil({cSlot, kBanked->llObject, kBanked->iDevil, kBanked->cLevel})) {
                m_kBank.erase(kBanked);
                pcDone = "taken out";
            }
        } else if (cFrom == PLACE_BANK && cTo == PLACE_BANK) {
            if (kBanked != m_kBank.end() && bBankSlot) {
                for (BankedDevil& kOther : m_kBank)
                    if (kOther.cSlot == cSlot)
                        kOther.cSlot = kBanked->cSlot;
                kBanked->cSlot = cSlot;
                pcDone = "moved";
            }
        } else if (cFrom == PLACE_LIST && cTo == PLACE_BANK) {
            SampleOwnDevils::Devil kDevil{};
            if (pkList && bBankSlot && !BankSlotTaken(cSlot) && pkList->FindOwnDevil(llObject, kDevil) &&
                pkList->TakeOwnDevil(llObject)) {
                m_kBank.push_back(BankedDevil{cSlot, kDevil.llObject, kDevil.iDevil, kDevil.cLevel});
                pcDone = "put in";
            }
        } else if (cFrom == PLACE_LIST && cTo == PLACE_LIST) {
            if (pkList && pkList->MoveOwnDevil(llObject, cSlot))
                pcDone = "moved in the list";
        }
        if (pcDone)
            m_kServer.Log("quest devil bank %lld %s, slot %d", static_cast<long long>(llObject), pcDone, cSlot);
        else
            m_kServer.Log("quest devil bank move of %lld refused", static_cast<long long>(llObject));
        if (pcDone || cFrom == PLACE_BANK || cTo == PLACE_BANK)
            SendBankList();
    }

    // A devil of the player's list let go (155: its object): it leaves the list, which is sent again. The summoned
    // partner stays.
    void ReleaseDevil(KvUnPacker& kPacket)
    {
        const int64_t llObject = kPacket.GetLongLong();
        m_kServer.Log("game 155 devil release %lld", static_cast<long long>(llObject));
        SampleOwnDevils* pkList = FindSampleOwnDevils(m_kServer);
        if (pkList && pkList->TakeOwnDevil(llObject))
            m_kServer.Log("quest devil %lld released", static_cast<long long>(llObject));
        else
            m_kServer.Log("quest devil release of %lld refused", static_cast<long long>(llObject));
    }

    // A banked devil's details (94 with the bank's list: its slot and object), answered with 95.
    void BankedDevilDetail(KvUnPacker& kPacket)
    {
        const int8_t cList = kPacket.GetChar();
        const int8_t cSlot = kPacket.GetChar();
        const int64_t llObject = kPacket.GetLongLong();
        m_kServer.Log("game 94 banked devil slot %d object %lld", cSlot, static_cast<long long>(llObject));
        const auto kBanked = Banked(llObject);
        if (kBanked == m_kBank.end() || kBanked->cSlot != cSlot) {
            m_kServer.Log("quest devil bank holds no devil %lld in slot %d", static_cast<long long>(llObject), cSlot);
            return;
        }
        m_kServer.SendDevilDetail(cList, cSlot, llObject, kBanked->iDevil, BANKED_HP, BANKED_MP, kBanked->cLevel,
                                  sample_battle::DEVIL_ATTACK, sample_battle::DEVIL_GROWTH, BANKED_LOYALTY);
    }

    // A devil bank ticket used (260: no box, the ticket's object): the ticket leaves the bag and the bank stays open
    // BANK_DAYS longer; the answer (261: the devil bank's kind, the result, the seconds left) and the bank's list
    // with its new time.
    void BankTicket(KvUnPacker& kPacket)
    {
        const int64_t llBox = kPacket.GetLongLong();
        const int64_t llObject = kPacket.GetLongLong();
        m_kServer.Log("game 260 devil bank ticket %lld", static_cast<long long>(llObject));
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        int32_t iResult = TICKET_REFUSED;
        if (pkBag && pkBag->ItemOfObject(llObject) == SampleItemWorld::DEVIL_BANK_TICKET && m_dBankUntil >= 0.0 &&
            pkBag->TakeOne(llObject)) {
            m_dBankUntil = std::max(m_dBankUntil, m_kServer.Now()) + BANK_DAYS * 86400.0;
            iResult = 0;
        }
        const int32_t iSeconds = m_dBankUntil < 0.0 ? -1 : static_cast<int32_t>(m_dBankUntil - m_kServer.Now());
        m_kServer.Log("quest devil bank ticket result %d, %d seconds", iResult, iSeconds);
        KvPacker kAnswer;
        kAnswer.Init(261, "");
        kAnswer.AddChar(BANK_LIST, "");
        kAnswer.AddLongLong(llBox, "");
        kAnswer.AddInt(iResult, "");
        kAnswer.AddInt(iSeconds, "");
        m_kServer.SendToGame(kAnswer);
        if (iResult == 0)
            SendBankList();
    }

    // ---- the class-down

    // The player casts the class-down on itself (48): the cast (51) under the class-down's sequence number; once it
    // is over the client asks which expert to lower.
    void ClassDownCast(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const uint32_t uiSkill = kPacket.GetUInt();
        m_kServer.Log("game 48 class down %d skill %u", iUnit, uiSkill);
        if (iUnit != m_kServer.GetPlayer().iUnit) {
            SendCastMessage(55, iUnit);
            return;
        }
        m_bClassDownCast = true;
        m_kServer.SendCastStart(iUnit, uiSkill, CLASS_DOWN_SEQUENCE, CLASS_DOWN_CAST_SECONDS, RUN_SPEED);
    }

    // The lowering the player confirmed (66: the player, the cast's sequence, the expert): the sword expert, at its
    // first class number, goes down to its start (77 with no points), and the cast is over (52, mode 1).
    void ClassDown(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cSequence = kPacket.GetChar();
        const int32_t iExpert = kPacket.GetInt();
        m_kServer.Log("game 66 class down %d sequence %d expert %d", iUnit, cSequence, iExpert);
        m_bClassDownCast = false;
        if (iUnit != m_kServer.GetPlayer().iUnit || iExpert != sample_battle::SWORD_EXPERT) {
            SendCastMessage(55, iUnit);
            return;
        }
        KvPacker kPoints;
        kPoints.Init(77, "");
        kPoints.AddInt(iUnit, "");
        kPoints.AddInt(1, "");
        kPoints.AddChar(static_cast<int8_t>(iExpert), "");
        kPoints.AddInt(0, "");
        m_kServer.SendToGame(kPoints);
        SendCastMessage(52, iUnit);
        m_kServer.Log("quest expert %d lowered a class to 0 points", iExpert);
    }

    // The class-down's cast refused (55) or over (52, mode 1: performed).
    void SendCastMessage(uint16_t usId, int32_t iUnit)
    {
        KvPacker kMessage;
        kMessage.Init(usId, "");
        kMessage.AddInt(iUnit, "");
        kMessage.AddUInt(static_cast<uint32_t>(CLASS_DOWN_SKILL), "");
        kMessage.AddChar(CLASS_DOWN_SEQUENCE, "");
        if (usId == 55) {
            kMessage.AddUChar(0, "");
            kMessage.AddUChar(1, "");
        } else {
            kMessage.AddFloat(static_cast<float>(m_kServer.Now()), "");
            kMessage.AddUChar(0, "");
            kMessage.AddFloat(RUN_SPEED, "");
            kMessage.AddUChar(1, "");
        }
        m_kServer.SendToGame(kMessage);
    }

    Scene m_eScene = Scene::None;
    bool m_bClassDownCast = false;
    int8_t m_cPhase = -1; // -1 not taken (or completed)
    int32_t m_iDefeated = 0;
    bool m_bCompleted = false;
    double m_dBankUntil = -1.0; // server time the devil bank is open until; -1 before its first list
    std::vector<BankedDevil> m_kBank{std::begin(BANKED_DEVILS), std::end(BANKED_DEVILS)};
};

} // namespace sample_quest_area

std::unique_ptr<SampleArea> MakeSampleQuestArea(SampleServer& kServer)
{
    return std::make_unique<sample_quest_area::SampleQuestArea>(kServer);
}
