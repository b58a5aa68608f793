/*
 * Loads and saves a complete shader description, selects the implementation that fits a renderer
 * and builds the drawable shader from it. Loading checks the header, records the file version for
 * the nested loaders and then reads attributes, packing definitions and implementations.
 * GetD3DShader reads the renderer's limits, rates implementations against them, and has the chosen
 * one fill a shader made by a replaceable callback. The shader owns its definitions,
 * implementations, objects and attribute lists. Implementations are stored by slot and slots can
 * be empty, so loops over them test for null.
 */
#include "engine/shaders/NSBShader.h"

#include "engine/dx9/NiDX9Renderer.h"
#include "engine/shaders/NSBAttribute.h"
#include "engine/shaders/NSBAttributeList.h"
#include "engine/shaders/NSBImplementation.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/shaders/NSBPackingDef.h"
#include "engine/shaders/NSBPass.h"
#include "engine/shaders/NSBTextureStage.h"
#include "engine/shaders/NiBinaryShader.h"
#include "engine/shaders/NSBRequirements.h"
#include "engine/shaders/NSBStream.h"
#include "engine/shaders/NiShaderInfo.h"
#include "engine/dx9/NiD3DUtility.h"
#include "engine/system/NiByteStream.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiShaderRegistry.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>

namespace {

// Shared by all shaders and never null, since the setter swaps null for the default. GetD3DShader
// calls it without a test.
NSBShader::CreateNiBinaryShaderCallback g_pfnCreateNiBinaryShader = &NSBShader::DefaultCreateNiBinaryShader;

constexpr unsigned char kNSBMagic[4] = {0x6E, 0x73, 0x62, 0x00};

} // namespace

// Hashes by 33 into 37 buckets: "a" is 97 and lands in bucket 23, "ab" is 97 * 33 + 98 = 3299 and
// lands in bucket 6. A null or empty name gives bucket 0. The result decides the order of
// definitions in saved files, so another hash would change the files written.
uint32_t NSBPackingDefBucket(const char* pcName)
{
    uint32_t uiHash = 0;
    // The cast to signed char makes bytes from 0x80 up count as negative on every platform, where
    // plain char may differ. Byte 0xFF adds 0xFFFFFFFF, which is -1 in the wrapping sum.
    for (const char* pc = pcName; pc && *pc; ++pc)
        uiHash = uiHash * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*pc)));
    return uiHash % 37;
}

NSBShader::ObjectEntry::~ObjectEntry()
{
    NiFreeBytes(m_pcName);
}

// The minimums start at the largest value and the maximums at 0, so each range is empty until a
// version has been added.
NSBShader::NSBShader()
    : m_pcName(nullptr), m_pcDescription(nullptr), m_uiMinPS(0xFFFFFFFF), m_uiMaxPS(0), m_uiMinVS(0xFFFFFFFF),
      m_uiMaxVS(0), m_uiMinUser(0xFFFFFFFF), m_uiMaxUser(0), m_uiPlatformFlags(0), m_pkGlobalAttributes(nullptr),
      m_pkAttributes(nullptr)
{
    // The first list is held by a guard while the second is allocated, because the destructor does
    // not run for a constructor that throws.
    std::unique_ptr<NSBAttributeList> spGlobal(new NSBAttributeList);
    m_pkAttributes = new NSBAttributeList;
    m_pkGlobalAttributes = spGlobal.release();
}

NSBShader::~NSBShader()
{
    NSBDebugPrint("Killing NSBShader %s\n", m_pcName ? m_pcName : "");
    m_spShaderInfo = nullptr;
    NiFreeBytes(m_pcName);
    NiFreeBytes(m_pcDescription);
    for (NSBPackingDef* pkDef : m_kPackingDefs)
        delete pkDef;
    for (NSBImplementation* pkImplementation : m_kImplementations)
        delete pkImplementation;
    for (ObjectEntry* pkObject : m_kObjects)
        delete pkObject;
    delete m_pkGlobalAttributes;
    delete m_pkAttributes;
}

bool NSBShader::SetName(const char* pcName)
{
    return NSBAssignText(m_pcName, pcName);
}

bool NSBShader::SetDescription(const char* pcDescription)
{
    return NSBAssignText(m_pcDescription, pcDescription);
}

