#pragma once
// The skill presentations in the running game: the unit-class world (data, game-system,
// player information, unit manager, field information and sound tasks on the fake clock) with
// SkillData and CSkillData tables written by the test, empty effect files for every name the
// presentations use, units whose models carry the effect nodes, probe tasks of given types that
// keep what reaches them, and an event-play probe.

#include "client/data/RvTableFileWriter.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvEventPlayAccess.h"
#include "tests/client/game/UnitClassFixture.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace talveri::test {

// Keeps "code:param1" (or what its describer says) of every message of its codes (all when
// none are given) that reaches it, joined by blanks.
class SkillProbeTask : public RvTask
{
public:
    explicit SkillProbeTask(int32_t iType) { SetTypeId(iType); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (m_kCodes.empty() || m_kCodes.count(pkMessage->GetCode()))
            m_kSeen += (m_kSeen.empty() ? "" : " ") + std::to_string(pkMessage->GetCode()) + ":" +
                       (m_kDescribe ? m_kDescribe(*pkMessage) : std::to_string(pkMessage->GetParam1()));
        return true;
    }
    std::string Take()
    {
        std::string kSeen;
        kSeen.swap(m_kSeen);
        return kSeen;
    }
    std::set<uint32_t> m_kCodes;
    // What follows the code (the first parameter when not set).
    std::function<std::string(const RvTaskMessage&)> m_kDescribe;
    std::string m_kSeen;
};

class EventPlayProbe : public RvTask, public RvEventPlayAccess
{
public:
    EventPlayProbe() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return m_bPlaying; }
    bool m_bPlaying = false;
};

// A CSkillData record in the making.
class CSkillRecord
{
public:
    explicit CSkillRecord(int32_t iId) : m_kRaw(sizeof(RvCSkillDataRecord)) { m_kRaw.Put<int32_t>(0, iId); }
    template <class T> CSkillRecord& Put(size_t stOffset, T kValue)
    {
        m_kRaw.Put<T>(stOffset, kValue);
        return *this;
    }
    CSkillRecord& Effect(size_t stSet, int iSlot, const char* pcName)
    {
        m_kRaw.PutText(stSet + static_cast<size_t>(iSlot) * RvCSkillField::EFFECT_NAME_SIZE, pcName);
        return *this;
    }
    CSkillRecord& Text(size_t stOffset, const char* pcText)
    {
        m_kRaw.PutText(stOffset, pcText);
        return *this;
    }
    const catalogue_test::RawRecord& Raw() const { return m_kRaw; }

private:
    catalogue_test::RawRecord m_kRaw;
};

class SkillPresentationTest : public UnitClassTest
{
protected:
    // SkillData ids written as records (every other byte 0).
    virtual std::vector<int32_t> SkillIds() const { return {}; }
    virtual std::vector<CSkillRecord> ClientSkills() const { return {}; }
    // Effect names (without folder and extension) to write as empty effect files.
    virtual std::vector<std::string> EffectNames() const { return {}; }
    // Further tables of the test.
    virtual void WriteMoreTables() {}

    void WriteTables() override
    {
        const std::string kShield = "BinaryData/Shield/";
        RvTableFileWriter kSkills(4);
        for (int32_t iId : SkillIds()) {
            unsigned char aucBytes[208] = {};
            std::memcpy(aucBytes, &iId, 4);
            kSkills.BeginRecord();
            kSkills.AddBytes(aucBytes, 12);
            kSkills.AddCount(0);
            kSkills.AddBytes(aucBytes + 24, 20);
            kSkills.AddCount(0);
            kSkills.AddBytes(aucBytes + 56, 88);
            kSkills.AddCount(0);
            kSkills.AddBytes(aucBytes + 156, 8);
            kSkills.AddCount(0);
            kSkills.AddBytes(aucBytes + 176, 32);
        }
        m_kData.WriteEncrypted(kShield + "SkillData.bin", kSkills.Bytes());
        m_kData.WriteEncrypted(kShield + "SkillDataFormat.txt",
                               "ary\tu8\t12\thead\nlist_begin\tRvConditionTbl\nmma\tu8\t4\tc\nlist_end\n"
                               "ary\tu8\t20\tbody\nlist_begin\tRvCostTbl\nmma\tu8\t8\tc\nlist_end\n"
                               "ary\tu8\t88\tmiddle\nlist_begin\tRvAddStatusTbl\nmma\tu8\t12\ts\nlist_end\n"
                               "ary\tu8\t8\tafter\nlist_begin\tRvSkillTbl\nmmb\ts32\tskill\nlist_end\n"
                               "ary\tu8\t32\ttail\n");
        std::vector<catalogue_test::RawRecord> kClient;
        for (const CSkillRecord& kRecord : ClientSkills())
            kClient.push_back(kRecord.Raw());
        m_kData.WriteEncrypted(kShield + "CSkillData.bin", catalogue_test::PlainFile(kClient));
        m_kData.WriteEncrypted(kShield + "CSkillDataFormat.txt",
                               catalogue_test::PlainSchema(sizeof(RvCSkillDataRecord)));
        for (const std::string& kName : EffectNames())
            m_kData.WritePlain("effect/eff/" + kName + ".eff", "");
        WriteMoreTables();
    }

