#pragma once
#include <cstdint>
#include <vector>

#include "tools/generate/LevelDesign.h"

namespace bh::generate {

/// How hard a level should be, 0 to 1: chapters of ten that climb in a saw-tooth (harder,
/// harder, a rest, ...) to a boss at every tenth level, each chapter above the last.
double difficulty(int32_t level);

/// Where a level stands in its chapter.
enum class ChapterPlace { Step, Climb, Rest, Boss };
ChapterPlace chapterPlace(int32_t level);

/// The brief of a level: the first chapter teaches one idea a level, the rest follow the
/// curve through the shape library. Each attempt varies the seed, later ones the form.
DesignBrief briefFor(int32_t level, int32_t attempt);

/// The LIMIT for a level from the shots of the bot's games on the tuning seeds: the
/// hard games covered, and the brief's spare shots on top.
int32_t limitFor(const DesignBrief& brief, std::vector<int32_t> shots);

/// The most of the bot's wins that may earn three stars: three stars take good play, and
/// better play the further on the level is.
double threeStarShare(int32_t level);

/// Shots the bot's median game should take, and the band around it in which a layout is kept.
int32_t fewestShots(int32_t level);
int32_t mostShots(int32_t level);

}  // namespace bh::generate
