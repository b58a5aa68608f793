// The NSF shader language: tokens in the order their names are listed in syntax-error messages,
// the grammar, and the actions that build the shaders (through the parse actions of
// NSFParserActions.h). Bison makes the LALR(1) driver.

%code requires {
#include <cstdint>
}

%code {
#include "engine/shaders/NSFParserActions.h"

// The stack grows on the machine stack, so that an allocation failure leaving the parser
// leaves nothing behind.
#define YYSTACK_USE_ALLOCA 1

#include <cstring>

int nsflex();
void nsferror(const char* pcMessage);
}

%define api.prefix {nsf}
%define parse.error verbose

%union {
    int32_t iValue;
    uint32_t uiValue;
    float fValue;
    bool bValue;
    char* pcText;
}

%token NSF_END 0 "$end"
%token EOLN
%token <pcText> PATH
%token L_ACCOLADE
%token R_ACCOLADE
%token L_PARENTHESE
%token R_PARENTHESE
%token L_BRACKET
%token R_BRACKET
%token L_ANGLEBRACKET
%token R_ANGLEBRACKET
%token OR
%token ASSIGN
%token COMMA
%token UNDERSCORE
%token ASTERIK
%token FORWARDSLASH
%token PLUS
%token MINUS
%token <uiValue> N_HEX
%token <fValue> N_FLOAT
%token <iValue> N_INT
%token <pcText> N_STRING
%token <pcText> N_QUOTE
%token <bValue> N_BOOL
%token <uiValue> N_VERSION
%token NSFSHADER
%token ARTIST
%token HIDDEN
%token SAVE
%token ATTRIBUTES
%token GLOBALATTRIBUTES
%token ATTRIB
%token ATTRIB_BOOL
%token ATTRIB_STRING
%token ATTRIB_UINT
%token ATTRIB_FLOAT
%token ATTRIB_POINT2
%token ATTRIB_POINT3
%token ATTRIB_POINT4
%token ATTRIB_MATRIX3
%token ATTRIB_TRANSFORM
%token ATTRIB_COLOR
%token ATTRIB_TEXTURE
%token PACKINGDEF
%token PD_STREAM
%token PD_FIXEDFUNCTION
%token PDP_POSITION
%token PDP_BLENDWEIGHTS
%token PDP_BLENDINDICES
%token PDP_NORMAL
%token PDP_POINTSIZE
%token PDP_COLOR
%token PDP_COLOR2
%token PDP_TEXCOORD0
%token PDP_TEXCOORD1
%token PDP_TEXCOORD2
%token PDP_TEXCOORD3
%token PDP_TEXCOORD4
%token PDP_TEXCOORD5
%token PDP_TEXCOORD6
%token PDP_TEXCOORD7
%token PDP_POSITION2
%token PDP_NORMAL2
%token PDP_TANGENT
%token PDP_BINORMAL
%token PDP_EXTRADATA
%token PDT_FLOAT1
%token PDT_FLOAT2
%token PDT_FLOAT3
%token PDT_FLOAT4
%token PDT_UBYTECOLOR
%token PDT_SHORT1
%token PDT_SHORT2
%token PDT_SHORT3
%token PDT_SHORT4
%token PDT_UBYTE4
%token PDT_NORMSHORT1
%token PDT_NORMSHORT2
%token PDT_NORMSHORT3
%token PDT_NORMSHORT4
%token PDT_NORMPACKED3
%token PDT_PBYTE1
%token PDT_PBYTE2
%token PDT_PBYTE3
%token PDT_PBYTE4
%token PDT_FLOAT2H
%token PDT_NORMUBYTE4
%token PDT_NORMUSHORT2
%token PDT_NORMUSHORT4
%token PDT_UDEC3
%token PDT_NORMDEC3
%token PDT_FLOAT16_2
%token PDT_FLOAT16_4
%token PDTESS_DEFAULT
%token PDTESS_PARTIALU
%token PDTESS_PARTIALV
%token PDTESS_CROSSUV
%token PDTESS_UV
%token PDTESS_LOOKUP
%token PDTESS_LOOKUPPRESAMPLED
%token PDU_POSITION
%token PDU_BLENDWEIGHT
%token PDU_BLENDINDICES
%token PDU_NORMAL
%token PDU_PSIZE
%token PDU_TEXCOORD
%token PDU_TANGENT
%token PDU_BINORMAL
%token PDU_TESSFACTOR
%token PDU_POSITIONT
%token PDU_COLOR
%token PDU_FOG
%token PDU_DEPTH
%token PDU_SAMPLE
%token RENDERSTATES
%token CMDEFINED
%token CMATTRIBUTE
%token CMCONSTANT
%token CMGLOBAL
%token CMOPERATOR
%token VSCONSTANTMAP
%token VSPROGRAM
%token PSCONSTANTMAP
%token PSPROGRAM
%token PROGRAM
%token ENTRYPOINT
%token SHADERTARGET
%token SOFTWAREVP
%token BONEMATRIX3
%token BONEMATRIX4
%token SKINBONEMATRIX3
%token SKINBONEMATRIX4
%token REQUIREMENTS
%token VSVERSION
%token PSVERSION
%token USERVERSION
%token PLATFORM
%token BONESPERPARTITION
%token BINORMALTANGENTMETHOD
%token NBTMETHOD_NONE
%token NBTMETHOD_NI
%token NBTMETHOD_MAX
%token NBTMETHOD_ATI
%token USERDEFINEDDATA
%token IMPLEMENTATION
%token CLASSNAME
%token PASS
%token STAGE
%token TSS_TEXTURE
%token TSS_COLOROP
%token TSS_COLORARG0
%token TSS_COLORARG1
%token TSS_COLORARG2
%token TSS_ALPHAOP
%token TSS_ALPHAARG0
%token TSS_ALPHAARG1
%token TSS_ALPHAARG2
%token TSS_RESULTARG
%token TSS_CONSTANT_DEPRECATED
%token TSS_BUMPENVMAT00
%token TSS_BUMPENVMAT01
%token TSS_BUMPENVMAT10
%token TSS_BUMPENVMAT11
%token TSS_BUMPENVLSCALE
%token TSS_BUMPENVLOFFSET
%token TSS_TEXCOORDINDEX
%token TSS_TEXTURETRANSFORMFLAGS
%token TSS_TEXTRANSMATRIX
%token TTFF_DISABLE
%token TTFF_COUNT1
%token TTFF_COUNT2
%token TTFF_COUNT3
%token TTFF_COUNT4
%token TTFF_PROJECTED
%token PROJECTED
%token USEMAPINDEX
%token INVERSE
%token TRANSPOSE
%token TTSRC_GLOBAL
%token TTSRC_CONSTANT
%token TT_WORLD_PARALLEL
%token TT_WORLD_PERSPECTIVE
%token TT_WORLD_SPHERE_MAP
%token TT_CAMERA_SPHERE_MAP
%token TT_SPECULAR_CUBE_MAP
%token TT_DIFFUSE_CUBE_MAP
%token TCI_PASSTHRU
%token TCI_CAMERASPACENORMAL
%token TCI_CAMERASPACEPOSITION
%token TCI_CAMERASPACEREFLECT
%token TCI_SPHEREMAP
%token TOP_DISABLE
%token TOP_SELECTARG1
%token TOP_SELECTARG2
%token TOP_MODULATE
%token TOP_MODULATE2X
%token TOP_MODULATE4X
%token TOP_ADD
%token TOP_ADDSIGNED
%token TOP_ADDSIGNED2X
%token TOP_SUBTRACT
%token TOP_ADDSMOOTH
%token TOP_BLENDDIFFUSEALPHA
%token TOP_BLENDTEXTUREALPHA
%token TOP_BLENDFACTORALPHA
%token TOP_BLENDTEXTUREALPHAPM
%token TOP_BLENDCURRENTALPHA
%token TOP_PREMODULATE
%token TOP_MODULATEALPHA_ADDCOLOR
%token TOP_MODULATECOLOR_ADDALPHA
%token TOP_MODULATEINVALPHA_ADDCOLOR
%token TOP_MODULATEINVCOLOR_ADDALPHA
%token TOP_BUMPENVMAP
%token TOP_BUMPENVMAPLUMINANCE
%token TOP_DOTPRODUCT3
%token TOP_MULTIPLYADD
%token TOP_LERP
%token TA_CURRENT
%token TA_DIFFUSE
%token TA_SELECTMASK
%token TA_SPECULAR
%token TA_TEMP
%token TA_TEXTURE
%token TA_TFACTOR
%token TA_ALPHAREPLICATE
%token TA_COMPLEMENT
%token NTM_BASE
%token NTM_DARK
%token NTM_DETAIL
%token NTM_GLOSS
%token NTM_GLOW
%token NTM_BUMP
%token NTM_DECAL
%token SAMPLER
%token TSAMP_ADDRESSU
%token TSAMP_ADDRESSV
%token TSAMP_ADDRESSW
%token TSAMP_BORDERCOLOR
%token TSAMP_MAGFILTER
%token TSAMP_MINFILTER
%token TSAMP_MIPFILTER
%token TSAMP_MIPMAPLODBIAS
%token TSAMP_MAXMIPLEVEL
%token TSAMP_MAXANISOTROPY
%token TSAMP_SRGBTEXTURE
%token TSAMP_ELEMENTINDEX
%token TSAMP_DMAPOFFSET
%token TSAMP_ALPHAKILL_DEPRECATED
%token TSAMP_COLORKEYOP_DEPRECATED
%token TSAMP_COLORSIGN_DEPRECATED
%token TSAMP_COLORKEYCOLOR_DEPRECATED
%token TADDR_WRAP
%token TADDR_MIRROR
%token TADDR_CLAMP
%token TADDR_BORDER
%token TADDR_MIRRORONCE
%token TADDR_CLAMPTOEDGE_DEPRECATED
%token TEXF_NONE
%token TEXF_POINT
%token TEXF_LINEAR
%token TEXF_ANISOTROPIC
%token TEXF_PYRAMIDALQUAD
%token TEXF_GAUSSIANQUAD
%token TEXF_FLATCUBIC_DEPRECATED
%token TEXF_GAUSSIANCUBIC_DEPRECATED
%token TEXF_QUINCUNX_DEPRECATED
%token TEXF_MAX_DEPRECATED
%token TAK_DISABLE_DEPRECATED
%token TAK_ENABLE_DEPRECATED
%token TCKOP_DISABLE_DEPRECATED
%token TCKOP_ALPHA_DEPRECATED
%token TCKOP_RGBA_DEPRECATED
%token TCKOP_KILL_DEPRECATED
%token OBJECTS
%token EFFECT_GENERALLIGHT
%token EFFECT_POINTLIGHT
%token EFFECT_DIRECTIONALLIGHT
%token EFFECT_SPOTLIGHT
%token EFFECT_ENVIRONMENTMAP
%token EFFECT_PROJECTEDSHADOWMAP
%token EFFECT_PROJECTEDLIGHTMAP
%token EFFECT_FOGMAP
%token USEMAPVALUE
%token CMOBJECT
%token '\n' '0'

