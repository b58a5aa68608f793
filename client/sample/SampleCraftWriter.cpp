// What the sample folder holds for crafting: the recipes and catalysts, the production and recipe skills, and the
// texts of the product and confirmation windows and of the production's messages. The sample server's craft area
// (SampleServer/SampleCraftArea.cpp) takes the same recipes from SampleCraftWorld.h.

#include "client/sample/SampleGameWriter.h"

#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvCraftingRates.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/sample/SampleCraftWorld.h"
#include "client/sample/SamplePicture.h"
#include "client/sample/SampleTableWriter.h"
#include "client/tasks/RvInterfaceProductTask.h"
#include "client/theme/generator/TalveriThemeImage.h"

#include <cstring>
#include <iterator>
#include <string>
#include <tuple>

namespace sample_craft_writer {

using namespace sample_craft;

// The skill class of a skill usable whatever the player's experts.
constexpr uint8_t ANY_EXPERT_CLASS = 3;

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
    // The reconstruction stone's skill: an item skill cast on its user, whose end opens the reconstruction.
    SampleRecord kReconstruct = kWriter.MakeRecord(RECONSTRUCT_SKILL);
    PutAt(kReconstruct.kBytes, RvSkillField::CLASS, uint8_t(2));
    PutAt(kReconstruct.kBytes, RvSkillField::PASSIVE, uint8_t(1));
    PutAt(kReconstruct.kBytes, RvSkillField::KIND, uint8_t(1));
    PutAt(kReconstruct.kBytes, RvSkillField::TARGET_TYPE, int8_t(1));
    kRecords.push_back(std::move(kReconstruct));
    // The resolution tool's skill, alike: its end opens the resolution.
    SampleRecord kResolve = kWriter.MakeRecord(RESOLVE_SKILL);
    PutAt(kResolve.kBytes, RvSkillField::CLASS, uint8_t(2));
    PutAt(kResolve.kBytes, RvSkillField::PASSIVE, uint8_t(1));
    PutAt(kResolve.kBytes, RvSkillField::KIND, uint8_t(1));
    PutAt(kResolve.kBytes, RvSkillField::TARGET_TYPE, int8_t(1));
    kRecords.push_back(std::move(kResolve));
    // The repair powder's skill, alike; its function opens the maximum-durability repair, with its one cost.
    SampleRecord kRepair = kWriter.MakeRecord(MAX_DURABILITY_SKILL);
    PutAt(kRepair.kBytes, RvSkillField::CLASS, uint8_t(2));
    PutAt(kRepair.kBytes, RvSkillField::PASSIVE, uint8_t(1));
    PutAt(kRepair.kBytes, RvSkillField::KIND, uint8_t(1));
    PutAt(kRepair.kBytes, RvSkillField::TARGET_TYPE, int8_t(1));
    PutAt(kRepair.kBytes, RvSkillField::FUNCTION_CODE, MAX_DURABILITY_FUNCTION);
    std::string kCost(8, '\0');
    PutAt(kCost, RvTextField::COST_TYPE, uint8_t(1));
    PutAt(kCost, RvTextField::COST_VALUE, MAX_DURABILITY_COST);
    if (kRepair.kItems.size() > 1)
        kRepair.kItems[1].push_back(kCost);
    kRecords.push_back(std::move(kRepair));
    // The enchanting skill: cast on its user, taught by the enchanting expert (the first of its class list, the
    // skill list's page) and usable whatever the player's experts.
    for (const Enchanting& kEnchanting : ENCHANTINGS) {
        SampleRecord kEnchant = kWriter.MakeRecord(kEnchanting.iSkill);
        PutAt(kEnchant.kBytes, RvSkillField::CLASS, ANY_EXPERT_CLASS);
        PutAt(kEnchant.kBytes, RvSkillField::PASSIVE, uint8_t(1));
        PutAt(kEnchant.kBytes, RvSkillField::KIND, uint8_t(1));
        PutAt(kEnchant.kBytes, RvSkillField::TARGET_TYPE, int8_t(1));
        if (!kEnchant.kItems.empty())
            kEnchant.kItems[0].push_back(std::string(reinterpret_cast<const char*>(&ENCHANT_EXPERT), 4));
        kRecords.push_back(std::move(kEnchant));
    }
    return true;
}