namespace {

// Packing definitions are named; no name and an empty name are the same one (a file writes both
// as an empty text).
bool NSBSamePackingName(const char* pcA, const char* pcB)
{
    if (!pcA || !*pcA || !pcB || !*pcB)
        return (!pcA || !*pcA) && (!pcB || !*pcB);
    return strcmp(pcA, pcB) == 0;
}

} // namespace

// Returns the existing definition of that name or, with bCreate, adds a new one. The shader keeps
// ownership either way, and null means not found or a name that could not be set.
NSBPackingDef* NSBShader::GetPackingDef(const char* pcName, bool bCreate)
{
    for (NSBPackingDef* pkDef : m_kPackingDefs) {
        if (NSBSamePackingName(pkDef->GetName(), pcName))
            return pkDef;
    }
    if (!bCreate)
        return nullptr;
    std::unique_ptr<NSBPackingDef> spDef(new NSBPackingDef);
    if (!spDef->SetName(pcName))
        return nullptr;
    m_kPackingDefs.push_back(spDef.get());
    return spDef.release();
}

void NSBShader::GetPackingDefsInTableOrder(std::vector<NSBPackingDef*>& kOut) const
{
    // The table puts a new key at the head of its bucket and is walked bucket by bucket.
    kOut.assign(m_kPackingDefs.rbegin(), m_kPackingDefs.rend());
    // Starting from reverse insertion order, the stable sort keeps later names first within a
    // bucket. If A and then B were added and share a bucket, B is written before A. An unstable
    // sort could mix them.
    std::stable_sort(kOut.begin(), kOut.end(), [](const NSBPackingDef* pkA, const NSBPackingDef* pkB) {
        return NSBPackingDefBucket(pkA->GetName()) < NSBPackingDefBucket(pkB->GetName());
    });
}

// Names compare case-sensitively, unlike those of objects. A null name matches nothing, not even
// an implementation without a name.
NSBImplementation* NSBShader::GetImplementationByName(const char* pcName) const
{
    for (NSBImplementation* pkImplementation : m_kImplementations) {
        if (pkImplementation && pcName && pkImplementation->GetName() &&
            strcmp(pkImplementation->GetName(), pcName) == 0)
            return pkImplementation;
    }
    return nullptr;
}

// An existing name wins and uiIndex is then ignored. Otherwise the new implementation goes into
// slot uiIndex and deletes what was there, so pointers to the former occupant become invalid.
NSBImplementation* NSBShader::GetImplementation(const char* pcName, bool bCreate, uint32_t uiIndex)
{
    if (NSBImplementation* pkFound = GetImplementationByName(pcName))
        return pkFound;
    if (!bCreate || uiIndex == INVALID_INDEX)
        return nullptr;
    std::unique_ptr<NSBImplementation> spImplementation(new NSBImplementation);
    if (!spImplementation->SetName(pcName))
        return nullptr;
    spImplementation->SetIndex(uiIndex);
    if (uiIndex >= m_kImplementations.size())
        m_kImplementations.resize(static_cast<size_t>(uiIndex) + 1, nullptr);
    delete m_kImplementations[uiIndex];
    m_kImplementations[uiIndex] = spImplementation.release();
    return m_kImplementations[uiIndex];
}

// Counts filled slots only, so the result can be smaller than the highest valid index plus one.
uint32_t NSBShader::GetImplementationCount() const
{
    return static_cast<uint32_t>(
        std::count_if(m_kImplementations.begin(), m_kImplementations.end(), [](const auto* pk) { return pk; }));
}

// Names are unique without regard to case: after "Box", adding "box" returns false and leaves the
// first entry as it is.
bool NSBShader::AddObject(const char* pcName, uint32_t uiType, uint32_t uiIndex)
{
    if (GetObjectByName(pcName))
        return false;
    std::unique_ptr<ObjectEntry> spObject(new ObjectEntry);
    if (!NSBAssignText(spObject->m_pcName, pcName))
        return false;
    spObject->m_uiType = uiType;
    spObject->m_uiIndex = uiIndex;
    // The guard lets go only after push_back has succeeded, so the entry is still freed if the
    // vector cannot grow.
    m_kObjects.push_back(spObject.get());
    spObject.release();
    return true;
}

const NSBShader::ObjectEntry* NSBShader::GetObjectByName(const char* pcName) const
{
    for (const ObjectEntry* pkObject : m_kObjects) {
        if (pcName && pkObject->m_pcName && strcasecmp(pkObject->m_pcName, pcName) == 0)
            return pkObject;
    }
    return nullptr;
}

