// The colour-name table and the colour-model conversions.

#include <gfc/GColorTable.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

// Finds colours by name and converts colour-model components to packed 0xRRGGBB values. Names go
// through a binary search of this table, which must therefore stay sorted as strcasecmp orders it:
// CornflowerBlue before CornSilk, and Gray10 and Gray100 before Gray2. The values are those of the
// X11 names, so Gray is 0xBEBEBE and Green 0x00FF00, unlike the web colours of those names.
// Conversions pick a formula by model; Lab and Luv go through XYZ, and every computed colour is
// clamped and rounded in Pack.
const GNamedColor NamedColorTable[] = {
    {"AliceBlue", 0xF0F8FF},
    {"AntiqueWhite", 0xFAEBD7},
    {"AntiqueWhite1", 0xFFEFDB},
    {"AntiqueWhite2", 0xEEDFCC},
    {"AntiqueWhite3", 0xCDC0B0},
    {"AntiqueWhite4", 0x8B8378},
    {"Aquamarine", 0x7FFFD4},
    {"Aquamarine1", 0x7FFFD4},
    {"Aquamarine2", 0x76EEC6},
    {"Aquamarine3", 0x66CDAA},
    {"Aquamarine4", 0x458B74},
    {"Azure", 0xF0FFFF},
    {"Azure1", 0xF0FFFF},
    {"Azure2", 0xE0EEEE},
    {"Azure3", 0xC1CDCD},
    {"Azure4", 0x838B8B},
    {"Beige", 0xF5F5DC},
    {"Bisque", 0xFFE4C4},
    {"Bisque1", 0xFFE4C4},
    {"Bisque2", 0xEED5B7},
    {"Bisque3", 0xCDB79E},
    {"Bisque4", 0x8B7D6B},
    {"Black", 0x000000},
    {"BlanchedAlmond", 0xFFEBCD},
    {"Blue", 0x0000FF},
    {"Blue1", 0x0000FF},
    {"Blue2", 0x0000EE},
    {"Blue3", 0x0000CD},
    {"Blue4", 0x00008B},
    {"BlueViolet", 0x8A2BE2},
    {"Brown", 0xA52A2A},
    {"Brown1", 0xFF4040},
    {"Brown2", 0xEE3B3B},
    {"Brown3", 0xCD3333},
    {"Brown4", 0x8B2323},
    {"BurlyWood", 0xDEB887},
    {"BurlyWood1", 0xFFD39B},
    {"BurlyWood2", 0xEEC591},
    {"BurlyWood3", 0xCDAA7D},
    {"BurlyWood4", 0x8B7355},
    {"CadetBlue", 0x5F9EA0},
    {"CadetBlue1", 0x98F5FF},
    {"CadetBlue2", 0x8EE5EE},
    {"CadetBlue3", 0x7AC5CD},
    {"CadetBlue4", 0x53868B},
    {"Chartreuse", 0x7FFF00},
    {"Chartreuse1", 0x7FFF00},
    {"Chartreuse2", 0x76EE00},
    {"Chartreuse3", 0x66CD00},
    {"Chartreuse4", 0x458B00},
    {"Chocolate", 0xD2691E},
    {"Chocolate1", 0xFF7F24},
    {"Chocolate2", 0xEE7621},
    {"Chocolate3", 0xCD661D},
    {"Chocolate4", 0x8B4513},
    {"Coral", 0xFF7F50},
    {"Coral1", 0xFF7256},
    {"Coral2", 0xEE6A50},
    {"Coral3", 0xCD5B45},
    {"Coral4", 0x8B3E2F},
    {"CornflowerBlue", 0x6495ED},
    {"CornSilk", 0xFFF8DC},
    {"CornSilk1", 0xFFF8DC},
    {"CornSilk2", 0xEEE8CD},
    {"CornSilk3", 0xCDC8B1},
    {"CornSilk4", 0x8B8878},
    {"Cyan", 0x00FFFF},
    {"Cyan1", 0x00FFFF},
    {"Cyan2", 0x00EEEE},
    {"Cyan3", 0x00CDCD},
    {"Cyan4", 0x008B8B},
    {"DarkBlue", 0x00008B},
    {"DarkCyan", 0x008B8B},
    {"DarkGoldenrod", 0xB8860B},
    {"DarkGoldenrod1", 0xFFB90F},
    {"DarkGoldenrod2", 0xEEAD0E},
    {"DarkGoldenrod3", 0xCD950C},
    {"DarkGoldenrod4", 0x8B6508},
    {"DarkGray", 0xA9A9A9},
    {"DarkGreen", 0x006400},
    {"DarkKhaki", 0xBDB76B},
    {"DarkMagenta", 0x8B008B},
    {"DarkOliveGreen", 0x556B2F},
    {"DarkOliveGreen1", 0xCAFF70},
    {"DarkOliveGreen2", 0xBCEE68},
    {"DarkOliveGreen3", 0xA2CD5A},
    {"DarkOliveGreen4", 0x6E8B3D},
    {"DarkOrange", 0xFF8C00},
    {"DarkOrange1", 0xFF7F00},
    {"DarkOrange2", 0xEE7600},
    {"DarkOrange3", 0xCD6600},
    {"DarkOrange4", 0x8B4500},
    {"DarkOrchid", 0x9932CC},
    {"DarkOrchid1", 0xBF3EFF},
    {"DarkOrchid2", 0xB23AEE},
    {"DarkOrchid3", 0x9A32CD},
    {"DarkOrchid4", 0x68228B},
    {"DarkRed", 0x8B0000},
    {"DarkSalmon", 0xE9967A},
    {"DarkSeagreen", 0x8FBC8F},
    {"DarkSeagreen1", 0xC1FFC1},
    {"DarkSeagreen2", 0xB4EEB4},
    {"DarkSeagreen3", 0x9BCD9B},
    {"DarkSeagreen4", 0x698B69},
    {"DarkSlateblue", 0x483D8B},
    {"DarkSlateGray", 0x2F4F4F},
    {"DarkSlateGray1", 0x97FFFF},
    {"DarkSlateGray2", 0x8DEEEE},
    {"DarkSlateGray3", 0x79CDCD},
    {"DarkSlateGray4", 0x528B8B},
    {"DarkTurquoise", 0x00CED1},
    {"DarkViolet", 0x9400D3},
    {"DeepPink", 0xFF1493},
    {"DeepPink1", 0xFF1493},
    {"DeepPink2", 0xEE1289},
    {"DeepPink3", 0xCD1076},
    {"DeepPink4", 0x8B0A50},
    {"DeepSkyBlue", 0x00BFFF},
    {"DeepSkyBlue1", 0x00BFFF},
    {"DeepSkyBlue2", 0x00B2EE},
    {"DeepSkyBlue3", 0x009ACD},
    {"DeepSkyBlue4", 0x00688B},
    {"DimGray", 0x696969},
    {"DodgerBlue", 0x1E90FF},
    {"DodgerBlue1", 0x1E90FF},
    {"DodgerBlue2", 0x1C86EE},
    {"DodgerBlue3", 0x1874CD},
    {"DodgerBlue4", 0x104E8B},
    {"Firebrick", 0xB22222},
    {"Firebrick1", 0xFF3030},
    {"Firebrick2", 0xEE2C2C},
    {"Firebrick3", 0xCD2626},
    {"Firebrick4", 0x8B1A1A},
    {"FloralWhite", 0xFFFAF0},
    {"ForestGreen", 0x228B22},
    {"Gainesboro", 0xDCDCDC},
    {"GhostWhite", 0xF8F8FF},
    {"Gold", 0xFFD700},
    {"Gold1", 0xFFD700},
    {"Gold2", 0xEEC900},
    {"Gold3", 0xCDAD00},
    {"Gold4", 0x8B7500},
    {"Goldenrod", 0xDAA520},
    {"Goldenrod1", 0xFFC125},
    {"Goldenrod2", 0xEEB422},
    {"Goldenrod3", 0xCD9B1D},
    {"Goldenrod4", 0x8B6914},
    {"Gray", 0xBEBEBE},
    {"Gray0", 0x000000},
    {"Gray1", 0x030303},
    {"Gray10", 0x1A1A1A},
    {"Gray100", 0xFFFFFF},
    {"Gray11", 0x1C1C1C},
    {"Gray12", 0x1F1F1F},
    {"Gray13", 0x212121},
    {"Gray14", 0x242424},
    {"Gray15", 0x262626},
    {"Gray16", 0x292929},
    {"Gray17", 0x2B2B2B},
    {"Gray18", 0x2E2E2E},
    {"Gray19", 0x303030},
    {"Gray2", 0x050505},
    {"Gray20", 0x333333},
    {"Gray21", 0x363636},
    {"Gray22", 0x383838},
    {"Gray23", 0x3B3B3B},
    {"Gray24", 0x3D3D3D},
    {"Gray25", 0x404040},
    {"Gray26", 0x424242},
    {"Gray27", 0x454545},
    {"Gray28", 0x474747},
    {"Gray29", 0x4A4A4A},
    {"Gray3", 0x080808},
    {"Gray30", 0x4D4D4D},
    {"Gray31", 0x4F4F4F},
    {"Gray32", 0x525252},
    {"Gray33", 0x545454},
    {"Gray34", 0x575757},
    {"Gray35", 0x595959},
    {"Gray36", 0x5C5C5C},
    {"Gray37", 0x5E5E5E},
    {"Gray38", 0x616161},
    {"Gray39", 0x636363},
    {"Gray4", 0x0A0A0A},
    {"Gray40", 0x666666},
    {"Gray41", 0x696969},
    {"Gray42", 0x6B6B6B},
    {"Gray43", 0x6E6E6E},
    {"Gray44", 0x707070},
    {"Gray45", 0x737373},
    {"Gray46", 0x757575},
    {"Gray47", 0x787878},
    {"Gray48", 0x7A7A7A},
    {"Gray49", 0x7D7D7D},
    {"Gray5", 0x0D0D0D},
    {"Gray50", 0x7F7F7F},
    {"Gray51", 0x828282},
    {"Gray52", 0x858585},
    {"Gray53", 0x878787},
    {"Gray54", 0x8A8A8A},
    {"Gray55", 0x8C8C8C},
    {"Gray56", 0x8F8F8F},
    {"Gray57", 0x919191},
    {"Gray58", 0x949494},
    {"Gray59", 0x969696},
    {"Gray6", 0x0F0F0F},
    {"Gray60", 0x999999},
    {"Gray61", 0x9C9C9C},
    {"Gray62", 0x9E9E9E},
    {"Gray63", 0xA1A1A1},
    {"Gray64", 0xA3A3A3},
    {"Gray65", 0xA6A6A6},
    {"Gray66", 0xA8A8A8},
    {"Gray67", 0xABABAB},
    {"Gray68", 0xADADAD},
    {"Gray69", 0xB0B0B0},
    {"Gray7", 0x121212},
    {"Gray70", 0xB3B3B3},
    {"Gray71", 0xB5B5B5},
    {"Gray72", 0xB8B8B8},
    {"Gray73", 0xBABABA},
    {"Gray74", 0xBDBDBD},
    {"Gray75", 0xBFBFBF},
    {"Gray76", 0xC2C2C2},
    {"Gray77", 0xC4C4C4},
    {"Gray78", 0xC7C7C7},
    {"Gray79", 0xC9C9C9},
    {"Gray8", 0x141414},
    {"Gray80", 0xCCCCCC},
    {"Gray81", 0xCFCFCF},
    {"Gray82", 0xD1D1D1},
    {"Gray83", 0xD4D4D4},
    {"Gray84", 0xD6D6D6},
    {"Gray85", 0xD9D9D9},
    {"Gray86", 0xDBDBDB},
    {"Gray87", 0xDEDEDE},
    {"Gray88", 0xE0E0E0},
    {"Gray89", 0xE3E3E3},
    {"Gray9", 0x171717},
    {"Gray90", 0xE5E5E5},
    {"Gray91", 0xE8E8E8},
    {"Gray92", 0xEBEBEB},
    {"Gray93", 0xEDEDED},
    {"Gray94", 0xF0F0F0},
    {"Gray95", 0xF2F2F2},
    {"Gray96", 0xF5F5F5},
    {"Gray97", 0xF7F7F7},
    {"Gray98", 0xFAFAFA},
    {"Gray99", 0xFCFCFC},
    {"Green", 0x00FF00},
    {"Green1", 0x00FF00},
    {"Green2", 0x00EE00},
    {"Green3", 0x00CD00},
    {"Green4", 0x008B00},
    {"GreenYellow", 0xADFF2F},
    {"Honeydew", 0xF0FFF0},
    {"Honeydew1", 0xF0FFF0},
    {"Honeydew2", 0xE0EEE0},
    {"Honeydew3", 0xC1CDC1},
    {"Honeydew4", 0x838B83},
    {"HotPink", 0xFF69B4},
    {"HotPink1", 0xFF6EB4},
    {"HotPink2", 0xEE6AA7},
    {"HotPink3", 0xCD6090},
    {"HotPink4", 0x8B3A62},
    {"IndianRed", 0xCD5C5C},
    {"IndianRed1", 0xFF6A6A},
    {"IndianRed2", 0xEE6363},
    {"IndianRed3", 0xCD5555},
    {"IndianRed4", 0x8B3A3A},
    {"Ivory", 0xFFFFF0},
    {"Ivory1", 0xFFFFF0},
    {"Ivory2", 0xEEEEE0},
    {"Ivory3", 0xCDCDC1},
    {"Ivory4", 0x8B8B83},
    {"Khaki", 0xF0E68C},
    {"Khaki1", 0xFFF68F},
    {"Khaki2", 0xEEE685},
    {"Khaki3", 0xCDC673},
    {"Khaki4", 0x8B864E},
    {"Lavender", 0xE6E6FA},
    {"LavenderBlush", 0xFFF0F5},
    {"LavenderBlush1", 0xFFF0F5},
    {"LavenderBlush2", 0xEEE0E5},
    {"LavenderBlush3", 0xCDC1C5},
    {"LavenderBlush4", 0x8B8386},
    {"LawnGreen", 0x7CFC00},
    {"LemonChiffon", 0xFFFACD},
    {"LemonChiffon1", 0xFFFACD},
    {"LemonChiffon2", 0xEEE9BF},
    {"LemonChiffon3", 0xCDC9A5},
    {"LemonChiffon4", 0x8B8970},
    {"LightBlue", 0xADD8E6},
    {"LightBlue1", 0xBFEFFF},
    {"LightBlue2", 0xB2DFEE},
    {"LightBlue3", 0x9AC0CD},
    {"LightBlue4", 0x68838B},
    {"LightCoral", 0xF08080},
    {"LightCyan", 0xE0FFFF},
    {"LightCyan1", 0xE0FFFF},
    {"LightCyan2", 0xD1EEEE},
    {"LightCyan3", 0xB4CDCD},
    {"LightCyan4", 0x7A8B8B},
    {"LightGoldenrod", 0xEEDD82},
    {"LightGoldenrod1", 0xFFEC8B},
    {"LightGoldenrod2", 0xEEDC82},
    {"LightGoldenrod3", 0xCDBE70},
    {"LightGoldenrod4", 0x8B814C},
    {"LightGoldenrodYellow", 0xFAFAD2},
    {"LightGray", 0xD3D3D3},
    {"LightGreen", 0x90EE90},
    {"LightPink", 0xFFB6C1},
    {"LightPink1", 0xFFAEB9},
    {"LightPink2", 0xEEA2AD},
    {"LightPink3", 0xCD8C95},
    {"LightPink4", 0x8B5F65},
    {"LightSalmon", 0xFFA07A},
    {"LightSalmon1", 0xFFA07A},
    {"LightSalmon2", 0xEE9572},
    {"LightSalmon3", 0xCD8162},
    {"LightSalmon4", 0x8B5742},
    {"LightSeaGreen", 0x20B2AA},
    {"LightSkyBlue", 0x87CEFA},
    {"LightSkyBlue1", 0xB0E2FF},
    {"LightSkyBlue2", 0xA4D3EE},
    {"LightSkyBlue3", 0x8DB6CD},
    {"LightSkyBlue4", 0x607B8B},
    {"LightSlateBlue", 0x8470FF},
    {"LightSlateGray", 0x778899},
    {"LightSteelBlue", 0xB0C4DE},
    {"LightSteelBlue1", 0xCAE1FF},
    {"LightSteelBlue2", 0xBCD2EE},
    {"LightSteelBlue3", 0xA2B5CD},
    {"LightSteelBlue4", 0x6E7B8B},
    {"LightYellow", 0xFFFFE0},
    {"LightYellow1", 0xFFFFE0},
    {"LightYellow2", 0xEEEED1},
    {"LightYellow3", 0xCDCDB4},
    {"LightYellow4", 0x8B8B7A},
    {"LimeGreen", 0x32CD32},
    {"Linen", 0xFAF0E6},
    {"Magenta", 0xFF00FF},
    {"Magenta1", 0xFF00FF},
    {"Magenta2", 0xEE00EE},
    {"Magenta3", 0xCD00CD},
    {"Magenta4", 0x8B008B},
    {"Maroon", 0xB03060},
    {"Maroon1", 0xFF34B3},
    {"Maroon2", 0xEE30A7},
    {"Maroon3", 0xCD2990},
    {"Maroon4", 0x8B1C62},
    {"MediumAquamarine", 0x66CDAA},
    {"MediumBlue", 0x0000CD},
    {"MediumOrchid", 0xBA55D3},
    {"MediumOrchid1", 0xE066FF},
    {"MediumOrchid2", 0xD15FEE},
    {"MediumOrchid3", 0xB452CD},
    {"MediumOrchid4", 0x7A378B},
    {"MediumPurple", 0x9370DB},
    {"MediumPurple1", 0xAB82FF},
    {"MediumPurple2", 0x9F79EE},
    {"MediumPurple3", 0x8968CD},
    {"MediumPurple4", 0x5D478B},
    {"MediumSeaGreen", 0x3CB371},
    {"MediumSlateBlue", 0x7B68EE},
    {"MediumSpringGreen", 0x00FA9A},
    {"MediumTurquoise", 0x48D1CC},
    {"MediumVioletRed", 0xC71585},
    {"MidnightBlue", 0x191970},
    {"MintCream", 0xF5FFFA},
    {"MistyRose", 0xFFE4E1},
    {"MistyRose1", 0xFFE4E1},
    {"MistyRose2", 0xEED5D2},
    {"MistyRose3", 0xCDB7B5},
    {"MistyRose4", 0x8B7D7B},
    {"Moccasin", 0xFFE4B5},
    {"NavajoWhite", 0xFFDEAD},
    {"NavajoWhite1", 0xFFDEAD},
    {"NavajoWhite2", 0xEECFA1},
    {"NavajoWhite3", 0xCDB38B},
    {"NavajoWhite4", 0x8B795E},
    {"Navy", 0x000080},
    {"NavyBlue", 0x000080},
    {"OldLace", 0xFDF5E6},
    {"OliveDrab", 0x6B8E23},
    {"OliveDrab1", 0xC0FF3E},
    {"OliveDrab2", 0xB3EE3A},
    {"OliveDrab3", 0x9ACD32},
    {"OliveDrab4", 0x698B22},
    {"Orange", 0xFFA500},
    {"Orange1", 0xFFA500},
    {"Orange2", 0xEE9A00},
    {"Orange3", 0xCD8500},
    {"Orange4", 0x8B5A00},
    {"OrangeRed", 0xFF4500},
    {"OrangeRed1", 0xFF4500},
    {"OrangeRed2", 0xEE4000},
    {"OrangeRed3", 0xCD3700},
    {"OrangeRed4", 0x8B2500},
    {"Orchid", 0xDA70D6},
    {"Orchid1", 0xFF83FA},
    {"Orchid2", 0xEE7AE9},
    {"Orchid3", 0xCD69C9},
    {"Orchid4", 0x8B4789},
    {"PaleGoldenrod", 0xEEE8AA},
    {"PaleGreen", 0x98FB98},
    {"PaleGreen1", 0x9AFF9A},
    {"PaleGreen2", 0x90EE90},
    {"PaleGreen3", 0x7CCD7C},
    {"PaleGreen4", 0x548B54},
    {"PaleTurquoise", 0xAFEEEE},
    {"PaleTurquoise1", 0xBBFFFF},
    {"PaleTurquoise2", 0xAEEEEE},
    {"PaleTurquoise3", 0x96CDCD},
    {"PaleTurquoise4", 0x668B8B},
    {"PaleVioletRed", 0xDB7093},
    {"PaleVioletRed1", 0xFF82AB},
    {"PaleVioletRed2", 0xEE799F},
    {"PaleVioletRed3", 0xCD6889},
    {"PaleVioletRed4", 0x8B475D},
    {"PapayaWhip", 0xFFEFD5},
    {"PeachPuff", 0xFFDAB9},
    {"PeachPuff1", 0xFFDAB9},
    {"PeachPuff2", 0xEECBAD},
    {"PeachPuff3", 0xCDAF95},
    {"PeachPuff4", 0x8B7765},
    {"Peru", 0xCD853F},
    {"Pink", 0xFFC0CB},
    {"Pink1", 0xFFB5C5},
    {"Pink2", 0xEEA9B8},
    {"Pink3", 0xCD919E},
    {"Pink4", 0x8B636C},
    {"Plum", 0xDDA0DD},
    {"Plum1", 0xFFBBFF},
    {"Plum2", 0xEEAEEE},
    {"Plum3", 0xCD96CD},
    {"Plum4", 0x8B668B},
    {"PowderBlue", 0xB0E0E6},
    {"Purple", 0xA020F0},
    {"Purple1", 0x9B30FF},
    {"Purple2", 0x912CEE},
    {"Purple3", 0x7D26CD},
    {"Purple4", 0x551A8B},
    {"Red", 0xFF0000},
    {"Red1", 0xFF0000},
    {"Red2", 0xEE0000},
    {"Red3", 0xCD0000},
    {"Red4", 0x8B0000},
    {"RosyBrown", 0xBC8F8F},
    {"RosyBrown1", 0xFFC1C1},
    {"RosyBrown2", 0xEEB4B4},
    {"RosyBrown3", 0xCD9B9B},
    {"RosyBrown4", 0x8B6969},
    {"RoyalBlue", 0x4169E1},
    {"RoyalBlue1", 0x4876FF},
    {"RoyalBlue2", 0x436EEE},
    {"RoyalBlue3", 0x3A5FCD},
    {"RoyalBlue4", 0x27408B},
    {"SaddleBrown", 0x8B4513},
    {"Salmon", 0xFA8072},
    {"Salmon1", 0xFF8C69},
    {"Salmon2", 0xEE8262},
    {"Salmon3", 0xCD7054},
    {"Salmon4", 0x8B4C39},
    {"SandyBrown", 0xF4A460},
    {"SeaGreen", 0x2E8B57},
    {"SeaGreen1", 0x54FF9F},
    {"SeaGreen2", 0x4EEE94},
    {"SeaGreen3", 0x43CD80},
    {"SeaGreen4", 0x2E8B57},
    {"Seashell", 0xFFF5EE},
    {"Seashell1", 0xFFF5EE},
    {"Seashell2", 0xEEE5DE},
    {"Seashell3", 0xCDC5BF},
    {"Seashell4", 0x8B8682},
    {"Sienna", 0xA0522D},
    {"Sienna1", 0xFF8247},
    {"Sienna2", 0xEE7942},
    {"Sienna3", 0xCD6839},
    {"Sienna4", 0x8B4726},
    {"SkyBlue", 0x87CEEB},
    {"SkyBlue1", 0x87CEFF},
    {"SkyBlue2", 0x7EC0EE},
    {"SkyBlue3", 0x6CA6CD},
    {"SkyBlue4", 0x4A708B},
    {"SlateBlue", 0x6A5ACD},
    {"SlateBlue1", 0x836FFF},
    {"SlateBlue2", 0x7A67EE},
    {"SlateBlue3", 0x6959CD},
    {"SlateBlue4", 0x473C8B},
    {"SlateGray", 0x708090},
    {"SlateGray1", 0xC6E2FF},
    {"SlateGray2", 0xB9D3EE},
    {"SlateGray3", 0x9FB6CD},
    {"SlateGray4", 0x6C7B8B},
    {"Snow", 0xFFFAFA},
    {"Snow1", 0xFFFAFA},
    {"Snow2", 0xEEE9E9},
    {"Snow3", 0xCDC9C9},
    {"Snow4", 0x8B8989},
    {"SpringGreen", 0x00FF7F},
    {"SpringGreen1", 0x00FF7F},
    {"SpringGreen2", 0x00EE76},
    {"SpringGreen3", 0x00CD66},
    {"SpringGreen4", 0x008B45},
    {"SteelBlue", 0x4682B4},
    {"SteelBlue1", 0x63B8FF},
    {"SteelBlue2", 0x5CACEE},
    {"SteelBlue3", 0x4F94CD},
    {"SteelBlue4", 0x36648B},
    {"Tan", 0xD2B48C},
    {"Tan1", 0xFFA54F},
    {"Tan2", 0xEE9A49},
    {"Tan3", 0xCD853F},
    {"Tan4", 0x8B5A2B},
    {"Thistle", 0xD8BFD8},
    {"Thistle1", 0xFFE1FF},
    {"Thistle2", 0xEED2EE},
    {"Thistle3", 0xCDB5CD},
    {"Thistle4", 0x8B7B8B},
    {"Tomato", 0xFF6347},
    {"Tomato1", 0xFF6347},
    {"Tomato2", 0xEE5C42},
    {"Tomato3", 0xCD4F39},
    {"Tomato4", 0x8B3626},
    {"Turquoise", 0x40E0D0},
    {"Turquoise1", 0x00F5FF},
    {"Turquoise2", 0x00E5EE},
    {"Turquoise3", 0x00C5CD},
    {"Turquoise4", 0x00868B},
    {"Violet", 0xEE82EE},
    {"VioletRed", 0xD02090},
    {"VioletRed1", 0xFF3E96},
    {"VioletRed2", 0xEE3A8C},
    {"VioletRed3", 0xCD3278},
    {"VioletRed4", 0x8B2252},
    {"Wheat", 0xF5DEB3},
    {"Wheat1", 0xFFE7BA},
    {"Wheat2", 0xEED8AE},
    {"Wheat3", 0xCDBA96},
    {"Wheat4", 0x8B7E66},
    {"White", 0xFFFFFF},
    {"WhiteSmoke", 0xF5F5F5},
    {"Yellow", 0xFFFF00},
    {"Yellow1", 0xFFFF00},
    {"Yellow2", 0xEEEE00},
    {"Yellow3", 0xCDCD00},
    {"Yellow4", 0x8B8B00},
    {"YellowGreen", 0x9ACD32},
};

