// What the sample folder holds for the social side: parties, clans, friends, mail and the boards: the tables'
// records, the texts and the pictures the sample server's matching area (SampleServer/SampleSocialArea.cpp) sends
// the player into.

#include "client/sample/SampleGameWriter.h"
#include "client/sample/SampleSocialWorld.h"

#include "client/game/RvSkillRecordFields.h"

#include <cstring>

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
    kWriter.AddSystemText(740, "そのコードは使用済みです。");
    kWriter.AddSystemText(741, "そのコードの期限は過ぎています。");
    kWriter.AddSystemText(742, "そのコードは使えません。");
    kWriter.AddSystemText(743, "コードが違います。");
    kWriter.AddSystemText(744, "コードの品物がポストに届きました。");
}

} // namespace

bool SampleGameWriter::BuildSocial(std::string& kError)
{
    AddPartyTexts(*this);
    AddFriendTexts(*this);
    AddPostTexts(*this);
    return AddPartyBoard(*this, kError) && AddClan(*this, kError);
}
