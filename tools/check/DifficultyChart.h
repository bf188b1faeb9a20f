#pragma once
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "tools/check/LevelReport.h"

namespace bh::check {

/// The difficulty curve, one column per level in order: a bar as high as the share of the
/// LIMIT the bot's median game leaves (blue for classic levels, orange for round ones)
/// and a green dot at the win rate. Grid lines mark quarters; ticks mark every tenth
/// level, longer every fiftieth.
Image drawDifficultyChart(const std::vector<LevelSummary>& levels);

/// Draws the chart and writes it as PNG; false with the reason in error.
bool writeDifficultyChart(const std::vector<LevelSummary>& levels, const std::string& pngPath, std::string* error);

}  // namespace bh::check
