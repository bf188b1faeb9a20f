/*
 * Plays the game from a script and reports its state as JSON. The constructor builds an engine
 * from the options and installs the game in it. After that runScript reads lines and hands each to
 * command, which checks the arguments and either acts itself or calls the method for that verb.
 * Commands let time pass through step, in frames of one fixed length. Failures come back as false
 * with a message, and the first one ends the script. The dump is put together by helpers that
 * share one JSON writer, so the order of their calls is the order of the output.
 */
#include "sim/Simulator.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "ads/AdmobManager.h"
#include "board/Ball.h"
#include "board/Box.h"
#include "board/LockLevelRounded.h"
#include "board/MatrixCore.h"
#include "content/EditorScene.h"
#include "content/GameContent.h"
#include "content/StoreLinks.h"
#include "content/UiParts.h"
#include "editor/LevelCheck.h"
#include "level/Compliment.h"
#include "level/Dragon.h"
#include "level/DragonUIBaby.h"
#include "level/GameController.h"
#include "level/IntroGame.h"
#include "level/StarChallenge.h"
#include "map/MapController.h"
#include "map/MenuManager.h"
#include "platform/ads/PrimaryAdSdk.h"
#include "platform/app/App.h"
#include "platform/app/ChildProcess.h"
#include "platform/app/CommandLine.h"
#include "platform/app/EngineFactory.h"
#include "platform/app/RecordingApplication.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "shooter/DrawLine.h"
#include "shooter/Gunn.h"
#include "shooter/ShopDragonController.h"
#include "sim/DrawnObjects.h"
#include "sim/EditorDump.h"
#include "sim/Json.h"
#include "sim/MapDump.h"
#include "sim/PanelDump.h"
#include "sim/StoreDump.h"

