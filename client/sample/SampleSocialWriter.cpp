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

// Which of the folder's text tables a text goes to: the client's, the UI's or the system messages'.
enum SocialTextTable
{
    CLIENT_TEXT,
    UI_TEXT,
    SYSTEM_TEXT
};
struct SocialText
{
    SocialTextTable eTable;
    int32_t iId;
    const char* pcText;
};

template <size_t N> void AddTexts(SampleGameWriter& kWriter, const SocialText (&akTexts)[N])
{
    for (const SocialText& kText : akTexts) {
        if (kText.eTable == CLIENT_TEXT)
            kWriter.AddClientText(kText.iId, kText.pcText);
        else if (kText.eTable == UI_TEXT)
            kWriter.AddGfcText(kText.iId, kText.pcText);
        else
            kWriter.AddSystemText(kText.iId, kText.pcText);
    }
}

// The records of a message table, one text each: the walk calls its argument with each record's id and text.
template <class Walk> SampleGameWriter::RecordBuilder TextRecords(Walk fWalk)
{
    return [fWalk](const SampleTableWriter& kTable, std::vector<SampleRecord>& kRecords, std::string&) {
        fWalk([&](int32_t iId, const char* pcText) {
            kRecords.push_back(kTable.MakeRecord(iId));
            kRecords.back().kTexts[0] = pcText;
        });
        return true;
    };
}

// A walk over a list of texts numbered from the first id by the step.
template <size_t N> auto Numbered(const char* const (&apcTexts)[N], int32_t iFirst, int32_t iStep)
{
    return [&apcTexts, iFirst, iStep](const auto& fAdd) {
        for (size_t i = 0; i < N; ++i)
            fAdd(iFirst + static_cast<int32_t>(i) * iStep, apcTexts[i]);
    };
}

// The party: the invitation's dialogs and answers, the join, leave and rule messages, the party window and the
// drop-rule window.
void AddPartyTexts(SampleGameWriter& kWriter)
{
    const SocialText akTexts[] = {
        {CLIENT_TEXT, 26110, "パーティに誘うキャラクターの名前を入力してください。"},
        {CLIENT_TEXT, 10440, DROP_RULE_NAMES[0]},
        {CLIENT_TEXT, 10441, DROP_RULE_NAMES[1]},
        {CLIENT_TEXT, 10442, DROP_RULE_NAMES[2]},
        {CLIENT_TEXT, 29022, "%sさんからパーティに誘われました。"},
        {CLIENT_TEXT, 29023, "パーティに参加しますか？"},
        {CLIENT_TEXT, 29030, "%sさんが誘いを受けました。"},
        {CLIENT_TEXT, 29031, "その名前のキャラクターは見つかりません。"},
        {CLIENT_TEXT, 29032, "相手は既に他のパーティに参加しています。"},
        {CLIENT_TEXT, 29033, "誘いを断られました。"},
        {CLIENT_TEXT, 29034, "相手は今、誘いを受けられません。"},
        {CLIENT_TEXT, 29035, "今はパーティに誘えません。"},
        {CLIENT_TEXT, 29036, "誘いは取り消されました。"},
        {CLIENT_TEXT, 29037, "パーティへの誘いは届きませんでした。"},
        {CLIENT_TEXT, 23005, "他の申し込みの返事を待っています。"},
        {SYSTEM_TEXT, 451, "%sさんをパーティに誘いました。"},
        {SYSTEM_TEXT, 453, "%sさんからパーティに誘われました。"},
        {SYSTEM_TEXT, 454, "%sさんがパーティに加わりました。"},
        {SYSTEM_TEXT, 455, "%sさんのパーティに加わりました。"},
        {SYSTEM_TEXT, 457, "パーティへの誘いを取り消しました。"},
        {SYSTEM_TEXT, 459, "%sさんがパーティを抜けました。"},
        {SYSTEM_TEXT, 460, "パーティを抜けました。"},
        {SYSTEM_TEXT, 461, "パーティは解散しました。"},
        {SYSTEM_TEXT, 465, "パーティの人数が上限に達しています。"},
        {SYSTEM_TEXT, 468, "相手は今、申し込みを受けられません。"},
        {SYSTEM_TEXT, 469, "%sさんがリーダーになりました。"},
        {SYSTEM_TEXT, 470, "アイテムの分配が「%s」になりました。"},
        {SYSTEM_TEXT, 514, "相手は申し込みを受けられない場所にいます。"},
        // The party window: its title, columns, toggles, rule and buttons; the window's rule texts
        // are indexed by the display value, which swaps the server's rules 0 and 1.
        {UI_TEXT, 4103, "パーティ"},
        {UI_TEXT, 4001, "名前"},
        {UI_TEXT, 4002, "いる場所"},
        {UI_TEXT, 4100, DROP_RULE_NAMES[1]},
        {UI_TEXT, 4101, DROP_RULE_NAMES[0]},
        {UI_TEXT, 4102, DROP_RULE_NAMES[2]},
        {UI_TEXT, 4104, "OFF"},
        {UI_TEXT, 4105, "ON"},
        {UI_TEXT, 4106, "パーティを探す"},
        {UI_TEXT, 4107, "メンバーを募集"},
        {UI_TEXT, 4108, "アイテムの分配"},
        {UI_TEXT, 4010, "分配"},
        {UI_TEXT, 4011, "誘う"},
        {UI_TEXT, 4012, "解散"},
        {UI_TEXT, 4013, "抜ける"},
        {UI_TEXT, 4014, "閉じる"},
        {UI_TEXT, 4109, "取り消す"},
        {UI_TEXT, 5100, "アイテムの分配を"},
        {UI_TEXT, 5101, "選んでください。"},
        {UI_TEXT, 5105, "OK"},
        {UI_TEXT, 5106, "キャンセル"},
        // The member menu's entries that the party, the clan and the friend list offer (the menu shows entry i
        // with text 50000 + i); entry 16 removes the member from the party, the clan or the friend list.
        {UI_TEXT, 50000, "耳打ち"},
        {UI_TEXT, 50001, "パーティに誘う"},
        {UI_TEXT, 50003, "パーティの誘いを取り消す"},
        {UI_TEXT, 50006, "フレンドに誘う"},
        {UI_TEXT, 50007, "フレンドの申し込みを取り消す"},
        {UI_TEXT, 50012, "マスターを任せる"},
        {UI_TEXT, 50013, "副マスターにする"},
        {UI_TEXT, 50014, "副マスターを外す"},
        {UI_TEXT, 50015, "リーダーを任せる"},
        {UI_TEXT, 50016, "外す"},
    };
    AddTexts(kWriter, akTexts);
}

