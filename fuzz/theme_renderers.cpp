// The bitmap theme's renderers under a fuzzed theme: the theme text loads as the client loads
// its own (the input is the main file, then, after each NUL byte, a file name and, after the
// next, that file's text; the pictures are those of the client's theme writer), becomes the
// current theme, and one control of every kind, plus one for each style the theme defines
// whose name names a kind, is laid out and drawn by the kit's frame, at its size, squeezed to
// nothing and stretched, with the pointer over it and the combo box's list open. So every
// renderer's measure, child layout and paint reads the style ids, flags, margins, colours and
// control templates the fuzzed text sets. Nothing may crash, read out of bounds or leave a kit
// object behind. (The theme load's allocation failures are the theme_text target's.)
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument): the client's theme as its writer makes it, whole and in parts.

#include "client/theme/generator/TalveriThemeWriter.h"
#include "client/theme/language/GBitmapCtrlThemeLoader.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"
#include "fuzz/FuzzSupport.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GButtonCtrl.h>
#include <gfc/GComboBoxCtrl.h>
#include <gfc/GEditCtrl.h>
#include <gfc/GHeaderCtrl.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GMenuCtrl.h>
#include <gfc/GPanelCtrl.h>
#include <gfc/GProgressCtrl.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GScrollPanelCtrl.h>
#include <gfc/GSeparatorCtrl.h>
#include <gfc/GSizeGripCtrl.h>
#include <gfc/GSplitPanelCtrl.h>
#include <gfc/GSysFile.h>
#include <gfc/GTabCtrl.h>
#include <gfc/GTableCtrl.h>
#include <gfc/GTableDragPanelCtrl.h>
#include <gfc/GTitleBarCtrl.h>
#include <gfc/GToolTipCtrl.h>
#include <gfc/GTreeCtrl.h>
#include <gfc/GWindowCtrl.h>

#include "platform/testing/gfc.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr size_t kMostControls = 64;

// The writer's files: the pictures stay, the texts are the input's.
const std::map<std::string, std::string>& WriterFiles()
{
    static const std::map<std::string, std::string> s_kFiles = [] {
        TalveriThemeWriter kWriter([](const std::string& kName) { return GPropertyId::FindByName(kName.c_str()) != 0; });
        return kWriter.Build();
    }();
    return s_kFiles;
}