%type <pcText> optional_string optional_multi_string optional_description optional_filename string_or_quote
%type <pcText> attribute_name
%type <bValue> artist_conditional operator_optional_inverse operator_optional_transpose
%type <uiValue> packing_definition_parameter packing_definition_type packing_definition_tesselator
%type <uiValue> packing_definition_usage requirement_platform_list binormaltanget_method operator_type
%type <uiValue> stage_texture_operation stage_texture_argument stage_texture_argument_modifiers_optional
%type <uiValue> stage_texture_argument_modifier stage_texcoordindex_flags stage_texturetransformflags_count
%type <uiValue> stage_texturetransformflags_optional_projection stage_textransmatrix_option
%type <uiValue> sampler_texture_address sampler_texture_filter stage_texture_map_zez

%destructor { NSFFreeText($$); } <pcText>

%start shader_file

%%

shader_file
    : shader_file shader
    | shader
    ;

shader
    : NSFSHADER N_STRING L_ACCOLADE { NSFBeginShader($2); } optional_description { NSFSetShaderDescription($5); $5 = nullptr; }
      nsfshader_components_optional R_ACCOLADE { NSFEndShader($2); }
    ;

nsfshader_components_optional
    : %empty
    | nsfshader_components_list
    ;

nsfshader_components_list
    : nsfshader_components_list nsfshader_component
    | nsfshader_component
    ;

nsfshader_component
    : attribute_list_with_brackets
    | object_list_with_brackets
    | global_attribute_list_with_brackets
    | packing_definition_definition
    | implementation
    | userdefineddata_block
    ;

optional_string
    : %empty { $$ = NSFEmptyText(); }
    | N_STRING { $$ = $1; }
    ;

optional_multi_string
    : N_QUOTE { $$ = $1; }
    | optional_multi_string N_QUOTE { $$ = NSFJoinQuotes($1, $2); }
    ;

optional_description
    : %empty { $$ = NSFEmptyText(); }
    | optional_multi_string { $$ = $1; }
    ;

optional_filename
    : %empty { $$ = NSFEmptyText(); }
    | N_QUOTE { $$ = $1; }
    | PATH { $$ = $1; }
    ;

string_or_quote
    : N_STRING { $$ = $1; }
    | N_QUOTE { $$ = $1; }
    ;

attribute_name
    : L_ANGLEBRACKET N_STRING R_ANGLEBRACKET { $$ = $2; }
    ;

float_values_list
    : float_values_16
    | float_values_12
    | float_values_9
    | float_values_8
    | float_values_4
    | float_values_3
    | float_values_2
    | float_values_1
    ;

float_values_16
    : N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA
      N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT
      {
          const float afValues[16] = {$1, $3, $5, $7, $9, $11, $13, $15, $17, $19, $21, $23, $25, $27, $29, $31};
          NSFAddFloats(afValues, 16);
      }
    ;

float_values_12
    : N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA
      N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT
      {
          const float afValues[12] = {$1, $3, $5, $7, $9, $11, $13, $15, $17, $19, $21, $23};
          NSFAddFloats(afValues, 12);
      }
    ;

float_values_9
    : N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA
      N_FLOAT
      {
          const float afValues[9] = {$1, $3, $5, $7, $9, $11, $13, $15, $17};
          NSFAddFloats(afValues, 9);
      }
    ;

float_values_8
    : N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT
      {
          const float afValues[8] = {$1, $3, $5, $7, $9, $11, $13, $15};
          NSFAddFloats(afValues, 8);
      }
    ;

float_values_color
    : N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT
      {
          const float afValues[4] = {$1, $3, $5, $7};
          NSFAddFloats(afValues, 4);
      }
    | N_FLOAT COMMA N_FLOAT COMMA N_FLOAT
      {
          const float afValues[3] = {$1, $3, $5};
          NSFAddFloats(afValues, 3);
      }
    ;

float_values_4
    : N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT
      {
          const float afValues[4] = {$1, $3, $5, $7};
          NSFAddFloats(afValues, 4);
      }
    ;

