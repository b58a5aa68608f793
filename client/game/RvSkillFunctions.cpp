/*
 * Checks units for skill use, starts use motions and turns skill results into chat lines.
 * Functions that need the unit manager or the game info task look them up on the spot and return
 * false when one is absent. The motion path picks a form block in the skill's CSkillData record,
 * then a motion inside it, and hands that to the unit manager. The text path runs from
 * ShowSkillResultText to a refusal or an announcement, which maps the reason or skill to a system
 * text id and lets BuildText insert the name.
 */
#include "client/game/RvSkillFunctions.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// SkillData and CSkillData columns read here.
constexpr size_t SKILL_KIND = 25;          // SkillData int8; 1 a devil skill of action 115
constexpr size_t SHOW_VARIANT_FORMS = 878; // CSkillData uint8: players use their variant's form block
constexpr size_t SHOW_MOTION_SPEED = 2269; // uint8: 1 use motions take their speeds from the motion table
constexpr size_t SHOW_FROM_NODE = 2270;    // uint8: 1 the use motion comes out of the node at 2276
constexpr size_t SHOW_NODE_NAME = 2276;    // text
constexpr size_t SHOW_NODE_NAME_SIZE = 36;
// Block n starts at 5220 + n * 1404: block 3 starts at 9432, and its second alternative motion is
// at 9432 + 12 + 4 = 9448.
constexpr size_t SHOW_FORM_BLOCKS = 5220; // blocks of 1404 bytes: 0 devils, 1 players, n variant n
constexpr size_t SHOW_FORM_BLOCK_SIZE = 1404;
constexpr size_t FORM_USE_MOTIONS = 0;          // int32 [3]
constexpr size_t FORM_ALTERNATIVE_MOTIONS = 12; // int32 [3]
constexpr uint8_t FORM_BLOCK_COUNT = 20;

constexpr size_t RESULT_TEXT_BYTES = 255;

struct ReasonText
{
    uint8_t ucReason;
    int32_t iText;
    bool bWithName;
};

// Reasons 3, 5 and 16 are not listed because ShowRefusal picks their texts by skill. The search
// stops at the first match, and a text id of 0 would count as no text.
const ReasonText g_akRefusals[] = {
    {2, 757, true},    {12, 759, true},   {21, 801, false},  {22, 802, false},  {23, 803, false},  {26, 764, false},
    {27, 764, false},  {29, 764, false},  {28, 769, false},  {35, 763, true},   {36, 713, false},  {37, 780, false},
    {38, 781, false},  {39, 782, false},  {40, 783, false},  {41, 784, false},  {42, 785, false},  {44, 787, false},
    {45, 788, false},  {46, 1019, false}, {47, 1015, false}, {50, 1016, false}, {52, 1017, false}, {53, 1020, false},
    {54, 1320, false}, {55, 1400, false}, {56, 1401, false}, {59, 1403, false}, {60, 1404, false}, {61, 1405, false},
};

struct SkillText
{
    int32_t iSkill;
    int32_t iText;
};

// Announced to the chat task 4.3 s later, and at once.
const SkillText g_akDelayedAnnouncements[] = {{5896, 1450}, {5897, 1451}, {5898, 1452}};
// Searched after the delayed table, so a skill in both would be announced with the delay.
const SkillText g_akAnnouncements[] = {{5901, 1001}, {5902, 1002}, {5903, 1003}, {5904, 1005}, {5905, 1006},
                                       {5906, 1007}, {5907, 1011}, {5908, 1010}, {5909, 1012}, {5910, 1009}};

RvGameInfoTask* GameInfo()
{
    return RvFindTask<RvGameInfoTask>(RV_TASK_TYPE_GAME_INFO);
}

// The system text with each "%s" replaced by the name, cut to the text buffer; false
// without the text.
bool BuildText(const RvGameInfoTask& kInfo, int32_t iText, const char* pcName, std::string& kOut)
{
    const char* pcText = kInfo.GetSystemMessageText(iText);
    if (!pcText)
        return false;
    kOut = pcText;
    // A null name leaves "%s" standing in the text; an empty one removes it.
    if (pcName)
        ReplaceTextPattern(kOut, "%s", pcName);
    // Cut after the replacement, so that the inserted name counts towards the limit too.
    RvCoomon::CutUtf8ToBytes(kOut, RESULT_TEXT_BYTES);
    return true;
}

