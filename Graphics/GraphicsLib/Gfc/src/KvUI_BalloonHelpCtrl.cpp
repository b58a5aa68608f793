/*
 * Turns a help text into a window exactly as large as the wrapped text. SetText wraps the plain
 * text, gives it to a child edit made on first need, measures the edit and then sets the edit, the
 * window and the stored content size to the result. CalcPreferredSize later answers from that
 * stored size, so each change of text has to go through SetText to keep them in step.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BalloonHelpCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"

KVUI_IMPLEMENT_CLASS(KvUI_BalloonHelpCtrl, KvUI_WindowCtrl)

namespace {

constexpr uint32_t PLACE_AT_ORIGIN = 5; // keep the z-order; position and size from the call

} // namespace

// Not movable, no sounds, never activated; exempt from the hide sets and from modal blocking.
KvUI_BalloonHelpCtrl::KvUI_BalloonHelpCtrl()
    : KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0, .openSoundKind = KVUI_OPEN_SOUND_NONE, .activatable = 0})
{
    m_ucExemptFromHideA = 1;
    m_ucExemptFromHideB = 1;
    m_ucExemptFromModal = 1;
    m_ucStateEvents = 0;
    SetName("KvUI_BalloonHelp");
}

KvUI_BalloonHelpCtrl::KvUI_BalloonHelpCtrl(const KvUI_BalloonHelpCtrl& kOther)
    : KvUI_WindowCtrl(kOther), m_iContentWidth(kOther.m_iContentWidth), m_iContentHeight(kOther.m_iContentHeight),
      m_pkTextEdit(kOther.m_pkTextEdit), m_kText(kOther.m_kText)
{
    // The copy shares the other balloon's edit, so it takes its own reference to match the release
    // in the destructor.
    if (m_pkTextEdit)
        m_pkTextEdit->AddRef();
}

KvUI_BalloonHelpCtrl::~KvUI_BalloonHelpCtrl()
{
    if (m_pkTextEdit)
        m_pkTextEdit->Release();
}

void KvUI_BalloonHelpCtrl::BuildContents(int iArgument)
{
    SetCtrlFlags((GetFlagWord1() & ~0x4000u) | 0x3000u, GetFlagWord2());
    // Starts the balloon with an empty text, which gives it a size of 0 by 0 and creates no edit
    // yet.
    if (GFormattedString* pkEmpty = CreateGTMLText(u"")) {
        SetText(pkEmpty);
        pkEmpty->Release();
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void KvUI_BalloonHelpCtrl::CreateTextEdit()
{
    // Later texts reuse the same edit; a second one would replace the pointer while the first was
    // still a child.
    if (m_pkTextEdit)
        return;
    // A read-only multi-line text.
    m_pkTextEdit = new GEditCtrl(0, 0, GFC_Control_MultilineEdit_Style);
    m_pkTextEdit->SetEditFlags(0x2010001, 0x8000);
    m_pkTextEdit->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{6, 6, 6, 6});
    m_pkTextEdit->SetMaxLineCount(40);
    AddChild(m_pkTextEdit);
}

void KvUI_BalloonHelpCtrl::SetText(GFormattedString* pkText)
{
    // Window and edit are opened up to 999 by 999 before the text goes in, and shrink to the
    // measured size at the end. The size left by the previous text thus plays no part in the
    // layout.
    SetPlacement(PLACE_AT_ORIGIN, 0, 0, 999, 999);
    m_kText = pkText ? WrapTextByColumns(pkText->GetPlainText(), WRAP_COLUMNS, WRAP_LINES) : GString();
    // The edit is made for the first text to show: an empty balloon is never shown.
    if (m_kText.GetLength() > 0)
        CreateTextEdit();
    if (m_pkTextEdit) {
        m_pkTextEdit->SetPlacement(PLACE_AT_ORIGIN, 0, 0, 999, 999);
        // Flag 0x1 is off while the text is replaced. It is set again afterwards whether or not it
        // was set before.
        const uint32_t uiFlags = m_pkTextEdit->GetEditFlags();
        m_pkTextEdit->SetEditFlags(uiFlags & ~0x1u, m_pkTextEdit->GetEditFlags2());
        m_pkTextEdit->SetText(u"");
        if (pkText && m_kText.GetLength() > 0) {
            GFormattedString* pkWrapped = GFormattedString::Create(nullptr);
            pkWrapped->SetText(m_kText.GetBuffer(), m_kText.GetLength());
            GColor uiColor = 0;
            // Wrapping works on the plain text, so formatting is lost. The colour of the first
            // character is carried over to the whole text: one that starts red and goes on in
            // white is shown all red.
            if (m_kText.GetLength() > 0 && pkText->GetTextColorAt(0, uiColor))
                pkWrapped->SetTextColor(0, m_kText.GetLength() - 1, uiColor);
            m_pkTextEdit->SetFormattedText(pkWrapped);
            pkWrapped->Release();
        }
        m_pkTextEdit->SetEditFlags(uiFlags | 0x1u, m_pkTextEdit->GetEditFlags2());
    }
    int32_t iWidth = 0;
    int32_t iHeight = 0;
    // A text that is not empty has made the edit above, so the pointer is valid here. For an empty
    // text both sizes stay 0 and the balloon collapses.
    if (m_kText.GetLength() > 0)
        KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(m_pkTextEdit, &iWidth, &iHeight);
    if (m_pkTextEdit)
        m_pkTextEdit->SetPlacement(PLACE_AT_ORIGIN, 0, 0, iWidth, iHeight);
    SetPlacement(PLACE_AT_ORIGIN, 0, 0, iWidth, iHeight);
    SetContentSize(iWidth, iHeight);
}

void KvUI_BalloonHelpCtrl::SetText(const GString& kText)
{
    GFormattedString* pkText = GFormattedString::Create(kText.GetBuffer());
    SetText(pkText);
    // The formatted string is needed just for the call, since the balloon keeps its own wrapped
    // copy.
    if (pkText)
        pkText->Release();
}

bool KvUI_BalloonHelpCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{m_iContentWidth, m_iContentHeight};
    return true;
}