float_values_3
    : N_FLOAT COMMA N_FLOAT COMMA N_FLOAT
      {
          const float afValues[3] = {$1, $3, $5};
          NSFAddFloats(afValues, 3);
      }
    ;

float_values_2
    : N_FLOAT COMMA N_FLOAT
      {
          const float afValues[2] = {$1, $3};
          NSFAddFloats(afValues, 2);
      }
    ;

float_values_1
    : N_FLOAT { NSFAddFloats(&$1, 1); }
    ;

range_int_optional
    : %empty { NSFSetRange(false); }
    | L_BRACKET N_INT N_INT R_BRACKET { NSFRangeInts($2, $3); }
    | L_BRACKET N_FLOAT N_FLOAT R_BRACKET { NSFRangeFloats(&$2, &$3, 1); }
    ;

range_float_optional
    : %empty { NSFSetRange(false); }
    | L_BRACKET N_FLOAT N_FLOAT R_BRACKET { NSFRangeFloats(&$2, &$3, 1); }
    ;

range_point2_optional
    : %empty { NSFSetRange(false); }
    | L_BRACKET L_PARENTHESE N_FLOAT COMMA N_FLOAT R_PARENTHESE L_PARENTHESE N_FLOAT COMMA N_FLOAT R_PARENTHESE R_BRACKET
      {
          const float afLow[2] = {$3, $5};
          const float afHigh[2] = {$8, $10};
          NSFRangeFloats(afLow, afHigh, 2);
      }
    ;

range_point3_optional
    : %empty { NSFSetRange(false); }
    | L_BRACKET L_PARENTHESE N_FLOAT COMMA N_FLOAT COMMA N_FLOAT R_PARENTHESE
      L_PARENTHESE N_FLOAT COMMA N_FLOAT COMMA N_FLOAT R_PARENTHESE R_BRACKET
      {
          const float afLow[3] = {$3, $5, $7};
          const float afHigh[3] = {$10, $12, $14};
          NSFRangeFloats(afLow, afHigh, 3);
      }
    ;

range_point4_optional
    : %empty { NSFSetRange(false); }
    | L_BRACKET L_PARENTHESE N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT R_PARENTHESE
      L_PARENTHESE N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT R_PARENTHESE R_BRACKET
      {
          const float afLow[4] = {$3, $5, $7, $9};
          const float afHigh[4] = {$12, $14, $16, $18};
          NSFRangeFloats(afLow, afHigh, 4);
      }
    ;

range_color_optional
    : %empty { NSFSetRange(false); }
    | L_BRACKET L_PARENTHESE N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT R_PARENTHESE
      L_PARENTHESE N_FLOAT COMMA N_FLOAT COMMA N_FLOAT COMMA N_FLOAT R_PARENTHESE R_BRACKET
      {
          const float afLow[4] = {$3, $5, $7, $9};
          const float afHigh[4] = {$12, $14, $16, $18};
          NSFRangeFloats(afLow, afHigh, 4);
      }
    | L_BRACKET L_PARENTHESE N_FLOAT COMMA N_FLOAT COMMA N_FLOAT R_PARENTHESE
      L_PARENTHESE N_FLOAT COMMA N_FLOAT COMMA N_FLOAT R_PARENTHESE R_BRACKET
      {
          const float afLow[3] = {$3, $5, $7};
          const float afHigh[3] = {$10, $12, $14};
          NSFRangeFloats(afLow, afHigh, 3);
      }
    ;

attribute_list_with_brackets
    : ATTRIBUTES L_ACCOLADE { NSFBeginAttributes(false); } attribute_list R_ACCOLADE { NSFEndAttributes(); }
    ;

global_attribute_list_with_brackets
    : GLOBALATTRIBUTES L_ACCOLADE { NSFBeginAttributes(true); } attribute_list R_ACCOLADE { NSFEndAttributes(); }
    ;

attribute_list
    : attribute_list attribute_value
    | attribute_value
    ;

attribute_value
    : attribute_bool
    | attribute_uint
    | attribute_float
    | attribute_point2
    | attribute_point3
    | attribute_point4
    | attribute_matrix3
    | attribute_transform
    | attribute_color
    | attribute_texture
    ;

artist_conditional
    : ARTIST { $$ = false; }
    | HIDDEN { $$ = true; }
    ;

attribute_bool
    : ATTRIB_BOOL N_STRING artist_conditional N_BOOL { NSFAttributeBool($2, $3, $4); }
    ;

attribute_uint
    : ATTRIB_UINT { NSFClearLists(); } N_STRING artist_conditional N_INT range_int_optional
      { NSFAttributeUnsigned($3, $4, $5); }
    ;

attribute_float
    : ATTRIB_FLOAT { NSFClearLists(); } N_STRING artist_conditional N_FLOAT range_float_optional
      { NSFAttributeFloat($3, $4, $5); }
    ;

attribute_point2
    : ATTRIB_POINT2 { NSFClearLists(); } N_STRING artist_conditional float_values_2 range_point2_optional
      { NSFAttributePoint($3, $4, 2); }
    ;

attribute_point3
    : ATTRIB_POINT3 { NSFClearLists(); } N_STRING artist_conditional float_values_3 range_point3_optional
      { NSFAttributePoint($3, $4, 3); }
    ;

attribute_point4
    : ATTRIB_POINT4 { NSFClearLists(); } N_STRING artist_conditional float_values_4 range_point4_optional
      { NSFAttributePoint($3, $4, 4); }
    ;

attribute_matrix3
    : ATTRIB_MATRIX3 { NSFClearLists(); } N_STRING artist_conditional float_values_9 { NSFAttributeMatrix($3, $4, 9); }
    ;

attribute_transform
    : ATTRIB_TRANSFORM { NSFClearLists(); } N_STRING artist_conditional float_values_16
      { NSFAttributeMatrix($3, $4, 16); }
    ;

attribute_color
    : ATTRIB_COLOR { NSFClearLists(); } N_STRING artist_conditional float_values_color range_color_optional
      { NSFAttributeColor($3, $4); }
    ;

attribute_texture
    : ATTRIB_TEXTURE N_STRING artist_conditional N_INT optional_filename { NSFAttributeTexture($2, $3, $4, $5); }
    ;

object_list_with_brackets
    : OBJECTS L_ACCOLADE { NSFBeginObjects(true); } object_list R_ACCOLADE { NSFBeginObjects(false); }
    ;

object_list
    : object_list object_value
    | object_value
    ;

object_value
    : object_effect_general_light
    | object_effect_point_light
    | object_effect_directional_light
    | object_effect_spot_light
    | object_effect_environment_map
    | object_effect_projected_shadow_map
    | object_effect_projected_light_map
    | object_effect_fog_map
    ;

object_effect_general_light : EFFECT_GENERALLIGHT N_INT N_STRING { NSFAddObject($3, 1, $2); } ;
object_effect_point_light : EFFECT_POINTLIGHT N_INT N_STRING { NSFAddObject($3, 2, $2); } ;
object_effect_directional_light : EFFECT_DIRECTIONALLIGHT N_INT N_STRING { NSFAddObject($3, 3, $2); } ;
object_effect_spot_light : EFFECT_SPOTLIGHT N_INT N_STRING { NSFAddObject($3, 4, $2); } ;
object_effect_environment_map : EFFECT_ENVIRONMENTMAP N_INT N_STRING { NSFAddObject($3, 5, $2); } ;
object_effect_projected_shadow_map : EFFECT_PROJECTEDSHADOWMAP N_INT N_STRING { NSFAddObject($3, 6, $2); } ;
object_effect_projected_light_map : EFFECT_PROJECTEDLIGHTMAP N_INT N_STRING { NSFAddObject($3, 7, $2); } ;
object_effect_fog_map : EFFECT_FOGMAP N_INT N_STRING { NSFAddObject($3, 8, $2); } ;

