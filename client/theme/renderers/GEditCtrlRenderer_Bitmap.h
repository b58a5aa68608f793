#pragma once
// The edit field: the inner skin of its state (no fallback to Default), else the state's inner colour;
// nothing with GFC_CF_EDIT_NOINNERFILL. Install puts the edit's parts and children into its default style.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GEditCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GEditCtrlRenderer_Bitmap)
    GEditCtrlRenderer_Bitmap() = default;
    GEditCtrlRenderer_Bitmap(const GEditCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;

    // 2 disabled, else 0 active and 1 not (Default, Inactive, Disable).
    static int EditState(const GCtrl* control);
};
