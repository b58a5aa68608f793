// The sample folder's records of the shops beyond the NPC's counter, that the sample server's shop area
// (SampleServer/SampleShopArea.cpp) plays. The ids are in SampleShopWorld.h.

#include "client/sample/SampleGameWriter.h"

#include "client/data/RvCIconDataTable.h"
#include "client/game/RvPrizeRecordFields.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/sample/SamplePicture.h"
#include "client/sample/SampleShopWorld.h"
#include "client/sample/SampleTableWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace sample_shop_writer {

using namespace sample_shop;

constexpr uint32_t MARK_TEXT = 0xFFF8F0E8u;
constexpr uint32_t RIBBON = 0xFFE8C040u;
constexpr uint32_t RIBBON_EDGE = 0xFF8A6A10u;
constexpr uint32_t PAPER_TOP = 0xFFC83A48u;
constexpr uint32_t PAPER_BOTTOM = 0xFF7A1A28u;

template <class T> void PutAt(std::string& kRecord, size_t stOffset, T tValue)
{
    if (stOffset + sizeof(T) <= kRecord.size())
        std::memcpy(kRecord.data() + stOffset, &tValue, sizeof(T));
}

// The shop's products of this area: the lucky bag (one of the bag item, its price paid in cash points).
// The gacha's draw names its card set where a product names its item, and its price in cash points.
bool ProductRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    const struct
    {
        int32_t iId;
        int32_t iItem;
        int32_t iCount;
        int32_t iPrice;
    } akProducts[] = {
        {LUCKY_BAG_PRODUCT, SampleItemWorld::LUCKY_BAG, 1, 0},
        {GACHA_PRODUCT, GACHA_CARD_SET, 1, GACHA_PRICE},
        {GACHA_PRIZE_PRODUCT, GACHA_PRIZE_ITEM, GACHA_PRIZE_COUNT, 0},
        {BOX_PRODUCTS[0], SampleItemWorld::LUCKY_BAG, 1, BOX_PRICE},
        {BOX_PRODUCTS[1], SampleItemWorld::LUCKY_BAG, 1, BOX_PRICE},
        {BOX_PRIZE_PRODUCT, BOX_PRIZE_ITEM, BOX_PRIZE_COUNT, 0},
        {HAIR_PRIZE_PRODUCT, SampleItemWorld::HAIR_TICKET, 1, 0},
        {TICKET_PRIZE_PRODUCT, SampleItemWorld::EXCHANGE_TICKET, 1, 0},
    };
    for (const auto& kProduct : akProducts) {
        SampleRecord kRecord = kWriter.MakeRecord(kProduct.iId);
        PutAt(kRecord.kBytes, RvShopProductField::ITEM, kProduct.iItem);
        PutAt(kRecord.kBytes, RvShopProductField::COUNT, kProduct.iCount);
        PutAt(kRecord.kBytes, RvShopProductField::PRICE, kProduct.iPrice);
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

// The gacha's prizes, by the draw's product (several records of one key, in order): each prize's product and flag.
bool GachaPrizes(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const Prize& kPrize : GACHA_PRIZES) {
        SampleRecord kRecord = kWriter.MakeRecord(GACHA_PRODUCT);
        PutAt(kRecord.kBytes, RvFortuneField::PRIZE, kPrize.iProduct);
        PutAt(kRecord.kBytes, RvFortuneField::FLAG, kPrize.ucFlag);
        kRecords.push_back(std::move(kRecord));
    }
    return true;
}