packing_definition_definition
    : PACKINGDEF N_STRING L_ACCOLADE { NSFBeginPackingDef($2); } packing_definition_entries R_ACCOLADE
      { NSFEndPackingDef($2); }
    ;

packing_definition_declaration
    : PACKINGDEF N_STRING { NSFSelectPackingDef($2); }
    ;

packing_definition_entries
    : packing_definition_entries packing_definition_entry
    | packing_definition_entry
    ;

packing_definition_entry
    : PD_STREAM N_INT { NSFSetStream($2); }
    | PD_FIXEDFUNCTION N_BOOL { NSFSetFixedFunction($2); }
    | PDP_EXTRADATA N_INT N_INT packing_definition_type packing_definition_tesselator packing_definition_usage N_INT
      { NSFAddPackingEntry($3, 0x80000000u | static_cast<uint32_t>($2), $4, $5, $6, $7); }
    | PDP_EXTRADATA N_INT N_INT packing_definition_type
      { NSFAddPackingEntry($3, 0x80000000u | static_cast<uint32_t>($2), $4, 0, 14, 0); }
    | packing_definition_parameter N_INT packing_definition_type packing_definition_tesselator packing_definition_usage
      N_INT { NSFAddPackingEntry($2, $1, $3, $4, $5, $6); }
    | packing_definition_parameter N_INT packing_definition_type { NSFAddPackingEntry($2, $1, $3, 0, 14, 0); }
    ;

packing_definition_parameter
    : PDP_POSITION { $$ = 0; }
    | PDP_BLENDWEIGHTS { $$ = 1; }
    | PDP_BLENDINDICES { $$ = 2; }
    | PDP_NORMAL { $$ = 3; }
    | PDP_POINTSIZE { $$ = 0; }
    | PDP_COLOR { $$ = 4; }
    | PDP_COLOR2 { $$ = 0; }
    | PDP_TEXCOORD0 { $$ = 5; }
    | PDP_TEXCOORD1 { $$ = 6; }
    | PDP_TEXCOORD2 { $$ = 7; }
    | PDP_TEXCOORD3 { $$ = 8; }
    | PDP_TEXCOORD4 { $$ = 9; }
    | PDP_TEXCOORD5 { $$ = 10; }
    | PDP_TEXCOORD6 { $$ = 11; }
    | PDP_TEXCOORD7 { $$ = 12; }
    | PDP_POSITION2 { $$ = 0; }
    | PDP_NORMAL2 { $$ = 0; }
    | PDP_TANGENT { $$ = 13; }
    | PDP_BINORMAL { $$ = 14; }
    ;

packing_definition_type
    : %empty { $$ = 0x7FFFFFFF; }
    | PDT_FLOAT1 { $$ = 0; }
    | PDT_FLOAT2 { $$ = 1; }
    | PDT_FLOAT3 { $$ = 2; }
    | PDT_FLOAT4 { $$ = 3; }
    | PDT_UBYTECOLOR { $$ = 4; }
    | PDT_SHORT1 { $$ = 6; }
    | PDT_SHORT2 { $$ = 7; }
    | PDT_SHORT3 { $$ = 8; }
    | PDT_SHORT4 { $$ = 9; }
    | PDT_UBYTE4 { $$ = 5; }
    | PDT_NORMSHORT1 { $$ = 10; }
    | PDT_NORMSHORT2 { $$ = 11; }
    | PDT_NORMSHORT3 { $$ = 12; }
    | PDT_NORMSHORT4 { $$ = 13; }
    | PDT_NORMPACKED3 { $$ = 14; }
    | PDT_PBYTE1 { $$ = 15; }
    | PDT_PBYTE2 { $$ = 16; }
    | PDT_PBYTE3 { $$ = 17; }
    | PDT_PBYTE4 { $$ = 18; }
    | PDT_FLOAT2H { $$ = 19; }
    | PDT_NORMUBYTE4 { $$ = 20; }
    | PDT_NORMUSHORT2 { $$ = 21; }
    | PDT_NORMUSHORT4 { $$ = 22; }
    | PDT_UDEC3 { $$ = 23; }
    | PDT_NORMDEC3 { $$ = 24; }
    | PDT_FLOAT16_2 { $$ = 25; }
    | PDT_FLOAT16_4 { $$ = 26; }
    ;

packing_definition_tesselator
    : PDTESS_DEFAULT { $$ = 0; }
    | PDTESS_PARTIALU { $$ = 1; }
    | PDTESS_PARTIALV { $$ = 2; }
    | PDTESS_CROSSUV { $$ = 3; }
    | PDTESS_UV { $$ = 4; }
    | PDTESS_LOOKUP { $$ = 5; }
    | PDTESS_LOOKUPPRESAMPLED { $$ = 6; }
    ;

packing_definition_usage
    : PDU_POSITION { $$ = 0; }
    | PDU_BLENDWEIGHT { $$ = 1; }
    | PDU_BLENDINDICES { $$ = 2; }
    | PDU_NORMAL { $$ = 3; }
    | PDU_PSIZE { $$ = 4; }
    | PDU_TEXCOORD { $$ = 5; }
    | PDU_TANGENT { $$ = 6; }
    | PDU_BINORMAL { $$ = 7; }
    | PDU_TESSFACTOR { $$ = 8; }
    | PDU_POSITIONT { $$ = 9; }
    | PDU_COLOR { $$ = 10; }
    | PDU_FOG { $$ = 11; }
    | PDU_DEPTH { $$ = 12; }
    | PDU_SAMPLE { $$ = 13; }
    ;

implementation
    : IMPLEMENTATION N_STRING L_ACCOLADE { NSFBeginImplementation($2); } optional_description
      { NSFSetImplementationDescription($5); $5 = nullptr; } implementation_component_list_optional R_ACCOLADE
      { NSFEndImplementation($2); }
    ;

implementation_component_list_optional
    : %empty
    | implementation_component_list
    ;

implementation_component_list
    : implementation_component_list implementation_component
    | implementation_component
    ;

implementation_component
    : renderstate_list_with_brackets
    | packing_definition_declaration
    | pass
    | requirement_list_with_brackets
    | vs_constantmap_with_brackets
    | ps_constantmap_with_brackets
    | userdefined_classname
    | userdefineddata_block
    ;

userdefined_classname
    : CLASSNAME ASSIGN string_or_quote { NSFSetClassName($3); }
    ;

pass
    : PASS optional_string L_ACCOLADE { NSFBeginPass(); } pass_component_list R_ACCOLADE { NSFEndPass($2); }
    ;

pass_component_list
    : pass_component_list pass_component
    | pass_component
    ;

pass_component
    : renderstate_list_with_brackets
    | vertexshader_program_entry
    | vs_constantmap_with_brackets
    | pixelshader_program_entry
    | ps_constantmap_with_brackets
    | stage_or_sampler
    | userdefineddata_block
    ;

requirement_list_with_brackets
    : REQUIREMENTS L_ACCOLADE { NSFBeginRequirements(); } requirement_list R_ACCOLADE { NSFEndRequirements(); }
    ;

requirement_list
    : requirement_list requirement_entry
    | requirement_entry
    ;

requirement_entry
    : requirement_vsversion
    | requirement_psversion
    | requirement_userdefined
    | requirement_platform
    | requirement_bonesperpartition
    | requirement_usesbinormaltangent
    | requirement_remaining
    ;

