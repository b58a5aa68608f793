// The devils' book and their study: the details a player's analysis of another unit asks for (another player's
// equipment, its devil's skills), and the devil compendium, with the record the server keeps of the devils the
// player has registered.
//
// Events ("devil EVENT ARGUMENTS...", from the run's driver or another area):
//     visitor             another player comes into the field beside the player (sample_devil::VISITOR_UNIT), with
//                         its partner devil
//     leave               the visitor and its devil leave the field
//     registered ID...    the player's record holds these devils as registered already (sent with the compendium,
//                         412, when the client asks for it at its login); a player with a registration holds the
//                         compendium (its event flag)
//     register ID         the player registers the devil now (413)
//
// The contract item (SampleItemWorld::DEVIL_CONTRACT) registers the devil it binds too: its skill is cast (48, then
// 51 and the client's 49), the item is used up and the devil registered (413).

#include "client/sample/SampleServer/SampleItemBag.h"
#include "client/sample/SampleServer/SampleServer.h"

#include "client/sample/SampleDevilWorld.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <set>
#include <vector>

namespace sample_devil_area {

using namespace sample_devil;

// The size of the compendium's set of registrations the player's records carry (a bit for each devil id).
constexpr size_t COMPENDIUM_BYTES = 512;
// The player's event flag that opens the devil menu's compendium entry.
constexpr int COMPENDIUM_FLAG = 250;
// The equipment slots a player wears, and the slot the details are never asked for.
constexpr int EQUIPMENT_SLOTS = 15;
// The contract's cast: its length and its sequence number.
constexpr float CONTRACT_CAST_SECONDS = 0.5f;
constexpr int8_t CONTRACT_SEQUENCE = 70;
// An empty skill slot, and the partner's skill slots' change that exchanges two slots' skills (85).
constexpr uint32_t NO_SKILL = 0xFFFFFFFFu;
constexpr int8_t SLOTS_EXCHANGED = 2;

class SampleDevilArea : public SampleArea
{
public:
    explicit SampleDevilArea(SampleServer& kServer) : SampleArea(kServer, "devil", Side::Game) {}

    bool Handle(uint16_t usId, KvUnPacker& kPacket) override
    {
        // Of the skill requests, the contract's use and the execution of its cast.
        if (usId == 48) {
            KvUnPacker kPeek = kPacket;
            kPeek.GetInt();
            if (kPeek.GetUInt() != static_cast<uint32_t>(SampleItemWorld::CONTRACT_SKILL))
                return false;
        }
        if (usId == 49) {
            KvUnPacker kPeek = kPacket;
            kPeek.GetInt();
            if (m_llContract == 0 || kPeek.GetChar() != CONTRACT_SEQUENCE)
                return false;
        }
        static const Handler<SampleDevilArea> akTable[] = {
            {411, &SampleDevilArea::Compendium},       {409, &SampleDevilArea::DevilDetails},
            {521, &SampleDevilArea::EquipmentDetails}, {48, &SampleDevilArea::ContractUsed},
            {49, &SampleDevilArea::ContractCarried},   {454, &SampleDevilArea::DungeonRecords},
            {385, &SampleDevilArea::PartnerBehaviour}, {84, &SampleDevilArea::PartnerSkillMoved},
        };
        return Dispatch(*this, akTable, usId, kPacket);
    }

    // The player knows the contract's skill (82), as every item skill.
    void OnPlayerPopped() override
    {
        KvPacker kLearned;
        kLearned.Init(82, "");
        kLearned.AddInt(m_kServer.GetPlayer().iUnit, "");
        kLearned.AddUInt(static_cast<uint32_t>(SampleItemWorld::CONTRACT_SKILL), "");
        m_kServer.SendToGame(kLearned);
    }

    // A zone change takes the visitor away.
    void OnZoneEntered() override { m_bVisitor = false; }