// The keeper's lines at the counters, by shop x 100 + talk kind: the price (14), the draw (15), a box to choose
// (17), the prize (21), none this time (16), the catalogue changed (13).
bool KeeperTexts(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    const std::pair<int32_t, const char*> akTexts[] = {
        {SampleItemWorld::GACHA_SHOP * 100 + 13, "くじの中身が入れ替わったよ。"},
        {SampleItemWorld::GACHA_SHOP * 100 + 14, "一回 %d CP だよ。運試しにどうだい？"},
        {SampleItemWorld::GACHA_SHOP * 100 + 15, "さあ、カードを一枚選んでくれ。"},
        {SampleItemWorld::GACHA_SHOP * 100 + 16, "残念、また来てくれ。"},
        {SampleItemWorld::GACHA_SHOP * 100 + 21, "おめでとう！いい物が当たったね。"},
        {SampleItemWorld::BOX_SHOP * 100 + 13, "箱の中身が入れ替わったよ。"},
        {SampleItemWorld::BOX_SHOP * 100 + 14, "福箱はひとつ %d CP だよ。"},
        {SampleItemWorld::BOX_SHOP * 100 + 16, "また来てくれ。"},
        {SampleItemWorld::BOX_SHOP * 100 + 17, "どの箱にする？"},
        {SampleItemWorld::BOX_SHOP * 100 + 21, "おお、いい物が入っていたね！"},
        {SampleItemWorld::COSMETIC_SHOP * 100 + 13, "ごめんよ、今は変えられないんだ。"},
        {SampleItemWorld::COSMETIC_SHOP * 100 + 18, "着せ替えかい？鏡の前で試してごらん。"},
        {SampleItemWorld::COSMETIC_SHOP * 100 + 19, "よく似合っているよ！"},
    };
    for (const auto& kText : akTexts) {
        kRecords.push_back(kWriter.MakeRecord(kText.first));
        kRecords.back().kTexts[0] = kText.second;
    }
    return true;
}

// The COMP shop's names of the shops it offers, by shop id (an icon-text record: the id in its first two bytes, the
// text from byte 4).
SampleRecord IconText(const SampleTableWriter& kWriter, uint16_t usId, const std::string& kText)
{
    SampleRecord kRecord = kWriter.MakeRecord(0);
    PutAt(kRecord.kBytes, 0, usId);
    const size_t stRoom = kRecord.kBytes.size() - RvCIconDataRecord::TEXT_OFFSET;
    const size_t stLength = std::min(kText.size(), stRoom - 1);
    std::memcpy(kRecord.kBytes.data() + RvCIconDataRecord::TEXT_OFFSET, kText.data(), stLength);
    return kRecord;
}

bool CompShopNames(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    for (const CompOffer& kOffer : COMP_OFFERS)
        kRecords.push_back(IconText(kWriter, static_cast<uint16_t>(kOffer.uiShop), kOffer.pcName));
    return true;
}

// The hair styles' or faces' models by their numbers (an icon-text record each): those with a model of their own
// name it; the others of the characters' numbers keep the folder's names, which name no model.
template <size_t N>
void HeadRecords(const SampleTableWriter& kWriter, const HeadModel (&akModels)[N], std::vector<SampleRecord>& kRecords)
{
    for (uint16_t usStyle = 1; usStyle <= 3; ++usStyle)
        if (std::none_of(std::begin(akModels), std::end(akModels),
                         [usStyle](const HeadModel& kModel) { return kModel.ucStyle == usStyle; }))
            kRecords.push_back(IconText(kWriter, usStyle, "サンプル" + std::to_string(usStyle)));
    for (const HeadModel& kModel : akModels)
        kRecords.push_back(IconText(kWriter, kModel.ucStyle, std::string(kModel.pcName) + ".nif"));
}

bool HairStyles(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    HeadRecords(kWriter, HAIR_MODELS, kRecords);
    return true;
}

bool FaceStyles(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    HeadRecords(kWriter, FACE_MODELS, kRecords);
    return true;
}

bool EyeStyles(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    HeadRecords(kWriter, EYE_MODELS, kRecords);
    return true;
}

// The exchange ticket's skill: an item skill cast on its user, whose end opens the exchange; and its name.
bool TicketSkillRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    SampleRecord kRecord = kWriter.MakeRecord(SampleItemWorld::EXCHANGE_SKILL);
    PutAt(kRecord.kBytes, RvSkillField::CLASS, uint8_t(2));
    PutAt(kRecord.kBytes, RvSkillField::PASSIVE, uint8_t(1));
    PutAt(kRecord.kBytes, RvSkillField::KIND, uint8_t(1));
    PutAt(kRecord.kBytes, RvSkillField::TARGET_TYPE, int8_t(1));
    kRecords.push_back(std::move(kRecord));
    return true;
}

