// UI images through one cache, the icon and message tables, and the wide message texts.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManagerState.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvCIconDataTable.h"
#include "client/data/RvStringDataTable.h"
#include "engine/system/NiDiskFileAccess.h"

#include <d3dx9tex.h>

#include <cstdio>
#include <string>

namespace {

constexpr const char* ICON_SCHEMA = "BinaryData/Client/CIconDataFormat.txt";
constexpr const char* MESSAGE_SCHEMA = "BinaryData/Client/CMessageDataFormat.txt";
// The position is the table's index in apkIconTables and also the search order in
// GetImageFromPaletteById. Reordering the files means changing ITEM_ICON_TABLE too.
constexpr const char* ICON_TABLE_FILES[KvUI_GFCManager::ICON_TABLE_COUNT] = {
    "BinaryData/Client/CIconData_Devil.bin", "BinaryData/Client/CIconData_Skill.bin",
    "BinaryData/Client/CIconData_Status.bin", "BinaryData/Client/CIconData_Item.bin",
    "BinaryData/Client/CIconData_Emote.bin"};
// GFC_MESSAGE_TABLE is an index into this list, and GetHelpMessageText takes the same index from
// its caller.
constexpr const char* MESSAGE_TABLE_FILES[KvUI_GFCManager::MESSAGE_TABLE_COUNT] = {
    "BinaryData/Client/CMessageData_SysHelp.bin", "BinaryData/Client/CMessageData_basicCommandHelp.bin",
    "BinaryData/Client/CMessageData_GFC.bin"};
constexpr int ITEM_ICON_TABLE = 3;
constexpr int GFC_MESSAGE_TABLE = 2;
// Counted in UTF-16 units with the terminator, so a text can have at most 6143 units.
constexpr size_t TEXT_BUFFER_UNITS = 6144;
constexpr const char* NO_DATA = "<<NO_DATA>>";
constexpr int32_t STANDARD_IMAGE_IDS[KvUI_GFCManager::STANDARD_IMAGE_COUNT] = {62082, 62083, 62084, 62085};

// One buffer serves all the wide message getters. A returned pointer shows the new text after the
// next such call, so a caller that needs two texts at once must copy the first.
char16_t g_acTextBuffer[TEXT_BUFFER_UNITS];

// Copies the UTF-8 text into the shared wide buffer, cut at a character boundary and terminated.
const char16_t* ToTextBuffer(const char* pcUtf8)
{
    const GString kWide = GString::FromUtf8(pcUtf8 ? pcUtf8 : "");
    size_t uiLength = static_cast<size_t>(kWide.GetLength());
    // A text of 7000 units is cut to 6143. If the last unit kept is a high surrogate, its partner
    // was cut off, so it goes too and 6142 remain.
    if (uiLength > TEXT_BUFFER_UNITS - 1) {
        uiLength = TEXT_BUFFER_UNITS - 1;
        const char16_t cLast = kWide.GetBuffer()[uiLength - 1];
        if (cLast >= 0xD800 && cLast <= 0xDBFF)
            --uiLength; // never half a surrogate pair
    }
    for (size_t i = 0; i < uiLength; ++i)
        g_acTextBuffer[i] = kWide.GetBuffer()[i];
    g_acTextBuffer[uiLength] = 0;
    return g_acTextBuffer;
}

// Makes a copy for RemoveCachedImage, spelled as the cache keys are, so "a/b.tga" finds the entry
// for "a\b.tga". Null gives an empty path.
std::u16string NormalisedPath(const char16_t* pcPath)
{
    std::u16string kPath = pcPath ? pcPath : u"";
    for (char16_t& c : kPath)
        if (c == u'/')
            c = u'\\';
    return kPath;
}

// The path normalised in place (every "/" a backslash).
void NormalisePath(std::u16string& kPath)
{
    for (char16_t& c : kPath)
        if (c == u'/')
            c = u'\\';
}

// The test-data prefix in UTF-16, made again only when the prefix changed.
const std::u16string& WideImagePrefix(KvUI_GFCManagerState& s)
{
    const char* pcPrefix = GetEnvPath(6);
    if (!pcPrefix)
        pcPrefix = "";
    // While the wide prefix is empty, a conversion is needed only if the source is not empty.
    // Otherwise the stored UTF-8 copy is compared, which also catches a change back to an empty
    // prefix.
    if (s.kImagePrefixWide.empty() ? *pcPrefix != 0 : s.kImagePrefix != pcPrefix) {
        s.kImagePrefix = pcPrefix;
        s.kImagePrefixWide = GString::FromUtf8(pcPrefix).Units();
    }
    return s.kImagePrefixWide;
}

// Never returns null: a missing table or record gives the NO_DATA text. Otherwise the pointer
// leads into the record's own string and is good only as long as the table lives.
const char* GfcMessageUtf8(int32_t iId)
{
    RvStringDataTable* pkTable = KvUI_GFCManager::GetMessageTable(GFC_MESSAGE_TABLE);
    const RvMessageRecord* pkRecord = pkTable ? pkTable->FindMessage(iId) : nullptr;
    return pkRecord ? pkRecord->m_kText.c_str() : NO_DATA;
}

} // namespace

