#pragma once
// The notices that reach the shot and fusion presentations from the skill execution side: a
// pierce result for a flying shot (133: caster, skill, target) and the activation of a fusion
// cast (131: first parameter 1, second the target; caster, sequence, two values).

#include "client/game/records/RvValuesMessage.h"

#include <cstdint>

typedef RvValuesMessage<133, int32_t, int32_t, int32_t> RvSkillShotPierceNotice;
typedef RvValuesMessage<131, int32_t, int32_t, int32_t, int32_t> RvFusionActivationNotice;
