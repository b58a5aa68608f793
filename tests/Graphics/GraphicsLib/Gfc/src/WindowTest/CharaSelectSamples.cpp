/*
 * Builds the sample data for the character-selection window: Prepare loads texts and pictures into
 * the test, while the other functions return plain records by value. Character and Channel fill
 * one record from loose arguments, and Worlds assembles its list through Channel. No state is kept
 * here beyond what Prepare hands to the test, so the records can be built in any order and changed
 * freely by a test.
 */
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/CharaSelectSamples.h"

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include <cstdio>

namespace window_test {
namespace charaselect_sample {

void Prepare(WindowTest& kTest)
{
    // Two kinds of placeholder occur in these texts: numbered marks such as <R:1>, and printf
    // conversions such as %s and %d. A changed text has to keep the kind, number and order of its
    // marks, since the values are put in by whoever shows it.
    kTest.GfcTexts({{30000, "ゲーム開始"},
                    {30001, "キャラクター作成"},
                    {30002, "チケット購入"},
                    {30003, "キャラクター削除"},
                    {30004, "ゲーム終了"},
                    {30005, "キャラクター復活"},
                    {30100, "作成チケット"},
                    {30101, "キャラクター数"},
                    {30102, "チャンネル"},
                    {30103, "キャラクターチケットを購入します。"},
                    {30104, "購入したチケットは返品できません。"},
                    {30105, "チケットは即時に使用されます。"},
                    {30106, "本当によろしいですか？"},
                    {30107, "はい"},
                    {30108, "いいえ"},
                    {30109, "前回のログアウト日時 : <R:1>/<R:2>/<R:3> <R:4>:<R:5>"},
                    {30110, "前回のログアウト日時 : ----/--/-- --:--"},
                    {30111, "現在のCP残高 : %s CP"},
                    {30112, "チケットの価格 : %s CP"},
                    {30113, "購入後のCP残高 : %s CP"},
                    {30114, "削除まであと%d時間"},
                    {30115, "快適"},
                    {30116, "普通"},
                    {30117, "混雑"},
                    {30118, "満員"},
                    {30119, "キャラクターがいません。"},
                    {30120, "キャラクターを作成してください。"},
                    {30121, "キャラクターを選んでください。"},
                    {30122, "ゲーム開始を押してください。"},
                    {30123, "削除予定のキャラクターです。"}});
    kTest.Image(62030, 36, 36, 0xFF203040u);
    kTest.Image(61066, 32, 32, 0xFF6A8AAAu);
    // The alpha byte is zero here, unlike the other three pictures, so this one exists but shows
    // nothing.
    kTest.Image(62048, 32, 32, 0x00000000u);
    kTest.Image(62159, 1, 1, 0xFF7FA0B0u);
    kTest.BitmapFontImages();
}

// Names longer than the record's arrays are cut by snprintf and still end in a null character.
// Both name pointers must be non-null.
CharaSelectCharacter Character(const char* pcName, int32_t iWorld, const char* pcWorld, int32_t iLevel,
                               int32_t iDeletionTime, bool bLastPlayed, int32_t iLastChannel)
{
    CharaSelectCharacter kCharacter;
    snprintf(kCharacter.name, sizeof(kCharacter.name), "%s", pcName);
    kCharacter.worldId = iWorld;
    snprintf(kCharacter.worldName, sizeof(kCharacter.worldName), "%s", pcWorld);
    kCharacter.level = iLevel;
    // The flag is derived from the time, so the two cannot disagree: a time of 24 gives 1, while 0
    // or a negative time gives 0.
    kCharacter.deletionPending = iDeletionTime > 0 ? 1 : 0;
    kCharacter.deletionTime = iDeletionTime;
    kCharacter.lastPlayed = bLastPlayed ? 1 : 0;
    kCharacter.lastChannel = iLastChannel;
    return kCharacter;
}

CharaSelectChannel Channel(int32_t iId, const char* pcName, int32_t iLoad)
{
    CharaSelectChannel kChannel;
    kChannel.id = iId;
    snprintf(kChannel.name, sizeof(kChannel.name), "%s", pcName);
    kChannel.load = iLoad;
    return kChannel;
}

std::vector<CharaSelectWorld> Worlds()
{
    CharaSelectWorld kFirst;
    kFirst.id = 1;
    snprintf(kFirst.name, sizeof(kFirst.name), "%s", "ノルン");
    // The ids skip 2, so an id differs from its position: the third channel has index 2 but id 3.
    kFirst.channels = {Channel(0, "ch1", 30), Channel(1, "ch2", 10), Channel(3, "ch4", 100)};
    CharaSelectWorld kSecond;
    kSecond.id = 2;
    snprintf(kSecond.name, sizeof(kSecond.name), "%s", "ウルド");
    kSecond.channels = {Channel(0, "ch1", 50)};
    return {kFirst, kSecond};
}

} // namespace charaselect_sample
} // namespace window_test
