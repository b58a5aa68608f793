// The sample folder's records of the devils' analysis and compendium, that the sample server's devil area
// (SampleServer/SampleDevilArea.cpp) plays: the analysis window's texts and faces and the visitor's devil's further
// skill (the devils' families, races and types are the quest writer's texts). The ids are in SampleDevilWorld.h.

#include "client/sample/SampleGameWriter.h"

#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/sample/SampleDevilWorld.h"
#include "client/sample/SamplePicture.h"

#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace sample_devil_writer {

using namespace sample_devil;

constexpr uint32_t EDGE = 0xFF42CE53u;
constexpr uint32_t TEXT = 0xFFE8F4E8u;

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

// The analysis window's face: a dark green plate in its frame, a title strip with the caption, and the page's
// panels drawn where its controls stand (the equipment's grid or the skills' rows).
TalveriThemeImage AnalysisFace(const char* pcCaption, bool bDevil)
{
    TalveriThemeImage kImage(232, 277);
    kImage.Gradient(0, 0, 231, 276, 0xF0142A1Cu, 0xF00A140Eu);
    kImage.Outline(0, 0, 231, 276, EDGE);
    kImage.Gradient(1, 1, 230, 21, 0xFF24503Au, 0xFF143020u);
    SamplePicture::DrawText(kImage, 8, 16, pcCaption, 13, TEXT);
    if (bDevil) {
        kImage.Outline(13, 32, 46, 65, EDGE);
        for (int iRow = 0; iRow < 2; ++iRow)
            for (int iColumn = 0; iColumn < 4; ++iColumn)
                kImage.Outline(43 + 37 * iColumn, 188 + 37 * iRow, 76 + 37 * iColumn, 221 + 37 * iRow, EDGE);
    } else {
        for (int iRow = 0; iRow < 3; ++iRow)
            for (int iColumn = 0; iColumn < 5; ++iColumn)
                kImage.Outline(23 + 37 * iColumn, 126 + 37 * iRow, 56 + 37 * iColumn, 159 + 37 * iRow, EDGE);
    }
    return kImage;
}

// The partner button's icon: three 18-pixel rows (at rest, under the pointer, pressed).
TalveriThemeImage PartnerIcon()
{
    TalveriThemeImage kImage(18, 54, 0x00000000u);
    const uint32_t auiFaces[] = {0xFF2E6A48u, 0xFF42CE53u, 0xFF1E4A30u};
    for (int iRow = 0; iRow < 3; ++iRow) {
        kImage.Gradient(1, 18 * iRow + 1, 16, 18 * iRow + 16, auiFaces[iRow], 0xFF102018u);
        SamplePicture::DrawCentredText(kImage, 0, 18 * iRow, 17, 18 * iRow + 17, "話", 12, TEXT);
    }
    return kImage;
}

// A skill's icon: a diamond in the skill's colour with its mark.
TalveriThemeImage SkillIcon(uint32_t uiColour, const char* pcMark)
{
    TalveriThemeImage kIcon(32, 32, 0x00000000u);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (std::abs(2 * x - 31) + std::abs(2 * y - 31) <= 32)
                kIcon.Set(x, y, TalveriThemeImage::Scale(uiColour, 200 + (31 - y) * 4));
    SamplePicture::DrawCentredText(kIcon, 0, 0, 31, 31, pcMark, 18, 0xFFF4F0E0u);
    return kIcon;
}

// ---- the compendium's detail

constexpr uint32_t BOOK_EDGE = 0xFF59C1AFu;
constexpr uint32_t BOOK_TEXT = 0xFFE8F0F8u;

// A plate of the compendium's detail: a dark gradient in its frame, in rows of one height each (a button's looks:
// at rest, under the pointer, pressed or chosen), each row a shade lighter, with the mark when one is given.
TalveriThemeImage BookPlate(int iWidth, int iHeight, int iRows = 1, const char* pcMark = nullptr)
{
    TalveriThemeImage kImage(iWidth, iHeight * iRows);
    for (int iRow = 0; iRow < iRows; ++iRow) {
        const int iTop = iRow * iHeight;
        const uint32_t uiLift = static_cast<uint32_t>(iRow) * 0x00101010u;
        kImage.Gradient(0, iTop, iWidth - 1, iTop + iHeight - 1, 0xF0203644u + uiLift, 0xF0101C24u + uiLift);
        kImage.Outline(0, iTop, iWidth - 1, iTop + iHeight - 1, BOOK_EDGE);
        if (pcMark)
            SamplePicture::DrawCentredText(kImage, 0, iTop, iWidth - 1, iTop + iHeight - 1, pcMark, iHeight * 2 / 3,
                                           BOOK_TEXT);
    }
    return kImage;
}

