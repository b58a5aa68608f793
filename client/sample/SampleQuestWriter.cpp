// What the sample folder holds for quests and event scenes: the quest's NPC, its talks and the offer's question, the
// quest's records (its phases, conditions and texts, its episode's title) and the texts of the quest log and its
// detail, that the sample server's quest area (SampleServer/SampleQuestArea.cpp) plays. The ids are in
// SampleQuestWorld.h.

#include "client/sample/SampleGameWriter.h"

#include "client/data/RvNestedType.h"
#include "client/data/RvTableFileWriter.h"
#include "client/data/RvWorldTables.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvQuestRecordFields.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfoUpdateTaskRecords.h"
#include "client/sample/SamplePicture.h"
#include "client/sample/SamplePolygonMovie.h"
#include "client/sample/SampleQuestWorld.h"

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace sample_quest_writer {

using namespace sample_quest;

template <class T> void Put(std::string& kRecord, size_t stOffset, T tValue)
{
    if (stOffset + sizeof(T) <= kRecord.size())
        std::memcpy(kRecord.data() + stOffset, &tValue, sizeof(T));
}

void PutText(std::string& kRecord, size_t stOffset, const char* pcText)
{
    const size_t stLength = std::strlen(pcText);
    if (stOffset + stLength < kRecord.size())
        std::memcpy(kRecord.data() + stOffset, pcText, stLength);
}

// An event message of these lines, one list item each.
SampleRecord EventMessage(const SampleTableWriter& kWriter, int32_t iId, std::initializer_list<const char*> kLines)
{
    SampleRecord kRecord = kWriter.MakeRecord(iId);
    kRecord.kItems.resize(1);
    for (const char* pcLine : kLines) {
        std::string kItem(sizeof(RvEventMsgMapItem), '\0');
        PutText(kItem, RvTextField::EVENT_MESSAGE_TEXT, pcLine);
        kRecord.kItems[0].push_back(std::move(kItem));
    }
    return kRecord;
}

bool EventMessages(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    kRecords.push_back(EventMessage(kWriter, OFFER_TALK, {OFFER_TALK_LINES[0], OFFER_TALK_LINES[1]}));
    kRecords.push_back(EventMessage(kWriter, OFFER_QUESTION, {OFFER_QUESTION_TEXT}));
    kRecords.push_back(EventMessage(kWriter, ACCEPT_ANSWER, {ACCEPT_TEXT}));
    kRecords.push_back(EventMessage(kWriter, DECLINE_ANSWER, {DECLINE_TEXT}));
    kRecords.push_back(EventMessage(kWriter, WAITING_TALK, {WAITING_TALK_LINES[0]}));
    kRecords.push_back(EventMessage(kWriter, REWARD_TALK, {REWARD_TALK_LINES[0], REWARD_TALK_LINES[1]}));
    kRecords.push_back(EventMessage(kWriter, DONE_TALK, {DONE_TALK_LINES[0]}));
    kRecords.push_back(
        EventMessage(kWriter, EPISODE_ANNOUNCE, {EPISODE_ANNOUNCE_LINES[0], EPISODE_ANNOUNCE_LINES[1]}));
    return true;
}

// The quest's rules: its kind and episode, its phases and the first phase's condition (the last has none).
bool QuestRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    namespace Field = RvQuestField;
    SampleRecord kRecord = kWriter.MakeRecord(QUEST_ID);
    Put(kRecord.kBytes, Field::KIND, QUEST_KIND);
    Put(kRecord.kBytes, Field::EPISODE, QUEST_EPISODE);
    Put(kRecord.kBytes, Field::PHASE_COUNT, int32_t{PHASE_COUNT});
    const size_t stCondition = Field::PHASES + Field::PHASE_CONDITIONS;
    Put(kRecord.kBytes, Field::PHASES + Field::PHASE_CONDITION_COUNT, int32_t{1});
    Put(kRecord.kBytes, stCondition + Field::CONDITION_KIND, DEVIL_CONDITION);
    Put(kRecord.kBytes, stCondition + Field::CONDITION_TARGET, DEVIL_TARGET);
    Put(kRecord.kBytes, stCondition + Field::CONDITION_REQUIRED, DEVIL_REQUIRED);
    kRecords.push_back(std::move(kRecord));
    return true;
}

