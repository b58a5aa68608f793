#pragma once
// The terminal board (window 308): the clan board and the member board in eleven pages of one window. Page 0 greets
// the player, 1 and 2 list the boards' entries, 3 and 4 are the posting form, 5 to 8 an entry's detail (5 and 7 the
// player's own, with its period) and 9 and 10 the message to an entry's owner. The owner task fills every page and
// decides the page; the window changes its page itself only for the back button and OnRestore.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>
#include <list>
#include <string>

class GImageCtrl;
class GFormattedString;
class KvUI_BitmapFontCtrl;
class KvUI_ComboBoxCtrl;
class KvUI_EditCtrl;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;

// A category of the posting form with its sub-choices.
struct ClanBoardCategory
{
    char name[192] = {};
    std::list<std::string> subChoices;
};

// The posting form as the window and the owner task hand it whole.
struct ClanBoardFormRecord
{
    int32_t icon = 0;
    int32_t choice0 = 0;
    int32_t choice1 = 0;
    int32_t choice2 = 0;
    int32_t words[3] = {};
    int32_t choice3 = 0;
    int32_t choice4 = 0;
    int32_t choice5 = 0;
    char headline[192] = {};
    char comment[768] = {};
};

// One entry as a detail page shows it.
struct ClanBoardEntryRecord
{
    int32_t icon = 0;
    char name[192] = {};
    int32_t playStyleId = 0;
    char playStyleText[192] = {};
    int32_t number = 0;
    int32_t firstHour = 0;
    int32_t secondHour = 0;
    uint8_t block[288] = {};
    char seriesText[192] = {};
    char categoryText[96] = {};
    char subChoiceText[192] = {};
    char comment[768] = {};
    int32_t periodDays = 0;
    int32_t periodHours = 0;
    int32_t word = 0;
    int32_t status = 0;
    char characterName[192] = {};
    int32_t state = 0;
};

struct ClanBoardClanRow
{
    int32_t icon = 0;
    char name[96] = {};
    char headline[192] = {};
    int32_t number = 0;
};

struct ClanBoardMemberRow
{
    char characterName[96] = {};
    char playStyleText[192] = {};
};

