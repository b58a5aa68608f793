// Crafting: the production skill and the recipe skill the player knows, the material tank (its contents and the
// materials taken out of it into the bag), and the production activity the product window runs: its start (426), the product check (510), the execution (512) and its end
// (438). A made item takes its materials out of the tank and lands in the bag, from the recipes of
// SampleCraftWorld.h that the sample folder holds. The reconstruction stone's use (48) is cast through its skill,
// whose end opens the reconstruction on the client; the reconstruction itself (515) rewrites a slot of the base item.
// The resolution tool is used alike (48), its cast opening the resolution; the resolution (508) breaks an item down
// into materials for the tank. The repair powder is used alike, its cast opening the maximum-durability repair,
// whose request (415) gives the item its maximum back.
// A picking point (490) stands for gathering: its start (491), the answer of its game (493) and its stop (495).
// The enchanting skills (48, a weapon's and an armour's) are cast; the cast's end starts the enchanting (426), whose
// stone and equipment are placed (446) and enchanted (449).
//
// Steering events ("craft EVENT ARGUMENTS..."):
//     start              the player casts the production skill, as a crafting bench of the zone would have it
//     gather [TENTHS [AHEAD LEFT]]
//                        a picking point comes into the zone ahead of the player, on its left (its game's time
//                        limit in tenths of a second, the sample's 15 s when none is given; how far ahead and to the
//                        left, the sample's spot when not given); a gathering at its spot that stops in time gives
//                        its item into the bag
//     refuse CODE        starts at the point are refused with that result: -4 another player gathers there, -3
//                        the bag has no room for what it gives, another code not now; 0 takes them again
//     silent             the next start at the point is left unanswered (the client gives up and stops it)
//     reconst RESULT     the next reconstruction comes out with that result: 1 fails (the stone, the material
//                        and the catalyst used up, the item as it was), a negative code refuses it (nothing used)
//     place-refuse CODE  the next enchanting placement is refused with that result: -12 the item is not for its
//                        slot, -13 the weapon takes no enchantment of the stone
//     wear               the bag's first sword wears: its maximum durability drops, for the repair powder
//     drain ITEM COUNT   the tank loses that many of the material, and tells the client its new count, as the
//                        server tells any change of the tank (a product window open meanwhile keeps what it showed)

#include "client/sample/SampleServer/SampleItemBag.h"
#include "client/sample/SampleServer/SampleServer.h"
#include "client/sample/SampleCraftWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace sample_craft_area {

using namespace sample_craft;

// The player's flag that opens the material tank and crafting.
constexpr int CRAFTING_FLAG = 239;
// Results: done, and the recipe or activity refused.
constexpr int32_t DONE = 0;
constexpr int32_t REFUSED = -1;
constexpr int32_t NO_MATERIALS = -21;
constexpr int32_t ITEM_REFUSED = -12;
constexpr int32_t ENCHANT_REFUSED = -13;
// A reconstruction's outcome that fails, the item as it was.
constexpr int32_t RECONSTRUCT_FAILED = 1;
// The production skill's cast, in seconds, and its sequence numbers (above the other areas').
constexpr float CAST_SECONDS = 0.5f;
constexpr int8_t FIRST_SEQUENCE = 120;
// How long the resolution's action lasts after it is carried out, in seconds.
constexpr double RESOLUTION_ACTION_SECONDS = 3.0;

const Recipe* FindRecipe(uint32_t uiId)
{
    for (const Recipe& kRecipe : RECIPES)
        if (static_cast<uint32_t>(kRecipe.iId) == uiId)
            return &kRecipe;
    return nullptr;
}

class SampleCraftArea : public SampleArea
{
public:
    explicit SampleCraftArea(SampleServer& kServer) : SampleArea(kServer, "craft", Side::Game)
    {
        for (const Material& kMaterial : START_TANK)
            m_kTank[kMaterial.iItem] = kMaterial.usCount;
    }

    bool Handle(uint16_t usId, KvUnPacker& kPacket) override
    {
        // Of the skill requests, the reconstruction stone's and the resolution tool's uses (48 with their skills),
        // and the execution or the abandoning of a cast of this area (49, 50 with its sequence number).
        if (usId == 48) {
            KvUnPacker kPeek = kPacket;
            kPeek.GetInt();
            const uint32_t uiSkill = kPeek.GetUInt();
            if (uiSkill != static_cast<uint32_t>(RECONSTRUCT_SKILL) && uiSkill != static_cast<uint32_t>(RESOLVE_SKILL) &&
                uiSkill != static_cast<uint32_t>(MAX_DURABILITY_SKILL) &&
                !EnchantingOf(static_cast<int32_t>(uiSkill)))
                return false;
        }
        if (usId == 49 || usId == 50) {
            KvUnPacker kPeek = kPacket;
            kPeek.GetInt();
            if (m_cSequence == 0 || kPeek.GetChar() != m_cSequence)
                return false;
        }
        static const Handler<SampleCraftArea> akTable[] = {
            {49, &SampleCraftArea::SkillExecute}, {50, &SampleCraftArea::SkillCancel},
            {426, &SampleCraftArea::StartActivity},
            {438, &SampleCraftArea::EndActivity}, {510, &SampleCraftArea::CheckProduct},
            {512, &SampleCraftArea::Execute},     {517, &SampleCraftArea::TankRequest},
            {524, &SampleCraftArea::Eject},       {48, &SampleCraftArea::UseTool},
            {515, &SampleCraftArea::Reconstruct},  {508, &SampleCraftArea::Resolve},
            {415, &SampleCraftArea::RepairMaximum},
            {491, &SampleCraftArea::GatherStart}, {493, &SampleCraftArea::GatherAnswer},
            {495, &SampleCraftArea::GatherStop},
            {446, &SampleCraftArea::EnchantPlace}, {449, &SampleCraftArea::EnchantExecute},
        };
        return Dispatch(*this, akTable, usId, kPacket);
    }

