#pragma once
// The sample game folder, written from code so that the client can be run and looked at without a game
// installation: every data table the client loads (a few records each), the client's and the UI's message
// texts (Japanese), the interface pictures of the title, world, character-select and character-creation screens,
// the opening's pictures, the software cursor, the client's theme and the start-up options (a lobby address
// where no server listens, so a login attempt ends with the failed-connection message).
//
//     <folder>/Data/SystemCursors.tga   the cursor, two folders above the client's ("../../Data/")
//     <folder>/Game/Client/             the client's working folder: BinaryData/, Interface/, Title/, ...

#include "client/sample/SampleTableWriter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

class TalveriThemeImage;

class SampleGameWriter
{
public:
    static constexpr const char* kClientFolder = "Game/Client";
    static constexpr const char* kCursorFile = "Data/SystemCursors.tga";

    // The pictures' file names (relative to the client folder) by UI image id, and the tables written.
    SampleGameWriter();

    // Writes the whole folder (made where missing; files already there are replaced). False with a message
    // when a file cannot be made or written.
    bool Write(const std::string& kFolder, std::string& kError);

    // What Write writes, relative to the sample's folder, in memory (built on the first call): each file's bytes
    // before encryption, and whether it is encrypted with the data-file key.
    struct File
    {
        std::string kBytes;
        bool bEncrypted = false;
    };
    const std::map<std::string, File>& Build(std::string& kError);

    // The UI image ids the folder holds a picture for, and the tables' data files (relative to the client
    // folder), for the run's checks.
    const std::vector<int>& ImageIds() const { return m_kImageIds; }
    const std::vector<std::string>& TableFiles() const { return m_kTableFiles; }

    // What an area of the game adds to the folder (its own file, SampleFieldWriter.cpp and the like), called while
    // the folder is built: the client's and the UI's texts by id, pictures by UI image id, files below the client
    // folder, and the records of a data table named by its data file ("SkillData.bin"), made by the builder from
    // the table's own record layout (they replace the table's default records; false and the error to refuse).
    using Texts = std::vector<std::pair<int32_t, std::string>>;
    using RecordBuilder =
        std::function<bool(const SampleTableWriter& kWriter, std::vector<SampleRecord>& kRecords, std::string& kError)>;
    void AddClientText(int32_t iId, std::string kText) { m_kAreaClientTexts.emplace_back(iId, std::move(kText)); }
    void AddGfcText(int32_t iId, std::string kText) { m_kAreaGfcTexts.emplace_back(iId, std::move(kText)); }
    // The texts of one of the server-side message tables by number ("CMessageData_Expert.bin"), and the system
    // message table's (CMessageData_System.bin).
    void AddServerText(const std::string& kTable, int32_t iId, std::string kText)
    {
        m_kAreaServerTexts[kTable].emplace_back(iId, std::move(kText));
    }
    void AddSystemText(int32_t iId, std::string kText) { AddServerText("CMessageData_System.bin", iId, std::move(kText)); }
    // The texts of a plain message table of the client's own folder by number ("CMessageData_yorosiku.bin").
    void AddClientTableText(const std::string& kTable, int32_t iId, std::string kText)
    {
        m_kAreaClientTables[kTable].emplace_back(iId, std::move(kText));
    }
    // A sound of the folder's sound table: its id, its file (under the folder of its kind, music or effect), whether
    // it loops whole, and its tone (a sine of the frequency, for the seconds).
    void AddSound(int32_t iId, std::string kFile, bool bMusic, bool bLoop, double dFrequency, double dSeconds)
    {
        m_kAreaSounds.push_back(AreaSound{iId, std::move(kFile), bMusic, bLoop, dFrequency, dSeconds});
    }
    // The help texts of the UI's first help table by number (CMessageData_SysHelp.bin: the balloon help of buttons).
    void AddHelpText(int32_t iId, std::string kText) { m_kAreaHelpTexts.emplace_back(iId, std::move(kText)); }
    void AddPicture(int iImageId, const TalveriThemeImage& kImage);
    // An icon by the image id a record gives it (a devil's model record, a skill's record), found as the client
    // finds it: an id of the UI image table is that picture (AddPicture); any other names the record of one of the
    // UI's icon tables (below), Interface/tga/devil_<id>.tga or skill_<id>.tga.
    static constexpr int DEVIL_ICONS = 0; // CIconData_Devil.bin
    static constexpr int SKILL_ICONS = 1; // CIconData_Skill.bin
    void AddIcon(int iIconTable, int iImageId, const TalveriThemeImage& kImage);
    void AddClientFile(const std::string& kPath, std::string kBytes, bool bEncrypted = false);
    bool SetTableRecords(const std::string& kDataFile, const RecordBuilder& tBuild, std::string& kError);
    // Adds records to a table that another area fills too: the table is written again with the records set before
    // and these after them (alone, they replace the table's default records).
    bool AddTableRecords(const std::string& kDataFile, const RecordBuilder& tBuild, std::string& kError);

private:
    // The pictures every window shares: the commands' icons, the minimised icons, the top frames and the sub menus'
    // titles (SampleIconWriter.cpp); built before the areas, which may replace them.
    void BuildIcons();
    // The mouse cursors' pictures, by the cursor rows of the UI image table; built before the areas.
    void BuildCursorPictures();
    // The areas' additions, each in its own file.
    bool BuildField(std::string& kError);
    bool BuildBattle(std::string& kError);
    bool BuildItems(std::string& kError);
    void BuildTradeBoardTexts(); // the trade board's, beside the items' (SampleItemWriter.cpp)
    bool BuildSocial(std::string& kError);
    bool BuildCraft(std::string& kError);
    void BuildEnchantTexts(); // the enchanting's, beside crafting's (SampleCraftWriter.cpp)
    bool BuildQuest(std::string& kError);
    bool BuildDevil(std::string& kError);
    bool BuildShop(std::string& kError);
    bool BuildTables(std::string& kError);
    bool BuildMessageTexts(std::string& kError);
    void BuildImages();
    void BuildOpening();
    bool BuildSounds(std::string& kError);
    // The stage, the characters' models, the zone and the texts past the login (SampleRoadWriter.cpp).
    bool BuildRoad(std::string& kError);
    // The client's and the UI's texts of the screens past the login (SampleRoadWriter.cpp).
    static std::vector<std::pair<int32_t, std::string>> RoadClientTexts();
    static std::vector<std::pair<int32_t, std::string>> RoadGfcTexts();
    void Add(const std::string& kPath, std::string kBytes, bool bEncrypted = false);

    bool WriteTableRecords(const std::string& kDataFile, const RecordBuilder& tBuild, bool bAdd, std::string& kError);

    std::map<std::string, File> m_kFiles;
    std::map<std::string, std::vector<SampleRecord>> m_kTableRecords; // the areas' records of each table so far
    Texts m_kAreaClientTexts;
    Texts m_kAreaGfcTexts;
    Texts m_kAreaHelpTexts;
    std::map<std::string, Texts> m_kAreaServerTexts;
    std::map<std::string, Texts> m_kAreaClientTables;
    struct AreaSound
    {
        int32_t iId;
        std::string kFile;
        bool bMusic;
        bool bLoop;
        double dFrequency;
        double dSeconds;
    };
    std::vector<AreaSound> m_kAreaSounds;
    std::vector<int> m_kImageIds;
    std::map<int, std::vector<std::pair<uint16_t, std::string>>> m_kAreaIcons; // by icon table: id, file name
    std::vector<std::string> m_kTableFiles;
    bool m_bBuilt = false;
};