    SkillProbeTask* Probe(int32_t iType, std::set<uint32_t> kCodes = {})
    {
        SkillProbeTask* pkProbe = new SkillProbeTask(iType);
        pkProbe->m_kCodes = std::move(kCodes);
        Register(pkProbe, "Probe", 300);
        return pkProbe;
    }

    // A unit of the kind with the model scale, its model carrying the effect nodes.
    RvBaseUnit* ShowUnit(int iKind, int32_t iId, uint32_t uiMask, uint8_t ucStatusKind, float fScale,
                         NiPoint3 kAt = NiPoint3(0.0f, 0.0f, 0.0f))
    {
        RvUnitDataPtr spData = new RvUnitData(uiMask);
        spData->m_status->m_kind = ucStatusKind;
        RvCModelDataRecord& kModel = m_kModels[iId];
        FillModelRecord(kModel, "model", fScale);
        spData->m_modelData = &kModel;
        m_kUnitData[iId] = spData;
        RvBaseUnit* pkUnit = Show(iKind, iId, spData, "unit", kAt);
        if (pkUnit && pkUnit->GetModel())
            AddNodes(pkUnit->GetModel());
        return pkUnit;
    }
    static void AddNodes(KvCharacter* pkModel)
    {
        for (const char* pcName : RvCSkillField::EFFECT_NODES) {
            NiNodePtr spNode = new NiNode;
            spNode->SetName(pcName);
            pkModel->GetRootNode()->AttachChild(spNode);
        }
        for (const char* pcName : {"h_e_if", "h_e_balltarget", "HHandL"}) {
            NiNodePtr spNode = new NiNode;
            spNode->SetName(pcName);
            pkModel->GetRootNode()->AttachChild(spNode);
        }
    }
    // The unit's attached effects as "id*scale/fade" (a trailing "~" while it fades out), in
    // attachment order, joined by blanks.
    std::string EffectsOf(int32_t iUnitId) const
    {
        KvCharacter* pkModel = m_pkUnits->GetUnitModel(iUnitId);
        if (!pkModel)
            return "-";
        std::ostringstream kOut;
        KvEffectList& kList = pkModel->GetEffectList();
        for (unsigned int ui = 0; ui < kList.GetCount(); ++ui) {
            KvExpandEffect* pkEffect = kList.GetAt(ui);
            kOut << (ui ? " " : "") << pkEffect->GetId() << "*" << pkEffect->GetEffectNode().GetScale() << "/"
                 << pkEffect->GetUserValue() << (pkEffect->GetEndTime() > 0.0f ? "~" : "");
        }
        return kOut.str();
    }
    // The field's world effects as "id@x,y,z".
    std::string FieldEffects() const
    {
        std::string kAll;
        KvEffectList& kList = Scene()->GetRenderContext().GetEffectList();
        for (unsigned int ui = 0; ui < kList.GetCount(); ++ui) {
            KvExpandEffect* pkEffect = kList.GetAt(ui);
            const NiPoint3 kAt = *pkEffect->GetEffectNode().GetTranslation();
            kAll += (kAll.empty() ? "" : " ") + std::to_string(pkEffect->GetId()) + "@" + std::to_string(int(kAt.x)) +
                    "," + std::to_string(int(kAt.y)) + "," + std::to_string(int(kAt.z));
        }
        return kAll;
    }
    // The sound ids played since the last call, joined by blanks.
    std::string Sounds()
    {
        std::string kPlayed;
        const std::string kAll = m_pkSound->Take() + ", ";
        for (size_t stAt = 0, stEnd; (stEnd = kAll.find(", ", stAt)) != std::string::npos; stAt = stEnd + 2) {
            const std::string kCall = kAll.substr(stAt, stEnd - stAt);
            if (kCall.rfind("play ", 0) == 0)
                kPlayed += (kPlayed.empty() ? "" : " ") + kCall.substr(5, kCall.find(' ', 5) - 5);
        }
        return kPlayed;
    }
    uint32_t Now() const
    {
        RvGameSystem* pkSystem = RvGameSystem::Find();
        return pkSystem ? pkSystem->GetElapsedSinceSync() : 0;
    }

    std::map<int32_t, RvCModelDataRecord> m_kModels;
    std::map<int32_t, RvUnitDataPtr> m_kUnitData;
};

} // namespace talveri::test
