#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

bool KvUI_RegisterClassRecord(GTypeRecord<1>& kRecord, const char* pcName, const char* pcBase, size_t uiSize,
                              GLifecycleFunction pfnLifecycle)
{
    size_t uiLength = strlen(pcName);
    if (uiLength >= sizeof(kRecord.name.name))
        uiLength = sizeof(kRecord.name.name) - 1;
    kRecord.name.nameLength = static_cast<int32_t>(uiLength);
    memcpy(kRecord.name.name, pcName, uiLength);
    kRecord.name.name[uiLength] = 0;
    kRecord.bases[0] = {pcBase, 0};
    kRecord.bases[1] = {nullptr, 0};
    kRecord.info = {(kGTypeKindConcrete << 24) | static_cast<uint32_t>(uiSize & 0xFFFFFFu), 0, 0, pfnLifecycle,
                    kRecord.bases, &kRecord.name};
    kRecord.node = {&kRecord.info, GClassListHead()};
    GClassListHead() = &kRecord.node;
    return true;
}
