/*
 * Exercises the shader registry, the free functions that load shader libraries and run parsers,
 * and the shader, library and description objects behind them. A recording registry and plain
 * callback functions stand in for the real ones and write what they receive into file-level
 * globals, which each test then compares with expected values. The registry is reached through one
 * process-wide current instance, so a test installs its own with SetInstance before calling the
 * static functions. The fixture resets the globals, requires that no registry is current at the
 * start, and compares the number of live memory blocks before and after each test.
 */
#include "engine/system/NiShaderRegistry.h"

#include "engine/system/NiMemory.h"
#include "engine/system/NiShader.h"
#include "engine/system/NiShaderLib.h"
#include "engine/system/NiShaderLibraryInfo.h"
#include "engine/system/NiShaderRequirementInfo.h"

#include "tests/engine/system/NiTestRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nishaderregistry_test {

using talveri::test::NiTestRenderer;

// Smallest concrete library: it adds only storage for the description, so its name handling and
// shader lookup are those of NiShaderLib.
class RegistryTestLibrary : public NiShaderLib
{
public:
    explicit RegistryTestLibrary(const char* pcName) : NiShaderLib(pcName) {}
    NiShaderLibraryInfo* GetDescription() override { return m_spInfo; }
    void SetDescription(NiShaderLibraryInfo* pkInfo) override { m_spInfo = pkInfo; }

    NiShaderLibraryInfoPtr m_spInfo;
};

// Registry double that logs the forwarded calls instead of acting on them. Operations it does not
// override still run the base class bodies, which one test relies on.
class RecordingRegistry : public NiShaderRegistry
{
public:
    // Smart pointers, so an inserted library stays alive until the registry is destroyed and its
    // reference count can be checked after the load call returns.
    std::vector<NiShaderLibPtr> m_kInserted;
    std::vector<std::string> m_kCalls;
    NiGeometry* m_pkGeometry = nullptr;
    // Returned by both attach and detach, so a test can flip it to show that the result comes from
    // the override and not from a fixed value in the static function.
    bool m_bAnswer = true;

    void InsertLibrary(NiShaderLib* pkLibrary) override { m_kInserted.push_back(pkLibrary); }
    bool Do_AttachShaderByName(NiGeometry* pkGeometry, const char* pcName, unsigned int uiImplementation) override
    {
        m_pkGeometry = pkGeometry;
        // Name and implementation go into one string, so attaching "ZEV_Blender" with 4 logs
        // "attach ZEV_Blender 4" and a single vector comparison checks arguments and call order
        // together.
        m_kCalls.push_back(std::string("attach ") + pcName + " " + std::to_string(uiImplementation));
        return m_bAnswer;
    }
    bool Do_DetachShader(NiGeometry* pkGeometry) override
    {
        m_pkGeometry = pkGeometry;
        m_kCalls.push_back("detach");
        return m_bAnswer;
    }

    // Versions keep the minor number in the low byte and the major number in the byte above it.
    unsigned int GetPixelShaderMinorVersion(unsigned int uiVersion) const override { return uiVersion & 0xFF; }
    unsigned int GetPixelShaderMajorVersion(unsigned int uiVersion) const override { return (uiVersion >> 8) & 0xFF; }
    unsigned int MakePixelShaderVersion(unsigned int uiMajor, unsigned int uiMinor) const override
    {
        // Major 3 and minor 0 give 0xFFFF0300, which the two getters split back into 3 and 0.
        // Nothing is masked here, so a minor above 0xFF would run into the major byte.
        return 0xFFFF0000u | (uiMajor << 8) | uiMinor;
    }
    unsigned int GetVertexShaderMinorVersion(unsigned int uiVersion) const override { return uiVersion & 0xFF; }
    unsigned int GetVertexShaderMajorVersion(unsigned int uiVersion) const override { return (uiVersion >> 8) & 0xFF; }
    unsigned int MakeVertexShaderVersion(unsigned int uiMajor, unsigned int uiMinor) const override
    {
        // Vertex versions differ from pixel versions only in the high word, 0xFFFE against 0xFFFF,
        // so the same major and minor always lie 0x10000 apart.
        return 0xFFFE0000u | (uiMajor << 8) | uiMinor;
    }
    const char* GetPlatformName() const override { return "TEST"; }
    const char* GetFirstProgramDirectory(NiListNode*&) override { return nullptr; }
    const char* GetNextProgramDirectory(NiListNode*&) override { return nullptr; }
    bool AddProgramDirectory(const char*) override { return false; }
    bool RemoveProgramDirectory(const char*) override { return false; }
    bool RemoveAllProgramDirectories() override { return false; }
};

