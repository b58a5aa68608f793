#pragma once
// The client's shared helpers: free functions as static members, no instance state. Windows,
// interface tasks and unit code use them to turn table texts into what the player reads, to
// dress avatars and to read unit data.
//
// Each group's bodies live in a source of its own (RvCoomon<Group>.cpp).

#include "client/app/RvTaskTypes.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiColor.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <list>
#include <map>
#include <string>
#include <string_view>

struct RvExpertRecord;
struct RvFusionSkillEntry;
struct RvItemRecord;
struct RvSkillCostModifier;
struct RvSkillDataRecord;
struct RvSkillEntry;
class RvUnitStatus;
struct RvItemDataRecord;
struct RvStatusEffectEntry;
class KvAvatar;

class RvCoomon
{
public:
    RvCoomon() = delete;

    // --- Avatar parts and the colour palette ---

    // Dresses the avatar for a body type (100-102 male, 200-202 female), hair, eye and face
    // choice and equipment (slot -> item id): every part slot gets its file, is hidden by the
    // equipment or is cleared. False, with the avatar untouched, for a null avatar, without the
    // game information task, for another body type or without a hair, eye or face name.
    static bool SetupAvatarParts(KvAvatar* pkAvatar, uint8_t ucBodyType, uint8_t ucHairId, uint8_t ucEyeId,
                                 uint8_t ucFaceId, const std::map<int32_t, uint32_t>& kEquipment,
                                 bool bWeaponPartsVisible);
    // Tints eyes (slot 9) and hair (slot 8) with palette colours; false for a null avatar.
    static bool SetAvatarEyeAndHairColor(KvAvatar* pkAvatar, uint8_t ucEyeColor, uint8_t ucHairColor);
    // Palette colours 1-120; opaque black for any other index.
    static NiColorA GetPaletteColor(int iIndex);
    // The equipment slot of an ItemData equipment type.
    static int GetEquipSlotFromItemType(int iItemType);
    // The display number (the resting motion) of a weapon class.
    static int GetEquipModelPart(int iSlot);
    // The folder of an avatar part slot's files ("Avatar/Hair/" for slot 8), or null for a
    // slot without one.
    static const char* GetAvatarSlotFolder(int iSlot);

    // --- Message tags, system messages and text helpers ---

    // One argument of a data-text format: an integer (for d i u x X o c), a text (for s) or a
    // real (for f F e E g G). Null texts format as the empty text.
    struct FormatArg
    {
        enum class Kind : uint8_t
        {
            INTEGER,
            TEXT,
            REAL
        };
        FormatArg(int32_t iValue) : m_eKind(Kind::INTEGER), m_llValue(iValue) {}
        FormatArg(int64_t llValue) : m_eKind(Kind::INTEGER), m_llValue(llValue) {}
        FormatArg(uint32_t uiValue) : m_eKind(Kind::INTEGER), m_llValue(uiValue) {}
        FormatArg(const char* pcText) : m_eKind(Kind::TEXT), m_pcText(pcText ? pcText : "") {}
        FormatArg(const std::string& kText) : m_eKind(Kind::TEXT), m_pcText(kText.c_str()) {}
        FormatArg(double dValue) : m_eKind(Kind::REAL), m_dValue(dValue) {}

        Kind m_eKind;
        int64_t m_llValue = 0;
        const char* m_pcText = "";
        double m_dValue = 0.0;
    };
    // Formats a text of the data tables with exactly the arguments given. Each conversion takes
    // the next argument when that argument is of its kind; any other conversion (one with no
    // argument left, of another kind, "%n", "*" widths, unknown letters) is written as it
    // stands and takes nothing. "%%" gives "%". The result is cut at a character boundary to
    // at most stMaxBytes bytes.
    static std::string FormatDataText(const char* pcFormat, std::initializer_list<FormatArg> kArgs, size_t stMaxBytes);
    // The same into a buffer of that size (always terminated when it has room); the length.
    static size_t FormatDataText(char* pcBuffer, size_t stSize, const char* pcFormat,
                                 std::initializer_list<FormatArg> kArgs);
    // Cuts the text to at most stMaxBytes bytes without splitting a UTF-8 character.
    static void CutUtf8ToBytes(std::string& kText, size_t stMaxBytes);
    // The same on a copy.
    static std::string CutUtf8(std::string_view kText, size_t stMaxBytes)
    {
        std::string kCut(kText);
        CutUtf8ToBytes(kCut, stMaxBytes);
        return kCut;
    }
    // Every "%" doubled, so that the text comes out of a format as it stands.
    static std::string EscapeFormatText(const char* pcText);

