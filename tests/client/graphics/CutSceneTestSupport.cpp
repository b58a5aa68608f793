/*
 * Sets up and clears away the surroundings of a cut-scene test and writes the data files it reads.
 * SetUp points the data path at the scratch folder and fills it with schemas and sounds; a test
 * then adds movies, events, directions or stages through the Write methods. The table writers lay
 * out fields in the order and widths of the schemas, so a schema and its writer must change
 * together. CutSceneInput stands apart and drives the keyboard from its own window.
 */
#include "tests/client/graphics/CutSceneTestSupport.h"
#include "tests/client/graphics/PolyMovieSchema.h"
#include "tests/client/data/SoundTableFile.h"

#include "client/graphics/KvInputState.h"
#include "engine/collision/NiDI8InputSystem.h"
#include "engine/scene/NiMaterialProperty.h"
#include "platform/testing/dinput.h"
#include "platform/testing/windowing.h"
#include "platform/testing/sound.h"

#include <algorithm>
#include <cstdio>

namespace talveri::test {

namespace {

void WriteSoundTable(const ScratchFolder& kFolder)
{
    // Music (kind 1) loops whole; the effects play once.
    const std::vector<SoundRow> kRows = {
        {1, "title.wav", 1, 0, 1, 1.0f, 0, 0},  {27, "fusion.wav", 1, 0, 1, 1.0f, 0, 0},
        {30, "theme.wav", 1, 0, 1, 1.0f, 0, 0}, {31, "other.wav", 1, 0, 1, 1.0f, 0, 0},
        {40, "hit.wav", 0, 0, 0, 1.0f, 0, 0},   {41, "bell.wav", 0, 0, 0, 1.0f, 0, 0}};
    for (const SoundRow& kRow : kRows)
        kFolder.Write(SoundFilePath(kRow), plat::testing::SoundWaveImage(4000, 1000));
    kFolder.Write(SOUND_TABLE_PATH, SoundTableBytes(kRows));
    kFolder.Write(SOUND_SCHEMA_PATH, SOUND_TABLE_SCHEMA);
}

// The schema's text; inside CutSceneTest the bare name DIRECTION_SCHEMA means the path it is
// written to.
const char* const kDirectionSchema = sample_polygon_movie::DIRECTION_SCHEMA;

// One list element is 4 bytes of kind, 6 * 4 of values and 388 of text, 416 in all, which is the
// item size and the offsets 0, 4 and 28 used in WriteEvents.
const char* const kEventSchema = "ind\ts32\tid\nlist_begin\tRvCEventFrameTbl\nmmb\ts32\tkind\nmma\ts32\t6\tvalue\n"
                                 "mma\tu8\t388\ttext\nlist_end\n";

} // namespace

CutSceneInput::CutSceneInput(NiRenderer* pkRenderer)
{
    plat::testing::dinput::ResetInput();
    WNDCLASSA kDescription{};
    kDescription.lpfnWndProc = DefWindowProcA;
    kDescription.lpszClassName = "CutSceneInputWindow";
    // The class is never unregistered here, so for a later CutSceneInput in the same process this
    // call fails and the window uses the class already there. The result is therefore not checked.
    RegisterClassA(&kDescription);
    m_hWindow = CreateWindowExA(0, "CutSceneInputWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                                nullptr, nullptr, nullptr, nullptr);
    plat::testing::BringToForeground(m_hWindow);
    NiRefHandle<NiDI8InputSystem::DI8CreateParams> spParams = new NiDI8InputSystem::DI8CreateParams;
    spParams->m_uiKeyboardFlags = 0x90000000;
    spParams->m_uiMouseFlags = 0x90000000;
    spParams->m_uiReserved = 2;
    spParams->m_hOwnerInstance = GetModuleHandleA(nullptr);
    spParams->m_hOwnerWindow = m_hWindow;
    NiInputSystemPtr spSystem = NiInputSystem::Create(spParams);
    auto* pkSystem = static_cast<NiDI8InputSystem*>(spSystem.Get());
    EXPECT_NE(pkSystem, nullptr);
    // EXPECT_NE lets the constructor run on after a failure, so null is still possible here, in
    // Frame and in the destructor.
    if (pkSystem) {
        pkSystem->OpenKeyboard();
        // m_pkSystem is a raw pointer, so it needs a reference of its own to outlive spSystem; the
        // destructor gives it back.
        pkSystem->IncRefCount();
    }
    m_pkSystem = pkSystem;
    InitInputState(pkRenderer, m_hWindow, nullptr);
}

CutSceneInput::~CutSceneInput()
{
    // The input state goes first, while the system and window it was started with still exist. The
    // count of live objects is checked last, once the reference is released.
    ShutdownInputState();
    if (m_pkSystem)
        m_pkSystem->DecRefCount();
    DestroyWindow(m_hWindow);
    EXPECT_EQ(plat::testing::dinput::LiveObjects(), 0);
}

void CutSceneInput::Press(unsigned char ucKey)
{
    plat::testing::dinput::PressKey(plat::testing::dinput::DefaultKeyboard(), ucKey);
}

void CutSceneInput::Release(unsigned char ucKey)
{
    plat::testing::dinput::ReleaseKey(plat::testing::dinput::DefaultKeyboard(), ucKey);
}

void CutSceneInput::Frame()
{
    auto* pkSystem = static_cast<NiDI8InputSystem*>(m_pkSystem);
    if (pkSystem)
        pkSystem->UpdateAllDevices();
    // The state is given the running time, not the step: 1/60 on the first call, 2/60 on the
    // second.
    m_fTime += 1.0f / 60.0f;
    UpdateInputState(pkSystem, m_fTime);
}

void CutSceneTest::SetUp()
{
    GraphicsTestOn<DX9RendererFixture>::SetUp();
    ASSERT_NE(CreateWindowed(800, 600), nullptr);
    m_pkShaders = new TestShaderLibrary;
    SetWorldOptions(false, true, false, false);
    m_pkWindows = new RecordingWindows;
    SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", m_kFolder.Path().c_str());
    // Follows every change of the variable, here and in TearDown, so that a path remembered from
    // another test is not used.
    ForgetEnvPaths();
    m_kFolder.Write(MOVIE_SCHEMA, POLY_MOVIE_SCHEMA);
    m_kFolder.Write(DIRECTION_SCHEMA, kDirectionSchema);
    m_kFolder.Write(EVENT_SCHEMA, kEventSchema);
    plat::testing::ResetSound();
    WriteSoundTable(m_kFolder);
    // Comes after the folder is named and the sound table, schema and waves are written, since the
    // sound system works from them.
    ASSERT_TRUE(KvSound::InitSound(44100, 16, 2));
}

void CutSceneTest::TearDown()
{
    // The destructor also unregisters the windows as the cut-scene provider.
    delete m_pkWindows;
    m_pkWindows = nullptr;
    KvSound::ShutdownSound();
    // Asked between shutdown and reset, so that it reports what ShutdownSound left behind.
    EXPECT_EQ(plat::testing::SoundLeaks(), std::vector<std::string>{});
    plat::testing::ResetSound();
    SetEnvironmentVariableA("ZEV_TALVERI_TEST_DATA_PATH", nullptr);
    ForgetEnvPaths();
    delete m_pkShaders;
    GetInsideOptions().Clear();
    // These two calls drop what the renderer holds from the test, and must precede the base
    // TearDown.
    m_spRenderer->SetPropertyState(nullptr);
    NiRenderer::PurgeMaterial(NiMaterialProperty::GetDefaultMaterial());
    GraphicsTestOn<DX9RendererFixture>::TearDown();
}

void CutSceneTest::WriteMovie(const std::string& kRelative, const std::vector<MovieRecord>& kRecords)
{
    // The argument is the number of lists in a record: 10 here for akLists, 1 for events, 0 for
    // directions.
    RvTableFileWriter kWriter(10);
    for (const MovieRecord& kRecord : kRecords) {
        kWriter.BeginRecord();
        std::string kStage = kRecord.kStage;
        // The stage field is always 36 bytes: "stage.nif" gets 27 zeros after it, and a longer
        // name is cut. A name of 36 bytes or more has no terminator.
        kStage.resize(36, '\0');
        kWriter.AddBytes(kStage.data(), kStage.size());
        for (uint8_t ucColor : kRecord.aucColor)
            kWriter.AddUInt8(ucColor);
        // Brings the three colour bytes up to four.
        kWriter.AddUInt8(0);
        kWriter.AddFloat(kRecord.fLength);
        for (float fLight : kRecord.afLight)
            kWriter.AddFloat(fLight);
        kWriter.AddUInt32(0);
        for (const std::vector<std::string>& kList : kRecord.akLists) {
            kWriter.AddCount(static_cast<int16_t>(kList.size()));
            // Items go out raw, with no size of their own, so each must already have the element
            // size its list has in the schema.
            for (const std::string& kItem : kList)
                kWriter.AddBytes(kItem.data(), kItem.size());
        }
    }
    m_kFolder.Write(kRelative, kWriter.Bytes());
}

void CutSceneTest::WriteEvents(const std::vector<std::pair<int32_t, std::vector<EventFrame>>>& kEvents)
{
    RvTableFileWriter kWriter(1);
    for (const auto& kEvent : kEvents) {
        kWriter.BeginRecord();
        kWriter.AddInt32(kEvent.first);
        kWriter.AddCount(static_cast<int16_t>(kEvent.second.size()));
        for (const EventFrame& kFrame : kEvent.second) {
            ItemBytes<416> kItem;
            kItem.Put(0, kFrame.iKind);
            // Values past the sixth are ignored and missing ones stay 0, as the item starts
            // zeroed. The sixth lies at 4 + 4 * 5 = 24 and ends at 28, where the text begins.
            for (size_t i = 0; i < kFrame.kValues.size() && i < 6; ++i)
                kItem.Put(4 + 4 * i, kFrame.kValues[i]);
            kItem.Text(28, kFrame.kText);
            kWriter.AddBytes(kItem.acBytes, sizeof(kItem.acBytes));
        }
    }
    m_kFolder.Write("Event/PolygonMovie/BinaryData/CEventData.bin", kWriter.Bytes());
}

void CutSceneTest::WriteDirections(const std::vector<std::pair<int32_t, std::vector<std::string>>>& kDirections)
{
    RvTableFileWriter kWriter(0);
    for (const auto& kDirection : kDirections) {
        kWriter.BeginRecord();
        kWriter.AddInt32(kDirection.first);
        // Sixteen slots of 36 bytes. Each name replaces exactly as many bytes as it has, so the
        // block stays at 576: a five-letter name at index 2 fills bytes 72 to 76 and leaves the
        // slot's other 31 zero. Longer names are cut and those past the sixteenth are dropped.
        std::string kNames(576, '\0');
        for (size_t i = 0; i < kDirection.second.size() && i < 16; ++i)
            kNames.replace(i * 36, std::min<size_t>(kDirection.second[i].size(), 36), kDirection.second[i].substr(0, 36));
        kWriter.AddBytes(kNames.data(), kNames.size());
    }
    m_kFolder.Write("Event/PolygonMovie/BinaryData/EventDirectionData.bin", kWriter.Bytes());
}

// Builds a flat tree, with cameras first and then nodes as children of one root in the order
// given. Cameras stand at x = 100, 200 and so on, nodes at y = 10, 20 and so on, so that no two
// share a place. The root owns its children once they are attached, and spRoot frees the tree on
// return.
void CutSceneTest::WriteStage(const std::string& kRelative, const std::vector<std::string>& kCameras,
                              const std::vector<std::string>& kNodes)
{
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("stage");
    float fX = 100.0f;
    for (const std::string& kName : kCameras) {
        auto* pkCamera = new NiCamera;
        pkCamera->SetName(kName.c_str());
        pkCamera->SetTranslate(fX, 0.0f, 0.0f);
        pkCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.4f, -0.4f, 1.0f, 5000.0f, false));
        spRoot->AttachChild(pkCamera);
        fX += 100.0f;
    }
    float fY = 10.0f;
    for (const std::string& kName : kNodes) {
        auto* pkNode = new NiNode;
        pkNode->SetName(kName.c_str());
        pkNode->SetTranslate(0.0f, fY, 0.0f);
        spRoot->AttachChild(pkNode);
        fY += 10.0f;
    }
    ASSERT_TRUE(SaveNif(kRelative, {spRoot}));
}

} // namespace talveri::test