// The control of a kind a style's name names, with that style (0: the kind's default).
GCtrl* MakeControl(const std::string& kKind, uint16_t usStyle, GTreeAccess* pkAccess)
{
    const GRect kRect{0, 0, 79, 39};
    if (kKind == "CheckBox")
        return new GCheckBoxCtrl(0x1100, kRect, GFC_CF_FOCUSABLE, 0, usStyle);
    if (kKind == "RadioButton")
        return new GRadioButtonCtrl(0x1100, kRect, GFC_CF_FOCUSABLE, 0, usStyle);
    if (kKind == "Button") {
        auto* pkButton = new GButtonCtrl(0x1100, kRect, GFC_CF_FOCUSABLE, 0, usStyle);
        pkButton->SetText(u"Button");
        return pkButton;
    }
    if (kKind == "Label") {
        auto* pkLabel = new GLabelCtrl(0x1100, kRect, 0, 0, usStyle);
        pkLabel->SetText(u"A label over two\nlines");
        return pkLabel;
    }
    if (kKind == "Image")
        return new GImageCtrl(0x1100, kRect, 0, 0, usStyle);
    if (kKind == "Edit") {
        auto* pkEdit = new GEditCtrl(GFC_CF_FOCUSABLE, 0, usStyle);
        pkEdit->SetText(u"Talveri text");
        return pkEdit;
    }
    if (kKind == "ComboBox") {
        auto* pkCombo = new GComboBoxCtrl(0x1100, kRect, GFC_CF_FOCUSABLE, 0, usStyle);
        pkCombo->Init(0);
        for (const char16_t* pcItem : {u"North", u"South", u"East"})
            pkCombo->InsertItem(-1, pcItem, 0, 0);
        return pkCombo;
    }
    if (kKind == "Scroll") {
        auto* pkScroll = new GScrollCtrl(GRange{0, 99}, 10, GFC_CF_FOCUSABLE, usStyle, GFC_CF_SCROLL_HORIZONTAL);
        pkScroll->SetValue(30);
        return pkScroll;
    }
    if (kKind == "Slider")
        return new GSliderCtrl(GRange{0, 99}, 10, 60, 1, 10, GFC_CF_FOCUSABLE, 0, usStyle);
    if (kKind == "Progress") {
        auto* pkProgress = new GProgressCtrl(0x1100, kRect, 0, 0, usStyle);
        pkProgress->SetRange(GRange{0, 100});
        pkProgress->SetValue(40);
        return pkProgress;
    }
    if (kKind == "Tab") {
        auto* pkTab = new GTabCtrl(0x1100, kRect, 0x8040, 0, usStyle);
        pkTab->Init(nullptr, 0, 0);
        for (const char16_t* pcItem : {u"One", u"Two", u""})
            pkTab->InsertItem(-1, pcItem, 0, 0);
        return pkTab;
    }
    if (kKind == "Table" || kKind == "HeaderTable") {
        auto* pkTable = new GTableCtrl(0x1100, kRect, GFC_CF_FOCUSABLE, 0, usStyle);
        pkTable->Init(pkAccess, 0, 0);
        return pkTable;
    }
    if (kKind == "Tree" || kKind == "TreeTable") {
        auto* pkTree = new GTreeCtrl(0x1100, kRect, GFC_CF_FOCUSABLE, 0, usStyle);
        pkTree->Init(pkAccess, 0, 0);
        return pkTree;
    }
    if (kKind == "Header")
        return new GHeaderCtrl(0);
    if (kKind == "Menu" || kKind == "MenuBar") {
        GMenuCtrlBase* pkMenu = kKind == "Menu" ? static_cast<GMenuCtrlBase*>(new GMenuCtrl(0x1100, kRect, 0, 0, usStyle))
                                                : new GMenuBarCtrl(0x1100, kRect, 0, 0, usStyle);
        for (GMenuItem* pkItem : {new GMenuItem(u"Open"), new GMenuItem(u"", true), new GMenuItem(u"Close")}) {
            pkMenu->AddItem(pkItem);
            pkItem->Release();
        }
        pkMenu->SetHighlightedItem(2);
        return pkMenu;
    }
    if (kKind == "Window" || kKind == "StandardWindow" || kKind == "ToolWindow") {
        auto* pkWindow = new GWindowCtrl(0x1100, GRect{0, 0, 119, 79}, 0x10440, 0, usStyle);
        pkWindow->SetTitle(GString(u"Title"));
        return pkWindow;
    }
    if (kKind == "Border")
        return new GBorderCtrl(0x1100, kRect, 0, 0, usStyle);
    if (kKind == "Panel")
        return new GPanelCtrl(0x1100, kRect, 0, 0, usStyle);
    if (kKind == "Separator")
        return new GSeparatorCtrl(0x1100, kRect, 0, 0, usStyle);
    if (kKind == "SplitPanel")
        return new GSplitPanelCtrl(0x1100, kRect, 0, 0, usStyle);
    if (kKind == "ScrollPanel")
        return new GScrollPanelCtrl(0x1100, kRect, 0x40, 0, usStyle);
    if (kKind == "ScrollFrame")
        return new GScrollFrameCtrl(0x1100, kRect, 0x40, 0, usStyle);
    if (kKind == "SizeGrip")
        return new GSizeGripCtrl(0x1100, GRect{0, 0, 15, 15}, 0, 0, usStyle);
    if (kKind == "TitleBar")
        return new GTitleBarCtrl(0x1100, GRect{0, 0, 99, 19}, 0, 0, usStyle);
    if (kKind == "ToolTip") {
        auto* pkTip = new GToolTipCtrl(0x1100, GRect{0, 0, 59, 19}, 0, 0, usStyle);
        pkTip->SetText(GString(u"A tip"));
        return pkTip;
    }
    if (kKind == "TableDragPanel")
        return new GTableDragPanelCtrl(0x5000010);
    if (kKind == "TableInsertIndicator")
        return new GTableInsertIndicatorCtrl(0);
    return nullptr;
}