// Feeds one implementation's needs into the shader-wide version ranges and platform flags.
// ReadRecord calls it for each implementation it loads, and GetShaderInfo later publishes the
// totals.
void NSBShader::TakeRequirements(NSBImplementation* pkImplementation)
{
    NSBRequirements* pkRequirements = pkImplementation->GetRequirements();
    AddPixelShaderVersion(pkRequirements->GetPSVersion());
    AddVertexShaderVersion(pkRequirements->GetVSVersion());
    AddUserVersion(pkRequirements->GetUserVersion());
    AddPlatformFlags(pkRequirements->GetPlatformFlags());
}

// Builds the info on the first call and returns the same object while it is held, so changes made
// to the shader after that do not appear in it. The shader keeps a reference; the caller gets a
// plain pointer.
NiShaderInfo* NSBShader::GetShaderInfo()
{
    if (m_spShaderInfo)
        return m_spShaderInfo;
    NiRefHandle<NiShaderInfo> spInfo = new NiShaderInfo;
    spInfo->SetName(m_pcName);
    spInfo->SetDescription(m_pcDescription);
    spInfo->AddPixelShaderVersion(m_uiMinPS);
    spInfo->AddPixelShaderVersion(m_uiMaxPS);
    spInfo->AddVertexShaderVersion(m_uiMinVS);
    spInfo->AddVertexShaderVersion(m_uiMaxVS);
    spInfo->AddUserVersion(m_uiMinUser);
    spInfo->AddUserVersion(m_uiMaxUser);
    spInfo->AddPlatformFlags(m_uiPlatformFlags);
    for (unsigned int ui = 0; ui < m_pkAttributes->GetAttributeCount(); ++ui) {
        const NSBAttribute* pkAttribute = m_pkAttributes->GetAttribute(ui);
        const uint32_t uiType = pkAttribute->GetType();
        // Lets through the types from ATTRIB_BOOL to ATTRIB_TEXTURE and, separately, ATTRIB_ARRAY,
        // which the range test alone would not admit. Attributes that cannot be copied are left
        // out without failing the call.
        if ((uiType < NSBAttributeValue::ATTRIB_BOOL || uiType > NSBAttributeValue::ATTRIB_TEXTURE) &&
            uiType != NSBAttributeValue::ATTRIB_ARRAY)
            continue;
        NiShaderAttributeInfoPtr spAttribute = new NiShaderAttributeInfo;
        if (spAttribute->CopyFrom(*pkAttribute))
            spInfo->AddAttribute(spAttribute);
    }
    spInfo->SetImplementationCount(GetImplementationCount());
    for (uint32_t ui = 0; ui < m_kImplementations.size(); ++ui) {
        NSBImplementation* pkImplementation = m_kImplementations[ui];
        if (!pkImplementation)
            continue;
        NSBRequirements* pkRequirements = pkImplementation->GetRequirements();
        // The shader-wide skinning values come from slot 0 alone. If that slot is empty they are
        // not set here.
        if (ui == 0) {
            spInfo->SetBonesPerPartition(pkRequirements->GetBonesPerPartition());
            spInfo->SetBinormalTangentMethod(pkRequirements->GetBinormalTangentMethod());
        }
        NiShaderRequirementInfoPtr spRequirement = new NiShaderRequirementInfo;
        spRequirement->SetName(pkImplementation->GetName());
        spRequirement->SetDescription(pkImplementation->GetDescription());
        spRequirement->AddPixelShaderVersion(pkRequirements->GetPSVersion());
        spRequirement->AddVertexShaderVersion(pkRequirements->GetVSVersion());
        spRequirement->AddUserVersion(pkRequirements->GetUserVersion());
        spRequirement->SetPlatformFlags(pkRequirements->GetPlatformFlags());
        spRequirement->SetBonesPerPartition(pkRequirements->GetBonesPerPartition());
        spRequirement->SetBinormalTangentMethod(pkRequirements->GetBinormalTangentMethod());
        spRequirement->SetSoftwareVertexProcessingAcceptable(pkRequirements->GetSoftwareVPAcceptable());
        spRequirement->SetSoftwareVertexProcessingRequired(pkRequirements->GetSoftwareVPRequired());
        // Entries are filed under the slot number, so an info index matches the index that
        // GetD3DShader accepts.
        spInfo->SetImplementationInfo(ui, spRequirement);
    }
    // Stored only once complete, so a build cut short by an exception is not kept for later calls.
    m_spShaderInfo = spInfo;
    return m_spShaderInfo;
}