    // Placeholder tags "<R:1>" .. "<R:5>", then the item, skill, devil and status tags. With
    // bForFormat every inserted text has its "%" doubled, as the result is then a format.
    static bool ExpandMessageTags(std::string& kText, const char* pcR1 = nullptr, const char* pcR2 = nullptr,
                                  const char* pcR3 = nullptr, const char* pcR4 = nullptr, const char* pcR5 = nullptr,
                                  bool bForFormat = false);
    static bool ExpandStyleTags(std::string& kText);
    static constexpr size_t SYSTEM_MESSAGE_BYTES = 767;
    static bool OutputSystemMessage(int32_t iMessageId, const char* pcText1, const char* pcText2, int32_t iValue);
    static constexpr int32_t CHAT_TASK_TYPE = RV_TASK_TYPE_INTERFACE_CHAT;
    static bool PostChatText(const char* pcText, int32_t iCategory);

    static int GetUtf8CharLength(unsigned char ucLead);
    static int GetUtf8Width(const char* pcText);
    static int FitUtf8ToWidth(std::string& kText, int iWidth, bool bPadAtEnd, char cFill);
    static int FitUtf8ToColumns(std::string& kText, int iColumns, bool bAtEnd, char cFill)
    {
        return FitUtf8ToWidth(kText, iColumns, bAtEnd, cFill);
    }
    static int TruncateUtf8ToWidth(std::string& kText, int iWidth);
    static int TrimLeadingBlanks(std::string& kText);
    static int TrimTrailingBlanks(std::string& kText);
    static int ReplaceLineBreaks(std::string& kText, const char* pcReplacement);

    // --- Tooltips, commands, requests and unit data helpers ---

    // Unit data: links the table records into skill and status-effect entries and derives
    // values the server sends raw.
    typedef RvSkillIdMap SkillTable;
    typedef std::list<RvSkillCostModifier> CostModifierList;
    static bool ResolveSkillTable(SkillTable& kSkills);
    static bool ResolveStatusEffects(RvUnitStatus* pkStatus);
    static bool MatchesCostModifier(const RvSkillDataRecord* pkSkill, int32_t iMatchType, int32_t iMatchValue);
    static void CalcSkillCostFactors(const RvSkillDataRecord* pkSkill, const CostModifierList& kModifiers,
                                     float& fHpFactor, float& fMpFactor);
    static bool UpdateSkillCostFactors(RvSkillEntry& kEntry, const CostModifierList& kModifiers);
    static bool UpdateSkillTableCostFactors(SkillTable& kSkills, const CostModifierList& kModifiers);
    static bool UpdateExpertRanks(RvExpertRecord& kExpert);
    static bool UpdateItemDurability(RvItemRecord& kItem);
    // The devil summon cost: level, factor, own and devil alignment values.
    static int64_t CalcFormulaPow006(int32_t iLevel, int32_t iFactor, int16_t sOwnValue, int16_t sDevilValue);
    static bool GetUnitMapPosition(int32_t iMapId, int32_t iUnitId, float& fX, float& fY);
    static bool GetMapPosition(int32_t iMapId, float fWorldX, float fWorldY, float& fX, float& fY);
    static bool GetZoneMapMode(int32_t iZoneId, int32_t& iMode);

    // Announcements and the chat input. Colours are components 0..1; line ids are 0 when
    // nothing was shown.
    static int32_t ShowFloatingText(const char* pcText, float fR, float fG, float fB, float fA);
    static int32_t ShowAnnounceText211(const char* pcText, float fR, float fG, float fB, float fA);
    static int32_t ShowAnnounceText215(const char* pcText, float fR, float fG, float fB, float fA);
    static bool ClearAnnounce210();
    static bool RemoveAnnounceLine211(int32_t iLineId);
    static bool CloseAnnounce215();
    static bool HasAnnounceLine211(int32_t iLineId);
    static int32_t ShowEventMessage210(int32_t iMessageId);
    static int32_t ShowEventMessage211(int32_t iMessageId);
    static int32_t ShowEventMessageTexts(int32_t iMessageId) { return ShowEventMessage210(iMessageId); }
    static bool ShowEpisodeNotice216(int32_t iMessageId);
    static bool ShowEpisodeCompleteNotice();
    // The event tasks' names of the two episode notices.
    static bool OpenEpisodeAnnounce(int32_t iMessageId) { return ShowEpisodeNotice216(iMessageId); }
    static bool OpenEpisodeCompleteAnnounce() { return ShowEpisodeCompleteNotice(); }
    static bool ShowChatInputText(const char* pcText);
    static bool CancelLogoutRequest();
    static void Nothing(const char*) {}
    // A key code: key + 1000 x modifier.
    static int32_t MakeKeyCode(int32_t iKey, int8_t cModifier) { return iKey + 1000 * cModifier; }
    static void SplitKeyCode(int32_t iCode, int32_t& iKey, uint8_t& ucModifier);
    static void DestroyKeyConfig();
    // The ARGB word of colour components 0..1.
    static uint32_t PackColor(float fR, float fG, float fB, float fA);