const char* const kKinds[] = {"Button",   "CheckBox",   "RadioButton", "Label",      "Image",       "Edit",
                              "ComboBox", "Scroll",     "Slider",      "Progress",   "Tab",         "Table",
                              "Tree",     "Header",     "Menu",        "MenuBar",    "Window",      "Border",
                              "Panel",    "Separator",  "SplitPanel",  "ScrollPanel", "ScrollFrame", "SizeGrip",
                              "TitleBar", "ToolTip",    "TableDragPanel", "TableInsertIndicator"};

// The kind a style id's name names: GFC_Control_<Prefix><Kind>_Style.
std::string KindOfStyle(const char* pcName)
{
    std::string kName = pcName ? pcName : "";
    const std::string kHead = "GFC_Control_", kTail = "_Style";
    if (kName.size() <= kHead.size() + kTail.size() || kName.compare(0, kHead.size(), kHead) != 0 ||
        kName.compare(kName.size() - kTail.size(), kTail.size(), kTail) != 0)
        return "";
    const std::string kMiddle = kName.substr(kHead.size(), kName.size() - kHead.size() - kTail.size());
    std::string kBest;
    for (const char* pcKind : kKinds) {
        const std::string kKind = pcKind;
        if (kMiddle.size() >= kKind.size() && kMiddle.compare(kMiddle.size() - kKind.size(), kKind.size(), kKind) == 0 &&
            kKind.size() > kBest.size())
            kBest = kKind;
    }
    return kBest;
}

