// The partner AI's decisions over its two tables on arbitrary bytes. The input: the action-logic schema, the
// action-logic records, the AI-data schema (each after a little-endian u16 of its length) and the AI-data records
// (the rest). The four files are encrypted with the data-file key under
// BinaryData/Shield/ of a scratch data folder, and the AI loads them as it starts. Then every AI type (the rows'
// own keys, 0 and 255) is looked up, and each row found is decided on: every weight of every condition, category
// and distance must be the row's float as the draw counts it (truncated; 0 when not finite or outside the int32
// range), the weighted draws of every condition run (the switches all on, as the AI starts), and the choice of a skill
// of each category among a list of the partner's skills (every category, support kind and cure or counter effect) must
// give a skill of the list or none. The whole run is repeated with one engine allocation failing and with all from one
// on failing: nothing may crash, overrun or stay behind.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder given as its argument)
// with the table file writer.

#include "client/data/RvTableFileWriter.h"
#include "client/data/RvWorldTables.h"
#include "client/game/RvPartnerAITask.h"
#include "engine/system/NiMemory.h"
#include "fuzz/FuzzDataFiles.h"
#include "fuzz/FuzzEngine.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The partner's skills the choice picks among: every action category (0-7, and the support actions of category 11
// with each support kind), with effects that cures and counters look for.
std::vector<RvPartnerActionRecord> PartnerSkills()
{
    std::vector<RvPartnerActionRecord> kSkills;
    int32_t iId = 100;
    for (uint8_t ucCategory = 0; ucCategory <= 7; ++ucCategory) {
        RvPartnerActionRecord kSkill;
        kSkill.m_skillId = ++iId;
        kSkill.m_category = ucCategory;
        kSkills.push_back(kSkill);
    }
    for (uint8_t ucKind = 7; ucKind <= 10; ++ucKind) {
        RvPartnerActionRecord kSkill;
        kSkill.m_skillId = ++iId;
        kSkill.m_category = 11;
        kSkill.m_subKind = ucKind;
        kSkill.m_aiEffects[0] = 51;
        kSkill.m_aiEffects[1] = 71;
        kSkill.m_aiEffects[4] = 85;
        kSkills.push_back(kSkill);
    }
    return kSkills;
}

// The weight of a row as the draw must count it, from the row's bytes.
int32_t ExpectedWeight(const unsigned char* pucRow, int iCondition, int iCategory, bool bFar)
{
    float fWeight = 0.0f;
    std::memcpy(&fWeight, pucRow + static_cast<size_t>(iCondition * 26 + iCategory + (bFar ? 14 : 1)) * 4, 4);
    if (!std::isfinite(fWeight) || fWeight < -2147483648.0f || fWeight >= 2147483648.0f)
        return 0;
    return static_cast<int32_t>(fWeight);
}

void Decide(RvPartnerAITask& kTask, uint8_t ucAIType, const std::vector<RvPartnerActionRecord>& kSkills)
{
    const unsigned char* pucRow = RvPartnerAITask::FindActionLogicRow(ucAIType);
    if (!pucRow)
        return;
    for (int iCondition = 0; iCondition <= RvPartnerAITask::CONDITION_COUNT; ++iCondition)
        for (int iCategory = 0; iCategory < RvPartnerAITask::ACTION_CATEGORY_COUNT; ++iCategory)
            for (bool bFar : {false, true})
                if (RvPartnerAITask::Weight(pucRow, iCondition, iCategory, bFar) !=
                    ExpectedWeight(pucRow, iCondition, iCategory, bFar))
                    __builtin_trap();
    // The AI has no skills of its own here (they come with the partner): a draw chooses nothing.
    for (int iCondition = 1; iCondition <= RvPartnerAITask::CONDITION_COUNT; ++iCondition) {
        if (!kTask.ChooseNearCategory(pucRow, iCondition, 0).IsEmpty() ||
            !kTask.ChooseFarCategory(pucRow, iCondition, 51).IsEmpty())
            __builtin_trap();
    }
    for (int iCategory = 0; iCategory < RvPartnerAITask::ACTION_CATEGORY_COUNT; ++iCategory)
        for (int32_t iParameter : {0, 51, 71, 80, 0x7FFFFFFF}) {
            const RvPartnerActionRecord kChosen = kTask.ChooseActionOfCategory(kSkills, iCategory, iParameter);
            bool bListed = kChosen.IsEmpty();
            for (const RvPartnerActionRecord& kSkill : kSkills)
                bListed = bListed || kSkill.m_skillId == kChosen.m_skillId;
            if (!bListed)
                __builtin_trap();
        }
}

void PartnerFuzzRun(uint64_t ullHash)
{
    srand(static_cast<unsigned>(ullHash));
    RvPartnerAITask kTask;
    if (!kTask.Initialize())
        return;
    const std::vector<RvPartnerActionRecord> kSkills = PartnerSkills();
    Decide(kTask, 0, kSkills);
    Decide(kTask, 255, kSkills);
    if (const RvActionLogicDataTable* pkLogic = RvPartnerAITask::GetActionLogicTable())
        for (int32_t i = 0; i < pkLogic->GetCount(); ++i) {
            int32_t iKey = 0;
            std::memcpy(&iKey, pkLogic->GetRecord(i)->m_aucBytes, sizeof(iKey));
            Decide(kTask, static_cast<uint8_t>(iKey), kSkills);
        }
}