requirement_vsversion : VSVERSION ASSIGN N_VERSION { NSFRequireVSVersion($3); } ;
requirement_psversion : PSVERSION ASSIGN N_VERSION { NSFRequirePSVersion($3); } ;
requirement_userdefined : USERVERSION ASSIGN N_VERSION { NSFRequireUserVersion($3); } ;
requirement_platform : PLATFORM ASSIGN requirement_platform_list { NSFRequirePlatform($3); } ;

requirement_platform_list
    : N_STRING OR N_STRING OR N_STRING OR N_STRING
      { $$ = NSFPlatformFlag($1) | NSFPlatformFlag($3) | NSFPlatformFlag($5) | NSFPlatformFlag($7); }
    | N_STRING OR N_STRING OR N_STRING { $$ = NSFPlatformFlag($1) | NSFPlatformFlag($3) | NSFPlatformFlag($5); }
    | N_STRING OR N_STRING { $$ = NSFPlatformFlag($1) | NSFPlatformFlag($3); }
    | N_STRING { $$ = NSFPlatformFlag($1); }
    ;

requirement_bonesperpartition : BONESPERPARTITION ASSIGN N_INT { NSFRequireBones($3); } ;
requirement_usesbinormaltangent : BINORMALTANGENTMETHOD ASSIGN binormaltanget_method { NSFRequireBinormalTangent($3); } ;

binormaltanget_method
    : NBTMETHOD_NONE { $$ = 0; }
    | NBTMETHOD_NI { $$ = 0x1000; }
    | NBTMETHOD_ATI { $$ = 0x3000; }
    | NBTMETHOD_MAX { $$ = NSFDeprecatedBinormalTangent(); }
    ;

requirement_remaining : N_STRING ASSIGN N_BOOL { NSFRequireFlag($1, $3); } ;

renderstate_list_with_brackets
    : RENDERSTATES L_ACCOLADE { NSFBeginRenderStates(); } renderstate_list R_ACCOLADE { NSFEndRenderStates(); }
    ;

renderstate_list
    : renderstate_list renderstate_entry_save_optional
    | renderstate_entry_save_optional
    ;

renderstate_entry_save_optional
    : renderstate_entry_save
    | renderstate_entry { NSFStoreRenderState(false); }
    ;

renderstate_entry_save
    : renderstate_entry SAVE { NSFStoreRenderState(true); }
    ;

renderstate_entry
    : renderstate_bool
    | renderstate_hex
    | renderstate_float
    | renderstate_attribute
    | renderstate_string
    ;

renderstate_bool : N_STRING ASSIGN N_BOOL { NSFRenderStateValue($1, $3 ? 1u : 0u); } ;

renderstate_hex
    : N_STRING ASSIGN N_HEX { NSFRenderStateValue($1, $3); }
    | N_STRING ASSIGN N_INT { NSFRenderStateValue($1, static_cast<uint32_t>($3)); }
    ;

renderstate_float : N_STRING ASSIGN N_FLOAT { NSFRenderStateValue($1, NSFFloatBits($3)); } ;
renderstate_attribute : N_STRING ASSIGN attribute_name { NSFRenderStateAttribute($1, $3); } ;
renderstate_string : N_STRING ASSIGN N_STRING { NSFRenderStateNamed($1, $3); } ;

vertexshader_program_entry
    : vertexshader_program_bracket
    | vertexshader_program
    ;

vertexshader_program
    : vertexshader_program_name N_STRING N_STRING { NSFProgramEntry(false, $2); NSFProgramTarget(false, $3); }
    | vertexshader_program_name N_STRING { NSFProgramEntry(false, $2); }
    | vertexshader_program_name
    ;

vertexshader_program_name
    : VSPROGRAM PATH { NSFProgramFile(false, $2, true); }
    | VSPROGRAM N_STRING { NSFProgramFile(false, $2, true); }
    | VSPROGRAM N_QUOTE { NSFProgramFile(false, $2, true); }
    ;

vertexshader_program_bracket
    : VSPROGRAM L_ACCOLADE PLATFORM ASSIGN requirement_platform_list { NSFSetPlatforms($5); }
      vertexshader_program_bracket_contents_list R_ACCOLADE
    ;

vertexshader_program_bracket_contents_list
    : vertexshader_program_bracket_content
    | vertexshader_program_bracket_content vertexshader_program_bracket_contents_list
    ;

vertexshader_program_bracket_content
    : vertexshader_program_name_only
    | ENTRYPOINT ASSIGN N_STRING { NSFProgramEntry(false, $3); }
    | SHADERTARGET ASSIGN N_STRING { NSFProgramTarget(false, $3); }
    | SOFTWAREVP ASSIGN N_BOOL { NSFProgramSoftwareVP($3); }
    ;

vertexshader_program_name_only
    : PROGRAM ASSIGN PATH { NSFProgramFile(false, $3, false); }
    | PROGRAM ASSIGN N_STRING { NSFProgramFile(false, $3, false); }
    | PROGRAM ASSIGN N_QUOTE { NSFProgramFile(false, $3, false); }
    ;

pixelshader_program_entry
    : pixelshader_program_bracket
    | pixelshader_program
    ;

pixelshader_program
    : pixelshader_program_name N_STRING N_STRING { NSFProgramEntry(true, $2); NSFProgramTarget(true, $3); }
    | pixelshader_program_name N_STRING { NSFProgramEntry(true, $2); }
    | pixelshader_program_name
    ;

pixelshader_program_name
    : PSPROGRAM PATH { NSFProgramFile(true, $2, true); }
    | PSPROGRAM N_STRING { NSFProgramFile(true, $2, true); }
    | PSPROGRAM N_QUOTE { NSFProgramFile(true, $2, true); }
    ;

pixelshader_program_bracket
    : PSPROGRAM L_ACCOLADE PLATFORM ASSIGN requirement_platform_list { NSFSetPlatforms($5); }
      pixelshader_program_bracket_contents_list R_ACCOLADE
    ;

pixelshader_program_bracket_contents_list
    : pixelshader_program_bracket_content
    | pixelshader_program_bracket_content pixelshader_program_bracket_contents_list
    ;

pixelshader_program_bracket_content
    : pixelshader_program_name_only
    | ENTRYPOINT ASSIGN N_STRING { NSFProgramEntry(true, $3); }
    | SHADERTARGET ASSIGN N_STRING { NSFProgramTarget(true, $3); }
    ;

pixelshader_program_name_only
    : PROGRAM ASSIGN PATH { NSFProgramFile(true, $3, false); }
    | PROGRAM ASSIGN N_STRING { NSFProgramFile(true, $3, false); }
    | PROGRAM ASSIGN N_QUOTE { NSFProgramFile(true, $3, false); }
    ;

vs_constantmap_with_brackets
    : VSCONSTANTMAP L_ACCOLADE { NSFBeginConstantMap(false); } constantmap_list R_ACCOLADE { NSFEndConstantMap(); }
    ;

ps_constantmap_with_brackets
    : PSCONSTANTMAP L_ACCOLADE { NSFBeginConstantMap(true); } constantmap_list R_ACCOLADE { NSFEndConstantMap(); }
    ;

constantmap_list
    : constantmap_list constantmap_entry
    | constantmap_entry
    ;

constantmap_entry
    : constantmap_entry_defined
    | constantmap_entry_object
    | constantmap_entry_attribute
    | constantmap_entry_constant
    | constantmap_entry_global
    | constantmap_entry_operator
    | constantmap_platform_block
    ;

constantmap_platform_block
    : L_ACCOLADE { NSFBeginPlatformBlock(); } PLATFORM ASSIGN requirement_platform_list { NSFSetPlatforms($5); }
      constantmap_list R_ACCOLADE { NSFEndPlatformBlock(); }
    ;