// Brings one component into 0 to 255. The converters count on this clamp, since many valid inputs
// describe colours that RGB cannot show and give components below 0 or above 255.
uint32_t Channel(double value)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // up as 0 instead of reaching lround.
    if (!(value > 0.0))
        return 0;
    if (value >= 255.0)
        return 255;
    // Rounds to the nearest integer with halves going up, so 127.5 becomes 128. Truncation would
    // darken most computed colours by one step.
    return static_cast<uint32_t>(std::lround(value));
}

// Takes components on the 0 to 255 scale, so callers working in 0 to 1 multiply by 255 first. Red
// lands in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, with the top byte zero: 255, 128, 0
// gives 0xFF8000.
GColor Pack(double r, double g, double b)
{
    return (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
}

// Maps a hue in degrees onto one turn, so 750 becomes 30 and 360 becomes 0.
double Wrap360(double hue)
{
    double h = std::fmod(hue, 360.0);
    // fmod keeps the sign of its first argument, so -30 stays -30 and needs one more turn to
    // become 330.
    return h < 0 ? h + 360.0 : h;
}

// Hue is in degrees, saturation and value run from 0 to 255. As an example, hue 210 with both
// others at 255 gives h = 3.5, sector 3 and f = 0.5, hence p = 0 and q = 0.5. Row 3 then yields 0,
// 0.5 and 1, which packs to 0x0080FF.
GColor FromHsv(double h, double s, double v)
{
    h = Wrap360(h) / 60.0;
    s = std::clamp(s / 255.0, 0.0, 1.0);
    v = std::clamp(v / 255.0, 0.0, 1.0);
    // A tiny negative hue can round to exactly 360 in Wrap360, which makes h equal to 6; the
    // remainder brings it back to sector 0 and keeps the row index within the table.
    int sector = static_cast<int>(h) % 6;
    double f = h - std::floor(h);
    // p is the lowest channel, q one that falls across the sector and t one that rises across it.
    // Even sectors use t and odd ones q, so neighbouring sectors meet without a jump.
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    return Pack(rgb[sector][0] * 255, rgb[sector][1] * 255, rgb[sector][2] * 255);
}

// Hue is in degrees, saturation and intensity run from 0 to 255. Intensity is the mean of the
// three channels, so a saturated colour at high intensity asks for more than full brightness and
// is cut off in Pack: hue 0 with both others at 255 gives a red of 3.0 before clamping.
GColor FromHsi(double h, double s, double i)
{
    constexpr double kPi = 3.14159265358979323846;
    h = Wrap360(h);
    s = std::clamp(s / 255.0, 0.0, 1.0);
    i = std::clamp(i / 255.0, 0.0, 1.0);
    // Solves one third of the colour circle, with hh measured from the primary that starts it. It
    // returns that primary, the next one round the circle, and the lowest channel, in this order.
    auto part = [&](double hh) {
        double a = i * (1 - s);
        // With hh from 0 to 120 the divisor is the cosine of an angle between -60 and 60 degrees,
        // so it does not fall below one half and cannot be zero.
        double b = i * (1 + s * std::cos(hh * kPi / 180.0) / std::cos((60.0 - hh) * kPi / 180.0));
        // The last channel is whatever brings the sum to three times the intensity. For hue 0,
        // full saturation and intensity 85, i is 1/3, a is 0 and b is 1, which leaves 0 here: pure
        // red.
        double c = 3 * i - (a + b);
        return std::array<double, 3>{b, c, a};
    };
    double r, g, b;
    // Each branch turns the hue back to the first third and then deals the results out to the
    // channels in rotated order: red leads from 0, green from 120 and blue from 240.
    if (h < 120) {
        auto v = part(h);
        r = v[0], g = v[1], b = v[2];
    } else if (h < 240) {
        auto v = part(h - 120);
        g = v[0], b = v[1], r = v[2];
    } else {
        auto v = part(h - 240);
        b = v[0], r = v[1], g = v[2];
    }
    return Pack(r * 255, g * 255, b * 255);
}

// The sRGB transfer curve, from linear light to the stored value: 0.5 becomes about 0.735, which
// is channel 188.
double Gamma(double linear)
{
    // The straight part near black also takes negative input. That matters because pow of a
    // negative base with this exponent gives NaN; here the result just stays negative and is
    // clamped to 0 later.
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// Expects XYZ scaled so that white has y = 1, not 100. The matrix gives linear sRGB, which must
// pass through Gamma before it is scaled to 255. The white point below comes out as very nearly 1,
// 1, 1 and so packs to 0xFFFFFF. Colours outside the sRGB range are clipped channel by channel,
// which can shift their hue.
GColor FromXyz(double x, double y, double z)
{
    double r = 3.2406 * x - 1.5372 * y - 0.4986 * z;
    double g = -0.9689 * x + 1.8758 * y + 0.0415 * z;
    double b = 0.0557 * x - 0.2040 * y + 1.0570 * z;
    return Pack(Gamma(r) * 255, Gamma(g) * 255, Gamma(b) * 255);
}

// The D65 white point with y = 1, matching the matrix in FromXyz. Both Lab and Luv are measured
// against it; changing it alone would tint their greys.
constexpr double kWhiteX = 0.95047, kWhiteY = 1.0, kWhiteZ = 1.08883;

// Lightness runs from 0 to 100, while a and b are signed and zero for greys. Lightness 50 with a
// and b at 0 gives fy = 66/116, about 0.569, whose cube 0.184 is the luminance; after Gamma that
// is 119 in each channel, or 0x777777.
GColor FromLab(double l, double a, double b)
{
    double fy = (l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    // Undoes the Lab cube root, with a straight line below 6/29 where the forward formula is
    // linear too. The two pieces meet at 6/29. Lightness 0 with no colour gives t = 16/116 = 4/29,
    // so the line returns 0 and the result is black.
    auto inverse = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); };
    return FromXyz(kWhiteX * inverse(fx), kWhiteY * inverse(fy), kWhiteZ * inverse(fz));
}

// Lightness runs from 0 to 100, with u and v signed and zero for greys. The chromaticity is
// recovered relative to white, the luminance comes from the lightness alone, and the two together
// give XYZ.
GColor FromLuv(double l, double u, double v)
{
    // Zero lightness is black whatever u and v are, and it must leave here because the
    // chromaticity step divides by 13 * l.
    if (l <= 0)
        return 0;
    // The chromaticity of the white point, about 0.198 and 0.468. With u and v at 0, up and vp
    // equal these, so x, y and z keep the proportions of white and the result is a neutral grey.
    double un = 4 * kWhiteX / (kWhiteX + 15 * kWhiteY + 3 * kWhiteZ);
    double vn = 9 * kWhiteY / (kWhiteX + 15 * kWhiteY + 3 * kWhiteZ);
    double up = u / (13 * l) + un, vp = v / (13 * l) + vn;
    // The cubic and the straight part meet at lightness 8, where both give about 0.00886.
    // Lightness 100 gives exactly the white luminance.
    double y = l > 8 ? kWhiteY * std::pow((l + 16) / 116, 3) : kWhiteY * l * std::pow(3.0 / 29, 3);
    // Both x and z divide by vp. A chromaticity of exactly zero has no finite XYZ, so it is
    // answered with black.
    if (vp == 0)
        return 0;
    double x = y * 9 * up / (4 * vp);
    double z = y * (12 - 3 * up - 20 * vp) / (4 * vp);
    return FromXyz(x, y, z);
}

} // namespace

