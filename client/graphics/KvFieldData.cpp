/*
 * Turns a loaded zone model into the objects of the scene. IsLoaded takes over the root once
 * loading is done; AttachToScene then scans the tree, where prefix characters in names and words
 * in the user properties decide what each object becomes, and links parts and portals to areas by
 * name. Links have to wait until the scan is over, because an area may come later in the tree than
 * the objects that name it. Update keeps the effects placed, and a small table gives the gimmicks
 * their ids.
 */
#include "client/graphics/KvFieldData.h"

#include "client/app/TestDataPath.h"
#include "client/graphics/KvAccumulator.h"
#include "client/graphics/KvFieldDiagnostics.h"
#include "client/graphics/KvFieldQuadTree.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvRenderContext.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiBillboardNode.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiLODNode.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiTriBasedGeom.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiLog.h"

#include <cstring>
#include <windows.h>

NI_DEFINE_CLASS(KvFieldData, KvCharacterBase)

namespace {

void AddWordsOf(NiAVObject* pkObject, KvFieldData::WordSet& kWords)
{
    if (!pkObject)
        return;
    NiStringExtraData* pkText = NiDynamicCast<NiStringExtraData>(pkObject->GetExtraData("UserPropBuffer"));
    if (!pkText || !pkText->GetValue())
        return;
    const char* pcText = pkText->GetValue();
    const char* pcSeparators = " \t\n\r,";
    while (*pcText) {
        // Separators are skipped before each word, so runs of them give no empty words: "night,
        // tree" gives "night" and "tree". At the end of the text the length is 0 and nothing is
        // added, which lets callers read the first character of a word.
        pcText += strspn(pcText, pcSeparators);
        size_t stLength = strcspn(pcText, pcSeparators);
        if (stLength)
            kWords.insert(std::string(pcText, stLength));
        pcText += stLength;
    }
}

// The result is never null, so callers can compare it or read its first character without a check.
const char* NameOf(const NiAVObject* pkObject)
{
    const char* pcName = pkObject ? pkObject->GetName().c_str() : nullptr;
    return pcName ? pcName : "";
}

NiPoint3 Normalized(const NiPoint3& kVector)
{
    float fLength = kVector.Length();
    // A vector too short to have a direction becomes zero, which avoids a division by zero.
    return fLength < 1e-6f ? NiPoint3(0.0f, 0.0f, 0.0f) : kVector * (1.0f / fLength);
}

} // namespace

KvFieldData::KvFieldData()
    : m_fEffectTime(0.0f), m_bOption(false), m_pkDirectionalLight(nullptr), m_pkAmbientLight(nullptr),
      m_pkContext(nullptr)
{
    m_kEffectRotation.MakeIdentity();
}

// Effects, parts and gimmicks leave the scene before their lists let go of them. The root goes
// last, because parts, lights and cameras were taken from beneath it.
KvFieldData::~KvFieldData()
{
    m_kEffectHolder.Clear();
    for (KvExpandEffectPtr& spEffect : m_kFieldEffects)
        spEffect->DetachFromScene();
    m_kFieldEffects.clear();
    for (KvFieldPartsPtr& spPart : m_kParts)
        spPart->DetachFromScene();
    m_kParts.clear();
    for (KvNPCPtr& spGimmick : m_kGimmicks)
        spGimmick->DetachFromScene();
    m_kGimmicks.clear();
    m_kGimmicksByName.clear();
    m_kZoneObjects.Clear();
    m_kPointLights.clear();
    m_kEffectNodes.clear();
    m_kCameras.clear();
    m_spRoot = nullptr;
}

// This query also does work: the first call after the load is done takes the root and prepares it.
// AttachToScene needs that root, so this must have answered true before it.
bool KvFieldData::IsLoaded() const
{
    if (m_spRoot)
        return true;
    if (!KvModelBase::IsLoaded())
        return false;
    NiRefHandle<NiObject> spLoaded = GetLoadedSceneRoot(this);
    NiNode* pkRoot = NiDynamicCast<NiNode>(spLoaded.Get());
    if (!pkRoot)
        return false;
    // The root is taken on the first answer that finds the load done.
    auto* pkThis = const_cast<KvFieldData*>(this);
    pkThis->m_spRoot = pkRoot;
    // The scan reads world transforms and bounds from the nodes, so they are brought up to date
    // here, before anything can use the root.
    pkRoot->Update(0.0f);
    pkRoot->UpdateModelBound();
    pkRoot->RefreshPropertyState();
    pkRoot->RefreshEffectState();
    return true;
}

