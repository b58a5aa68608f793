// What the sample folder holds for the social side: parties, clans, friends, mail and the boards: the tables'
// records, the texts and the pictures the sample server's matching area (SampleServer/SampleSocialArea.cpp) sends
// the player into.

#include "client/sample/SampleGameWriter.h"
#include "client/sample/SamplePicture.h"
#include "client/sample/SampleSocialWorld.h"

#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"

#include <cstdlib>
#include <cstring>
#include <tuple>

namespace {

using namespace sample_social;

// The party: the invitation's dialogs and answers, the join, leave and rule messages, the party window and the
// drop-rule window.
void AddPartyTexts(SampleGameWriter& kWriter)
{
    kWriter.AddClientText(26110, "パーティに誘うキャラクターの名前を入力してください。");
    for (int32_t iRule = 0; iRule < 3; ++iRule)
        kWriter.AddClientText(10440 + iRule, DROP_RULE_NAMES[iRule]);
    kWriter.AddClientText(29022, "%sさんからパーティに誘われました。");
    kWriter.AddClientText(29023, "パーティに参加しますか？");
    kWriter.AddClientText(29030, "%sさんが誘いを受けました。");
    kWriter.AddClientText(29031, "その名前のキャラクターは見つかりません。");
    kWriter.AddClientText(29032, "相手は既に他のパーティに参加しています。");
    kWriter.AddClientText(29033, "誘いを断られました。");
    kWriter.AddClientText(29034, "相手は今、誘いを受けられません。");
    kWriter.AddClientText(29035, "今はパーティに誘えません。");
    kWriter.AddClientText(29036, "誘いは取り消されました。");
    kWriter.AddClientText(29037, "パーティへの誘いは届きませんでした。");
    kWriter.AddClientText(23005, "他の申し込みの返事を待っています。");

    kWriter.AddSystemText(451, "%sさんをパーティに誘いました。");
    kWriter.AddSystemText(453, "%sさんからパーティに誘われました。");
    kWriter.AddSystemText(454, "%sさんがパーティに加わりました。");
    kWriter.AddSystemText(455, "%sさんのパーティに加わりました。");
    kWriter.AddSystemText(457, "パーティへの誘いを取り消しました。");
    kWriter.AddSystemText(459, "%sさんがパーティを抜けました。");
    kWriter.AddSystemText(460, "パーティを抜けました。");
    kWriter.AddSystemText(461, "パーティは解散しました。");
    kWriter.AddSystemText(465, "パーティの人数が上限に達しています。");
    kWriter.AddSystemText(468, "相手は今、申し込みを受けられません。");
    kWriter.AddSystemText(469, "%sさんがリーダーになりました。");
    kWriter.AddSystemText(470, "アイテムの分配が「%s」になりました。");
    kWriter.AddSystemText(514, "相手は申し込みを受けられない場所にいます。");

    // The party window: its title, columns, toggles, rule and buttons; the window's rule texts are indexed by the
    // display value, which swaps the server's rules 0 and 1.
    kWriter.AddGfcText(4103, "パーティ");
    kWriter.AddGfcText(4001, "名前");
    kWriter.AddGfcText(4002, "いる場所");
    kWriter.AddGfcText(4100, DROP_RULE_NAMES[1]);
    kWriter.AddGfcText(4101, DROP_RULE_NAMES[0]);
    kWriter.AddGfcText(4102, DROP_RULE_NAMES[2]);
    kWriter.AddGfcText(4104, "OFF");
    kWriter.AddGfcText(4105, "ON");
    kWriter.AddGfcText(4106, "パーティを探す");
    kWriter.AddGfcText(4107, "メンバーを募集");
    kWriter.AddGfcText(4108, "アイテムの分配");
    kWriter.AddGfcText(4010, "分配");
    kWriter.AddGfcText(4011, "誘う");
    kWriter.AddGfcText(4012, "解散");
    kWriter.AddGfcText(4013, "抜ける");
    kWriter.AddGfcText(4014, "閉じる");
    kWriter.AddGfcText(4109, "取り消す");
    kWriter.AddGfcText(5100, "アイテムの分配を");
    kWriter.AddGfcText(5101, "選んでください。");
    kWriter.AddGfcText(5105, "OK");
    kWriter.AddGfcText(5106, "キャンセル");
}

// The party board: its purposes and play styles, the search window and the entry window.
bool AddPartyBoard(SampleGameWriter& kWriter, std::string& kError)
{
    const auto Names = [](const auto& kNames) {
        return [&kNames](const SampleTableWriter& kTable, std::vector<SampleRecord>& kRecords, std::string&) {
            int32_t iId = 1;
            for (const char* pcName : kNames) {
                kRecords.push_back(kTable.MakeRecord(iId++));
                kRecords.back().kTexts[0] = pcName;
            }
            return true;
        };
    };
    if (!kWriter.SetTableRecords("CMessageData_party-purpose.bin", Names(PARTY_PURPOSES), kError) ||
        !kWriter.SetTableRecords("CMessageData_party-playstyle.bin", Names(PARTY_STYLES), kError))
        return false;
    kWriter.AddClientText(26120, "すべての目的");
    kWriter.AddClientText(26122, "少し待ってからもう一度探してください。");
    kWriter.AddGfcText(94100, "パーティ掲示板");
    kWriter.AddGfcText(94010, "メンバー募集");
    kWriter.AddGfcText(94011, "パーティ希望");
    kWriter.AddGfcText(94000, "登録");
    kWriter.AddGfcText(94001, "自分の登録");
    kWriter.AddGfcText(94002, "前へ");
    kWriter.AddGfcText(94003, "次へ");
    kWriter.AddGfcText(94004, "閉じる");
    kWriter.AddGfcText(95000, "登録する");
    kWriter.AddGfcText(95100, "メンバー募集の登録");
    kWriter.AddGfcText(95111, "パーティ希望の登録");
    kWriter.AddGfcText(95103, "時");
    kWriter.AddGfcText(95104, "分から");
    kWriter.AddGfcText(95106, "分まで");
    kWriter.AddGfcText(95107, "スタイル");
    kWriter.AddGfcText(95108, "目的");
    kWriter.AddGfcText(95109, "時間");
    kWriter.AddGfcText(95110, "コメント");
    // An entry's details.
    kWriter.AddClientText(26121, "%02d:%02d");
    kWriter.AddGfcText(96100, "メンバー募集の詳細");
    kWriter.AddGfcText(96110, "パーティ希望の詳細");
    kWriter.AddGfcText(96104, "募集");
    kWriter.AddGfcText(96105, "スタイル：");
    kWriter.AddGfcText(96106, "目的：");
    kWriter.AddGfcText(96107, "時間：");
    kWriter.AddGfcText(96108, "コメント");
    kWriter.AddGfcText(96112, "目的：%s");
    kWriter.AddGfcText(96113, "スタイル：%s");
    kWriter.AddGfcText(96114, "時間：%s～%s");
    kWriter.AddGfcText(96000, "メッセージ");
    kWriter.AddGfcText(96001, "取り下げ");
    // The message to an entry's poster.
    kWriter.AddGfcText(93100, "メッセージを書いてください");
    kWriter.AddGfcText(93000, "送信");
    kWriter.AddGfcText(19003, "キャンセル");
    return true;
}

// Friends: the friend window (its texts in the UI table, as the window reads them), the name entry and the request's answers, the login notice.
void AddFriendTexts(SampleGameWriter& kWriter)
{
    kWriter.AddGfcText(6100, "フレンド");
    kWriter.AddGfcText(6001, "名前");
    kWriter.AddGfcText(6002, "状態");
    kWriter.AddGfcText(6003, "いる場所");
    kWriter.AddGfcText(6004, "コメント");
    kWriter.AddGfcText(6101, "フレンドの数");
    kWriter.AddGfcText(6010, "自分の状態");
    kWriter.AddGfcText(6011, "追加");
    kWriter.AddGfcText(6012, "削除");
    kWriter.AddGfcText(6013, "閉じる");
    kWriter.AddGfcText(6102, "オンライン");
    kWriter.AddGfcText(6103, "取り込み中");
    kWriter.AddGfcText(6104, "離席中");
    kWriter.AddGfcText(6105, "オフライン");
    kWriter.AddGfcText(6106, "取り消す");
    kWriter.AddClientText(29051, "フレンドに誘うキャラクターの名前を入力してください。");
    kWriter.AddClientText(29020, "%sさんからフレンドに誘われました。");
    kWriter.AddClientText(29021, "フレンドになりますか？");
    kWriter.AddClientText(29040, "フレンドの申し込みは受けられませんでした。");
    kWriter.AddClientText(23002, "他の申し込みの返事を待っています。");
    kWriter.AddSystemText(501, "%sさんにフレンドを申し込みました。");
    kWriter.AddSystemText(503, "%sさんからフレンドを申し込まれました。");
    kWriter.AddSystemText(504, "%sさんとフレンドになりました。");
    kWriter.AddSystemText(505, "%sさんに断られました。");
    kWriter.AddSystemText(506, "フレンドの申し込みを取り消しました。");
    kWriter.AddSystemText(507, "フレンドの申し込みは届きませんでした。");
    kWriter.AddSystemText(508, "%sさんをフレンドから外しました。");
    kWriter.AddSystemText(509, "フレンドの数が上限に達しています。");
    kWriter.AddSystemText(510, "相手のフレンドの数が上限に達しています。");
    kWriter.AddSystemText(511, "フレンドの数が上限のため申し込みを断りました。");
    kWriter.AddSystemText(512, "相手は今、申し込みを受けられません。");
    kWriter.AddSystemText(513, "%sさんがログインしました。");
}

// The clan: the founding skill (cast on the player itself; its function code opens the founding), the name dialog,
// the founding's results and the clan window.
bool AddClan(SampleGameWriter& kWriter, std::string& kError)
{
    const auto Skill = [](const SampleTableWriter& kTable, std::vector<SampleRecord>& kRecords, std::string&) {
        SampleRecord kRecord = kTable.MakeRecord(static_cast<int32_t>(CLAN_SKILL));
        const int8_t cOnItself = 1;
        const uint16_t usFounding = 304;
        std::memcpy(&kRecord.kBytes[RvSkillField::TARGET_TYPE], &cOnItself, sizeof(cOnItself));
        std::memcpy(&kRecord.kBytes[RvSkillField::FUNCTION_CODE], &usFounding, sizeof(usFounding));
        kRecords.push_back(std::move(kRecord));
        return true;
    };
    if (!kWriter.AddTableRecords("SkillData.bin", Skill, kError))
        return false;
    // The clan skills of the first levels, which the clan's information lists with the level each needs.
    const auto ClanSkills = [](const SampleTableWriter& kTable, std::vector<SampleRecord>& kRecords, std::string&) {
        for (const ClanSkill& kSkill : CLAN_SKILLS) {
            SampleRecord kRecord = kTable.MakeRecord(kSkill.iId);
            for (const auto& [stOffset, pcText] :
                 {std::pair{RvTextField::CSKILL_NAME, kSkill.pcName},
                  std::pair{RvTextField::CSKILL_DESCRIPTION, kSkill.pcDescription}})
                if (stOffset + std::strlen(pcText) < kRecord.kBytes.size())
                    std::memcpy(&kRecord.kBytes[stOffset], pcText, std::strlen(pcText));
            kRecords.push_back(std::move(kRecord));
        }
        return true;
    };
    if (!kWriter.AddTableRecords("CSkillData.bin", ClanSkills, kError))
        return false;
    kWriter.AddClientText(29010, "クランの名前を入力してください。");
    kWriter.AddSystemText(652, "既にクランに入っています。");
    kWriter.AddSystemText(653, "クラン「%s」を解散しました。");
    kWriter.AddSystemText(654, "クラン「%s」を抜けました。");
    kWriter.AddSystemText(659, "%sさんがクラン「%s」に入りました。");
    kWriter.AddSystemText(678, "その名前のクランは既にあります。");
    kWriter.AddSystemText(679, "その名前は使えません。");
    kWriter.AddSystemText(680, "今はクランを結成できません。");
    kWriter.AddGfcText(9100, "クラン");
    kWriter.AddGfcText(9101, "メンバーの数");
    kWriter.AddGfcText(9102, "クラン：%s");
    kWriter.AddGfcText(9103, "本拠地：%s");
    kWriter.AddGfcText(9104, "オンライン");
    kWriter.AddGfcText(9105, "取り込み中");
    kWriter.AddGfcText(9106, "離席中");
    kWriter.AddGfcText(9107, "オフライン");
    kWriter.AddGfcText(9108, "取り消す");
    kWriter.AddGfcText(9001, "名前");
    kWriter.AddGfcText(9002, "状態");
    kWriter.AddGfcText(9003, "いる場所");
    kWriter.AddGfcText(9004, "コメント");
    kWriter.AddGfcText(9010, "情報");
    kWriter.AddGfcText(9011, "誘う");
    kWriter.AddGfcText(9012, "紋章");
    kWriter.AddGfcText(9013, "抜ける");
    kWriter.AddGfcText(9014, "閉じる");
    return true;
}

// The post box: its window, the present's confirmation and the answers.
void AddPostTexts(SampleGameWriter& kWriter)
{
    kWriter.AddGfcText(55100, "ポスト");
    kWriter.AddGfcText(55000, "受け取る");
    kWriter.AddGfcText(55001, "閉じる");
    kWriter.AddGfcText(55002, "プロモーションコード");
    kWriter.AddGfcText(56000, "受け取る");
    kWriter.AddGfcText(56001, "やめる");
    kWriter.AddGfcText(56100, "プレゼントが届いています。");
    kWriter.AddGfcText(56101, "受け取りますか？");
    kWriter.AddClientText(26130, "プレゼント（開けると贈り主と手紙が分かります）");
    kWriter.AddSystemText(684, "持ち物がいっぱいです（%d個分の空きが要ります）。");
    kWriter.AddGfcText(57100, "プロモーションコード");
    kWriter.AddGfcText(57000, "送信");
    kWriter.AddGfcText(57001, "キャンセル");
    kWriter.AddSystemText(740, "そのコードは使用済みです。");
    kWriter.AddSystemText(741, "そのコードの期限は過ぎています。");
    kWriter.AddSystemText(742, "そのコードは使えません。");
    kWriter.AddSystemText(743, "コードが違います。");
    kWriter.AddSystemText(744, "コードの品物がポストに届きました。");
}

constexpr uint32_t PICTURE_EDGE = 0xFF5A7A9Au;
constexpr uint32_t PICTURE_TEXT = 0xFFE8F0F8u;
constexpr uint32_t PICTURE_DIM = 0xFF6A7A8Au;

// A square badge of one colour with a character on it: the windows' title icons, the toggles' icons.
TalveriThemeImage Badge(int iSize, uint32_t uiColour, const char* pcMark)
{
    TalveriThemeImage kImage(iSize, iSize);
    kImage.Gradient(0, 0, iSize - 1, iSize - 1, TalveriThemeImage::Scale(uiColour, 330), uiColour);
    kImage.Outline(0, 0, iSize - 1, iSize - 1, PICTURE_EDGE);
    SamplePicture::DrawCentredText(kImage, 0, 0, iSize - 1, iSize - 1, pcMark, iSize * 5 / 8, PICTURE_TEXT);
    return kImage;
}

// A dark plate with a thin edge, over which a window writes.
TalveriThemeImage Plate(int iWidth, int iHeight, uint32_t uiTop, uint32_t uiBottom)
{
    TalveriThemeImage kImage(iWidth, iHeight);
    kImage.Gradient(0, 0, iWidth - 1, iHeight - 1, uiTop, uiBottom);
    kImage.Outline(0, 0, iWidth - 1, iHeight - 1, PICTURE_EDGE);
    return kImage;
}

// The pictures of the social windows: their title icons, the headers, the party window's toggles and rule plate,
// the sort marks, the board's search button and badge, the clan's rank and activity marks.
void AddSocialPictures(SampleGameWriter& kWriter)
{
    kWriter.AddPicture(61031, Badge(32, 0xFF3A6A4Au, "隊"));
    kWriter.AddPicture(61032, Badge(32, 0xFF2A7A8Au, "友"));
    kWriter.AddPicture(61044, Badge(32, 0xFF7A5A2Au, "団"));
    kWriter.AddPicture(61050, Badge(32, 0xFF5A4A8Au, "募"));
    kWriter.AddPicture(61018, Badge(32, 0xFF8A3A3Au, "郵"));
    kWriter.AddPicture(61002, Badge(32, 0xFF3A6A4Au, "隊"));
    kWriter.AddPicture(62333, Badge(32, 0xFF2A5A7Au, "探"));
    kWriter.AddPicture(62334, Badge(32, 0xFF7A4A2Au, "募"));
    // The window headers behind the title icon and title, stretched to the window's width.
    TalveriThemeImage kHeader = Plate(416, 83, 0xF0284A5Cu, 0xF0102028u);
    kHeader.Fill(1, 81, 414, 81, 0xFF59C1AFu);
    kWriter.AddPicture(62024, kHeader);
    // The left end of a divider row: fading in towards the white line that follows it.
    TalveriThemeImage kDivider(40, 1);
    for (int x = 0; x < 40; ++x)
        kDivider.Set(x, 0, TalveriThemeImage::Mix(0x00FFFFFFu, 0xFFFFFFFFu, x * 256 / 40));
    kWriter.AddPicture(62018, kDivider);
    // The party window's plate under the drop rule's name.
    kWriter.AddPicture(62335, Plate(106, 30, 0xFF1C3440u, 0xFF0E1A22u));
    // The sort marks: four looks across (up and down for the sorted column, then dimmer for the others), each row
    // one state of the mark.
    TalveriThemeImage kSort(48, 48);
    for (int iRow = 0; iRow < 4; ++iRow)
        for (int iLook = 0; iLook < 4; ++iLook) {
            const uint32_t uiColour = iLook < 2 ? (iRow == 1 ? 0xFFFFFFFFu : 0xFF59C1AFu) : PICTURE_DIM;
            const bool bUp = iLook % 2 == 0;
            for (int i = 0; i < 4; ++i) {
                const int y = 12 * iRow + (bUp ? 4 + i : 7 - i);
                kSort.Fill(12 * iLook + 6 - i, y, 12 * iLook + 5 + i, y, uiColour);
            }
        }
    kWriter.AddPicture(62139, kSort);
    // The party board's search button and its badge of a recruiting party.
    TalveriThemeImage kSearch = Plate(44, 20, 0xFF2E4A5Au, 0xFF1A2C38u);
    SamplePicture::DrawCentredText(kSearch, 0, 0, 43, 19, "検索", 12, PICTURE_TEXT);
    kWriter.AddPicture(62270, kSearch);
    TalveriThemeImage kBadge = Plate(12, 12, 0xFFE07030u, 0xFFA04010u);
    kWriter.AddPicture(62274, kBadge);
    TalveriThemeImage kNew = Plate(12, 12, 0xFFE0C050u, 0xFFA08020u);
    kWriter.AddPicture(62269, kNew);
    // The clan's ranks, a mark in the corner of the member's portrait that they lie over (the master's, rank 1's),
    // and its five activity levels, most active first.
    for (const auto& [iImage, uiColour, pcMark] :
         {std::tuple{62267, 0xFFA08020u, "長"}, std::tuple{62268, 0xFF6A7A8Au, "副"}}) {
        TalveriThemeImage kRank(32, 32);
        const TalveriThemeImage kMark = Badge(15, uiColour, pcMark);
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x)
                kRank.Set(17 + x, 17 + y, kMark.Pixel(x, y));
        kWriter.AddPicture(iImage, kRank);
    }
    for (int iLevel = 0; iLevel < 5; ++iLevel) {
        TalveriThemeImage kActivity(42, 12);
        for (int iPip = 0; iPip < 5; ++iPip)
            kActivity.Fill(2 + 8 * iPip, 3, 7 + 8 * iPip, 8, iPip < 5 - iLevel ? 0xFF59C1AFu : 0xFF202C36u);
        kWriter.AddPicture(62426 + iLevel, kActivity);
    }
}