    void OnPlayerPopped() override
    {
        for (int32_t iSkill :
             {PRODUCTION_SKILL, RECIPE_SKILL, RECONSTRUCT_SKILL, RESOLVE_SKILL, MAX_DURABILITY_SKILL, ENCHANT_SKILL,
              ARMOUR_ENCHANT_SKILL}) {
            KvPacker kLearned;
            kLearned.Init(82, "");
            kLearned.AddInt(m_kServer.GetPlayer().iUnit, "");
            kLearned.AddUInt(static_cast<uint32_t>(iSkill), "");
            m_kServer.SendToGame(kLearned);
        }
        m_kServer.RaiseEventFlag(CRAFTING_FLAG);
        m_kServer.SendEventFlags();
        SendTank();
    }

    bool OnEvent(const std::string& kEvent, const std::vector<std::string>& kArguments) override
    {
        if (kEvent == "gather") {
            const int iLimit = kArguments.empty() ? PICKING_TIME_LIMIT : std::atoi(kArguments[0].c_str());
            const bool bPlaced = kArguments.size() >= 3;
            return ShowPickingPoint(static_cast<uint8_t>(std::clamp(iLimit, 1, 255)),
                                    bPlaced ? std::strtof(kArguments[1].c_str(), nullptr) : PICKING_AHEAD,
                                    bPlaced ? std::strtof(kArguments[2].c_str(), nullptr) : PICKING_LEFT);
        }
        if (kEvent == "refuse" && !kArguments.empty()) {
            m_iStartRefusal = std::atoi(kArguments[0].c_str());
            if (m_iStartRefusal == DONE)
                m_kServer.Log("craft picking point %d takes starts again", PICKING_UNIT);
            else
                m_kServer.Log("craft picking point %d refuses starts with %d", PICKING_UNIT, m_iStartRefusal);
            return true;
        }
        if (kEvent == "silent") {
            m_bStartUnanswered = true;
            m_kServer.Log("craft picking point %d leaves the next start unanswered", PICKING_UNIT);
            return true;
        }
        if (kEvent == "drain" && kArguments.size() >= 2)
            return Drain(std::atoi(kArguments[0].c_str()), std::atoi(kArguments[1].c_str()));
        if (kEvent == "reconst" && !kArguments.empty()) {
            const int32_t iResult = std::atoi(kArguments[0].c_str());
            if (iResult != RECONSTRUCT_FAILED && iResult >= 0) {
                m_kServer.Log("craft reconstruction result %d is none the sample gives", iResult);
                return false;
            }
            m_iReconstructResult = iResult;
            m_kServer.Log("craft next reconstruction comes out %d", iResult);
            return true;
        }
        if (kEvent == "place-refuse" && !kArguments.empty()) {
            const int32_t iResult = std::atoi(kArguments[0].c_str());
            if (iResult != ITEM_REFUSED && iResult != ENCHANT_REFUSED) {
                m_kServer.Log("craft enchanting placement result %d is none the sample gives", iResult);
                return false;
            }
            m_iPlaceRefusal = iResult;
            m_kServer.Log("craft next enchanting placement refused with %d", iResult);
            return true;
        }
        if (kEvent == "wear") {
            SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
            const bool bWorn = pkBag && pkBag->SetMaxDurability(WORN_SWORD_OBJECT, WORN_SWORD_MAXIMUM);
            m_kServer.Log("craft sword %lld worn to a maximum of %d: %s", static_cast<long long>(WORN_SWORD_OBJECT),
                          WORN_SWORD_MAXIMUM, bWorn ? "done" : "not in the bag");
            return bWorn;
        }
        if (kEvent != "start")
            return false;
        m_kServer.Log("craft the player casts the production skill");
        return StartCast(PRODUCTION_SKILL);
    }

private:
    // The player's cast of a skill of this area (51: unit, skill, its sequence number, the cast's end, one charge,
    // no speed change), whose end opens the skill's window on the client.
    bool StartCast(int32_t iSkill)
    {
        m_iCastSkill = iSkill;
        m_cSequence = static_cast<int8_t>(FIRST_SEQUENCE + (++m_ucCasts % 7));
        m_kServer.Log("craft cast of skill %d numbered %d", iSkill, m_cSequence);
        return m_kServer.SendCastStart(m_kServer.GetPlayer().iUnit, static_cast<uint32_t>(iSkill),
                                       m_cSequence, CAST_SECONDS);
    }