// Reads prefix characters from the start of the name until one is unknown or repeated. "_#wall"
// gives ground, camera and occluder and stops at "w"; in "__x" the second "_" ends the reading.
uint32_t KvFieldData::ParsePrefix(const char* pcName)
{
    static const struct
    {
        char c;
        uint32_t uiFlag;
    } akPrefixes[] = {{'_', PREFIX_GROUND | PREFIX_CAMERA}, {'!', PREFIX_CAMERA}, {'#', PREFIX_OCCLUDER},
                      {'&', PREFIX_EFFECT},                 {'@', PREFIX_GIMMICK}, {'[', PREFIX_AREA},
                      {'(', PREFIX_PORTAL}};
    uint32_t uiFlags = 0;
    uint32_t uiSeen = 0;
    for (const char* pc = pcName; pc && *pc; ++pc) {
        unsigned int ui = 0;
        // An index of 7, the size of the table, means that the character is no prefix.
        while (ui < 7 && akPrefixes[ui].c != *pc)
            ++ui;
        if (ui == 7 || (uiSeen & (1u << ui)))
            break;
        uiSeen |= 1u << ui;
        uiFlags |= akPrefixes[ui].uiFlag;
    }
    return uiFlags;
}

void KvFieldData::ReadUserPropWords(NiAVObject* pkObject, WordSet& kWords)
{
    if (!pkObject)
        return;
    AddWordsOf(pkObject, kWords);
    // An object that is not a node also takes its parent's words, so properties written on the
    // node around a geometry reach it.
    if (!NiDynamicCast<NiNode>(pkObject))
        AddWordsOf(pkObject->GetParent(), kWords);
}

bool KvFieldData::TakeWord(WordSet& kWords, const char* pcWord)
{
    return pcWord && kWords.erase(pcWord) != 0;
}

// Takes whichever word the set yields first, which need not be the first in the text. Callers
// remove the words they know beforehand.
bool KvFieldData::TakeFirstWord(WordSet& kWords, std::string& kWord)
{
    if (kWords.empty())
        return false;
    kWord = *kWords.begin();
    kWords.erase(kWords.begin());
    return true;
}

bool KvFieldData::AttachToScene(KvRenderContext* pkContext, bool bOption)
{
    // Existing parts mean that the scan has been done; a second one would create everything twice.
    if (!m_kParts.empty() || !m_spRoot || !pkContext)
        return false;
    // Both members are set before the scan, because the functions that make effects, parts and
    // portals read them.
    m_pkContext = pkContext;
    m_bOption = bOption;
    Scan(m_spRoot);
    KvFieldAreaManager& kAreas = pkContext->GetAreaManager();
    kAreas.ConnectPortals(pkContext->GetPortalManager());
    // Without named areas the parts stay where AddModel put them.
    if (kAreas.GetAreas().empty())
        return true;
    for (KvFieldParts* pkPart : m_kParts) {
        if (pkPart->GetPartFlags() & KvFieldParts::PART_LIGHT)
            continue;
        // The part gives up the place it got from AddModel before it joins the areas named in its
        // tags.
        pkPart->LeaveAllCells();
        for (const std::string& kTag : pkPart->GetAreaTags()) {
            // A tag has to equal the area object's whole name, "[" included, because AddArea was
            // given the name uncut.
            KvFieldArea* pkArea = kAreas.IsRootAreaOnly() ? &pkContext->GetRootArea() : kAreas.FindArea(kTag.c_str());
            if (pkArea)
                pkPart->AddArea(pkArea);
            else
                AppendFieldDiagnosticText("フィールドオブジェクト :%s -> area :%s ！見つかりません!!\n",
                                          NameOf(pkPart->GetNode()), kTag.c_str());
        }
    }
    return true;
}

