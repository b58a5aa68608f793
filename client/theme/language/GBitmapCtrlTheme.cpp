// The bitmap control theme object.

#include "client/theme/language/GBitmapCtrlTheme.h"

#include "client/theme/language/GBitmapCtrlThemeLoader.h"

THEME_IMPLEMENT_CLASS(GBitmapCtrlTheme, GCtrlTheme)

GBitmapCtrlTheme::GBitmapCtrlTheme() : GBitmapCtrlTheme(GString(u"BitmapTheme.thm")) {}

GBitmapCtrlTheme::GBitmapCtrlTheme(const GString& fileName)
{
    if (fileName.GetLength() == 0)
        return;
    GRef<GBitmapCtrlThemeLoader> loader;
    loader.Adopt(new (std::nothrow) GBitmapCtrlThemeLoader());
    if (!loader)
        return;
    GRef<GCtrlThemeLoadInfo> info;
    info.Adopt(loader->CreateLoadInfo(fileName));
    if (info)
        loader->Load(static_cast<GBitmapCtrlThemeLoadInfo*>(info.Get()), this);
}

GBitmapCtrlTheme::~GBitmapCtrlTheme()
{
    m_kPackedBitmaps.clear();
    m_kUsedFiles.clear();
}
