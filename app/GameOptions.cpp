/*
 * Turns the command line into a GameOptions, and that into a render back end and a logical screen
 * size. Parsing writes over the defaults the caller left in out, so an absent flag keeps its
 * default. The screenshot path alone decides between a window and an offscreen surface; the same
 * width and height serve both and give the scenes their shape.
 */
#include "app/GameOptions.h"

#include <limits>

#include "content/EditorScene.h"
#include "content/UiParts.h"
#include "platform/app/CommandLine.h"
#include "platform/render/Camera.h"

namespace bh {

namespace {
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();
}  // namespace

bool parseGameOptions(std::vector<std::string> args, GameOptions* out, std::string* error) {
  CommandLine line(std::move(args));
  while (line.next()) {
    const std::string& a = line.current();
    if (a == "-h" || a == "--help") {
      // Help wins at once: later flags go unread and the checks after the loop do not run.
      out->help = true;
      return true;
    }
    if (a == "--level") line.integer(1, kMaxInt, &out->level);
    else if (a == "--edit") line.integer(1, content::kLastEditableLevel, &out->edit);
    else if (a == "--frames") line.integer(1, kMaxInt, &out->frames);
    else if (a == "--width") line.integer(90, 1000000, &out->window.width);
    else if (a == "--height") line.integer(160, 1000000, &out->window.height);
    else if (a == "--seed") line.integer(0, std::numeric_limits<uint32_t>::max(), &out->seed);
    else if (a == "--assets") line.text(&out->assets);
    else if (a == "--store") line.text(&out->store);
    else if (a == "--screenshot") line.text(&out->screenshot);
    else if (a == "--play-code") line.text(&out->playCode);
    else if (a == "--frame-stats") out->frameStats = true;
    else line.unknown();
  }
  *error = line.error();
  // Each mode counts as 0 or 1: --edit 3 with --level 2 gives 1 + 1 + 0 = 2, which is refused. An
  // error already found is kept, not replaced.
  if (error->empty() && (out->edit > 0) + (out->level > 0) + !out->playCode.empty() > 1)
    *error = "--edit, --level and --play-code cannot go together";
  return error->empty();
}

std::unique_ptr<RenderBackend> makeGameBackend(const GameOptions& o, std::string* error) {
  FontFiles fonts = content::gameFonts(o.assets);
  if (o.screenshot.empty()) {
    WindowOptions window = o.window;
    window.fonts = std::move(fonts);
    return makeWindowBackend(window, error);
  }
  return makeOffscreenBackend(o.window.width, o.window.height, error, std::move(fonts));
}

Vec2 gameScreenSize(const GameOptions& o) {
  return fillingScreen({static_cast<float>(o.window.width), static_cast<float>(o.window.height)});
}

}  // namespace bh