    // The reconstruction stone or the resolution tool used (48: unit, skill, the argument count, the tool's object
    // halves, the use count): the skill's tool must be in the bag; its cast opens the reconstruction or the
    // resolution.
    void UseTool(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int32_t iSkill = static_cast<int32_t>(kPacket.GetUInt());
        if (EnchantingOf(iSkill)) {
            // An enchanting skill, used from the skill list on the player itself, needs no tool.
            m_kServer.Log("game 48 enchanting skill %d used by %d: cast", iSkill, iUnit);
            StartCast(iSkill);
            return;
        }
        const int32_t iTool = iSkill == RESOLVE_SKILL          ? RESOLVE_TOOL
                              : iSkill == MAX_DURABILITY_SKILL ? REPAIR_POWDER
                                                               : RECONSTRUCT_STONE;
        const int64_t llStone = SampleServer::ReadUsedObject(kPacket);
        const SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        const bool bHeld = pkBag && pkBag->ItemOfObject(llStone) == iTool;
        m_kServer.Log("game 48 %s %lld used by %d: %s",
                      iSkill == RESOLVE_SKILL          ? "resolution tool"
                      : iSkill == MAX_DURABILITY_SKILL ? "repair powder"
                                                       : "reconstruction stone",
                      static_cast<long long>(llStone), iUnit, bHeld ? "cast" : "not in the bag");
        if (!bHeld)
            return;
        m_llToolObject = llStone;
        StartCast(iSkill);
    }

    // The maximum-durability repair (415: unit, the cast's sequence number, the item's object) during the powder's
    // cast: the item gets its maximum back, the powder is used up, the notice (416: unit, object, item, the old and
    // the new maximum) tells it, and the powder's skill is over (52).
    void RepairMaximum(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cSequence = kPacket.GetChar();
        const int64_t llItem = kPacket.GetLongLong();
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        const int32_t iItem = pkBag ? pkBag->ItemOfObject(llItem) : 0;
        const SampleItemWorld::Item* pkItem = iItem ? SampleItemWorld::FindItem(iItem) : nullptr;
        const int8_t cOld = pkBag ? pkBag->MaxDurabilityOf(llItem) : -1;
        const int8_t cBase = pkItem ? static_cast<int8_t>(pkItem->usMaxDurability) : 0;
        const bool bDone = m_iCastSkill == MAX_DURABILITY_SKILL && cSequence == m_cSequence && pkItem &&
                           cOld >= 0 && cOld < cBase && pkBag->ItemOfObject(m_llToolObject) == REPAIR_POWDER &&
                           pkBag->SetMaxDurability(llItem, cBase);
        m_kServer.Log("game 415 maximum durability repair of %lld by %d: %s (maximum %d of %d, cast %d)",
                      static_cast<long long>(llItem), iUnit, bDone ? "restored" : "refused", cOld, cBase, cSequence);
        if (!bDone)
            return;
        pkBag->TakeOne(m_llToolObject);
        KvPacker kNotice;
        kNotice.Init(416, "");
        kNotice.AddInt(iUnit, "");
        kNotice.AddLongLong(llItem, "");
        kNotice.AddUInt(static_cast<uint32_t>(iItem), "");
        kNotice.AddUChar(static_cast<uint8_t>(cOld), "");
        kNotice.AddUChar(static_cast<uint8_t>(cBase), "");
        m_kServer.SendToGame(kNotice);
        EndSkill(m_iCastSkill, m_cSequence);
    }

    // The resolution (508: the tool's and the item's objects): the tool and an item the resolution table knows must
    // be in the bag. The sample's resolution always yields the item's first material (no random failure): the item
    // and the tool are used up, the material goes into the tank as far as it takes it (519), and the answer (509:
    // both objects, the result, the number of resolutions, the materials {item, count}) lists what was obtained.
    void Resolve(KvUnPacker& kPacket)
    {
        const int64_t llTool = kPacket.GetLongLong();
        const int64_t llItem = kPacket.GetLongLong();
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        const int32_t iItem = pkBag ? pkBag->ItemOfObject(llItem) : 0;
        const Resolution* pkResolution = nullptr;
        for (const Resolution& kResolution : RESOLUTIONS)
            if (kResolution.iItem == iItem)
                pkResolution = &kResolution;
        const bool bDone = pkResolution && llTool != llItem && pkBag->ItemOfObject(llTool) == RESOLVE_TOOL;
        const Resolution::Output kYield = bDone ? pkResolution->akOutputs[0] : Resolution::Output{0, 0, 0};
        int32_t iTaken = 0;
        if (bDone) {
            pkBag->TakeOne(llItem);
            pkBag->TakeOne(llTool);
            int32_t& iHeld = m_kTank[kYield.iMaterial];
            iTaken = std::min<int32_t>(kYield.usCount, TANK_CAPACITY - iHeld);
            iHeld += iTaken;
            KvPacker kCounts;
            kCounts.Init(519, "");
            kCounts.AddUInt(1, "");
            kCounts.AddUInt(static_cast<uint32_t>(kYield.iMaterial), "");
            kCounts.AddInt(iHeld, "");
            m_kServer.SendToGame(kCounts);
        }
        m_kServer.Log("game 508 resolution of %lld by %lld: %s", static_cast<long long>(llItem),
                      static_cast<long long>(llTool), bDone ? "materials into the tank" : "refused");
        KvPacker kAnswer;
        kAnswer.Init(509, "");
        kAnswer.AddLongLong(llTool, "");
        kAnswer.AddLongLong(llItem, "");
        kAnswer.AddInt(bDone ? DONE : REFUSED, "");
        kAnswer.AddUShort(bDone ? 1 : 0, "");
        kAnswer.AddInt(bDone ? 1 : 0, "");
        if (bDone) {
            kAnswer.AddUInt(static_cast<uint32_t>(kYield.iMaterial), "");
            kAnswer.AddInt(iTaken, "");
        }
        m_kServer.SendToGame(kAnswer);
    }