// The prefixes are handled first and do not exclude each other, so one object may be an effect and
// a part as well. Its type then decides whether it becomes a part, is searched further or is kept
// in a list.
void KvFieldData::Scan(NiAVObject* pkObject)
{
    if (!pkObject)
        return;
    const uint32_t uiPrefix = ParsePrefix(NameOf(pkObject));
    if (uiPrefix & PREFIX_EFFECT)
        MakeEffect(pkObject);
    if (uiPrefix & PREFIX_GIMMICK)
        MakeGimmick(pkObject);
    if ((uiPrefix & PREFIX_AREA) && NiDynamicCast<NiGeometry>(pkObject) && m_pkContext) {
        // With a repeated name AddArea gives null, so the first object keeps the area's bound and
        // node.
        if (KvFieldArea* pkArea = m_pkContext->GetAreaManager().AddArea(NameOf(pkObject))) {
            pkArea->SetBound(pkObject->GetWorldBound());
            pkArea->SetAreaNode(pkObject);
        }
    }
    if (uiPrefix & PREFIX_PORTAL)
        MakePortal(pkObject);
    // LOD and billboard nodes are nodes too, so they have to be caught before the general case
    // below. Each becomes one part and its children are not scanned.
    if (NiLODNode* pkLod = NiDynamicCast<NiLODNode>(pkObject)) {
        // The bound is widened to cover every level, so visibility does not depend on which level
        // is shown.
        NiBoundSphere kBound = pkLod->GetWorldBound();
        for (unsigned int i = 0; i < pkLod->GetArrayCount(); ++i) {
            if (NiAVObject* pkChild = pkLod->GetAt(i))
                kBound.Merge(pkChild->GetWorldBound());
        }
        pkLod->SetWorldBound(kBound);
        MakePart(pkObject, uiPrefix);
        return;
    }
    if (NiDynamicCast<NiBillboardNode>(pkObject) || NiDynamicCast<NiTriBasedGeom>(pkObject)) {
        MakePart(pkObject, uiPrefix);
        return;
    }
    if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i)
            Scan(pkNode->GetAt(i));
        return;
    }
    if (NiCamera* pkCamera = NiDynamicCast<NiCamera>(pkObject)) {
        // A camera without a name takes its parent's, so that FindCamera can find it.
        if (!NameOf(pkCamera)[0] && pkCamera->GetParent())
            pkCamera->SetName(pkCamera->GetParent()->GetName());
        m_kCameras.push_back(pkCamera);
        return;
    }
    if (NiPointLight* pkPoint = NiDynamicCast<NiPointLight>(pkObject)) {
        MakePart(pkObject, uiPrefix);
        // The light drops the nodes it was tied to. It becomes a part even when it is switched
        // off, but only one that is on enters the light list.
        pkPoint->DetachAllAffectedNodes();
        if (pkPoint->GetSwitch()) {
            m_kPointLights.push_back(pkPoint);
            KvAccumulator::SetLightMarker(pkPoint, true);
        }
        return;
    }
    if (NiDirectionalLight* pkDirectional = NiDynamicCast<NiDirectionalLight>(pkObject)) {
        pkDirectional->DetachAllAffectedNodes();
        if (pkDirectional->GetSwitch())
            m_pkDirectionalLight = pkDirectional;
    } else if (NiAmbientLight* pkAmbient = NiDynamicCast<NiAmbientLight>(pkObject)) {
        pkAmbient->DetachAllAffectedNodes();
        if (pkAmbient->GetSwitch())
            m_pkAmbientLight = pkAmbient;
    }
}

void KvFieldData::MakeEffect(NiAVObject* pkObject)
{
    KvExpandEffectPtr spEffect = new KvExpandEffect;
    if (spEffect->LoadHelperEffect(pkObject, 1, m_bOption ? 3 : 1, true)) {
        m_kEffectHolder.Add(spEffect);
        m_kFieldEffects.push_back(spEffect);
        if (KvWorldRenderer* pkOwner = GetOwner())
            pkOwner->AddModel(spEffect, nullptr, true, 2);
    }
    // The node is recorded even if it names no effect, so FindEffectNode still finds it.
    m_kEffectNodes.push_back(pkObject);
}