// The motion buttons' face, light under their black captions: at rest, then chosen (a shade darker, in a bright
// frame).
TalveriThemeImage LightFace(int iWidth, int iHeight)
{
    TalveriThemeImage kImage(iWidth, iHeight * 2);
    kImage.Gradient(0, 0, iWidth - 1, iHeight - 1, 0xFFDCEEE8u, 0xFFA8C8C0u);
    kImage.Outline(0, 0, iWidth - 1, iHeight - 1, BOOK_EDGE);
    kImage.Gradient(0, iHeight, iWidth - 1, 2 * iHeight - 1, 0xFFB8E0D4u, 0xFF80B0A4u);
    kImage.Outline(0, iHeight, iWidth - 1, 2 * iHeight - 1, 0xFFF0FFF8u);
    kImage.Outline(1, iHeight + 1, iWidth - 2, 2 * iHeight - 2, BOOK_EDGE);
    return kImage;
}

// A column's sort button: its descending look (the window's order flag 0) on the left, its ascending one on the
// right, each in three rows (at rest, the column sorted by, pressed).
TalveriThemeImage SortButton()
{
    TalveriThemeImage kImage(82, 39, 0x00000000u);
    for (int iColumn = 0; iColumn < 2; ++iColumn) {
        const TalveriThemeImage kFace = BookPlate(41, 13, 3, iColumn == 0 ? "▼" : "▲");
        for (int y = 0; y < 39; ++y)
            for (int x = 0; x < 41; ++x)
                kImage.Set(41 * iColumn + x, y, kFace.Pixel(x, y));
        kImage.Outline(41 * iColumn, 13, 41 * iColumn + 40, 25, 0xFFF0FFF8u);
    }
    return kImage;
}

// A thin line of the tab panel between two tabs.
TalveriThemeImage TabLine()
{
    TalveriThemeImage kImage(2, 20);
    kImage.Gradient(0, 0, 1, 19, BOOK_EDGE, 0x6059C1AFu);
    return kImage;
}

// The chosen tab's overlay (two rows of 28: under the pointer, chosen): a bright band at its foot.
TalveriThemeImage TabOverlay()
{
    TalveriThemeImage kImage(83, 56, 0x00000000u);
    for (int iRow = 0; iRow < 2; ++iRow) {
        kImage.Gradient(2, 28 * iRow + 22, 80, 28 * iRow + 26, 0x8059C1AFu, 0xFF59C1AFu);
        kImage.Outline(0, 28 * iRow, 82, 28 * iRow + 27, iRow == 0 ? 0x8059C1AFu : BOOK_EDGE);
    }
    return kImage;
}

} // namespace sample_devil_writer