constantmap_entry_defined
    : CMDEFINED BONEMATRIX3 N_INT N_INT N_INT { NSFDefinedBones("BoneMatrix3", $3, nullptr, $4, $5, 3, 1); }
    | CMDEFINED BONEMATRIX3 string_or_quote N_INT N_INT { NSFDefinedBones("BoneMatrix3", 0, $3, $4, $5, 3, 1); }
    | CMDEFINED BONEMATRIX4 N_INT N_INT N_INT { NSFDefinedBones("BoneMatrix4", $3, nullptr, $4, $5, 4, 1); }
    | CMDEFINED BONEMATRIX4 string_or_quote N_INT N_INT { NSFDefinedBones("BoneMatrix4", 0, $3, $4, $5, 4, 1); }
    | CMDEFINED SKINBONEMATRIX3 N_INT N_INT N_INT { NSFDefinedBones("SkinBoneMatrix3", $3, nullptr, $4, $5, 3, 0); }
    | CMDEFINED SKINBONEMATRIX3 string_or_quote N_INT N_INT
      { NSFDefinedBones("SkinBoneMatrix3", 0, $3, $4, $5, 3, 0); }
    | CMDEFINED SKINBONEMATRIX4 N_INT N_INT N_INT { NSFDefinedBones("SkinBoneMatrix4", $3, nullptr, $4, $5, 4, 0); }
    | CMDEFINED SKINBONEMATRIX4 string_or_quote N_INT N_INT
      { NSFDefinedBones("SkinBoneMatrix4", 0, $3, $4, $5, 4, 0); }
    | CMDEFINED string_or_quote N_INT N_INT { NSFDefined($2, $3, nullptr, $4); }
    | CMDEFINED string_or_quote string_or_quote N_INT { NSFDefined($2, 0, $3, $4); }
    ;

constantmap_entry_object
    : CMOBJECT N_STRING N_STRING N_INT { NSFObjectEntry($2, $3, $4, nullptr); }
    | CMOBJECT N_STRING N_STRING N_STRING { NSFObjectEntry($2, $3, 0, $4); }
    ;

constantmap_entry_attribute
    : CMATTRIBUTE string_or_quote N_INT N_INT N_INT { NSFAttributeEntry($2, $3, $4, $5); }
    ;

constantmap_entry_constant
    : CMCONSTANT { NSFClearLists(); } string_or_quote N_INT N_INT float_values_list { NSFConstantEntry($3, $4, $5); }
    ;

constantmap_entry_global
    : CMGLOBAL string_or_quote N_INT N_INT { NSFGlobalEntry($2, $3, $4); }
    ;

constantmap_entry_operator
    : CMOPERATOR N_STRING N_INT N_INT N_STRING operator_type N_STRING operator_optional_inverse
      operator_optional_transpose { NSFOperatorEntry($2, $3, $4, $5, $6, $7, $8, $9); }
    ;

operator_type
    : ASTERIK { $$ = 0x10000000; }
    | FORWARDSLASH { $$ = 0x20000000; }
    | PLUS { $$ = 0x30000000; }
    | MINUS { $$ = 0x40000000; }
    ;

operator_optional_inverse
    : %empty { $$ = false; }
    | INVERSE { $$ = true; }
    ;

operator_optional_transpose
    : %empty { $$ = false; }
    | TRANSPOSE { $$ = true; }
    ;

stage_or_sampler
    : stage
    | sampler
    ;

stage
    : STAGE N_INT optional_string L_ACCOLADE { NSFBeginStage($2, true); } stage_entry_list_optional R_ACCOLADE
      { NSFEndStage($3); }
    ;

stage_entry_list_optional
    : %empty
    | stage_entry_list
    ;

stage_entry_list
    : stage_entry_list stage_entry_or_texture
    | stage_entry_or_texture
    ;

stage_entry_or_texture
    : stage_texture
    | stage_textransmatrix
    | stage_entry_save_optional
    ;

stage_entry_save_optional
    : stage_entry_save
    | stage_entry { NSFStoreStageState(false); }
    ;

stage_entry_save
    : stage_entry SAVE { NSFStoreStageState(true); }
    ;

stage_entry
    : stage_color_op
    | stage_color_arg0
    | stage_color_arg1
    | stage_color_arg2
    | stage_alpha_op
    | stage_alpha_arg0
    | stage_alpha_arg1
    | stage_alpha_arg2
    | stage_result_arg
    | stage_constant_deprecated
    | stage_bumpenvmat00
    | stage_bumpenvmat01
    | stage_bumpenvmat10
    | stage_bumpenvmat11
    | stage_bumpenvlscale
    | stage_bumpenvloffset
    | stage_texcoordindex
    | stage_textransflags
    ;

stage_texture
    : TSS_TEXTURE ASSIGN stage_texture_map_zez { NSFStageTextureMap($3); }
    | TSS_TEXTURE ASSIGN stage_texture_map_zez_decal
    | TSS_TEXTURE ASSIGN attribute_name { NSFStageTextureNamed($3); }
    ;

stage_texture_map_zez
    : NTM_BASE { $$ = 0x200000; }
    | NTM_DARK { $$ = 0x300000; }
    | NTM_DETAIL { $$ = 0x400000; }
    | NTM_GLOSS { $$ = 0x500000; }
    | NTM_GLOW { $$ = 0x600000; }
    | NTM_BUMP { $$ = 0x700000; }
    ;

stage_texture_map_zez_decal
    : NTM_DECAL N_INT { NSFStageTextureDecal($2); }
    ;

stage_color_op : TSS_COLOROP ASSIGN stage_texture_operation { NSFPendState(0, $3); } ;
stage_color_arg0 : TSS_COLORARG0 ASSIGN stage_texture_argument { NSFPendState(1, $3); } ;
stage_color_arg1 : TSS_COLORARG1 ASSIGN stage_texture_argument { NSFPendState(2, $3); } ;
stage_color_arg2 : TSS_COLORARG2 ASSIGN stage_texture_argument { NSFPendState(3, $3); } ;
stage_alpha_op : TSS_ALPHAOP ASSIGN stage_texture_operation { NSFPendState(4, $3); } ;
stage_alpha_arg0 : TSS_ALPHAARG0 ASSIGN stage_texture_argument { NSFPendState(5, $3); } ;
stage_alpha_arg1 : TSS_ALPHAARG1 ASSIGN stage_texture_argument { NSFPendState(6, $3); } ;
stage_alpha_arg2 : TSS_ALPHAARG2 ASSIGN stage_texture_argument { NSFPendState(7, $3); } ;
stage_result_arg : TSS_RESULTARG ASSIGN stage_texture_argument { NSFPendState(8, $3); } ;

stage_texture_operation
    : TOP_DISABLE { $$ = 0; }
    | TOP_SELECTARG1 { $$ = 1; }
    | TOP_SELECTARG2 { $$ = 2; }
    | TOP_MODULATE { $$ = 3; }
    | TOP_MODULATE2X { $$ = 4; }
    | TOP_MODULATE4X { $$ = 5; }
    | TOP_ADD { $$ = 6; }
    | TOP_ADDSIGNED { $$ = 7; }
    | TOP_ADDSIGNED2X { $$ = 8; }
    | TOP_SUBTRACT { $$ = 9; }
    | TOP_ADDSMOOTH { $$ = 10; }
    | TOP_BLENDDIFFUSEALPHA { $$ = 11; }
    | TOP_BLENDTEXTUREALPHA { $$ = 12; }
    | TOP_BLENDFACTORALPHA { $$ = 13; }
    | TOP_BLENDTEXTUREALPHAPM { $$ = 14; }
    | TOP_BLENDCURRENTALPHA { $$ = 15; }
    | TOP_PREMODULATE { $$ = 16; }
    | TOP_MODULATEALPHA_ADDCOLOR { $$ = 17; }
    | TOP_MODULATECOLOR_ADDALPHA { $$ = 18; }
    | TOP_MODULATEINVALPHA_ADDCOLOR { $$ = 19; }
    | TOP_MODULATEINVCOLOR_ADDALPHA { $$ = 20; }
    | TOP_BUMPENVMAP { $$ = 21; }
    | TOP_BUMPENVMAPLUMINANCE { $$ = 22; }
    | TOP_DOTPRODUCT3 { $$ = 23; }
    | TOP_MULTIPLYADD { $$ = 24; }
    | TOP_LERP { $$ = 25; }
    ;