// Builds the part completely, with flags, tags and area names, before it is handed to the context.
void KvFieldData::MakePart(NiAVObject* pkObject, uint32_t uiPrefix)
{
    KvFieldPartsPtr spPart = new KvFieldParts(pkObject);
    uint32_t uiFlags = FLAG_ENABLED;
    if (uiPrefix & PREFIX_GROUND)
        uiFlags |= FLAG_GROUND_PART;
    if (uiPrefix & PREFIX_GIMMICK)
        uiFlags |= FLAG_GIMMICK_PART;
    if (uiPrefix & PREFIX_CAMERA)
        uiFlags |= FLAG_CAMERA_PART;
    if (uiPrefix & PREFIX_OCCLUDER)
        uiFlags |= FLAG_OCCLUSION;
    spPart->SetFlags(uiFlags);
    NiTriBasedGeom* pkShape = NiDynamicCast<NiTriBasedGeom>(pkObject);
    KvFieldQuadTree* pkTree = m_pkContext ? m_pkContext->GetQuadTree() : nullptr;
    // Only triangle geometry goes into the tree, and the mask keeps ground and camera use apart. A
    // "_" name carries both bits, a "!" name only the camera's.
    if ((uiPrefix & (PREFIX_GROUND | PREFIX_CAMERA)) && pkShape && pkTree)
        pkTree->AddGeometry(pkShape, static_cast<int>(((uiPrefix & PREFIX_GROUND) ? MASK_GROUND : 0u) |
                                                      ((uiPrefix & PREFIX_CAMERA) ? MASK_CAMERA : 0u)));
    WordSet& kTags = spPart->GetTags();
    ReadUserPropWords(pkObject, kTags);
    if (kTags.count("night"))
        spPart->SetVisibleTime(1080.0f, 360.0f);
    if (kTags.count("day"))
        spPart->SetVisibleTime(360.0f, 1080.0f);
    // Only one range applies: with several of these words, "short" wins over "middle" and "middle"
    // over "long".
    if (kTags.count("short"))
        spPart->SetPartFlags(KvFieldParts::PART_SHORT);
    else if (kTags.count("middle"))
        spPart->SetPartFlags(KvFieldParts::PART_MIDDLE);
    else if (kTags.count("long"))
        spPart->SetPartFlags(KvFieldParts::PART_LONG);
    if (spPart->GetPartFlags() & (KvFieldParts::PART_SHORT | KvFieldParts::PART_MIDDLE | KvFieldParts::PART_LONG))
        spPart->SetFlags(FLAG_DISTANCE_CLASS);
    if (kTags.count("shadow"))
        spPart->SetFlags(FLAG_SHADOW_CASTER);
    std::string kWord;
    // This loop empties the part's own tag set, since kTags is a reference to it, so each test for
    // a word has to stand above it. Only the words that start with "[" are kept, as area tags.
    while (TakeFirstWord(kTags, kWord)) {
        if (kWord[0] == '[')
            spPart->GetAreaTags().push_back(kWord);
    }
    if (NiDynamicCast<NiPointLight>(pkObject)) {
        // AttachToScene reads this mark and leaves light parts out when it links parts to areas.
        spPart->SetPartFlags(KvFieldParts::PART_LIGHT);
        spPart->SetFlags(FLAG_HIDDEN);
    }
    if (m_pkContext)
        m_pkContext->AddModel(spPart);
    spPart->SetOwner(GetOwner());
    m_kParts.push_back(spPart);
}

void KvFieldData::MakeGimmick(NiAVObject* pkObject)
{
    WordSet kWords;
    // Only the object's own words are read here, not its parent's.
    AddWordsOf(pkObject, kWords);
    const bool bNight = TakeWord(kWords, "night");
    const bool bDay = TakeWord(kWords, "day");
    const bool bShadow = TakeWord(kWords, "shadow");
    // This word says nothing about the gimmick and is dropped, so that it cannot be taken for the
    // name.
    TakeWord(kWords, "NiOptimizeKeep");
    std::string kName;
    if (!TakeFirstWord(kWords, kName))
        return;
    OutputDebugStringA(("ギミック = " + kName + "\n").c_str());
    KvNPCPtr spGimmick = new KvNPC;
    std::string kPath = std::string("Map/Zone/Gimmick/") + kName;
    // The model is loaded through the owner; without one the gimmick is still placed and listed,
    // so the ids of later ones do not shift.
    if (KvWorldRenderer* pkOwner = GetOwner())
        pkOwner->AddModel(spGimmick, MakeTestDataPath(kPath.c_str()), false, 2);
    if (bNight)
        spGimmick->SetVisibleTime(1080.0f, 360.0f);
    if (bDay)
        spGimmick->SetVisibleTime(360.0f, 1080.0f);
    if (bShadow)
        spGimmick->SetFlags(FLAG_SHADOW_CASTER);
    spGimmick->SetPosition(pkObject->GetWorldTranslate());
    spGimmick->SetRotation(pkObject->GetWorldRotate());
    spGimmick->SetScale(pkObject->GetWorldScale());
    m_kGimmicks.push_back(spGimmick);
    const char* pcName = NameOf(pkObject);
    // The id is the position in this table counted from 1, so the third gimmick made gets 3. An
    // unnamed gimmick uses up an id too.
    m_kZoneObjects.Add(pcName);
    // The first gimmick with a name keeps it; later ones with the same name are reached by id.
    if (pcName[0] && !m_kGimmicksByName.count(pcName))
        m_kGimmicksByName[pcName] = spGimmick;
}