// The party board: its purposes and play styles, the search window and the entry window.
bool AddPartyBoard(SampleGameWriter& kWriter, std::string& kError)
{
    if (!kWriter.SetTableRecords("CMessageData_party-purpose.bin", TextRecords(Numbered(PARTY_PURPOSES, 1, 1)),
                                 kError) ||
        !kWriter.SetTableRecords("CMessageData_party-playstyle.bin", TextRecords(Numbered(PARTY_STYLES, 1, 1)), kError))
        return false;
    const SocialText akTexts[] = {
        {CLIENT_TEXT, 26120, "すべての目的"},
        {CLIENT_TEXT, 26122, "少し待ってからもう一度探してください。"},
        {UI_TEXT, 94100, "パーティ掲示板"},
        {UI_TEXT, 94010, "メンバー募集"},
        {UI_TEXT, 94011, "パーティ希望"},
        {UI_TEXT, 94000, "登録"},
        {UI_TEXT, 94001, "自分の登録"},
        {UI_TEXT, 94002, "前へ"},
        {UI_TEXT, 94003, "次へ"},
        {UI_TEXT, 94004, "閉じる"},
        {UI_TEXT, 95000, "登録する"},
        {UI_TEXT, 95100, "メンバー募集の登録"},
        {UI_TEXT, 95111, "パーティ希望の登録"},
        {UI_TEXT, 95103, "時"},
        {UI_TEXT, 95104, "分から"},
        {UI_TEXT, 95106, "分まで"},
        {UI_TEXT, 95107, "スタイル"},
        {UI_TEXT, 95108, "目的"},
        {UI_TEXT, 95109, "時間"},
        {UI_TEXT, 95110, "コメント"},
        // An entry's details.
        {CLIENT_TEXT, 26121, "%02d:%02d"},
        {UI_TEXT, 96100, "メンバー募集の詳細"},
        {UI_TEXT, 96110, "パーティ希望の詳細"},
        {UI_TEXT, 96104, "募集"},
        {UI_TEXT, 96105, "スタイル："},
        {UI_TEXT, 96106, "目的："},
        {UI_TEXT, 96107, "時間："},
        {UI_TEXT, 96108, "コメント"},
        {UI_TEXT, 96112, "目的：%s"},
        {UI_TEXT, 96113, "スタイル：%s"},
        {UI_TEXT, 96114, "時間：%s～%s"},
        {UI_TEXT, 96000, "メッセージ"},
        {UI_TEXT, 96001, "取り下げ"},
        // The message to an entry's poster.
        {UI_TEXT, 93100, "メッセージを書いてください"},
        {UI_TEXT, 93000, "送信"},
        {UI_TEXT, 19003, "キャンセル"},
    };
    AddTexts(kWriter, akTexts);
    return true;
}

