#pragma once
// The schema file of the poly-movie table (KvPolyMoviePlayer::SCHEMA_PATH), as the game's data files carry it, for
// the cut-scene tests and the cut-scene fuzz host.

#include "client/sample/SamplePolygonMovie.h"

namespace talveri::test {

inline constexpr const char* POLY_MOVIE_SCHEMA = sample_polygon_movie::MOVIE_SCHEMA;

} // namespace talveri::test