bool SkillNames(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const auto& [iSkill, pcName] :
         {std::pair{PRODUCTION_SKILL, PRODUCTION_SKILL_NAME}, std::pair{RECIPE_SKILL, RECIPE_SKILL_NAME},
          std::pair{RECONSTRUCT_SKILL, RECONSTRUCT_SKILL_NAME}, std::pair{RESOLVE_SKILL, RESOLVE_SKILL_NAME},
          std::pair{MAX_DURABILITY_SKILL, MAX_DURABILITY_SKILL_NAME}, std::pair{ENCHANT_SKILL, ENCHANT_SKILL_NAME},
          std::pair{ARMOUR_ENCHANT_SKILL, ARMOUR_ENCHANT_SKILL_NAME}}) {
        SampleRecord kRecord = kWriter.MakeRecord(iSkill);
        if (RvTextField::CSKILL_NAME + std::strlen(pcName) < kRecord.kBytes.size())
            std::memcpy(&kRecord.kBytes[RvTextField::CSKILL_NAME], pcName, std::strlen(pcName));
        // (The skill list shows the enchanting skills by their icons.)
        if (iSkill == ENCHANT_SKILL)
            PutAt(kRecord.kBytes, RvCSkillField::ICON, ENCHANT_SKILL_ICON);
        if (iSkill == ARMOUR_ENCHANT_SKILL)
            PutAt(kRecord.kBytes, RvCSkillField::ICON, ARMOUR_ENCHANT_SKILL_ICON);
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

// The modifications by their material (the record's id), with the effect they put in, the slot they rewrite and
// their rates; the effects' item filter, series and level, and their names and grades; the reconstruction
// stone's factor for each effect.
bool ModificationRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const Modification& kModification : MODIFICATIONS) {
        SampleRecord kRecord = kWriter.MakeRecord(kModification.iMaterial);
        for (size_t i = 0; i < 4; ++i)
            PutAt(kRecord.kBytes, RvCraftingField::MODIFICATION_CHANCES + 2 * i, kModification.asRates[i]);
        PutAt(kRecord.kBytes, size_t(12), kModification.iMaterial);
        PutAt(kRecord.kBytes, RvCraftingField::MODIFICATION_EFFECT, kModification.ucEffect);
        PutAt(kRecord.kBytes, RvModificationField::LEVEL, kModification.ucSlot);
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

bool ModifiedEffectRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const ModifiedEffect& kEffect : MODIFIED_EFFECTS) {
        SampleRecord kRecord = kWriter.MakeRecord(kEffect.ucId);
        PutAt(kRecord.kBytes, RvCraftingField::EFFECT_CLASS, kEffect.cItemFilter);
        PutAt(kRecord.kBytes, RvCraftingField::EFFECT_GROUP, kEffect.ucSeries);
        PutAt(kRecord.kBytes, RvCraftingField::EFFECT_STAGE, kEffect.cLevel);
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

bool ModifiedEffectTexts(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const ModifiedEffect& kEffect : MODIFIED_EFFECTS) {
        SampleRecord kRecord = kWriter.MakeRecord(kEffect.ucId);
        PutAt(kRecord.kBytes, size_t(1), kEffect.ucGrade);
        std::memcpy(&kRecord.kBytes[RvModificationField::EFFECT_NAME], kEffect.pcName, std::strlen(kEffect.pcName));
        std::memcpy(&kRecord.kBytes[RvModificationField::EFFECT_TEXT], kEffect.pcDescription,
                    std::strlen(kEffect.pcDescription));
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

bool ModificationTriggerRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const ModifiedEffect& kEffect : MODIFIED_EFFECTS) {
        SampleRecord kRecord = kWriter.MakeRecord(kEffect.ucId);
        PutAt(kRecord.kBytes, RvCraftingField::TRIGGER_PERCENTAGES, kEffect.usFirstToolPercent);
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

// What an item breaks down into (the record's second word is the item, its third byte a kind, 0: by the item only),
// eight outputs of {material, count, factor} from byte 12.
bool ResolutionRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const Resolution& kResolution : RESOLUTIONS) {
        SampleRecord kRecord = kWriter.MakeRecord(kResolution.iItem);
        PutAt(kRecord.kBytes, size_t(4), kResolution.iItem);
        for (size_t i = 0; i < std::size(kResolution.akOutputs); ++i) {
            const size_t stAt = RvCraftingField::DISASSEMBLY_OUTPUTS + i * RvCraftingField::DISASSEMBLY_OUTPUT_SIZE;
            PutAt(kRecord.kBytes, stAt, static_cast<uint32_t>(kResolution.akOutputs[i].iMaterial));
            PutAt(kRecord.kBytes, stAt + 4, kResolution.akOutputs[i].usCount);
            PutAt(kRecord.kBytes, stAt + 6, kResolution.akOutputs[i].sFactor);
        }
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

// Each material's rate by resolution tool (the first tool's at byte 4).
bool ResolutionRateRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const ResolutionRate& kRate : RESOLUTION_RATES) {
        SampleRecord kRecord = kWriter.MakeRecord(kRate.iMaterial);
        PutAt(kRecord.kBytes, RvCraftingField::TRIGGER_PERCENTAGES, kRate.usFirstToolRate);
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

// The enchantments the fire stone and the ward stone put in (the record's item), by their ids: the half of their
// kind with its name, value, effect and the equipment it goes on.
bool EnchantRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    struct Half
    {
        int16_t sId;
        int32_t iStone;
        uint8_t ucKind;
        const char* pcName;
        uint8_t ucValue;
        const char* pcEffect;
        uint16_t usMask;
    };
    for (const Half& kHalf :
         {Half{ENCHANT_ID, ENCHANT_STONE, ENCHANT_USABLE_KIND, ENCHANT_NAME, ENCHANT_VALUE, ENCHANT_EFFECT,
               ENCHANT_WEAPON_MASK},
          Half{ARMOUR_ENCHANT_ID, ARMOUR_ENCHANT_STONE, ARMOUR_ENCHANT_USABLE_KIND, ARMOUR_ENCHANT_NAME,
               ARMOUR_ENCHANT_VALUE, ARMOUR_ENCHANT_EFFECT, ARMOUR_ENCHANT_BODY_MASK}}) {
        SampleRecord kRecord = kWriter.MakeRecord(kHalf.sId);
        std::string& kBytes = kRecord.kBytes;
        PutAt(kBytes, size_t(8), kHalf.iStone);
        PutAt(kBytes, RvEnchantField::KIND, kHalf.ucKind);
        const size_t stHalf = RvEnchantField::HALF[kHalf.ucKind == 2 ? 1 : 0];
        std::memcpy(&kBytes[stHalf + RvEnchantField::HALF_NAME], kHalf.pcName, std::strlen(kHalf.pcName));
        PutAt(kBytes, stHalf + RvEnchantField::HALF_GRADE, kHalf.ucValue);
        std::memcpy(&kBytes[stHalf + RvEnchantField::HALF_EFFECT], kHalf.pcEffect, std::strlen(kHalf.pcEffect));
        PutAt(kBytes, stHalf + RvEnchantField::HALF_EQUIP_MASK, kHalf.usMask);
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

// A plate of the enchant window: a gradient in its frame, with its caption when one is given.
TalveriThemeImage EnchantPlate(int iWidth, int iHeight, uint32_t uiTop, uint32_t uiBottom, uint32_t uiEdge,
                               const char* pcCaption = nullptr)
{
    TalveriThemeImage kImage(iWidth, iHeight);
    kImage.Gradient(0, 0, iWidth - 1, iHeight - 1, uiTop, uiBottom);
    kImage.Outline(0, 0, iWidth - 1, iHeight - 1, uiEdge);
    if (pcCaption)
        SamplePicture::DrawCentredText(kImage, 0, 0, iWidth - 1, iHeight - 1, pcCaption, iHeight * 3 / 4, 0xFFF0F0F0u);
    return kImage;
}

// The reconstruction's one catalyst, by its item id.
bool ModificationCatalystRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    kRecords.push_back(kWriter.MakeRecord(RECONSTRUCT_CATALYST));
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
        !SetTableRecords("TankData.bin", TankRecords, kError) ||
        !SetTableRecords("ModificationData.bin", ModificationRecords, kError) ||
        !SetTableRecords("ModifiedEffectData.bin", ModifiedEffectRecords, kError) ||
        !SetTableRecords("CModifiedEffectData.bin", ModifiedEffectTexts, kError) ||
        !SetTableRecords("ModificationTriggerData.bin", ModificationTriggerRecords, kError) ||
        !SetTableRecords("ModificationCatalystData.bin", ModificationCatalystRecords, kError) ||
        !SetTableRecords("DisassemblyData.bin", ResolutionRecords, kError) ||
        !SetTableRecords("DisassemblyTriggerData.bin", ResolutionRateRecords, kError) ||
        !SetTableRecords("EnchantData.bin", EnchantRecords, kError))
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
        {10212, "その他"}, // category 2: coins, materials, tickets, bags
        {10301, "剣"},
        {10310, "鎧"},
        {10430, "仲魔エンチャント"},
        {10431, ENCHANT_SKILL_NAME},
        {10432, ARMOUR_ENCHANT_SKILL_NAME},
        {10433, PRODUCTION_SKILL_NAME},
        {10434, RECONSTRUCT_SKILL_NAME},
        {26190, "%sをいくつ取り出しますか？"},
        {23038, "%s：%s（%s・スロット%d）"},
        {33010, "武器"},
        {33011, "防具"},
        {33012, "武器・防具"},
        {33013, "すべて"},
        {33016, "今は再構成できません。"},
        {33017, "再構成できない組み合わせです。"},
        {33018, "再構成できませんでした。"},
        {33019, " → "},
        {26191, "取り出せませんでした。"},
        {33020, "%sを分解しますか？"},
        {33021, "%sを分解しますか？\nタンクに入りきらない素材があります。"},
        {33022, "分解できませんでした。"},
        {33023, "分解できないアイテムです。"},
        {33024, "今は分解できません。"},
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
        {62000, "やり直す"},
        {62001, "やめる"},
        {62002, "再構成する"},
        {62100, "スロット"},
        {62101, "効果"},
        {62102, "状態"},
        {62103, "アイテム再構成"},
        {62104, "右の一覧から再構成する装備品を選んでください。"},
        {62105, "使う石"},
        {62106, "エンチャント1"},
        {62107, "エンチャント2"},
        {62108, "装備品"},
        {62109, "改造スロット"},
        {62110, "成功率"},
        {62111, "改造スロット"},
        {63000, "再構成する"},
        {63001, "戻る"},
        {63100, "次の内容で再構成します。"},
        {63101, "成功率"},
        {63102, "触媒"},
        {63103, "失敗すると素材は失われます。"},
        {63104, "再構成の確認"},
        {63105, "スロット%d"},
        {63106, "使わない"},
        {63107, "触媒を使いません。"},
        {63108, "を使います。"},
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
    // Reconstruction's outcomes and refusals.
    AddSystemText(968, "今は再構成できません。");
    AddSystemText(969, "再構成できる装備品がありません。");
    AddSystemText(970, "再構成に使える素材がありません。");
    AddSystemText(975, "再構成に成功しました。");
    AddSystemText(976, "再構成に失敗しました。");
    AddSystemText(977, "再構成に失敗しましたが、装備品は無事でした。");
    AddSystemText(978, "再構成に成功し、効果が強まりました。");
    // The reconstruction window's execute button (four faces one above the other: normal, hover, pressed,
    // disabled), its slot markers and grade atlas.
    TalveriThemeImage kExecute(100, 4 * 24);
    for (int i = 0; i < 4; ++i) {
        static const uint32_t auiFaces[4] = {0xFF3A6A88u, 0xFF4A86AAu, 0xFF2A4A60u, 0xFF505050u};
        kExecute.Gradient(0, 24 * i, 99, 24 * i + 23, auiFaces[i], TalveriThemeImage::Scale(auiFaces[i], 160));
        kExecute.Outline(0, 24 * i, 99, 24 * i + 23, 0xFF8AA0B0u);
    }
    AddPicture(62075, kExecute);
    TalveriThemeImage kAtlas(192, 16);
    kAtlas.Gradient(0, 0, 191, 15, 0xFF304858u, 0xFF182430u);
    AddPicture(62477, kAtlas);
    TalveriThemeImage kMarker(16, 16);
    kMarker.Gradient(0, 0, 15, 15, 0xFFE0C040u, 0xFFA08020u);
    AddPicture(62478, kMarker);
    AddSystemText(1104, "%sを取り出せませんでした。");
    // The gathering game: its band's main panel (light, so that the colour kind's colour tints it) and side panel,
    // the track, the stop button (four faces one above the other: normal, hover, pressed, disabled), the marker,
    // the result panel's end and middle, the result texts and the notices.
    const auto Panel = [](int iWidth, int iHeight, uint32_t uiTop, uint32_t uiBottom, uint32_t uiEdge) {
        TalveriThemeImage kImage(iWidth, iHeight);
        kImage.Gradient(0, 0, iWidth - 1, iHeight - 1, uiTop, uiBottom);
        kImage.Outline(0, 0, iWidth - 1, iHeight - 1, uiEdge);
        return kImage;
    };
    AddPicture(62461, Panel(640, 110, 0xE0F0F0F0u, 0xE0B0B0B0u, 0xFFFFFFFFu));
    AddPicture(62462, Panel(160, 60, 0xE0283C48u, 0xE0141E26u, 0xFF8AA0B0u));
    AddPicture(62463, Panel(620, 64, 0xFF101820u, 0xFF0A1016u, 0xFF8AA0B0u));
    TalveriThemeImage kStop(37, 4 * 37);
    for (int i = 0; i < 4; ++i) {
        static const uint32_t auiFaces[4] = {0xFFC04040u, 0xFFE06060u, 0xFF902020u, 0xFF606060u};
        kStop.Gradient(0, 37 * i, 36, 37 * i + 36, auiFaces[i], TalveriThemeImage::Scale(auiFaces[i], 160));
        kStop.Outline(0, 37 * i, 36, 37 * i + 36, 0xFF8AA0B0u);
    }
    AddPicture(62464, kStop);
    AddPicture(62465, Panel(10, 40, 0xFFF0F0F0u, 0xFFC0C0C0u, 0xFF606060u));
    AddPicture(62466, Panel(64, 48, 0xD0304858u, 0xD0182430u, 0xFF8AA0B0u));
    AddPicture(62467, Panel(16, 48, 0xD0304858u, 0xD0182430u, 0xD0304858u));
    AddGfcText(33100, "採取成功！");
    AddGfcText(33101, "採取失敗…");
    AddSystemText(960, "採取しました。");
    AddSystemText(961, "採取に失敗しました。");
    AddSystemText(962, "今は採取できません。");
    AddSystemText(963, "ほかの人が採取しています。");
    AddSystemText(964, "所持品がいっぱいです。");
    // Resolution: its windows' texts and its notices.
    const std::pair<int32_t, const char*> akResolutionTexts[] = {
        {59000, "分解する"}, {59001, "やめる"},   {59002, "アイテム分解"},      {59003, "分解の結果"},
        {59004, "使う道具"}, {59005, "%d個入手"}, {59006, "<R:1>を分解しました（<R:2>回）"},
    };
    for (const auto& kText : akResolutionTexts)
        AddGfcText(kText.first, kText.second);
    AddSystemText(965, "今は分解できません。");
    AddSystemText(966, "分解できるアイテムがありません。");
    AddSystemText(971, "%sを分解しました。（%d回）");
    AddSystemText(972, "分解しましたが、素材は得られませんでした。");
    // The maximum-durability repair: its window's texts, its question and its notices.
    const std::pair<int32_t, const char*> akRepairTexts[] = {
        {65000, "やめる"},        {65001, "修復する"},        {65100, "最大耐久度の修復"},
        {65101, "消費：%d / %d"}, {65102, "消費：%d"},        {65103, "最大耐久度 %d / %d"},
    };
    for (const auto& kText : akRepairTexts)
        AddGfcText(kText.first, kText.second);
    AddClientText(31020, "%sの最大耐久度を%sで元に戻しますか？");
    AddClientText(31021, "%sの最大耐久度を元に戻しますか？");
    AddSystemText(724, "%sの最大耐久度が%d回復しました。");
    AddSystemText(725, "%sの最大耐久度は変わりませんでした。");
    AddSystemText(726, "%sの最大耐久度が%d下がりました。");
    AddSystemText(727, "%sの最大耐久度がなくなりました。");
    BuildEnchantTexts();
    return true;
}

// Enchanting: the skill list's page (the expert's name) and the skill's icon, the enchant window's texts, balloon
// helps and pictures, the enchanting's chat texts and its notices.
void SampleGameWriter::BuildEnchantTexts()
{
    using namespace sample_craft_writer;
    AddClientText(10070 + ENCHANT_EXPERT, ENCHANT_EXPERT_NAME);
    // The bronze sword's kind (the first weapon type).
    AddClientText(10197 + ONE_HANDED_SWORD_KIND, "片手剣");
    AddClientText(10197 + BODY_ARMOUR_KIND, "胴");
    for (const auto& [usIcon, uiTop, uiBottom, pcGlyph] :
         {std::tuple{ENCHANT_SKILL_ICON, 0xFFC05020u, 0xFF702010u, "付"},
          std::tuple{ARMOUR_ENCHANT_SKILL_ICON, 0xFF3060B0u, 0xFF183060u, "護"}}) {
        TalveriThemeImage kIcon(32, 32, 0x00000000u);
        kIcon.Gradient(1, 1, 30, 30, uiTop, uiBottom);
        kIcon.Outline(1, 1, 30, 30, 0xFFE0A060u);
        SamplePicture::DrawCentredText(kIcon, 0, 0, 31, 31, pcGlyph, 20, 0xFFF4F0E0u);
        AddIcon(SKILL_ICONS, usIcon, kIcon);
    }
    const std::pair<int32_t, const char*> akClientTexts[] = {
        {26070, "そのアイテムは差し出せません。"},
        {26071, "そのアイテムは仲魔のエンチャントに使えません。"},
        {26072, "そのアイテムにはエンチャントできません。"},
        {26073, "先にエンチャントに使う魔石を入れてください。"},
        {26074, "そのアイテムは補助に使えません。"},
        {26075, "今は%sを使えません。"},
        {26076, "所持品がいっぱいです。"},
        {26077, "%sに失敗しました。"},
        {26078, "%s +%d"},
        {26079, "エンチャント1"},
        {26080, "エンチャント2"},
    };
    for (const auto& kText : akClientTexts)
        AddClientText(kText.first, kText.second);
    const std::pair<int32_t, const char*> akGfcTexts[] = {
        {43000, "やめる"},
        {43001, "決定"},
        {43100, "仲魔エンチャント"},
        {43101, ARMOUR_ENCHANT_SKILL_NAME},
        {43102, ENCHANT_SKILL_NAME},
        {43103, "%sに使う品を選ぶ"},
        {43104, "%sを実行できます。"},
        {43105, "結果を選んでください。"},
        {43106, "相手の決定を待っています。"},
        {43107, "%sを確かめて決定"},
        {43108, "相手が決定しました。"},
        {43109, "相手の了承を待っています。"},
        {43110, "報酬1"},
        {43111, "報酬2"},
        {43112, "報酬3"},
        {43113, "仲魔に込める品を選んでください。"},
        {43114, "魔石と防具を選んでください。"},
        {43115, "魔石と武器を選んでください。"},
        {43116, "仲魔エンチャントの依頼"},
        {43117, "報酬"},
        {43118, "防具エンチャントの依頼"},
        {43119, "報酬"},
        {43120, "武器エンチャントの依頼"},
        {43121, "報酬"},
        {43122, "仲魔エンチャントの引き受け"},
        {43123, "相手の報酬"},
        {43124, "防具エンチャントの引き受け"},
        {43125, "相手の報酬"},
        {43126, "武器エンチャントの引き受け"},
        {43127, "相手の報酬"},
        {43128, "成功率"},
    };
    for (const auto& kText : akGfcTexts)
        AddGfcText(kText.first, kText.second);
    // The empty slots' balloon helps: the devil's enchanting (its item and its result), the armour's and the
    // weapon's (stone, equipment, the two results and the auxiliary item).
    const std::pair<int32_t, const char*> akHelpTexts[] = {
        {1501, "仲魔に込めるアイテム"}, {1502, "エンチャントの結果"},
        {1601, "エンチャントに使う魔石"}, {1602, "エンチャントする防具"}, {1603, "結果1"}, {1604, "結果2"},
        {1605, "補助のアイテム"},
        {1701, "エンチャントに使う魔石"}, {1702, "エンチャントする武器"}, {1703, "結果1"}, {1704, "結果2"},
        {1705, "補助のアイテム"},
    };
    for (const auto& kText : akHelpTexts)
        AddHelpText(kText.first, kText.second);
    const std::pair<int32_t, const char*> akNotices[] = {
        {871, "仲魔を連れていません。"},
        {872, "仲魔エンチャントに成功しました。"},
        {873, "仲魔エンチャントに失敗しました。"},
        {874, "防具エンチャントに成功しました。"},
        {875, "防具エンチャントに失敗しました。"},
        {876, "武器エンチャントに成功しました。"},
        {877, "武器エンチャントに失敗しました。"},
        {878, "%sさんに%sを頼みました。"},
        {880, "今は%sを使えません。"},
        {881, "%sさんが%sを頼んでいます。"},
        {882, "%sをやめました。"},
        {884, "%sを断りました。"},
        {885, "相手が遠すぎます。"},
        {886, "相手は今応じられません。"},
        {887, "仲魔が動けないので%sを使えません。"},
        {888, "そのアイテムは差し出せません。"},
        {889, "エンチャントできませんでした。"},
        {890, "%sに使えないアイテムです。"},
        {891, "%sは今使えません。"},
    };
    for (const auto& kText : akNotices)
        AddSystemText(kText.first, kText.second);
    // The slot area's backgrounds and second backgrounds by column (the devil's, the armour's, the weapon's), the
    // filled slots' glows, the two results' glows, the auxiliary item's two, the slots' labels and the execute
    // button (four faces one above the other: normal, hover, pressed, disabled).
    const uint32_t auiColumns[3] = {0xFF3A3060u, 0xFF2A4A5Au, 0xFF5A2A20u};
    for (int i = 0; i < 3; ++i) {
        AddPicture(62362 + i, EnchantPlate(324, 150, auiColumns[i], TalveriThemeImage::Scale(auiColumns[i], 120),
                                           0xFF8AA0B0u));
        AddPicture(62365 + i, EnchantPlate(232, 40, TalveriThemeImage::Scale(auiColumns[i], 160), auiColumns[i],
                                           0xFF8AA0B0u));
    }
    for (int iImage : {62368, 62369, 62370, 62371, 62377, 62378, 62379, 62380})
        AddPicture(iImage, EnchantPlate(37, 37, 0x60F0C040u, 0x20F0C040u, 0xFFF0C040u));
    for (int iImage : {62372, 62373, 62374, 62375, 62376})
        AddPicture(iImage, EnchantPlate(60, 60, 0x50F0E080u, 0x10F0E080u, 0xFFF0E080u));
    const std::pair<int, const char*> akLabels[] = {{62382, "結果"}, {62383, "仲魔"}, {62384, "アイテム"},
                                                    {62385, "装備"}, {62386, "魔石"}, {62387, "補助"}};
    for (const auto& kLabel : akLabels)
        AddPicture(kLabel.first, EnchantPlate(37, 14, 0xFF24404Cu, 0xFF142630u, 0xFF5A7A9Au, kLabel.second));
    TalveriThemeImage kExecute(88, 4 * 28);
    for (int i = 0; i < 4; ++i) {
        static const uint32_t auiFaces[4] = {0xFFA04020u, 0xFFC06030u, 0xFF702810u, 0xFF505050u};
        kExecute.Gradient(0, 28 * i, 87, 28 * i + 27, auiFaces[i], TalveriThemeImage::Scale(auiFaces[i], 160));
        kExecute.Outline(0, 28 * i, 87, 28 * i + 27, 0xFFE0A060u);
        SamplePicture::DrawCentredText(kExecute, 0, 28 * i, 87, 28 * i + 27, "実行", 16, 0xFFF4F0E0u);
    }
    AddPicture(62381, kExecute);
}