std::string SkillName(const RvCSkillDataRecord& kShow)
{
    return std::string(kShow.TextAt(RvTextField::CSKILL_NAME));
}

std::string UnitName(const RvUnitStatus& kStatus)
{
    // The bounded length covers a name that fills its field without a terminator.
    return std::string(kStatus.m_name, strnlen(kStatus.m_name, RvUnitStatus::NAME_SIZE));
}

bool ShowRefusal(const RvGameInfoTask& kInfo, int32_t iSkillId, uint8_t ucReason)
{
    int32_t iText = 0;
    bool bWithName = false;
    if (ucReason == 3 || ucReason == 16 || ucReason == 5) {
        // Skill 5704 has nameless texts of its own: reason 5 gives 767 instead of 761, reasons 3
        // and 16 give 766 instead of 760.
        const bool bPoint = iSkillId == 5704;
        iText = ucReason == 5 ? (bPoint ? 767 : 761) : (bPoint ? 766 : 760);
        bWithName = !bPoint;
    } else {
        for (const ReasonText& kEntry : g_akRefusals) {
            if (kEntry.ucReason == ucReason) {
                iText = kEntry.iText;
                bWithName = kEntry.bWithName;
                break;
            }
        }
    }
    // Still 0 for a reason without a text, such as 4.
    if (iText == 0)
        return false;
    std::string kName;
    if (bWithName) {
        // Loaded only when the text takes a name, so the other refusals do not depend on the
        // skill's record.
        const RvCSkillDataRecord* pkShow = kInfo.GetCSkillData(iSkillId);
        if (!pkShow)
            return false;
        kName = SkillName(*pkShow);
    }
    std::string kText;
    if (!BuildText(kInfo, iText, bWithName ? kName.c_str() : nullptr, kText))
        return false;
    return RvCoomon::PostChatText(kText.c_str(), 1);
}

bool ShowAnnouncement(const RvGameInfoTask& kInfo, const RvUnitInfo& kUnits, int32_t iUnitId, int32_t iSkillId)
{
    bool bShown = false;
    // Skill 5911 tells only the own player about the partner: an m_devilValue of 9999 posts text
    // 1018, 10000 does not. The result is kept in bShown, because the checks below can still end
    // the function early.
    if (iUnitId == kUnits.GetOwnPlayerId() && iSkillId == 5911) {
        const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
        const RvUnitDevilInfo* pkPartner = pkPlayer ? kUnits.GetUnitDevilBlock(pkPlayer->GetPartnerUnitId()) : nullptr;
        std::string kText;
        if (pkPartner && pkPartner->m_devilValue < 10000 && BuildText(kInfo, 1018, nullptr, kText))
            bShown = RvCoomon::PostChatText(kText.c_str(), 2);
    }
    const RvUnitStatus* pkStatus = kUnits.GetUnitStatus(iUnitId);
    if (!kUnits.IsKnownUnit(iUnitId) || !pkStatus)
        return bShown;
    const std::string kName = UnitName(*pkStatus);
    std::string kText;
    for (const SkillText& kEntry : g_akDelayedAnnouncements) {
        if (kEntry.iSkill == iSkillId && BuildText(kInfo, kEntry.iText, kName.c_str(), kText)) {
            RvTaskManager* pkManager = RvTaskManager::GetInstance();
            // The && stops at a null manager, so the message is allocated only when there is a
            // manager to post it.
            return (pkManager && pkManager->PostMessageToType(new RvTaskMessage40(kText.c_str(), 7),
                                                              RvCoomon::CHAT_TASK_TYPE, 4.3f)) ||
                   bShown;
        }
    }
    for (const SkillText& kEntry : g_akAnnouncements) {
        if (kEntry.iSkill == iSkillId && BuildText(kInfo, kEntry.iText, kName.c_str(), kText))
            return RvCoomon::PostChatText(kText.c_str(), 7) || bShown;
    }
    return bShown;
}

} // namespace