struct Report
{
    // An owned copy of the text, so the report can be inspected after the callback has returned,
    // whatever happens to the buffer it was given.
    std::string m_kMessage;
    unsigned int m_uiCode1;
    unsigned int m_uiCode2;
};
std::vector<Report> g_kReports;
// What CollectReport returns; a value other than 0 lets a test tell the callback's answer from the
// 0 that ReportError gives when nobody is listening.
int g_iReportAnswer = 0;

int CollectReport(const char* pcMessage, unsigned int uiCode1, unsigned int uiCode2)
{
    g_kReports.push_back({pcMessage, uiCode1, uiCode2});
    return g_iReportAnswer;
}

// What the library-creation and parser callbacks were given, and what they answer.
struct CallbackRecord
{
    int m_iCalls = 0;
    std::string m_kName;
    NiRenderer* m_pkRenderer = nullptr;
    unsigned int m_uiCount = 0;
    std::vector<std::string> m_kDirectories;
    bool m_bRecurse = false;
    bool m_bAnswer = true;
    // Independent of m_bAnswer, so the callback can also create a library and still answer false.
    bool m_bMakeLibrary = true;
    unsigned int m_uiParsed = 0;
};
// Shared by both callbacks. Directories are appended and calls are counted up, so it must be
// replaced by a fresh record before each case or earlier cases would leak into the comparison.
CallbackRecord g_kCallback;

// Copies its arguments before answering, because the caller's strings and directory array need not
// outlive the call. The out parameter is written on every path, with null when no library is
// wanted, and the new library is handed over as a raw pointer with no reference held here.
bool RecordClassCreate(const char* pcName, NiRenderer* pkRenderer, unsigned int uiCount,
                       const char* const* ppcDirectories, bool bRecurse, NiShaderLib** ppkLibrary)
{
    ++g_kCallback.m_iCalls;
    g_kCallback.m_kName = pcName;
    g_kCallback.m_pkRenderer = pkRenderer;
    g_kCallback.m_uiCount = uiCount;
    for (unsigned int i = 0; i < uiCount; ++i)
        g_kCallback.m_kDirectories.push_back(ppcDirectories[i]);
    g_kCallback.m_bRecurse = bRecurse;
    *ppkLibrary = g_kCallback.m_bMakeLibrary ? new RegistryTestLibrary(pcName) : nullptr;
    return g_kCallback.m_bAnswer;
}

// Takes a single directory, so it appends one entry and leaves m_uiCount untouched; the number
// returned is whatever the test stored in m_uiParsed.
unsigned int RecordRunParser(const char* pcName, NiRenderer* pkRenderer, const char* pcDirectory, bool bRecurse)
{
    ++g_kCallback.m_iCalls;
    g_kCallback.m_kName = pcName;
    g_kCallback.m_pkRenderer = pkRenderer;
    g_kCallback.m_kDirectories.push_back(pcDirectory);
    g_kCallback.m_bRecurse = bRecurse;
    return g_kCallback.m_uiParsed;
}

class NiShaderRegistryTest : public testing::Test
{
protected:
    // A registry left current by an earlier test would change every result, so that is a fatal
    // check. The block count is read last, after the globals have been reset, so that clearing old
    // records does not shift the baseline.
    void SetUp() override
    {
        ASSERT_EQ(NiShaderRegistry::GetInstance(), nullptr);
        g_kReports.clear();
        g_iReportAnswer = 0;
        g_kCallback = CallbackRecord();
        m_llBlocks = NiMemoryLiveBlocks();
    }
    // Runs after the test body has returned, when its local smart pointers and registries are
    // already destroyed. Whatever is still counted above the baseline was therefore not released
    // by the test or the code it called.
    void TearDown() override
    {
        NiShaderRegistry::SetInstance(nullptr);
        EXPECT_EQ(NiMemoryLiveBlocks(), m_llBlocks);
    }

    int64_t m_llBlocks = 0;
};