// Friends: the friend window (its texts in the UI table, as the window reads them), the name entry and the request's
// answers, the login notice.
void AddFriendTexts(SampleGameWriter& kWriter)
{
    const SocialText akTexts[] = {
        {UI_TEXT, 6100, "フレンド"},
        {UI_TEXT, 6001, "名前"},
        {UI_TEXT, 6002, "状態"},
        {UI_TEXT, 6003, "いる場所"},
        // The last column's caption ends before its sort mark, 28 pixels on (as the clan window's).
        {UI_TEXT, 6004, "一言"},
        {UI_TEXT, 6101, "フレンドは100人まで登録できます。"},
        {UI_TEXT, 6010, "自分の状態"},
        {UI_TEXT, 6011, "追加"},
        {UI_TEXT, 6012, "削除"},
        {UI_TEXT, 6013, "閉じる"},
        {UI_TEXT, 6102, "オンライン"},
        {UI_TEXT, 6103, "取り込み中"},
        {UI_TEXT, 6104, "離席中"},
        {UI_TEXT, 6105, "オフライン"},
        {UI_TEXT, 6106, "取り消す"},
        // The own profile's window: its lines, the two-way option (choice 0 while the profile's second option byte
        // is not 0, as the sample server's profile has it: requests are taken), the three states (as the list shows
        // them) and its two buttons.
        {UI_TEXT, 7100, "自分の状態を設定します。"},
        {UI_TEXT, 7101, "フレンドの申し込み"},
        {UI_TEXT, 7000, "受ける"},
        {UI_TEXT, 7001, "受けない"},
        {UI_TEXT, 7102, "状態"},
        {UI_TEXT, 7010, "オンライン"},
        {UI_TEXT, 7011, "取り込み中"},
        {UI_TEXT, 7012, "離席中"},
        {UI_TEXT, 7103, "一言"},
        {UI_TEXT, 7104, "決定"},
        {UI_TEXT, 7105, "キャンセル"},
        {CLIENT_TEXT, 29051, "フレンドに誘うキャラクターの名前を入力してください。"},
        {CLIENT_TEXT, 29020, "%sさんからフレンドに誘われました。"},
        {CLIENT_TEXT, 29021, "フレンドになりますか？"},
        {CLIENT_TEXT, 29040, "フレンドの申し込みは受けられませんでした。"},
        {CLIENT_TEXT, 29050, "%sさんをフレンドから外しますか？"},
        {CLIENT_TEXT, 23002, "他の申し込みの返事を待っています。"},
        {SYSTEM_TEXT, 501, "%sさんにフレンドを申し込みました。"},
        {SYSTEM_TEXT, 503, "%sさんからフレンドを申し込まれました。"},
        {SYSTEM_TEXT, 504, "%sさんとフレンドになりました。"},
        {SYSTEM_TEXT, 505, "%sさんに断られました。"},
        {SYSTEM_TEXT, 506, "フレンドの申し込みを取り消しました。"},
        {SYSTEM_TEXT, 507, "フレンドの申し込みは届きませんでした。"},
        {SYSTEM_TEXT, 508, "%sさんをフレンドから外しました。"},
        {SYSTEM_TEXT, 509, "フレンドの数が上限に達しています。"},
        {SYSTEM_TEXT, 510, "相手のフレンドの数が上限に達しています。"},
        {SYSTEM_TEXT, 511, "フレンドの数が上限のため申し込みを断りました。"},
        {SYSTEM_TEXT, 512, "相手は今、申し込みを受けられません。"},
        {SYSTEM_TEXT, 513, "%sさんがログインしました。"},
    };
    AddTexts(kWriter, akTexts);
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
            for (const auto& [stOffset, pcText] : {std::pair{RvTextField::CSKILL_NAME, kSkill.pcName},
                                                   std::pair{RvTextField::CSKILL_DESCRIPTION, kSkill.pcDescription}})
                if (stOffset + std::strlen(pcText) < kRecord.kBytes.size())
                    std::memcpy(&kRecord.kBytes[stOffset], pcText, std::strlen(pcText));
            kRecords.push_back(std::move(kRecord));
        }
        return true;
    };
    if (!kWriter.AddTableRecords("CSkillData.bin", ClanSkills, kError))
        return false;
    const SocialText akTexts[] = {
        {CLIENT_TEXT, 29010, "クランの名前を入力してください。"},
        // The master's questions on a member, and the rank changes the clan is told.
        {CLIENT_TEXT, 29001, "%sさんをクランから外しますか？"},
        {CLIENT_TEXT, 29004, "%sさんにマスターを任せますか？"},
        {CLIENT_TEXT, 29005, "%sさんをサブマスターにしますか？"},
        {CLIENT_TEXT, 29006, "%sさんをサブマスターから外しますか？"},
        {SYSTEM_TEXT, 669, "%sさんがクラン「%s」のマスターになりました。"},
        {SYSTEM_TEXT, 670, "クラン「%s」のマスターになりました。"},
        {SYSTEM_TEXT, 671, "%sさんがクラン「%s」のマスターになりました。"},
        {SYSTEM_TEXT, 672, "%sさんがクラン「%s」のサブマスターになりました。"},
        {SYSTEM_TEXT, 673, "クラン「%s」のサブマスターになりました。"},
        {SYSTEM_TEXT, 674, "%sさんがクラン「%s」のサブマスターになりました。"},
        {SYSTEM_TEXT, 675, "%sさんがクラン「%s」のサブマスターから外れました。"},
        {SYSTEM_TEXT, 676, "クラン「%s」のサブマスターから外れました。"},
        {SYSTEM_TEXT, 677, "%sさんがクラン「%s」のサブマスターから外れました。"},
        {SYSTEM_TEXT, 652, "既にクランに入っています。"},
        {SYSTEM_TEXT, 653, "クラン「%s」を解散しました。"},
        {SYSTEM_TEXT, 654, "クラン「%s」を抜けました。"},
        {SYSTEM_TEXT, 659, "%sさんがクラン「%s」に入りました。"},
        {SYSTEM_TEXT, 678, "その名前のクランは既にあります。"},
        {SYSTEM_TEXT, 679, "その名前は使えません。"},
        {SYSTEM_TEXT, 680, "今はクランを結成できません。"},
        {UI_TEXT, 9100, "クラン"},
        {UI_TEXT, 9101, "メンバーの数"},
        {UI_TEXT, 9102, "クラン：%s"},
        {UI_TEXT, 9103, "本拠地：%s"},
        {UI_TEXT, 9104, "オンライン"},
        {UI_TEXT, 9105, "取り込み中"},
        {UI_TEXT, 9106, "離席中"},
        {UI_TEXT, 9107, "オフライン"},
        {UI_TEXT, 9108, "取り消す"},
        {UI_TEXT, 9001, "名前"},
        {UI_TEXT, 9002, "状態"},
        {UI_TEXT, 9003, "いる場所"},
        {UI_TEXT, 9004, "一言"},
        {UI_TEXT, 9010, "情報"},
        {UI_TEXT, 9011, "誘う"},
        {UI_TEXT, 9012, "紋章"},
        {UI_TEXT, 9013, "抜ける"},
        {UI_TEXT, 9014, "閉じる"},
    };
    AddTexts(kWriter, akTexts);
    return true;
}