// Each bounds array holds the maximum, the minimum and the version in use, in that order. Without
// a renderer the limits stay at their defaults.
void NSBShader::ReadRendererLimits(NiDX9Renderer* pkRenderer, NSBRendererLimits& kLimits)
{
    kLimits = NSBRendererLimits();
    if (!pkRenderer)
        return;
    unsigned int auiPixel[3] = {}, auiVertex[3] = {}, auiUser[3] = {};
    unsigned int uiPlatform = 0;
    pkRenderer->GetShaderVersionBounds(auiPixel, auiVertex, auiUser, uiPlatform);
    kLimits.m_uiMaxPS = auiPixel[0];
    kLimits.m_uiMinPS = auiPixel[1];
    // The version in use is capped at the maximum: 0xFFFF0300 with a maximum of 0xFFFF0200 becomes
    // 0xFFFF0200.
    kLimits.m_uiPS = std::min(auiPixel[2], auiPixel[0]);
    kLimits.m_uiMaxVS = auiVertex[0];
    kLimits.m_uiMinVS = auiVertex[1];
    kLimits.m_uiVS = std::min(auiVertex[2], auiVertex[0]);
    kLimits.m_uiMaxUser = auiUser[0];
    kLimits.m_uiMinUser = auiUser[1];
    kLimits.m_uiUser = std::min(auiUser[2], auiUser[0]);
    kLimits.m_uiPlatform = uiPlatform;
    kLimits.m_bSoftwareVP = pkRenderer->GetSWVertexCapable();
}

// Gives 0 for unusable, 1 for usable and 2 when all three versions equal those in use. It also has
// a side effect: it marks the implementation for software vertex processing when that is the way
// it can run, and GetBestImplementation reads that mark.
uint32_t NSBShader::RateImplementation(NSBImplementation* pkImplementation, const NSBRendererLimits& kLimits)
{
    if (!pkImplementation)
        return 0;
    NSBRequirements* pkRequirements = pkImplementation->GetRequirements();
    // An unset version is swapped for a base value, because a plain 0 would fail the test against
    // any non-zero minimum further down.
    const uint32_t uiPS = pkRequirements->GetPSVersion() ? pkRequirements->GetPSVersion() : 0xFFFF0000;
    const uint32_t uiVS = pkRequirements->GetVSVersion() ? pkRequirements->GetVSVersion() : 0xFFFE0000;
    const uint32_t uiUser = pkRequirements->GetUserVersion() ? pkRequirements->GetUserVersion() : 0xFFFE0000;
    // One common bit is enough: flags 0x3 against platform 0x2 pass, flags 0x1 against 0x2 do not.
    if (pkRequirements->GetPlatformFlags() && !(pkRequirements->GetPlatformFlags() & kLimits.m_uiPlatform))
        return 0;
    if (uiPS > kLimits.m_uiMaxPS)
        return 0;
    if (pkRequirements->GetSoftwareVPRequired()) {
        if (!kLimits.m_bSoftwareVP)
            return 0;
        pkImplementation->SetSoftwareVP(true);
    } else if (uiVS > kLimits.m_uiMaxVS) {
        // A vertex version above the hardware maximum can be made up for in software, if both the
        // implementation and the renderer allow it. Pixel versions have no such way out and were
        // refused above.
        if (!pkRequirements->GetSoftwareVPAcceptable() || !kLimits.m_bSoftwareVP)
            return 0;
        pkImplementation->SetSoftwareVP(true);
    }
    if (uiPS < kLimits.m_uiMinPS || uiVS < kLimits.m_uiMinVS || uiUser < kLimits.m_uiMinUser ||
        uiUser > kLimits.m_uiMaxUser)
        return 0;
    return (uiPS == kLimits.m_uiPS && uiVS == kLimits.m_uiVS && uiUser == kLimits.m_uiUser) ? 2 : 1;
}

NSBImplementation* NSBShader::GetBestImplementation(NiDX9Renderer* pkRenderer)
{
    NSBRendererLimits kLimits;
    ReadRendererLimits(pkRenderer, kLimits);
    return GetBestImplementation(kLimits);
}

