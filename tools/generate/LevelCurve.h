#pragma once
#include <cstdint>

#include "tools/generate/LevelDesign.h"

namespace bh::generate {

/// How hard a level should be, 0 to 1: rising over the 150 levels, in chapters of ten
/// that open with a breather and close with a harder one.
double difficulty(int32_t level);

/// The brief of a level; each attempt varies the family, the size and the seed.
DesignBrief briefFor(int32_t level, int32_t attempt);

/// The LIMIT for a level whose bot median is the given shots: generous early, tight late,
/// never fewer than 3 over the median.
int32_t limitFor(int32_t level, int32_t medianShots);

/// Shots the bot's median game of the level should take, and the band around it in which
/// a layout is kept.
int32_t aimedShots(int32_t level);
int32_t mostShots(int32_t level);
int32_t fewestShots(int32_t level);

}  // namespace bh::generate