    // The reconstruction (515: the stone's, the base item's, the material's and the catalyst's objects, 0 none):
    // the stone, the base item, a material the modification table knows and the catalyst chosen must be in the bag.
    // The sample's reconstruction succeeds, with the catalyst or without, unless the steering line chose another
    // outcome: the material's effect goes into its slot of the base item, the stone, the material and the catalyst
    // are used up; a failure uses them up too and leaves the item as it was; a refusal uses nothing. The answer (516)
    // repeats the four objects with the result.
    void Reconstruct(KvUnPacker& kPacket)
    {
        int64_t allObjects[4];
        for (int64_t& llObject : allObjects)
            llObject = kPacket.GetLongLong();
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        const int32_t iMaterial = pkBag ? pkBag->ItemOfObject(allObjects[2]) : 0;
        const Modification* pkModification = nullptr;
        for (const Modification& kModification : MODIFICATIONS)
            if (kModification.iMaterial == iMaterial)
                pkModification = &kModification;
        // The outcome the steering line set, once; else a success.
        const int32_t iOutcome = m_iReconstructResult;
        m_iReconstructResult = DONE;
        const bool bValid = pkBag && pkModification && pkBag->ItemOfObject(allObjects[0]) == RECONSTRUCT_STONE &&
                            allObjects[1] != allObjects[2] && pkBag->ItemOfObject(allObjects[1]) != 0 &&
                            (allObjects[3] == 0 || pkBag->ItemOfObject(allObjects[3]) == RECONSTRUCT_CATALYST);
        const bool bDone = bValid && iOutcome == DONE &&
                           pkBag->SetModification(allObjects[1], pkModification->ucSlot, pkModification->ucEffect);
        const bool bFailed = bValid && iOutcome == RECONSTRUCT_FAILED;
        if (bDone || bFailed) {
            pkBag->TakeOne(allObjects[0]);
            pkBag->TakeOne(allObjects[2]);
            if (allObjects[3] != 0)
                pkBag->TakeOne(allObjects[3]);
        }
        const int32_t iResult = bDone || bFailed ? iOutcome : bValid && iOutcome < 0 ? iOutcome : REFUSED;
        m_kServer.Log("game 515 reconstruction of %lld with %lld by %lld: %s (%d)",
                      static_cast<long long>(allObjects[1]), static_cast<long long>(allObjects[2]),
                      static_cast<long long>(allObjects[0]),
                      bDone     ? "the effect put in"
                      : bFailed ? "failed, the stone and the material used up"
                                : "refused",
                      iResult);
        KvPacker kAnswer;
        kAnswer.Init(516, "");
        for (int64_t llObject : allObjects)
            kAnswer.AddLongLong(llObject, "");
        kAnswer.AddInt(iResult, "");
        m_kServer.SendToGame(kAnswer);
    }

    // ---- gathering

    // The point (490: unit, placement, model number, time limit, sweep, zone width, its spots {key, state, x, y,
    // facing}) ahead of the player, on its left, its one spot where the point stands, ready to gather (state 0); then
    // it steps into the field (26).
    bool ShowPickingPoint(uint8_t ucTimeLimit, float fAhead, float fLeft)
    {
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        const float fX =
            kPlayer.fX + fAhead * std::cos(kPlayer.fDirection) - fLeft * std::sin(kPlayer.fDirection);
        const float fY =
            kPlayer.fY + fAhead * std::sin(kPlayer.fDirection) + fLeft * std::cos(kPlayer.fDirection);
        KvPacker kPoint;
        kPoint.Init(490, "");
        kPoint.AddInt(PICKING_UNIT, "");
        kPoint.AddUInt(0, "");
        kPoint.AddUInt(static_cast<uint32_t>(kPlayer.iZone), "");
        kPoint.AddFloat(fX, "");
        kPoint.AddFloat(fY, "");
        kPoint.AddFloat(kPlayer.fDirection, "");
        kPoint.AddChar(PICKING_MODEL_NUMBER, "");
        kPoint.AddUChar(ucTimeLimit, "");
        kPoint.AddUChar(PICKING_SWEEP, "");
        kPoint.AddUShort(PICKING_ZONE_WIDTH, "");
        kPoint.AddChar(1, "");
        kPoint.AddChar(PICKING_KEY, "");
        kPoint.AddInt(0, "");
        kPoint.AddFloat(fX, "");
        kPoint.AddFloat(fY, "");
        kPoint.AddFloat(kPlayer.fDirection, "");
        m_bGathering = false;
        m_kServer.Log("craft picking point %d stands at (%.0f, %.0f)", PICKING_UNIT, fX, fY);
        if (!m_kServer.SendToGame(kPoint))
            return false;
        KvPacker kShow;
        kShow.Init(26, "");
        kShow.AddInt(PICKING_UNIT, "");
        return m_kServer.SendToGame(kShow);
    }

