/*
 * Supplies trail textures, colours and clan name checks for units; RvSetUnitTrail builds a custom
 * trail colour with the first RvByteColour.
 */
#include "client/game/RvUnitLooks.h"

#include "client/app/TestDataPath.h"
#include "client/game/records/RvPlayerData.h"
#include "client/graphics/KvCharacter.h"

#include <string>

NiColorA RvByteColour(int iR, int iG, int iB, float fAlpha)
{
    // 128 becomes 0.5 and 255 becomes 0.996, so a byte never reaches full 1.0.
    return NiColorA(iR / 256.0f, iG / 256.0f, iB / 256.0f, fAlpha);
}

void RvByteColour(float (&afColour)[4], int iR, int iG, int iB, float fAlpha)
{
    afColour[0] = iR / 256.0f;
    afColour[1] = iG / 256.0f;
    afColour[2] = iB / 256.0f;
    afColour[3] = fAlpha;
}

void RvSetUnitTrail(KvCharacter* pkModel, std::string_view kTexture, uint8_t ucR, uint8_t ucG, uint8_t ucB)
{
    const std::string kPath =
        "effect/tex/" + (kTexture.empty() ? std::string("E013_11_a0p00c0H_T.dds") : std::string(kTexture));
    pkModel->SetTrailTexture(MakeTestDataPath(kPath.c_str()), true);
    // Three zero bytes select the default colour, so a pure black trail cannot be requested.
    if (ucR == 0 && ucG == 0 && ucB == 0)
        pkModel->SetTrailColor(NiColorA(0.38f, 0.79f, 1.0f, 1.0f));
    else
        pkModel->SetTrailColor(RvByteColour(ucR, ucG, ucB));
}

bool RvIsClanMemberName(const RvPlayerData& kOwn, const char* pcName)
{
    if (!pcName)
        return false;
    // Entries with a null record are skipped; the record's name is compared, not the table's key.
    for (const auto& kMember : kOwn.m_clanMembers) {
        if (kMember.second && kMember.second->m_name == pcName)
            return true;
    }
    return false;
}