KvUI_GFCManager::KvUI_GFCManager()
{
    KvUI_GFCManagerState& s = KvUI_State();
    std::string kSchema = MakeTestDataPath(ICON_SCHEMA);
    for (int i = 0; i < ICON_TABLE_COUNT; ++i) {
        // The tables belong to the process-wide state, not to this object, so those left by an
        // earlier construction are freed before their slots are filled.
        delete s.apkIconTables[i];
        std::string kFile = MakeTestDataPath(ICON_TABLE_FILES[i]);
        s.apkIconTables[i] = new RvCIconDataTable(kFile.c_str(), kSchema.c_str());
        s.apkIconTables[i]->ReadTableBinary();
    }
    kSchema = MakeTestDataPath(MESSAGE_SCHEMA);
    for (int i = 0; i < MESSAGE_TABLE_COUNT; ++i) {
        delete s.apkMessageTables[i];
        std::string kFile = MakeTestDataPath(MESSAGE_TABLE_FILES[i]);
        s.apkMessageTables[i] = new RvStringDataTable(kFile.c_str(), kSchema.c_str());
        s.apkMessageTables[i]->ReadTableBinary();
    }
}

KvUI_GFCManager::~KvUI_GFCManager()
{
    // Shutdown runs while the tables still exist; they are deleted only afterwards.
    Shutdown();
    KvUI_GFCManagerState& s = KvUI_State();
    for (RvCIconDataTable*& pkTable : s.apkIconTables) {
        delete pkTable;
        // The state outlives this object, and a later constructor deletes what the slots hold, so
        // they must not keep dead pointers.
        pkTable = nullptr;
    }
    for (RvStringDataTable*& pkTable : s.apkMessageTables) {
        delete pkTable;
        pkTable = nullptr;
    }
    // Leaves the pointer alone if another instance has been entered there.
    if (s.pkInstance == this)
        s.pkInstance = nullptr;
}