bool TicketSkillNames(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    constexpr const char* NAME = "引き換え";
    SampleRecord kRecord = kWriter.MakeRecord(SampleItemWorld::EXCHANGE_SKILL);
    if (RvTextField::CSKILL_NAME + std::strlen(NAME) < kRecord.kBytes.size())
        std::memcpy(&kRecord.kBytes[RvTextField::CSKILL_NAME], NAME, std::strlen(NAME));
    kRecords.push_back(std::move(kRecord));
    return true;
}

// The exchange ticket's bundles: their names and their items with the counts.
bool ExchangeRecords(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string&)
{
    SampleRecord kRecord = kWriter.MakeRecord(SampleItemWorld::EXCHANGE_TICKET);
    for (int i = 0; i < TICKET_BUNDLE_COUNT; ++i) {
        const Bundle& kBundle = TICKET_BUNDLES[i];
        const size_t stName = RvExchangeField::OptionName(i);
        const size_t stLength = std::min(std::strlen(kBundle.pcName), RvExchangeField::NAME_BYTES - 1);
        if (stName + stLength < kRecord.kBytes.size())
            std::memcpy(&kRecord.kBytes[stName], kBundle.pcName, stLength);
        for (int j = 0; j < 2; ++j) {
            PutAt(kRecord.kBytes, RvExchangeField::PairId(i, j), kBundle.akItems[j].iItem);
            PutAt(kRecord.kBytes, RvExchangeField::PairCount(i, j), int32_t(kBundle.akItems[j].usCount));
        }
    }
    kRecords.push_back(std::move(kRecord));
    return true;
}

// A frame of the counters' windows: a dark panel with the sample's green-blue edge.
TalveriThemeImage Panel(int iWidth, int iHeight)
{
    TalveriThemeImage kImage(iWidth, iHeight);
    kImage.Gradient(0, 0, iWidth - 1, iHeight - 1, 0xE0243040u, 0xE0121820u);
    kImage.Outline(0, 0, iWidth - 1, iHeight - 1, 0xFF59C1AFu);
    return kImage;
}

// A gacha card of 138 x 138 in its turn: frame 0 its back (a blue pattern with a star), the frames after it the
// back narrowing as it turns, the last its face (light, where the prize shows).
TalveriThemeImage GachaCard(int iFrame, int iFrames)
{
    constexpr int SIZE = 138;
    TalveriThemeImage kImage(SIZE, SIZE);
    const bool bFace = iFrame == iFrames - 1;
    const int iHalf = bFace ? SIZE / 2 : std::max(2, SIZE / 2 - (SIZE / 2) * iFrame / (iFrames - 1));
    const int iLeft = SIZE / 2 - iHalf;
    const int iRight = SIZE / 2 + iHalf - 1;
    if (bFace) {
        kImage.Gradient(iLeft, 0, iRight, SIZE - 1, 0xFFF4EEDCu, 0xFFD8CCA8u);
    } else {
        kImage.Gradient(iLeft, 0, iRight, SIZE - 1, 0xFF2A4A9Au, 0xFF16264Au);
        for (int y = 8; y < SIZE - 8; y += 10)
            kImage.Fill(iLeft + 4, y, iRight - 4, y, 0xFF3A64C0u);
        if (iHalf > 30)
            SamplePicture::DrawCentredText(kImage, iLeft, 0, iRight, SIZE - 1, "★", 48, 0xFFE8C040u);
    }
    kImage.Outline(iLeft, 0, iRight, SIZE - 1, 0xFFE8C040u);
    return kImage;
}

