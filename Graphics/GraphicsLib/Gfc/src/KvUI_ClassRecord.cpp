#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

namespace {

void FillRecordName(GTypeName& kName, const char* pcName)
{
    size_t uiLength = strlen(pcName);
    if (uiLength >= sizeof(kName.name))
        uiLength = sizeof(kName.name) - 1;
    kName.nameLength = static_cast<int32_t>(uiLength);
    memcpy(kName.name, pcName, uiLength);
    kName.name[uiLength] = 0;
}

template <int Count>
void PushRecord(GTypeRecord<Count>& kRecord, size_t uiSize, GLifecycleFunction pfnLifecycle, uint32_t uiKind)
{
    kRecord.info = {(uiKind << 24) | static_cast<uint32_t>(uiSize & 0xFFFFFFu), 0, 0, pfnLifecycle, kRecord.bases,
                    &kRecord.name};
    kRecord.node = {&kRecord.info, GClassListHead()};
    GClassListHead() = &kRecord.node;
}

// The client part every control carries: an interface, so no lifecycle; casts reach it through the
// second base of each control's record.
GTypeRecord<1> g_kBaseRecord;
const bool g_bBaseRegistered = [] {
    FillRecordName(g_kBaseRecord.name, "KvUI_Base");
    g_kBaseRecord.bases[0] = {"GInterface", 0};
    g_kBaseRecord.bases[1] = {nullptr, 0};
    PushRecord(g_kBaseRecord, sizeof(void*), nullptr, kGTypeKindInterface);
    return true;
}();

} // namespace

bool KvUI_RegisterClassRecord(GTypeRecord<1>& kRecord, const char* pcName, const char* pcBase, size_t uiSize,
                              GLifecycleFunction pfnLifecycle, uint32_t uiKind)
{
    FillRecordName(kRecord.name, pcName);
    kRecord.bases[0] = {pcBase, 0};
    kRecord.bases[1] = {nullptr, 0};
    PushRecord(kRecord, uiSize, pfnLifecycle, uiKind);
    return true;
}

bool KvUI_RegisterClassRecord(GTypeRecord<2>& kRecord, const char* pcName, const char* pcBase,
                              const char* pcSecondBase, size_t uiSize, GLifecycleFunction pfnLifecycle,
                              uint32_t uiKind)
{
    FillRecordName(kRecord.name, pcName);
    kRecord.bases[0] = {pcBase, 0};
    kRecord.bases[1] = {pcSecondBase, 0};
    kRecord.bases[2] = {nullptr, 0};
    PushRecord(kRecord, uiSize, pfnLifecycle, uiKind);
    return true;
}

int32_t KvUI_BaseClassId()
{
    (void)g_bBaseRegistered;
    return g_kBaseRecord.info.classId;
}