// Returns the bitmap with a reference the caller must release, or null. Keys differ only by the
// slash rule and are not folded in case, so two spellings in different case are two entries.
GBitmap* KvUI_GFCManager::GetImageFromPalette(const char16_t* pcPath)
{
    KvUI_GFCManagerState& s = KvUI_State();
    // The key is built in the state's own string, so that a look-up of a cached image allocates nothing.
    std::u16string& kKey = s.kImageKey;
    // GetImageFromPaletteById passes this very string's buffer. Clearing the key then would wipe
    // the argument before it is read, so the copy is skipped.
    if (pcPath != kKey.c_str()) {
        kKey.clear();
        if (pcPath)
            kKey.append(pcPath);
    }
    NormalisePath(kKey);
    auto kFound = s.kImageCache.find(kKey);
    if (kFound != s.kImageCache.end()) {
        kFound->second->AddRef();
        return kFound->second;
    }
    auto LogMissing = [](const std::string& kUtf8) {
        // Paths containing "icon_" are left out of the log when their file is missing.
        if (IsInterfaceErrorLogEnabled() && kUtf8.find("icon_") == std::string::npos) {
            std::string kMessage = "GetImageFromPalette Error! filename=" + kUtf8;
            KVUI_ERROR(kMessage.c_str());
        }
    };
    // A missing file is looked for once: windows ask for the same image every frame.
    if (s.kMissingImages.count(kKey)) {
        // Checked here as well as in LogMissing, so that the conversion to UTF-8 is not made for
        // nothing on every repeated miss.
        if (IsInterfaceErrorLogEnabled())
            LogMissing(GString(kKey.c_str()).ToUtf8());
        return nullptr;
    }
    // A miss copies the key: the loaders and the error log may look images up themselves.
    const std::u16string kPath = kKey;
    const std::string kUtf8 = GString(kPath.c_str()).ToUtf8();
    // Both lengths are tested because a non-ASCII character takes more bytes than UTF-16 units. A
    // refused path is not entered among the missing ones.
    if (kPath.empty() || kPath.size() > MAX_IMAGE_PATH_UNITS || kUtf8.size() > MAX_IMAGE_PATH_BYTES) {
        KVUI_ERROR("GetImageFromPalette Error! path too long");
        return nullptr;
    }
    if (!NiCheckFileAccess(kUtf8.c_str(), 0)) {
        LogMissing(kUtf8);
        // From now on the path fails without a disk access, even if the file appears later, until
        // RemoveCachedImage takes it off the list.
        s.kMissingImages.insert(kPath);
        return nullptr;
    }
    GBitmap* pkBitmap;
    // The size test comes first, since size() - 4 would wrap round on a shorter path. The ending
    // is matched in lower case only.
    if (kPath.size() >= 4 && kPath.compare(kPath.size() - 4, 4, u".dds") == 0)
        pkBitmap = GetBitmapFromDDS(kPath.c_str());
    else
        pkBitmap = GBitmap::CreateFromFile(kUtf8.c_str());
    // A file that exists but does not load is not remembered, so the next request tries it again.
    if (!pkBitmap)
        return nullptr;
    // The reference from creation goes to the caller and this second one stays with the cache
    // entry.
    pkBitmap->AddRef(); // the cache's own
    s.kImageCache[kPath] = pkBitmap;
    return pkBitmap;
}

GBitmap* KvUI_GFCManager::GetImageFromPaletteById(int32_t iImageId)
{
    KvUI_GFCManagerState& s = KvUI_State();
    // A name from the hook takes precedence over the icon tables. It is appended to the prefix as
    // it is, with no folder or ending added.
    if (const char16_t* pcName = CallImageNameHook(iImageId)) {
        // The path is put together in the look-up's own key string.
        std::u16string& kKey = s.kImageKey;
        kKey = WideImagePrefix(s);
        kKey += pcName;
        return GetImageFromPalette(kKey.c_str());
    }
    std::u16string kPath = WideImagePrefix(s);
    // The first table that knows the id decides. Text "sword" becomes
    // "Interface/tga/icon_sword.tga" after the prefix if found in table 3, and
    // "Interface/tga/sword.tga" if found in another.
    for (int i = 0; i < ICON_TABLE_COUNT; ++i) {
        const RvCIconDataRecord* pkRecord = s.apkIconTables[i] ? s.apkIconTables[i]->FindIconText(iImageId) : nullptr;
        if (!pkRecord)
            continue;
        const std::string kName(pkRecord->GetText());
        kPath += u"Interface/tga/";
        if (i == ITEM_ICON_TABLE)
            kPath += u"icon_";
        kPath += GString::FromUtf8(kName.c_str()).Units();
        // The ending is added only if ".tga" occurs nowhere in the name.
        if (kName.find(".tga") == std::string::npos)
            kPath += u".tga";
        return GetImageFromPalette(kPath.c_str());
    }
    return nullptr;
}

