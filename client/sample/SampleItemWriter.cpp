// What the sample folder holds for items and commerce: the bag, equipment, shops, storage, crafting, trade, the
// trade boards and the bazaar: the tables' records, the texts and the pictures the sample server's matching area
// (SampleServer/SampleItemArea.cpp) sends the player into. Both take the items and shops from SampleItemWorld.h.

#include "client/sample/SampleGameWriter.h"

#include "client/data/RvCIconDataTable.h"
#include "client/data/RvWorldTables.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfoUpdateTaskRecords.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/sample/SampleBattleWorld.h"
#include "client/sample/SampleCraftWorld.h"
#include "client/sample/SampleItemWorld.h"
#include "client/sample/SamplePicture.h"
#include "client/sample/SampleTableWriter.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace sample_item_writer {

using namespace SampleItemWorld;

constexpr uint8_t ANY_GENDER = 2;
constexpr uint32_t ICON_TEXT = 0xFFE8F0F8u;

template <class T> void PutAt(std::string& kRecord, size_t stOffset, T tValue)
{
    if (stOffset + sizeof(T) <= kRecord.size())
        std::memcpy(kRecord.data() + stOffset, &tValue, sizeof(T));
}

void PutTextAt(std::string& kRecord, size_t stOffset, size_t stCapacity, const char* pcText)
{
    const size_t stLength = std::min(std::strlen(pcText), stCapacity - 1);
    if (stOffset + stLength < kRecord.size())
        std::memcpy(kRecord.data() + stOffset, pcText, stLength);
}

// An icon-text record: the id in its first two bytes, the text from byte 4.
SampleRecord IconText(const SampleTableWriter& kWriter, uint16_t usId, const std::string& kText)
{
    SampleRecord kRecord = kWriter.MakeRecord(0);
    PutAt(kRecord.kBytes, 0, usId);
    PutTextAt(kRecord.kBytes, RvCIconDataRecord::TEXT_OFFSET, kRecord.kBytes.size() - RvCIconDataRecord::TEXT_OFFSET,
              kText.c_str());
    return kRecord;
}

// Each item's look: a colour and the one character its pictures show.
struct Look
{
    int32_t iItem;
    uint32_t uiColour;
    const char* pcMark;
};
constexpr Look LOOKS[] = {
    {MONEY, 0xFF6A7480u, "銀"},          {SECOND_MONEY, 0xFF8A7020u, "金"}, {SHORT_SWORD, 0xFF3A5A8Au, "剣"},
    {LEATHER_ARMOUR, 0xFF7A5030u, "鎧"}, {POTION, 0xFF8A2A3Au, "薬"},       {ETHER, 0xFF2A4A9Au, "水"},
    {IRON_ORE, 0xFF4A4A50u, "石"},       {BANK_TICKET, 0xFF5A6A30u, "券"},  {CATALYST_STONE, 0xFF6A3A8Au, "触"},
    {RECONSTRUCT_STONE, 0xFF3A7A8Au, "再"}, {POWER_SHARD, 0xFF9A3A2Au, "力"}, {RESOLVE_TOOL, 0xFF6A5A3Au, "槌"},
    {REPAIR_POWDER, 0xFF7A7A3Au, "粉"}, {BRONZE_SWORD, 0xFF8A6A3Au, "銅"}, {FIRE_STONE, 0xFFB04020u, "炎"},
    {BRONZE_MAIL, 0xFF8A6A3Au, "鎧"}, {WARD_STONE, 0xFF3060B0u, "守"},
    {RECONSTRUCT_CATALYST, 0xFF3A8A5Au, "媒"}, {DEVIL_CONTRACT, 0xFF6A2A5Au, "契"},
};

const Look& LookOf(int32_t iItem)
{
    for (const Look& kLook : LOOKS)
        if (kLook.iItem == iItem)
            return kLook;
    return LOOKS[0];
}

TalveriThemeImage ItemIcon(const Item& kItem)
{
    const Look& kLook = LookOf(kItem.iId);
    TalveriThemeImage kIcon(32, 32);
    kIcon.Gradient(0, 0, 31, 31, TalveriThemeImage::Scale(kLook.uiColour, 330), kLook.uiColour);
    kIcon.Outline(0, 0, 31, 31, 0xFF5A7A9Au);
    SamplePicture::DrawCentredText(kIcon, 0, 0, 31, 31, kLook.pcMark, 20, ICON_TEXT);
    return kIcon;
}

TalveriThemeImage ShopPicture(const Item& kItem)
{
    const Look& kLook = LookOf(kItem.iId);
    TalveriThemeImage kPicture(128, 128);
    kPicture.Gradient(0, 0, 127, 127, TalveriThemeImage::Scale(kLook.uiColour, 360), kLook.uiColour);
    kPicture.Outline(0, 0, 127, 127, 0xFF59C1AFu);
    SamplePicture::DrawCentredText(kPicture, 0, 0, 127, 100, kLook.pcMark, 64, ICON_TEXT);
    SamplePicture::DrawCentredText(kPicture, 0, 100, 127, 124, kItem.pcName, 14, ICON_TEXT);
    return kPicture;
}