// The post box: its window, the present's confirmation and the answers.
void AddPostTexts(SampleGameWriter& kWriter)
{
    const SocialText akTexts[] = {
        {UI_TEXT, 55100, "ポスト"},
        {UI_TEXT, 55000, "受け取る"},
        {UI_TEXT, 55001, "閉じる"},
        {UI_TEXT, 55002, "プロモーションコード"},
        {UI_TEXT, 56000, "受け取る"},
        {UI_TEXT, 56001, "やめる"},
        {UI_TEXT, 56100, "プレゼントが届いています。"},
        {UI_TEXT, 56101, "受け取りますか？"},
        {CLIENT_TEXT, 26130, "プレゼント（開けると贈り主と手紙が分かります）"},
        {SYSTEM_TEXT, 684, "持ち物がいっぱいです（%d個分の空きが要ります）。"},
        {UI_TEXT, 57100, "プロモーションコード"},
        {UI_TEXT, 57000, "送信"},
        {UI_TEXT, 57001, "キャンセル"},
        {SYSTEM_TEXT, 740, "そのコードは使用済みです。"},
        {SYSTEM_TEXT, 741, "そのコードの期限は過ぎています。"},
        {SYSTEM_TEXT, 742, "そのコードは使えません。"},
        {SYSTEM_TEXT, 743, "コードが違います。"},
        {SYSTEM_TEXT, 744, "コードの品物がポストに届きました。"},
    };
    AddTexts(kWriter, akTexts);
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
    for (const auto& [iImage, uiColour, pcMark] :
         {std::tuple{61031, 0xFF3A6A4Au, "隊"}, std::tuple{61032, 0xFF2A7A8Au, "友"},
          std::tuple{61044, 0xFF7A5A2Au, "団"}, std::tuple{61050, 0xFF5A4A8Au, "募"},
          std::tuple{61018, 0xFF8A3A3Au, "郵"}, std::tuple{61002, 0xFF3A6A4Au, "隊"},
          std::tuple{62333, 0xFF2A5A7Au, "探"}, std::tuple{62334, 0xFF7A4A2Au, "募"}})
        kWriter.AddPicture(iImage, Badge(32, uiColour, pcMark));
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
    // The received reply's mark of a clan's recruitment or entry (the party's is the badge above).
    kWriter.AddPicture(62273, Plate(12, 12, 0xFF40A0D0u, 0xFF205A80u));
    TalveriThemeImage kNew = Plate(12, 12, 0xFFE0C050u, 0xFFA08020u);
    kWriter.AddPicture(62269, kNew);
    // The clan's ranks (the master's, rank 1's): a band as wide as the portrait's frame and low enough to sit between
    // the portrait and the next line of text where a board's entry shows it under the portrait; the clan window lays
    // it over the top of the member's portrait. Then the five activity levels, most active first.
    for (const auto& [iImage, uiColour, pcMark] :
         {std::tuple{62267, 0xFFA08020u, "長"}, std::tuple{62268, 0xFF6A7A8Au, "副"}}) {
        TalveriThemeImage kRank(36, 10);
        kRank.Gradient(0, 0, 35, 9, TalveriThemeImage::Scale(uiColour, 330), uiColour);
        kRank.Outline(0, 0, 35, 9, PICTURE_EDGE);
        SamplePicture::DrawCentredText(kRank, 0, 0, 35, 9, pcMark, 9, PICTURE_TEXT);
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
    const SocialText akTexts[] = {
        {UI_TEXT, 105106, "クラン情報"}, {UI_TEXT, 105100, "本拠地"}, {UI_TEXT, 105101, "マスター"},
        {UI_TEXT, 105102, "メンバー"},   {UI_TEXT, 105104, "レベル"}, {UI_TEXT, 105105, "クランスキル"},
        {UI_TEXT, 104102, "紋章"},       {UI_TEXT, 104010, "土台"},   {UI_TEXT, 104011, "模様"},
        {UI_TEXT, 104100, "形"},         {UI_TEXT, 104101, "色"},     {UI_TEXT, 104020, "決定"},
        {UI_TEXT, 104021, "元に戻す"},
    };
    AddTexts(kWriter, akTexts);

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
                const bool bInside =
                    iBase % 4 == 0   ? dx * dx + dy * dy <= 28 * 28                                        // a round
                    : iBase % 4 == 1 ? std::abs(dx) <= 26 && std::abs(dy) <= 26                            // a square
                    : iBase % 4 == 2 ? std::abs(dx) + std::abs(dy) <= 30                                   // a diamond
                                     : std::abs(dx) <= 26 && dy <= 26 - std::abs(dx) / 2 + 4 && dy >= -26; // a shield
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
    // (the dark ones lie under values, the lighter ones are headers and buttons).
    for (const auto& [iImage, iWidth, iHeight, bDark] :
         {std::tuple{62411, 110, 56, true}, std::tuple{62412, 96, 38, true}, std::tuple{62413, 100, 21, true},
          std::tuple{62414, 96, 15, false}, std::tuple{62415, 11, 15, false}, std::tuple{62425, 11, 15, false},
          std::tuple{62417, 8, 22, false}})
        kWriter.AddPicture(iImage, bDark ? Plate(iWidth, iHeight, 0xFF1C3440u, 0xFF0E1A22u)
                                         : Plate(iWidth, iHeight, 0xFF2E4A5Au, 0xFF1A2C38u));
    kWriter.AddPicture(62416, TalveriThemeImage(263, 4, 0xFF59C1AFu));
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

// The terminal board: its clan text tables, texts and pictures. The window writes in green (0xFF42CE53) over a
// dark panel; its highlight bars and the back button are white pictures that the window tints.
bool AddTerminalBoard(SampleGameWriter& kWriter, std::string& kError)
{
    // Play styles are numbered 1, 11, 21, ...; series from 1; category k's sub-choices from k * 1000 + 1.
    const bool bTables =
        kWriter.SetTableRecords("CMessageData_klan-playstyle.bin", TextRecords(Numbered(TERMINAL_STYLES, 1, 10)),
                                kError) &&
        kWriter.SetTableRecords("CMessageData_klan-series.bin", TextRecords(Numbered(TERMINAL_SERIES, 1, 1)), kError) &&
        kWriter.SetTableRecords("CMessageData_klan-category.bin", TextRecords([](const auto& fAdd) {
                                    int32_t iId = 1;
                                    for (const TerminalCategory& kCategory : TERMINAL_CATEGORIES)
                                        fAdd(iId++, kCategory.pcName);
                                }),
                                kError) &&
        kWriter.SetTableRecords("CMessageData_klan-character.bin", TextRecords([](const auto& fAdd) {
                                    int32_t iCategory = 1;
                                    for (const TerminalCategory& kCategory : TERMINAL_CATEGORIES) {
                                        int32_t iId = iCategory++ * 1000 + 1;
                                        for (const char* pcChoice : kCategory.apcChoices)
                                            fAdd(iId++, pcChoice);
                                    }
                                }),
                                kError);
    if (!bTables)
        return false;
    const SocialText akTexts[] = {
        {CLIENT_TEXT, 26030, "すべてのスタイル"},
        {CLIENT_TEXT, 24041, "クランの募集にメッセージを送りました。"},
        {CLIENT_TEXT, 24042, "クランの募集にメッセージを送れませんでした。"},
        {CLIENT_TEXT, 24044, "メンバーの登録にメッセージを送りました。"},
        {CLIENT_TEXT, 24045, "メンバーの登録にメッセージを送れませんでした。"},
        // The top page and the lists.
        {UI_TEXT, 103104, "%sターミナルへようこそ。"},
        {UI_TEXT, 103120, "クラン掲示板"},
        {UI_TEXT, 103121, "ターミナルを離れる"},
        {UI_TEXT, 103050, "自分の募集"},
        {UI_TEXT, 103100, "自分の登録"},
        {UI_TEXT, 103105, "登録を変える"},
        {UI_TEXT, 103107, "登録する"},
        // The posting form.
        {UI_TEXT, 103106, "変更する"},
        {UI_TEXT, 103125, "プレイスタイル"},
        {UI_TEXT, 103126, "活動時間"},
        {UI_TEXT, 103127, "シリーズ"},
        {UI_TEXT, 103128, "カテゴリ"},
        {UI_TEXT, 103129, "時から"},
        {UI_TEXT, 103130, "時まで"},
        {UI_TEXT, 103131, "見出し"},
        {UI_TEXT, 103137, "戻る"},
        // The details and the message page; the states are the poster's (online, busy, away, offline).
        {UI_TEXT, 103091, "募集を取り下げる"},
        {UI_TEXT, 103101, "メッセージを送る"},
        {UI_TEXT, 103102, "登録を取り下げる"},
        {UI_TEXT, 103103, "メッセージを送る"},
        {UI_TEXT, 103108, "活動時間：%d時～%d時"},
        {UI_TEXT, 103118, "活動時間：%d時～%d時"},
        {UI_TEXT, 103109, "プレイスタイル：%s"},
        {UI_TEXT, 103110, "シリーズ：%s"},
        {UI_TEXT, 103111, "%s：%s"},
        {UI_TEXT, 103112, "掲載期限：まもなく終わります"},
        {UI_TEXT, 103113, "掲載期限：あと%d日%d時間"},
        {UI_TEXT, 103132, "クラン名"},
        {UI_TEXT, 103133, "－"},
        {UI_TEXT, 103135, "PC名"},
        {UI_TEXT, 103114, "オンライン"},
        {UI_TEXT, 103115, "取り込み中"},
        {UI_TEXT, 103116, "離席中"},
        {UI_TEXT, 103117, "オフライン"},
        {UI_TEXT, 103136, "メッセージを書いてください"},
        {UI_TEXT, 103138, "送信する"},
    };
    AddTexts(kWriter, akTexts);

    constexpr uint32_t GREEN = 0xFF42CE53u;
    constexpr uint32_t PANEL_TOP = 0xF0102A22u;
    constexpr uint32_t PANEL_BOTTOM = 0xF0061410u;
    // The panel: a dark screen with a green rim and a title line.
    TalveriThemeImage kPanel = Plate(601, 392, PANEL_TOP, PANEL_BOTTOM);
    kPanel.Outline(2, 2, 598, 389, 0xFF2A7A44u);
    kPanel.Fill(20, 40, 580, 40, 0xFF2A7A44u);
    kWriter.AddPicture(62282, kPanel);
    // The side headers: the board's name on a tab.
    for (const auto& [iImage, pcName] : {std::pair{62300, "クラン掲示板"}, std::pair{62301, "メンバー掲示板"}}) {
        TalveriThemeImage kHeader(160, 16, 0x00000000u);
        kHeader.Fill(0, 15, 159, 15, GREEN);
        SamplePicture::DrawText(kHeader, 2, 13, pcName, 13, GREEN);
        kWriter.AddPicture(iImage, kHeader);
    }
    // Image strips, one look a row: normal, pointer over, pressed.
    const auto Strip = [](int iWidth, int iHeight, const char* pcMark) {
        TalveriThemeImage kStrip(iWidth, 3 * iHeight, 0x00000000u);
        for (int iLook = 0; iLook < 3; ++iLook) {
            const int y = iLook * iHeight;
            const uint32_t uiInk = iLook == 0 ? 0xFF2A8A44u : iLook == 1 ? 0xFF42CE53u : 0xFFA0F0B0u;
            kStrip.Outline(0, y, iWidth - 1, y + iHeight - 1, uiInk);
            SamplePicture::DrawCentredText(kStrip, 0, y, iWidth - 1, y + iHeight - 1, pcMark, iHeight - 2, uiInk);
        }
        return kStrip;
    };
    // The close button: a cross, brighter under the pointer and when pressed.
    TalveriThemeImage kClose(12, 36, 0x00000000u);
    for (int iLook = 0; iLook < 3; ++iLook)
        for (int i = 2; i < 10; ++i) {
            const uint32_t uiInk = iLook == 0 ? 0xFF2A8A44u : iLook == 1 ? 0xFF42CE53u : 0xFFA0F0B0u;
            kClose.Set(i, 12 * iLook + i, uiInk);
            kClose.Set(11 - i, 12 * iLook + i, uiInk);
        }
    kWriter.AddPicture(62285, kClose);
    kWriter.AddPicture(62313, Strip(280, 12, "◀"));
    kWriter.AddPicture(62314, Strip(280, 12, "▶"));
    // The icon picker's halves: clear until the pointer is over them, then an arrow.
    for (const auto& [iImage, pcMark] : {std::pair{62321, "◀"}, std::pair{62322, "▶"}}) {
        TalveriThemeImage kPicker(44, 3 * 81, 0x00000000u);
        for (int iLook = 1; iLook < 3; ++iLook)
            SamplePicture::DrawCentredText(kPicker, 0, 81 * iLook, 43, 81 * iLook + 80, pcMark, 20,
                                           iLook == 1 ? 0xC042CE53u : 0xFFA0F0B0u);
        kWriter.AddPicture(iImage, kPicker);
    }
    // The back button, white: the window tints it green.
    TalveriThemeImage kBack(28, 28, 0x00000000u);
    kBack.Outline(0, 0, 27, 27, 0xFFFFFFFFu);
    SamplePicture::DrawCentredText(kBack, 0, 0, 27, 27, "戻", 18, 0xFFFFFFFFu);
    kWriter.AddPicture(62286, kBack);
    // The breadcrumb: top, terminal, the two boards, the form and the own entry, each a green word and a mark.
    static const char* const CRUMBS[] = {"TOP", "ターミナル", "クラン掲示板", "メンバー掲示板", "登録", "自分の登録"};
    for (int i = 0; i < 6; ++i) {
        const std::string kText = std::string(i == 0 ? "" : " ＞ ") + CRUMBS[i];
        TalveriThemeImage kCrumb(SamplePicture::TextWidth(kText, 12) + 4, 14, 0x00000000u);
        SamplePicture::DrawText(kCrumb, 2, 12, kText, 12, GREEN);
        kWriter.AddPicture(62315 + i, kCrumb);
    }
    // The arrows beside a button under the pointer, three steps of a blink; the rows' smaller ones.
    for (int iFrame = 0; iFrame < 3; ++iFrame) {
        const uint32_t uiInk = TalveriThemeImage::Mix(0x6042CE53u, 0xFFA0F0B0u, iFrame * 128);
        TalveriThemeImage kArrow(20, 20, 0x00000000u);
        SamplePicture::DrawCentredText(kArrow, 0, 0, 19, 19, "▶", 16, uiInk);
        kWriter.AddPicture(62288 + iFrame, kArrow);
        TalveriThemeImage kSmall(12, 8, 0x00000000u);
        for (int i = 0; i < 4; ++i)
            kSmall.Fill(4 + i, i, 4 + i, 7 - i, uiInk);
        kWriter.AddPicture(62291 + iFrame, kSmall);
    }
    // The member rows' panel: sixteen rows of 14, every second one lighter.
    TalveriThemeImage kRows(560, 224, 0x00000000u);
    for (int iRow = 0; iRow < 16; iRow += 2)
        kRows.Fill(0, 14 * iRow, 559, 14 * iRow + 13, 0x2042CE53u);
    kWriter.AddPicture(62294, kRows);
    // The comment's and the message's captions beside their boxes.
    for (const auto& [iImage, pcName] : {std::pair{62297, "コメント"}, std::pair{62298, "メッセージ"}}) {
        TalveriThemeImage kCaption(74, 59, 0x00000000u);
        SamplePicture::DrawCentredText(kCaption, 0, 0, 73, 58, pcName, 12, GREEN);
        kWriter.AddPicture(iImage, kCaption);
    }
    // A clan's card, and the highlight bars (white, tinted by the window).
    TalveriThemeImage kCard = Plate(124, 222, 0xC01A3A2Au, 0xC00A1A12u);
    kCard.Outline(1, 1, 122, 220, 0xFF2A7A44u);
    kWriter.AddPicture(62299, kCard);
    kWriter.AddPicture(62302, TalveriThemeImage(6, 26, 0xFFFFFFFFu));
    kWriter.AddPicture(62303, TalveriThemeImage(6, 28, 0xFFFFFFFFu));
    // The nine clan icons: a shield of its own colour with a mark.
    static const char* const ICON_MARKS[] = {"剣", "盾", "星", "月", "花", "龍", "炎", "風", "雷"};
    for (int iIcon = 0; iIcon < 9; ++iIcon) {
        const uint32_t uiColour = TalveriThemeImage::Mix(0xFF2A6A9Au, 0xFF9A4A2Au, iIcon * 256 / 8);
        TalveriThemeImage kIcon(80, 76, 0x00000000u);
        for (int y = 4; y < 72; ++y) {
            const int iHalf = y < 44 ? 32 : 32 - (y - 44) * 32 / 28;
            kIcon.Fill(40 - iHalf, y, 39 + iHalf, y, y == 4 || y == 71 ? 0xFF101820u : uiColour);
            kIcon.Set(40 - iHalf, y, 0xFF101820u);
            kIcon.Set(39 + iHalf, y, 0xFF101820u);
        }
        SamplePicture::DrawCentredText(kIcon, 0, 4, 79, 60, ICON_MARKS[iIcon], 34, PICTURE_TEXT);
        kWriter.AddPicture(62304 + iIcon, kIcon);
    }
    return true;
}

} // namespace

bool SampleGameWriter::BuildSocial(std::string& kError)
{
    AddPartyTexts(*this);
    AddFriendTexts(*this);
    AddPostTexts(*this);
    AddSocialPictures(*this);
    AddClanEmblem(*this);
    return AddPartyBoard(*this, kError) && AddClan(*this, kError) && AddTerminalBoard(*this, kError);
}