GBitmap* KvUI_GFCManager::GetBitmapFromDDS(const char16_t* pcPath)
{
    GDisplayDriverD3D9* pkDevice = KvUI_State().pkDrawDevice;
    IDirect3DTexture9* pkTexture = nullptr;
    if (pkDevice && pkDevice->GetDevice() && pcPath)
        D3DXCreateTextureFromFileW(pkDevice->GetDevice(), reinterpret_cast<LPCWSTR>(pcPath), &pkTexture);
    // No device, no path and a failed load all leave the texture null and end in this one error.
    if (!pkTexture) {
        KVUI_ERROR("GetBitmapFromDDS Error!");
        return nullptr;
    }
    GBitmapD3D9* pkBitmap = new GBitmapD3D9(pkTexture);
    pkTexture->Release(); // the bitmap keeps its own
    return pkBitmap;
}

// The texture belongs to the state and is released at the next call. A caller that keeps it longer
// must take its own reference.
IDirect3DTexture9* KvUI_GFCManager::GetShopImage(int32_t iItemId)
{
    KvUI_GFCManagerState& s = KvUI_State();
    if (s.pkShopImage) {
        s.pkShopImage->Release();
        s.pkShopImage = nullptr;
    }
    IDirect3DDevice9* pkDevice = s.pkDrawDevice ? s.pkDrawDevice->GetDevice() : nullptr;
    if (!pkDevice)
        return nullptr;
    const std::string kPrefix = GetEnvPath(6);
    RvCIconDataTable* pkItems = s.apkIconTables[ITEM_ICON_TABLE];
    const RvCIconDataRecord* pkRecord = pkItems ? pkItems->FindIconText(iItemId) : nullptr;
    if (pkRecord && !pkRecord->GetText().empty()) {
        const std::string kPath = kPrefix + "Interface/tga/shop_" + std::string(pkRecord->GetText()) + ".dds";
        D3DXCreateTextureFromFileA(pkDevice, kPath.c_str(), &s.pkShopImage);
    }
    // The substitute picture serves an unknown item, an empty text and a shop file that did not
    // load. If it fails as well, null is returned.
    if (!s.pkShopImage) {
        const std::string kPath = kPrefix + "Interface/tga/icon_nowprinting.dds";
        D3DXCreateTextureFromFileA(pkDevice, kPath.c_str(), &s.pkShopImage);
    }
    return s.pkShopImage;
}

bool KvUI_GFCManager::RemoveCachedImage(const char16_t* pcPath)
{
    KvUI_GFCManagerState& s = KvUI_State();
    const std::u16string kKey = NormalisedPath(pcPath);
    // Forgetting a missing path also counts as a removal; the next request then looks on the disk
    // again.
    if (s.kMissingImages.erase(kKey))
        return true;
    auto kFound = s.kImageCache.find(kKey);
    if (kFound == s.kImageCache.end())
        return false;
    GBitmap* pkBitmap = kFound->second;
    s.kImageCache.erase(kFound);
    // Standard slots hold no reference, so they must be emptied before the cache's Release, which
    // may free the bitmap. References handed to callers keep it alive for them.
    for (GBitmap*& pkStandard : s.apkStandardImages)
        if (pkStandard == pkBitmap)
            pkStandard = nullptr;
    pkBitmap->Release();
    return true;
}

bool KvUI_GFCManager::PreloadIconImages()
{
    bool bAll = true;
    for (RvCIconDataTable* pkTable : KvUI_State().apkIconTables) {
        if (!pkTable)
            continue;
        for (int32_t i = 0; i < pkTable->GetCount(); ++i) {
            GBitmap* pkBitmap = GetImageFromPaletteById(pkTable->GetRecord(i)->GetId());
            // Only the caller's reference is dropped; the cache keeps the image. A failure does
            // not end the loop, so one bad icon makes the result false but the rest are still
            // loaded.
            if (pkBitmap)
                pkBitmap->Release();
            else
                bAll = false;
        }
    }
    return bAll;
}

