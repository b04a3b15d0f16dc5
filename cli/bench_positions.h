// The fixed positions that bench searches and evalbench scores: openings,
// middle games with tactics, and endings, so that every scorer has its share.
#pragma once

#include <cstddef>

extern const char* const BENCH_POSITIONS[];
extern const std::size_t BENCH_POSITION_COUNT;