    // A gathering's answers ({unit, key[, byte], result}): 492 to the start, 494 to the answer, 496 at its end.
    void GatherReply(uint16_t usId, int32_t iUnit, int8_t cKey, int32_t iResult)
    {
        KvPacker kReply;
        kReply.Init(usId, "");
        kReply.AddInt(iUnit, "");
        kReply.AddChar(cKey, "");
        if (usId == 494)
            kReply.AddChar(0, "");
        kReply.AddInt(iResult, "");
        m_kServer.SendToGame(kReply);
    }

    static bool IsPickingSpot(int32_t iUnit, int8_t cKey) { return iUnit == PICKING_UNIT && cKey == PICKING_KEY; }

    // The start (491: unit, key) at the point's spot; another spot is refused (-1), and the spot with the result
    // the steering line set while it refuses starts. A start left unanswered is forgotten.
    void GatherStart(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cKey = kPacket.GetChar();
        const bool bSpot = IsPickingSpot(iUnit, cKey);
        if (bSpot && m_bStartUnanswered) {
            m_bStartUnanswered = false;
            m_kServer.Log("game 491 gathering at %d spot %d left unanswered", iUnit, cKey);
            return;
        }
        const int32_t iResult = !bSpot ? REFUSED : m_iStartRefusal;
        m_bGathering = iResult == DONE;
        if (m_bGathering)
            m_kServer.Log("game 491 gathering at %d spot %d started", iUnit, cKey);
        else
            m_kServer.Log("game 491 gathering at %d spot %d refused: %d", iUnit, cKey, iResult);
        GatherReply(492, iUnit, cKey, iResult);
    }

    // The answer (493: unit, key, value): a stop in the zone answers the point's id modulo the key (a miss lowers
    // it); a hit gives the item into the bag (answered 0), a miss or a full bag is answered 1; then the gathering
    // ends (496).
    void GatherAnswer(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cKey = kPacket.GetChar();
        const int8_t cValue = kPacket.GetChar();
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        const bool bHit = m_bGathering && IsPickingSpot(iUnit, cKey) && cValue == PICKING_HIT_VALUE && pkBag &&
                          pkBag->GiveItem(PICKING_ITEM, 1);
        m_bGathering = false;
        m_kServer.Log("game 493 gathering answer %d at %d spot %d: %s", cValue, iUnit, cKey,
                      bHit ? "gathered" : "missed");
        GatherReply(494, iUnit, cKey, bHit ? DONE : 1);
        GatherReply(496, iUnit, cKey, DONE);
    }

    // The player stops (495: unit, key): the gathering ends (496).
    void GatherStop(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cKey = kPacket.GetChar();
        m_kServer.Log("game 495 gathering stopped at %d spot %d", iUnit, cKey);
        m_bGathering = false;
        GatherReply(496, iUnit, cKey, DONE);
    }

    // The tank loses some of a material it holds: its new count (519: {item, count}).
    bool Drain(int32_t iItem, int32_t iCount)
    {
        const auto kHeld = m_kTank.find(iItem);
        if (kHeld == m_kTank.end() || iCount <= 0) {
            m_kServer.Log("craft tank holds no item %d to lose", iItem);
            return false;
        }
        kHeld->second = std::max(0, kHeld->second - iCount);
        m_kServer.Log("craft tank item %d drops to %d", iItem, kHeld->second);
        KvPacker kCounts;
        kCounts.Init(519, "");
        kCounts.AddUInt(1, "");
        kCounts.AddUInt(static_cast<uint32_t>(iItem), "");
        kCounts.AddInt(kHeld->second, "");
        return m_kServer.SendToGame(kCounts);
    }

    // The tank asked for (517).
    void TankRequest(KvUnPacker&)
    {
        m_kServer.Log("game 517 tank contents");
        SendTank();
    }

    // Materials taken out of the tank (524: item, count) into the bag: the item area gives them (its changed slots),
    // the tank's new count (519: {item, count} each), and the answer (525: item, a value, the result, the count).
    void Eject(KvUnPacker& kPacket)
    {
        const uint32_t uiItem = kPacket.GetUInt();
        const int32_t iCount = kPacket.GetInt();
        const auto kHeld = m_kTank.find(static_cast<int32_t>(uiItem));
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        const bool bDone = kHeld != m_kTank.end() && iCount > 0 && iCount <= kHeld->second && iCount <= 0xFFFF &&
                           pkBag && pkBag->GiveItem(static_cast<int32_t>(uiItem), static_cast<uint16_t>(iCount));
        m_kServer.Log("game 524 tank eject of %d of item %u: %s", iCount, uiItem, bDone ? "into the bag" : "refused");
        if (bDone) {
            kHeld->second -= iCount;
            KvPacker kCounts;
            kCounts.Init(519, "");
            kCounts.AddUInt(1, "");
            kCounts.AddUInt(uiItem, "");
            kCounts.AddInt(kHeld->second, "");
            m_kServer.SendToGame(kCounts);
        }
        KvPacker kAnswer;
        kAnswer.Init(525, "");
        kAnswer.AddUInt(uiItem, "");
        kAnswer.AddInt(0, "");
        kAnswer.AddInt(bDone ? DONE : REFUSED, "");
        kAnswer.AddInt(bDone ? iCount : 0, "");
        m_kServer.SendToGame(kAnswer);
    }