// Follows one registry through three stages: not yet installed, installed without and then with an
// error callback, and finally destroyed while current. The inner block exists to end the
// registry's lifetime before the last checks.
TEST_F(NiShaderRegistryTest, ReportErrorFormatsIntoTheErrorCallback)
{
    // Without a registry, or without a callback, nothing is reported and the answer is 0.
    EXPECT_EQ(NiShaderRegistry::ReportError(1, 1, "lost %d", 1), 0);
    {
        RecordingRegistry kRegistry;
        NiShaderRegistry::SetInstance(&kRegistry);
        EXPECT_EQ(NiShaderRegistry::ReportError(1, 1, "lost %d", 2), 0);

        // The setter stores the callback in the current registry, so it works only after
        // SetInstance above.
        ASSERT_TRUE(SetShaderLibraryErrorCallback(&CollectReport));
        EXPECT_EQ(kRegistry.GetErrorCallback(), &CollectReport);
        g_iReportAnswer = 7;
        EXPECT_EQ(NiShaderRegistry::ReportError(256, 0, "Cannot find shader %s, Implementation %d\n", "ZEV_Glow", 3),
                  7);
        ASSERT_EQ(g_kReports.size(), 1u);
        EXPECT_EQ(g_kReports[0].m_kMessage, "Cannot find shader ZEV_Glow, Implementation 3\n");
        EXPECT_EQ(g_kReports[0].m_uiCode1, 256u);
        EXPECT_EQ(g_kReports[0].m_uiCode2, 0u);

        struct Case
        {
            const char* pcWhat;
            size_t stLength;
            size_t stReported;
        } akCases[] = {
            // Up to 2047 characters pass whole; longer messages are cut there.
            {"short", 10, 10},
            {"just fits", 2047, 2047},
            {"one over", 2048, 2047},
            {"far over", 5000, 2047},
        };
        for (const Case& kCase : akCases) {
            SCOPED_TRACE(kCase.pcWhat);
            g_kReports.clear();
            std::string kText(kCase.stLength, 'x');
            // A distinct first character shows that a long message keeps its beginning and loses
            // its end; with 'x' throughout, only the length could be compared.
            kText[0] = 'A';
            // The text is passed as an argument to "%s", so the limit is measured on the formatted
            // result and not on the format string.
            NiShaderRegistry::ReportError(1, 1, "%s", kText.c_str());
            ASSERT_EQ(g_kReports.size(), 1u);
            EXPECT_EQ(g_kReports[0].m_kMessage, kText.substr(0, kCase.stReported));
        }
    }
    // The current registry that dies leaves none.
    EXPECT_EQ(NiShaderRegistry::GetInstance(), nullptr);
    // The last length case left one report behind, which would make the emptiness check below
    // fail.
    g_kReports.clear();
    EXPECT_EQ(NiShaderRegistry::ReportError(1, 1, "after"), 0);
    EXPECT_TRUE(g_kReports.empty());
}

// Two registries are alive at once, so that switching the current one shows where the callbacks
// are stored.
TEST_F(NiShaderRegistryTest, CallbackSettersNeedACurrentRegistry)
{
    EXPECT_FALSE(SetShaderLibraryClassCreateCallback(&RecordClassCreate));
    EXPECT_FALSE(SetShaderLibraryRunParserCallback(&RecordRunParser));
    EXPECT_FALSE(SetShaderLibraryErrorCallback(&CollectReport));

    RecordingRegistry kFirst;
    RecordingRegistry kSecond;
    NiShaderRegistry::SetInstance(&kFirst);
    EXPECT_TRUE(SetShaderLibraryClassCreateCallback(&RecordClassCreate));
    EXPECT_TRUE(SetShaderLibraryRunParserCallback(&RecordRunParser));
    EXPECT_EQ(kFirst.GetClassCreateCallback(), &RecordClassCreate);
    EXPECT_EQ(kFirst.GetRunParserCallback(), &RecordRunParser);
    // The callbacks belong to the registry they were given to.
    NiShaderRegistry::SetInstance(&kSecond);
    EXPECT_EQ(kSecond.GetClassCreateCallback(), nullptr);
    // The second registry has no parser callback, so the result is 0 although the first registry
    // still holds one.
    EXPECT_EQ(RunShaderLibraryParser("NSF", "Shaders", false), 0u);
    NiShaderRegistry::SetInstance(nullptr);
}