void RenderFuzzRun(plat::testing::GfcTestHost& kHost, const std::map<std::string, std::string>& kFiles)
{
    GSysSetMemoryFolder(&kFiles);
    GRef<GBitmapCtrlThemeLoader> spLoader;
    spLoader.Adopt(new GBitmapCtrlThemeLoader());
    GRef<GCtrlThemeLoadInfo> spInfo;
    spInfo.Adopt(spLoader->CreateLoadInfo(GString(u"Interface/Themes/Talveri.thm")));
    GRef<GPropertyInterface> spTheme;
    if (spInfo) {
        static_cast<GBitmapCtrlThemeLoadInfo*>(spInfo.Get())->settings.loadFlags = 0x32;
        spTheme.Adopt(spLoader->LoadWithInfo(spInfo.Get()));
    }
    if (!spTheme) {
        GSysSetMemoryFolder(nullptr);
        return;
    }
    GSetCurrentTheme(spTheme.Get());
    GRef<GTreeAccess> spAccess;
    spAccess.Adopt(new GTreeAccess());
    GTreeNode* pkParent = spAccess->AddNode(nullptr, u"Parent");
    spAccess->AddNode(pkParent, u"Leaf");
    spAccess->AddNode(nullptr, u"");
    spAccess->SetExpanded(pkParent, true);

    std::vector<GCtrl*> kControls;
    auto Add = [&](GCtrl* pkControl) {
        if (!pkControl)
            return;
        const int iIndex = static_cast<int>(kControls.size());
        kHost.Desktop()->AddChild(pkControl);
        pkControl->Release();
        pkControl->SetPlacement(0x1100, GRectFromSize((iIndex % 4) * 80, (iIndex / 4 % 6) * 40, 78, 38));
        kControls.push_back(pkControl);
    };
    for (const char* pcKind : kKinds)
        Add(MakeControl(pcKind, 0, spAccess.Get()));
    spTheme->Properties().ForEach([&](uint16_t usId, const GPropertyValue&) {
        if (kControls.size() >= kMostControls)
            return;
        const std::string kKind = KindOfStyle(GPropertyId::GetName(usId));
        if (!kKind.empty())
            Add(MakeControl(kKind, usId, spAccess.Get()));
    });
    kHost.Frame();
    for (GCtrl* pkControl : kControls) {
        const GRect kRect = pkControl->GetRect();
        kHost.Move(kRect.left + 5, kRect.top + 5);
    }
    if (!kControls.empty()) {
        // The combo box (the seventh kind) opens its list.
        kControls[6]->SetFocus();
        kHost.Key(0xFF54);
        kHost.Key(0xFF54);
    }
    kHost.Frame();
    for (GCtrl* pkControl : kControls)
        pkControl->SetPlacement(0x1100, GRect{2, 2, 2, 2});
    kHost.Frame();
    for (GCtrl* pkControl : kControls)
        pkControl->SetPlacement(0x1100, GRect{0, 0, kWidth - 1, kHeight - 1});
    kHost.Frame();
    kHost.Screen();
    for (GCtrl* pkControl : kControls)
        kHost.Desktop()->RemoveChild(pkControl);
    kHost.Frame();
    GSetCurrentTheme(nullptr);
    spTheme.Reset();
    GSysSetMemoryFolder(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > 1u << 20)
        return 0;
    static plat::testing::GfcTestHost* s_pkHost = [] {
        auto* pkHost = new plat::testing::GfcTestHost(kWidth, kHeight);
        GBitmapCtrlThemeModule::UseBitmapTheme();
        // The kit makes some objects of its own on a first use and keeps them: one run of the
        // writer's theme before any input is counted.
        RenderFuzzRun(*pkHost, WriterFiles());
        return pkHost;
    }();
    std::map<std::string, std::string> kFiles;
    for (const auto& kFile : WriterFiles())
        if (kFile.first.size() < 4 || kFile.first.compare(kFile.first.size() - 4, 4, ".thm") != 0)
            kFiles.insert(kFile);
    const std::string kInput(reinterpret_cast<const char*>(pucData), stSize);
    size_t stEnd = kInput.find('\0');
    kFiles[TalveriThemeWriter::kMainFile] = kInput.substr(0, stEnd);
    while (stEnd != std::string::npos) {
        const size_t stNameEnd = kInput.find('\0', stEnd + 1);
        if (stNameEnd == std::string::npos)
            break;
        const std::string kName = kInput.substr(stEnd + 1, stNameEnd - stEnd - 1);
        stEnd = kInput.find('\0', stNameEnd + 1);
        if (!kName.empty())
            kFiles[kName] = kInput.substr(stNameEnd + 1, stEnd == std::string::npos ? std::string::npos : stEnd - stNameEnd - 1);
    }
    const long lObjects = GLiveObjectCount();
    RenderFuzzRun(*s_pkHost, kFiles);
    if (GLiveObjectCount() != lObjects)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    plat::testing::GfcTestHost kHost(kWidth, kHeight);
    GBitmapCtrlThemeModule::UseBitmapTheme();
    // The whole theme: its main file and every include; then the main file alone.
    std::string kWhole, kMain;
    for (const auto& kFile : WriterFiles()) {
        if (kFile.first.size() < 4 || kFile.first.compare(kFile.first.size() - 4, 4, ".thm") != 0)
            continue;
        if (kFile.first == TalveriThemeWriter::kMainFile)
            kMain = kFile.second;
        else
            kWhole += std::string(1, '\0') + kFile.first + '\0' + kFile.second;
    }
    kWhole = kMain + kWhole;
    return FuzzWriteScratch(std::string(argv[1]) + "/client-theme", kWhole.data(), kWhole.size()) &&
                   FuzzWriteScratch(std::string(argv[1]) + "/client-theme-main-only", kMain.data(), kMain.size())
               ? 0
               : 1;
}
#endif