// Hands out the table itself, not a copy. It has static lifetime, so the caller may keep the
// pointer and must not free it; the entries come in the search order, not grouped by hue.
const GNamedColor* GNamedColors(size_t& count)
{
    count = sizeof NamedColorTable / sizeof NamedColorTable[0];
    return NamedColorTable;
}

// Looks a name up without regard to case. On failure, including a null name, it returns false and
// leaves color as it was, so a caller can preset a default.
bool GFindNamedColor(const char* name, GColor& color)
{
    if (!name)
        return false;
    // Only leading blanks are skipped. Trailing ones stay part of the key, so " red" is found and
    // "red " is not.
    while (*name == ' ' || *name == '\t' || *name == '\r' || *name == '\n')
        ++name;
    const GNamedColor* begin = NamedColorTable;
    const GNamedColor* end = NamedColorTable + sizeof NamedColorTable / sizeof NamedColorTable[0];
    // The comparison here must be the same one the table is sorted by. With a case-sensitive
    // comparison, or an entry added out of place, the search could step past names that are
    // present.
    const GNamedColor* found = std::lower_bound(
        begin, end, name, [](const GNamedColor& entry, const char* key) { return strcasecmp(entry.name, key) < 0; });
    // lower_bound returns the first entry not below the key, which need not be a match: "grey", a
    // spelling the table lacks, lands on Honeydew and is rejected by this second comparison. The
    // test against end has to come first, as a key beyond the last name leaves nothing to read.
    if (found == end || strcasecmp(found->name, name) != 0)
        return false;
    color = found->value;
    return true;
}

