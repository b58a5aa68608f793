#pragma once
// What the sample folder's battle records and the sample server's battle area agree on: the devils of the
// field and their models, the skills the player has and learns, and the numbers a fight runs on. The writer puts
// these records into the folder's tables; the server sends the same ids, names and values.

#include "client/sample/SampleItemWorld.h"

#include <cstdint>

namespace sample_battle {

// The wild devil of the field: its unit, its DevilData record and model, its level and HP, where it stands from
// the player's start and what defeating it gives.
constexpr int32_t WILD_DEVIL_UNIT = 4001;
constexpr int32_t WILD_DEVIL_ID = 101;
constexpr const char* WILD_DEVIL_NAME = "コボルト";
constexpr int32_t WILD_DEVIL_MODEL = 11;
constexpr const char* WILD_DEVIL_MODEL_NAME = "sample_kobold";
constexpr int8_t WILD_DEVIL_LEVEL = 5;
constexpr int16_t WILD_DEVIL_HP = 80;
constexpr uint8_t WILD_DEVIL_SIZE = 6; // ten times this is its radius
constexpr float WILD_DEVIL_OFFSET_X = 230.0f;
constexpr float WILD_DEVIL_OFFSET_Y = -120.0f;
constexpr int32_t WILD_DEVIL_EXPERIENCE = 120;

// The devils' types (a DevilData record's inherit row, 0-20: which skills a fusion's result takes over most readily;
// the devil windows name it from the quest area's type names): the type of each of the folder's devils.
constexpr uint8_t WILD_DEVIL_TYPE = 15;    // 突撃
constexpr uint8_t PARTNER_DEVIL_TYPE = 19; // 幻惑
constexpr uint8_t ANGEL_DEVIL_TYPE = 6;    // 破魔
constexpr uint8_t SPRITE_DEVIL_TYPE = 5;   // 衝撃
constexpr uint8_t FUSED_DEVIL_TYPE = 8;    // 回復

// Where the devil stands from the player when the player's fusion skills are cast on it: ahead of the player towards
// the camera and to its right as the camera sees the field, so the devils the skills bring beside the player (150
// ahead of it towards the devil, 100 to each side) stand beside it, not behind it.
constexpr float FUSION_STAND_OFFSET_X = -117.0f;
constexpr float FUSION_STAND_OFFSET_Y = -24.0f;

// The devil's body left where it fell, holding its loot.
constexpr int32_t DEVIL_BODY_UNIT = 4101;

// What the body holds (the items are the folder's own, SampleItemWorld.h), in which of its eight slots, and how
// long it stays to be looted (seconds).
struct LootSlot
{
    int8_t cSlot;
    int32_t iItem;
    uint16_t usCount;
};
constexpr int LOOT_SLOTS = 8;
constexpr LootSlot BODY_LOOT[] = {{0, SampleItemWorld::POTION, 2}, {1, SampleItemWorld::IRON_ORE, 3}};
constexpr float LOOT_SECONDS = 120.0f;

// The partner the player contracts: its DevilData record and model.
constexpr int32_t PARTNER_DEVIL_ID = 102;
constexpr const char* PARTNER_DEVIL_NAME = "ケットシー";
constexpr int32_t PARTNER_DEVIL_MODEL = 12;
constexpr const char* PARTNER_DEVIL_MODEL_NAME = "sample_cait";

// The devils of the player's own list (the list's slots 0-2): the partner and two more, and what fusing them gives.
// Two-way: races 1 and 2 give race 6, the first devil of race 6 above their mean level. Three-way: the highest two
// of families 2 and 3 with a third of family 2 give race 6 as well.
struct OwnDevil
{
    int8_t cSlot;
    int64_t llObject;
    int32_t iDevil;
    int8_t cLevel;
};
constexpr int32_t ANGEL_DEVIL_MODEL = 13;
constexpr const char* ANGEL_DEVIL_MODEL_NAME = "sample_angel";
constexpr int32_t SPRITE_DEVIL_MODEL = 14;
constexpr const char* SPRITE_DEVIL_MODEL_NAME = "sample_sprite";
constexpr int32_t FUSED_DEVIL_MODEL = 15;
constexpr const char* FUSED_DEVIL_MODEL_NAME = "sample_highpixie";
constexpr int32_t ANGEL_DEVIL_ID = 103;
constexpr const char* ANGEL_DEVIL_NAME = "エンジェル";
constexpr int32_t SPRITE_DEVIL_ID = 104;
constexpr const char* SPRITE_DEVIL_NAME = "スプライト";
constexpr int32_t FUSED_DEVIL_ID = 105;
constexpr const char* FUSED_DEVIL_NAME = "ハイピクシー";
constexpr OwnDevil OWN_DEVILS[] = {
    {0, 700001, PARTNER_DEVIL_ID, 4},
    {1, 700002, ANGEL_DEVIL_ID, 6},
    {2, 700003, SPRITE_DEVIL_ID, 5},
};
constexpr int64_t FUSED_DEVIL_OBJECT = 700010;
// The growth every devil of the folder has (its DevilLVUpRateData record, named in the devil detail), which the
// server's details of a devil (95) carry too.
constexpr uint8_t DEVIL_GROWTH = 1;
constexpr const char* DEVIL_GROWTH_NAME = "バランス型";
// Three-way fusion at the NPC: the devils the two other players lend (objects of their own lists: a sprite, and the
// angel the devil area's visitor has out), the loyalty of every devil in it (one needs more than 4000 to be put in),
// the items each guest's reward page may hold, and what the host's cait with the two makes: of the two highest,
// the angel (family 3, level 6) and the sprite (family 2, level 5), with a third of family 2, race 6 at their mean
// level 5 (offset 0: a family 2 adds 4, all three neutral take 4): the fused devil of level 8, for 8 x 8 x 1.5 = 96.
struct LentDevil
{
    int64_t llObject;
    int32_t iDevil;
    int8_t cLevel;
};
constexpr LentDevil TRI_FUSION_GUEST_DEVILS[2] = {{800001, SPRITE_DEVIL_ID, 5}, {800002, ANGEL_DEVIL_ID, 6}};
constexpr uint16_t TRI_FUSION_LOYALTY = 6000;
constexpr int8_t TRI_FUSION_PAGE_LIMIT = 4;
constexpr int32_t TRI_FUSION_COST = 96;
constexpr int64_t TRI_FUSED_DEVIL_OBJECT = 700020;
// What the host pays for a fusion at the NPC (the server takes it from the bag's money): a two-way fusion's result of
// level L costs floor(L x L / 2), the fused devil's 8 x 8 / 2 = 32.
constexpr int32_t TWO_WAY_FUSION_COST = 32;
// Three-way fusion with the player a guest: the field's other player hosts it and invites the player. It puts in a
// cait of its own, the player's angel and a sprite of the devil area's visitor's (the same families and levels as
// the player's own session: the fused devil again, which becomes the host's); it offers the player a potion of its
// bag for the angel.
constexpr LentDevil TRI_GUEST_SESSION_DEVILS[2] = {{800003, PARTNER_DEVIL_ID, 4}, {800004, SPRITE_DEVIL_ID, 5}};
constexpr int64_t TRI_GUEST_SESSION_PLAYER_DEVIL = 700002;
constexpr int64_t TRI_GUEST_SESSION_REWARD_OBJECT = 810001;
constexpr int64_t TRI_GUEST_SESSION_FUSED_OBJECT = 810002;
// The NPC the fusion scenes play at (the field's NPC).
constexpr int32_t FUSION_NPC_UNIT = 2001;
// A fusion fills the fusion gauge by a stock and a quarter (of three), and opens the gauge's entry of the menu (its
// event flag).
constexpr int32_t FUSION_GAUGE_RISE = 12500;
constexpr uint8_t FUSION_GAUGE_STOCKS = 3;
constexpr int FUSION_GAUGE_FLAG = 238;

// The player's skills: the basic attack every character has, and the strike the shortcut bar uses.
constexpr int32_t BASIC_ATTACK = 5401;
constexpr const char* BASIC_ATTACK_NAME = "通常攻撃";
constexpr int32_t STRIKE_SKILL = 1001;
constexpr const char* STRIKE_SKILL_NAME = "ヒートストライク";
// The shortcut bar: its pages of slots kept by the server, the kind of a skill's slot, and the player slot the strike
// lies on (slot 4, under the key "1").
constexpr int SHORTCUT_PAGES = 10;
constexpr int SHORTCUT_SLOTS = 16;
constexpr int8_t SHORTCUT_SKILL = 2;
constexpr int STRIKE_SHORTCUT_SLOT = 4;
// What the sword expert teaches: its first rank the basic attack and the strike (both needed to go on), its
// second rank the sonic blade, which the player learns; the player's points in it (hundredths: rank 1 reached).
constexpr int32_t SONIC_SKILL = 5402;
constexpr const char* SONIC_SKILL_NAME = "ソニックブレード";
constexpr uint16_t SONIC_SKILL_ICON = 61069;
constexpr int32_t SWORD_EXPERT_POINTS = 10000;
// The devil's own attack.
constexpr int32_t DEVIL_ATTACK = 6001;
constexpr const char* DEVIL_ATTACK_NAME = "ひっかき";
constexpr const char* DEVIL_ATTACK_DESCRIPTION = "鋭い爪で敵一体を引っかく。";
// The skills' icons (UI image ids of the palette's icon rows that no window takes).
constexpr uint16_t BASIC_ATTACK_ICON = 61065;
constexpr uint16_t STRIKE_SKILL_ICON = 61067;
constexpr uint16_t DEVIL_ATTACK_ICON = 61068;
// The expert that teaches the player's skills, and the client texts that name the experts (one per class).
constexpr int32_t SWORD_EXPERT = 0;
constexpr const char* SWORD_EXPERT_NAME = "剣術";
constexpr int32_t EXPERT_NAME_TEXT = 10070;
constexpr const char* SWORD_EXPERT_TEXT = "剣を使った近接攻撃のエキスパート。";
// The skills that reset what the player has grown, used on the player itself from the shortcut bar (keys "3", "4"
// and "5"; "0"): one rank of an expert given back, the status points given back, every learnt skill forgotten, one
// learnt skill forgotten. Their
// kind of use (the SkillData function code) opens the window that asks first. (The icons from 1101 are records of
// the skill icon table: the UI image table's rows from 61072 are the cursors'.)
struct ResetSkill
{
    int32_t iId;
    const char* pcName;
    uint16_t usFunction;
    uint16_t usIcon;
    int iShortcutSlot;
};
constexpr int32_t RANK_DOWN_SKILL = 5901;
constexpr int32_t STATUS_RESET_SKILL = 5902;
constexpr int32_t SKILL_RESET_SKILL = 5903;
constexpr int32_t FORGET_SKILL = 5905;
constexpr uint16_t RANK_DOWN_FUNCTION = 300;
constexpr uint16_t STATUS_RESET_FUNCTION = 305;
constexpr uint16_t SKILL_RESET_FUNCTION = 308;
constexpr uint16_t FORGET_FUNCTION = 307;
constexpr ResetSkill RESET_SKILLS[] = {
    {RANK_DOWN_SKILL, "ランクダウン", RANK_DOWN_FUNCTION, 1101, 6},
    {STATUS_RESET_SKILL, "ステータスリセット", STATUS_RESET_FUNCTION, 1102, 7},
    {SKILL_RESET_SKILL, "スキルリセット", SKILL_RESET_FUNCTION, 1103, 8},
    {FORGET_SKILL, "スキル忘却", FORGET_FUNCTION, 61037, 13},
};
// Summoning the partner and sending it back, and the shortcut bar's slot of the first own devil (key "6"); the
// partner's unit while it is out, beside the player.
constexpr int32_t SUMMON_SKILL = 5704;
constexpr const char* SUMMON_SKILL_NAME = "召喚";
constexpr uint16_t SUMMON_SKILL_ICON = 1104;
constexpr int32_t RETURN_SKILL = 5705;
constexpr const char* RETURN_SKILL_NAME = "送還";
constexpr uint16_t RETURN_SKILL_ICON = 1105;
constexpr int8_t SHORTCUT_DEVIL = 3;
constexpr int DEVIL_SHORTCUT_SLOT = 9;
constexpr int32_t PARTNER_UNIT = 4201;
constexpr float PARTNER_OFFSET_X = -60.0f;
constexpr float PARTNER_OFFSET_Y = -60.0f;
// Talking the wild devil into a contract: the player's talk skill (a negotiation skill, used on the devil from the
// shortcut bar's key "7"), the talk kinds the battle talk lines are found by (the player's; a field devil's status
// takes none from its record, so its lines are those of kind 0), the devil's answer to each turn of the talk (its situation), and what the contract makes of it: an own
// devil in the list's next slot.
constexpr int32_t TALK_SKILL = 5602;
constexpr const char* TALK_SKILL_NAME = "トーク";
constexpr uint16_t TALK_SKILL_ICON = 61004;
constexpr uint8_t NEGOTIATION_KIND = 8;
constexpr int TALK_SHORTCUT_SLOT = 10;
constexpr int32_t PLAYER_TALK_KIND = 0;
constexpr uint8_t WILD_DEVIL_TALK_KIND = 0;
constexpr const char* PLAYER_TALK_LINE = "なあ、ちょっと話をしないか？";
struct TalkTurn
{
    uint8_t ucSituation;
    const char* pcLine;
};
constexpr TalkTurn DEVIL_TALK_TURNS[] = {{1, "ニンゲンか……オレに何の用だ？"},
                                        {2, "……いいだろう。オマエについていってやる。"}};
constexpr OwnDevil CONTRACTED_DEVIL = {3, 700004, WILD_DEVIL_ID, WILD_DEVIL_LEVEL};
// The orders to the partner: its AI on (attack) and off (wait), the skills the shortcut bar's commands 6 and 7 use
// (keys "8" and "9"), and the kind of a command's slot.
constexpr int32_t PARTNER_ATTACK_ORDER = 5717;
constexpr const char* PARTNER_ATTACK_ORDER_NAME = "攻撃命令";
constexpr int32_t PARTNER_WAIT_ORDER = 5718;
constexpr const char* PARTNER_WAIT_ORDER_NAME = "待機命令";
constexpr int8_t SHORTCUT_COMMAND = 1;
// The fusion skills: the command every one is used through (5700), and the one the partner cait and the angel
// perform with the player (a devil fusion skill, class 5), its record of the devil fusion table naming the two, one
// stock of the gauge and no item.
constexpr int32_t FUSION_COMMAND_SKILL = 5700;
constexpr const char* FUSION_COMMAND_SKILL_NAME = "合体技";
constexpr int32_t FUSION_SKILL = 40001;
constexpr const char* FUSION_SKILL_NAME = "ツインクロー";
constexpr uint8_t FUSION_SKILL_CLASS = 5;
// Two more fusion skills of the player's devils, staged in the other two ways: the three together (the partner cait,
// the angel and the sprite) call a great devil, the high pixie, out of the point their lights gather at; the cait
// and the sprite strike side by side, without a devil of their own coming beside the player. Each is the fusion
// table's record of its devils (the one with the most devils is offered first, so the gauge shows the three's
// first, the pair with the angel second and the pair with the sprite third).
constexpr int32_t GREAT_FUSION_SKILL = 40002;
constexpr const char* GREAT_FUSION_SKILL_NAME = "トライバースト";
constexpr int32_t PAIR_FUSION_SKILL = 40003;
constexpr const char* PAIR_FUSION_SKILL_NAME = "フェアリーダンス";
// How a fusion skill is staged (its record's special flag): the joined devil alone beside the player, a great devil
// with the listed ones, or the listed ones alone.
constexpr uint8_t FUSION_STAGED_ALONE = 0;
constexpr uint8_t FUSION_STAGED_WITH_GREAT_DEVIL = 1;
constexpr uint8_t FUSION_STAGED_DEVILS_ONLY = 2;
struct FusionSkill
{
    int32_t iId;
    const char* pcName;
    uint8_t ucStaging;
    int32_t aiDevils[3]; // -1 ends the list
    int32_t iGreatDevil; // -1: none
    uint16_t usIcon;     // a record of the skill icon table
};
constexpr FusionSkill FUSION_SKILLS[] = {
    {FUSION_SKILL, FUSION_SKILL_NAME, FUSION_STAGED_ALONE, {PARTNER_DEVIL_ID, ANGEL_DEVIL_ID, -1}, -1, 1106},
    {GREAT_FUSION_SKILL,
     GREAT_FUSION_SKILL_NAME,
     FUSION_STAGED_WITH_GREAT_DEVIL,
     {PARTNER_DEVIL_ID, ANGEL_DEVIL_ID, SPRITE_DEVIL_ID},
     FUSED_DEVIL_ID,
     1107},
    {PAIR_FUSION_SKILL, PAIR_FUSION_SKILL_NAME, FUSION_STAGED_DEVILS_ONLY, {PARTNER_DEVIL_ID, SPRITE_DEVIL_ID, -1}, -1,
     1108},
};
constexpr int32_t ATTACK_ORDER_COMMAND = 6;
constexpr int32_t WAIT_ORDER_COMMAND = 7;
constexpr int ATTACK_ORDER_SHORTCUT_SLOT = 11;
constexpr int WAIT_ORDER_SHORTCUT_SLOT = 12;
// The partner's AI type (its DevilData byte, the ActionLogicData key): with a target, near or far, it attacks.
constexpr uint8_t PARTNER_AI_TYPE = 1;
// The partner's AI switches as the server sends them (all six on).
constexpr uint16_t PARTNER_AI_SWITCHES = 0x3F;
// The time attack of the sample's dungeon run: its record, name and time limit (seconds; its three grades below).
constexpr int8_t TIME_ATTACK = 1;
constexpr const char* TIME_ATTACK_NAME = "サンプル洞窟";
// Its caption (the quest log's latest result and the record's detail show it) and its text (the record's detail).
constexpr const char* TIME_ATTACK_CAPTION = "洞窟のタイムアタック";
constexpr const char* TIME_ATTACK_TEXT = "サンプル洞窟をできるだけ早く駆け抜けよう。";
constexpr uint16_t TIME_ATTACK_GRADES[] = {180, 300, 450};
constexpr uint16_t TIME_ATTACK_LIMIT = 600;
// What finishing the run gives: a potion (SampleItemWorld.h), one.
constexpr uint16_t TIME_ATTACK_REWARD_COUNT = 1;
// A time limit the server sets (its TimeLimitData record): its length and the seconds left when it warns, and the
// texts of its start, its warning, its end and its running out.
constexpr int8_t TIME_LIMIT = 1;
constexpr uint16_t TIME_LIMIT_SECONDS = 12;
constexpr uint16_t TIME_LIMIT_WARNING = 8;
constexpr const char* TIME_LIMIT_TEXTS[4] = {"制限時間内に洞窟を抜けろ！", "残り時間がわずかだ！", "洞窟を抜けた！",
                                             "時間切れだ……"};
// The unit kind a skill used on its user names (SkillData's target type), and the skill class of a skill that no
// expert teaches (usable whatever the player's experts).
constexpr int8_t ON_ITSELF = 1;
constexpr uint8_t NO_EXPERT_CLASS = 3;
// Range of the skills in tenths of world units (the client takes ten times the record's value).
constexpr uint16_t MELEE_RANGE = 20;

// The damage of each hit: the player's basic attack, the strike, the devil's attack.
constexpr int32_t BASIC_DAMAGE = 27;
constexpr int32_t FUSION_SKILL_DAMAGE = 15; // the fusion skill's blow on the wild devil
constexpr int32_t STRIKE_DAMAGE = 45;
constexpr int32_t PARTNER_DAMAGE = 4;
constexpr int32_t DEVIL_DAMAGE = 12;

// The own character's HP as the field sends it.
constexpr int16_t PLAYER_HP = 120;
constexpr int16_t PLAYER_MP = 60;
// What defeating the devil raises the player to: its level (from the list's 42), HP and MP, and the status points.
constexpr int8_t LEVEL_AFTER_FIGHT = 43;
constexpr int16_t PLAYER_HP_AFTER_FIGHT = 126;
constexpr int16_t PLAYER_MP_AFTER_FIGHT = 63;
constexpr int32_t LEVEL_UP_POINTS = 3;

} // namespace sample_battle
