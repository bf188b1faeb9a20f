#pragma once
#include "platform/render/Image.h"

namespace bh::content {

/// The faint ring that marks an empty cell of the edited board, px × px.
Image drawEmptyCell(int px);
/// A ball of five wedges, one a colour, with a white question mark: a cell whose colour
/// is drawn at random when the level loads.
Image drawRandomBall(int px);
/// The rubber of the palette: a pink eraser on a pale tile, px × px.
Image drawRubber(int px);
/// The ring around the palette's chosen tile, px × px.
Image drawPaletteRing(int px);
/// A dark translucent panel with a light top edge, w × h.
Image drawEditorPanel(int w, int h);
/// A plain rounded bar, w × h (the check's progress: its track and its fill).
Image drawBar(int w, int h, Color colour);
/// A dashed red line, w × h: where the bottom border catches the balls.
Image drawBorderLine(int w, int h);

}  // namespace bh::content
