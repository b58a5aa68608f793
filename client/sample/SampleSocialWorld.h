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
constexpr int32_t FRIEND_ID = 5101;
constexpr const char* OWN_COMMENT = "よろしくお願いします";
constexpr const char* FRIEND_COMMENT = "週末に遊んでいます";
constexpr const char* BLOCKED_NAME = "ゴンゾウ";

// The party's drop rules as the server numbers them, and their names (client messages 10440 + rule).
constexpr const char* DROP_RULE_NAMES[3] = {"フリー", "ランダム", "リーダー"};

// The clan: the founding skill the server has the player cast (its function code founds a clan), the clan's id and
// emblem, and the name the player gives it on the road.
constexpr uint32_t CLAN_SKILL = 5971; // apart from the battle side's resets (5901-5903) and the field's warp (5951)
constexpr const char* CLAN_SKILL_NAME = "クラン結成";
constexpr int32_t CLAN_ID = 7001;
constexpr const char* CLAN_NAME = "ヒカリ団";
constexpr const char* OTHER_CLAN_COMMENT = "よろしく団長";
// The clan's level: its emblem can be edited from level 3 on.
constexpr int8_t CLAN_LEVEL = 3;
// The clan's emblem in the order the wire carries it: base shape, mark, the base's red, green and blue, the mark's;
// the clan may use base shapes 0-3 and marks 0-3.
constexpr uint8_t CLAN_EMBLEM[8] = {1, 3, 200, 40, 40, 250, 220, 60};
// The clan skills of the first levels (the client knows which level each needs).
struct ClanSkill
{
    int32_t iId;
    const char* pcName;
    const char* pcDescription;
};
constexpr ClanSkill CLAN_SKILLS[] = {
    {7001, "団結", "クランの仲間が近くにいると、得る経験値が少し増えます。"},
    {7002, "帰還の道", "クランの本拠地へ戻る時間が短くなります。"},
    {7003, "共有倉庫", "クランの仲間と品物を預け合えます。"},
    {7004, "旗印", "クランの紋章を掲げ、仲間の士気を高めます。"},
};

// The post box: a present the other player sent the player (a product of the shop's table) with a letter, and a
// product waiting of its own.
constexpr int32_t PRESENT_POST = 9001;
constexpr int32_t PRESENT_KEY = 9501;
constexpr int32_t PRESENT_PRODUCT = 2; // the shop's ether
constexpr const char* PRESENT_LETTER = "いつもありがとう。冒険に使ってね。";
constexpr int32_t PARCEL_POST = 9002;
constexpr int32_t PARCEL_PRODUCT = 1; // the shop's potion
// The promotion code the server takes (16 letters), and the post item it grants: the shop's ether.
constexpr const char* PROMOTION_CODE = "TALVERISAMPLEKEY";
constexpr int32_t PROMOTION_POST = 9003;

// The party board: its purposes and play styles (the tables "CMessageData_party-purpose.bin" and
// "CMessageData_party-playstyle.bin", ids from 1) and the entries the server starts with.
constexpr const char* PARTY_PURPOSES[] = {"レベル上げ", "クエスト", "ボス討伐"};
constexpr const char* PARTY_STYLES[] = {"のんびり", "がっつり"};
constexpr int32_t BOARD_ASPIRE = 0;
constexpr int32_t BOARD_INVITE = 2;
constexpr int32_t BOARD_INVITE_MESSAGE = 3; // a message to the poster of an invite-board entry
struct BoardSeed
{
    int32_t iId;
    int32_t iKind;
    uint8_t ucPurpose;
    uint8_t ucStyle;
    uint16_t usStart; // minutes after 0:00
    uint16_t usEnd;
    const char* pcPoster;
    const char* pcComment;
};
constexpr BoardSeed BOARD_POSTS[] = {
    {11, BOARD_INVITE, 2, 1, 20 * 60, 22 * 60, FRIEND_NAME, "クエストを一緒に進めましょう"},
    {12, BOARD_INVITE, 1, 2, 21 * 60, 23 * 60, OTHER_NAME, "平原でレベル上げ、あと一人"},
    {13, BOARD_ASPIRE, 3, 2, 19 * 60, 21 * 60, OTHER_NAME, "ボスに挑むパーティを探しています"},
};

// The terminal board: its play styles (the table "CMessageData_klan-playstyle.bin" numbers them 1, 11, 21, ...),
// series, categories with their sub-choices ("CMessageData_klan-character.bin": category k's from k * 1000 + 1), and
// the entries the server starts with: clans that recruit and a character that looks for a clan.
constexpr const char* TERMINAL_STYLES[] = {"まったり", "がっつり", "初心者歓迎"};
constexpr const char* TERMINAL_SERIES[] = {"はじめて", "ベテラン"};
struct TerminalCategory
{
    const char* pcName;
    const char* apcChoices[2];
};
constexpr TerminalCategory TERMINAL_CATEGORIES[] = {{"戦闘", {"剣", "魔法"}}, {"生産", {"鍛冶", "調合"}}};
constexpr int32_t BOARD_MEMBER = 4;         // characters without a clan, looking for one
constexpr int32_t BOARD_MEMBER_MESSAGE = 5; // a clan master's answer to a member-board entry
constexpr int32_t BOARD_CLAN = 6;           // clans recruiting
constexpr int32_t BOARD_CLAN_MESSAGE = 7;   // an answer to a clan-board entry
// The facility kind of the scene step that opens the terminal board, and the terminal's welcome (the zone's name).
constexpr int32_t OPEN_TERMINAL = 345;
struct TerminalSeed
{
    int32_t iId;
    int32_t iKind;
    uint8_t ucStyle; // from 1
    const char* pcClan;
    int32_t iNumber; // shown on the clan's card: its members
    const char* pcHeadline;
    uint8_t ucIcon; // 0..8
    uint8_t ucSeries;
    uint8_t ucCategory;
    uint8_t ucChoice;
    uint16_t usStart; // hours
    uint16_t usEnd;
    const char* pcPoster;
    const char* pcComment;
};
constexpr TerminalSeed TERMINAL_POSTS[] = {
    {21, BOARD_CLAN, 1, "ホシノ団", 12, "夜の狩り仲間を募集中", 3, 1, 0, 0, 20, 23, OTHER_NAME,
     "毎晩平原で狩りをしています。"},
    {22, BOARD_CLAN, 1, "ツキノ団", 5, "のんびり生産クラン", 5, 0, 1, 1, 18, 22, FRIEND_NAME,
     "調合が好きな人を待っています。"},
    {23, BOARD_MEMBER, 1, "", 0, "", 0, 0, 0, 0, 19, 21, FRIEND_NAME, "回復役でクランを探しています。"},
    // Older clans: with the two above more than a page of the clan board (four cards) in the first play style, and
    // one clan of the second.
    {20, BOARD_CLAN, 1, "ソラノ団", 8, "週末に集まるクラン", 0, 0, 0, 0, 9, 12, OTHER_NAME, "週末の朝に集まります。"},
    {19, BOARD_CLAN, 1, "カゼノ団", 3, "話し相手募集", 1, 0, 0, 0, 21, 23, OTHER_NAME, "おしゃべり中心です。"},
    {18, BOARD_CLAN, 1, "ミズノ団", 20, "釣り好き集まれ", 7, 0, 1, 0, 12, 15, FRIEND_NAME, "釣りをしながら話しましょう。"},
    {17, BOARD_CLAN, 2, "ホノオ団", 30, "ボス討伐の精鋭募集", 8, 1, 0, 1, 20, 23, OTHER_NAME, "強敵に挑み続けます。"},
};

} // namespace sample_social