// The shop windows' frames and badges, in the sample's dark blue-grey with the green-blue accent.
constexpr uint32_t FRAME_FILL = 0xE0182430u;
constexpr uint32_t FRAME_EDGE = 0xFF5A7A9Au;
constexpr uint32_t FRAME_ACCENT = 0xFF59C1AFu;

TalveriThemeImage Frame(int iWidth, int iHeight, uint32_t uiTop, uint32_t uiBottom, uint32_t uiEdge = FRAME_EDGE)
{
    TalveriThemeImage kImage(iWidth, iHeight);
    kImage.Gradient(0, 0, iWidth - 1, iHeight - 1, uiTop, uiBottom);
    kImage.Outline(0, 0, iWidth - 1, iHeight - 1, uiEdge);
    return kImage;
}

// A coin of the colour with its mark (the currencies beside the amounts).
TalveriThemeImage Coin(uint32_t uiColour)
{
    TalveriThemeImage kImage(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const int iDistance = (x - 4) * (x - 4) + (y - 4) * (y - 4);
            if (iDistance <= 16)
                kImage.Set(x, y, iDistance >= 10 ? TalveriThemeImage::Scale(uiColour, 160) : uiColour);
        }
    return kImage;
}

// The count keypad: the digits 0-9 in 39 x 23 keys across the top (normal, hover, pressed and disabled rows),
// and below at y 92 the "00", maximum, backspace and clear keys.
TalveriThemeImage Keypad()
{
    // Each key's four looks (normal, pointed at, pressed, disabled) stand one below the other, 23 pixels apart:
    // the digits' from y 0, the four other keys' from y 92.
    TalveriThemeImage kImage(390, 184);
    const uint32_t auiFaces[4] = {0xFF1A2C38u, 0xFF2E4A5Au, 0xFF0E1820u, 0xFF20262Cu};
    const auto Key = [&](int x, int y, int iWidth, int iLook, const std::string& kCaption, int iSize) {
        kImage.Fill(x, y, x + iWidth - 1, y + 22, auiFaces[iLook]);
        kImage.Outline(x, y, x + iWidth - 1, y + 22, FRAME_EDGE);
        SamplePicture::DrawCentredText(kImage, x, y, x + iWidth - 1, y + 22, kCaption, iSize,
                                       iLook == 3 ? 0xFF708090u : ICON_TEXT);
    };
    for (int iLook = 0; iLook < 4; ++iLook)
        for (int iDigit = 0; iDigit < 10; ++iDigit)
            Key(39 * iDigit, 23 * iLook, 39, iLook, std::to_string(iDigit), 14);
    const struct
    {
        int iX;
        int iWidth;
        const char* pcCaption;
    } akKeys[] = {{0, 78, "00"}, {78, 59, "最大"}, {137, 59, "BS"}, {196, 59, "C"}};
    for (int iLook = 0; iLook < 4; ++iLook)
        for (const auto& kKey : akKeys)
            Key(kKey.iX, 92 + 23 * iLook, kKey.iWidth, iLook, kKey.pcCaption, 13);
    return kImage;
}