    bool OnEvent(const std::string& kEvent, const std::vector<std::string>& kArguments) override
    {
        if (kEvent == "visitor" && kArguments.empty()) {
            SendVisitor();
            return true;
        }
        if (kEvent == "leave" && kArguments.empty()) {
            if (m_bVisitor)
                for (int32_t iUnit : {VISITOR_UNIT, VISITOR_DEVIL_UNIT}) {
                    KvPacker kGone;
                    kGone.Init(27, "");
                    kGone.AddInt(iUnit, "");
                    kGone.AddInt(0, "");
                    m_kServer.SendToGame(kGone);
                }
            m_kServer.Log("devil visitor %d left the field%s", VISITOR_UNIT, m_bVisitor ? "" : " (it was not there)");
            m_bVisitor = false;
            return true;
        }
        if (kEvent == "registered" && !kArguments.empty()) {
            for (const std::string& kDevil : kArguments)
                if (!Register(std::atoi(kDevil.c_str())))
                    return true;
            m_kServer.RaiseEventFlag(COMPENDIUM_FLAG);
            m_kServer.Log("devil compendium holds %zu devils", m_kRegistered.size());
            return true;
        }
        if (kEvent == "register" && kArguments.size() == 1) {
            RegisterNow(std::atoi(kArguments[0].c_str()));
            return true;
        }
        return false;
    }

private:
    // The devil registered now (413: done, its id).
    void RegisterNow(int32_t iDevil)
    {
        if (!Register(iDevil))
            return;
        KvPacker kEntry;
        kEntry.Init(413, "");
        kEntry.AddInt(0, "");
        kEntry.AddUInt(static_cast<uint32_t>(iDevil), "");
        m_kServer.SendToGame(kEntry);
        m_kServer.Log("devil %d registered in the compendium", iDevil);
    }

    // The contract used from the bag (48: the unit, the skill, its arguments: the item's object as its low and high
    // words, and one use): cast on the player (51) when the bag holds it.
    void ContractUsed(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        kPacket.GetUInt();
        const int64_t llObject = SampleServer::ReadUsedObject(kPacket);
        const SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        const bool bHeld = pkBag && pkBag->ItemOfObject(llObject) == SampleItemWorld::DEVIL_CONTRACT;
        m_kServer.Log("game 48 contract %lld used by %d: %s", static_cast<long long>(llObject), iUnit,
                      bHeld ? "cast" : "not in the bag");
        if (!bHeld)
            return;
        m_llContract = llObject;
        m_kServer.SendCastStart(m_kServer.GetPlayer().iUnit, static_cast<uint32_t>(SampleItemWorld::CONTRACT_SKILL),
                                CONTRACT_SEQUENCE, CONTRACT_CAST_SECONDS,
                                SampleServer::PLAYER_RUN_SPEED);
    }

    // The contract's cast carried out (49: unit, sequence): its use is over (52), the item used up, the devil it
    // binds registered.
    void ContractCarried(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        m_kServer.Log("game 49 contract carried out by %d", iUnit);
        m_kServer.SendCastOver(m_kServer.GetPlayer().iUnit, static_cast<uint32_t>(SampleItemWorld::CONTRACT_SKILL),
                               CONTRACT_SEQUENCE);
        if (SampleItemBag* pkBag = FindSampleItemBag(m_kServer))
            pkBag->TakeOne(m_llContract);
        m_llContract = 0;
        RegisterNow(SampleItemWorld::CONTRACT_BOOK_RECORD);
    }

    bool Register(int32_t iDevil)
    {
        if (iDevil <= 0 || iDevil >= static_cast<int32_t>(COMPENDIUM_BYTES * 8)) {
            m_kServer.Log("devil %d cannot be registered", iDevil);
            return false;
        }
        m_kRegistered.insert(iDevil);
        return true;
    }

    // The compendium (412): done, with a bit for each devil the player has registered.
    void Compendium(KvUnPacker&)
    {
        m_kServer.Log("game 411 compendium");
        std::vector<uint8_t> kEntries(COMPENDIUM_BYTES, 0);
        for (int32_t iDevil : m_kRegistered)
            kEntries[static_cast<size_t>(iDevil / 8)] |= static_cast<uint8_t>(1u << (iDevil % 8));
        KvPacker kAnswer;
        kAnswer.Init(412, "");
        kAnswer.AddChar(0, "");
        kAnswer.AddVariable(kEntries.data(), static_cast<uint16_t>(kEntries.size()), "");
        m_kServer.SendToGame(kAnswer);
    }

    // A devil's details (410: the unit and its eight skill positions, -1 where there is none): the visitor's devil's
    // skills; another unit is no devil the server knows, and gets no answer.
    void DevilDetails(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        m_kServer.Log("game 409 devil details %d", iUnit);
        if (iUnit != VISITOR_DEVIL_UNIT || !m_bVisitor) {
            m_kServer.Log("devil details: unit %d is no devil of the field", iUnit);
            return;
        }
        KvPacker kAnswer;
        kAnswer.Init(410, "");
        kAnswer.AddInt(iUnit, "");
        for (int i = 0; i < DEVIL_SKILL_SLOTS; ++i)
            kAnswer.AddUInt(static_cast<uint32_t>(i < static_cast<int>(std::size(VISITOR_DEVIL_SKILLS))
                                                      ? VISITOR_DEVIL_SKILLS[i]
                                                      : -1),
                            "");
        m_kServer.SendToGame(kAnswer);
    }

