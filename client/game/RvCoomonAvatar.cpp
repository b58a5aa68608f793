// Avatar parts and the colour palette: which file every part slot of an avatar gets for a body,
// a face choice and the equipment, and the 120 colours of eyes and hair.
#include "client/game/RvCoomon.h"

#include "client/app/TestDataPath.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/graphics/KvAvatar.h"

#include <string>

namespace {

// A part index runs from 0 to 25 in the part table, in the plan arrays and in the entries of a
// model record, so all three must keep the same order.
constexpr int AVATAR_PART_COUNT = 26;

struct AvatarPart
{
    const char* pcFolder;
    // This is the number KvAvatar calls take, and it differs from the part index: part 0, the
    // hair, sits in slot 8.
    int iSlot;
};

// Part index -> folder and avatar slot.
constexpr AvatarPart g_akAvatarParts[AVATAR_PART_COUNT] = {
    {"Avatar/Hair/", 8},     {"Avatar/Face/", 0},      {"Avatar/Eyes/", 9},      {"Avatar/NeckM/", 7},
    {"Avatar/Body/", 1},     {"Avatar/GloveR/", 3},    {"Avatar/GloveL/", 2},    {"Avatar/Legs/", 4},
    {"Avatar/Feet/", 5},     {"Avatar/HairAcce/", 11}, {"Avatar/FaceAcce/", 10}, {"Avatar/EarringR/", 13},
    {"Avatar/EarringL/", 12}, {"Avatar/NeckH/", 14},   {"Avatar/HandR/", 16},    {"Avatar/HandL/", 15},
    {"Avatar/RingR/", 18},   {"Avatar/RingL/", 17},    {"Avatar/ExtraA/", 6},    {"Avatar/ExtraB/", 21},
    {"Avatar/ExtraC/", 22},  {"Avatar/ExtraD/", 23},   {"Avatar/ExtraE/", 24},   {"Avatar/ExtraF/", 25},
    {"Avatar/R/", 20},       {"Avatar/L/", 19},
};

// The parts every body starts with and their files for male and female bodies.
struct DefaultPart
{
    // This is an index into g_akAvatarParts, not an avatar slot: 4 picks "Avatar/Body/", whose
    // slot is 1.
    int iPart;
    const char* pcMale;
    const char* pcFemale;
};
constexpr DefaultPart g_akDefaultParts[] = {
    {4, "M_01_Body_Skin_001.nif", "W_01_Body_Skin_001.nif"},
    {7, "M_01_Legs_Skin_001.nif", "W_01_Legs_Skin_001.nif"},
    {6, "M_01_GloveL_Skin_001.nif", "W_01_GloveL_Skin_001.nif"},
    {5, "M_01_GloveR_Skin_001.nif", "W_01_GloveR_Skin_001.nif"},
    {8, "M_01_Feet_Skin_001.nif", "W_01_Feet_Skin_001.nif"},
    {15, "M_01_HandL_H_010.nif", "W_01_HandL_H_010.nif"},
};

// The order decides conflicts. The first item that replaces a part keeps it, and a skip flag only
// affects slots that come later. Slot 3 is handled first, so an item there that hides part 7 keeps
// the item of slot 5 out.
constexpr int g_aiEquipOrder[] = {3, 0, 5, 7, 4, 6, 10, 1, 2, 13, 8, 9, 11, 12, 14};

// A part moves through these states as items are applied. PLAN_EQUIPPED and PLAN_HIDDEN are final:
// later items can still add a suffix to an equipped file, but they cannot replace it, hide it or
// bring a hidden part back.
enum PlanState
{
    PLAN_ADDED = 0,
    PLAN_DEFAULT = 1,
    PLAN_EQUIPPED = 2,
    PLAN_HIDDEN = 3,
    // A suffix arrived before any file did; it waits here until a later item supplies the file.
    PLAN_SUFFIX = 4,
};

struct PlannedPart
{
    int iState = PLAN_ADDED;
    // What this holds depends on the state: a file name without folder for default and equipped
    // parts, a suffix with its leading "_" for PLAN_SUFFIX, and nothing for added or hidden parts.
    std::string kFile;
};

// A variant suffix ("_" + text) merged into a file name: it takes the place of "_A" in "_A.",
// or goes before the first ".".
std::string MergeSuffix(const std::string& kFile, const std::string& kSuffix)
{
    std::string kResult = kFile;
    const size_t stVariant = kResult.find("_A.");
    // Only two characters are replaced, so the dot survives: "X_A.nif" with "_B" becomes
    // "X_B.nif".
    if (stVariant != std::string::npos)
        return kResult.replace(stVariant, 2, kSuffix);
    const size_t stDot = kResult.find('.');
    // Without "_A." the name grows instead: "M_01_Body_Skin_001.nif" with "_B" becomes
    // "M_01_Body_Skin_001_B.nif". A name without a dot gets the suffix at its end.
    return kResult.insert(stDot == std::string::npos ? kResult.size() : stDot, kSuffix);
}

// Colours as red, green, blue bytes; palette index = position + 1.
constexpr uint8_t g_aaucPalette[120][3] = {
    {255, 255, 255}, {216, 216, 216}, {184, 184, 187}, {168, 167, 172}, {138, 138, 144}, {103, 103, 110},
    {68, 68, 76},    {35, 35, 45},    {250, 247, 237}, {214, 215, 209}, {185, 185, 177}, {155, 155, 143},
    {125, 125, 109}, {98, 98, 93},    {64, 64, 58},    {32, 32, 26},    {199, 219, 234}, {164, 189, 216},
    {143, 164, 182}, {106, 121, 146}, {55, 78, 104},   {32, 50, 66},    {12, 28, 43},    {211, 215, 232},
    {177, 174, 206}, {134, 131, 171}, {92, 96, 129},   {61, 61, 86},    {30, 30, 56},    {11, 5, 33},
    {211, 181, 219}, {172, 136, 190}, {129, 93, 153},  {78, 40, 101},   {53, 18, 18},    {25, 5, 50},
    {247, 238, 243}, {221, 191, 207}, {184, 158, 179}, {141, 109, 139}, {104, 71, 98},   {64, 30, 63},
    {41, 18, 43},    {33, 5, 33},     {246, 212, 210}, {212, 177, 177}, {169, 131, 131}, {119, 81, 81},
    {72, 38, 38},    {50, 17, 18},    {32, 10, 11},    {208, 187, 180}, {177, 140, 128}, {147, 95, 78},
    {123, 60, 40},   {106, 33, 10},   {80, 33, 9},     {56, 25, 11},    {246, 214, 183}, {212, 179, 141},
    {178, 141, 106}, {139, 107, 71},  {91, 68, 33},    {56, 38, 18},    {50, 30, 11},    {246, 249, 215},
    {216, 219, 191}, {187, 184, 151}, {141, 141, 110}, {121, 121, 98},  {99, 98, 73},    {71, 71, 30},
    {50, 50, 25},    {38, 38, 11},    {214, 239, 210}, {179, 218, 179}, {148, 182, 151}, {86, 111, 81},
    {62, 86, 61},    {38, 68, 35},    {12, 30, 12},    {224, 241, 243}, {176, 202, 204}, {144, 169, 169},
    {93, 130, 131},  {49, 83, 86},    {24, 58, 58},    {8, 30, 30},     {36, 38, 114},   {27, 25, 88},
    {18, 18, 63},    {13, 9, 35},     {43, 74, 44},    {29, 61, 29},    {22, 50, 23},    {12, 30, 12},
    {139, 31, 53},   {120, 19, 43},   {96, 9, 36},     {66, 9, 30},     {45, 5, 20},     {28, 6, 9},
    {139, 33, 33},   {104, 19, 23},   {67, 13, 15},    {46, 4, 5},      {255, 255, 0},   {255, 128, 0},
    {255, 0, 0},     {255, 0, 128},   {255, 0, 255},   {128, 0, 255},   {0, 0, 255},     {0, 128, 255},
    {0, 255, 255},   {0, 255, 128},   {0, 255, 0},     {128, 255, 0},   {0, 0, 0},       {255, 255, 128},
};

// Applies one equipment model entry of mode 1 (replace), 2 (hide) or 3 (suffix) to a part.
void ApplyEquipEntry(int iPart, uint8_t ucMode, const std::string& kText, PlannedPart& kPart, bool (&abSkip)[15])
{
    switch (ucMode) {
    case 1:
        if (kPart.iState == PLAN_ADDED || kPart.iState == PLAN_DEFAULT) {
            kPart.iState = PLAN_EQUIPPED;
            kPart.kFile = kText;
        } else if (kPart.iState == PLAN_SUFFIX) {
            // The waiting suffix is merged into the file that arrives now, so the result is the
            // same as if the file had come first.
            kPart.iState = PLAN_EQUIPPED;
            kPart.kFile = MergeSuffix(kText, kPart.kFile);
        }
        break;
    case 2:
        // A part that already has an equipment file stays visible, but the skip flags below are
        // set whatever state the part is in.
        if (kPart.iState == PLAN_ADDED || kPart.iState == PLAN_DEFAULT) {
            kPart.iState = PLAN_HIDDEN;
            kPart.kFile.clear();
        }
        // A hidden body, legs or feet leave no room for the equipment of slots 3, 5 and 6.
        if (iPart == 4)
            abSkip[3] = true;
        else if (iPart == 7)
            abSkip[5] = true;
        else if (iPart == 8)
            abSkip[6] = true;
        break;
    case 3: {
        const std::string kSuffix = "_" + kText;
        // Only the first suffix is kept while no file is known; a second one finds PLAN_SUFFIX and
        // is dropped.
        if (kPart.iState == PLAN_ADDED) {
            kPart.iState = PLAN_SUFFIX;
            kPart.kFile = kSuffix;
        } else if ((kPart.iState == PLAN_DEFAULT && iPart != 7) || kPart.iState == PLAN_EQUIPPED) {
            // Default legs, part 7, never take a suffix, while equipped legs do. Suffixes can pile
            // up: "X_A.nif" with "_B" and then "_C" becomes "X_B_C.nif".
            kPart.kFile = MergeSuffix(kPart.kFile, kSuffix);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

// The whole outfit is first worked out in akPlan and only then applied. Every return of false
// comes before the first call on the avatar, so a refused setup leaves it unchanged.
bool RvCoomon::SetupAvatarParts(KvAvatar* pkAvatar, uint8_t ucBodyType, uint8_t ucHairId, uint8_t ucEyeId,
                                uint8_t ucFaceId, const std::map<int32_t, uint32_t>& kEquipment,
                                bool bWeaponPartsVisible)
{
    if (!pkAvatar)
        return false;
    const RvGameInfoTask* pkGameInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkGameInfo)
        return false;
    bool bFemale;
    // Only 100 to 102 (male files) and 200 to 202 (female files) are accepted.
    if (ucBodyType >= 100 && ucBodyType <= 102)
        bFemale = false;
    else if (ucBodyType >= 200 && ucBodyType <= 202)
        bFemale = true;
    else
        return false;

    PlannedPart akPlan[AVATAR_PART_COUNT];
    // This tells a part nobody asked for, which gets removed, from one that is planned but still
    // PLAN_ADDED.
    bool abInPlan[AVATAR_PART_COUNT] = {};
    for (const DefaultPart& kDefault : g_akDefaultParts) {
        akPlan[kDefault.iPart] = {PLAN_DEFAULT, bFemale ? kDefault.pcFemale : kDefault.pcMale};
        abInPlan[kDefault.iPart] = true;
    }
    const char* pcHair = pkGameInfo->GetEquipHairName(ucHairId);
    const char* pcEyes = pkGameInfo->GetEquipEyeName(ucEyeId);
    const char* pcFace = pkGameInfo->GetEquipFaceName(ucFaceId);
    // The names must be checked before they go into the plan, because a std::string cannot be
    // built from a null pointer.
    if (!pcHair || !pcEyes || !pcFace)
        return false;
    akPlan[0] = {PLAN_DEFAULT, pcHair};
    akPlan[2] = {PLAN_DEFAULT, pcEyes};
    akPlan[1] = {PLAN_DEFAULT, pcFace};
    abInPlan[0] = abInPlan[1] = abInPlan[2] = true;

    bool abSkip[15] = {};
    for (int iSlot : g_aiEquipOrder) {
        auto kItem = kEquipment.find(iSlot);
        // abSkip has 15 elements, so the values in g_aiEquipOrder must stay within 0 to 14.
        if (kItem == kEquipment.end() || abSkip[iSlot])
            continue;
        const RvCItemDataRecord* pkItem = pkGameInfo->GetCItemData(static_cast<int32_t>(kItem->second));
        const RvCEquipModelDataRecord* pkModel =
            pkItem ? pkGameInfo->GetCEquipModelData(pkItem->Get<uint16_t>(RvCItemField::EQUIP_MODEL)) : nullptr;
        // An item without an item record or a model record is passed over, and the rest of the
        // equipment still applies.
        if (!pkModel)
            continue;
        for (int i = 0; i < AVATAR_PART_COUNT; ++i) {
            // Each entry is one mode byte followed by text that fills the rest of ENTRY_SIZE. The
            // entry of part 4 starts at ENTRIES + 4 * ENTRY_SIZE.
            const size_t stEntry = RvCEquipModelField::ENTRIES + static_cast<size_t>(i) * RvCEquipModelField::ENTRY_SIZE;
            const uint8_t ucMode = pkModel->Get<uint8_t>(stEntry);
            if (ucMode == 0)
                continue;
            if (!abInPlan[i]) {
                akPlan[i] = PlannedPart();
                abInPlan[i] = true;
            }
            const std::string kText(RvFieldText(*pkModel, stEntry + 1, RvCEquipModelField::ENTRY_SIZE - 1));
            ApplyEquipEntry(i, ucMode, kText, akPlan[i], abSkip);
        }
    }

    for (int i = 0; i < AVATAR_PART_COUNT; ++i) {
        const int iSlot = g_akAvatarParts[i].iSlot;
        if (!abInPlan[i]) {
            // Clearing the slot keeps a part from an earlier setup from staying on the avatar.
            pkAvatar->RemovePart(iSlot);
            continue;
        }
        const PlannedPart& kPart = akPlan[i];
        // Only these two states hold a complete file name. PLAN_ADDED and PLAN_SUFFIX match
        // neither branch, so their slots get no call.
        if (kPart.iState == PLAN_DEFAULT || kPart.iState == PLAN_EQUIPPED) {
            const std::string kPath = std::string(g_akAvatarParts[i].pcFolder) + kPart.kFile;
            pkAvatar->SetPartFile(MakeTestDataPath(kPath.c_str()), true);
            // Parts 24 and 25, the "R" and "L" folders, get their file even when they are to stay
            // invisible, so showing them later needs only a visibility change.
            pkAvatar->SetPartVisible(iSlot, (i == 24 || i == 25) ? bWeaponPartsVisible : true);
        } else if (kPart.iState == PLAN_HIDDEN) {
            pkAvatar->SetPartVisible(iSlot, false);
        }
    }
    return true;
}

bool RvCoomon::SetAvatarEyeAndHairColor(KvAvatar* pkAvatar, uint8_t ucEyeColor, uint8_t ucHairColor)
{
    if (!pkAvatar)
        return false;
    // Slots 9 and 8 are the eyes and hair of g_akAvatarParts.
    pkAvatar->SetPartColor(9, GetPaletteColor(ucEyeColor));
    pkAvatar->SetPartColor(8, GetPaletteColor(ucHairColor));
    return true;
}

// Indexes start at 1, so 1 gives the white first entry. Zero, negative values and anything above
// 120 give opaque black.
NiColorA RvCoomon::GetPaletteColor(int iIndex)
{
    if (iIndex < 1 || iIndex > 120)
        return NiColorA(0.0f, 0.0f, 0.0f, 1.0f);
    const uint8_t* pucColor = g_aaucPalette[iIndex - 1];
    // Dividing by 256 keeps every channel just below one: 255 becomes about 0.996.
    return NiColorA(pucColor[0] / 256.0f, pucColor[1] / 256.0f, pucColor[2] / 256.0f, 1.0f);
}

// Three ranges are shifted onto slots: 24 to 30 and 53 to 59 both give 3 to 9, and 31 to 38 give
// 10 to 17. Every other type falls back to slot 2.
int RvCoomon::GetEquipSlotFromItemType(int iItemType)
{
    if (iItemType >= 24 && iItemType <= 30)
        return iItemType - 21;
    if (iItemType >= 53 && iItemType <= 59)
        return iItemType - 50;
    if (iItemType >= 31 && iItemType <= 38)
        return iItemType - 21;
    return 2;
}

// Slots without a case of their own, negative ones included, get 73.
int RvCoomon::GetEquipModelPart(int iSlot)
{
    switch (iSlot) {
    case 2:
        return 53;
    case 5:
    case 8:
        return 113;
    case 7:
        return 153;
    case 11:
        return 231;
    case 12:
    case 15:
        return 291;
    case 13:
        return 271;
    default:
        return 73;
    }
}

// The lookup goes from avatar slot to folder, so slot 8 gives "Avatar/Hair/". A slot outside 0 to
// 25 gives null, which callers must check.
const char* RvCoomon::GetAvatarSlotFolder(int iSlot)
{
    for (const AvatarPart& kPart : g_akAvatarParts) {
        if (kPart.iSlot == iSlot)
            return kPart.pcFolder;
    }
    return nullptr;
}

// The ids are cut to their low byte, so they must lie within 0 to 255. The weapon parts are always
// shown on this path.
bool SetupAvatarEquipment(KvAvatar* pkAvatar, int iBodyType, int iHairId, int iEyeId, int iFaceId,
                          const std::map<int32_t, uint32_t>& kEquipment)
{
    return RvCoomon::SetupAvatarParts(pkAvatar, static_cast<uint8_t>(iBodyType), static_cast<uint8_t>(iHairId),
                                      static_cast<uint8_t>(iEyeId), static_cast<uint8_t>(iFaceId), kEquipment, true);
}

// The cut to one byte happens before the palette's range check, so 257 arrives as 1 and gives
// white instead of black.
bool SetAvatarColorIndices(KvAvatar* pkAvatar, int iEyeColor, int iHairColor)
{
    return RvCoomon::SetAvatarEyeAndHairColor(pkAvatar, static_cast<uint8_t>(iEyeColor),
                                              static_cast<uint8_t>(iHairColor));
}