namespace bh::sim {

namespace {

// An empty path means the same as ":memory:": the run starts with a fresh store and leaves nothing
// on disk.
std::unique_ptr<Store> openStore(const std::string& where) {
  if (where.empty() || where == ":memory:") return std::make_unique<MemoryStore>();
  return openSqliteStore(where);
}

// Frame counts are passed on as int, so this is the most that a single command may ask for.
constexpr int64_t kMaxFrames = std::numeric_limits<int32_t>::max();
// Whole seconds whose frames still fit kMaxFrames.
const double kMaxSeconds = std::floor(static_cast<double>(kMaxFrames) * Simulator::kFrame);

std::optional<double> readSeconds(const std::string& s) { return readDecimal(s, 0, kMaxSeconds); }

std::string secondsRange() { return "from 0 to " + std::to_string(static_cast<int64_t>(kMaxSeconds)); }

// Always returns false, so a caller can set the message and fail in a single return statement.
bool refuse(std::string* error, std::string why) {
  *error = std::move(why);
  return false;
}

// A script line longer than any command: past it the input is no script (a device, a
// binary file), and reading on would only fill memory.
constexpr size_t kMaxScriptLine = 4096;
// How much of a script's word a message repeats.
constexpr size_t kMaxEcho = 60;

// The word in quotes, cut short when long, so that a message stays one readable line.
std::string quoted(const std::string& word) {
  // A word of 60 characters is repeated whole; one of 75 shows its first 60, then dots and "(75
  // characters)".
  if (word.size() <= kMaxEcho) return "'" + word + "'";
  return "'" + word.substr(0, kMaxEcho) + "...' (" + std::to_string(word.size()) + " characters)";
}

// End means that nothing was left to read; an empty line in the middle of a script is a Line with
// no text.
enum class LineRead { Line, End, TooLong };

// One line without its line feed, at most kMaxScriptLine characters.
LineRead readLine(std::istream& in, std::string* line) {
  line->clear();
  for (char c; in.get(c);) {
    if (c == '\n') return LineRead::Line;
    // Tested only after the line feed check, so exactly 4096 characters followed by a line feed
    // still pass and the 4097th character is what fails. The rest of a too long line stays unread,
    // so the caller has to stop there.
    if (line->size() == kMaxScriptLine) return LineRead::TooLong;
    line->push_back(c);
  }
  // A last line without a line feed still counts as a line.
  return line->empty() ? LineRead::End : LineRead::Line;
}

// An integer when the text is written as one, else a float; either must fit what a store keeps.
bool storeValue(Store& store, const std::string& key, const std::string& text, std::string* error) {
  // The spelling picks the type: "5" is stored as an integer, "5.0" and "1e3" go the float way.
  // Digits alone never fall back to float, so 3000000000 is refused as out of range and not stored
  // rounded.
  if (text.find_first_not_of("-0123456789") == std::string::npos) {
    std::optional<int64_t> n =
        readInteger(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (!n)
      return refuse(error, "store: expects a number: an integer from -2147483648 to 2147483647, not " +
                               quoted(text));
    store.setInt(key, static_cast<int32_t>(*n));
  } else {
    // The range is checked as a double before the cast, because converting a double beyond float's
    // range to float is undefined.
    constexpr double kMaxFloat = std::numeric_limits<float>::max();
    std::optional<double> f = readDecimal(text, -kMaxFloat, kMaxFloat);
    if (!f)
      return refuse(error, "store: expects a number: an integer, or a float within 3.4e38, not " + quoted(text));
    store.setFloat(key, static_cast<float>(*f));
  }
  // Flushed for each command, so the value does not wait for a later flush by the game.
  store.flush();
  return true;
}

// Without a board the array is still written, empty. Only cells that hold a ball get an entry;
// "row" and "col" are the cell's own locationIndex, x being the row, and "x" and "y" are the
// ball's position in the world, not the cell's.
void writeGrid(JsonWriter& j, const MatrixCore* board) {
  j.key("grid").beginArray();
  if (board) {
    for (const auto& row : board->boxMatrix)
      for (const Ref<Box>& cell : row) {
        if (!cell || !cell->ballAttached) continue;
        const Ball& ball = *cell->ballAttached;
        Vec3 p = ball.transform().position();
        j.beginObject()
            .key("row").value(cell->locationIndex.x)
            .key("col").value(cell->locationIndex.y)
            .key("ballType").value(ball.ballType)
            .key("specialType").value(static_cast<int>(ball.specialType))
            .key("x").value(p.x)
            .key("y").value(p.y)
            .endObject();
      }
  }
  j.endArray();
}

// An absent ball is the string "none", not null, so a reader must expect either a string or an
// object here.
void writeBall(JsonWriter& j, const char* name, const Ref<Ball>& ball) {
  j.key(name);
  if (!ball) {
    j.value(std::string_view("none"));
    return;
  }
  j.beginObject()
      .key("ballType").value(ball->ballType)
      .key("specialType").value(static_cast<int>(ball->specialType))
      .endObject();
}

// Without a gun neither "gun" nor "aimLine" appears, and without a line only "gun" does.
void writeShooter(JsonWriter& j, const GameController* gc) {
  const Gunn* gun = gc ? gc->gun.get() : nullptr;
  if (!gun) return;
  j.key("gun").beginObject().key("readyToFire").value(gun->readyToFire);
  writeBall(j, "fireBall", gun->fireBall);
  writeBall(j, "secondBall", gun->secondBall);
  j.endObject();
  const DrawLine* line = gun->drawLine.get();
  if (!line) return;
  j.key("aimLine").beginObject().key("draw").value(line->draw).key("waypoints").beginArray();
  // The waypoints are a static member of DrawLine, so they belong to the class and not to this
  // gun's line.
  for (Vec2 p : DrawLine::waypoints) j.beginArray().value(p.x).value(p.y).endArray();
  j.endArray().endObject();
}

void writeScoreHud(JsonWriter& j, const GameController* gc, const Engine& engine) {
  if (!gc) return;
  j.key("starsLit").beginArray();
  for (const Ref<StarChallenge>& star : gc->starTargetList) j.value(star && star->isOn);
  j.endArray();
  j.key("sliderValue").value(gc->sliderGame ? gc->sliderGame->value() : 0.0f);
  const Compliment* c = gc->complimentView.get();
  j.key("complimentShowing").value(c && c->isRunning);
  // With no compliment view the type is -1, so that it is not taken for the enum's value 0.
  j.key("complimentType").value(c ? static_cast<int>(c->currentType) : -1);
  // These are the same objects that untilIdle waits for, so a dump taken right after a successful
  // "until idle" on a level shows 0.
  j.key("flyingCopies").value(static_cast<int>(engine.findObjectsOfType<DragonUIBaby>().size()));
  j.key("tutViewActive").value(gc->tutView && gc->tutView->activeInHierarchy());
}

// "dragonPlayer" is left out when there is no dragon, while "intro" is written whenever there is a
// controller, with false for each part that is absent.
void writeMascotAndIntro(JsonWriter& j, const GameController* gc) {
  if (!gc) return;
  if (const Dragon* d = gc->dragonPlayer.get())
    j.key("dragonPlayer").beginObject()
        .key("currentDragonState").value(static_cast<int>(d->currentDragonState))
        .key("counter").value(d->counter)
        .key("x").value(d->transform().position().x)
        .endObject();
  auto active = [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); };
  j.key("intro").beginObject()
      .key("introActive").value(gc->introGame && gc->introGame->gameObject()->activeInHierarchy())
      .key("isTick").value(gc->introGame && gc->introGame->isTick)
      .key("shotAndAimActive").value(active(gc->shotAndAim))
      .key("tapToSwapTipActive").value(active(gc->tapToSwapTip))
      .key("specialShopTipActive").value(active(gc->specialShopTip))
      .endObject();
}

// The title menu's state, or null outside the title.
void writeMenu(JsonWriter& j, const Engine& engine) {
  j.key("menu");
  const MenuManager* menu = engine.findObjectOfType<MenuManager>();
  if (!menu) {
    j.null();
    return;
  }
  j.beginObject().key("istapPlay").value(menu->istapPlay).endObject();
}

// No ad service means no "ads" key. With the service there but no banner or interstitial made yet,
// the flags are false and the counts 0.
void writeAds(JsonWriter& j) {
  const AdmobManager* ads = maybeService<AdmobManager>();
  if (!ads) return;
  const BannerView* banner = ads->bannerView.get();
  const InterstitialAd* full = ads->interstitialADS.get();
  j.key("ads").beginObject()
      .key("bannerShowing").value(banner && banner->isShowing())
      .key("interstitialRequests").value(full ? full->requests() : 0)
      .key("interstitialLoaded").value(full && full->isLoaded())
      .key("interstitialShows").value(full ? full->shows() : 0)
      .endObject();
}

// Uses the same test as writeGrid, so "ballCount" equals the number of entries in "grid".
int ballsInCells(const MatrixCore* board) {
  int n = 0;
  if (!board) return 0;
  for (const auto& row : board->boxMatrix)
    for (const Ref<Box>& cell : row)
      if (cell && cell->ballAttached) ++n;
  return n;
}

}  // namespace

// Order matters here: the store link settings are read before the engine exists because the
// application needs their identifier, and the application must be in the config before newEngine
// takes it.
Simulator::Simulator(SimOptions options)
    : checker_(options.checker.empty() ? programBeside(LevelCheck::kProgram) : options.checker) {
  EngineConfig config;
  config.assetRoot = options.assets;
  config.seed = options.seed;
  config.store = openStore(options.store);
  config.screenSize = fillingScreen({static_cast<float>(options.width), static_cast<float>(options.height)});
  // Failing to get a backend is not fatal: the reason goes to stderr and the run goes on without
  // one, so scripts that need no pictures still work.
  if (options.offscreen) {
    std::string error;
    config.renderBackend = makeOffscreenBackend(options.width, options.height, &error, content::gameFonts(options.assets));
    if (!config.renderBackend) std::fprintf(stderr, "sim: %s; screenshots are off\n", error.c_str());
  }
  // The store links give the app its identifier, as on the desktop; their log lines wait
  // for the engine's log.
  std::vector<std::string> early;
  std::optional<content::StoreLinkSettings> storeLinks = content::loadStoreLinkSettings(
      Resources(options.assets).filePath(content::kStoreLinksFile), [&early](const std::string& l) { early.push_back(l); });
  // The callback looks up engine_ when a line is logged, not when it is made, so it must not be
  // called before engine_ is assigned below.
  auto application = std::make_unique<RecordingApplication>([this](const std::string& l) { engine_->log(l); },
                                                           storeLinks ? storeLinks->packageIdentifier : "");
  // The plain pointer has to be taken before ownership moves into the config; dump uses it later
  // to report opened links.
  links_ = application.get();
  config.application = std::move(application);
  engine_ = newEngine(std::move(config));
  for (const std::string& line : early) engine_->log(line);
  content::installGame(*engine_);
  content::keepStoreLinks(*engine_, std::move(storeLinks));
}

Simulator::~Simulator() = default;

// Every frame gets the same time step whatever the wall clock says, so a script's waits mean the
// same game time on a slow machine and a fast one. A count of 0 runs nothing.
void Simulator::step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->frame(kFrame);
}

