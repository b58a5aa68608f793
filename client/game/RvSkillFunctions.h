#pragma once
// The free functions the skill execution task calls for ranges, unit sizes, the use motion
// of a skill and the chat texts that explain a refused skill or announce a skill's effect.
// They keep no state and find the tasks they need by type id each time.

#include <cstdint>
#include <string>

class RvTask;

// True when the unit manager holds the unit's data.
bool SkillUnitExists(int32_t iUnitId);
// The function codes of the utility skills: 300, 304-309, 313 and 314.
bool SkillIsUtilityCode(int16_t sFunctionCode);
// The two units' horizontal distance (the height axis left out) is at most the range.
bool SkillInRange(int32_t iUnitA, int32_t iUnitB, float fRange);
// A devil's radius is ten times its DevilData size value, any other unit's 100. False when a
// task, a unit or a devil's record is missing.
bool SkillUnitRadii(int32_t iUnitA, int32_t iUnitB, float& fRadiusA, float& fRadiusB);
// Starts the skill's use motion (variation 0-2, or its alternative) on the unit. False when a
// task or record is missing; a down unit gets nothing.
bool PlaySkillUseMotion(RvTask* pkCaller, int32_t iUnitId, int32_t iSkillId, uint8_t ucVariation, bool bAlternative);
// Kind 1: the own player's refusal text for the reason; kind 3: a skill effect's announcement.
// True when a text went to the chat.
bool ShowSkillResultText(int32_t iUnitId, int32_t iSkillId, uint8_t ucKind, uint8_t ucReason);
// Replaces every occurrence of the pattern, scanning on after each inserted text; an empty
// pattern changes nothing.
void ReplaceTextPattern(std::string& kBuffer, const char* pcPattern, const char* pcText);