// Works in two steps: the first collects what the renderer can run at all, the second returns the
// first of these, in slot order, that also fits the versions in use. The rating is only tested for
// being above 0, so an exact match in a later slot does not beat an earlier fit.
NSBImplementation* NSBShader::GetBestImplementation(const NSBRendererLimits& kLimits)
{
    std::vector<NSBImplementation*> kUsable;
    for (NSBImplementation* pkImplementation : m_kImplementations) {
        // Rating has to come before the second loop, since it sets the software mark that is
        // tested there.
        if (pkImplementation && RateImplementation(pkImplementation, kLimits) > 0 &&
            std::find(kUsable.begin(), kUsable.end(), pkImplementation) == kUsable.end())
            kUsable.push_back(pkImplementation);
    }
    for (NSBImplementation* pkImplementation : kUsable) {
        NSBRequirements* pkRequirements = pkImplementation->GetRequirements();
        const uint32_t uiPS = pkRequirements->GetPSVersion() ? pkRequirements->GetPSVersion() : 0xFFFF0000;
        const uint32_t uiVS = pkRequirements->GetVSVersion() ? pkRequirements->GetVSVersion() : 0xFFFE0000;
        const uint32_t uiUser = pkRequirements->GetUserVersion() ? pkRequirements->GetUserVersion() : 0xFFFE0000;
        // Stricter than the rating, which compares with the maximum. With a maximum of 0xFFFF0300
        // and 0xFFFF0200 in use, an implementation that needs 0xFFFF0300 is rated usable but
        // passed over here.
        if (uiPS < kLimits.m_uiMinPS || uiPS > kLimits.m_uiPS || uiUser < kLimits.m_uiMinUser ||
            uiUser > kLimits.m_uiUser || uiVS < kLimits.m_uiMinVS)
            continue;
        // A vertex version above the one in use is accepted only with software processing, which
        // the hardware version does not limit.
        if (uiVS <= kLimits.m_uiVS || (kLimits.m_bSoftwareVP && pkImplementation->GetSoftwareVP()))
            return pkImplementation;
    }
    NiShaderRegistry::ReportError(1, 0, "* ERROR: Unable to find usable implementation for %s\n",
                                  m_pcName ? m_pcName : "");
    return nullptr;
}

bool NSBShader::SaveBinary(NiByteStream& kStream, bool bSwap) const
{
    // The magic, version and order bytes are written without swapping, so a reader can interpret
    // them before it knows the byte order of the rest.
    kStream.SetEndianSwap(false);
    // Lowest byte first, so LoadBinary puts these together as 0x00010010.
    const unsigned char aucVersion[4] = {0x10, 0x00, 0x01, 0x00};
    const unsigned char ucOrder = bSwap ? 0 : 1;
    kStream.Write(kNSBMagic, 4, 1);
    kStream.Write(aucVersion, 4, 1);
    kStream.Write(&ucOrder, 1, 1);
    kStream.SetEndianSwap(bSwap);
    return WriteRecord(kStream);
}

bool NSBShader::SaveBinary(const char* pcPath) const
{
    std::unique_ptr<NiByteStream> spStream(NiOpenDiskFile(pcPath, 1, 0x8000));
    if (!spStream || !spStream->IsGood())
        return false;
    return SaveBinary(*spStream, false);
}

bool NSBShader::WriteRecord(NiByteStream& kStream) const
{
    bool bResult = true;
    NSBSaveString(kStream, m_pcName);
    NSBSaveString(kStream, m_pcDescription);
    NSBSaveDataSet(kStream, m_spUserData, bResult);
    // bResult is tested first because NSBSaveDataSet reports failure only through it. The sequence
    // of parts has to match ReadRecord.
    if (!bResult || !m_pkGlobalAttributes->SaveBinary(kStream) || !m_pkAttributes->SaveBinary(kStream))
        return false;
    std::vector<NSBPackingDef*> kDefs;
    GetPackingDefsInTableOrder(kDefs);
    NSBWriteU32(kStream, static_cast<uint32_t>(kDefs.size()));
    for (const NSBPackingDef* pkDef : kDefs) {
        if (!pkDef->SaveBinary(kStream))
            return false;
    }
    const uint32_t uiCount = GetImplementationCount();
    NSBWriteU32(kStream, uiCount);
    uint32_t uiWritten = 0;
    for (const NSBImplementation* pkImplementation : m_kImplementations) {
        // Empty slots are skipped and not recorded, so positions close up on the next load:
        // implementations in slots 0 and 2 come back in slots 0 and 1.
        if (!pkImplementation)
            continue;
        if (!pkImplementation->SaveBinary(kStream))
            return false;
        ++uiWritten;
    }
    return uiWritten == uiCount;
}

