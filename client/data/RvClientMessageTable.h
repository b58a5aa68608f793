#pragma once
// The client's own message texts ("CMessageData_Client.bin"), loaded once per process on first
// use and asked for through GetMessage. A missing or unreadable file leaves every text empty.

#include "client/data/FileCipherContext.h"
#include "client/data/RvStringDataTable.h"

#include <cstdint>
#include <vector>

class RvClientMessageTable
{
public:
    static constexpr uint32_t BINARY_WORK_SIZE = 104857600;
    static constexpr uint32_t SCHEMA_WORK_SIZE = 1048576;
    static constexpr const char* BINARY_FILE = "CMessageData_Client.bin";
    static constexpr const char* SCHEMA_FILE = "CMessageDataFormat.txt";

    // The singleton, created and loaded on the first call; null only when it cannot be had.
    static RvClientMessageTable* GetInstance();
    // Deletes the singleton (at the application's end); a later call loads it again.
    static void DeleteInstance();

    ~RvClientMessageTable();
    RvClientMessageTable(const RvClientMessageTable&) = delete;
    RvClientMessageTable& operator=(const RvClientMessageTable&) = delete;

    const RvStringDataTable* GetTable() const { return m_pkTable; }
    // True when the files were read and their records loaded.
    bool IsLoaded() const { return m_bLoaded; }

private:
    RvClientMessageTable();
    void Load();
    // "BinaryData/Shield/" + name, decrypted; the copy is kept until the destructor.
    unsigned char* ReadEncryptedFile(const char* pcName, unsigned char* pucWork, uint32_t uiWorkSize,
                                     const FileCipherContext& kCipher, uint32_t* puiSize);

    static RvClientMessageTable* ms_pkInstance;
    RvStringDataTable* m_pkTable;
    bool m_bLoaded;
    std::vector<unsigned char*> m_kCopies;
};

// True when the client message table exists; the first call creates and loads it, which is
// what the application's start-up does.
bool HasClientMessageTable();
// The client text of the id, never null: "" when the table, the file or the record is missing.
const char* GetMessage(int32_t iId);
// The start-up step that loads the client message table; false when the table could not be had
// or its records did not load (missing, unreadable or malformed files).
bool LoadClientMessageTable();
