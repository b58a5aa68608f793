#pragma once
// What the character make and world select windows show in their tests and in the gallery: the UI texts, the
// images, and the client item table with the starting equipment's names (and a model record) written encrypted
// into the test's data folder for the data-table task to load.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "client/data/FileCipherContext.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvTableFileWriter.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvTextRecordFields.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace window_test {

inline void PrepareCharaMakeTexts(WindowTest& kTest)
{
    Texts kTexts = {
        {28100, "名前"},         {28101, "性別"},     {28102, "体型"},   {28103, "顔"},
        {28104, "髪型"},         {28105, "武器"},     {28106, "上着"},   {28107, "ズボン"},
        {28108, "靴"},           {28109, "手袋"},     {28110, "髪の色"}, {28111, "瞳の色"},
        {28000, "作成"},         {28001, "ランダム"}, {28002, "戻る"},   {28133, "名前を入力してください。"},
        {29100, "ワールド選択"}, {29000, "OK"},       {29001, "戻る"},   {29101, "★"}};
    for (int i = 0; i < 20; ++i)
        kTexts.emplace_back(28112 + i, (i < 10 ? "男性髪型" : "女性髪型") + std::to_string(i % 10 + 1));
    kTest.GfcTexts(kTexts);
}

inline void PrepareCharaMakeImages(WindowTest& kTest)
{
    kTest.Image(62159, 4, 4, 0xFF59C1AFu);
    kTest.Image(62160, 14, 28, 0xFF202830u);
    kTest.Image(62161, 12, 24, 0xFFFFFFFFu);
    kTest.Image(62162, 14, 28, 0x80FFFFFFu);
    kTest.Image(62163, 22, 28, 0xFF3050A0u);
    kTest.Image(62164, 22, 28, 0xFFA03050u);
    for (int32_t iImage : {62165, 62166, 62167})
        kTest.Image(iImage, 24, 48, 0xFF406080u);
    kTest.Image(62168, 96, 48, 0xFF608040u);
    kTest.Image(62169, 10, 56, 0xFF80A0C0u);
    kTest.Image(62170, 10, 56, 0xFF80A0C0u);
    kTest.BitmapFontImages();
}

// The starting equipment of both halves of the choice tables, each item named "<id>番".
inline std::vector<int32_t> StartingItemIds()
{
    return {1201, 1301, 1403, 3135, 3150, 3151, 3136, 3152, 3153, 3137, 3154, 3155, 3138,
            3156, 3157, 3428, 3442, 3443, 3429, 3444, 3445, 3431, 3446, 3447, 3432, 3448,
            3449, 3508, 3532, 3510, 3533, 3511, 3534, 3513, 3535, 4401, 4403, 4402, 4404};
}

inline std::string StartingItemName(int32_t iId)
{
    return std::to_string(iId) + "番";
}

// CItemData with the items (a missing id is left out) and CModelData1 with the models (id, bone file name, scale),
// in the data folder.
inline void WriteCharaMakeTables(const talveri::test::ScratchFolder& kFolder, const std::vector<int32_t>& kItems,
                                 const std::vector<std::pair<int32_t, std::string>>& kModels, float fScale = 1.0f)
{
    const std::string kShield = "BinaryData/Shield/";
    std::vector<catalogue_test::RawRecord> kNames;
    for (int32_t iId : kItems) {
        kNames.emplace_back(1908);
        kNames.back().Put<int32_t>(0, iId).PutText(RvTextField::CITEM_NAME, StartingItemName(iId).c_str());
    }
    RvTableFileWriter kModelWriter(1);
    for (const auto& kModel : kModels) {
        kModelWriter.BeginRecord();
        catalogue_test::RawRecord kHead(156);
        kHead.Put<int32_t>(0, kModel.first).Put<float>(RvMotionInfo::MODEL_SCALE_OFFSET, fScale);
        kHead.PutText(RvMotionInfo::MODEL_NAME_OFFSET, kModel.second.c_str());
        kModelWriter.AddBytes(kHead.Bytes().data(), 156);
        kModelWriter.AddCount(0);
    }
    const std::pair<std::string, std::string> akFiles[] = {
        {kShield + "CItemData.bin", catalogue_test::PlainFile(kNames)},
        {kShield + "CItemDataFormat.txt", catalogue_test::PlainSchema(1908)},
        {kShield + "CModelData1.bin", kModelWriter.Bytes()},
        {kShield + "CModelDataFormat.txt",
         "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n"}};
    unsigned char aucKey[FileCipherSettings::KEY_SIZE];
    FileCipherSettings::CopyKey(aucKey);
    for (const auto& kFile : akFiles) {
        kFolder.Write(kFile.first, kFile.second);
        char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
        EXPECT_EQ(EncryptFileInPlace((kFolder / kFile.first).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
        std::remove(acBackup);
    }
}

// The data-table task, run until it has loaded every table.
inline RvGameInfoTask* LoadCharaMakeTables(WindowTest& kTest)
{
    // A probe of the type would be found first.
    kTest.Tasks()->EndTaskByType(RvGameInfoTask::TYPE_ID);
    kTest.Frame();
    RvGameInfoTask* pkInfo = new RvGameInfoTask;
    kTest.Tasks()->RegisterTask(pkInfo, RvGameInfoTask::TASK_NAME, 2, 0.0f, true, false);
    for (int i = 0; i < 10 && !pkInfo->GetCItemTable(); ++i)
        kTest.Frame();
    EXPECT_NE(pkInfo->GetCItemTable(), nullptr);
    return pkInfo;
}

} // namespace window_test
