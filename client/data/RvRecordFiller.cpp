#include "client/data/RvRecordFiller.h"

#include "client/data/RvNestedType.h"
#include "client/data/RvTextMember.h"

#include <cstring>

RvRecordFiller::RvRecordFiller(RvBinaryReader& kReader, const std::vector<SchemaElement>& kElements,
                               const int16_t* pkCounts, int32_t iListFields,
                               const std::vector<const RvNestedType*>* pkMemberTypes)
    : m_kReader(kReader), m_kElements(kElements), m_pkCounts(pkCounts), m_iListFields(iListFields),
      m_pkMemberTypes(pkMemberTypes)
{
    BuildSteps();
}

void RvRecordFiller::AddRun(StepKind eKind, int32_t iSize)
{
    if (iSize == 0)
        return;
    if (!m_kSteps.empty() && m_kSteps.back().eKind == eKind) {
        m_kSteps.back().iSize += iSize;
        return;
    }
    m_kSteps.push_back(Step{eKind, iSize, 0});
}

void RvRecordFiller::BuildSteps()
{
    for (size_t i = 0; i < m_kElements.size(); ++i) {
        const SchemaElement& kElement = m_kElements[i];
        switch (kElement.iKind) {
        case SCHEMA_KIND_VALUE:
        case SCHEMA_KIND_ARRAY:
            AddRun(kElement.bIgnore ? STEP_ZERO : STEP_COPY, kElement.iSize);
            break;
        case SCHEMA_KIND_TEXT:
            m_kSteps.push_back(Step{kElement.bIgnore ? STEP_SKIP_TEXT : STEP_TEXT, kElement.iSize, i});
            break;
        case SCHEMA_KIND_LIST_BEGIN:
            m_kSteps.push_back(Step{STEP_LIST, kElement.iSize, i});
            break;
        case SCHEMA_KIND_MAP_BEGIN:
            m_kSteps.push_back(Step{STEP_MAP, kElement.iSize, i});
            break;
        default:
            break; // item members and block ends belong to the item layout
        }
    }
}

int RvRecordFiller::FillRecords(unsigned char* pucRecords, int32_t iCount)
{
    unsigned char* pucCursor = pucRecords;
    for (int32_t r = 0; r < iCount; ++r) {
        int32_t k = 0;
        for (const Step& kStep : m_kSteps) {
            switch (kStep.eKind) {
            case STEP_COPY:
                if (m_kReader.ReadSourceBytes(pucCursor, kStep.iSize) != kStep.iSize)
                    return 0;
                break;
            case STEP_ZERO:
                std::memset(pucCursor, 0, static_cast<size_t>(kStep.iSize));
                break;
            case STEP_TEXT:
                if (!FillText(pucCursor))
                    return 0;
                break;
            case STEP_SKIP_TEXT:
                break;
            case STEP_LIST:
                if (!FillListField(kStep.stElement, pucCursor, r, k++))
                    return 0;
                break;
            case STEP_MAP:
                if (!FillMapField(kStep.stElement, pucCursor, r, k++))
                    return 0;
                break;
            }
            pucCursor += kStep.iSize;
        }
    }
    return m_kReader.EndedEarly() ? 0 : 1;
}

bool RvRecordFiller::FillText(unsigned char* pucMember)
{
    uint32_t uiCount = m_kReader.ReadUInt32();
    if (m_kReader.EndedEarly() || uiCount > static_cast<uint32_t>(m_kReader.GetRemaining()))
        return false;
    const char* pcText = reinterpret_cast<const char*>(m_kReader.Current());
    const void* pvNul = std::memchr(pcText, 0, uiCount);
    size_t stLength = pvNul ? static_cast<size_t>(static_cast<const char*>(pvNul) - pcText) : uiCount;
    reinterpret_cast<RvTextMember*>(pucMember)->assign(pcText, stLength);
    m_kReader.Skip(static_cast<int32_t>(uiCount));
    return true;
}

bool RvRecordFiller::ReadItem(size_t stElement, unsigned char* pucItem)
{
    int32_t iPosition = 0;
    for (size_t i = stElement + 1; i < m_kElements.size(); ++i) {
        const SchemaElement& kMember = m_kElements[i];
        if (kMember.iKind != SCHEMA_KIND_ITEM_ARRAY && kMember.iKind != SCHEMA_KIND_ITEM_VALUE)
            break; // the block's end
        if (!kMember.bIgnore && m_kReader.ReadSourceBytes(pucItem + iPosition, kMember.iSize) != kMember.iSize)
            return false;
        iPosition += kMember.iSize;
    }
    return true;
}

int RvRecordFiller::FillItems(size_t stElement, unsigned char* pucMember, int32_t r, int32_t k, bool bMap)
{
    int16_t sCount = m_pkCounts[static_cast<size_t>(r) * static_cast<size_t>(m_iListFields) + static_cast<size_t>(k)];
    if (sCount <= 0)
        return 1;
    const RvNestedType* pkType =
        m_pkMemberTypes && stElement < m_pkMemberTypes->size() ? (*m_pkMemberTypes)[stElement] : nullptr;
    if (!pkType)
        pkType = RvFindNestedType(m_kElements[stElement].iTypeCode);
    unsigned char aucItem[RV_MAX_ITEM_SIZE];
    for (int32_t i = 0; i < sCount; ++i) {
        std::memset(aucItem, 0, static_cast<size_t>(pkType->iItemSize));
        if (!ReadItem(stElement, aucItem))
            return 0;
        if (!bMap) {
            pkType->pfnAppend(pucMember, aucItem);
            continue;
        }
        int32_t iKey = i;
        if (pkType->eKeyRule == RV_MAP_KEY_FIRST_INT32)
            std::memcpy(&iKey, aucItem, sizeof(iKey));
        pkType->pfnInsert(pucMember, iKey, aucItem);
    }
    return 1;
}

int RvRecordFiller::FillListField(size_t stElement, unsigned char* pucMember, int32_t r, int32_t k)
{
    return FillItems(stElement, pucMember, r, k, false);
}

int RvRecordFiller::FillMapField(size_t stElement, unsigned char* pucMember, int32_t r, int32_t k)
{
    return FillItems(stElement, pucMember, r, k, true);
}