// The meaning and range of the three components depend on the model: RGB, CMY and grey use 0 to
// 255, HSV and HSI take degrees and then 0 to 255, XYZ and YIQ are scaled to a white of 1, and Lab
// and Luv use a lightness up to 100. Components on the wrong scale are not reported; they mostly
// end up clamped.
GColor GConvertColorModel(int model, double c1, double c2, double c3)
{
    switch (model) {
    case GColorModel_Rgb:
        return Pack(c1, c2, c3);
    case GColorModel_Hsv:
        return FromHsv(c1, c2, c3);
    case GColorModel_Hsi:
        return FromHsi(c1, c2, c3);
    case GColorModel_Cmy:
        // Each ink takes away its complement, so 0, 255, 255 gives 0xFF0000. Values beyond 255 go
        // negative here and are clamped to 0.
        return Pack(255 - c1, 255 - c2, 255 - c3);
    case GColorModel_Xyz:
        return FromXyz(c1, c2, c3);
    case GColorModel_Lab:
        return FromLab(c1, c2, c3);
    case GColorModel_Luv:
        return FromLuv(c1, c2, c3);
    case GColorModel_Yiq:
        // Luma is on a 0 to 1 scale and the two colour components are signed, hence the factor
        // 255. The components 0.299, 0.596 and 0.211 give about 1, 0 and 0, which is red. With
        // both colour components at 0, all channels equal the luma.
        return Pack((c1 + 0.956 * c2 + 0.621 * c3) * 255, (c1 - 0.272 * c2 - 0.647 * c3) * 255,
                    (c1 - 1.106 * c2 + 1.703 * c3) * 255);
    case GColorModel_Gray:
        // Only the first component counts; the other two are ignored.
        return Pack(c1, c1, c1);
    default:
        // An unknown model yields the same value as black, so the caller cannot tell the two apart
        // from the result.
        return 0;
    }
}