void KvFieldData::MakePortal(NiAVObject* pkObject)
{
    NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkObject);
    if (!pkGeometry)
        return;
    const uint16_t usCount = pkGeometry->GetVertexCount();
    // A four-sided portal has either four shared vertices or six from two separate triangles.
    if (usCount != 4 && usCount != 6)
        return;
    const NiPoint3* pkVertices = pkGeometry->GetVertices();
    NiPoint3 akCorners[4];
    unsigned int uiCorners = 0;
    if (pkVertices) {
        for (unsigned int ui = 0; ui < 3; ++ui)
            akCorners[uiCorners++] = pkVertices[ui];
        for (unsigned int ui = 3; ui < usCount && uiCorners < 4; ++ui) {
            const NiPoint3& kV = pkVertices[ui];
            // The first vertex that differs from the first three is the fourth corner: A B C, C B
            // D gives D. The comparison is exact, so shared corners need equal coordinates.
            if (kV != akCorners[0] && kV != akCorners[1] && kV != akCorners[2])
                akCorners[uiCorners++] = kV;
        }
    }
    const char* pcName = NameOf(pkObject);
    WordSet kWords;
    ReadUserPropWords(pkObject, kWords);
    std::vector<std::string> kAreas;
    for (const std::string& kWord : kWords) {
        if (kWord[0] == '[')
            kAreas.push_back(kWord);
    }
    // A portal needs four corners and two areas; anything less is reported, never read past.
    if (uiCorners < 4 || kAreas.size() < 2) {
        AppendFieldDiagnosticText("エラー：ポータル %s に接続エリアが設定されていません!\n", pcName);
        return;
    }
    bool abUsed[4] = {true, false, false, false};
    unsigned int uiLast = 0;
    const NiTransform& kWorld = pkGeometry->GetWorldTransform();
    NiPoint3 akWorld[4];
    akWorld[0] = kWorld * akCorners[0];
    // Puts the corners in order around the outline by going to the nearest unused one each time.
    // For A(0,0), B(4,0), C(0,3), D(4,3) the squared distances from A are 16, 9 and 25, so C is
    // next; from C, D at 16 beats B at 25. The order is A, C, D, B and never crosses the diagonal.
    for (unsigned int uiStep = 1; uiStep < 4; ++uiStep) {
        unsigned int uiBest = 4;
        float fBest = 0.0f;
        for (unsigned int ui = 0; ui < 4; ++ui) {
            if (abUsed[ui])
                continue;
            float fDistance = (akCorners[ui] - akCorners[uiLast]).SqrLength();
            // The value 4 means that none has been chosen yet, so the first unused corner is
            // always taken and uiBest is a valid index afterwards.
            if (uiBest == 4 || fDistance < fBest) {
                uiBest = ui;
                fBest = fDistance;
            }
        }
        abUsed[uiBest] = true;
        uiLast = uiBest;
        akWorld[uiStep] = kWorld * akCorners[uiBest];
    }
    // The two edges that meet at the first corner give the normal. In the order A, C, D, B of the
    // example they are (0,-1,0) and (-1,0,0), and the cross product is (0,0,1). The side it faces
    // depends on the order of the corners.
    const NiPoint3 kE1 = Normalized(akWorld[0] - akWorld[1]);
    const NiPoint3 kE2 = Normalized(akWorld[0] - akWorld[3]);
    const NiPoint3 kNormal = Normalized(kE2.Cross(kE1));
    if (m_pkContext)
        m_pkContext->GetPortalManager().AddPortal(pcName, kAreas[0].c_str(), kAreas[1].c_str(), akWorld[0],
                                                  akWorld[1], akWorld[2], akWorld[3], kNormal,
                                                  pkObject->GetWorldBound());
}