size_t KvUI_GFCManager::GetCachedImageCount()
{
    return KvUI_State().kImageCache.size();
}

void KvUI_GFCManager::SetImageNameHook(ImageNameHook pfnHook)
{
    KvUI_State().pfnImageNameHook = pfnHook;
}
KvUI_GFCManager::ImageNameHook KvUI_GFCManager::GetImageNameHook()
{
    return KvUI_State().pfnImageNameHook;
}

const char16_t* KvUI_GFCManager::CallImageNameHook(int32_t iImageId)
{
    ImageNameHook pfnHook = KvUI_State().pfnImageNameHook;
    // Null, from a missing hook or from the hook itself, sends GetImageFromPaletteById on to the
    // icon tables.
    return pfnHook ? pfnHook(iImageId) : nullptr;
}

void KvUI_GFCManager::LoadStandardImages()
{
    KvUI_GFCManagerState& s = KvUI_State();
    for (int i = 0; i < STANDARD_IMAGE_COUNT; ++i) {
        // The cache keeps the image; the standard slot holds no reference of its own.
        GBitmap* pkBitmap = GetImageFromPaletteById(STANDARD_IMAGE_IDS[i]);
        s.apkStandardImages[i] = pkBitmap;
        if (pkBitmap)
            pkBitmap->Release();
    }
}

// Adds no reference, unlike GetImageFromPalette, so the caller must not release the result. Null
// comes back for a bad index, and for an image not loaded or since removed from the cache.
GBitmap* KvUI_GFCManager::GetStandardImage(int iIndex)
{
    return iIndex >= 0 && iIndex < STANDARD_IMAGE_COUNT ? KvUI_State().apkStandardImages[iIndex] : nullptr;
}

RvCIconDataTable* KvUI_GFCManager::GetIconTable(int iIndex)
{
    return iIndex >= 0 && iIndex < ICON_TABLE_COUNT ? KvUI_State().apkIconTables[iIndex] : nullptr;
}

RvStringDataTable* KvUI_GFCManager::GetMessageTable(int iIndex)
{
    return iIndex >= 0 && iIndex < MESSAGE_TABLE_COUNT ? KvUI_State().apkMessageTables[iIndex] : nullptr;
}

const char* KvUI_GFCManager::GetGFCMessageTextUtf8(int32_t iId)
{
    // The record's text is returned directly, so later calls for other messages do not overwrite
    // it as they do the wide version.
    return GfcMessageUtf8(iId);
}

const char16_t* KvUI_GFCManager::GetGFCMessageText(int32_t iId)
{
    return ToTextBuffer(GfcMessageUtf8(iId));
}

const char16_t* KvUI_GFCManager::GetGFCMessageTextByParts(int a, int b, int c, int d)
{
    // The fourth argument is the hundreds, although it comes last: 2, 3, 4, 1 gives 2000 + 30 + 4
    // + 100 = 2134. Ranges are not checked, so b = 10 and d = 1 add the same amount.
    return GetGFCMessageText(1000 * a + 10 * b + c + 100 * d);
}

const char* KvUI_GFCManager::GetGFCMessageTextByPartsUtf8(int a, int b, int c, int d)
{
    return GetGFCMessageTextUtf8(1000 * a + 10 * b + c + 100 * d);
}

const char16_t* KvUI_GFCManager::GetHelpMessageText(int32_t iId, int iTable)
{
    // The buffer is itself the answer when the table or record is missing, so it is emptied first.
    // Unlike the GFC getters, this one yields an empty text then, not NO_DATA.
    g_acTextBuffer[0] = 0;
    RvStringDataTable* pkTable = GetMessageTable(iTable);
    const RvMessageRecord* pkRecord = pkTable ? pkTable->FindMessage(iId) : nullptr;
    return pkRecord ? ToTextBuffer(pkRecord->m_kText.c_str()) : g_acTextBuffer;
}