    // The details of a player's equipment (522: the unit, the slots answered, and for each in turn its two enchants
    // and five sockets): the visitor's worn items; a slot it wears nothing in has none.
    void EquipmentDetails(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const uint16_t usMask = kPacket.GetUShort();
        m_kServer.Log("game 521 equipment details %d mask %04x", iUnit, usMask);
        if (iUnit != VISITOR_UNIT || !m_bVisitor) {
            m_kServer.Log("equipment details: unit %d is no player of the field", iUnit);
            return;
        }
        KvPacker kAnswer;
        kAnswer.Init(522, "");
        kAnswer.AddInt(iUnit, "");
        kAnswer.AddUShort(usMask, "");
        for (int iSlot = 0; iSlot < EQUIPMENT_SLOTS - 1; ++iSlot) {
            if ((usMask & (1u << iSlot)) == 0)
                continue;
            const WornItem* pkWorn = nullptr;
            for (const WornItem& kItem : VISITOR_EQUIPMENT)
                if (kItem.cSlot == iSlot)
                    pkWorn = &kItem;
            kAnswer.AddShort(0, "");
            kAnswer.AddShort(0, "");
            for (int i = 0; i < 5; ++i)
                kAnswer.AddUChar(pkWorn ? pkWorn->aucSockets[i] : 0, "");
        }
        m_kServer.SendToGame(kAnswer);
    }

    // The partner's behaviour switches (385: a bit for each one that is off), kept for its AI; no answer.
    void PartnerBehaviour(KvUnPacker& kPacket)
    {
        m_usBehaviour = kPacket.GetUShort();
        m_kServer.Log("game 385 partner behaviour %04x", m_usBehaviour);
    }

    // A skill of the summoned partner put into one of its eight slots (84: the partner's unit, the slot, the skill):
    // a skill from another slot changes places with what the slot held (85, exchange: the slot takes the skill, the
    // skill's old slot what the slot held, -1 for nothing). A skill the partner holds in no slot, another unit or a
    // slot past the eighth is refused (no answer: the client's slots stay as they were).
    void PartnerSkillMoved(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cSlot = kPacket.GetChar();
        const uint32_t uiSkill = kPacket.GetUInt();
        m_kServer.Log("game 84 partner %d skill %u to slot %d", iUnit, uiSkill, cSlot);
        if (iUnit != sample_battle::PARTNER_UNIT || cSlot < 0 || cSlot >= DEVIL_SKILL_SLOTS) {
            m_kServer.Log("devil partner skill refused: unit %d slot %d is no slot of the partner", iUnit, cSlot);
            return;
        }
        const auto kFrom = std::find(m_auiPartnerSlots.begin(), m_auiPartnerSlots.end(), uiSkill);
        if (uiSkill == NO_SKILL || kFrom == m_auiPartnerSlots.end()) {
            m_kServer.Log("devil partner skill refused: %u is in none of its slots", uiSkill);
            return;
        }
        const int8_t cFrom = static_cast<int8_t>(kFrom - m_auiPartnerSlots.begin());
        const uint32_t uiHeld = m_auiPartnerSlots[static_cast<size_t>(cSlot)];
        m_auiPartnerSlots[static_cast<size_t>(cFrom)] = uiHeld;
        m_auiPartnerSlots[static_cast<size_t>(cSlot)] = uiSkill;
        KvPacker kAnswer;
        kAnswer.Init(85, "");
        kAnswer.AddInt(iUnit, "");
        kAnswer.AddChar(SLOTS_EXCHANGED, "");
        kAnswer.AddChar(cSlot, "");
        kAnswer.AddUInt(uiSkill, "");
        kAnswer.AddChar(cFrom, "");
        kAnswer.AddUInt(uiHeld, "");
        m_kServer.SendToGame(kAnswer);
        m_kServer.Log("devil partner skill %u from slot %d to %d, slot %d holds %d", uiSkill, cFrom, cSlot, cFrom,
                      static_cast<int32_t>(uiHeld));
    }

    // Another player's dungeon records (455: the unit, done, the count and each dungeon's best time): the visitor's
    // one time; a unit the server does not know is refused.
    void DungeonRecords(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        m_kServer.Log("game 454 dungeon records of %d", iUnit);
        const bool bKnown = iUnit == VISITOR_UNIT && m_bVisitor;
        KvPacker kAnswer;
        kAnswer.Init(455, "");
        kAnswer.AddInt(iUnit, "");
        kAnswer.AddChar(bKnown ? 0 : -1, "");
        if (bKnown) {
            kAnswer.AddChar(1, "");
            kAnswer.AddUShort(VISITOR_DUNGEON_SECONDS, "");
        }
        m_kServer.SendToGame(kAnswer);
    }