// The quest's texts (title, subtitle, place, a text per phase) and the episode's title.
bool ClientQuestRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    using namespace RvCQuestField;
    SampleRecord kQuest = kWriter.MakeRecord(QUEST_ID);
    Put(kQuest.kBytes, ZONE_ID, QUEST_ZONE);
    Put(kQuest.kBytes, X, QUEST_X);
    Put(kQuest.kBytes, Y, QUEST_Y);
    kQuest.kTexts.assign(10, "");
    kQuest.kTexts[TITLE_TEXT] = QUEST_TITLE;
    kQuest.kTexts[SUBTITLE_TEXT] = QUEST_SUBTITLE;
    for (int i = 0; i < sample_quest::PHASE_COUNT; ++i)
        kQuest.kTexts[FIRST_PHASE_TEXT + i] = PHASE_TEXTS[i];
    kRecords.push_back(std::move(kQuest));

    SampleRecord kEpisode = kWriter.MakeRecord(EPISODE_TITLE_BASE + QUEST_EPISODE);
    kEpisode.kTexts.assign(10, "");
    kEpisode.kTexts[TITLE_TEXT] = EPISODE_TITLE;
    kRecords.push_back(std::move(kEpisode));
    return true;
}

// The quest's NPC: a human NPC (type 0).
bool NpcRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    SampleRecord kRecord = kWriter.MakeRecord(NPC_RECORD);
    kRecord.kBytes[RvHNpcRecord::NPC_TYPE] = 0;
    Put(kRecord.kBytes, RvHNpcRecord::MODEL_ID, NPC_MODEL);
    PutText(kRecord.kBytes, RvHNpcRecord::NAME, NPC_NAME);
    kRecords.push_back(std::move(kRecord));
    return true;
}

// The class-down skill: active, on the player itself, of the class no expert teaches, opening the rank-down's
// class mode.
bool ClassDownRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    SampleRecord kRecord = kWriter.MakeRecord(CLASS_DOWN_SKILL);
    Put(kRecord.kBytes, RvSkillField::PASSIVE, uint8_t{1});
    Put(kRecord.kBytes, RvSkillField::KIND, uint8_t{1});
    Put(kRecord.kBytes, RvSkillField::CLASS, sample_battle::NO_EXPERT_CLASS);
    Put(kRecord.kBytes, RvSkillField::TARGET_TYPE, sample_battle::ON_ITSELF);
    Put(kRecord.kBytes, RvSkillField::GROUP, CLASS_DOWN_SKILL);
    Put(kRecord.kBytes, RvSkillField::FUNCTION_CODE, CLASS_DOWN_FUNCTION);
    kRecords.push_back(std::move(kRecord));
    return true;
}

bool ClientClassDownRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    SampleRecord kRecord = kWriter.MakeRecord(CLASS_DOWN_SKILL);
    PutText(kRecord.kBytes, RvCSkillField::NAME, CLASS_DOWN_NAME);
    Put(kRecord.kBytes, RvCSkillField::ICON, CLASS_DOWN_ICON);
    kRecords.push_back(std::move(kRecord));
    return true;
}

// ---- the devil compendium's pictures

constexpr uint32_t BOOK_EDGE = 0xFF59C1AFu;
constexpr uint32_t BOOK_TEXT = 0xFFE8F0F8u;

// A plate of the compendium: a dark gradient in its frame.
TalveriThemeImage Plate(int iWidth, int iHeight, uint32_t uiTop = 0xF0182A36u, uint32_t uiBottom = 0xF00C141Au)
{
    TalveriThemeImage kImage(iWidth, iHeight);
    kImage.Gradient(0, 0, iWidth - 1, iHeight - 1, uiTop, uiBottom);
    kImage.Outline(0, 0, iWidth - 1, iHeight - 1, BOOK_EDGE);
    return kImage;
}