bool SampleGameWriter::BuildDevil(std::string& kError)
{
    using namespace sample_devil_writer;

    // The field devil's poison claw: an active skill of no expert's, on one target.
    if (!AddTableRecords(
            "SkillData.bin",
            [](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                SampleRecord kRecord = kWriter.MakeRecord(POISON_CLAW_SKILL);
                Put(kRecord.kBytes, RvSkillField::PASSIVE, uint8_t{1});
                Put(kRecord.kBytes, RvSkillField::NEEDS_TARGET, uint8_t{1});
                Put(kRecord.kBytes, RvSkillField::GROUP, POISON_CLAW_SKILL);
                Put(kRecord.kBytes, RvSkillField::RANGE, sample_battle::MELEE_RANGE);
                kRecords.push_back(std::move(kRecord));
                return true;
            },
            kError) ||
        !AddTableRecords(
            "CSkillData.bin",
            [](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                SampleRecord kRecord = kWriter.MakeRecord(POISON_CLAW_SKILL);
                PutText(kRecord.kBytes, RvCSkillField::NAME, POISON_CLAW_NAME);
                PutText(kRecord.kBytes, RvTextField::CSKILL_DESCRIPTION, POISON_CLAW_DESCRIPTION);
                Put(kRecord.kBytes, RvCSkillField::ICON, POISON_CLAW_ICON);
                kRecords.push_back(std::move(kRecord));
                return true;
            },
            kError))
        return false;
    AddPicture(POISON_CLAW_ICON, SkillIcon(0xFF6A3A8Au, "毒"));
    // The contract's skill: an item skill cast on its user, of the registration's function, and its name; what the
    // player is told when its use is refused (no compendium, no partner out, the partner down, the devil registered
    // already, an item that binds another devil, a devil no contract binds).
    if (!AddTableRecords(
            "SkillData.bin",
            [](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                SampleRecord kRecord = kWriter.MakeRecord(SampleItemWorld::CONTRACT_SKILL);
                Put(kRecord.kBytes, RvSkillField::CLASS, uint8_t{2});
                Put(kRecord.kBytes, RvSkillField::PASSIVE, uint8_t{1});
                Put(kRecord.kBytes, RvSkillField::KIND, uint8_t{1});
                Put(kRecord.kBytes, RvSkillField::TARGET_TYPE, int8_t{1});
                Put(kRecord.kBytes, RvSkillField::FUNCTION_CODE, uint16_t{310});
                kRecords.push_back(std::move(kRecord));
                return true;
            },
            kError) ||
        !AddTableRecords(
            "CSkillData.bin",
            [](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                SampleRecord kRecord = kWriter.MakeRecord(SampleItemWorld::CONTRACT_SKILL);
                PutText(kRecord.kBytes, RvCSkillField::NAME, CONTRACT_SKILL_NAME);
                kRecords.push_back(std::move(kRecord));
                return true;
            },
            kError))
        return false;
    const Texts kContractTexts = {
        {980, "悪魔全書を持っていません。"},
        {981, "仲魔を召喚していません。"},
        {982, "倒れている仲魔は登録できません。"},
        {983, "その仲魔はすでに登録されています。"},
        {984, "この書では召喚中の仲魔を登録できません。"},
        {985, "この仲魔は契約で登録できません。"},
    };
    for (const auto& kText : kContractTexts)
        AddSystemText(kText.first, kText.second);

    // The analysis window: its two faces, the partner button's icon, its headings and the values it names.
    AddPicture(62330, AnalysisFace("アナライズ", false));
    AddPicture(62331, AnalysisFace("アナライズ", true));
    AddPicture(62332, PartnerIcon());
    const Texts kAnalysisTexts = {
        {20100, "男性"},     {20101, "女性"}, {20102, "LAW"},  {20103, "NEUTRAL"}, {20104, "CHAOS"},
        {20105, "名前"},     {20106, "Lv"},   {20107, "性別"}, {20108, "属性"},    {20109, "HP"},
        {20110, "MP"},       {20111, "種族"}, {20112, "召喚"}, {20113, "タイプ"},  {20127, "クエスト"},
    };
    for (const auto& kText : kAnalysisTexts)
        AddGfcText(kText.first, kText.second);
    // An equipment slot's balloon: the line of the item's sockets (filled of all), or that it has none, and the
    // mark between a heading and its value.
    AddClientText(26000, "改造スロット");
    AddClientText(26001, "改造スロットなし");
    AddClientText(1, "：");
    // The item detail of a worn item (the analysis opens it on an equipment slot): its rows' headings, the two
    // enchantments' and the five sockets', and what an open or closed enchantment and an empty socket show.
    AddGfcText(20117, "エンチャント1");
    AddGfcText(20118, "エンチャント2");
    for (int i = 0; i < 5; ++i)
        AddGfcText(20119 + i, "改造スロット" + std::to_string(i + 1));
    AddGfcText(20124, "空き");
    AddGfcText(20125, "なし");
    AddGfcText(20126, "空き");
    // The unit menu's entries beside the social ones (the menu's entry n shows text 50000 + n): the trade request,
    // follow and analyse.
    AddGfcText(50004, "トレードを申し込む");
    AddGfcText(50010, "ついていく");
    AddGfcText(50011, "分析");


    // The compendium's detail: the description's frame, the data sheet's sections (the section titles, the
    // figures, the three boxes, the parameters, the skill slots, the resistances, the further skills), the variant
    // buttons, the motion and camera buttons, the tab panel's lines and overlay, and the detail bar's previous and
    // next buttons.
    AddPicture(62349, BookPlate(659, 381));
    AddPicture(62350, BookPlate(280, 18));
    AddPicture(62351, BookPlate(290, 88));
    AddPicture(62352, BookPlate(124, 20));
    AddPicture(62353, BookPlate(200, 194));
    AddPicture(62354, BookPlate(34, 34));
    AddPicture(62355, BookPlate(360, 170));
    AddPicture(62356, BookPlate(258, 86));
    // (The buttons show the row of their state: at rest, then pressed; the title bar's also under the pointer.)
    AddPicture(62358, BookPlate(22, 27, 2, "◀"));
    AddPicture(62359, BookPlate(22, 27, 2, "▶"));
    AddPicture(62344, LightFace(72, 23));
    AddPicture(62345, BookPlate(46, 14, 2, "↺"));
    AddPicture(62341, TabLine());
    AddPicture(62342, TabLine());
    AddPicture(62357, TabOverlay());
    AddPicture(62347, BookPlate(94, 25, 2));
    AddPicture(62348, BookPlate(94, 25, 2));
    AddPicture(62346, BookPlate(94, 25, 2));
    AddPicture(62339, BookPlate(24, 24, 3, "－"));
    AddPicture(62340, BookPlate(24, 24, 3, "×"));
    AddPicture(62343, SortButton());
    // The angel's second look: its own devil record (the angel's figures, a higher level, a further skill) and its
    // compendium record after the others, numbered after the last.
    if (!AddTableRecords(
            "DevilData.bin",
            [](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                SampleRecord kRecord = kWriter.MakeRecord(ANGEL_VARIANT_ID);
                PutText(kRecord.kBytes, RvDevilField::NAME, ANGEL_VARIANT_NAME);
                Put(kRecord.kBytes, RvDevilField::SIZE, uint32_t{sample_battle::WILD_DEVIL_SIZE});
                Put(kRecord.kBytes, RvDevilField::MODEL_ID, sample_battle::ANGEL_DEVIL_MODEL);
                Put(kRecord.kBytes, RvDevilField::TYPE, uint8_t{6});
                Put(kRecord.kBytes, RvDevilField::BASE_LEVEL, static_cast<uint8_t>(ANGEL_VARIANT_LEVEL));
                Put(kRecord.kBytes, RvDevilField::SUMMON_FACTOR, uint8_t{2});
                Put(kRecord.kBytes, RvDevilField::RACE, uint8_t{2});
                Put(kRecord.kBytes, RvDevilField::FAMILY, uint8_t{3});
                Put(kRecord.kBytes, RvDevilField::AI_TYPE, sample_battle::PARTNER_AI_TYPE);
                Put(kRecord.kBytes, RvDevilField::BASE_ID, sample_battle::ANGEL_DEVIL_ID);
                const int16_t asBase[6] = {7, 9, 10, 7, 8, 7};
                for (size_t i = 0; i < std::size(asBase); ++i)
                    Put(kRecord.kBytes, RvDevilField::BASE_PARAMS + 2 * i, asBase[i]);
                for (int i = 0; i < RvDevilField::SKILL_COUNT; ++i)
                    Put(kRecord.kBytes, RvDevilField::SKILLS + 4 * i, i < 2 ? VISITOR_DEVIL_SKILLS[i] : int32_t{-1});
                kRecords.push_back(std::move(kRecord));
                return true;
            },
            kError) ||
        !AddTableRecords(
            "DevilBookData.bin",
            [](const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&) {
                SampleRecord kRecord = kWriter.MakeRecord(ANGEL_VARIANT_ID);
                Put(kRecord.kBytes, RvDevilBookField::FLAG_INDEX, static_cast<uint32_t>(ANGEL_VARIANT_ID));
                Put(kRecord.kBytes, RvDevilBookField::BASE_DEVIL_ID,
                    static_cast<uint32_t>(sample_battle::ANGEL_DEVIL_ID));
                Put(kRecord.kBytes, RvDevilBookField::BOOK_NUMBER, uint16_t{6});
                Put(kRecord.kBytes, RvDevilBookField::LISTED, uint8_t{1});
                kRecords.push_back(std::move(kRecord));
                return true;
            },
            kError))
        return false;
    // The partner detail's question before a skill from its lists goes into a slot: the new skill's line, and before
    // it, where the slot holds one, the skill it replaces.
    AddClientText(21007, "%sをセットしますか？");
    AddClientText(21008, "セット中の%sは外れます。");
    // What the player is told of a devil the server registers.
    AddSystemText(986, "%sを悪魔全書に登録しました。");
    // A resistance's word by its kind (its code's low digits; the strong forms for the codes from 1000)
    // and, for any other code, by the sign of its value.
    const Texts kResistances = {
        {10460, "弱"}, {10461, "大弱"}, {10462, "耐"}, {10463, "大耐"}, {10464, "無"},
        {10465, "反"}, {10466, "強"},   {10467, "脆"}, {10468, "－"},
    };
    for (const auto& kText : kResistances)
        AddClientText(kText.first, kText.second);
    // Each devil's description on the detail's first page, by its devil id.
    const std::pair<int32_t, const char*> akDescriptions[] = {
        {sample_battle::WILD_DEVIL_ID, "平原に棲む犬頭の小鬼。群れで旅人を襲う。"},
        {sample_battle::PARTNER_DEVIL_ID, "二本足で歩く猫の妖精。気まぐれだが義理堅い。"},
        {sample_battle::ANGEL_DEVIL_ID, "神に仕える下位の天使。白い翼で人々を守る。"},
        {sample_battle::SPRITE_DEVIL_ID, "森の木漏れ日に宿る小さな精霊。"},
        {sample_battle::FUSED_DEVIL_ID, "妖精たちを束ねる女王。魔力に長ける。"},
    };
    for (const auto& kText : akDescriptions)
        AddServerText("CMessageData_DevilBook.bin", kText.first, kText.second);
    return true;
}