    // The visitor comes into the field (22, another player, then 26 to show it), facing the player.
    void SendVisitor()
    {
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        SampleServer::Character kLooks = m_kServer.Characters().back();
        kLooks.kName = VISITOR_NAME;
        for (uint32_t& uiItem : kLooks.auiEquipment)
            uiItem = static_cast<uint32_t>(-1);
        for (const WornItem& kItem : VISITOR_EQUIPMENT)
            kLooks.auiEquipment[static_cast<size_t>(kItem.cSlot)] = static_cast<uint32_t>(kItem.iItem);
        KvPacker kUnit;
        kUnit.Init(22, "");
        kUnit.AddInt(VISITOR_UNIT, "");
        kUnit.AddString(kLooks.kName, "");
        kUnit.AddUInt(0, "");
        kUnit.AddInt(VISITOR_DEVIL_UNIT, "");
        kUnit.AddUChar(0, "");
        SampleServer::AddLooks(kUnit, kLooks);
        kUnit.AddShort(VISITOR_HP_MAX, "");
        kUnit.AddShort(VISITOR_MP_MAX, "");
        kUnit.AddShort(VISITOR_HP, "");
        kUnit.AddShort(VISITOR_MP, "");
        kUnit.AddChar(VISITOR_LEVEL, "");
        kUnit.AddShort(VISITOR_ALIGNMENT, "");
        kUnit.AddUInt(0, "");
        kUnit.AddLongLong(0, "");
        kUnit.AddLongLong(0, "");
        SampleServer::AddPlacement(kUnit, kPlayer.iZone, kPlayer.fX + VISITOR_OFFSET_X, kPlayer.fY + VISITOR_OFFSET_Y,
                                   3.14159f);
        kUnit.AddChar(1, "");
        kUnit.AddChar(0, "");
        kUnit.AddString("", "");
        for (int i = 0; i < 3; ++i)
            kUnit.AddChar(0, "");
        for (int i = 0; i < 8; ++i)
            kUnit.AddUChar(0, "");
        m_kServer.SendToGame(kUnit);
        // Its partner devil beside it (23, another player's devil).
        KvPacker kDevil;
        kDevil.Init(23, "");
        kDevil.AddInt(VISITOR_DEVIL_UNIT, "");
        kDevil.AddInt(VISITOR_DEVIL_ID, "");
        kDevil.AddInt(VISITOR_UNIT, "");
        kDevil.AddShort(VISITOR_DEVIL_HP_MAX, "");
        kDevil.AddShort(VISITOR_DEVIL_HP, "");
        kDevil.AddChar(VISITOR_DEVIL_LEVEL, "");
        kDevil.AddUInt(0, "");
        kDevil.AddLongLong(0, "");
        kDevil.AddLongLong(0, "");
        SampleServer::AddPlacement(kDevil, kPlayer.iZone, kPlayer.fX + VISITOR_OFFSET_X,
                                   kPlayer.fY + VISITOR_OFFSET_Y + VISITOR_DEVIL_OFFSET_Y, 3.14159f);
        kDevil.AddChar(1, "");
        kDevil.AddShort(VISITOR_DEVIL_MP_MAX, "");
        kDevil.AddShort(VISITOR_DEVIL_MP, "");
        kDevil.AddUShort(0, "");
        m_kServer.SendToGame(kDevil);
        for (int32_t iUnit : {VISITOR_UNIT, VISITOR_DEVIL_UNIT}) {
            KvPacker kShow;
            kShow.Init(26, "");
            kShow.AddInt(iUnit, "");
            m_kServer.SendToGame(kShow);
        }
        m_bVisitor = true;
        m_kServer.Log("devil visitor %d in the field", VISITOR_UNIT);
    }

    std::set<int32_t> m_kRegistered;
    bool m_bVisitor = false;
    int64_t m_llContract = 0; // the contract's object while its cast runs
    uint16_t m_usBehaviour = 0; // the partner's switches that are off
    // The summoned partner's eight skill slots as the battle area's partner comes out (its attack in the first), as
    // its moves change them.
    std::array<uint32_t, DEVIL_SKILL_SLOTS> m_auiPartnerSlots = {
        static_cast<uint32_t>(sample_battle::DEVIL_ATTACK), NO_SKILL, NO_SKILL, NO_SKILL,
        NO_SKILL, NO_SKILL, NO_SKILL, NO_SKILL};
};

} // namespace sample_devil_area

std::unique_ptr<SampleArea> MakeSampleDevilArea(SampleServer& kServer)
{
    return std::make_unique<sample_devil_area::SampleDevilArea>(kServer);
}