bool SkillUnitExists(int32_t iUnitId)
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    return pkUnits && pkUnits->GetUnitData(iUnitId);
}

bool SkillIsUtilityCode(int16_t sFunctionCode)
{
    // A plain range test would not do: 301 to 303 and 310 to 312 lie between these codes but are
    // not utility codes.
    switch (sFunctionCode) {
    case 300:
    case 304:
    case 305:
    case 306:
    case 307:
    case 308:
    case 309:
    case 313:
    case 314:
        return true;
    default:
        return false;
    }
}

bool SkillInRange(int32_t iUnitA, int32_t iUnitB, float fRange)
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    if (!pkUnits)
        return false;
    const NiPoint3 kA = pkUnits->GetUnitPosition(iUnitA);
    const NiPoint3 kB = pkUnits->GetUnitPosition(iUnitB);
    // Widened to double before subtracting and squaring, to keep precision with large coordinates.
    // Offsets of 30 and 40 give a distance of 50, which is in range at 50 but not at 49.
    const double dX = static_cast<double>(kA.x) - kB.x;
    const double dY = static_cast<double>(kA.y) - kB.y;
    return std::sqrt(dX * dX + dY * dY) <= fRange;
}

bool SkillUnitRadii(int32_t iUnitA, int32_t iUnitB, float& fRadiusA, float& fRadiusB)
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    const RvGameInfoTask* pkInfo = GameInfo();
    if (!pkUnits || !pkInfo)
        return false;
    auto Radius = [pkUnits, pkInfo](int32_t iUnitId, float& fRadius) {
        if (!pkUnits->GetUnitData(iUnitId))
            return false;
        const RvUnitDevilInfo* pkDevil = pkUnits->GetUnitDevilBlock(iUnitId);
        if (!pkDevil) {
            fRadius = 100.0f;
            return true;
        }
        const RvDevilDataRecord* pkRecord = pkInfo->GetDevilData(pkDevil->m_devilId);
        if (!pkRecord)
            return false;
        fRadius = static_cast<float>(pkRecord->Get<uint32_t>(RvDevilField::SIZE)) * 10.0f;
        return true;
    };
    // Both radii go to locals first, so a failure on the second unit leaves the caller's values
    // untouched.
    float fA = 0.0f, fB = 0.0f;
    if (!Radius(iUnitA, fA) || !Radius(iUnitB, fB))
        return false;
    fRadiusA = fA;
    fRadiusB = fB;
    return true;
}