    // Tooltip lines: each appends to the text (lines end with a line feed unless said).
    static void AppendCategoryLine(std::string& kOut, uint8_t ucCategory, uint8_t ucSubKind);
    static void AppendTypeLine(std::string& kOut, uint8_t ucType);
    static bool AppendItemStackLine(std::string& kOut, const RvItemDataRecord& kItem, bool bIndent);
    static void AppendItemBonusLines(std::string& kOut, const RvItemDataRecord& kItem);
    static void AppendItemFlagLine(std::string& kOut, uint8_t ucFlag);
    static void AppendOwnedItemFlagLines(std::string& kOut, const RvItemRecord& kItem);
    static void AppendItemPlusLine(std::string& kOut, const RvItemDataRecord& kItem);
    static bool AppendEnchantEffectLines(std::string& kOut, int32_t iItemId, bool bGrey);
    static void AppendModificationLine(std::string& kOut, int32_t iItemId, bool bVariant);
    static void AppendAlignmentLine(std::string& kOut, int16_t sAlignment);
    static void AppendLevelLine(std::string& kOut, int32_t iLevel);
    static void AppendSummonCostLine(std::string& kOut, int32_t iCost);
    static void AppendHpMpLines(std::string& kOut, int32_t iHp, int32_t iMaxHp, int32_t iMp, int32_t iMaxMp);
    static void AppendDevilRaceLine(std::string& kOut, int32_t iRace);
    static void AppendStatusEffectNames(std::string& kOut, const std::map<uint32_t, RvStatusEffectEntry>& kEffects);
    // Text look-ups: each writes a client text into the string.
    static void GetCategoryName(std::string& kOut, uint8_t ucCategory, uint8_t ucSubKind);
    static void GetTypeName(std::string& kOut, int32_t iType);
    static void GetDevilRaceName(std::string& kOut, int32_t iRace);
    static bool GetBonusTypeName(std::string& kOut, int32_t iType);
    static void GetSkillIdMessage(std::string& kOut, int32_t iSkillId);
    // Whole tooltips: each writes the complete text.
    static bool BuildItemDescription(std::string& kOut, int32_t iItemId, int32_t iPrice, bool bShowDurability);
    static bool BuildOwnedItemDescription(std::string& kOut, const RvItemRecord& kItem, int32_t iAmount, int32_t iValue,
                                          bool bColoured);
    static bool BuildOwnedItemSummary(std::string& kOut, const RvItemRecord& kItem, bool bColoured);
    static bool BuildTradeItemDescription(std::string& kOut, const RvItemRecord& kItem);
    // The bazaar's names: an exhibit's description (by its state byte) and its shown durability from the raw one.
    static bool BuildExhibitDescription(const RvItemRecord& kEntry, std::string& kOut)
    {
        return BuildTradeItemDescription(kOut, kEntry);
    }
    static bool DeriveShownDurability(RvItemRecord& kEntry) { return UpdateItemDurability(kEntry); }
    static bool BuildSkillDescription(std::string& kOut, int32_t iSkillId);
    static bool BuildFusionSkillDescription(std::string& kOut, const RvFusionSkillEntry& kEntry);
    static bool BuildStatusDescription(std::string& kOut, const RvStatusEffectEntry& kEntry);
    static bool BuildCarriedDevilDescription(std::string& kOut, int32_t iSlot, bool bEnabled);
    // The shortcut bar's and the partner list's name of the description of the devil under a stock key.
    static bool GetOwnedItemName(std::string& kOut, int32_t iStockKey)
    {
        return BuildCarriedDevilDescription(kOut, iStockKey, true);
    }
    // Holds the unit data for the call and releases it at the end.
    static bool BuildUnitDevilDescription(std::string& kOut, RvUnitDataPtr spData);
    // The name the devil bank calls it by.
    static bool BuildDevilDescription(std::string& kOut, RvUnitDataPtr spData)
    {
        return BuildUnitDevilDescription(kOut, spData);
    }
    // A devil of the data tables at its base level, with full HP and MP by the stat formulas.
    static bool BuildDevilDataDescription(std::string& kOut, int32_t iDevilId);
    // The exchange tickets' name for it: by devil id, the text written second.
    static bool BuildDevilDescription(int32_t iDevilId, std::string& kOut)
    {
        return BuildDevilDataDescription(kOut, iDevilId);
    }
    // Basic commands 0-36 and their usability.
    static constexpr int BASIC_COMMAND_COUNT = 37;
    // A command's plain look: its icon image id and its basic-command help text id; null outside 0-36 and for
    // commands 33-35, which have none. Commands 0 and 25 change theirs while they are on.
    struct BasicCommandLook
    {
        int32_t iIcon;
        int32_t iHelp;
    };
    static const BasicCommandLook* GetBasicCommandLook(int iIndex);
    static bool IsBasicCommandUsable(int iIndex);
    static bool ExecuteBasicCommand(int iIndex);
    static bool ToggleFollowTarget(bool bCancel);
    static bool UseLargestItemStack(bool bPost);
    // Requests to another player: families 9 unit, 10 party, 11 friend, 13 clan.
    static bool CheckRequestAllowed(int iFamily, bool bVerbose);
    static bool CheckRequestTarget(int iFamily, int32_t iUnitId, bool bVerbose);
    static bool SendUnitRequest379(int32_t iUnitId, const char* pcName);
    static bool SendNamedRequest347(int32_t iUnitId, const char* pcName);
    static bool SendNamedRequest336(int32_t iUnitId, const char* pcName);
    static bool SendNamedRequest476(int32_t iUnitId, const char* pcName);
    static bool ToggleRequestMode(int iFamily);
    static bool CancelPendingRequest();
    static bool CheckCarriedDevilSummon(int64_t llObjectId);
    // The names the HUD tasks call the announcement-line and pending-request helpers above by.
    static int32_t ShowAnnounceText(const char* pcText, float fR, float fG, float fB, float fA)
    {
        return ShowAnnounceText211(pcText, fR, fG, fB, fA);
    }
    static bool SetWindow211Text(int32_t iLineId) { return RemoveAnnounceLine211(iLineId); }
    static bool IsAnnounceLineShown(int32_t iLineId) { return HasAnnounceLine211(iLineId); }
    static bool AnswerPendingRequest() { return CancelPendingRequest(); }
    // --- Item texts by the names the item windows use ---
    static int InsertUtf8(std::string& kText, int iWidth, bool bPadAtEnd, char cFill)
    {
        return FitUtf8ToWidth(kText, iWidth, bPadAtEnd, cFill);
    }
    static void GetItemCategoryName(uint8_t ucKind, uint8_t ucSubKind, std::string& kOut)
    {
        GetCategoryName(kOut, ucKind, ucSubKind);
    }
    static void GetItemClassName(int32_t iClass, std::string& kOut) { GetTypeName(kOut, iClass); }
    static bool GetItemEffectName(int32_t iKind, std::string& kOut) { return GetBonusTypeName(kOut, iKind); }
    static void GetItemTypeName(int32_t iType, std::string& kOut) { GetDevilRaceName(kOut, iType); }
    static bool AppendItemSetLines(std::string& kOut, int32_t iItemId, bool bGrey)
    {
        return AppendEnchantEffectLines(kOut, iItemId, bGrey);
    }
    static void AppendItemExtraLines(std::string& kOut, int32_t iItemId, bool bGrey)
    {
        AppendModificationLine(kOut, iItemId, bGrey);
    }
    // A held item's balloon text: its name between the enchant names, the category, type, stack, bonus and
    // flag lines, and with iFlag 0 the durability pair of equipment. False without ItemData or CItemData.
    static bool BuildItemInstanceTooltip(const RvItemRecord& kItem, std::string& kOut, int32_t iFlag);

    static constexpr size_t LABEL_LINE_BYTES = 383;
    static constexpr size_t LONG_LINE_BYTES = 1535;
};
