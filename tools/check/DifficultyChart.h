#pragma once
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "tools/check/LevelReport.h"

namespace bh::check {

/// The difficulty curve, one column per level of the first run, in order: a bar as high
/// as the share of the LIMIT the median game uses (blue for classic levels, orange for
/// round ones), a purple stroke at the share of the wins that earned three stars and a
/// green dot at the win rate. Each later run (a weaker player) is a step per chapter of
/// ten at its win rate: dark red for the greedy player, grey for the others. Grid lines
/// mark quarters; ticks mark every tenth level, longer every fiftieth.
Image drawDifficultyChart(const std::vector<PlayerRun>& runs);

/// Draws the chart and writes it as PNG; false with the reason in error.
bool writeDifficultyChart(const std::vector<PlayerRun>& runs, const std::string& pngPath, std::string* error);

}  // namespace bh::check