    // The tank's contents (518): {item id, count} each.
    void SendTank()
    {
        KvPacker kTank;
        kTank.Init(518, "");
        kTank.AddInt(static_cast<int32_t>(m_kTank.size()), "");
        for (const auto& [iItem, iCount] : m_kTank) {
            kTank.AddUInt(static_cast<uint32_t>(iItem), "");
            kTank.AddInt(iCount, "");
        }
        m_kServer.SendToGame(kTank);
    }

    void Answer(uint16_t usId, int32_t iResult)
    {
        KvPacker kAnswer;
        kAnswer.Init(usId, "");
        kAnswer.AddInt(iResult, "");
        m_kServer.SendToGame(kAnswer);
    }

    // An activity's start (426: skill, unit): the production skill of the own character, or the enchanting of the
    // own character's items while its skill's cast runs (the sample has no other player to enchant for).
    void StartActivity(KvUnPacker& kPacket)
    {
        const int32_t iSkill = kPacket.GetInt();
        const int32_t iUnit = kPacket.GetInt();
        const bool bOwn = iUnit == m_kServer.GetPlayer().iUnit;
        if (const sample_craft::Enchanting* pkKind = EnchantingOf(iSkill)) {
            m_kEnchanting = Enchanting{};
            m_kEnchanting.bOpen = bOwn && m_iCastSkill == iSkill && m_cSequence != 0;
            m_kEnchanting.pkKind = m_kEnchanting.bOpen ? pkKind : nullptr;
            m_kServer.Log("game 426 enchanting %d of %d %s", iSkill, iUnit, m_kEnchanting.bOpen ? "started" : "refused");
            Answer(427, m_kEnchanting.bOpen ? DONE : REFUSED);
            return;
        }
        m_bActive = iSkill == PRODUCTION_SKILL && bOwn;
        m_kServer.Log("game 426 production activity %d of %d %s", iSkill, iUnit, m_bActive ? "started" : "refused");
        Answer(427, m_bActive ? DONE : REFUSED);
    }

    void EndActivity(KvUnPacker&)
    {
        m_kServer.Log("game 438 %s ended", m_kEnchanting.bOpen ? "enchanting" : "production activity");
        m_bActive = false;
        m_pkChecked = nullptr;
        m_llCatalyst = 0;
        m_kEnchanting = Enchanting{};
        Answer(439, DONE);
    }

    // ---- enchanting

    // A placement (446: the item's object, -1 to take it out; its slot, 1 the stone's, 0 the equipment's): the stone
    // and the equipment must be the enchanting's, both in the bag. The answer
    // (447: the object, the slot, then, once both are placed, the enchantment, its rate, no second candidate (-1)
    // and its rate, and the result; -12 refuses the item, or the steering line's refusal) shows the enchanted weapon
    // as the result.
    void EnchantPlace(KvUnPacker& kPacket)
    {
        const int64_t llObject = kPacket.GetLongLong();
        const int32_t iSlot = kPacket.GetInt();
        const SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        const int32_t iItem = pkBag && llObject != -1 ? pkBag->ItemOfObject(llObject) : 0;
        const sample_craft::Enchanting* pkKind = m_kEnchanting.pkKind;
        const int32_t iWanted = !pkKind ? -1 : iSlot == 1 ? pkKind->iStone : pkKind->iEquipment;
        const bool bTakenOut = llObject == -1 && (iSlot == 0 || iSlot == 1);
        // A refusal the steering line set, once.
        const int32_t iRefusal = bTakenOut ? DONE : m_iPlaceRefusal;
        if (!bTakenOut)
            m_iPlaceRefusal = DONE;
        const bool bPlaced = m_kEnchanting.bOpen && (bTakenOut || (iItem == iWanted && iRefusal == DONE));
        if (bPlaced)
            (iSlot == 1 ? m_kEnchanting.llStone : m_kEnchanting.llWeapon) = bTakenOut ? 0 : llObject;
        const bool bBoth = m_kEnchanting.llStone != 0 && m_kEnchanting.llWeapon != 0;
        const int32_t iResult = !m_kEnchanting.bOpen ? REFUSED
                                : bPlaced            ? DONE
                                : iRefusal != DONE   ? iRefusal
                                                     : ITEM_REFUSED;
        m_kServer.Log("game 446 enchanting %s %lld in slot %d: %s%s (%d)", bTakenOut ? "takes out" : "places",
                      static_cast<long long>(llObject), iSlot, bPlaced ? "done" : "refused",
                      bPlaced && bBoth ? ", both placed" : "", iResult);
        KvPacker kAnswer;
        kAnswer.Init(447, "");
        kAnswer.AddLongLong(llObject, "");
        kAnswer.AddInt(iSlot, "");
        kAnswer.AddShort(bBoth && pkKind ? pkKind->sId : int16_t(0), "");
        kAnswer.AddInt(bBoth && pkKind ? pkKind->iRate : -1, "");
        kAnswer.AddUInt(0xFFFFFFFFu, "");
        kAnswer.AddInt(-1, "");
        kAnswer.AddInt(iResult, "");
        m_kServer.SendToGame(kAnswer);
    }