// A wrapped box seen from the front: red paper, a golden ribbon across and down; open, its lid lifted off and
// light coming out of it.
TalveriThemeImage GiftBox(int iSize, bool bOpen)
{
    TalveriThemeImage kImage(iSize, iSize);
    const int iLeft = iSize / 8;
    const int iRight = iSize - 1 - iSize / 8;
    const int iLidTop = bOpen ? iSize / 12 : iSize / 4;
    const int iLidBottom = iLidTop + iSize / 8;
    const int iBodyTop = iSize / 4 + iSize / 8 + 2;
    const int iBottom = iSize - 1 - iSize / 12;
    const int iMiddle = iSize / 2;
    const int iBand = std::max(2, iSize / 16);
    if (bOpen)
        for (int y = iLidBottom + 2; y < iBodyTop; ++y)
            kImage.Fill(iLeft + 4, y, iRight - 4, y, 0xC0FFF0A0u);
    kImage.Gradient(iLeft, iBodyTop, iRight, iBottom, PAPER_TOP, PAPER_BOTTOM);
    kImage.Outline(iLeft, iBodyTop, iRight, iBottom, 0xFF401018u);
    kImage.Gradient(iLeft - iSize / 24, iLidTop, iRight + iSize / 24, iLidBottom, PAPER_TOP, PAPER_BOTTOM);
    kImage.Outline(iLeft - iSize / 24, iLidTop, iRight + iSize / 24, iLidBottom, 0xFF401018u);
    kImage.Fill(iMiddle - iBand, iLidTop, iMiddle + iBand, iBottom, RIBBON);
    kImage.Fill(iLeft, (iBodyTop + iBottom) / 2 - iBand, iRight, (iBodyTop + iBottom) / 2 + iBand, RIBBON);
    kImage.Outline(iMiddle - iBand, iLidTop, iMiddle + iBand, iBottom, RIBBON_EDGE);
    if (!bOpen) {
        // The bow on the lid.
        kImage.Fill(iMiddle - 4 * iBand, iLidTop - 2 * iBand, iMiddle - iBand, iLidTop, RIBBON);
        kImage.Fill(iMiddle + iBand, iLidTop - 2 * iBand, iMiddle + 4 * iBand, iLidTop, RIBBON);
    }
    return kImage;
}

// The closed box with the number of items it holds on a round badge at its lower right.
TalveriThemeImage CountedBox(int iSize, int iCount)
{
    TalveriThemeImage kImage = GiftBox(iSize, false);
    const int iBadge = iSize / 5;
    const int iX = iSize - iBadge - iSize / 12;
    const int iY = iSize - iBadge - iSize / 10;
    for (int y = 0; y < iBadge; ++y)
        for (int x = 0; x < iBadge; ++x) {
            const int dx = 2 * x - iBadge + 1;
            const int dy = 2 * y - iBadge + 1;
            if (dx * dx + dy * dy <= iBadge * iBadge)
                kImage.Set(iX + x, iY + y, 0xFF204A7Au);
        }
    SamplePicture::DrawCentredText(kImage, iX, iY, iX + iBadge - 1, iY + iBadge - 1, std::to_string(iCount),
                                   iBadge * 2 / 3, MARK_TEXT);
    return kImage;
}

// The burst behind an item on its way out of the box: a ring of light that grows over the frames.
TalveriThemeImage Burst(int iFrame, int iFrames)
{
    constexpr int SIZE = 75;
    TalveriThemeImage kImage(SIZE, SIZE);
    const float fRadius = 8.0f + 28.0f * static_cast<float>(iFrame) / static_cast<float>(iFrames);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const float dx = static_cast<float>(x) - 37.0f;
            const float dy = static_cast<float>(y) - 37.0f;
            const float fAway = std::abs(std::sqrt(dx * dx + dy * dy) - fRadius);
            if (fAway < 4.0f)
                kImage.Set(x, y, (static_cast<uint32_t>(200 - 45 * fAway) << 24) | 0x00FFE890u);
        }
    return kImage;
}

} // namespace sample_shop_writer

