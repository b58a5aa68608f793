#pragma once
// The schema files of the cut-scenes' tables as the game's data files carry them: the poly-movie table (one movie:
// its stage, colour, length and light, then its ten key lists) and the event-direction table (a direction's id and
// the names of up to 16 movie files, 36 bytes each). The sample folder's writer writes them beside its movies; the
// cut-scene tests and their fuzz host write them into their scratch folders.

namespace sample_polygon_movie {

inline constexpr const char* MOVIE_SCHEMA =
    "ary\tu8\t36\tstage\n"
    "ary\ts8\t4\tcolour\n"
    "ind\tf32\tlength\n"
    "ary\tf32\t3\tlight\n"
    "ary\tu8\t4\tunused\n"
    "list_begin\tRvPMCameraKeyTbl\nmmb\tf32\ttime\nmma\tu8\t36\tname\nlist_end\n"
    "list_begin\tRvPMMsgKeyTbl\nmmb\tf32\ttime\nmmb\ts32\tunused\nmma\tu8\t260\ttext\n"
    "mmb\tf32\tseconds\nmma\tu8\t512\trest\nlist_end\n"
    "list_begin\tRvPMBGMKeyTbl\nmmb\tf32\tstart\nmmb\tf32\tend\nmmb\ts32\tid\n"
    "mmb\tf32\tin\nmmb\tf32\tout\nmmb\tf32\tvolume\nlist_end\n"
    "list_begin\tRvPMSEKeyTbl\nmmb\tf32\ttime\nmmb\ts32\tid\nmmb\tf32\tvolume\nlist_end\n"
    "list_begin\tRvPMEffectKeyTbl\nmmb\tf32\tstart\nmmb\tf32\tend\nmma\tu8\t36\tfile\n"
    "mma\tu8\t36\ttarget\nmmb\tf32\tout\nmmb\tf32\tscale\nlist_end\n"
    "list_begin\tRvPMFadeKeyTbl\nmmb\tf32\ttime\nmma\tu8\t4\tmode\nmmb\tf32\tseconds\nlist_end\n"
    "list_begin\tRvPMGouraudKeyTbl\nmma\tf32\t9\tvalues\nlist_end\n"
    "list_begin\tRvPMFogKeyTbl\nmmb\tf32\ttime\nmma\tu8\t4\tcolour\nmma\tf32\t3\tvalues\nlist_end\n"
    "list_begin\tRvPMScalingHelperTbl\nmma\tu8\t36\tname\nmmb\tf32\tscale\nlist_end\n"
    "list_begin\tRvPMAttachCharacterTbl\nmma\tu8\t36\tnode\nmma\tu8\t68\tpath\n"
    "mmb\tf32\tscale\nmmb\ts32\tmotion\nlist_end\n";
inline constexpr const char* DIRECTION_SCHEMA = "ind\ts32\tid\nary\tu8\t576\tnames\n";

} // namespace sample_polygon_movie