void KvFieldData::Update(float fTime)
{
    m_fEffectTime = fTime;
    for (size_t i = 0; i < m_kFieldEffects.size();) {
        KvExpandEffect* pkEffect = m_kFieldEffects[i];
        if (pkEffect->TestEffectFlags(KvExpandEffect::EFLAG_DEAD)) {
            pkEffect->DetachFromScene();
            // After an erase the index stays, because the next effect has moved into this place.
            m_kFieldEffects.erase(m_kFieldEffects.begin() + static_cast<long>(i));
            continue;
        }
        pkEffect->UpdatePlacement(fTime, m_kEffectRotation);
        ++i;
    }
}

NiAVObject* KvFieldData::FindNode(const char* pcName) const
{
    if (!pcName || !m_spRoot)
        return nullptr;
    return m_spRoot->GetObjectByName(pcName);
}

KvNPC* KvFieldData::FindGimmick(const char* pcName) const
{
    // A null name is sent to the end iterator, so it gives the same null answer as an unknown one.
    auto kFound = pcName ? m_kGimmicksByName.find(pcName) : m_kGimmicksByName.end();
    return kFound == m_kGimmicksByName.end() ? nullptr : kFound->second;
}

NiAVObject* KvFieldData::FindEffectNode(const char* pcName) const
{
    for (NiAVObject* pkNode : m_kEffectNodes) {
        if (pcName && !strcmp(NameOf(pkNode), pcName))
            return pkNode;
    }
    return nullptr;
}

NiCamera* KvFieldData::FindCamera(const char* pcName) const
{
    for (NiCamera* pkCamera : m_kCameras) {
        if (pcName && !strcmp(NameOf(pkCamera), pcName))
            return pkCamera;
    }
    return nullptr;
}

// Zone objects.

void KvZoneObjectTable::Add(const char* pcName)
{
    // Ids start at 1 and follow the order of adding, which keeps 0 free to mean "no object".
    m_kEntries.push_back(Entry{static_cast<int32_t>(m_kEntries.size() + 1), pcName ? pcName : "", 0});
}

const KvZoneObjectTable::Entry* KvZoneObjectTable::Find(int32_t iId) const
{
    // With three entries the ids 1 to 3 are valid, and id 3 reads index 2. The lower bound is
    // checked first, so a negative id never reaches the cast to an unsigned type.
    if (iId < 1 || static_cast<size_t>(iId) > m_kEntries.size())
        return nullptr;
    return &m_kEntries[static_cast<size_t>(iId) - 1];
}

KvZoneObjectTable::Entry* KvZoneObjectTable::Find(int32_t iId)
{
    return const_cast<Entry*>(static_cast<const KvZoneObjectTable*>(this)->Find(iId));
}

bool SetZoneObjectState(KvZoneObjectTable* pkTable, int32_t iObjectId, uint8_t ucState, int32_t iGroup)
{
    // Only the groups -1 and 0 are accepted; with another one the state is left unchanged.
    if (!pkTable || (iGroup != -1 && iGroup != 0))
        return false;
    KvZoneObjectTable::Entry* pkEntry = pkTable->Find(iObjectId);
    if (!pkEntry)
        return false;
    pkEntry->m_ucState = ucState;
    return true;
}

// Gives the id of the first entry with this name, or 0. Find rejects 0, so the result can go
// straight into SetZoneObjectState, which then answers false.
int32_t FindZoneObjectId(const KvZoneObjectTable* pkTable, const char* pcName)
{
    if (!pkTable || !pcName || !pcName[0])
        return 0;
    for (const KvZoneObjectTable::Entry& kEntry : pkTable->GetEntries())
        if (kEntry.m_kName == pcName)
            return kEntry.m_iId;
    return 0;
}