// The compendium's records: every devil of the folder, numbered in turn, each under its own registration flag.
bool DevilBookRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    uint32_t uiNumber = 0;
    for (int32_t iDevil : BOOK_DEVILS) {
        ++uiNumber;
        SampleRecord kRecord = kWriter.MakeRecord(iDevil);
        // Its registration flag is the devil's own id, the bit the server's registration (413) sets.
        Put(kRecord.kBytes, RvDevilBookField::FLAG_INDEX, static_cast<uint32_t>(iDevil));
        Put(kRecord.kBytes, RvDevilBookField::BASE_DEVIL_ID, static_cast<uint32_t>(iDevil));
        Put(kRecord.kBytes, RvDevilBookField::BOOK_NUMBER, static_cast<uint16_t>(uiNumber));
        Put(kRecord.kBytes, RvDevilBookField::LISTED, uint8_t{1});
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

// The devils' one growth, named in the devil detail and the compendium; it adds nothing at a level-up, so the
// devils' parameters stay their records' own.
bool GrowthRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    SampleRecord kRecord = kWriter.MakeRecord(sample_battle::DEVIL_GROWTH);
    PutText(kRecord.kBytes, RvDevilLevelUpField::NAME, sample_battle::DEVIL_GROWTH_NAME);
    kRecords.push_back(std::move(kRecord));
    return true;
}

TalveriThemeImage Captioned(int iWidth, int iHeight, const char* pcCaption)
{
    TalveriThemeImage kImage = Plate(iWidth, iHeight, 0xFF24404Cu, 0xFF142630u);
    SamplePicture::DrawCentredText(kImage, 0, 0, iWidth - 1, iHeight - 1, pcCaption, iHeight * 3 / 5, BOOK_TEXT);
    return kImage;
}

// The timed runs' banner (the event player shows it at a run's start, its time and its time over): the band at the
// screen's middle, each kind's caption in its top part (the same size, laid over the band), and the strip of the
// digits the run's time is shown with, cells of 32 x 42 (0-4, then 5-9, then the separator).
constexpr int TRIAL_WIDTH = 480;
constexpr int TRIAL_HEIGHT = 170;
constexpr int TRIAL_CELL_WIDTH = 32;
constexpr int TRIAL_CELL_HEIGHT = 42;

TalveriThemeImage TrialBand()
{
    TalveriThemeImage kImage(TRIAL_WIDTH, TRIAL_HEIGHT);
    kImage.Gradient(0, 0, TRIAL_WIDTH - 1, TRIAL_HEIGHT - 1, 0xC0102430u, 0xC0081018u);
    kImage.Fill(0, 0, TRIAL_WIDTH - 1, 1, BOOK_EDGE);
    kImage.Fill(0, TRIAL_HEIGHT - 2, TRIAL_WIDTH - 1, TRIAL_HEIGHT - 1, BOOK_EDGE);
    return kImage;
}

TalveriThemeImage TrialCaption(const char* pcCaption)
{
    TalveriThemeImage kImage(TRIAL_WIDTH, TRIAL_HEIGHT);
    SamplePicture::DrawCentredText(kImage, 0, 16, TRIAL_WIDTH - 1, 80, pcCaption, 40, 0xFFF0D070u);
    return kImage;
}

TalveriThemeImage TrialDigits()
{
    TalveriThemeImage kImage(5 * TRIAL_CELL_WIDTH, 3 * TRIAL_CELL_HEIGHT);
    for (int i = 0; i < 11; ++i) {
        const int iLeft = i < 10 ? (i % 5) * TRIAL_CELL_WIDTH : 0;
        const int iTop = (i < 10 ? i / 5 : 2) * TRIAL_CELL_HEIGHT;
        SamplePicture::DrawCentredText(kImage, iLeft, iTop, iLeft + TRIAL_CELL_WIDTH - 1, iTop + TRIAL_CELL_HEIGHT - 1,
                                       i < 10 ? std::to_string(i) : std::string(":"), 36, 0xFFFFFFFFu);
    }
    return kImage;
}

// A mark laid over a skill's 32 x 32 icon: a veil and a badge in its lower right corner.
TalveriThemeImage SkillMark(uint32_t uiVeil, const char* pcBadge, uint32_t uiBadge)
{
    TalveriThemeImage kImage(32, 32, uiVeil);
    kImage.Fill(18, 18, 31, 31, uiBadge);
    kImage.Outline(18, 18, 31, 31, 0xFF000000u);
    SamplePicture::DrawCentredText(kImage, 18, 18, 31, 31, pcBadge, 11, 0xFFFFFFFFu);
    return kImage;
}

} // namespace sample_quest_writer

