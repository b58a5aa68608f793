#include "client/data/RvClientMessageTable.h"

#include "client/app/RvClientLog.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvEncryptedDataFile.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiMemory.h"

#include <new>
#include <string>

RvClientMessageTable* RvClientMessageTable::ms_pkInstance = nullptr;

RvClientMessageTable* RvClientMessageTable::GetInstance()
{
    if (!ms_pkInstance)
        ms_pkInstance = new (std::nothrow) RvClientMessageTable();
    return ms_pkInstance;
}

void RvClientMessageTable::DeleteInstance()
{
    delete ms_pkInstance;
    ms_pkInstance = nullptr;
}

RvClientMessageTable::RvClientMessageTable() : m_pkTable(nullptr), m_bLoaded(false)
{
    Load();
}

RvClientMessageTable::~RvClientMessageTable()
{
    delete m_pkTable;
    for (unsigned char* pucCopy : m_kCopies)
        NiFreeBytes(pucCopy);
    if (ms_pkInstance == this)
        ms_pkInstance = nullptr;
}

void RvClientMessageTable::Load()
{
    // The work buffers go back whatever way the load ends.
    struct WorkBuffer
    {
        unsigned char* pucBytes;
        ~WorkBuffer() { NiFreeBytes(pucBytes); }
    };
    const WorkBuffer kBinaryWork{static_cast<unsigned char*>(NiAllocBytes(BINARY_WORK_SIZE))};
    const WorkBuffer kSchemaWork{static_cast<unsigned char*>(NiAllocBytes(SCHEMA_WORK_SIZE))};
    if (!kBinaryWork.pucBytes || !kSchemaWork.pucBytes)
        return;
    FileCipherContext kCipher;
    FileCipherSettings::CopyKey(kCipher.aucKey);
    bool bCipher = SetupFileCipher(&kCipher) == FILE_CIPHER_OK;
    // Loading runs inside the constructor, whose destructor would not run if an allocation
    // failure left it: such a load ends with an empty table instead.
    try {
        m_pkTable = new RvStringDataTable();
        if (bCipher) {
            uint32_t uiBinarySize = 0;
            uint32_t uiSchemaSize = 0;
            unsigned char* pucBinary =
                ReadEncryptedFile(BINARY_FILE, kBinaryWork.pucBytes, BINARY_WORK_SIZE, kCipher, &uiBinarySize);
            unsigned char* pucSchema =
                ReadEncryptedFile(SCHEMA_FILE, kSchemaWork.pucBytes, SCHEMA_WORK_SIZE, kCipher, &uiSchemaSize);
            if (pucBinary && pucSchema)
                m_pkTable->SetSourceBuffers(pucBinary, static_cast<int32_t>(uiBinarySize),
                                            reinterpret_cast<const char*>(pucSchema),
                                            static_cast<int32_t>(uiSchemaSize));
        }
        // Without sources the load fails and the table stays empty.
        m_bLoaded = m_pkTable->ReadTableBinary() == 1;
    } catch (const std::bad_alloc&) {
        delete m_pkTable;
        m_pkTable = nullptr;
        for (unsigned char* pucCopy : m_kCopies)
            NiFreeBytes(pucCopy);
        m_kCopies.clear();
        m_bLoaded = false;
        NiLogMessage(RvClientLog::CHANNEL, "ClientMessage> out of memory: the client texts are left empty\n");
    }
}

unsigned char* RvClientMessageTable::ReadEncryptedFile(const char* pcName, unsigned char* pucWork, uint32_t uiWorkSize,
                                                       const FileCipherContext& kCipher, uint32_t* puiSize)
{
    const std::string kRelative = std::string("BinaryData/Shield/") + pcName;
    unsigned char* pucCopy =
        RvReadEncryptedDataFile(MakeTestDataPath(kRelative.c_str()), pucWork, uiWorkSize, &kCipher.kDecrypt, puiSize);
    if (pucCopy) {
        try {
            m_kCopies.push_back(pucCopy);
        } catch (const std::bad_alloc&) {
            NiFreeBytes(pucCopy);
            throw;
        }
    }
    return pucCopy;
}

bool HasClientMessageTable()
{
    return RvClientMessageTable::GetInstance() != nullptr;
}

const char* GetMessage(int32_t iId)
{
    RvClientMessageTable* pkMessages = RvClientMessageTable::GetInstance();
    if (!pkMessages || !pkMessages->GetTable())
        return "";
    return pkMessages->GetTable()->FindText(iId);
}

bool LoadClientMessageTable()
{
    const RvClientMessageTable* pkMessages = RvClientMessageTable::GetInstance();
    return pkMessages && pkMessages->IsLoaded();
}
