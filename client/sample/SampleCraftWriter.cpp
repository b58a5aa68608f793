// What the sample folder holds for crafting: the recipes and catalysts, the production and recipe skills, and the
// texts of the product and confirmation windows and of the production's messages. The sample server's craft area
// (SampleServer/SampleCraftArea.cpp) takes the same recipes from SampleCraftWorld.h.

#include "client/sample/SampleGameWriter.h"

#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/sample/SampleCraftWorld.h"
#include "client/sample/SampleTableWriter.h"
#include "client/tasks/RvInterfaceProductTask.h"
#include "client/theme/generator/TalveriThemeImage.h"

#include <cstring>
#include <string>

namespace sample_craft_writer {

using namespace sample_craft;

template <class T> void PutAt(std::string& kRecord, size_t stOffset, T tValue)
{
    if (stOffset + sizeof(T) <= kRecord.size())
        std::memcpy(kRecord.data() + stOffset, &tValue, sizeof(T));
}

bool RecipeRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const Recipe& kRecipe : RECIPES) {
        SampleRecord kRecord = kWriter.MakeRecord(kRecipe.iId);
        PutAt(kRecord.kBytes, RvProductField::PRODUCT, kRecipe.iProduct);
        PutAt(kRecord.kBytes, RvProductField::RECIPE_SKILL, RECIPE_SKILL);
        PutAt(kRecord.kBytes, RvProductField::RATES, kRecipe.usRate);
        PutAt(kRecord.kBytes, RvProductField::RATES + sizeof(uint16_t), kRecipe.usCatalystRate);
        PutAt(kRecord.kBytes, RvProductField::RANK, kRecipe.ucRank);
        PutAt(kRecord.kBytes, RvProductField::GROUP_KEY, kRecipe.iGroupKey);
        PutAt(kRecord.kBytes, RvProductField::FIRST_NUMBER, kRecipe.ucFirstNumber);
        PutAt(kRecord.kBytes, RvProductField::SECOND_NUMBER, kRecipe.ucSecondNumber);
        for (size_t i = 0; i < sizeof(kRecipe.akMaterials) / sizeof(kRecipe.akMaterials[0]); ++i) {
            const size_t stAt = RvProductField::MATERIALS + RvProductField::MATERIAL_SIZE * i;
            PutAt(kRecord.kBytes, stAt, kRecipe.akMaterials[i].iItem);
            PutAt(kRecord.kBytes, stAt + 4, kRecipe.akMaterials[i].usCount);
        }
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

bool CatalystRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    SampleRecord kRecord = kWriter.MakeRecord(CATALYST_ITEM);
    PutAt(kRecord.kBytes, RvProductField::CATALYST_KIND, uint8_t(0));
    kRecords.push_back(std::move(kRecord));
    return true;
}

// The production skill is cast on its user; the recipe skill is a passive one the player knows.
bool SkillRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    SampleRecord kProduction = kWriter.MakeRecord(PRODUCTION_SKILL);
    PutAt(kProduction.kBytes, RvSkillField::PASSIVE, uint8_t(1));
    PutAt(kProduction.kBytes, RvSkillField::KIND, uint8_t(1));
    PutAt(kProduction.kBytes, RvSkillField::TARGET_TYPE, int8_t(1));
    kRecords.push_back(std::move(kProduction));
    kRecords.push_back(kWriter.MakeRecord(RECIPE_SKILL));
    return true;
}

