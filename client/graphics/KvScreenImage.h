#pragma once
// Full images over the 3D view: a texture loaded in the background through the resource cache, shown
// as one screen quad (or as eight digit quads cut from a digit sheet for a number), faded by an alpha
// track chosen by the image's mode. The manager addresses images by id and draws them by order.

#include "engine/scene/NiScreenElements.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiTexture.h"

#include <cstdint>
#include <map>
#include <vector>

class KvModelBase;
class NiRenderer;

// The render properties of screen elements drawn over a texture: alpha blended, vertex colours as
// emissive, the texture clamped and modulated, a white material and no depth test or write.
void AttachScreenElementsProperties(NiScreenElements* pkElements, NiTexture* pkTexture);
// Inside a frame with a render-target group in use: where screen elements can be drawn.
bool CanDrawScreenElements(NiRenderer* pkRenderer);
// Draws screen elements at once, with the additive blend operation set on the device.
void DrawScreenElementsAdded(NiRenderer* pkRenderer, NiScreenElements* pkElements);

// A chain of linear keys played from a start time, optionally looping.
class KvScreenImageTrack
{
public:
    void AddKey(float fDuration, float fStart, float fEnd);
    void Update(float fNow);
    void Start(float fNow, bool bLoop);
    float GetValue() const;
    bool IsFinished() const;
    void Clear();

    bool HasKeys() const { return !m_kDurations.empty(); }
    bool IsPlaying() const { return m_bPlaying; }
    bool IsLooping() const { return m_bLoop; }
    float GetTotalDuration() const { return m_fTotal; }
    float GetElapsed() const { return m_fElapsed; }

private:
    std::vector<int> m_kKeyIds;
    std::vector<float> m_kDurations;
    std::vector<float> m_kStartValues;
    std::vector<float> m_kEndValues;
    float m_fLastTime = 0.0f;
    float m_fTotal = 0.0f;
    bool m_bLoop = false;
    float m_fElapsed = 0.0f;
    bool m_bPlaying = false;
};

class KvScreenImage
{
public:
    // Virtual screen the positions of modes 1 and 2 are given in.
    static constexpr float VIRTUAL_WIDTH = 1024.0f;
    static constexpr float VIRTUAL_HEIGHT = 768.0f;

    KvScreenImage(int iId, int iTag, int iOrder, float fX, float fY);
    ~KvScreenImage();
    KvScreenImage(const KvScreenImage&) = delete;
    KvScreenImage& operator=(const KvScreenImage&) = delete;

    // Requests the texture; false (the holder deleted) when the request cannot be made.
    bool Load(const char* pcPath, int iMode, float fStartTime, bool bNumber);
    // False when the image is to be deleted.
    bool Update(float fNow);
    // Draws this image alone, under the same conditions as the manager's draw.
    void Draw(NiRenderer* pkRenderer);

    int GetId() const { return m_iId; }
    int GetTag() const { return m_iTag; }
    int GetOrder() const { return m_iOrder; }
    int GetMode() const { return m_iMode; }
    bool IsRemoveRequested() const { return m_bRemove != 0; }
    bool IsStarted() const { return m_bStarted != 0; }
    bool IsNumber() const { return m_bNumber != 0; }
    bool IsAnimating() const { return m_bAnimating != 0; }
    void RequestRemove() { m_bRemove = 1; }
    void SetNumber(uint32_t uiNumber) { m_iNumber = static_cast<int>(uiNumber); }
    int GetNumber() const { return m_iNumber; }
    float GetPlacedX() const { return m_fPlacedX; }
    float GetPlacedY() const { return m_fPlacedY; }
    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }
    const KvScreenImageTrack& GetTrack() const { return m_kTrack; }
    NiScreenElements* GetElements() const { return m_spElements; }
    NiTexture* GetTexture() const { return m_spTexture; }
    // The alpha of the quad's material, 1 without geometry.
    float GetAlpha() const;
    bool CanDraw() const;
    // Still waiting for its resource request to finish.
    bool IsLoading() const { return m_pkHolder && !m_spTexture; }

private:
    void BuildQuad(NiTexture* pkTexture);
    void BuildNumber(NiTexture* pkTexture);
    void CreateElements(NiTexture* pkTexture);
    void AttachProperties(NiTexture* pkTexture);
    void Place();

    int m_iId;
    int m_iTag;
    int m_iOrder;
    uint8_t m_bRemove;
    uint8_t m_bStarted;
    uint8_t m_bNumber;
    int m_iNumber;
    float m_fX;
    float m_fY;
    float m_fPlacedX;
    float m_fPlacedY;
    float m_fWidth;
    float m_fHeight;
    int m_iMode;
    float m_fStartTime;
    uint8_t m_bAnimating;
    KvScreenImageTrack m_kTrack;
    NiScreenElementsPtr m_spElements;
    KvModelBase* m_pkHolder;
    NiTexturePtr m_spTexture;
};

class KvScreenImageManager
{
public:
    static constexpr int LAST_ID = 0x7FFFFFF8;

    static KvScreenImageManager* GetInstance();
    static void DestroyInstance();

    virtual ~KvScreenImageManager();

    int CreateImage(const char* pcPath, int iMode, int iTag, int iOrder, int iX, int iY);
    int CreateNumber(uint32_t uiNumber, const char* pcPath, int iMode, int iTag, int iOrder, int iX, int iY);
    // The event tasks' name of the number image (the three options are 0 there).
    int CreateNumberImage(uint32_t uiNumber, const char* pcPath, int iMode, int iTag, int iOrder, int iX, int iY)
    {
        return CreateNumber(uiNumber, pcPath, iMode, iTag, iOrder, iX, iY);
    }
    KvScreenImage* GetImage(int iId) const;
    bool HasImage(int iId) const;
    bool RemoveImage(int iId);
    bool RemoveImagesByTag(int iTag);
    void RemoveAll();
    // The cut-scene names of the two above: every image of a group (its tag), every image.
    void RemoveImageGroup(int iGroup) { RemoveImagesByTag(iGroup); }
    void RemoveAllImages() { RemoveAll(); }
    void UpdateAll(float fNow);
    void DrawAll(float fNow);

    size_t GetImageCount() const { return m_kImages.size(); }
    // The images in draw order: by order, equal orders by id.
    std::vector<KvScreenImage*> GetDrawOrder() const;
    // The id the last image was given (tests start the count elsewhere with it).
    int GetLastId() const { return m_iNextId; }
    void SetLastId(int iId) { m_iNextId = iId; }

private:
    KvScreenImageManager() = default;
    int Create(const char* pcPath, int iMode, int iTag, int iOrder, int iX, int iY, bool bNumber, uint32_t uiNumber);

    int m_iNextId = 0;
    std::map<int, KvScreenImage*> m_kImages;

    static KvScreenImageManager* ms_pkInstance;
};
