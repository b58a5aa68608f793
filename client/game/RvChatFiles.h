#pragma once
// The chat task's two files that outlive the program: the chat options
// ("Interface/IFSaveChatOpt.bin", 11 bytes, byte i = option i) and the daily chat log
// ("TalveriChatLog%d%02d%02d.txt" under "ChatLog/<world>/<character>", written through engine
// log channel 16).

#include <cstddef>
#include <cstdint>
#include <string>

class RvChatOptions
{
public:
    static constexpr int COUNT = 11;
    static constexpr const char* FILE_NAME = "Interface/IFSaveChatOpt.bin";

    // Takes the option window's 11 check states and writes them; nothing is taken or written
    // when the file cannot be created.
    bool Save();
    // The file's bytes (an option beyond a short file keeps its value), or the defaults without
    // a file, set into the option window.
    void Load();
    // Byte i of the data is option i; options beyond the bytes keep their values. The number read.
    static int ReadBytes(const uint8_t* pucData, size_t stSize, uint8_t aucOptions[COUNT]);

    uint8_t Get(int iOption) const { return iOption >= 0 && iOption < COUNT ? m_aucOptions[iOption] : 0; }
    const uint8_t* GetAll() const { return m_aucOptions; }

private:
    uint8_t m_aucOptions[COUNT] = {0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0};
};

class RvChatLog
{
public:
    static constexpr int CHANNEL = 16;
    static constexpr const char* FOLDER = "ChatLog";

    // Fills the file name from today's local date; opens nothing.
    void Open();
    // Nothing while on. Needs the player and user information tasks and the character's name.
    bool Start(bool bReopen);
    bool Close();
    void SetLogging(bool bOn, bool bReopen);
    // Kinds 0, 3, 4, 5 and 7 are written; true and nothing while off; false for a null text.
    bool WriteLine(int32_t iKind, const char* pcText);
    // Off and without a slot, as at the task's start (the file name is kept).
    void Reset();

    // One folder name from a world or character name of the server: separators, ":", control
    // and reserved characters become "_"; ".", "..", and names ending in a dot or a blank give
    // the empty text (the caller then uses the id).
    static std::string SafePathComponent(const char* pcName);

    bool IsLogging() const { return m_bLogging; }
    int GetSlot() const { return m_iSlot; }
    const std::string& GetFileName() const { return m_kFileName; }

private:
    bool m_bLogging = false;
    int m_iSlot = -1;
    std::string m_kFileName;
};
