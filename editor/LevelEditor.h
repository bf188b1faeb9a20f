#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/HexGrid.h"
#include "editor/EditSession.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace bh {

class GameObject;
class SpriteRenderer;
class UiElement;
class UiImage;
class UiText;

/// The level editor's screen: paints cell codes into the draft where the pointer
/// touches the board, shows the board as it will sit when the level starts, and runs
/// the buttons (save, check, play, undo, redo, the mode and the limit).
class LevelEditor : public Component {
 public:
  std::shared_ptr<EditSession> session;
  /// The board as the level places it: the board object and its container.
  Ref<GameObject> board;
  Ref<GameObject> container;
  /// The line where the bottom border catches balls: it moves with the board, so it
  /// stays where it stands for the board at its seat.
  Ref<GameObject> borderLine;
  /// What a cell of each code shows, index 0 to 9 (0: an empty cell's mark).
  std::vector<Sprite> codeSprites;
  std::string sortingLayer = "Ball";
  HexGrid::Spacing spacing{0.98f, 0.8484f, 0.98f};
  /// The board's home height, where a round board rests and below which a classic one
  /// never goes, and its x in round mode.
  float boundTop = -16.3f;
  float roundBoardX = -0.2450001f;
  /// A classic board rises until its lowest ball is here.
  float boundOver = -2;
  /// A ball whose lower edge starts below this cannot be played.
  float bottomBorderTop = -10.7f;
  float ballSize = 0.98f;
  /// Rows one scroll moves the view.
  int32_t scrollStep = 4;
  /// The level checker; empty when none was found.
  std::string checkerPath;
  /// The scene a try of the level plays in.
  int32_t playScene = 2;
  /// The web page's address that a shared link of the level opens.
  std::string sharePage;

  Ref<UiText> txtTitle, txtMode, txtLimit, txtMessage, txtCheck;
  /// The check's progress bar: its fill, whose width grows to fillWidth.
  Ref<UiElement> checkFill;
  float fillWidth = 0;
  /// The palette's tile of each code and the ring that marks the chosen one.
  std::vector<Ref<UiElement>> paletteTiles;
  Ref<UiElement> paletteMarker;

  void start() override;
  void update() override;

  void tapSave();
  void tapCheck();
  void tapPlay();
  /// Makes the draft a link that plays it in the web page, copies it and shows it.
  void tapShare();
  void tapUndo();
  void tapRedo();
  /// Switches between the classic and the round mode.
  void tapMode();
  void tapLimitUp();
  void tapLimitDown();
  /// Takes the limit the last check suggests.
  void tapUseSuggestion();
  void tapScrollUp();
  void tapScrollDown();
  /// The code painting puts in a cell from now on (0 clears).
  void selectCode(int32_t code);

  /// Paints one cell of the table as an edit of its own; false when nothing changed.
  bool paint(Vec2i cell, int32_t code);
  /// The table cell under a world point, if one the mode places is near enough.
  std::optional<Vec2i> cellAt(Vec2 world) const;
  /// Where a table cell's ball sits in the world, as the view shows it now; none for a
  /// cell the mode does not place.
  std::optional<Vec2> cellWorld(Vec2i cell) const;
  /// Why the loader would build no board from the draft; empty when it would.
  std::string problem() const;
  /// The board object's height as the view shows it now (the seat plus the scroll).
  float boardY() const;

  /// Largest shot limit the field takes.
  static constexpr int32_t kMaxLimit = 999;

 private:
  /// The grid of the mode: the table's cells are a window of it in round mode.
  HexGrid grid() const;
  Vec2i gridCell(Vec2i tableCell) const;
  std::optional<Vec2i> tableCell(Vec2i gridCell) const;
  void buildCells();
  void refresh();
  void seatBoard();
  float restingY() const;
  void edit(const std::function<void(LevelDraft&)>& change);
  void changed();
  void paintUnderPointer();
  /// A press off the buttons starts a stroke: the primary button paints, the secondary clears.
  void beginStroke();
  void endStroke();
  bool pointerOverUi() const;
  void showCheck();

  std::vector<std::vector<Ref<SpriteRenderer>>> cells_;
  GAME_MODE builtMode_ = GAME_CLASSIC;
  bool stroke_ = false;
  PointerButton strokeButton_ = PointerButton::Primary;
  LevelDraft beforeStroke_;
};

}  // namespace bh