    // The enchanting carried out (449: the second candidate chosen, which the sample never offers). The sample's
    // enchanting always succeeds: the enchantment goes into the equipment's enchant slot of its kind and the stone
    // is used up; the answer (450: the result), the outcome (451: the performer, the owner, 0 success) and the
    // activity's end (439) follow.
    void EnchantExecute(KvUnPacker& kPacket)
    {
        const int8_t cSecond = kPacket.GetChar();
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        const sample_craft::Enchanting* pkKind = m_kEnchanting.pkKind;
        const bool bDone = m_kEnchanting.bOpen && pkKind && cSecond == 0 && pkBag &&
                           pkBag->ItemOfObject(m_kEnchanting.llStone) == pkKind->iStone &&
                           pkBag->SetEnchantment(m_kEnchanting.llWeapon, pkKind->iSlot, pkKind->sId);
        m_kServer.Log("game 449 enchanting of %lld with %lld: %s", static_cast<long long>(m_kEnchanting.llWeapon),
                      static_cast<long long>(m_kEnchanting.llStone), bDone ? "enchanted" : "refused");
        if (bDone)
            pkBag->TakeOne(m_kEnchanting.llStone);
        m_kEnchanting = Enchanting{};
        Answer(450, bDone ? DONE : REFUSED);
        if (!bDone)
            return;
        KvPacker kOutcome;
        kOutcome.Init(451, "");
        kOutcome.AddInt(m_kServer.GetPlayer().iUnit, "");
        kOutcome.AddInt(m_kServer.GetPlayer().iUnit, "");
        kOutcome.AddInt(0, "");
        m_kServer.SendToGame(kOutcome);
        // The activity is over with its outcome (439), which ends the player's exclusive activity.
        Answer(439, DONE);
    }

    bool MaterialsHeld(const Recipe& kRecipe) const
    {
        for (const Material& kMaterial : kRecipe.akMaterials) {
            if (kMaterial.iItem == 0)
                continue;
            const auto kHeld = m_kTank.find(kMaterial.iItem);
            if (kHeld == m_kTank.end() || kHeld->second < kMaterial.usCount)
                return false;
        }
        return true;
    }

    // The product check (510: recipe, the two catalysts' objects): the recipe's product and rate (511). A catalyst
    // of the first slot must be the sample's catalyst in the bag (it raises the rate); the second slot takes none.
    void CheckProduct(KvUnPacker& kPacket)
    {
        const uint32_t uiRecipe = kPacket.GetUInt();
        const int64_t llFirst = kPacket.GetLongLong();
        const int64_t llSecond = kPacket.GetLongLong();
        const Recipe* pkRecipe = m_bActive ? FindRecipe(uiRecipe) : nullptr;
        const SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        const int32_t iCatalyst = llFirst != 0 && pkBag ? pkBag->ItemOfObject(llFirst) : 0;
        const bool bCatalystsHeld = (llFirst == 0 || iCatalyst == CATALYST_ITEM) && llSecond == 0;
        const int32_t iResult = !pkRecipe || !bCatalystsHeld ? REFUSED
                                : !MaterialsHeld(*pkRecipe)  ? NO_MATERIALS
                                                             : DONE;
        m_pkChecked = iResult == DONE ? pkRecipe : nullptr;
        m_llCatalyst = iResult == DONE ? llFirst : 0;
        m_kServer.Log("game 510 product check recipe %u catalysts %lld %lld: %d", uiRecipe,
                      static_cast<long long>(llFirst), static_cast<long long>(llSecond), iResult);
        KvPacker kReply;
        kReply.Init(511, "");
        kReply.AddUInt(uiRecipe, "");
        kReply.AddLongLong(m_llCatalyst, "");
        kReply.AddUInt(m_llCatalyst ? static_cast<uint32_t>(CATALYST_ITEM) : 0u, "");
        kReply.AddLongLong(0, "");
        kReply.AddUInt(0, "");
        kReply.AddInt(iResult, "");
        if (iResult == DONE) {
            kReply.AddUInt(static_cast<uint32_t>(pkRecipe->iProduct), "");
            kReply.AddShort(static_cast<int16_t>(m_llCatalyst ? pkRecipe->usCatalystRate : pkRecipe->usRate), "");
        }
        m_kServer.SendToGame(kReply);
    }