class RvUI_Window_ClanSearch : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_ClanSearch)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CLAN_SEARCH;
    static constexpr int WIDTH = 601;
    static constexpr int HEIGHT = 392;
    static constexpr int PAGES = 11;
    static constexpr int CLAN_CARDS = 4;
    static constexpr int MEMBER_ROWS = 16;
    static constexpr int32_t IMAGE_BACKGROUND = 62282;
    static constexpr int32_t IMAGE_CLAN_HEADER = 62300;
    static constexpr int32_t IMAGE_MEMBER_HEADER = 62301;
    static constexpr int32_t IMAGE_CLOSE = 62285;
    static constexpr int32_t IMAGE_BACK = 62286;
    static constexpr int32_t IMAGE_ARROW = 62288;
    static constexpr int32_t IMAGE_ROW_ARROW = 62291;
    static constexpr int32_t IMAGE_ICON = 62304;
    static constexpr int32_t IMAGE_CRUMB_FIRST = 62313; // + index 2..7
    static constexpr int32_t TEXT_WELCOME = 103104;
    static constexpr uint32_t TEXT_COLOR = 0xFF42CE53u;
    // Button groups (the second message value).
    enum Group
    {
        GROUP_FRAME = 0,
        GROUP_MENU = 1,
        GROUP_SIDE = 2,
        GROUP_CLAN_CARD = 3,
        GROUP_MEMBER_ROW = 4,
        GROUP_LIST = 5,
        GROUP_PAGING = 6,
        GROUP_FORM = 7,
        GROUP_ICON = 8,
        GROUP_DETAIL = 9,
        GROUP_MESSAGE = 10,
    };
    static constexpr int COMBO_CATEGORY = 4;
    static constexpr int COMBO_FILTER = 7;
    // The pages (the owner task chooses one with SetPage): the top page, the two board lists, the two posting
    // forms, the entry details of both boards (with the posting period for the player's own entry) and the
    // message pages for a clan entry and a member entry.
    enum Page
    {
        PAGE_TOP = 0,
        PAGE_CLAN_LIST = 1,
        PAGE_MEMBER_LIST = 2,
        PAGE_CLAN_FORM = 3,
        PAGE_MEMBER_FORM = 4,
        PAGE_CLAN_DETAIL_WITH_PERIOD = 5,
        PAGE_CLAN_DETAIL = 6,
        PAGE_MEMBER_DETAIL_WITH_PERIOD = 7,
        PAGE_MEMBER_DETAIL = 8,
        PAGE_CLAN_MESSAGE = 9,
        PAGE_MEMBER_MESSAGE = 10,
    };

    // The controls of one clan card or member row (slots as the layout numbers them).
    struct Card
    {
        GRef<KvUI_ImgButtonCtrl> button;
        GRef<GImageCtrl> icon;
        GRef<KvUI_LabelCtrl> name;
        GRef<KvUI_LabelCtrl> headline;
        GRef<KvUI_BitmapFontCtrl> number;
        GRef<KvUI_LabelCtrl> characterName;
        GRef<KvUI_LabelCtrl> playStyle;
        GRef<GImageCtrl> arrow;
    };
    // The controls of a detail page (both sides; the member side has no icon, name or status picture).
    struct Detail
    {
        GRef<GImageCtrl> container;
        GRef<GImageCtrl> icon;
        GRef<KvUI_LabelCtrl> name;
        GRef<KvUI_LabelCtrl> info[4];
        GRef<KvUI_EditCtrl> comment;
        GRef<KvUI_LabelCtrl> period;
        GRef<GImageCtrl> inset;
        GRef<GImageCtrl> status;
        GRef<KvUI_LabelCtrl> characterName;
        GRef<KvUI_LabelCtrl> state;
        GRef<KvUI_ImgButtonCtrl> buttons[2];
        GRef<GImageCtrl> arrows[2];
        GRef<GImageCtrl> bar;
    };
    struct Controls
    {
        GRef<KvUI_ImgButtonCtrl> clanHeader;
        GRef<KvUI_ImgButtonCtrl> memberHeader;
        GRef<KvUI_ImgButtonCtrl> closeButton;
        GRef<KvUI_ImgButtonCtrl> backButton;
        GRef<KvUI_ImgButtonCtrl> crumbs[8];
        // Page 0.
        GRef<GImageCtrl> topContainer;
        GRef<KvUI_LabelCtrl> welcome;
        GRef<KvUI_ImgButtonCtrl> menuButtons[2];
        GRef<GImageCtrl> menuArrows[2];
        GRef<GImageCtrl> menuBars[2];
        // Pages 1 and 2.
        GRef<GImageCtrl> listContainer;
        GRef<KvUI_ComboBoxCtrl> filter;
        GRef<KvUI_ImgButtonCtrl> search;
        GRef<KvUI_ImgButtonCtrl> previous;
        GRef<KvUI_ImgButtonCtrl> next;
        GRef<KvUI_ImgButtonCtrl> listButtons[2];
        GRef<GImageCtrl> listArrows[2];
        GRef<GImageCtrl> listBar;
        GRef<GImageCtrl> cardPanel;
        Card cards[CLAN_CARDS];
        GRef<GImageCtrl> rowPanel;
        Card rows[MEMBER_ROWS];
        // Pages 3 and 4.
        GRef<GImageCtrl> formContainer;
        GRef<GImageCtrl> formIcon;
        GRef<KvUI_ComboBoxCtrl> combos[6];
        GRef<KvUI_LabelCtrl> headlineLabel;
        GRef<GImageCtrl> headlineFrame;
        GRef<KvUI_EditCtrl> headline;
        GRef<KvUI_EditCtrl> comment;
        GRef<KvUI_ImgButtonCtrl> formButtons[2];
        GRef<KvUI_ImgButtonCtrl> iconButtons[2];
        GRef<GImageCtrl> formArrows[2];
        GRef<GImageCtrl> rowBars[5];
        GRef<GImageCtrl> formBar;
        // Pages 5 to 8.
        Detail clanDetail;
        Detail memberDetail;
        // Pages 9 and 10.
        GRef<GImageCtrl> messageContainer;
        GRef<KvUI_LabelCtrl> messageLabel;
        GRef<KvUI_EditCtrl> message;
        GRef<KvUI_ImgButtonCtrl> messageButtons[2];
        GRef<GImageCtrl> messageArrows[2];
        GRef<GImageCtrl> messageBar;
    };

    RvUI_Window_ClanSearch();
    RvUI_Window_ClanSearch(const RvUI_Window_ClanSearch& kOther);
    ~RvUI_Window_ClanSearch() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    void Animate(float fNow) override;

    int32_t GetPage() const { return page; }
    void SetPage(int32_t iPage);
    void SetDisabledButtons(int32_t iMask);
    int32_t GetDisabledMask() const { return disabledMask; }
    int32_t GetSide() const { return side; }

    void SetWelcomeText(const char* pcZoneName);
    void SetFilterChoices(std::list<std::string> kTexts);
    int32_t GetFilterIndex() const { return filterChoice; }
    void SetClanEntryList(std::list<ClanBoardClanRow> kRows);
    void SetMemberEntryList(std::list<ClanBoardMemberRow> kRows);
    void SetEntryButtonCaptions(bool bHasOwnEntry);

    void SetFormChoices(std::list<std::string> kPlayStyles, std::list<std::string> kSeries,
                        std::list<ClanBoardCategory> kCategories, std::list<std::string> kFourth);
    void SetFormRecord(const ClanBoardFormRecord& kRecord);
    void GetFormRecord(ClanBoardFormRecord& kRecord) const;
    void RefillSubChoices();
    void ClearForm();
    int32_t GetFormChoice(int n) const { return n >= 0 && n < 6 ? formChoices[n] : 0; }
    int32_t GetIcon() const { return icon; }

    void SetClanEntryDetail(const ClanBoardEntryRecord& kRecord);
    void SetMemberEntryDetail(const ClanBoardEntryRecord& kRecord);
    const char* GetMessageText();

    const Controls& GetControls() const { return controls; }
    float GetPulseAlpha() const { return pulseAlpha; }
    int32_t GetArrowFrame() const { return arrowFrame; }

private:
    void BuildTopPage();
    void BuildListPages();
    void BuildFormPage();
    void BuildClanDetailPage();
    void BuildMemberDetailPage();
    void BuildMessagePage();
    void BuildDetailPage(Detail& kDetail, bool bClan);
    void LayoutBreadcrumb();
    void ResetHover();
    void OnHoverArrow(const GMessage& kMessage);
    void PulseHighlights();
    void AnimateArrows();
    void ShowComment(KvUI_EditCtrl* pkEdit, const char* pcComment, uint32_t uiColor, bool bReadOnly);
    void SetIconPicture(GImageCtrl* pkImage, int32_t iIcon);

    Controls controls;
    GRef<GFormattedString> wrappedComment;
    int32_t page = 0;
    int32_t formChoices[6] = {};
    int32_t filterChoice = 0;
    int32_t disabledMask = 0;
    char messageText[768] = {};
    int32_t pulseCounter = 0;
    float pulseAlpha = 255.0f;
    float pulseStep = -6.0f;
    int32_t arrowCounter = 0;
    int32_t arrowFrame = 0;
    int32_t side = 0;
    std::list<ClanBoardCategory> categories;
    int32_t icon = 0;
    bool animating = false;
};