bool SampleGameWriter::BuildQuest(std::string& kError)
{
    using namespace sample_quest_writer;
    if (!AddTableRecords("CEventMessageData.bin", EventMessages, kError) ||
        !SetTableRecords("QuestData.bin", QuestRecords, kError) ||
        !SetTableRecords("CQuestData.bin", ClientQuestRecords, kError) ||
        !AddTableRecords("hNPCData.bin", NpcRecords, kError) ||
        !AddTableRecords("SkillData.bin", ClassDownRecords, kError) ||
        !AddTableRecords("CSkillData.bin", ClientClassDownRecords, kError))
        return false;

    // The quest log: its title, tabs, lists and buttons; the detail's button; the lines they build.
    AddGfcText(10100, "クエスト");
    AddGfcText(10105, "タイムアタック記録");
    AddGfcText(10106, "エピソード");
    AddGfcText(10101, "サブクエスト");
    AddGfcText(10102, "タイムアタック");
    AddGfcText(10000, "詳細");
    AddGfcText(10001, "閉じる");
    AddGfcText(10010, "進行中");
    AddGfcText(10011, "完了");
    AddGfcText(10030, "依頼");
    AddGfcText(10031, "討伐");
    AddGfcText(10032, "その他");
    AddClientText(26140, "%s　%d/%d");
    AddClientText(26141, "最新の記録 %s");
    AddClientText(26142, "%s %02d:%02d:%02d");
    AddClientText(26144, "未達成");
    AddClientText(26145, "記録 %02d:%02d:%02d");
    // The time-attack tab's grade marks: gold, silver and bronze for the three limits a time keeps within, a plain
    // one beyond them.
    const struct
    {
        uint32_t uiTop;
        uint32_t uiBottom;
        const char* pcMark;
    } akGrades[] = {
        {0xFFF0C848u, 0xFFA07818u, "金"},
        {0xFFE0E4ECu, 0xFF8C949Cu, "銀"},
        {0xFFD09058u, 0xFF804820u, "銅"},
        {0xFF58646Cu, 0xFF2C343Au, "－"},
    };
    for (int i = 0; i < 4; ++i) {
        TalveriThemeImage kMark = Plate(18, 18, akGrades[i].uiTop, akGrades[i].uiBottom);
        SamplePicture::DrawCentredText(kMark, 0, 0, 17, 17, akGrades[i].pcMark, 12, BOOK_TEXT);
        AddPicture(62388 + i, kMark);
    }
    // The episode's end.
    AddClientText(21000, "エピソードをクリアしました！");
    // The timed runs' banner: its band, the captions of a run's start (0), its time (1) and its time over (2), and
    // the digits of the time.
    AddClientFile("Interface/dds/g1trial_font_base.dds", SamplePicture::Dds(TrialBand()));
    const char* const apcTrialCaptions[] = {"タイムアタック開始", "クリアタイム", "タイムオーバー"};
    for (int i = 0; i < 3; ++i)
        AddClientFile("Interface/dds/g1trial_font_0" + std::to_string(i) + ".dds",
                      SamplePicture::Dds(TrialCaption(apcTrialCaptions[i])));
    AddPicture(62014, TrialDigits());
    // The band behind the scrolling line of the event's red messages (the announcements' ticker, 800 x 21).
    TalveriThemeImage kTickerBar(800, 21);
    kTickerBar.Gradient(0, 0, 799, 20, 0xA0301418u, 0xA0180A0Cu);
    kTickerBar.Fill(0, 0, 799, 0, 0xFFC04040u);
    kTickerBar.Fill(0, 20, 799, 20, 0xFFC04040u);
    AddPicture(62552, kTickerBar);
    // The marks over skill icons: a passive skill in the skill list (it cannot be used from there), and a skill the
    // learn window does not offer yet.
    AddPicture(62474, SkillMark(0x00000000u, "P", 0xFF3070C0u));
    AddPicture(62473, SkillMark(0x90000000u, "－", 0xFF505860u));

    // The devil compendium the quest's end gives: its list page's plates, buttons and texts.
    AddPicture(62338, Plate(800, 600));
    AddPicture(62360, Captioned(314, 33, "悪魔全書"));
    if (!SetTableRecords("DevilBookData.bin", DevilBookRecords, kError) ||
        !AddTableRecords("DevilLVUpRateData.bin", GrowthRecords, kError))
        return false;
    AddPicture(62207, Captioned(32, 32, "？"));
    const Texts kBookTexts = {
        {42010, "閉じる"},       {42011, "詳細"},           {42020, "前へ"},         {42021, "一覧へ"},
        {42022, "次へ"},         {42030, "説明"},           {42031, "データ"},       {42032, "モーション"},
        {42050, "No."},          {42051, "系統"},           {42052, "種族"},         {42053, "名前"},
        {42054, "レベル"},       {42100, "登録率 %d%%"},    {42101, "登録数 %d/%d"}, {42102, "%s"},
        {42103, "LAW"},          {42104, "NEUTRAL"},        {42105, "CHAOS"},        {42106, "Lv %d"},
        {42107, "%s"},           {42108, "No.%d"},          {42109, "%d"},           {42110, "%s"},
        {42111, "パラメータ"},   {42112, "スキル"},         {42113, "耐性"},         {42114, "継承"},
        {42115, "姿の切り替え"}, {42116, "--"},             {42117, "？？？"},       {42118, "？？？？？"},
    };
    for (const auto& kText : kBookTexts)
        AddGfcText(kText.first, kText.second);
    for (int i = 0; i < 9; ++i)
        AddGfcText(42040 + i, "モーション" + std::to_string(i + 1));

    // The devil bank the NPC keeps: its title, buttons (the ticket's caption while the bank is open) and the days
    // left; its ticket window's caption, the three kinds' rows and the header's name (the window's close row, its
    // header and count formats are the warehouse's).
    const Texts kBankTexts = {
        {41000, "引き出す"}, {41001, "契約する"}, {41002, "詳細"}, {41003, "閉じる"}, {41004, "期間延長"},
        {41100, BANK_TITLE}, {41101, "契約期間が切れています"},  {41102, "期限なし"}, {41103, BANK_DAYS_TEXT},
        {21101, "使う預かり券を選んでください。"},              {21105, "仲魔預かり券(30日)"},
        {21106, "仲魔預かり券(90日)"},                           {21107, "仲魔預かり券(180日)"},
    };
    for (const auto& kText : kBankTexts)
        AddGfcText(kText.first, kText.second);
    AddClientText(25081, BANK_TICKET_HEADER);
    AddClientText(25080, RELEASE_QUESTION);

    // The devil detail window (the bank's detail opens it on a banked devil, the devil list's on an own one): its
    // tabs, buttons and the captions of its pages; the alignment's three names.
    const Texts kDetailTexts = {
        {40000, "スキル使用"}, {40001, "閉じる"},     {40002, "設定する"},   {40100, "ステータス"},
        {40101, "スキル"},     {40102, "行動"},       {40103, "特技"},       {40104, "%s"},
        {40105, "LAW"},        {40106, "NEUTRAL"},    {40107, "CHAOS"},      {40108, "レベル"},
        {40109, "種族"},       {40110, "属性"},       {40111, "HP"},         {40112, "MP"},
        {40113, "経験値"},     {40114, "力"},         {40115, "知"},         {40116, "魔"},
        {40117, "体"},         {40118, "速"},         {40119, "運"},         {40120, "物攻"},
        {40121, "物防"},       {40122, "魔攻"},       {40123, "魔防"},       {40124, "命中"},
        {40125, "回避"},       {40126, "スキル"},     {40127, "タイプ"},     {40128, "成長"},
        {40129, "召喚コスト"}, {40130, "習得スキル"}, {40131, "継承スキル"}, {40132, "スキルをドラッグして入れ替えられます。"},
        {40133, "追従する"},   {40134, "攻撃する"},   {40135, "回復する"},   {40136, "補助する"},
        {40137, "逃げる"},     {40138, "行動設定"},   {40139, "自動行動"},   {40140, "ON"},
        {40141, "OFF"},        {40142, "個別設定"},
    };
    for (const auto& kText : kDetailTexts)
        AddGfcText(kText.first, kText.second);
    // What the detail's task writes: the devil's family and race ("family・race"), its type, and the band of its
    // loyalty over its name.
    AddClientText(3, "・");
    for (int i = 0; i < static_cast<int>(std::size(FAMILY_NAMES)); ++i)
        AddClientText(10000 + i, FAMILY_NAMES[i]);
    for (int i = 0; i < static_cast<int>(std::size(RACE_NAMES)); ++i)
        AddClientText(10020 + i, RACE_NAMES[i]);
    for (int i = 0; i < static_cast<int>(std::size(TYPE_NAMES)); ++i)
        AddClientText(10140 + i, TYPE_NAMES[i]);
    for (int iOutOfRange : {10014, 10063, 10161})
        AddClientText(iOutOfRange, UNKNOWN_KIND_NAME);
    const char* const apcLoyalty[] = {"反抗的", "不満", "普通", "従順", "忠実", "献身的", "心酔", "絶対忠誠"};
    for (int i = 0; i < 8; ++i)
        AddClientText(10340 + i, apcLoyalty[i]);

    // The cut-scene of the quest's scene: the event direction that names its one movie, the movie (its stage, its
    // camera key, its message key and its fade key), and the schemas of both tables.
    RvTableFileWriter kDirections(0);
    kDirections.BeginRecord();
    kDirections.AddInt32(QUEST_CUT_SCENE);
    std::string kNames(16 * 36, '\0');
    kNames.replace(0, std::strlen(QUEST_MOVIE_FILE), QUEST_MOVIE_FILE);
    kDirections.AddBytes(kNames.data(), kNames.size());
    AddClientFile("Event/PolygonMovie/BinaryData/EventDirectionData.bin", kDirections.Bytes());
    AddClientFile("Event/PolygonMovie/BinaryData/EventDirectionDataFormat.txt", sample_polygon_movie::DIRECTION_SCHEMA);
    AddClientFile("Event/PolygonMovie/BinaryData/CPolygonMovieDataFormat.txt", sample_polygon_movie::MOVIE_SCHEMA);
    RvTableFileWriter kMovie(10);
    kMovie.BeginRecord();
    std::string kStage(36, '\0');
    kStage.replace(0, std::strlen(QUEST_MOVIE_STAGE), QUEST_MOVIE_STAGE);
    kMovie.AddBytes(kStage.data(), kStage.size());
    kMovie.AddUInt32(0); // a black background
    kMovie.AddFloat(QUEST_MOVIE_SECONDS);
    for (int i = 0; i < 3; ++i)
        kMovie.AddFloat(0.0f); // the default light
    kMovie.AddUInt32(0);
    // The camera key: from the start, the stage's camera.
    std::string kCamera(40, '\0');
    Put(kCamera, 0, 0.0f);
    kCamera.replace(4, std::strlen(QUEST_MOVIE_CAMERA), QUEST_MOVIE_CAMERA);
    kMovie.AddCount(1);
    kMovie.AddBytes(kCamera.data(), kCamera.size());
    // The message key: its two lines (split at the line feed) for the rest of the movie.
    const std::string kText = std::string(QUEST_MOVIE_LINES[0]) + "\n" + QUEST_MOVIE_LINES[1];
    const float fMessageSeconds = QUEST_MOVIE_SECONDS - QUEST_MOVIE_MESSAGE_AT;
    std::string kMessage(784, '\0');
    Put(kMessage, 0, QUEST_MOVIE_MESSAGE_AT);
    kMessage.replace(8, kText.size(), kText);
    Put(kMessage, 268, fMessageSeconds);
    kMovie.AddCount(1);
    kMovie.AddBytes(kMessage.data(), kMessage.size());
    // No music, sound or effect; the fade key: from the start, in from the black its cut-scene began with.
    for (int i = 2; i < 5; ++i)
        kMovie.AddCount(0);
    std::string kFade(12, '\0');
    Put(kFade, 0, 0.0f);
    Put(kFade, 4, uint8_t{0}); // in from the colour
    Put(kFade, 5, uint8_t{0}); // black
    Put(kFade, 8, QUEST_MOVIE_FADE_SECONDS);
    kMovie.AddCount(1);
    kMovie.AddBytes(kFade.data(), kFade.size());
    for (int i = 6; i < 10; ++i)
        kMovie.AddCount(0);
    AddClientFile(std::string("Event/PolygonMovie/BinaryData/") + QUEST_MOVIE_FILE, kMovie.Bytes());
    return true;
}