stage_texture_argument
    : TA_CURRENT stage_texture_argument_modifiers_optional { $$ = 0 | $2; }
    | TA_DIFFUSE stage_texture_argument_modifiers_optional { $$ = 1 | $2; }
    | TA_SELECTMASK stage_texture_argument_modifiers_optional { $$ = 2 | $2; }
    | TA_SPECULAR stage_texture_argument_modifiers_optional { $$ = 3 | $2; }
    | TA_TEMP stage_texture_argument_modifiers_optional { $$ = 4 | $2; }
    | TA_TEXTURE stage_texture_argument_modifiers_optional { $$ = 5 | $2; }
    | TA_TFACTOR stage_texture_argument_modifiers_optional { $$ = 6 | $2; }
    ;

stage_texture_argument_modifiers_optional
    : %empty { $$ = 0; }
    | stage_texture_argument_modifier { $$ = $1; }
    ;

stage_texture_argument_modifier
    : TA_ALPHAREPLICATE TA_COMPLEMENT { $$ = 0xC0000000; }
    | TA_COMPLEMENT TA_ALPHAREPLICATE { $$ = 0xC0000000; }
    | TA_ALPHAREPLICATE { $$ = 0x40000000; }
    | TA_COMPLEMENT { $$ = 0x80000000; }
    ;

stage_constant_deprecated : TSS_CONSTANT_DEPRECATED ASSIGN N_HEX { NSFDeprecatedStageConstant(); } ;

stage_bumpenvmat00
    : TSS_BUMPENVMAT00 ASSIGN N_FLOAT { NSFPendState(9, NSFFloatBits($3)); }
    | TSS_BUMPENVMAT00 ASSIGN attribute_name { NSFNoPendingState($3); }
    ;
stage_bumpenvmat01
    : TSS_BUMPENVMAT01 ASSIGN N_FLOAT { NSFPendState(10, NSFFloatBits($3)); }
    | TSS_BUMPENVMAT01 ASSIGN attribute_name { NSFNoPendingState($3); }
    ;
stage_bumpenvmat10
    : TSS_BUMPENVMAT10 ASSIGN N_FLOAT { NSFPendState(11, NSFFloatBits($3)); }
    | TSS_BUMPENVMAT10 ASSIGN attribute_name { NSFNoPendingState($3); }
    ;
stage_bumpenvmat11
    : TSS_BUMPENVMAT11 ASSIGN N_FLOAT { NSFPendState(12, NSFFloatBits($3)); }
    | TSS_BUMPENVMAT11 ASSIGN attribute_name { NSFNoPendingState($3); }
    ;
stage_bumpenvlscale
    : TSS_BUMPENVLSCALE ASSIGN N_FLOAT { NSFPendState(13, NSFFloatBits($3)); }
    | TSS_BUMPENVLSCALE ASSIGN attribute_name { NSFNoPendingState($3); }
    ;
stage_bumpenvloffset
    : TSS_BUMPENVLOFFSET ASSIGN N_FLOAT { NSFPendState(14, NSFFloatBits($3)); }
    | TSS_BUMPENVLOFFSET ASSIGN attribute_name { NSFNoPendingState($3); }
    ;

stage_texcoordindex
    : TSS_TEXCOORDINDEX ASSIGN stage_texcoordindex_flags N_INT { NSFPendState(15, $3 | static_cast<uint32_t>($4)); }
    | TSS_TEXCOORDINDEX ASSIGN stage_texcoordindex_flags USEMAPINDEX { NSFTexCoordUseMapIndex($3); }
    ;

stage_texcoordindex_flags
    : %empty { $$ = 0; }
    | TCI_PASSTHRU { $$ = 0; }
    | TCI_CAMERASPACENORMAL { $$ = 0x10000000; }
    | TCI_CAMERASPACEPOSITION { $$ = 0x20000000; }
    | TCI_CAMERASPACEREFLECT { $$ = 0x30000000; }
    | TCI_SPHEREMAP { $$ = 0x40000000; }
    ;

stage_textransflags
    : TSS_TEXTURETRANSFORMFLAGS ASSIGN stage_texturetransformflags_count stage_texturetransformflags_optional_projection
      { NSFTransformFlags($3 | $4); }
    | TSS_TEXTURETRANSFORMFLAGS ASSIGN TTFF_PROJECTED { NSFTransformFlags(0x100); }
    | TSS_TEXTURETRANSFORMFLAGS ASSIGN TTFF_DISABLE { NSFTransformFlags(0); }
    ;

stage_texturetransformflags_count
    : TTFF_COUNT1 { $$ = 1; }
    | TTFF_COUNT2 { $$ = 2; }
    | TTFF_COUNT3 { $$ = 3; }
    | TTFF_COUNT4 { $$ = 4; }
    ;

stage_texturetransformflags_optional_projection
    : %empty { $$ = 0; }
    | TTFF_PROJECTED { $$ = 0x100; }
    ;

stage_textransmatrix
    : TSS_TEXTRANSMATRIX ASSIGN stage_textransmatrix_assignment
    ;

stage_textransmatrix_assignment
    : TTSRC_GLOBAL stage_textransmatrix_option N_STRING { NSFTransformGlobal($2, $3); }
    | TTSRC_CONSTANT { NSFClearLists(); } stage_textransmatrix_option float_values_16 { NSFTransformConstant($3); }
    ;

stage_textransmatrix_option
    : %empty { $$ = 0; }
    | TT_WORLD_PARALLEL { $$ = 1; }
    | TT_WORLD_PERSPECTIVE { $$ = 2; }
    | TT_WORLD_SPHERE_MAP { $$ = 3; }
    | TT_CAMERA_SPHERE_MAP { $$ = 4; }
    | TT_SPECULAR_CUBE_MAP { $$ = 5; }
    | TT_DIFFUSE_CUBE_MAP { $$ = 6; }
    ;

sampler
    : SAMPLER N_INT optional_string L_ACCOLADE { NSFBeginStage($2, false); } sampler_entry_list_optional R_ACCOLADE
      { NSFEndStage($3); }
    ;

sampler_entry_list_optional
    : %empty
    | sampler_entry_list
    ;

sampler_entry_list
    : sampler_entry_list sampler_entry_save_optional
    | sampler_entry_save_optional
    ;

sampler_entry_save_optional
    : sampler_entry_save
    | sampler_entry { NSFStoreSamplerState(false); }
    | stage_texture
    ;

sampler_entry_save
    : sampler_entry SAVE { NSFStoreSamplerState(true); }
    ;

sampler_entry
    : sampler_addressu
    | sampler_addressv
    | sampler_addressw
    | sampler_bordercolor
    | sampler_magfilter
    | sampler_minfilter
    | sampler_mipfilter
    | sampler_mipmaplodbias
    | sampler_maxmiplevel
    | sampler_maxanisotropy
    | sampler_srgbtexture
    | sampler_elementindex
    | sampler_dmapoffset
    | sampler_alphakill_deprecated
    | sampler_colorkeyop_deprecated
    | sampler_colorsign_deprecated
    | sampler_colorkeycolor_deprecated
    ;