bool PlaySkillUseMotion(RvTask* pkCaller, int32_t iUnitId, int32_t iSkillId, uint8_t ucVariation, bool bAlternative)
{
    // Set before the lookups, so the caller's step is the skill id even when no motion follows.
    if (pkCaller)
        pkCaller->SetStep(iSkillId);
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    const RvGameInfoTask* pkInfo = GameInfo();
    const RvCSkillDataRecord* pkShow = pkInfo ? pkInfo->GetCSkillData(iSkillId) : nullptr;
    const RvSkillDataRecord* pkSkill = pkInfo ? pkInfo->GetSkillData(iSkillId) : nullptr;
    const RvUnitData* pkData = pkUnits ? pkUnits->GetUnitData(iUnitId) : nullptr;
    if (!pkShow || !pkSkill || !pkData)
        return false;
    const RvUnitStatus* pkStatus = pkData->m_status;
    // Counts as handled, and returns before the unit's action or effect is touched.
    if (pkStatus && pkStatus->m_state == 6)
        return true;
    const int iAction = pkUnits->GetUnitAction(iUnitId);
    if (iAction == 108 || iAction == 109)
        pkUnits->ClearUnitAction(iUnitId);
    pkUnits->StopUnitEffect(iUnitId, 514, 1.0f);

    const bool bSpeed = pkShow->Get<uint8_t>(SHOW_MOTION_SPEED) == 1;
    const std::string_view kNode(pkShow->TextAt(SHOW_NODE_NAME).substr(0, SHOW_NODE_NAME_SIZE));
    const bool bMuzzle = pkShow->Get<uint8_t>(SHOW_FROM_NODE) == 1 && kNode == "muzzle";
    // Each motion list has three entries; a larger index would read past its end.
    if (ucVariation > 2)
        ucVariation = 0;

    const bool bDevil = pkStatus && pkStatus->m_kind != 0;
    // Block 1 stays for a player when the record has no variant forms or the variant is 20 or
    // more. A variant of 5 selects block 5 and sets bVariantPlayer, which the muzzle flag below
    // also requires.
    uint8_t ucBlock = 1;
    bool bVariantPlayer = false;
    if (bDevil) {
        ucBlock = 0;
    } else if (pkShow->Get<uint8_t>(SHOW_VARIANT_FORMS) == 1) {
        const RvUnitAppearance* pkLook = pkData->m_appearance;
        const uint8_t ucVariant = pkLook ? pkLook->m_lookBytes[1] : 0;
        if (ucVariant < FORM_BLOCK_COUNT) {
            ucBlock = ucVariant;
            bVariantPlayer = true;
        }
    }
    const size_t stBlock = SHOW_FORM_BLOCKS + ucBlock * SHOW_FORM_BLOCK_SIZE;
    auto Use = [pkShow, stBlock](uint8_t ucIndex) {
        return pkShow->Get<int32_t>(stBlock + FORM_USE_MOTIONS + 4 * ucIndex);
    };
    auto Alternative = [pkShow, stBlock](uint8_t ucIndex) {
        return pkShow->Get<int32_t>(stBlock + FORM_ALTERNATIVE_MOTIONS + 4 * ucIndex);
    };
    int32_t iMotion = 0;
    if (bAlternative) {
        // The fallback to slot 0 also holds for the use motions below: with variation 2 and no
        // alternative in slots 2 and 0, Use(0) is played, not Use(2).
        if (Alternative(ucVariation) == 0)
            ucVariation = 0;
        iMotion = Alternative(ucVariation);
    }
    if (iMotion == 0)
        iMotion = Use(ucVariation) != 0 ? Use(ucVariation) : Use(0);
    // A record without a motion is still a success, though the action and effect above have
    // already been dealt with.
    if (iMotion == 0)
        return true;
    const bool bDevilMotion = bDevil && RvRecordValue<int8_t>(*pkSkill, SKILL_KIND) == 1;
    pkUnits->PlayUseMotion(iUnitId, iMotion, bSpeed, bDevilMotion, bVariantPlayer && bMuzzle);
    return true;
}

bool ShowSkillResultText(int32_t iUnitId, int32_t iSkillId, uint8_t ucKind, uint8_t ucReason)
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    const RvGameInfoTask* pkInfo = GameInfo();
    if (!pkUnits || !pkInfo)
        return false;
    if (ucKind == 1)
        return iUnitId == pkUnits->GetOwnPlayerId() && ShowRefusal(*pkInfo, iSkillId, ucReason);
    if (ucKind == 3)
        return ShowAnnouncement(*pkInfo, *pkUnits, iUnitId, iSkillId);
    return false;
}

void ReplaceTextPattern(std::string& kBuffer, const char* pcPattern, const char* pcText)
{
    // An empty pattern matches at every position, so the loop below would not end normally.
    if (!pcPattern || !*pcPattern)
        return;
    // Pattern and text are held as views, so neither may point into the buffer, whose characters
    // move during a replace.
    const std::string_view kPattern(pcPattern);
    const std::string_view kText(pcText ? pcText : "");
    // For "a%sb%s" and the text "X" the first match is at 1, the search resumes at 2, finds the
    // next at 3 and leaves "aXbX". Skipping the inserted text also keeps the loop finite when that
    // text contains the pattern.
    for (size_t stAt = kBuffer.find(kPattern); stAt != std::string::npos; stAt = kBuffer.find(kPattern, stAt)) {
        kBuffer.replace(stAt, kPattern.size(), kText);
        stAt += kText.size();
    }
}