// Takes a part of a u16 length from the input; false when the input is shorter.
bool TakePart(const uint8_t*& pucData, size_t& stSize, const uint8_t*& pucPart, size_t& stPart)
{
    if (stSize < 2)
        return false;
    stPart = static_cast<size_t>(pucData[0] | pucData[1] << 8);
    if (stPart > stSize - 2)
        return false;
    pucPart = pucData + 2;
    pucData += 2 + stPart;
    stSize -= 2 + stPart;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > (1u << 20))
        return 0;
    const uint64_t ullHash = FuzzHash(pucData, stSize);
    const uint8_t* pucRest = pucData;
    size_t stRest = stSize;
    const uint8_t* apucParts[4] = {};
    size_t astParts[4] = {};
    for (int i = 0; i < 3; ++i)
        if (!TakePart(pucRest, stRest, apucParts[i], astParts[i]))
            return 0;
    apucParts[3] = pucRest;
    astParts[3] = stRest;
    const std::string kShield = FuzzDataFolder() + "/BinaryData/Shield/";
    const char* const apcNames[4] = {RvPartnerAITask::ACTION_LOGIC_SCHEMA, RvPartnerAITask::ACTION_LOGIC_FILE,
                                     RvPartnerAITask::AI_DATA_SCHEMA, RvPartnerAITask::AI_DATA_FILE};
    for (int i = 0; i < 4; ++i)
        if (!FuzzWriteEncrypted(kShield + apcNames[i], apucParts[i], astParts[i]))
            return 0;
    const int64_t llBlocks = NiMemoryLiveBlocks();
    FuzzEngineSweep(ullHash, [&](bool) { PartnerFuzzRun(ullHash); });
    if (NiMemoryLiveBlocks() != llBlocks)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

std::string Part(const std::string& kBytes)
{
    std::string kPart;
    kPart += static_cast<char>(kBytes.size() & 0xFF);
    kPart += static_cast<char>(kBytes.size() >> 8);
    return kPart + kBytes;
}

// Action-logic rows: the AI type as the key, then 364 weights (float number c x 26 + j + 1 near, + 14 far).
std::string LogicRows(const std::vector<std::pair<int32_t, std::vector<std::pair<int, float>>>>& kRows)
{
    RvTableFileWriter kWriter(0);
    for (const auto& kRow : kRows) {
        std::vector<float> kWeights(364, 0.0f);
        for (const auto& kWeight : kRow.second)
            kWeights[static_cast<size_t>(kWeight.first) - 1] = kWeight.second;
        kWriter.BeginRecord();
        kWriter.AddInt32(kRow.first);
        kWriter.AddBytes(kWeights.data(), kWeights.size() * sizeof(float));
    }
    return kWriter.Bytes();
}

std::string AIRows(size_t stRows)
{
    RvTableFileWriter kWriter(0);
    for (size_t i = 0; i < stRows; ++i) {
        const std::string kBytes(40, static_cast<char>(i + 1));
        kWriter.BeginRecord();
        kWriter.AddBytes(kBytes.data(), kBytes.size());
    }
    return kWriter.Bytes();
}

bool WriteSeed(const std::string& kFolder, const char* pcName, const std::string& kLogicSchema,
               const std::string& kLogic, const std::string& kAI)
{
    const std::string kBytes = Part(kLogicSchema) + Part(kLogic) + Part("ary\tu8\t40\tbytes\n") + kAI;
    return FuzzWriteScratch(kFolder + "/" + pcName, kBytes.data(), kBytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const std::string kSchema = "ind\ts32\tkey\nary\tf32\t364\tweights\n";
    const float fHuge = 3.0e9f;
    const float fInfinite = INFINITY;
    const bool bWritten =
        // Two AI types: near and far weights of a few conditions.
        WriteSeed(argv[1], "two-types", kSchema,
                  LogicRows({{3, {{1 * 26 + 0 + 1, 50.0f}, {1 * 26 + 3 + 14, 20.0f}, {12 * 26 + 9 + 1, 5.0f}}},
                             {7, {{2 * 26 + 10 + 1, 1.0f}, {13 * 26 + 10 + 14, 2.5f}}}}),
                  AIRows(2)) &&
        // Weights the draw must not count: negative, huge and infinite ones.
        WriteSeed(argv[1], "odd-weights", kSchema,
                  LogicRows({{9, {{1 * 26 + 0 + 1, -4.0f}, {1 * 26 + 1 + 1, fHuge}, {1 * 26 + 2 + 1, fInfinite}}}}),
                  AIRows(1)) &&
        // No rows at all.
        WriteSeed(argv[1], "no-rows", kSchema, LogicRows({}), AIRows(0));
    return bWritten ? 0 : 1;
}
#endif
