#pragma once
// The flag types the theme's skins and packing name in GFlags: "GCtrlBitmapSkin", "GCtrlBitmapSkinSection",
// "GBitmapThemeAlign" and "GBitmapThemePack".

void RegisterBitmapSkinFlagTypes();