bool NSBShader::LoadBinary(NiByteStream& kStream)
{
    kStream.SetEndianSwap(false);
    unsigned char aucHeader[4] = {};
    if (kStream.Read(aucHeader, 4, 1) != 4 || memcmp(aucHeader, kNSBMagic, 4) != 0)
        return false;
    if (kStream.Read(aucHeader, 4, 1) != 4)
        return false;
    // Assembled byte by byte, so the value does not depend on the byte order of the machine: 10 00
    // 01 00 gives 0x00010010.
    const uint32_t uiVersion = static_cast<uint32_t>(aucHeader[0]) | (static_cast<uint32_t>(aucHeader[1]) << 8) |
                               (static_cast<uint32_t>(aucHeader[2]) << 16) | (static_cast<uint32_t>(aucHeader[3]) << 24);
    // The nested loaders ask for this version to decide which fields exist, so it has to be set
    // before ReadRecord. It is also set for a version refused on the next step, which lets
    // GetReadVersion tell the caller what was found.
    NSBSetReadVersion(uiVersion);
    if (uiVersion > NSB_VERSION)
        return false;
    unsigned char ucOrder = 1;
    // Files of lower versions have no order byte. Reading one there would swallow the first byte
    // of the name, so the preset 1 stands and nothing is swapped.
    if (uiVersion == NSB_VERSION && kStream.Read(&ucOrder, 1, 1) != 1)
        return false;
    kStream.SetEndianSwap(ucOrder != 1);
    return ReadRecord(kStream);
}

bool NSBShader::LoadBinary(const char* pcPath)
{
    std::unique_ptr<NiByteStream> spStream(NiOpenDiskFile(pcPath, 0, 0x8000));
    if (!spStream || !spStream->IsGood())
        return false;
    return LoadBinary(*spStream);
}

// Reads straight into this object and stops at the first failure, leaving the parts read so far in
// place. A caller that gets false should not go on using the shader.
bool NSBShader::ReadRecord(NiByteStream& kStream)
{
    unsigned int uiSize = 0;
    if (!NSBLoadString(kStream, m_pcName, uiSize) || !NSBLoadString(kStream, m_pcDescription, uiSize))
        return false;
    if (NSBGetReadVersion() >= 0x00010006 && !NSBLoadDataSet(kStream, m_spUserData))
        return false;
    if (!m_pkGlobalAttributes->LoadBinary(kStream) || !m_pkAttributes->LoadBinary(kStream))
        return false;

    uint32_t uiCount = 0;
    if (!NSBReadU32(kStream, uiCount) || !NSBCountFits(kStream, uiCount, NSBPackingDef::MIN_RECORD_SIZE))
        return false;
    for (uint32_t ui = 0; ui < uiCount; ++ui) {
        std::unique_ptr<NSBPackingDef> spDef(new NSBPackingDef);
        if (!spDef->LoadBinary(kStream))
            return false;
        // A later definition of the same name replaces the earlier.
        for (NSBPackingDef*& pkOld : m_kPackingDefs) {
            // The new definition takes the old one's place in the list, and pointers to the old
            // one become invalid. Null and empty names count as equal here too.
            if (NSBSamePackingName(pkOld->GetName(), spDef->GetName())) {
                delete pkOld;
                pkOld = spDef.release();
                break;
            }
        }
        // The guard is empty if the definition has already replaced another, so only a new name is
        // appended.
        if (spDef) {
            m_kPackingDefs.push_back(spDef.get());
            spDef.release();
        }
    }

    if (!NSBReadU32(kStream, uiCount) || !NSBCountFits(kStream, uiCount, NSBImplementation::MinRecordSize()))
        return false;
    // Implementations held before the load are deleted only once the new count has passed its
    // check. Clearing the list right after keeps the destructor from meeting the deleted pointers.
    for (NSBImplementation* pkImplementation : m_kImplementations)
        delete pkImplementation;
    m_kImplementations.clear();
    m_kImplementations.reserve(uiCount);
    for (uint32_t ui = 0; ui < uiCount; ++ui) {
        std::unique_ptr<NSBImplementation> spImplementation(new NSBImplementation);
        if (!spImplementation->LoadBinary(kStream))
            return false;
        m_kImplementations.push_back(spImplementation.release());
        TakeRequirements(m_kImplementations.back());
    }
    return true;
}