sampler_addressu : TSAMP_ADDRESSU ASSIGN sampler_texture_address { NSFSamplerChoice(0, $3, "TSAMP_ADDRESSU"); } ;
sampler_addressv : TSAMP_ADDRESSV ASSIGN sampler_texture_address { NSFSamplerChoice(1, $3, "TSAMP_ADDRESSV"); } ;
sampler_addressw : TSAMP_ADDRESSW ASSIGN sampler_texture_address { NSFSamplerAddressW($3); } ;

sampler_bordercolor
    : TSAMP_BORDERCOLOR ASSIGN N_HEX { NSFPendState(3, $3); }
    | TSAMP_BORDERCOLOR ASSIGN attribute_name { NSFNoPendingState($3); }
    ;

sampler_magfilter : TSAMP_MAGFILTER ASSIGN sampler_texture_filter { NSFSamplerChoice(4, $3, "TSAMP_MAGFILTER"); } ;
sampler_minfilter : TSAMP_MINFILTER ASSIGN sampler_texture_filter { NSFSamplerChoice(5, $3, "TSAMP_MINFILTER"); } ;
sampler_mipfilter : TSAMP_MIPFILTER ASSIGN sampler_texture_filter { NSFSamplerChoice(6, $3, "TSAMP_MIPFILTER"); } ;

sampler_mipmaplodbias
    : TSAMP_MIPMAPLODBIAS ASSIGN N_INT { NSFPendState(7, static_cast<uint32_t>($3)); }
    | TSAMP_MIPMAPLODBIAS ASSIGN attribute_name { NSFNoPendingState($3); }
    ;
sampler_maxmiplevel
    : TSAMP_MAXMIPLEVEL ASSIGN N_INT { NSFPendState(8, static_cast<uint32_t>($3)); }
    | TSAMP_MAXMIPLEVEL ASSIGN attribute_name { NSFNoPendingState($3); }
    ;
sampler_maxanisotropy
    : TSAMP_MAXANISOTROPY ASSIGN N_INT { NSFPendState(9, static_cast<uint32_t>($3)); }
    | TSAMP_MAXANISOTROPY ASSIGN attribute_name { NSFNoPendingState($3); }
    ;
sampler_srgbtexture
    : TSAMP_SRGBTEXTURE ASSIGN N_INT { NSFPendState(10, static_cast<uint32_t>($3)); }
    | TSAMP_SRGBTEXTURE ASSIGN attribute_name { NSFNoPendingState($3); }
    ;
sampler_elementindex
    : TSAMP_ELEMENTINDEX ASSIGN N_INT { NSFPendState(11, static_cast<uint32_t>($3)); }
    | TSAMP_ELEMENTINDEX ASSIGN attribute_name { NSFNoPendingState($3); }
    ;
sampler_dmapoffset
    : TSAMP_DMAPOFFSET ASSIGN N_INT { NSFPendState(12, static_cast<uint32_t>($3)); }
    | TSAMP_DMAPOFFSET ASSIGN attribute_name { NSFNoPendingState($3); }
    ;

sampler_alphakill_deprecated
    : TSAMP_ALPHAKILL_DEPRECATED ASSIGN sampler_texture_alphakill { NSFDeprecatedSampler("TSAMP_ALPHAKILL"); }
    | TSAMP_ALPHAKILL_DEPRECATED ASSIGN attribute_name
      { NSFFreeText($3); NSFDeprecatedSampler("TSAMP_ALPHAKILL"); }
    ;
sampler_colorkeyop_deprecated
    : TSAMP_COLORKEYOP_DEPRECATED ASSIGN sampler_texture_colorkeyop { NSFDeprecatedSampler("TSAMP_COLORKEYOP"); }
    ;
sampler_colorsign_deprecated
    : TSAMP_COLORSIGN_DEPRECATED ASSIGN N_STRING { NSFFreeText($3); NSFDeprecatedSampler("TSAMP_COLORSIGN"); }
    | TSAMP_COLORSIGN_DEPRECATED ASSIGN '0' { NSFDeprecatedSampler("TSAMP_COLORSIGN"); }
    ;
sampler_colorkeycolor_deprecated
    : TSAMP_COLORKEYCOLOR_DEPRECATED ASSIGN N_HEX { NSFDeprecatedSampler("TSAMP_COLORKEYCOLOR"); }
    | TSAMP_COLORKEYCOLOR_DEPRECATED ASSIGN attribute_name
      { NSFFreeText($3); NSFDeprecatedSampler("TSAMP_COLORKEYCOLOR"); }
    ;

sampler_texture_address
    : TADDR_WRAP { $$ = 0; }
    | TADDR_MIRROR { $$ = 1; }
    | TADDR_CLAMP { $$ = 2; }
    | TADDR_BORDER { $$ = 3; }
    | TADDR_MIRRORONCE { $$ = 4; }
    | TADDR_CLAMPTOEDGE_DEPRECATED { $$ = 0x7FFFFFFF; }
    | USEMAPVALUE { $$ = NSFUseMapValue(); }
    ;

sampler_texture_filter
    : TEXF_NONE { $$ = 0; }
    | TEXF_POINT { $$ = 1; }
    | TEXF_LINEAR { $$ = 2; }
    | TEXF_ANISOTROPIC { $$ = 3; }
    | TEXF_PYRAMIDALQUAD { $$ = 4; }
    | TEXF_GAUSSIANQUAD { $$ = 5; }
    | TEXF_QUINCUNX_DEPRECATED { $$ = 0x7FFFFFFF; }
    | TEXF_FLATCUBIC_DEPRECATED { $$ = 0x7FFFFFFF; }
    | TEXF_GAUSSIANCUBIC_DEPRECATED { $$ = 0x7FFFFFFF; }
    | TEXF_MAX_DEPRECATED { $$ = 0x7FFFFFFF; }
    | USEMAPVALUE { $$ = NSFUseMapValue(); }
    ;

sampler_texture_alphakill
    : TAK_DISABLE_DEPRECATED
    | TAK_ENABLE_DEPRECATED
    ;

sampler_texture_colorkeyop
    : TCKOP_DISABLE_DEPRECATED
    | TCKOP_ALPHA_DEPRECATED
    | TCKOP_RGBA_DEPRECATED
    | TCKOP_KILL_DEPRECATED
    ;

userdefineddata_block
    : USERDEFINEDDATA N_STRING L_ACCOLADE { NSFBeginUserData($2); } userdefineddata_list R_ACCOLADE
      { NSFEndUserData($2); }
    ;

userdefineddata_list
    : userdefineddata
    | userdefineddata userdefineddata_list
    ;

userdefineddata
    : string_or_quote ASSIGN N_INT { NSFUserDataInt($1, $3); }
    | string_or_quote ASSIGN N_BOOL { NSFUserDataBool($1, $3); }
    | string_or_quote ASSIGN float_values_list { NSFUserDataFloats($1); }
    | string_or_quote ASSIGN string_or_quote { NSFUserDataText($1, $3); }
    ;

%%

void nsferror(const char* pcMessage)
{
    // The driver's own text for a stack that cannot grow any more.
    if (strcmp(pcMessage, "memory exhausted") == 0) {
        ReportParseError("parser stack overflow");
        NSFNoteStackOverflow();
        return;
    }
    ReportParseError(pcMessage);
    NSFNoteSyntaxError();
}