bool SkillNames(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const auto& [iSkill, pcName] :
         {std::pair{PRODUCTION_SKILL, PRODUCTION_SKILL_NAME}, std::pair{RECIPE_SKILL, RECIPE_SKILL_NAME}}) {
        SampleRecord kRecord = kWriter.MakeRecord(iSkill);
        if (RvTextField::CSKILL_NAME + std::strlen(pcName) < kRecord.kBytes.size())
            std::memcpy(&kRecord.kBytes[RvTextField::CSKILL_NAME], pcName, std::strlen(pcName));
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

// The materials the tank takes (looked up by the record's second word), with its capacity for each (the third).
bool TankRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    int32_t iRow = 0;
    for (const Material& kMaterial : START_TANK) {
        SampleRecord kRecord = kWriter.MakeRecord(++iRow);
        PutAt(kRecord.kBytes, sizeof(int32_t), kMaterial.iItem);
        PutAt(kRecord.kBytes, 2 * sizeof(int32_t), TANK_CAPACITY);
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

} // namespace sample_craft_writer

bool SampleGameWriter::BuildCraft(std::string& kError)
{
    using namespace sample_craft_writer;
    if (!SetTableRecords("SynthesisData.bin", RecipeRecords, kError) ||
        !SetTableRecords("CSynthesisCatalystData.bin", CatalystRecords, kError) ||
        !AddTableRecords("SkillData.bin", SkillRecords, kError) ||
        !AddTableRecords("CSkillData.bin", SkillNames, kError) ||
        !SetTableRecords("TankData.bin", TankRecords, kError))
        return false;
    // The production's messages, the window's title and the rank, and the product's detail lines.
    const std::pair<int32_t, const char*> akClientTexts[] = {
        {33000, "今はアイテムを製作できません。"},
        {33001, "%sを使っているところです。"},
        {33002, "製作できるレシピがありません。"},
        {33003, "製作："},
        {33004, "ランク%s"},
        {33005, "材料が足りません。"},
        {33006, "所持品がいっぱいです。"},
        {33007, "製作できませんでした。"},
        {33014, "はい"},
        {33015, "いいえ"},
        {10, "種類"},
        {11, "クラス"},
        {16, "耐久度"},
        {32, "最大数"},
        {27, "状態"},
        {28, "通常"},
        {29, "特殊"},
        {30, "装備レベル"},
        {10258, "装備品"},
        {10211, "消耗品"},
        {10212, "素材"},
        {10301, "剣"},
        {10431, "取引不可"},
        {10432, "売却不可"},
        {10433, PRODUCTION_SKILL_NAME},
        {26190, "%sをいくつ取り出しますか？"},
        {26191, "取り出せませんでした。"},
    };
    for (const auto& kText : akClientTexts)
        AddClientText(kText.first, kText.second);
    const std::pair<int32_t, const char*> akGfcTexts[] = {
        {60000, "やめる"},
        {60002, "製作する"},
        {60003, "選ぶ"},
        {60004, "決定"},
        {60100, "成功率"},
        {60101, "すべてのレシピ"},
        {60102, "製作数 %d / 必要時間 %d"},
        {60103, "使わない"},
        {60104, "触媒"},
        {60105, "製作品"},
        {60106, "説明"},
        {60107, "詳細"},
        {60108, "材料（必要数/タンク）"},
        {60109, "触媒1"},
        {60110, "触媒2"},
        {60111, "触媒を選ぶ"},
        {61000, "製作する"},
        {61001, "戻る"},
        {61100, "成功率"},
        {61101, "使う触媒"},
        {61102, "材料"},
        {61103, "製作しますか？"},
        {61104, "必要数/タンク"},
        {61105, "製作の確認"},
        {61106, "製作数 %d / 必要時間 %d"},
        {58000, "取り出す"},
        {58001, "前へ"},
        {58002, "次へ"},
        {58003, "閉じる"},
        {58100, "素材タンク"},
    };
    for (const auto& kText : akGfcTexts)
        AddGfcText(kText.first, kText.second);
    AddSystemText(973, "%sを製作しました。");
    AddSystemText(974, "製作に失敗しました。");
    AddSystemText(967, "今は製作できません。");
    // The tank window's cells and the frame about a material's icon.
    TalveriThemeImage kCell(229, 35);
    kCell.Gradient(0, 0, 228, 34, 0xFF243A48u, 0xFF14222Cu);
    kCell.Outline(0, 0, 228, 34, 0xFF5A7A9Au);
    AddPicture(62435, kCell);
    TalveriThemeImage kFrame(34, 34);
    kFrame.Gradient(0, 0, 33, 33, 0xFF101820u, 0xFF101820u);
    kFrame.Outline(0, 0, 33, 33, 0xFF8AA0B0u);
    AddPicture(62436, kFrame);
    AddSystemText(1103, "%sを%d個取り出しました。");
    AddSystemText(1104, "%sを取り出せませんでした。");
    return true;
}