uint32_t NSBShader::GetReadVersion()
{
    return NSBGetReadVersion();
}

// Makes no shader. It only traces when a class name was given, since that name asks for a class
// the default cannot create, and GetD3DShader then falls back to a plain NiBinaryShader.
NiBinaryShader* NSBShader::DefaultCreateNiBinaryShader(const char* pcClassName)
{
    if (pcClassName && *pcClassName) {
        NiDebugTrace("NSBShader::DefaultCreateNiBinaryShader called for class name %s\n   Did you intend to have a "
                     "callback set for this???\n",
                     pcClassName);
    }
    return nullptr;
}

void NSBShader::SetCreateNiBinaryShaderCallback(CreateNiBinaryShaderCallback pfnCallback)
{
    g_pfnCreateNiBinaryShader = pfnCallback ? pfnCallback : &NSBShader::DefaultCreateNiBinaryShader;
}

NSBShader::CreateNiBinaryShaderCallback NSBShader::GetCreateNiBinaryShaderCallback()
{
    return g_pfnCreateNiBinaryShader;
}

// Returns a shader that the caller has to take over, or null. INVALID_INDEX and indices past the
// end go straight to the best implementation, while an unusable request is traced first and then
// replaced in the same way.
NiBinaryShader* NSBShader::GetD3DShader(NiDX9Renderer* pkRenderer, uint32_t uiImplementation)
{
    const char* pcName = m_pcName ? m_pcName : "";
    NSBRendererLimits kLimits;
    ReadRendererLimits(pkRenderer, kLimits);
    NSBImplementation* pkImplementation = nullptr;
    if (uiImplementation != INVALID_INDEX && uiImplementation < m_kImplementations.size()) {
        NSBImplementation* pkRequested = m_kImplementations[uiImplementation];
        if (RateImplementation(pkRequested, kLimits) == 0)
            NiDebugTrace("NSBShader::GetD3DShader - %s - Requested implementation (%d) invalid on operating hardware.\n",
                         pcName, static_cast<int>(uiImplementation));
        else
            pkImplementation = pkRequested;
    }
    if (!pkImplementation) {
        pkImplementation = GetBestImplementation(kLimits);
        if (!pkImplementation) {
            NiDebugTrace("NSBShader::GetD3DShader - %s - Unable to find valid implementation for hardware.\n", pcName);
            return nullptr;
        }
    }

    // A new shader is handed out without references; until then this guard owns it.
    struct Guard
    {
        NiBinaryShader* m_pkShader;
        // Runs on every early return below, so a failed step needs no cleanup of its own for the
        // shader. Deleting null does nothing.
        ~Guard() { delete m_pkShader; }
        NiBinaryShader* operator->() const { return m_pkShader; }
        NiBinaryShader& operator*() const { return *m_pkShader; }
    } spShader = {g_pfnCreateNiBinaryShader(pkImplementation->GetShaderClassName())};
    // The callback may return null, as the default one does, and the plain shader class then
    // serves.
    if (!spShader.m_pkShader)
        spShader.m_pkShader = new NiBinaryShader;
    spShader->SetD3DRenderer(pkRenderer);
    spShader->SetName(m_pcName ? m_pcName : "");
    spShader->SetImplementation(uiImplementation);
    spShader->SetShaderUserData(m_spUserData);
    spShader->SetImplementationUserData(pkImplementation->GetUserDefinedDataSet());
    for (uint32_t ui = 0; ui < pkImplementation->GetPassSlotCount(); ++ui) {
        if (NSBPass* pkPass = pkImplementation->GetPass(ui, false))
            spShader->SetPassUserData(ui, pkPass->GetUserDefinedDataSet());
    }

    // The global matrices are registered before the setup and released once the declaration is in
    // place, ahead of Initialize. A failure here is only traced, and the build goes on.
    if (!RegisterGlobalTextures(pkRenderer, pkImplementation))
        NiDebugTrace("NSBShader::GetD3DShader - %s - Failed to register global texture stage variables.\n", pcName);
    if (!pkImplementation->SetupNiBinaryShader(*spShader, GetShaderInfo())) {
        NiDebugTraceAlt("NSBShader::GetD3DShader - %s - Failed to setup the binary shader.\n", pcName);
        return nullptr;
    }
    if (const char* pcPacking = pkImplementation->GetPackingDef()) {
        // Looked up without creating, because a new empty definition would hide a wrong name
        // behind a declaration with no entries.
        NSBPackingDef* pkDef = GetPackingDef(pcPacking, false);
        if (!pkDef) {
            NiDebugTraceAlt("NSBShader::GetD3DShader - %s - Failed to find packing definition for implementation.\n",
                            pcName);
            return nullptr;
        }
        NiD3DShaderDeclarationPtr spDeclaration = pkDef->GetShaderDeclaration(pkRenderer);
        if (!spDeclaration) {
            NiDebugTraceAlt(
                "NSBShader::GetD3DShader - %s - Failed to convert packing definition to NiD3DShaderDeclaration.\n",
                pcName);
            return nullptr;
        }
        spShader->SetShaderDecl(spDeclaration.Get());
    }
    if (!ReleaseGlobalTextures(pkRenderer, pkImplementation))
        NiDebugTrace("NSBShader::GetD3DShader - %s - Failed to release global texture stage variables.\n", pcName);
    if (!spShader->Initialize(pkRenderer)) {
        NiDebugTrace("NSBShader::GetD3DShader - %s -  Failed to initialize shader.\n", pcName);
        return nullptr;
    }
    NiBinaryShader* pkShader = spShader.m_pkShader;
    // Disarms the guard, whose destructor would otherwise delete the shader being returned.
    spShader.m_pkShader = nullptr;
    return pkShader;
}