TEST_F(NiShaderRegistryTest, LoadAndRegisterShaderLibraryPaths)
{
    // LoadAndRegisterShaderLibrary takes no renderer argument, yet the callback is expected to
    // receive this object, so it has to exist before the first case and outlive the loop.
    NiTestRenderer kRenderer;
    const char* apcDirectories[] = {"Shaders/data", "Shaders/data/dx9"};
    struct Case
    {
        const char* pcWhat;
        bool bRegistry;
        bool bCallback;
        // This and the next field configure the callback; the four after them are expectations:
        // the return value, whether the callback ran, whether a library reached the registry, and
        // whether an error was reported.
        bool bAnswer;
        bool bMakeLibrary;
        bool bResult;
        bool bCalled;
        bool bInserted;
        bool bReported;
    } akCases[] = {
        // No registry: false, nothing asked, nothing reported.
        {"no registry", false, true, true, true, false, false, false, false},
        // No library-creation callback: false and an error report.
        {"no callback", true, false, true, true, false, false, false, true},
        // A library made goes to the registry; the callback's answer is the result.
        {"made", true, true, true, true, true, true, true, false},
        // True without a library registers nothing.
        {"nothing made", true, true, true, false, true, true, false, false},
        // A library made by a callback that answers false is not registered (nor kept).
        {"false with library", true, true, false, true, false, true, false, false},
        {"false", true, true, false, false, false, true, false, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        g_kReports.clear();
        g_kCallback = CallbackRecord();
        g_kCallback.m_bAnswer = kCase.bAnswer;
        g_kCallback.m_bMakeLibrary = kCase.bMakeLibrary;
        RecordingRegistry kRegistry;
        // Set on the object itself, not through SetShaderLibraryErrorCallback, because the
        // registry is not yet current here and in the first case never becomes so.
        kRegistry.SetErrorCallback(&CollectReport);
        if (kCase.bCallback)
            kRegistry.SetClassCreateCallback(&RecordClassCreate);
        NiShaderRegistry::SetInstance(kCase.bRegistry ? &kRegistry : nullptr);

        EXPECT_EQ(LoadAndRegisterShaderLibrary("NSBShaderLib", 2, apcDirectories, true), kCase.bResult);

        // In the "no registry" case the callback is stored in kRegistry, but that registry is not
        // current, so the count must stay 0.
        EXPECT_EQ(g_kCallback.m_iCalls, kCase.bCalled ? 1 : 0);
        if (kCase.bCalled) {
            EXPECT_EQ(g_kCallback.m_kName, "NSBShaderLib");
            EXPECT_EQ(g_kCallback.m_pkRenderer, &kRenderer);
            EXPECT_EQ(g_kCallback.m_uiCount, 2u);
            EXPECT_EQ(g_kCallback.m_kDirectories, (std::vector<std::string>{"Shaders/data", "Shaders/data/dx9"}));
            EXPECT_TRUE(g_kCallback.m_bRecurse);
        }
        // Fatal, because element 0 is read below. For a library made by a callback that answers
        // false, the loop checks only that it was not inserted; whether it was also freed is left
        // to the block count in TearDown.
        ASSERT_EQ(kRegistry.m_kInserted.size(), kCase.bInserted ? 1u : 0u);
        if (kCase.bInserted) {
            EXPECT_STREQ(kRegistry.m_kInserted[0]->GetName(), "NSBShaderLib");
            // The registry's reference is the only one left.
            EXPECT_EQ(kRegistry.m_kInserted[0]->GetRefCount(), 1u);
        }
        ASSERT_EQ(g_kReports.size(), kCase.bReported ? 1u : 0u);
        if (kCase.bReported) {
            EXPECT_EQ(g_kReports[0].m_kMessage, "LoadAndRegisterShaderLibrary: No valid ClassCreate call\n");
            EXPECT_EQ(g_kReports[0].m_uiCode1, 1u);
            EXPECT_EQ(g_kReports[0].m_uiCode2, 0u);
        }
        // Uninstalls the registry while it is still alive; it is destroyed at the end of each
        // iteration.
        NiShaderRegistry::SetInstance(nullptr);
    }
}

TEST_F(NiShaderRegistryTest, RunShaderLibraryParserPaths)
{
    struct Case
    {
        const char* pcWhat;
        bool bRegistry;
        bool bCallback;
        // It is 5 even in the rows that expect 0, so a 0 there can only come from the early exits
        // and not from the parser's own answer.
        unsigned int uiParsed;
        unsigned int uiResult;
        bool bReported;
    } akCases[] = {
        // No registry: 0 without a report.
        {"no registry", false, true, 5, 0, false},
        // No parser callback: 0 and a report.
        {"no callback", true, false, 5, 0, true},
        // Otherwise the parser's count.
        {"parsed", true, true, 5, 5, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        g_kReports.clear();
        g_kCallback = CallbackRecord();
        g_kCallback.m_uiParsed = kCase.uiParsed;
        RecordingRegistry kRegistry;
        kRegistry.SetErrorCallback(&CollectReport);
        if (kCase.bCallback)
            kRegistry.SetRunParserCallback(&RecordRunParser);
        NiShaderRegistry::SetInstance(kCase.bRegistry ? &kRegistry : nullptr);

        EXPECT_EQ(RunShaderLibraryParser("NSFParserLib", "Shaders/src", true), kCase.uiResult);
        // A nonzero result doubles as the sign that the parser ran. A new row whose parser answers
        // 0 would skip these argument checks, so it would need a flag of its own, like bCalled in
        // the library test.
        if (kCase.uiResult) {
            EXPECT_EQ(g_kCallback.m_kName, "NSFParserLib");
            EXPECT_EQ(g_kCallback.m_kDirectories, std::vector<std::string>{"Shaders/src"});
            // This test creates no renderer, so the parser is handed null; the call goes ahead all
            // the same.
            EXPECT_EQ(g_kCallback.m_pkRenderer, nullptr);
        }
        ASSERT_EQ(g_kReports.size(), kCase.bReported ? 1u : 0u);
        if (kCase.bReported) {
            EXPECT_EQ(g_kReports[0].m_kMessage, "LoadAndRegisterShaderLibrary: No valid RunParser call\n");
        }
        NiShaderRegistry::SetInstance(nullptr);
    }
}

TEST_F(NiShaderRegistryTest, StaticAttachAndDetachForwardToTheCurrentRegistry)
{
    // Only the address matters. The cast gives a distinct pointer to compare, and there is no real
    // geometry behind it, so code reached from this test must not dereference it.
    int iGeometry = 0;
    NiGeometry* pkGeometry = reinterpret_cast<NiGeometry*>(&iGeometry);
    EXPECT_FALSE(NiShaderRegistry::AttachShaderByName(pkGeometry, "ZEV_Blender", 0));
    EXPECT_FALSE(NiShaderRegistry::DetachShader(pkGeometry));

    RecordingRegistry kRegistry;
    NiShaderRegistry::SetInstance(&kRegistry);
    EXPECT_TRUE(NiShaderRegistry::AttachShaderByName(pkGeometry, "ZEV_Blender", 4));
    EXPECT_EQ(kRegistry.m_pkGeometry, pkGeometry);
    // Attach has just returned true, so a false from detach now shows that the override's answer
    // is passed on.
    kRegistry.m_bAnswer = false;
    EXPECT_FALSE(NiShaderRegistry::DetachShader(pkGeometry));
    // Exactly two entries: the calls made before the registry was installed returned false without
    // reaching it.
    EXPECT_EQ(kRegistry.m_kCalls, (std::vector<std::string>{"attach ZEV_Blender 4", "detach"}));

    // The base answers "nothing" for every operation it has a body for.
    NiShaderRegistry& kBase = kRegistry;
    // RecordingRegistry overrides none of the operations called from here on, so virtual dispatch
    // ends in the base class bodies even though the object is the derived one.
    EXPECT_EQ(kBase.RetrieveShader("ZEV_Glow", 0, true), nullptr);
    EXPECT_EQ(kBase.FindShader("ZEV_Glow", 0), nullptr);
    EXPECT_FALSE(kBase.AttachShader(pkGeometry, nullptr));
    EXPECT_FALSE(kBase.RemoveShader("ZEV_Glow", 0));
    EXPECT_EQ(kBase.FindLibrary("NSBShaderLib"), nullptr);
    EXPECT_EQ(kBase.GetFirstLibrary(), nullptr);
    EXPECT_EQ(kBase.GetNextLibrary(), nullptr);
    NiShaderRegistry::SetInstance(nullptr);
}

TEST_F(NiShaderRegistryTest, ShadersAndLibrariesKeepTheirNames)
{
    NiShaderPtr spShader = new NiShader;
    EXPECT_FALSE(spShader->GetName().Exists());
    EXPECT_EQ(spShader->GetImplementation(), 0u);
    spShader->SetName("ZEV_Sky");
    // The name is interned: it is the handle of the same text made elsewhere.
    EXPECT_EQ(spShader->GetName(), NiSharedString("ZEV_Sky"));
    spShader->SetImplementation(3);
    EXPECT_EQ(spShader->GetImplementation(), 3u);
    EXPECT_TRUE(spShader->SetupGeometry(nullptr));
    EXPECT_STREQ(spShader->GetClassInfo()->GetName(), "NiShader");
    // Null takes the name away again, which brings the shader back to its initial state without a
    // name.
    spShader->SetName(nullptr);
    EXPECT_FALSE(spShader->GetName().Exists());

    struct Case
    {
        const char* pcWhat;
        const char* pcName;
        const char* pcKept;
    } akCases[] = {
        // A name is copied; null and the empty text leave none.
        {"name", "NSBShaderLib", "NSBShaderLib"},
        {"null", nullptr, nullptr},
        {"empty", "", nullptr},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // A std::string cannot hold null, so the null case uses an empty buffer here and passes
        // nullptr explicitly to the constructor below.
        std::string kBuffer = kCase.pcName ? kCase.pcName : "";
        NiShaderLibPtr spLibrary = new RegistryTestLibrary(kCase.pcName ? kBuffer.c_str() : nullptr);
        // Overwrites the characters in place with the same length. A library that had kept the
        // caller's pointer would now return question marks instead of "NSBShaderLib".
        kBuffer.assign(kBuffer.size(), '?');
        if (kCase.pcKept) {
            EXPECT_STREQ(spLibrary->GetName(), kCase.pcKept);
        } else {
            EXPECT_EQ(spLibrary->GetName(), nullptr);
        }
        EXPECT_EQ(spLibrary->GetShader(nullptr, "ZEV_Sky", 0), nullptr);

        NiShaderInfoBasePtr spInfo = new NiShaderInfoBase;
        // Old values are set first, so the null and empty cases must really clear them; on a new
        // object, a setter that ignored such input would pass unnoticed.
        spInfo->SetName("old");
        spInfo->SetDescription("old text");
        // The buffer holds question marks by now, so it is refilled with the original name before
        // being passed on.
        spInfo->SetName(kCase.pcName ? kBuffer.assign(kCase.pcName).c_str() : nullptr);
        spInfo->SetDescription(kCase.pcName);
        if (kCase.pcKept) {
            EXPECT_STREQ(spInfo->GetName(), kCase.pcKept);
            EXPECT_STREQ(spInfo->GetDescription(), kCase.pcKept);
        } else {
            EXPECT_EQ(spInfo->GetName(), nullptr);
            EXPECT_EQ(spInfo->GetDescription(), nullptr);
        }
    }
    // Partly a compile-time check: C++ does not convert a base pointer to a derived one
    // implicitly, so the next line builds only while a NiShaderLibraryBase pointer is accepted
    // where a NiShaderLib pointer is expected.
    NiShaderLibraryBase* pkBase = new RegistryTestLibrary("alias");
    NiShaderLibPtr spAlias = pkBase;
    EXPECT_STREQ(spAlias->GetName(), "alias");
}

TEST_F(NiShaderRegistryTest, DescriptionsWidenTheirVersionRanges)
{
    NiShaderLibraryInfoPtr spLibrary = new NiShaderLibraryInfo;
    NiShaderRequirementInfoPtr spRequirement = new NiShaderRequirementInfo;
    // Both start with empty ranges: minimum above maximum.
    EXPECT_EQ(spLibrary->GetMinPixelShaderVersion(), 0xFFFFFFFFu);
    // With the minimum at the largest unsigned value and the maximum at 0, the first version added
    // replaces both, so no separate flag for an empty range is needed.
    EXPECT_EQ(spLibrary->GetMaxPixelShaderVersion(), 0u);
    EXPECT_EQ(spRequirement->GetMinVertexShaderVersion(), 0xFFFFFFFFu);
    EXPECT_EQ(spRequirement->GetMaxUserVersion(), 0u);
    EXPECT_EQ(spRequirement->GetPlatformFlags(), 0u);
    EXPECT_FALSE(spRequirement->GetSoftwareVertexProcessingAcceptable());
    EXPECT_FALSE(spRequirement->GetSoftwareVertexProcessingRequired());

    // The order matters: 0xFFFF0200 sets both ends, 0xFFFF0101 then lowers only the minimum, and
    // 0xFFFF0300 raises only the maximum. A sorted list would not exercise both directions after
    // the first value.
    const unsigned int auiVersions[] = {0xFFFF0200u, 0xFFFF0101u, 0xFFFF0300u};
    for (unsigned int uiVersion : auiVersions) {
        spLibrary->AddPixelShaderVersion(uiVersion);
        // Subtracting 0x10000 turns the pixel version 0xFFFF0200 into the vertex version
        // 0xFFFE0200, while the mask on the next line keeps just 0x0200 as the user version.
        spLibrary->AddVertexShaderVersion(uiVersion - 0x10000);
        spLibrary->AddUserVersion(uiVersion & 0xFFFF);
        spRequirement->AddPixelShaderVersion(uiVersion);
        spRequirement->AddVertexShaderVersion(uiVersion - 0x10000);
        spRequirement->AddUserVersion(uiVersion & 0xFFFF);
    }
    EXPECT_EQ(spLibrary->GetMinPixelShaderVersion(), 0xFFFF0101u);
    EXPECT_EQ(spLibrary->GetMaxPixelShaderVersion(), 0xFFFF0300u);
    EXPECT_EQ(spLibrary->GetMinVertexShaderVersion(), 0xFFFE0101u);
    EXPECT_EQ(spLibrary->GetMaxVertexShaderVersion(), 0xFFFE0300u);
    EXPECT_EQ(spLibrary->GetMinUserVersion(), 0x0101u);
    EXPECT_EQ(spLibrary->GetMaxUserVersion(), 0x0300u);
    EXPECT_EQ(spRequirement->GetMinPixelShaderVersion(), 0xFFFF0101u);
    EXPECT_EQ(spRequirement->GetMaxVertexShaderVersion(), 0xFFFE0300u);
    EXPECT_EQ(spRequirement->GetMinUserVersion(), 0x0101u);

    spLibrary->AddPlatformFlags(0x2);
    spLibrary->AddPlatformFlags(0x8);
    // Adding flags accumulates bits: 0x2 | 0x8 is 0xA.
    EXPECT_EQ(spLibrary->GetPlatformFlags(), 0xAu);
    spRequirement->SetPlatformFlags(0x3);
    spRequirement->AddPlatformFlags(0x4);
    spRequirement->RemovePlatformFlags(0x1);
    // Set gives 0x3, adding 0x4 gives 0x7, and removing 0x1 clears that bit alone, leaving 0x6.
    EXPECT_EQ(spRequirement->GetPlatformFlags(), 0x6u);

    // Shader descriptions are held by reference; null is ignored.
    EXPECT_TRUE(spLibrary->AddShaderInfo(nullptr));
    EXPECT_EQ(spLibrary->GetShaderInfoCount(), 0u);
    EXPECT_TRUE(spLibrary->AddShaderInfo(spRequirement));
    EXPECT_EQ(spLibrary->GetShaderInfoCount(), 1u);
    EXPECT_EQ(spLibrary->GetShaderInfo(0), spRequirement);
    // An index equal to the count is already past the end and yields null.
    EXPECT_EQ(spLibrary->GetShaderInfo(1), nullptr);
    // One reference is the local smart pointer and the other belongs to the library description.
    EXPECT_EQ(spRequirement->GetRefCount(), 2u);
    // This was the only reference to the library description, so it is destroyed here and gives up
    // its hold on the requirement, whose count falls from 2 to 1.
    spLibrary = nullptr;
    EXPECT_EQ(spRequirement->GetRefCount(), 1u);
}

} // namespace nishaderregistry_test
