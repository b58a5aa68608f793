#pragma once
// What the sample server's social area and the sample folder's social records agree on: the other players the
// server plays, their clan, the boards' entries and the post, by id and name.

#include <cstdint>

namespace sample_social {

// The other player the field puts beside the player (its unit and name), and the ones only the social side knows:
// a friend elsewhere in the world and a player who is only ever blocked.
constexpr int32_t OTHER_UNIT = 3001;
constexpr const char* OTHER_NAME = "ミナト";
constexpr int32_t OTHER_LEVEL = 12;
constexpr const char* FRIEND_NAME = "ハルカ";
constexpr int32_t FRIEND_ID = 4101;
constexpr const char* BLOCKED_NAME = "ゴンゾウ";

// The party's drop rules as the server numbers them, and their names (client messages 10440 + rule).
constexpr const char* DROP_RULE_NAMES[3] = {"フリー", "ランダム", "リーダー"};

} // namespace sample_social