namespace {

// Walks the stages whose transform comes from a global attribute; false when a name was not
// found.
template <class Visit>
bool NSBWalkGlobalStages(NSBAttributeList& kGlobals, NSBImplementation* pkImplementation, Visit&& kVisit)
{
    if (!pkImplementation)
        return false;
    bool bResult = true;
    for (uint32_t uiPass = 0; uiPass < pkImplementation->GetPassSlotCount(); ++uiPass) {
        NSBPass* pkPass = pkImplementation->GetPass(uiPass, false);
        for (uint32_t uiStage = 0; pkPass && uiStage < pkPass->GetStageCount(); ++uiStage) {
            const NSBTextureStage* pkStage = pkPass->GetStage(uiStage, false);
            // The source of the transform is in the top four bits: 0x10000002 shifted by 28 is 1
            // and is visited, 0x20000000 gives 2 and is skipped.
            if (!pkStage || (pkStage->GetTextureTransformFlags() >> 28) != 1)
                continue;
            const NSBAttribute* pkAttribute = kGlobals.GetAttributeByName(pkStage->GetGlobalName());
            if (!pkAttribute) {
                bResult = false;
                continue;
            }
            kVisit(*pkAttribute);
        }
    }
    return bResult;
}

} // namespace

// The renderer argument is not used. False means that there was no implementation or that a global
// name was missing; the attributes that were found are registered all the same.
bool NSBShader::RegisterGlobalTextures(NiDX9Renderer*, NSBImplementation* pkImplementation)
{
    return NSBWalkGlobalStages(*m_pkGlobalAttributes, pkImplementation, [](const NSBAttribute& kAttribute) {
        // Anything but a 4x4 matrix registers 64 zero bytes.
        float afMatrix[16] = {};
        kAttribute.GetValue_Matrix4(afMatrix, sizeof(afMatrix));
        // The size is that of the array, 16 floats of 4 bytes, whatever the type of the attribute.
        RegisterGlobalConstant(kAttribute.GetName(), kAttribute.GetType(), 64, afMatrix);
    });
}

// Walks the same stages as RegisterGlobalTextures, so the two calls pair up as long as the
// implementation and the global attributes do not change in between.
bool NSBShader::ReleaseGlobalTextures(NiDX9Renderer*, NSBImplementation* pkImplementation)
{
    return NSBWalkGlobalStages(*m_pkGlobalAttributes, pkImplementation, [](const NSBAttribute& kAttribute) {
        ReleaseGlobalConstant(kAttribute.GetName());
    });
}
