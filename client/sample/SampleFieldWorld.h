#pragma once
// What the sample folder's field records and the sample server's field area agree on: the NPC that stands beside
// the player's start (its unit, its record in the human NPC table, its name and model). The writer puts the record
// into the folder's table; the server sends the same unit and record id.

#include <cstdint>

namespace sample_field {

// The NPC: a human NPC of the figure of model record 3, ahead of the start on the right, beyond the field's devil,
// facing the player.
constexpr int32_t NPC_UNIT = 2001;
constexpr int32_t NPC_RECORD = 1;
constexpr const char* NPC_NAME = "案内人ナギ";
constexpr int32_t NPC_MODEL = 3;
constexpr float NPC_OFFSET_X = 420.0f;
constexpr float NPC_OFFSET_Y = -260.0f;
constexpr float NPC_DIRECTION = 3.14159f;
// Another player in the field beside the start.
constexpr int32_t OTHER_PLAYER_UNIT = 3001;
constexpr const char* OTHER_PLAYER_NAME = "ミナト";

// What the NPC says when the player comes up to it: the event message of its talk, line by line.
constexpr int32_t NPC_TALK = 9001;
constexpr const char* NPC_TALK_LINES[] = {"ようこそ、旅の方。", "この先の広場で悪魔が出るそうです。お気をつけて。"};

// The second zone: a dune field whose ground is sand-coloured, where a warp or the gate takes the player (its record
// in the zone table, its field model; the server's zone change places the player at the arrival point).
constexpr int32_t DUNES_ZONE = 2;
constexpr const char* DUNES_NAME = "サンプル砂丘";
constexpr const char* DUNES_MODEL = "sample_dunes.nif";
constexpr unsigned char DUNES_GROUND[3] = {196, 170, 112};
constexpr float DUNES_ARRIVAL_X = 300.0f;
constexpr float DUNES_ARRIVAL_Y = 250.0f;
constexpr float DUNES_ARRIVAL_DIRECTION = 0.0f;

// The plain the player starts on (the zone table's first record) and its start.
constexpr int32_t PLAIN_ZONE = 1;
constexpr const char* PLAIN_NAME = "サンプル平原";
constexpr unsigned char PLAIN_GROUND[3] = {84, 142, 58};
constexpr float PLAIN_START_X = 100.0f;
constexpr float PLAIN_START_Y = 100.0f;

// The warp skill: used on the player itself (target kind 1), it opens the list of warp points (function code 306)
// once its cast is over. It lies on the shortcut bar's slot of the key "2". It is taught by no expert, so the skill
// list leaves it out, and its class is one whose use asks for no expert's rank. The server casts it for
// WARP_CAST_SECONDS under its own sequence number, which the client's warp request carries back.
constexpr int32_t WARP_SKILL = 5951;
constexpr const char* WARP_SKILL_NAME = "トラポート";
constexpr uint16_t WARP_SKILL_ICON = 61071;
constexpr uint8_t WARP_SKILL_KIND = 1;
constexpr uint8_t WARP_SKILL_CLASS = 3;
constexpr int8_t WARP_TARGET_KIND = 1;
constexpr uint16_t WARP_FUNCTION = 306;
constexpr int WARP_SHORTCUT_SLOT = 5;
constexpr int8_t WARP_CAST_SEQUENCE = 77;
constexpr float WARP_CAST_SECONDS = 0.5f;

// The warp points of the list, in the table's order: where each leads.
struct WarpPoint
{
    int32_t iId;
    const char* pcName;
    int32_t iZone;
    float fX;
    float fY;
};
constexpr WarpPoint WARP_POINTS[] = {
    {101, "サンプル平原の入口", PLAIN_ZONE, PLAIN_START_X, PLAIN_START_Y},
    {102, "サンプル砂丘の入口", DUNES_ZONE, DUNES_ARRIVAL_X, DUNES_ARRIVAL_Y},
};

} // namespace sample_field
