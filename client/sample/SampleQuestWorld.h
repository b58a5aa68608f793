#pragma once
// What the sample folder's quest records and the sample server's quest area agree on: the NPC who gives the
// quest, what it says and asks, the quest itself (its episode, its phases and their conditions, its reward), and
// the texts the quest log shows. The writer puts them into the folder's tables; the server sends the same ids.

#include "client/sample/SampleBattleWorld.h"
#include "client/sample/SampleFieldWorld.h"
#include "client/sample/SampleItemWorld.h"

#include <cstdint>

namespace sample_quest {

// A notice of the server's, which the announcements' ticker runs across the top of the screen (its kind 0: yellow).
constexpr const char* NOTICE_TEXT = "サンプル平原でコボルトの姿が見られています。衛兵カイが腕の立つ者を探しています。";

// The quest's NPC: a human NPC of the field NPC's figure, on the player's left, facing the player.
constexpr int32_t NPC_UNIT = 2002;
constexpr int32_t NPC_RECORD = 2;
constexpr const char* NPC_NAME = "衛兵カイ";
constexpr int32_t NPC_MODEL = sample_field::NPC_MODEL;
constexpr float NPC_OFFSET_X = 420.0f;
constexpr float NPC_OFFSET_Y = 200.0f;
constexpr float NPC_DIRECTION = 3.14159f;

// The quest: a kind-1 quest of the first episode, in two phases: the field's devil to defeat, then, once the NPC
// has given the reward, its end (the text the log shows of a completed quest).
constexpr int16_t QUEST_ID = 1;
constexpr uint8_t QUEST_KIND = 1;
constexpr uint8_t QUEST_EPISODE = 1;
constexpr const char* EPISODE_TITLE = "第一話　平原の異変";
constexpr const char* QUEST_TITLE = "コボルト退治";
constexpr const char* QUEST_SUBTITLE = "衛兵カイの頼み";
constexpr int32_t QUEST_ZONE = sample_field::PLAIN_ZONE;
constexpr int32_t QUEST_X = 12;
constexpr int32_t QUEST_Y = 7;
constexpr const char* PHASE_TEXTS[] = {
    "平原に出たコボルトを倒し、衛兵カイに知らせてほしい。",
    "コボルトを倒し、衛兵カイから礼を受け取った。",
};
constexpr int PHASE_COUNT = 2;
// The first phase's condition: one devil of the field's kind (condition kind 4, a devil) defeated.
constexpr uint8_t DEVIL_CONDITION = 4;
constexpr int32_t DEVIL_TARGET = sample_battle::WILD_DEVIL_ID;
constexpr int32_t DEVIL_REQUIRED = 1;
// What the player is given at the end.
constexpr int32_t REWARD_ITEM = SampleItemWorld::POTION;
constexpr uint16_t REWARD_COUNT = 3;
// The event flag the quest's end raises: the first of those that give the player the devil compendium, and the
// devils the compendium lists, in its order.
constexpr int COMPENDIUM_FLAG = 250;
constexpr int32_t BOOK_DEVILS[] = {sample_battle::WILD_DEVIL_ID, sample_battle::PARTNER_DEVIL_ID,
                                   sample_battle::ANGEL_DEVIL_ID, sample_battle::SPRITE_DEVIL_ID,
                                   sample_battle::FUSED_DEVIL_ID};

// The NPC's talks (event messages, line by line) and the offer's question and answers, as the server's scene
// steps name them.
constexpr int32_t OFFER_TALK = 9101;
constexpr const char* OFFER_TALK_LINES[] = {"旅の方、少しよろしいですか。", "平原にコボルトが出て困っています。"};
constexpr int32_t OFFER_QUESTION = 9102;
constexpr const char* OFFER_QUESTION_TEXT = "コボルトを退治してくれませんか？";
constexpr int32_t ACCEPT_ANSWER = 9103;
constexpr const char* ACCEPT_TEXT = "引き受ける";
constexpr int32_t DECLINE_ANSWER = 9104;
constexpr const char* DECLINE_TEXT = "断る";
// The values the answers report back (183).
constexpr int32_t ACCEPT_VALUE = 1;
constexpr int32_t DECLINE_VALUE = 2;
constexpr int32_t WAITING_TALK = 9105;
constexpr const char* WAITING_TALK_LINES[] = {"コボルトは平原の奥にいます。"};
constexpr int32_t REWARD_TALK = 9106;
constexpr const char* REWARD_TALK_LINES[] = {"ありがとうございます！", "お礼にこれをどうぞ。"};
constexpr int32_t DONE_TALK = 9107;
constexpr const char* DONE_TALK_LINES[] = {"仲魔はいつでもお預かりしますよ。"};
// The episode's announcement when the quest is taken: its title and its line.
constexpr int32_t EPISODE_ANNOUNCE = 9108;
constexpr const char* EPISODE_ANNOUNCE_LINES[] = {EPISODE_TITLE, "クエスト「コボルト退治」を引き受けた。"};

// The class-down: used on the player itself from the shortcut bar (the slot of the key "-"), it lowers an expert by
// a whole class number (the SkillData function code 309 opens the rank-down window in that mode once its cast is
// over). Taught by no expert; its icon is the rank-down's. The server casts it under its own sequence number, which
// the lowering's request (66) carries back.
constexpr int32_t CLASS_DOWN_SKILL = 5906;
constexpr const char* CLASS_DOWN_NAME = "クラスダウン";
constexpr uint16_t CLASS_DOWN_FUNCTION = 309;
constexpr uint16_t CLASS_DOWN_ICON = sample_battle::RESET_SKILLS[0].usIcon;
constexpr int CLASS_DOWN_SHORTCUT_SLOT = 14;
constexpr int8_t CLASS_DOWN_SEQUENCE = 110;
constexpr float CLASS_DOWN_CAST_SECONDS = 0.4f;

// The devil bank the quest's NPC keeps once the quest is completed: the scene step that opens it after the NPC's
// talk (event command 181), the devils the player has banked (slot, object id, devil, level), the days the bank is
// open for and the days a devil bank ticket (of the first kind) adds.
constexpr int32_t BANK_FACILITY = 181;
struct BankedDevil
{
    int8_t cSlot;
    int64_t llObject;
    int32_t iDevil;
    int8_t cLevel;
};
constexpr BankedDevil BANKED_DEVILS[] = {
    {0, 710001, sample_battle::ANGEL_DEVIL_ID, 7},
    {3, 710002, sample_battle::SPRITE_DEVIL_ID, 9},
};
constexpr int32_t BANK_DAYS = 30;
constexpr const char* BANK_TITLE = "仲魔預かり所";
constexpr const char* BANK_DAYS_TEXT = "残り%d日";
constexpr const char* BANK_TICKET_HEADER = "仲魔預かり所";
// The question before a devil of the list beside the bank is let go (the devil's name in it).
constexpr const char* RELEASE_QUESTION = "%sと別れますか？";

// The names every devil window gives the devils' families (0-13: the world a devil's line comes from), races (1-16)
// and types (0-20: the line of skills it passes on in a fusion), and the name of one out of those ranges; the
// detail and the analysis write "family・race". The compendium, the analysis, the detail, the fusion windows, the
// tooltips and the enchanting's partner slot all read these.
constexpr const char* FAMILY_NAMES[] = {"なし", "神界", "妖精界", "天界", "魔界", "幻界", "獣界",
                                        "地界", "龍界", "夜界", "霊界", "鬼界", "冥界", "混沌"};
constexpr const char* RACE_NAMES[] = {"妖獣", "天使", "妖魔", "鬼女", "夜魔", "妖精", "精霊", "魔獣",
                                      "龍神", "地霊", "邪神", "魔王", "女神", "鬼神", "堕天使", "霊鳥"};
constexpr const char* TYPE_NAMES[] = {"万能", "物理", "火炎", "氷結", "電撃", "衝撃", "破魔",
                                      "呪殺", "回復", "補助", "精神", "神経", "魔力", "吸収",
                                      "反射", "突撃", "射撃", "守護", "飛行", "幻惑", "咆哮"};
constexpr const char* UNKNOWN_KIND_NAME = "不明";

// The cut-scene the quest's scene plays once the player has taken the quest on (173, the scene going on when it is
// over): an event direction of one movie on the character stage, seen through one of its cameras, with its
// message's two lines.
constexpr int32_t QUEST_CUT_SCENE = 9001;
constexpr const char* QUEST_MOVIE_FILE = "quest_cut_001.bin";
constexpr const char* QUEST_MOVIE_STAGE = "charamake_018.nif";
constexpr const char* QUEST_MOVIE_CAMERA = "cam_02";
constexpr float QUEST_MOVIE_SECONDS = 4.0f;
constexpr float QUEST_MOVIE_MESSAGE_AT = 0.5f;
constexpr float QUEST_MOVIE_FADE_SECONDS = 0.5f;
constexpr const char* QUEST_MOVIE_LINES[] = {"平原の奥で、コボルトが暴れている……", "衛兵カイは旅人に望みを託した。"};

} // namespace sample_quest