// The clan's information and emblem editor: their texts, the emblem atlas (base shapes in rows 0-1, marks from row
// 2 on, white so that a layer's colour tints them) and the plates the two windows lay out.
void AddClanEmblem(SampleGameWriter& kWriter)
{
    kWriter.AddGfcText(105106, "クラン情報");
    kWriter.AddGfcText(105100, "本拠地");
    kWriter.AddGfcText(105101, "マスター");
    kWriter.AddGfcText(105102, "メンバー");
    kWriter.AddGfcText(105104, "レベル");
    kWriter.AddGfcText(105105, "クランスキル");
    kWriter.AddGfcText(104102, "紋章");
    kWriter.AddGfcText(104010, "土台");
    kWriter.AddGfcText(104011, "模様");
    kWriter.AddGfcText(104100, "形");
    kWriter.AddGfcText(104101, "色");
    kWriter.AddGfcText(104020, "決定");
    kWriter.AddGfcText(104021, "元に戻す");

    // White with a dark rim: a layer's colour tints the white, and the rim keeps a cell readable on the picker's
    // white slots.
    constexpr uint32_t WHITE = 0xFFFFFFFFu;
    constexpr uint32_t RIM = 0xFF101820u;
    TalveriThemeImage kAtlas(512, 512);
    for (int iBase = 0; iBase < 32; ++iBase) {
        const int x0 = 32 * (iBase % 16);
        const int y0 = 32 * (iBase / 16);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int dx = 2 * x - 31;
                const int dy = 2 * y - 31;
                const bool bInside = iBase % 4 == 0   ? dx * dx + dy * dy <= 28 * 28      // a round
                                     : iBase % 4 == 1 ? std::abs(dx) <= 26 && std::abs(dy) <= 26 // a square
                                     : iBase % 4 == 2 ? std::abs(dx) + std::abs(dy) <= 30        // a diamond
                                                      : std::abs(dx) <= 26 && dy <= 26 - std::abs(dx) / 2 + 4 &&
                                                            dy >= -26; // a shield
                if (bInside)
                    kAtlas.Set(x0 + x, y0 + y, WHITE);
            }
        const TalveriThemeImage kShapes = kAtlas;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const auto Inside = [&](int dx, int dy) {
                    const int u = x + dx;
                    const int v = y + dy;
                    return u >= 0 && u < 32 && v >= 0 && v < 32 && kShapes.Pixel(x0 + u, y0 + v) == WHITE;
                };
                if (Inside(0, 0) && (!Inside(-1, 0) || !Inside(1, 0) || !Inside(0, -1) || !Inside(0, 1)))
                    kAtlas.Set(x0 + x, y0 + y, RIM);
            }
    }
    static const char* const MARKS[] = {"星", "月", "剣", "花", "龍", "盾", "炎", "風"};
    for (int iMark = 0; iMark < 224; ++iMark) {
        const int x0 = 32 * (iMark % 16);
        const int y0 = 32 * (iMark / 16 + 2);
        for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
            SamplePicture::DrawCentredText(kAtlas, x0 + dx, y0 + dy, x0 + 31 + dx, y0 + 31 + dy, MARKS[iMark % 8], 22,
                                           RIM);
        SamplePicture::DrawCentredText(kAtlas, x0, y0, x0 + 31, y0 + 31, MARKS[iMark % 8], 22, WHITE);
    }
    kWriter.AddPicture(62419, kAtlas);

    // The editor's plates: the preview, the colour swatch with its values, the palette's and the headers.
    kWriter.AddPicture(62411, Plate(110, 56, 0xFF1C3440u, 0xFF0E1A22u));
    kWriter.AddPicture(62412, Plate(96, 38, 0xFF1C3440u, 0xFF0E1A22u));
    kWriter.AddPicture(62413, Plate(100, 21, 0xFF1C3440u, 0xFF0E1A22u));
    kWriter.AddPicture(62414, Plate(96, 15, 0xFF2E4A5Au, 0xFF1A2C38u));
    kWriter.AddPicture(62415, Plate(11, 15, 0xFF2E4A5Au, 0xFF1A2C38u));
    kWriter.AddPicture(62425, Plate(11, 15, 0xFF2E4A5Au, 0xFF1A2C38u));
    kWriter.AddPicture(62416, TalveriThemeImage(263, 4, 0xFF59C1AFu));
    kWriter.AddPicture(62417, Plate(8, 22, 0xFF2E4A5Au, 0xFF1A2C38u));
    // The palette's three step buttons (left, right, up) across, their normal, pointer-over and pressed looks down.
    TalveriThemeImage kSteps(63, 63);
    static const char* const STEPS[] = {"◀", "▶", "▲"};
    for (int iLook = 0; iLook < 3; ++iLook)
        for (int iStep = 0; iStep < 3; ++iStep) {
            const uint32_t uiFace = iLook == 0 ? 0xFF1A2C38u : iLook == 1 ? 0xFF2E4A5Au : 0xFF3A6A7Au;
            const int x = 21 * iStep;
            const int y = 21 * iLook;
            kSteps.Fill(x, y, x + 20, y + 20, uiFace);
            kSteps.Outline(x, y, x + 20, y + 20, PICTURE_EDGE);
            SamplePicture::DrawCentredText(kSteps, x, y, x + 20, y + 20, STEPS[iStep], 11, PICTURE_TEXT);
        }
    kWriter.AddPicture(62418, kSteps);
    // The information window's emblem plate, level gauge on its plate, and the skill rows' pictures.
    kWriter.AddPicture(62420, Plate(36, 36, 0xFF0E1A22u, 0xFF0E1A22u));
    kWriter.AddPicture(62421, Plate(102, 13, 0xFF0E1A22u, 0xFF0E1A22u));
    kWriter.AddPicture(62422, TalveriThemeImage(100, 11, 0xFF59C1AFu));
    kWriter.AddPicture(62423, Plate(359, 57, 0x40FFFFFFu, 0x10FFFFFFu));
    kWriter.AddPicture(62424, TalveriThemeImage(6, 57, 0xFFFFFFFFu));
}

} // namespace

bool SampleGameWriter::BuildSocial(std::string& kError)
{
    AddPartyTexts(*this);
    AddFriendTexts(*this);
    AddPostTexts(*this);
    AddSocialPictures(*this);
    AddClanEmblem(*this);
    return AddPartyBoard(*this, kError) && AddClan(*this, kError);
}
