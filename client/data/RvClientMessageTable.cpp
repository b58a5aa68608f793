#include "client/data/RvClientMessageTable.h"

#include "client/app/TestDataPath.h"
#include "client/data/RvEncryptedDataFile.h"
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
    unsigned char* pucBinaryWork = static_cast<unsigned char*>(NiAllocBytes(BINARY_WORK_SIZE));
    unsigned char* pucSchemaWork = static_cast<unsigned char*>(NiAllocBytes(SCHEMA_WORK_SIZE));
    if (!pucBinaryWork || !pucSchemaWork) {
        NiFreeBytes(pucBinaryWork);
        NiFreeBytes(pucSchemaWork);
        return;
    }
    FileCipherContext kCipher;
    FileCipherSettings::CopyKey(kCipher.aucKey);
    bool bCipher = SetupFileCipher(&kCipher) == FILE_CIPHER_OK;
    m_pkTable = new RvStringDataTable();
    if (bCipher) {
        uint32_t uiBinarySize = 0;
        uint32_t uiSchemaSize = 0;
        unsigned char* pucBinary =
            ReadEncryptedFile(BINARY_FILE, pucBinaryWork, BINARY_WORK_SIZE, kCipher, &uiBinarySize);
        unsigned char* pucSchema =
            ReadEncryptedFile(SCHEMA_FILE, pucSchemaWork, SCHEMA_WORK_SIZE, kCipher, &uiSchemaSize);
        if (pucBinary && pucSchema)
            m_pkTable->SetSourceBuffers(pucBinary, static_cast<int32_t>(uiBinarySize),
                                        reinterpret_cast<const char*>(pucSchema), static_cast<int32_t>(uiSchemaSize));
    }
    // Without sources the load fails and the table stays empty.
    m_bLoaded = m_pkTable->ReadTableBinary() == 1;
    NiFreeBytes(pucBinaryWork);
    NiFreeBytes(pucSchemaWork);
}

unsigned char* RvClientMessageTable::ReadEncryptedFile(const char* pcName, unsigned char* pucWork, uint32_t uiWorkSize,
                                                       const FileCipherContext& kCipher, uint32_t* puiSize)
{
    const std::string kRelative = std::string("BinaryData/Shield/") + pcName;
    unsigned char* pucCopy =
        RvReadEncryptedDataFile(MakeTestDataPath(kRelative.c_str()), pucWork, uiWorkSize, &kCipher.kDecrypt, puiSize);
    if (pucCopy)
        m_kCopies.push_back(pucCopy);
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
