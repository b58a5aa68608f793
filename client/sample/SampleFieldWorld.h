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

} // namespace sample_field
