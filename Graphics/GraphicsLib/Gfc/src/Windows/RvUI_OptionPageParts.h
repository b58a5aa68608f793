#pragma once
// What the five pages of the option window share: the page frame, slider rows, rows of choice buttons, check-box
// rows and the bar of three buttons every page ends with. Each control carries the address (window handle, kind,
// page as first extra index, sub id) through which the option task sets it and learns which option changed.

#include <gfc/GCtrl.h>
#include <gfc/GLayout.h>
#include <gfc/GObject.h>
#include <gfc/GString.h>

#include <cstdint>

class GLabelCtrl;
class KvUI_ButtonGroupCtrl;
class KvUI_CheckBoxCtrl;
class KvUI_RadioButtonCtrl;
class KvUI_SliderCtrl;

namespace rvui_option {

constexpr int PAGE_WIDTH = 370;
constexpr int PAGE_HEIGHT = 359;
constexpr int32_t IMAGE_BUTTON_BAR = 62031;
constexpr int32_t TEXT_CONFIRM = 52000;
constexpr int32_t TEXT_DEFAULTS = 52001;
constexpr int32_t TEXT_CANCEL = 52002;

// A message text copied (the manager's text buffer is reused by the next call).
GString Text(int32_t iTextId);

// The page's outer layout (given to the page) and the inner column the rows go into.
GVBoxLayout* BuildOptionPageFrame(GCtrl* pkPage, GBoxLayout*& rpkOuter);
// The bar of the three buttons at the bottom of the outer layout; the caller holds the reference returned.
KvUI_ButtonGroupCtrl* AddOptionButtonBar(GBoxLayout* pkOuter, int32_t iHandle, int32_t iPage);
// A slider row (caption 0: none); n = 0 gives the range 0 to 100, else 0 to n - 1. The caller holds the reference.
KvUI_SliderCtrl* AddOptionSliderRow(GBoxLayout* pkInner, int32_t iCaptionId, const char16_t* pcLeft,
                                    const char16_t* pcRight, int32_t iHandle, int32_t iPage, int32_t iSubId, int n);
// Two choice buttons under a caption, as a column of the container; references go into apkButtons.
void AddOptionChoiceList(GRef<KvUI_RadioButtonCtrl> apkButtons[2], GBoxLayout* pkContainer, int32_t iCaptionId,
                         int32_t iFirstText, int32_t iSecondText, int32_t iHandle, int32_t iPage,
                         const int32_t aiSubIds[2]);
// Two or four choice buttons side by side (80 x 16) under a caption.
void AddOptionChoiceRow(GRef<KvUI_RadioButtonCtrl> apkButtons[2], GBoxLayout* pkContainer, int32_t iCaptionId,
                        int32_t iFirstText, int32_t iSecondText, int32_t iHandle, int32_t iPage,
                        const int32_t aiSubIds[2]);
void AddOptionChoiceRow4(GRef<KvUI_RadioButtonCtrl> apkButtons[4], GBoxLayout* pkContainer, int32_t iCaptionId,
                         const int32_t aiTexts[4], int32_t iHandle, int32_t iPage, const int32_t aiSubIds[4]);
KvUI_CheckBoxCtrl* AddOptionCheckRow(GBoxLayout* pkContainer, int32_t iTextId, int32_t iHandle, int32_t iPage,
                                     int32_t iSubId);
// A label of the standard label style with a message text.
GLabelCtrl* AddOptionLabel(GBoxLayout* pkLayout, int32_t iTextId, uint32_t uiLabelFlags);

// The button of the choice row whose sub id is asked, null when none of them carries it.
GCtrl* FindChoice(const GRef<KvUI_RadioButtonCtrl>* apkButtons, int iCount, int32_t iSubId);

} // namespace rvui_option
