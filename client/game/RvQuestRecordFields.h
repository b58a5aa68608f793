#pragma once
// The fields of the quest and time-attack records that the quest log reads, by their offsets in the record.

#include <cstddef>

// QuestData: 1296 plain bytes.
namespace RvQuestField {
constexpr size_t KIND = 4;         // uint8: 1-4 the list a quest goes to
constexpr size_t EPISODE = 5;      // uint8: 0 none
constexpr size_t PHASE_COUNT = 8;  // int32
constexpr size_t PHASES = 12;      // eight phases of PHASE_SIZE
constexpr size_t PHASE_SIZE = 144; // RvQuestPhaseData
constexpr size_t PHASE_CONDITION_COUNT = 0; // int32
constexpr size_t PHASE_CONDITIONS = 4;      // eight conditions of CONDITION_SIZE
constexpr size_t CONDITION_SIZE = 16;       // RvQuestConditionData
constexpr size_t CONDITION_KIND = 0;        // uint8: 4 a devil
constexpr size_t CONDITION_TARGET = 4;      // int32
constexpr size_t CONDITION_REQUIRED = 8;    // int32
constexpr int PHASES_KEPT = 8;
} // namespace RvQuestField

// CQuestData: texts 0 (title) and 1 (subtitle), the zone and its coordinates between text 1 and text 2, then the
// eight phase texts 2-9.
namespace RvCQuestField {
constexpr size_t ZONE_ID = 64; // int32
constexpr size_t X = 68;       // int32
constexpr size_t Y = 72;       // int32
constexpr int TITLE_TEXT = 0;
constexpr int SUBTITLE_TEXT = 1;
constexpr int FIRST_PHASE_TEXT = 2;
constexpr int EPISODE_TITLE_BASE = 10000; // the record of 10000 + episode holds the episode's title
} // namespace RvCQuestField

// CTimeAttackData: 7164 plain bytes.
namespace RvTimeAttackField {
constexpr size_t ORDER = 4;          // int8
constexpr size_t GROUP = 5;          // int8: -1 no group caption
constexpr size_t NAME = 6;           // char[100]
constexpr size_t NAME_SIZE = 100;
constexpr size_t CAPTION = 106;      // char[100]
constexpr size_t CAPTION_SIZE = 100;
constexpr size_t TEXT = 206;         // char[772]
constexpr size_t TEXT_SIZE = 772;
constexpr size_t PHASE_TEXTS = 978;  // eight char[772]
constexpr size_t LIMITS = 7154;      // three uint16 seconds
constexpr size_t TIME_LIMIT = 7160;  // uint16 seconds
} // namespace RvTimeAttackField
