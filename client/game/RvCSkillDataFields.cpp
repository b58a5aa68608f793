/*
 * Reads fixed-size text fields from a raw skill record by byte offset. EffectName steps from a
 * set's offset to one slot and lets Name do the bounded read; EffectPath turns the result into a
 * file path.
 */
#include "client/game/RvCSkillDataFields.h"

#include "client/app/TestDataPath.h"

#include <cstring>

namespace RvCSkillField {

const char* const EFFECT_NODES[EFFECT_COUNT] = {
    "h_e_ground", "h_e_center",   "h_e_head", "h_e_magicshot", "h_e_breath", "h_e_wing",     "h_e_eye",
    "h_e_rush",   "h_e_rushblur", "h_e_bite", "h_e_nail",      "h_e_needle", "h_e_weapon",   "h_e_feetskill",
    "h_e_other",  "h_e_sp01",     "h_e_sp02", "h_e_sp03",      "h_e_muzzle", "h_e_magicball"};

std::string Name(const RvCSkillDataRecord& kRecord, size_t stOffset)
{
    if (stOffset + EFFECT_NAME_SIZE > sizeof(kRecord))
        return std::string();
    const char* pcText = reinterpret_cast<const char*>(&kRecord) + stOffset;
    // A name that fills all 68 bytes has no NUL, so the search stops at the field's end and the
    // whole field is taken.
    const void* pvNul = std::memchr(pcText, 0, EFFECT_NAME_SIZE);
    return std::string(pcText, pvNul ? static_cast<const char*>(pvNul) - pcText : EFFECT_NAME_SIZE);
}

std::string EffectName(const RvCSkillDataRecord& kRecord, size_t stSet, int iSlot)
{
    if (iSlot < 0 || iSlot >= EFFECT_COUNT)
        return std::string();
    return Name(kRecord, stSet + static_cast<size_t>(iSlot) * EFFECT_NAME_SIZE);
}

std::string EffectPath(const std::string& kName)
{
    return MakeTestDataPath(("effect/eff/" + kName + ".eff").c_str());
}

size_t FormOffset(int iBlock)
{
    // Block 1 lies at 5220 + 1404 = 6624.
    if (iBlock < 0 || iBlock >= FORM_COUNT)
        iBlock = 1;
    return FORMS + static_cast<size_t>(iBlock) * FORM_SIZE;
}

} // namespace RvCSkillField