// The timeout is game time, turned into a number of frames. The state is tested before each frame,
// so a level that is already ready lets no time pass.
bool Simulator::untilReady(double timeoutSeconds, std::string* error) {
  int limit = static_cast<int>(timeoutSeconds / kFrame);
  for (int i = 0; i <= limit; ++i) {
    GameController* gc = maybeService<GameController>();
    MatrixCore* board = maybeService<MatrixCore>();
    // A controller without a gun counts as ready, since there is nothing to wait for.
    bool gunReady = gc && (!gc->gun || gc->gun->readyToFire);
    // All of these must hold in the same frame: the game in play, the board finished with its
    // update, and the gun ready to fire.
    if (gc && board && gunReady && gc->currentGameState == GAME_PLAYING &&
        board->currentMatrixState == MATRIX_COMPLETED_UPDATE)
      return true;
    step(1);
  }
  *error = "until ready: the level was not ready after " + std::to_string(timeoutSeconds) + " s";
  return false;
}

// Nothing of the last shot is still resolving: no shot lock, nothing falling or flying, no
// board sequence.
bool Simulator::untilIdle(double timeoutSeconds, std::string* error) {
  auto idle = [this] {
    MatrixCore* board = maybeService<MatrixCore>();
    // Without a board no shot can be resolving, so outside a level the wait ends at once.
    if (!board) return true;
    // The lock and the running sequences are both asked, because either can be busy while the
    // other is not.
    if (board->waitForAnimation.held() || engine_->runningSequences(board) > 0) return false;
    // Searches all balls in the engine, not just those in cells, because a falling ball may no
    // longer be attached to one.
    for (Ball* ball : engine_->findObjectsOfType<Ball>())
      if (ball->currentBallState == BALL_FALLING || ball->isExploded) return false;
    return engine_->findObjectsOfType<DragonUIBaby>().empty();
  };
  int limit = static_cast<int>(timeoutSeconds / kFrame);
  for (int i = 0; i <= limit; ++i) {
    if (idle()) return true;
    step(1);
  }
  *error = "until idle: still busy after " + std::to_string(timeoutSeconds) + " s";
  return false;
}

