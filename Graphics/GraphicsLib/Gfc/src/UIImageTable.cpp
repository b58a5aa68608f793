/*
 * Maps numeric image ids to file paths through a table built once, in ascending id order, and
 * searched by halving. Preloading walks the same table and asks the image manager for each id. The
 * speech balloon images are a separate small array, filled by id from that manager, read by
 * position and emptied on request.
 */
#include "Graphics/GraphicsLib/Gfc/src/UIImageTable.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

struct UIImageRow
{
    int32_t iId;
    std::u16string kPath;
};

std::u16string Wide(const std::string& kText)
{
    return std::u16string(kText.begin(), kText.end()); // the table's names are ASCII
}

std::string Numbered(const char* pcFormat, int iValue)
{
    // snprintf cuts a longer name to fit, so formats must stay within 95 characters.
    char acName[96];
    snprintf(acName, sizeof(acName), pcFormat, iValue);
    return acName;
}

std::vector<UIImageRow> BuildRows()
{
    std::vector<UIImageRow> kRows;
    kRows.reserve(UI_IMAGE_ROW_COUNT);
    // Rows must be added in rising id order, because GetUIImagePath searches by halving.
    int32_t iId = 60000;
    const std::pair<const char*, int> akIconGroups[] = {{"BP", 7}, {"BD", 8}, {"BC", 4}, {"BE", 20}};
    // Ids run on across the groups: BP takes 60000 to 60006, so BD starts at 60007 with
    // icon_BD_001a.tga.
    for (const auto& kGroup : akIconGroups)
        for (int i = 1; i <= kGroup.second; ++i)
            kRows.push_back({iId++, Wide(std::string("Interface/tga/icon_") + kGroup.first + Numbered("_%03da.tga", i))});
    iId = 61000;
    for (int iGroup = 1; iGroup <= 4; ++iGroup)
        for (int i = 1; i <= 18; ++i)
            kRows.push_back({iId++, Wide(Numbered("Interface/tga/icon_I%02d", iGroup) + Numbered("_%03da.tga", i))});
    const char* const apcCursors[] = {"cursor_default", "cursor_updown",   "cursor_leftup", "cursor_rightup",
                                      "cursor_leftdown", "cursor_rightdown", "cursor_lr",     "cursor_tell",
                                      "cursor_attack",  "cursor_ivent",     "cursor_get",    "cursor_target",
                                      "cursor_range"};
    // The cursors continue the count after the 72 icons, from 61072 on, so adding an icon above
    // would shift every cursor id.
    for (const char* pcCursor : apcCursors)
        kRows.push_back({iId++, Wide(std::string("Interface/tga/") + pcCursor + ".tga")});
    const std::pair<int32_t, const char*> akNamed[] = {
        {62000, "Interface/tga/font_suji10p_11x1.tga"},
        {62014, "Interface/dds/g1trial_num_00.dds"},
        {62149, "Interface/tga/common_speech_balloon_arrow.tga"},
        {62159, "Interface/tga/login_frame.tga"},
        {62419, "Interface/dds/clanem_00.dds"},
        {62468, "Interface/tga/pclnc_lnc.dds"},
        {62469, "Interface/tga/pclnc_lnc_efe.dds"},
        {62477, "Interface/tga/prd_base_00.dds"},
        {62549, "Interface/dds/nego_playerbg.dds"},
        {62550, "Interface/dds/nego_devilbg.dds"},
        {62552, "Interface/tga/Announce_bar.tga"},
    };
    for (iId = 62000; iId <= 62552; ++iId) {
        std::string kPath;
        // A listed name wins, then the balloon range, then the plain pattern. Id 62144 is not
        // listed and becomes common_speech_balloon5.tga, while 62001 becomes ui_62001.tga.
        for (const auto& kNamed : akNamed)
            if (kNamed.first == iId)
                kPath = kNamed.second;
        if (kPath.empty() && iId >= 62140 && iId <= 62148)
            kPath = Numbered("Interface/tga/common_speech_balloon%d.tga", iId - 62139);
        if (kPath.empty())
            kPath = Numbered("Interface/tga/ui_%d.tga", iId);
        kRows.push_back({iId, Wide(kPath)});
    }
    return kRows;
}

const std::vector<UIImageRow>& Rows()
{
    // Built on first use and never altered, so the path pointers handed out stay valid until the
    // program's statics are destroyed.
    static const std::vector<UIImageRow> s_kRows = BuildRows();
    return s_kRows;
}

GBitmap* g_apkSpeechBalloonImages[SPEECH_BALLOON_IMAGE_COUNT] = {};

} // namespace

const char16_t* GetUIImagePath(int32_t iImageId)
{
    const std::vector<UIImageRow>& kRows = Rows();
    int iLow = 0;
    int iHigh = static_cast<int>(kRows.size()) - 1;
    while (iLow <= iHigh) {
        const int iMid = iLow + (iHigh - iLow) / 2;
        if (iImageId < kRows[static_cast<size_t>(iMid)].iId)
            iHigh = iMid - 1;
        else if (iImageId > kRows[static_cast<size_t>(iMid)].iId)
            iLow = iMid + 1;
        else
            return kRows[static_cast<size_t>(iMid)].kPath.c_str();
    }
    // Ids in the gaps between the runs, such as 60039, end here.
    return nullptr;
}

bool PreloadUIImages(int* piLoaded)
{
    bool bAll = true;
    int iLoaded = 0;
    for (const UIImageRow& kRow : Rows()) {
        GBitmap* pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(kRow.iId);
        if (pkBitmap) {
            // Only the loading is wanted, so the reference is given back at once.
            pkBitmap->Release();
            ++iLoaded;
        } else {
            // The loop goes on after a failure, so the count covers the whole table.
            bAll = false;
        }
    }
    if (piLoaded)
        *piLoaded = iLoaded;
    return bAll;
}

void LoadSpeechBalloonImages()
{
    for (int i = 0; i < SPEECH_BALLOON_IMAGE_COUNT; ++i) {
        GBitmap* pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(62140 + i);
        g_apkSpeechBalloonImages[i] = pkBitmap;
        // The array keeps the pointer without a reference of its own; it is valid only while
        // something else holds the bitmap.
        if (pkBitmap)
            pkBitmap->Release();
    }
}

GBitmap* GetSpeechBalloonImage(int iPosition)
{
    return iPosition >= 0 && iPosition < SPEECH_BALLOON_IMAGE_COUNT ? g_apkSpeechBalloonImages[iPosition] : nullptr;
}

void ClearSpeechBalloonImages()
{
    // Nothing is released here, since the array owns no references.
    for (GBitmap*& pkImage : g_apkSpeechBalloonImages)
        pkImage = nullptr;
}