    // The execution (512) of the checked recipe, which never fails in the sample while the bag has room: the item
    // area puts the product into the bag and takes the catalyst (their changed slots), the materials leave the
    // tank (518), then the result (513) and the outcome (514).
    void Execute(KvUnPacker&)
    {
        const Recipe* pkRecipe = m_pkChecked;
        m_pkChecked = nullptr;
        if (!pkRecipe || !MaterialsHeld(*pkRecipe)) {
            m_kServer.Log("game 512 product execute without a checked recipe");
            Answer(513, REFUSED);
            return;
        }
        SampleItemBag* pkBag = FindSampleItemBag(m_kServer);
        const int64_t llCatalyst = m_llCatalyst;
        m_llCatalyst = 0;
        if (!pkBag || (llCatalyst && pkBag->ItemOfObject(llCatalyst) != CATALYST_ITEM) ||
            !pkBag->GiveItem(pkRecipe->iProduct, 1)) {
            m_kServer.Log("game 512 product execute: the catalyst gone or no room in the bag for item %d",
                          pkRecipe->iProduct);
            Answer(513, REFUSED);
            return;
        }
        // The catalyst is used up.
        if (llCatalyst)
            pkBag->TakeOne(llCatalyst);
        m_kServer.Log("game 512 product execute: item %d into the bag%s", pkRecipe->iProduct,
                      llCatalyst ? ", the catalyst used" : "");
        for (const Material& kMaterial : pkRecipe->akMaterials)
            if (kMaterial.iItem != 0 && (m_kTank[kMaterial.iItem] -= kMaterial.usCount) <= 0)
                m_kTank.erase(kMaterial.iItem);
        SendTank();
        Answer(513, DONE);
        KvPacker kOutcome;
        kOutcome.Init(514, "");
        kOutcome.AddInt(m_kServer.GetPlayer().iUnit, "");
        kOutcome.AddInt(pkRecipe->iProduct, "");
        kOutcome.AddInt(0, "");
        m_kServer.SendToGame(kOutcome);
    }

    // The production skill carried out (49: unit, sequence, target), which the client asks once the product is
    // made: its use is over (52, its last byte set), which ends the activity on the client.
    void SkillExecute(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cSequence = kPacket.GetChar();
        m_kServer.Log("game 49 skill %d carried out by %d sequence %d", m_iCastSkill, iUnit, cSequence);
        // The resolution's action is over a while after its result, which the result window shows until then (the
        // action's end closes it).
        if (m_iCastSkill == RESOLVE_SKILL) {
            m_kActionEnd = ActionEnd{m_kServer.Now() + RESOLUTION_ACTION_SECONDS, m_iCastSkill, m_cSequence};
            return;
        }
        EndSkill(m_iCastSkill, m_cSequence);
    }

    // A cast of this area abandoned (50: unit, its sequence number; a feature it opened ended without an outcome):
    // the cast is over (52).
    void SkillCancel(KvUnPacker& kPacket)
    {
        const int32_t iUnit = kPacket.GetInt();
        const int8_t cSequence = kPacket.GetChar();
        m_kServer.Log("game 50 craft skill %d given up by %d sequence %d", m_iCastSkill, iUnit, cSequence);
        EndSkill(m_iCastSkill, m_cSequence);
    }

    void Tick(double dNow) override
    {
        if (m_kActionEnd.dAt > 0.0 && dNow >= m_kActionEnd.dAt) {
            const ActionEnd kEnd = m_kActionEnd;
            m_kActionEnd = ActionEnd{};
            EndSkill(kEnd.iSkill, kEnd.cSequence);
        }
    }

    // A cast's skill is over (52: unit, skill, its sequence number, the time, done); a later cast keeps its own
    // number.
    void EndSkill(int32_t iSkill, int8_t cSequence)
    {
        m_kServer.SendCastOver(m_kServer.GetPlayer().iUnit, static_cast<uint32_t>(iSkill), cSequence);
        if (m_cSequence == cSequence)
            m_cSequence = 0;
    }

    std::map<int32_t, int32_t> m_kTank;
    const Recipe* m_pkChecked = nullptr;
    int64_t m_llCatalyst = 0; // the checked recipe's catalyst (first slot), 0 none
    bool m_bActive = false;
    uint8_t m_ucCasts = 0;
    int8_t m_cSequence = 0;
    int32_t m_iCastSkill = PRODUCTION_SKILL; // the skill of the running cast
    bool m_bGathering = false;                // a gathering at the point's spot has started
    int32_t m_iReconstructResult = DONE;      // the next reconstruction's outcome
    int32_t m_iPlaceRefusal = DONE;           // the next enchanting placement's refusal
    int32_t m_iStartRefusal = DONE;           // the result of a start at the point's spot (0: started)
    bool m_bStartUnanswered = false;          // the next start at the spot gets no answer
    // The resolution's action to end: when (0 none pending), its skill and its cast's number.
    struct ActionEnd
    {
        double dAt = 0.0;
        int32_t iSkill = 0;
        int8_t cSequence = 0;
    } m_kActionEnd;
    int64_t m_llToolObject = 0;               // the object of the tool last used (its cast's)
    // The enchanting the client runs: started, and the stone's and the weapon's objects placed (0 none).
    struct Enchanting
    {
        bool bOpen = false;
        const sample_craft::Enchanting* pkKind = nullptr; // the enchanting of the skill that started it
        int64_t llStone = 0;
        int64_t llWeapon = 0;
    } m_kEnchanting;
};

} // namespace sample_craft_area

std::unique_ptr<SampleArea> MakeSampleCraftArea(SampleServer& kServer)
{
    return std::make_unique<sample_craft_area::SampleCraftArea>(kServer);
}