// The editor's check runs in another process at its own pace: frames go by, a few
// milliseconds of the wall clock apart, until it ends or the timeout (wall seconds) passes.
bool Simulator::untilChecked(double timeoutSeconds, std::string* error) {
  // A steady clock, so that a change of the system time neither cuts the wait short nor stretches
  // it.
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  // Done and Failed both end the wait with true, as does having no editor open; the script reads
  // the result from the dump's "check" member.
  while (editorChecking(*engine_)) {
    if (std::chrono::steady_clock::now() > end) {
      *error = "until checked: the check was still running after " + std::to_string(timeoutSeconds) + " s";
      return false;
    }
    // Frames must go on while waiting, so that the editor can follow the check; the sleep keeps
    // this loop from taking a whole processor core.
    step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The count and the range share one message: with any count but one, n stays empty.
bool Simulator::edit(const std::vector<std::string>& args, std::string* error) {
  std::optional<int64_t> n;
  if (args.size() == 1) n = readInteger(args[0], 1, content::kLastEditableLevel);
  if (!n)
    return refuse(error, "edit: expects a level number from 1 to " + std::to_string(content::kLastEditableLevel));
  // The level and the checker path are handed over before the scene is loaded, so they are in
  // place when it starts.
  content::installEditor(*engine_, {static_cast<int32_t>(*n), checker_});
  engine_->loadSceneNow(content::kEditorScene);
  return true;
}

// World points need a camera to become screen points, so pointer commands fail in a scene that has
// none.
bool Simulator::toScreen(float x, float y, Vec2* screen, std::string* error) const {
  Camera* cam = Camera::main();
  if (!cam) {
    *error = "no camera in this scene";
    return false;
  }
  *screen = cam->worldToScreen({x, y});
  return true;
}

// press/move/release feed the primary touch at a world point and run one frame (press
// with `secondary` after the point holds the secondary button instead); shoot presses,
// runs a frame, releases and runs another.
bool Simulator::pointerCommand(const std::string& verb, const std::vector<std::string>& args,
                               std::string* error) {
  Input& input = engine_->input();
  if (verb == "release") {
    if (!args.empty())
      return refuse(error, "release: expects no arguments (it lifts the touch where it is)");
    // The script does not say which button it held, so both are let go at the pointer's present
    // place.
    for (PointerButton button : {PointerButton::Primary, PointerButton::Secondary})
      input.release(input.pointer(), button);
    step(1);
    return true;
  }
  // Only press takes a third word. "move 1 2 secondary", or press with any other third word, fails
  // the count test below and is refused.
  bool secondary = verb == "press" && args.size() == 3 && args[2] == "secondary";
  // The points are narrowed to float further down, so anything beyond float's range is refused
  // here first.
  constexpr double kFar = std::numeric_limits<float>::max();
  std::optional<double> x, y;
  if (args.size() == (secondary ? 3u : 2u)) {
    x = readDecimal(args[0], -kFar, kFar);
    y = readDecimal(args[1], -kFar, kFar);
  }
  if (!x || !y) {
    std::string flag = verb == "press" ? ", then at most 'secondary'" : "";
    return refuse(error, verb + ": expects a world point X Y" + flag);
  }
  Vec2 screen;
  if (!toScreen(static_cast<float>(*x), static_cast<float>(*y), &screen, error)) return false;
  if (verb == "move") input.move(screen);
  else input.press(screen, secondary ? PointerButton::Secondary : PointerButton::Primary);
  // This frame comes between the press and the release of a shoot, so the game gets to see the
  // touch held down before it is lifted.
  step(1);
  if (verb == "shoot") {
    input.release(screen);
    step(1);
  }
  return true;
}

// Calls the components' onTap directly instead of going through the pointer, so it needs no
// camera, and an object that drew nothing can be tapped too.
bool Simulator::tap(const std::string& name, std::string* error) {
  GameObject* target = topmostNamed(*engine_, name);
  if (!target) {
    *error = "tap: no active object named " + quoted(name);
    return false;
  }
  // Every active and enabled component of the object gets the tap; its parents and children do
  // not.
  for (auto& c : target->components())
    if (c->isActiveAndEnabled()) c->onTap();
  step(1);
  return true;
}

// One drag of the map's content by dy reference pixels, through its scroll view.
bool Simulator::scroll(const std::string& dy, std::string* error) {
  constexpr double kFar = std::numeric_limits<float>::max();
  std::optional<double> delta = readDecimal(dy, -kFar, kFar);
  if (!delta) return refuse(error, "scroll: expects a distance DY in reference pixels");
  MapController* map = maybeService<MapController>();
  // A map controller without a scroll view is refused with the same message as no map at all.
  if (!map || !map->scrollRect) return refuse(error, "scroll: the level map is not open");
  map->scrollRect->dragBy({0, static_cast<float>(*delta)});
  step(1);
  return true;
}

bool Simulator::command(const std::string& line, std::string* error) {
  std::istringstream in(line);
  std::string verb;
  // Blank lines and lines whose first word starts with '#' succeed without doing anything. A '#'
  // further on is an ordinary argument.
  if (!(in >> verb) || verb[0] == '#') return true;
  std::vector<std::string> args;
  // Arguments are split at white space and there is no quoting, so a name or key with a space in
  // it cannot be given. A carriage return left at the end of a line is dropped here as well.
  for (std::string a; in >> a;) args.push_back(a);
  // Gives true when the count is right; otherwise refuse sets the message and makes the whole
  // expression false.
  auto need = [&](size_t n) {
    return args.size() == n || refuse(error, verb + ": expects " + std::to_string(n) + " argument(s)");
  };
  if (verb == "level") {
    if (!need(1)) return false;
    std::optional<int64_t> n = readInteger(args[0], 1, std::numeric_limits<int32_t>::max());
    if (!n) return refuse(error, "level: expects a level number from 1 to 2147483647");
    // Set before the load, so that the level scene finds the chosen level when it starts.
    GameController::currentLevel() = LevelStruct(GAME_CLASSIC, static_cast<int32_t>(*n));
    engine_->loadSceneNow(2);
    return true;
  }
  if (verb == "scene") {
    if (!need(1)) return false;
    std::optional<int64_t> n = readInteger(args[0], 0, std::numeric_limits<int32_t>::max());
    if (!n) return refuse(error, "scene: expects a build index (0 title, 1 map, 2 level)");
    engine_->loadSceneNow(static_cast<int>(*n));
    // Whether the load worked is judged by the scene the engine is in afterwards, since the range
    // check above does not know which build indexes exist.
    if (engine_->sceneIndex() != *n) return refuse(error, "scene: no scene has the build index " + args[0]);
    return true;
  }
  if (verb == "frames") {
    if (!need(1)) return false;
    std::optional<int64_t> n = readInteger(args[0], 0, kMaxFrames);
    if (!n) return refuse(error, "frames: expects a count from 0 to " + std::to_string(kMaxFrames));
    step(static_cast<int>(*n));
    return true;
  }
  if (verb == "wait") {
    if (!need(1)) return false;
    std::optional<double> seconds = readSeconds(args[0]);
    if (!seconds) return refuse(error, "wait: expects seconds " + secondsRange());
    // Rounded, not cut: a quotient of 59.9999 gives 60 frames, where a plain cast would give 59.
    // kMaxSeconds keeps the result within int.
    step(static_cast<int>(std::lround(*seconds / kFrame)));
    return true;
  }
  if (verb == "until") {
    // Without a second argument the wait is 120 seconds. An unreadable one empties the value,
    // which the tests below turn into a refusal.
    std::optional<double> timeout = 120;
    if (args.size() == 2) timeout = readSeconds(args[1]);
    // Kept apart from the other two because its seconds are counted on the wall clock, and its
    // message says so.
    if (!args.empty() && args[0] == "checked") {
      if (args.size() > 2 || !timeout)
        return refuse(error, "until checked: expects at most a timeout in wall seconds " + secondsRange());
      return untilChecked(*timeout, error);
    }
    if (args.empty() || args.size() > 2 || (args[0] != "ready" && args[0] != "idle") || !timeout)
      return refuse(error, "until: expects 'ready' or 'idle', then at most a timeout in seconds " +
                               secondsRange());
    return args[0] == "ready" ? untilReady(*timeout, error) : untilIdle(*timeout, error);
  }
  if (verb == "press" || verb == "move" || verb == "release" || verb == "shoot")
    return pointerCommand(verb, args, error);
  if (verb == "tap") {
    if (!need(1)) return false;
    return tap(args[0], error);
  }
  if (verb == "edit") return edit(args, error);
  if (verb == "paint") {
    if (!paintCommand(*engine_, args, error)) return false;
    // paintCommand runs no frame itself, so one is run here to let the editor act on the change
    // before the next command.
    step(1);
    return true;
  }
  if (verb == "scroll") {
    if (!need(1)) return false;
    return scroll(args[0], error);
  }
  if (verb == "store") {
    if (!need(2)) return false;
    return storeValue(engine_->store(), args[0], args[1], error);
  }
  if (verb == "dump") {
    if (!need(0)) return false;
    // Kept even when there is no output stream, as when command is called outside runScript.
    lastDump_ = dump();
    if (out_) *out_ << lastDump_ << '\n';
    return true;
  }
  *error = "unknown command " + quoted(verb);
  return false;
}

bool Simulator::runScript(std::istream& in, std::ostream& out, std::ostream& err) {
  // The stream belongs to the caller and is remembered only for the length of the script. Both
  // ways out of the loop clear the pointer, so a later dump command cannot write to a stream that
  // is gone.
  out_ = &out;
  int number = 0;
  std::string line;
  for (LineRead read; (read = readLine(in, &line)) != LineRead::End;) {
    ++number;
    std::string error;
    if (read == LineRead::TooLong)
      error = "longer than " + std::to_string(kMaxScriptLine) + " characters: this is no script line";
    // A too long line has already set the message, and the test order then keeps command from
    // running on its cut-off text.
    if (!error.empty() || !command(line, &error)) {
      err << "sim: line " << number << ": " << error << '\n';
      out_ = nullptr;
      return false;
    }
  }
  out_ = nullptr;
  // A folder opens as a stream but fails on the first read.
  if (in.bad()) {
    // The number is that of the line which could not be read, one past the last line counted.
    err << "sim: line " << number + 1 << ": the script cannot be read (is it a folder?)\n";
    return false;
  }
  return true;
}

namespace {
// Declared ahead because dump calls them and their bodies come after it. Within one source file
// the unnamed namespace is the same each time it is opened, so these match the definitions below.
void writeBag(JsonWriter& j, const GameController* gc);
void writeRoundAndRipple(JsonWriter& j, const MatrixCore* board);
}

bool Simulator::screenshot(const std::string& pngPath, std::string* error) {
  return renderOffscreenFrames(*engine_, 1, pngPath, error);
}

// The object's shape depends on the scene: the controller's and the board's members are left out
// when those services are absent, while "map", "menu", "editor", "chest" and "sound" are written
// as null. A reader has to allow for both. Each helper must close what it opens, or everything
// after it lands in the wrong place.
std::string Simulator::dump() {
  GameController* gc = maybeService<GameController>();
  MatrixCore* board = maybeService<MatrixCore>();
  JsonWriter j;
  j.beginObject();
  j.key("scene").value(engine_->sceneIndex());
  j.key("level").value(GameController::currentLevel().level);
  // 0 stands for no board.
  j.key("levelFile").value(board ? board->loadedFileNumber() : 0);
  j.key("gameMode").value(static_cast<int>(GameController::currentLevel().gameMode));
  j.key("frame").value(static_cast<long long>(engine_->time().frameCount));
  j.key("time").value(engine_->time().time);
  if (gc) {
    j.key("currentGameState").value(static_cast<int>(gc->currentGameState));
    j.key("fireTurnLeft").value(gc->fireTurnLeft);
    j.key("sumCoin").value(gc->sumCoin);
    j.key("fireBall_Quantity").value(gc->fireBall_Quantity);
    j.key("lightningBall_Quantity").value(gc->lightningBall_Quantity);
    j.key("bombBall_Quantity").value(gc->bombBall_Quantity);
    j.key("targetMission").value(gc->targetMission);
    j.key("targetMissionCount").value(gc->targetMissionCount);
    j.key("sumItemCurr").value(gc->sumItemCurr);
    j.key("scoreTargetList").beginArray();
    for (int t : gc->scoreTargetList) j.value(t);
    j.endArray();
    j.key("score").value(gc->score);
    j.key("starCount").value(gc->starCount);
    j.key("bonusCoin").value(gc->bonusCoin);
    writeScoreHud(j, gc, *engine_);
    writeMascotAndIntro(j, gc);
  }
  if (board) {
    Vec3 p = board->transform().position();
    j.key("currentMatrixState").value(static_cast<int>(board->currentMatrixState));
    j.key("boardPosition").beginArray().value(p.x).value(p.y).endArray();
    j.key("waitForAnimation").value(board->waitForAnimation.held());
    // The reasons behind the "waitForAnimation" flag above, which tell what holds the lock when a
    // wait for idle times out.
    j.key("shotLock").beginArray();
    for (const std::string& reason : board->waitForAnimation.reasons()) j.value(reason);
    j.endArray();
    j.key("SUM_ROW").value(board->SUM_ROW);
    j.key("SUM_COL").value(board->SUM_COL);
    j.key("listBallTypePossible").beginArray();
    for (int k : board->listBallTypePossible) j.value(k);
    j.endArray();
    j.key("ballCount").value(ballsInCells(board));
    j.key("loadFailure").value(board->loadFailure());
  }
  writeShooter(j, gc);
  writeMenu(j, *engine_);
  writeAds(j);
  writeBag(j, gc);
  writeGrid(j, board);
  writeRoundAndRipple(j, board);
  writeMap(j, *engine_);
  writeEditor(j, *engine_);
  // Two scenes' panels share one array: each helper adds its elements or nothing, so the array is
  // empty when no panel is open.
  j.key("panels").beginArray();
  writeLevelPanels(j, *engine_);
  writeMapPanels(j, *engine_);
  j.endArray();
  writeToasts(j, *engine_);
  writeChest(j, *engine_);
  writeSoundSwitches(j);
  writeComfortOptions(j);
  writeStore(j, engine_->store());
  j.key("sounds").beginArray();
  for (const std::string& s : engine_->audio().takePlayed()) j.value(s);
  j.endArray();
  j.key("openedLinks").beginArray();
  if (links_)
    for (const std::string& link : links_->takeNewLinks()) j.value(link);
  j.endArray();
  j.endObject();
  return j.str();
}

namespace {

// The bag: open or closed, and the three counts as its texts show them.
void writeBag(JsonWriter& j, const GameController* gc) {
  // With no controller or no bag the "bag" key is left out, not written as null.
  const ShopDragonController* bag = gc ? gc->shopController.get() : nullptr;
  if (!bag) return;
  auto shown = [](const Ref<TextRenderer>& t) { return t ? t->text : std::string(); };
  j.key("bag").beginObject()
      .key("isShowShop").value(bag->isShowShop)
      .key("textCountBallLightning").value(shown(bag->textCountBallLightning))
      .key("textCountBallBomb").value(shown(bag->textCountBallBomb))
      .key("textCountBallFire").value(shown(bag->textCountBallFire))
      .key("x").value(bag->transform().position().x)
      .endObject();
}

}  // namespace

namespace {

// The round board's turn (degrees counter-clockwise, as the engine keeps rotations) and
// every ball the impact ripple has pushed off its cell, container-local.
void writeRoundAndRipple(JsonWriter& j, const MatrixCore* board) {
  // Three keys depend on the container: without one, none of "containerRotation", "newRot" and
  // "ripple" is written.
  if (!board || !board->container) return;
  const LockLevelRounded* lock = board->container->getComponent<LockLevelRounded>();
  j.key("containerRotation").value(board->container->transform.localRotation);
  // A container without a LockLevelRounded gives 0 here, while its actual rotation is still
  // written above.
  j.key("newRot").value(lock ? lock->newRot : 0.0f);
  j.key("ripple").beginArray();
  for (const auto& row : board->boxMatrix)
    for (const Ref<Box>& cell : row) {
      // The dad dragon hangs on the board, not the container, and is never pushed.
      if (!cell || !cell->ballAttached || cell->ballAttached->transform().parent() != board->container.get())
        continue;
      // Takes the ball's offset from its cell: a cell at (1, 2) with its ball at (1.25, 2) gives
      // dx 0.25 and dy 0. The parent test above makes sure that the ball's local position is
      // measured in the container.
      Vec3 off = cell->ballAttached->transform().localPosition - cell->transform().localPosition;
      // Compared with exact zero, so even the smallest offset is listed and only balls exactly on
      // their cells are left out. A difference in z alone does not count.
      if (off.x == 0 && off.y == 0) continue;
      j.beginObject()
          .key("row").value(cell->locationIndex.x)
          .key("col").value(cell->locationIndex.y)
          .key("dx").value(off.x)
          .key("dy").value(off.y)
          .endObject();
    }
  j.endArray();
}

}  // namespace

}  // namespace bh::sim
