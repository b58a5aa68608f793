#pragma once
// What the unit classes share in dressing their models and name plates: the weapon trail
// from a texture name and three colour bytes, colours given as byte triples, and the own
// clan's member names.

#include "engine/system/NiColor.h"

#include <cstdint>
#include <string_view>

class KvCharacter;
class RvPlayerData;

// A colour of bytes, each divided by 256.
NiColorA RvByteColour(int iR, int iG, int iB, float fAlpha = 1.0f);
void RvByteColour(float (&afColour)[4], int iR, int iG, int iB, float fAlpha = 1.0f);

// The trail texture "effect/tex/" + name (a default texture for the empty name) and colour
// (a default blue for three zero bytes).
void RvSetUnitTrail(KvCharacter* pkModel, std::string_view kTexture, uint8_t ucR, uint8_t ucG, uint8_t ucB);

// True when a member record of the player's clan member table has exactly that name.
bool RvIsClanMemberName(const RvPlayerData& kOwn, const char* pcName);