bool ItemRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const Item& kItem : ITEMS) {
        SampleRecord kRecord = kWriter.MakeRecord(kItem.iId);
        std::string& kBytes = kRecord.kBytes;
        PutAt(kBytes, RvItemField::CATEGORY, kItem.ucCategory);
        PutAt(kBytes, RvItemField::SUB_KIND, sample_craft::SubKindOf(kItem.iId));
        PutAt(kBytes, RvItemField::TYPE, kItem.ucType);
        PutAt(kBytes, RvItemField::GENDER, ANY_GENDER);
        PutAt(kBytes, RvItemField::MAX_STACK, kItem.usMaxStack);
        PutAt(kBytes, RvItemField::MAX_DURABILITY, kItem.usMaxDurability);
        PutAt(kBytes, RvItemField::LINKED_SKILL, kItem.iLinkedSkill);
        PutAt(kBytes, RvItemField::EQUIP_CLASS, kItem.cEquipClass);
        PutAt(kBytes, RvItemField::DISPLAY_VALUE, AppearanceValueOf(kItem.iId));
        PutAt(kBytes, RvItemField::FLAG_WORD, kItem.uiFlags);
        PutAt(kBytes, RvItemField::BUYING_PRICE, kItem.iBuyingPrice);
        PutAt(kBytes, RvItemField::SELLING_PRICE, kItem.iSellingPrice);
        PutAt(kBytes, RvItemField::REPAIR_BASE, kItem.iRepairBase);
        PutAt(kBytes, RvItemField::DEVIL_ID, kItem.iContractBook);
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

bool ClientItemRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const Item& kItem : ITEMS) {
        SampleRecord kRecord = kWriter.MakeRecord(kItem.iId);
        std::string& kBytes = kRecord.kBytes;
        PutTextAt(kBytes, RvTextField::CITEM_NAME, 100, kItem.pcName);
        PutTextAt(kBytes, RvTextField::CITEM_DESCRIPTION, 1564, kItem.pcDescription);
        PutAt(kBytes, RvTextField::CITEM_ICON, kItem.usIconId);
        PutAt(kBytes, RvTextField::CITEM_TRADE_FLAG, uint8_t((kItem.uiFlags & OFFERABLE) ? 1 : 0));
        PutAt(kBytes, RvTextField::CITEM_CATEGORY, kItem.ucBoardCategory);
        PutAt(kBytes, RvCItemField::EQUIP_MODEL, kItem.usEquipModel);
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

// The equipment records: each dresses one avatar part with its worn model (mode 1: the part's file replaced).
bool EquipModelRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const WornModel& kModel : WORN_MODELS) {
        SampleRecord kRecord = kWriter.MakeRecord(kModel.usRecord);
        const size_t stEntry =
            RvCEquipModelField::ENTRIES + static_cast<size_t>(kModel.iEntry) * RvCEquipModelField::ENTRY_SIZE;
        PutAt(kRecord.kBytes, stEntry, uint8_t(1));
        PutTextAt(kRecord.kBytes, stEntry + 1, RvCEquipModelField::ENTRY_SIZE - 1,
                  (std::string(kModel.pcBaseName) + ".nif").c_str());
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

// The skills items are used through: equipping (every equipment change) and the potion's, both item skills on
// the user itself with no cost.
bool ItemSkillRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    constexpr uint8_t ITEM_SKILL_CLASS = 2;
    // The target kinds: 1 the user itself, 6 an item used on its user without a cast.
    const std::pair<int32_t, int8_t> akSkills[] = {{EQUIP_SKILL, 1}, {POTION_SKILL, 6}};
    for (const auto& kSkill : akSkills) {
        SampleRecord kRecord = kWriter.MakeRecord(kSkill.first);
        PutAt(kRecord.kBytes, RvSkillField::CLASS, ITEM_SKILL_CLASS);
        PutAt(kRecord.kBytes, RvSkillField::PASSIVE, uint8_t(1));
        PutAt(kRecord.kBytes, RvSkillField::TARGET_TYPE, kSkill.second);
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

// The shop keeper's NPC record: a human (type 0) of the NPC figure, with his name; the bazaar clerk's: a devil
// (type 2) of the sprite devil's model.
bool KeeperRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    const struct
    {
        int32_t iId;
        uint8_t ucType;
        int32_t iModel;
        const char* pcName;
    } akNpcs[] = {{KEEPER_NPC, 0, KEEPER_MODEL, KEEPER_NAME}, {CLERK_NPC, 2, CLERK_MODEL, CLERK_NAME}};
    for (const auto& kNpc : akNpcs) {
        SampleRecord kRecord = kWriter.MakeRecord(kNpc.iId);
        PutAt(kRecord.kBytes, RvHNpcRecord::NPC_TYPE, kNpc.ucType);
        PutAt(kRecord.kBytes, RvHNpcRecord::MODEL_ID, kNpc.iModel);
        PutTextAt(kRecord.kBytes, RvHNpcRecord::NAME, RvHNpcRecord::TITLE_ID - RvHNpcRecord::NAME, kNpc.pcName);
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

// The key items' records: number, sort number, name, description and the hidden mark.
bool KeyItemRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const KeyItem& kKey : KEY_ITEMS) {
        SampleRecord kRecord = kWriter.MakeRecord(kKey.ucNumber);
        PutAt(kRecord.kBytes, RvKeyItemField::NUMBER, kKey.ucNumber);
        PutAt(kRecord.kBytes, RvKeyItemField::SORT, kKey.usSort);
        PutTextAt(kRecord.kBytes, RvKeyItemField::NAME, RvKeyItemField::DESCRIPTION - RvKeyItemField::NAME,
                  kKey.pcName);
        PutTextAt(kRecord.kBytes, RvKeyItemField::DESCRIPTION, RvKeyItemField::HIDDEN - RvKeyItemField::DESCRIPTION,
                  kKey.pcDescription);
        PutAt(kRecord.kBytes, RvKeyItemField::HIDDEN, uint8_t(kKey.bHidden ? 1 : 0));
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

bool ProductRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const Product& kProduct : PRODUCTS) {
        SampleRecord kRecord = kWriter.MakeRecord(kProduct.iId);
        PutAt(kRecord.kBytes, RvShopProductField::ITEM, kProduct.iItem);
        PutAt(kRecord.kBytes, RvShopProductField::COUNT, kProduct.iCount);
        PutAt(kRecord.kBytes, RvShopProductField::PRICE, kProduct.iPrice);
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

// The shop keepers' lines, by shop x 100 + talk kind.
bool ShopTexts(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    const std::pair<int32_t, const char*> akTexts[] = {
        {BUYING_SHOP * 100 + 1, SHOP_KEEPER_GREETING},
        {BUYING_SHOP * 100 + 4, "毎度あり！"},
        {BUYING_SHOP * 100 + 6, "すまないが、それは売れないんだ。"},
        {BUYING_SHOP * 100 + 13, "品物が入れ替わったよ。"},
        {SELLING_SHOP * 100 + 2, "何を売ってくれるんだい？"},
        {SELLING_SHOP * 100 + 5, "いい品だ、買い取ったよ。"},
        {SELLING_SHOP * 100 + 7, "それは買い取れないな。"},
        {REPAIR_SHOP * 100 + 3, "どれを直そうか？"},
        {REPAIR_SHOP * 100 + 8, "すっかり元通りだ。"},
        {REPAIR_SHOP * 100 + 9, "直すところはないよ。"},
        {REPAIR_SHOP * 100 + 10, "%d だけ直しておいた。"},
    };
    for (const auto& kText : akTexts) {
        kRecords.push_back(kWriter.MakeRecord(kText.first));
        kRecords.back().kTexts[0] = kText.second;
    }
    return true;
}

// The bazaar's clerk: its figure (its devil NPC record), no motion of its own, and its three lines.
bool ClerkRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    SampleRecord kRecord = kWriter.MakeRecord(STALL_CLERK);
    PutAt(kRecord.kBytes, 4, CLERK_NPC);
    PutAt(kRecord.kBytes, 8, int32_t(0));
    PutAt(kRecord.kBytes, 12, CLERK_GREETING);
    PutAt(kRecord.kBytes, 16, CLERK_THANKS);
    PutAt(kRecord.kBytes, 20, CLERK_BAG_FULL);
    kRecords.push_back(std::move(kRecord));
    return true;
}

bool ClerkTexts(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    const std::pair<int32_t, const char*> akTexts[] = {
        {CLERK_GREETING, "いらっしゃいませ。ハルカの露店です。"},
        {CLERK_THANKS, "お買い上げありがとうございます！"},
        {CLERK_BAG_FULL, "お荷物がいっぱいのようです。"},
    };
    for (const auto& kText : akTexts) {
        kRecords.push_back(kWriter.MakeRecord(kText.first));
        kRecords.back().kTexts[0] = kText.second;
    }
    return true;
}

} // namespace sample_item_writer

// The trade board's windows: the search (302), the entry forms (303, 304), the own offers (305, 306) and an
// offer's detail (307); the categories, the trade ways and the board's notices; the board's pictures.
void SampleGameWriter::BuildTradeBoardTexts()
{
    using namespace sample_item_writer;
    const std::pair<int32_t, const char*> akGfcTexts[] = {
        {97000, "新規登録"},
        {97001, "登録一覧"},
        {97002, "前へ"},
        {97003, "次へ"},
        {97004, "閉じる"},
        {97010, "売り"},
        {97011, "買い"},
        {97100, "トレード掲示板"},
        {98000, "登録"},
        {98100, "売り登録"},
        {99100, "買い登録"},
        {98101, "カテゴリとアイテムを選んでください"},
        {98102, "連絡先"},
        {98103, "取引方法"},
        {98104, "価格"},
        {98105, "コメント"},
        {98106, "アイテムを選んでください"},
        {98107, "相場 ---"},
        {98108, "スロット数"},
        {98110, "%s"},
        {98111, "相場 %s ～ %s"},
        {98112, "付与1 %s"},
        {98113, "付与2 %s"},
        {98114, "スロット%d %s"},
        {100100, "売り登録一覧"},
        {101100, "買い登録一覧"},
        {100101, "アイテム"},
        {100102, "%s"},
        {102000, "メッセージ"},
        {102001, "取り下げ"},
        {102100, "登録の詳細"},
        {102102, "売ります"},
        {102106, "買います"},
        {102105, "コメント"},
        {102109, "スロット：%d"},
        {102110, "取引方法：%s"},
        {102111, "登録日時：%s"},
        {102112, "連絡先：%s"},
        // The received offers' list and its detail (the buttons and the kinds of every board's messages).
        {19000, "開く"},
        {19001, "前へ"},
        {19002, "次へ"},
        {19010, "クラン"},
        {19011, "パーティー"},
        {19012, "売り"},
        {19013, "買い"},
        {19020, "受信"},
        {19021, "送信"},
        {19100, "受信一覧"},
        {19101, "売り"},
        {19102, "募集"},
        {19103, "入団希望"},
        {19104, "参加希望"},
        {19105, "買い"},
        {87000, "チャット"},
        {87001, "承諾"},
        {87100, "メッセージの詳細"},
        {87101, ""},
        {87102, ""},
        {87103, ""},
        {87104, ""},
        {87105, ""},
        {87106, "メッセージ"},
        {87107, "断る"},
        {87108, "取り下げ"},
        {87109, "未確認"},
        {87110, "承諾済み"},
        {87111, "お断り"},
    };
    for (const auto& kText : akGfcTexts)
        AddGfcText(kText.first, kText.second);
    for (int i = 0; i < 29; ++i)
        AddClientText(10171 + i, BOARD_CATEGORIES[i]);
    AddClientText(10200, "不明");
    for (int i = 0; i < 11; ++i)
        AddClientText(10500 + i, TRADE_WAYS[i]);
    const std::pair<int32_t, const char*> akClientTexts[] = {
        {26210, "すべて"},
        {26211, "耐久 %d/%d"},
        {26212, "耐久 --/--"},
        {26213, "%d日 %02d:%02d"},
        {26214, "売るアイテムを選んでください。"},
        {26215, "買うアイテムを選んでください。"},
        {26216, "検索できませんでした。しばらくしてからもう一度どうぞ。"},
        {26152, "一覧を取得できませんでした。しばらくしてからもう一度どうぞ。"},
        {26153, "%s%s"},
    };
    for (const auto& kText : akClientTexts)
        AddClientText(kText.first, kText.second);

    // The line under the search window's title, and the detail's marks of a sell and a buy offer.
    AddPicture(62409, Frame(230, 1, 0x6059C1AFu, 0x6059C1AFu, 0x6059C1AFu));
    const std::pair<int32_t, const char*> akKinds[] = {{62275, "売"}, {62276, "買"}};
    for (const auto& kKind : akKinds) {
        TalveriThemeImage kMark = Frame(16, 16, 0xFF305A48u, 0xFF183A2Cu);
        SamplePicture::DrawCentredText(kMark, 0, 0, 15, 15, kKind.second, 12, ICON_TEXT);
        AddPicture(kKind.first, kMark);
    }
}

bool SampleGameWriter::BuildItems(std::string& kError)
{
    using namespace sample_item_writer;
    if (!SetTableRecords("ItemData.bin", ItemRecords, kError) ||
        !AddTableRecords("CItemData.bin", ClientItemRecords, kError) ||
        !SetTableRecords("ShopProductData.bin", ProductRecords, kError) ||
        !SetTableRecords("CEquipModelData.bin", EquipModelRecords, kError) ||
        !AddTableRecords("SkillData.bin", ItemSkillRecords, kError) ||
        !AddTableRecords("hNPCData.bin", KeeperRecords, kError) ||
        !SetTableRecords("CKeyItemData.bin", KeyItemRecords, kError) ||
        !SetTableRecords("CMessageData_Shop.bin", ShopTexts, kError) ||
        !SetTableRecords("BazaarClerkNPCData.bin", ClerkRecords, kError) ||
        !SetTableRecords("CMessageData_Bazaar.bin", ClerkTexts, kError))
        return false;

    // The item icons by the icon ids of CItemData (Interface/tga/icon_<name>.tga), the shops' pictures of them
    // (Interface/tga/shop_<name>.dds), and the kinds' names the shop window shows.
    RvCIconDataTable kIconTable;
    const SampleTableWriter kIcons(kIconTable.GetTypedLayout());
    std::vector<SampleRecord> kIconRecords;
    for (const Item& kItem : ITEMS) {
        kIconRecords.push_back(IconText(kIcons, kItem.usIconId, kItem.pcIcon));
        AddClientFile(std::string("Interface/tga/icon_") + kItem.pcIcon + ".tga", ItemIcon(kItem).Tga());
        AddClientFile(std::string("Interface/tga/shop_") + kItem.pcIcon + ".dds",
                      SamplePicture::Dds(ShopPicture(kItem)));
    }
    // The plain zone's spot table: the bazaar's stalls, where the market's clerks and counters stand.
    RvSpotDataTable kSpotTable;
    const SampleTableWriter kSpots(kSpotTable.GetTypedLayout());
    std::vector<SampleRecord> kSpotRecords;
    for (const StallSpot& kSpot : STALL_SPOTS) {
        kSpotRecords.push_back(kSpots.MakeRecord(kSpot.iStall));
        std::string& kBytes = kSpotRecords.back().kBytes;
        PutAt(kBytes, RvSpotField::KIND, BAZAAR_SPOT_KIND);
        PutAt(kBytes, RvSpotField::X, kSpot.fX);
        PutAt(kBytes, RvSpotField::X + 4, kSpot.fY);
        PutAt(kBytes, RvSpotField::ANGLE, kSpot.fAngle);
    }
    std::string kSpotBinary;
    if (!kSpots.Binary(kSpotRecords, kSpotBinary, kError))
        return false;
    AddClientFile(std::string("BinaryData/Client/") + BAZAAR_SPOT_FILE, std::move(kSpotBinary));
    AddClientFile("BinaryData/Client/SpotDataFormat.txt", kSpots.Schema());

    // The client's own item icons: a sold entry of the own bazaar stands as "sold" until its proceeds are collected;
    // a present in the post whose details have not come yet as "present".
    const struct
    {
        uint16_t usIcon;
        const char* pcName;
        uint32_t uiTop;
        uint32_t uiBottom;
        const char* pcMark;
    } akOwnIcons[] = {{SOLD_ICON, "sold", 0xFF8A6A20u, 0xFF5A4010u, "売"},
                      {UNKNOWN_PRESENT_ICON, "present", 0xFF8A3A5Au, 0xFF502036u, "？"}};
    for (const auto& kOwn : akOwnIcons) {
        kIconRecords.push_back(IconText(kIcons, kOwn.usIcon, kOwn.pcName));
        TalveriThemeImage kIcon(32, 32);
        kIcon.Gradient(0, 0, 31, 31, kOwn.uiTop, kOwn.uiBottom);
        kIcon.Outline(0, 0, 31, 31, 0xFF5A7A9Au);
        SamplePicture::DrawCentredText(kIcon, 0, 0, 31, 31, kOwn.pcMark, 20, ICON_TEXT);
        AddClientFile(std::string("Interface/tga/icon_") + kOwn.pcName + ".tga", kIcon.Tga());
    }
    std::string kBinary;
    if (!kIcons.Binary(kIconRecords, kBinary, kError))
        return false;
    AddClientFile("BinaryData/Client/CIconData_Item.bin", std::move(kBinary));
    std::vector<SampleRecord> kKindRecords;
    for (const Kind& kKind : KINDS)
        kKindRecords.push_back(IconText(kIcons, kKind.ucKind, kKind.pcName));
    if (!kIcons.Binary(kKindRecords, kBinary, kError))
        return false;
    AddClientFile("BinaryData/Client/CIconData_ItemClass.bin", std::move(kBinary));

    AddPicture(62026, Frame(512, 93, 0xFF203848u, 0xFF101C26u));
    AddPicture(62027, Frame(243, 153, 0x60203040u, 0x60101820u));
    AddPicture(62019, Frame(243, 21, 0xFF2E4A5Au, 0xFF1A2C38u, FRAME_ACCENT));
    AddPicture(62032, Frame(97, 14, 0xFF0E1820u, 0xFF0E1820u));
    AddPicture(62033, Frame(100, 18, 0xFF0E1820u, 0xFF0E1820u));
    AddPicture(62034, Frame(104, 19, 0xFF7A3040u, 0xFF5A2030u, 0xFFE08090u));
    // A stall's goods' two enchantment marks (their texts in the marks' balloons).
    const std::pair<int32_t, const char*> akEnchantMarks[] = {{62406, "1"}, {62407, "2"}};
    for (const auto& kMark : akEnchantMarks) {
        TalveriThemeImage kImage = Frame(17, 17, 0xFF6A3A9Au, 0xFF40205Eu, 0xFFC8A0F0u);
        SamplePicture::DrawCentredText(kImage, 0, 0, 16, 16, kMark.second, 11, ICON_TEXT);
        AddPicture(kMark.first, kImage);
    }
    AddPicture(62035, Coin(0xFFC8D0D8u));
    AddPicture(62036, Coin(0xFFE0C050u));
    AddPicture(62037, Coin(0xFFE07090u));
    AddPicture(62106, Keypad());
    // The bag's and the shop's title icons.
    TalveriThemeImage kBagIcon = Frame(32, 32, 0xFF5A4030u, 0xFF3A2818u);
    SamplePicture::DrawCentredText(kBagIcon, 0, 0, 31, 31, "袋", 20, ICON_TEXT);
    AddPicture(61011, kBagIcon);
    TalveriThemeImage kShopIcon = Frame(32, 32, 0xFF305A48u, 0xFF183A2Cu);
    SamplePicture::DrawCentredText(kShopIcon, 0, 0, 31, 31, "店", 20, ICON_TEXT);
    AddPicture(61022, kShopIcon);
    // The storage boxes' icons (the list's rows and the boxes' titles): a chest with the box's number.
    for (int iBox = 0; iBox < 5; ++iBox) {
        TalveriThemeImage kBoxIcon = Frame(32, 32, 0xFF5A4020u, 0xFF3A2810u);
        SamplePicture::DrawCentredText(kBoxIcon, 0, 0, 31, 31, std::to_string(iBox + 1), 18, ICON_TEXT);
        AddPicture(61038 + iBox, kBoxIcon);
    }

    // The shop window: its buttons, the shop name, the badges and labels of its cells.
    const std::pair<int32_t, const char*> akGfcTexts[] = {
        {66000, "購入"},
        {66001, "試着"},
        {66002, "プレゼント"},
        {66003, "所持品"},
        {66004, "閉じる"},
        {66100, "ショップ"},
        {66101, "%s"},
        {66102, "CP"},
        {66103, "販売停止"},
        {66104, "装備不可"},
        {66105, "使用不可"},
        {66106, "種別%d"},
        // The purchase confirmations (windows 257 and 258).
        {67000, "はい"},
        {67001, "いいえ"},
        {67100, "この品物を購入しますか？"},
        {67101, "を %d で売却しますか？"},
        {67102, "の修理代は %d です。(修理 %d)"},
        {67103, "%s に着せ替えますか？"},
        {67104, "よろしいですか？"},
        {68000, "決定"},
        {68001, "取消"},
        {68100, "個数の確認"},
        {68101, "最大数"},
        {68102, "購入する数を入力してください。"},
        {68103, "売却する数を入力してください。"},
        {68104, ""},
        // The shop's bag windows: selling, repair and cosmetics.
        {106101, "売却"},
        {106102, "修理"},
        {106103, "着せ替え"},
        {106010, "売却"},
        {106011, "閉じる"},
        {106012, "修理"},
        {106013, "閉じる"},
        // The bag beside a shop (window 261).
        {71000, "閉じる"},
        {71100, "所持品"},
        {71101, "所持品"},
        // The bag (window 50): title, buttons and value lines.
        {106100, "所持品"},
        {106000, "タンク"},
        {106001, "大切な物"},
        {106002, "地図"},
        {106003, "詳細"},
        {106004, "使う"},
        {106005, "整理"},
        {106006, "分割"},
        {106007, "捨てる"},
        {106008, "情報"},
        {106009, "閉じる"},
        // The item storage: the box list (window 65), the boxes' windows (60-64) and their buttons.
        {81100, "倉庫"},
        {81101, "倉庫1"},
        {81102, "倉庫2"},
        {81103, "倉庫3"},
        {81104, "倉庫4"},
        {81105, "倉庫5"},
        {81000, "開く"},
        {81001, "契約"},
        {81002, "閉じる"},
        {106104, "倉庫1"},
        {106105, "倉庫2"},
        {106106, "倉庫3"},
        {106107, "倉庫4"},
        {106108, "倉庫5"},
        {106017, "取り出す"},
        {106018, "閉じる"},
        // The bank ticket window (277): the caption, the three kinds' rows, the close row, the header (the
        // box's name) and each kind's count.
        {21100, "使う券を選んでください。"},
        {21102, "倉庫契約券(30日)"},
        {21103, "倉庫契約券(90日)"},
        {21104, "倉庫契約券(180日)"},
        {21108, "閉じる"},
        {21109, "%sの契約"},
        {21110, "%d枚"},
        // The key items' list (window 273) and the key items of the devil menu's entry (window 337).
        {8100, "大切な物"},
        {8101, "プレシャス"},
        {8000, "閉じる"},
        // The direct trade: the trade window (283) and the bag beside it (284).
        {15011, "取引"},
        {15012, "キャンセル"},
        {15100, "取引"},
        {15102, "アイテムを選んでください"},
        {15103, "相手が選んでいます"},
        {15104, "決定"},
        {15105, "相手を待っています"},
        {15106, "取引できます"},
        {15107, "決定済み"},
        {16100, "所持品"},
        {16010, "出す"},
    };
    for (const auto& kText : akGfcTexts)
        AddGfcText(kText.first, kText.second);
    // The backdrop behind the grid of the bags beside a trade or a stall: a faint panel under an accent line.
    TalveriThemeImage kGridBackdrop(370, 204);
    kGridBackdrop.Gradient(0, 0, 369, 203, 0x50203848u, 0x30101C26u);
    kGridBackdrop.Fill(0, 0, 369, 0, 0x8059C1AFu);
    AddPicture(62408, kGridBackdrop);
    // The trade window's markers, a strip of 22 x 22 cells: (none), the own offer's state, the partner's items
    // coming over, the own items going over.
    TalveriThemeImage kMarkers(22, 88);
    const char* const apcMarks[] = {"", "●", "▶", "◀"};
    for (int iCell = 1; iCell < 4; ++iCell) {
        const int y = 22 * iCell;
        kMarkers.Fill(2, y + 2, 19, y + 19, 0xFF1A2C38u);
        kMarkers.Outline(2, y + 2, 19, y + 19, FRAME_ACCENT);
        SamplePicture::DrawCentredText(kMarkers, 2, y + 2, 19, y + 19, apcMarks[iCell], 12, ICON_TEXT);
    }
    AddPicture(62323, kMarkers);
    const std::pair<int32_t, const char*> akClientTexts[] = {
        // The use button's caption by what the selected item does.
        {112, "使う"},
        {113, "装備"},
        {114, "外す"},
        // The buying shop's results and its closing without a catalogue.
        {27030, "購入できませんでした。(所持数の上限)"},
        {27031, "購入できませんでした。(所持品がいっぱいです)"},
        {27032, "購入できませんでした。(販売期間外)"},
        {27033, "購入できませんでした。(在庫切れ)"},
        {27034, "購入できませんでした。(購入制限)"},
        {27035, "購入できませんでした。(条件を満たしていません)"},
        {27036, "購入できませんでした。(処理中です)"},
        {27037, "ショップの品揃えを受け取れませんでした。"},
        {27038, "CPを確認できませんでした。"},
        {27039, "プレゼントを贈りました。"},
        {27040, "購入しました。"},
        {27041, "購入できませんでした。"},
        {27042, "お金が足りません。"},
        {27043, "CPが足りません。"},
        {27044, "品揃えが変わりました。"},
        {27045, "購入を受け付けました。"},
        {27046, "贈り先の名前を入力してください。"},
        // The storage list's buttons and the boxes' states.
        {115, "開く"},
        {116, "閉じる"},
        {25120, "未契約"},
        {25121, "期限切れ"},
        {25122, "契約"},
        {25123, "延長"},
        {25124, "残り%d日"},
        // The other player's request to trade, and its refusal.
        {29026, "%sさんから取引の申し込みがありました。取引しますか？"},
        {29027, "取引を断りました。"},
        // The rented boxes (1-4) by their own number.
        {25125, "契約倉庫%d"},
        // The item detail's labels of a stack's count, a weapon's bonus and between the two grades it needs, and
        // the detail of an item on sale at the own stall (its title, the price's label and its unit).
        {33, "個数"},
        {15, "強化"},
        {31, "・"},
        {23025, "出品中"},
        {23026, "出品額"},
        {100, "G"},
    };
    for (const auto& kText : akClientTexts)
        AddClientText(kText.first, kText.second);
    BuildTradeBoardTexts();
    // The bazaar's notices, and the shop window's category line of a visited stall.
    const std::pair<int32_t, const char*> akBazaarTexts[] = {
        {30000, "このバザーはまだ開かれていません。"},
        {30001, "ほかの場所でバザーを開いています。"},
        {30002, "このバザーは準備中です。"},
        {30003, "お金が足りません。"},
        {30004, "このバザーは閉じられました。"},
        {30005, "このバザーは準備中になりました。"},
        {30007, "買える品物がありません。"},
        {30008, "バザーの場所が空きました。"},
        {30009, "その品物はもうありません。"},
        {30010, "ほかの人がこの場所でバザーを始めました。"},
        {30015, "購入できませんでした。"},
        {30017, "%s"},
        {21001, "空きスロット"},
        {30006, "コメントを保存できませんでした。"},
        {30011, "店員を選んでください。"},
        {30012, "品物を並べて値段をつけてください。"},
        {30013, "バザーを閉じますか？"},
        {30014, "バザーを閉じられませんでした。"},
        {30016, "%s (決定)"},
    };
    for (const auto& kText : akBazaarTexts)
        AddClientText(kText.first, kText.second);
    // The own bazaar's windows: its slots (309), the terms (311), the bag beside it (312) and the clerk (313).
    const std::pair<int32_t, const char*> akBazaarGfc[] = {
        {22000, "設定"},      {22001, "取消"},         {22002, "受取"},        {22003, "閉じる"},
        {22100, "バザー"},    {22101, "出品一覧"},     {22102, "手数料"},      {22103, "残り%d時間%d分"},
        {22104, "残り%d時間"}, {22105, "残り%d分"},    {22106, "参考価格"},    {22107, "受取額"},
        {23000, "%s で開く"}, {23001, "やめる"},       {23100, "この場所でバザーを開きますか？"},
        {23101, "期間 %d分%d秒"}, {23102, "期間 %d分"}, {23103, "期間 %d秒"},
        {24000, "完了"},      {24001, "出品"},         {24002, "店員"},        {24003, "店じまい"},
        {24100, "所持品"},    {24101, "コメント"},
        {25000, "決定"},      {25001, "前へ"},         {25002, "次へ"},
    };
    for (const auto& kText : akBazaarGfc)
        AddGfcText(kText.first, kText.second);
    // The clerk window's arrows (the previous and the next clerk).
    const std::pair<int32_t, const char*> akArrows[] = {{62176, "◀"}, {62177, "▶"}};
    for (const auto& kArrow : akArrows) {
        TalveriThemeImage kImage = Frame(32, 32, 0xFF2E4A5Au, 0xFF1A2C38u);
        SamplePicture::DrawCentredText(kImage, 0, 0, 31, 31, kArrow.second, 18, ICON_TEXT);
        AddPicture(kArrow.first, kImage);
    }
    // The own bazaar's notices: closed, goods sold.
    AddSystemText(682, "バザーが閉じられました。");
    AddSystemText(683, "%sが売れました。");
    // The direct trade's notices.
    AddSystemText(603, "%sさんから取引の申し込みがありました。");
    AddSystemText(606, "取引の申し込みは断られました。");
    AddSystemText(607, "取引は中止されました。");
    AddSystemText(613, "相手が離れたため取引を中止しました。");
    return true;
}