bool SampleGameWriter::BuildShop(std::string& kError)
{
    using namespace sample_shop_writer;
    if (!AddTableRecords("ShopProductData.bin", ProductRecords, kError) ||
        !AddTableRecords("CMessageData_Shop.bin", KeeperTexts, kError) ||
        !SetTableRecords("CIconData_COMPShopCategory.bin", CompShopNames, kError) ||
        !AddTableRecords("SkillData.bin", TicketSkillRecords, kError) ||
        !AddTableRecords("CSkillData.bin", TicketSkillNames, kError) ||
        !SetTableRecords("ExchangeData.bin", ExchangeRecords, kError) ||
        !SetTableRecords("CFortuneData.bin", GachaPrizes, kError) ||
        !AddTableRecords("BinaryData/Client/CEquipHairData.bin", HairStyles, kError) ||
        !AddTableRecords("BinaryData/Client/CEquipFaceData.bin", FaceStyles, kError) ||
        !AddTableRecords("BinaryData/Client/CEquipEyeData.bin", EyeStyles, kError))
        return false;

    // The gacha's window (316): its buttons (the draw's and the next draw's with the price), the header and
    // button bars, the cards' frame and the prize's description panel; the cards of its set; its texts.
    const std::pair<int32_t, const char*> akGachaButtons[] = {
        {47000, "%d CPで引く"}, {47001, "やめる"}, {47002, "もう一度 %d CPで引く"}, {47003, "やめる"}, {47004, "戻る"},
    };
    for (const auto& kText : akGachaButtons)
        AddGfcText(kText.first, kText.second);
    const std::pair<int32_t, const char*> akGachaTexts[] = {
        {27100, GACHA_CATEGORY},
        {27070, "CPを確認できませんでした。"},
        {27071, "CPが足りません。"},
        {27072, "くじを引けませんでした。(COMPショップ)"},
    };
    for (const auto& kText : akGachaTexts)
        AddClientText(kText.first, kText.second);
    AddPicture(62325, Panel(356, 34));
    {
        TalveriThemeImage kCardFrame(156, 156);
        kCardFrame.Outline(0, 0, 155, 155, 0xFF59C1AFu);
        kCardFrame.Outline(1, 1, 154, 154, 0x8059C1AFu);
        AddPicture(62324, kCardFrame);
    }
    AddPicture(62326, Panel(279, 156));
    // The cash-point boxes' window (317): its menu (buy with the price, quit, back, buy again with the price,
    // quit), its texts; the boxes are the lucky bag's pictures below.
    const std::pair<int32_t, const char*> akBoxButtons[] = {
        {48000, "%d CPで福箱を買う"},    {48001, "やめる"}, {48002, "戻る"},
        {48003, "もう一度 %d CPで買う"}, {48004, "やめる"},
    };
    for (const auto& kText : akBoxButtons)
        AddGfcText(kText.first, kText.second);
    const std::pair<int32_t, const char*> akBoxTexts[] = {
        {27101, BOX_CATEGORY},
        {27020, "福箱の品揃えを受け取れませんでした。"},
        {27021, "CPを確認できませんでした。"},
        {27022, "CPが足りません。"},
        {27023, "福箱を買えませんでした。(COMPショップ)"},
    };
    for (const auto& kText : akBoxTexts)
        AddClientText(kText.first, kText.second);
    // The COMP shop's window (374): its title, captions, buttons, headings and tags.
    const std::pair<int32_t, const char*> akCompTexts[] = {
        {72000, "開く"},         {72001, "賞品"}, {72002, "閉じる"}, {72100, "ショップ"}, {72101, "種類"},
        {72102, "COMPショップ"}, {72103, "NEW"},  {72104, "HOT"},    {72105, "SALE"},     {72106, "限定"},
    };
    for (const auto& kText : akCompTexts)
        AddGfcText(kText.first, kText.second);
    AddClientText(27000, "くじと福箱");
    AddClientText(27001, "ショップ");
    AddClientText(27003, "賞品一覧");
    {
        TalveriThemeImage kMarker(8, 16);
        kMarker.Fill(0, 2, 5, 13, 0xFF59C1AFu);
        AddPicture(62064, kMarker);
    }
    // The ticket exchange's windows (372, 373): the list's and the confirmation's buttons and headers; the exchange's
    // notices (a bundle's item lines start with the client's text 3, which the quests' folder part holds).
    const std::pair<int32_t, const char*> akTicketTexts[] = {
        {12000, "OK"},   {12001, "キャンセル"}, {12100, "アイテムと引き換え"}, {12101, "仲魔と引き換え"},
        {13000, "はい"}, {13001, "いいえ"},     {13101, "アイテム"},           {13102, "この組と引き換えますか？"},
    };
    for (const auto& kText : akTicketTexts)
        AddGfcText(kText.first, kText.second);
    AddSystemText(1302, "%sを引き換えました。");
    AddSystemText(1303, "%sを%d個受け取りました。");
    AddSystemText(1304, "%sを引き換えられませんでした。");
    AddSystemText(1305, "%sはここでは引き換えられません。");
    constexpr int CARD_FRAMES = 16;
    for (int i = 0; i < CARD_FRAMES; ++i) {
        char acPath[64];
        std::snprintf(acPath, sizeof(acPath), "Interface/tga/gacha_card%d%02d.tga", GACHA_CARD_SET, i);
        AddClientFile(acPath, GachaCard(i, CARD_FRAMES).Tga());
    }

    // The lucky bag's own pictures (in place of the item area's plain ones): its icon and its shop picture.
    AddClientFile("Interface/tga/icon_luckybag.tga", GiftBox(32, false).Tga());
    {
        TalveriThemeImage kShop(128, 128);
        kShop.Gradient(0, 0, 127, 127, 0xFF202C38u, 0xFF101820u);
        kShop.Outline(0, 0, 127, 127, 0xFF59C1AFu);
        const TalveriThemeImage kBox = GiftBox(96, false);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x)
                if (kBox.Pixel(x, y) >> 24)
                    kShop.Set(16 + x, 2 + y, kBox.Pixel(x, y));
        SamplePicture::DrawCentredText(kShop, 0, 100, 127, 124, "福袋", 14, MARK_TEXT);
        AddClientFile("Interface/tga/shop_luckybag.dds", SamplePicture::Dds(kShop));
    }

    // The exchange ticket's icon and shop picture: a golden slip with its mark.
    {
        TalveriThemeImage kIcon(32, 32);
        kIcon.Gradient(0, 0, 31, 31, 0xFFC8A040u, 0xFF806020u);
        kIcon.Outline(0, 0, 31, 31, 0xFF5A7A9Au);
        SamplePicture::DrawCentredText(kIcon, 0, 0, 31, 31, "換", 20, MARK_TEXT);
        AddClientFile("Interface/tga/icon_exticket.tga", kIcon.Tga());
        TalveriThemeImage kShop(128, 128);
        kShop.Gradient(0, 0, 127, 127, 0xFFC8A040u, 0xFF806020u);
        kShop.Outline(0, 0, 127, 127, 0xFF59C1AFu);
        SamplePicture::DrawCentredText(kShop, 0, 0, 127, 100, "換", 64, MARK_TEXT);
        SamplePicture::DrawCentredText(kShop, 0, 100, 127, 124, "引換券", 14, MARK_TEXT);
        AddClientFile("Interface/tga/shop_exticket.dds", SamplePicture::Dds(kShop));
    }

    // The box a lucky bag opens from (window 318, at their own size within its frame) and the cash-point boxes
    // (window 317, which draws them at 138 pixels and, opened, at 276): closed, closed with its count (1-6; the
    // boxes' window shows 1 as the box opening), open (also as picture 7, the boxes' window's result), for both box
    // kinds; the bursts the items fly out with; the frame.
    constexpr int BOX_SIZE = 276;
    for (char cKind : {'a', 'b'}) {
        char acPath[64];
        std::snprintf(acPath, sizeof(acPath), "Interface/tga/box_%c_close00.tga", cKind);
        AddClientFile(acPath, GiftBox(BOX_SIZE, false).Tga());
        for (int i = 1; i <= 6; ++i) {
            std::snprintf(acPath, sizeof(acPath), "Interface/tga/box_%c_close%02d.tga", cKind, i);
            AddClientFile(acPath, CountedBox(BOX_SIZE, i).Tga());
        }
        std::snprintf(acPath, sizeof(acPath), "Interface/tga/box_%c_open.tga", cKind);
        AddClientFile(acPath, GiftBox(BOX_SIZE, true).Tga());
        std::snprintf(acPath, sizeof(acPath), "Interface/tga/box_%c_close%02d.tga", cKind, BOX_OPEN_PICTURE);
        AddClientFile(acPath, GiftBox(BOX_SIZE, true).Tga());
    }
    constexpr int BURSTS = 24;
    for (int i = 1; i <= BURSTS; ++i) {
        char acPath[64];
        std::snprintf(acPath, sizeof(acPath), "Interface/tga/box_box%02d.tga", i);
        AddClientFile(acPath, Burst(i, BURSTS).Tga());
    }
    TalveriThemeImage kFrame(156, 156);
    kFrame.Outline(0, 0, 155, 155, 0x8059C1AFu);
    AddPicture(62327, kFrame);

    // The cosmetics counter's bag window (57): its title and buttons (change, try on, close); the fitting window
    // (260): its buttons (restore, close), the status panel's fold mark over its small button, the frame of the
    // fifteen equipment slots (5 x 3 cells of 37 pixels).
    const std::pair<int32_t, const char*> akFittingTexts[] = {
        {106014, "着せ替え"}, {106015, "試着"}, {106016, "閉じる"}, {70000, "元に戻す"}, {70001, "閉じる"},
    };
    for (const auto& kText : akFittingTexts)
        AddGfcText(kText.first, kText.second);
    {
        TalveriThemeImage kMark(16, 16);
        for (int y : {4, 7, 10})
            kMark.Fill(4, y, 11, y + 1, 0xFFFFFFFFu);
        AddPicture(62047, kMark);
        TalveriThemeImage kSlots(186, 112);
        kSlots.Fill(0, 0, 185, 111, 0xC0101820u);
        for (int iRow = 0; iRow < 3; ++iRow)
            for (int iColumn = 0; iColumn < 5; ++iColumn)
                kSlots.Outline(37 * iColumn, 37 * iRow, 37 * iColumn + 33, 37 * iRow + 33, 0xFF59C1AFu);
        AddPicture(62475, kSlots);
    }
    // The shop window's two information buttons of a product (17 x 17): its notes ("i") and its conditions ("!").
    const std::pair<int, const char*> akInformation[] = {{62406, "i"}, {62407, "!"}};
    for (const auto& kInformation : akInformation) {
        TalveriThemeImage kButton(17, 17);
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 17; ++x) {
                const int dx = 2 * x - 16;
                const int dy = 2 * y - 16;
                if (dx * dx + dy * dy <= 256)
                    kButton.Set(x, y, dx * dx + dy * dy >= 196 ? 0xFF59C1AFu : 0xFF204A7Au);
            }
        SamplePicture::DrawCentredText(kButton, 0, 0, 16, 16, kInformation.second, 12, MARK_TEXT);
        AddPicture(kInformation.first, kButton);
    }
    // The owned item's tooltip at the counter names its amount (0 at the cosmetics counter); the chat tells of the
    // changed looks.
    AddClientText(23020, "金額");
    AddSystemText(250, "外見が変わりました。");
    // The appearance tickets' icons and shop pictures: the mark of what they change on green.
    const struct
    {
        int32_t iItem;
        const char* pcMark;
    } akTickets[] = {{SampleItemWorld::HAIR_TICKET, "髪"},
                     {SampleItemWorld::HAIR_COLOUR_TICKET, "色"},
                     {SampleItemWorld::EYE_COLOUR_TICKET, "瞳"},
                     {SampleItemWorld::FACE_TICKET, "顔"}};
    for (const auto& kTicket : akTickets) {
        const SampleItemWorld::Item* pkItem = SampleItemWorld::FindItem(kTicket.iItem);
        TalveriThemeImage kIcon(32, 32);
        kIcon.Gradient(0, 0, 31, 31, 0xFF38A050u, 0xFF1A5028u);
        kIcon.Outline(0, 0, 31, 31, 0xFF5A7A9Au);
        SamplePicture::DrawCentredText(kIcon, 0, 0, 31, 31, kTicket.pcMark, 20, MARK_TEXT);
        AddClientFile(std::string("Interface/tga/icon_") + pkItem->pcIcon + ".tga", kIcon.Tga());
        TalveriThemeImage kShop(128, 128);
        kShop.Gradient(0, 0, 127, 127, 0xFF38A050u, 0xFF1A5028u);
        kShop.Outline(0, 0, 127, 127, 0xFF59C1AFu);
        SamplePicture::DrawCentredText(kShop, 0, 0, 127, 100, kTicket.pcMark, 64, MARK_TEXT);
        SamplePicture::DrawCentredText(kShop, 0, 100, 127, 124, pkItem->pcName, 14, MARK_TEXT);
        AddClientFile(std::string("Interface/tga/shop_") + pkItem->pcIcon + ".dds", SamplePicture::Dds(kShop));
    }
    return true;
}
