/*
 * Checks what the game's and the simulator's command lines accept and how they refuse the rest,
 * and that a parsed width and height reach the saved picture. The refusal cases of both programs
 * share one table, because a helper turns either parser's result into a plain string. The
 * screenshot test follows the options further: they are parsed, a backend is made from them, it
 * saves a file, and SDL_image reads that file back.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "helpers/ScratchFolder.h"
#include "sim/SimArgs.h"

namespace {

enum class Program { Game, Sim };

// Parses into new options on each call, so no case sees values left by another. Success gives
// "accepted" whatever the error string holds, so good and bad lines are compared in the same way.
std::string refusal(Program program, const std::vector<std::string>& args) {
  std::string error;
  bool ok = false;
  if (program == Program::Game) {
    bh::GameOptions o;
    ok = bh::parseGameOptions(args, &o, &error);
  } else {
    bh::sim::SimArgs a;
    ok = bh::sim::parseSimArgs(args, &a, &error);
  }
  return ok ? "accepted" : error;
}

}  // namespace

TEST(CommandLine, badFlagsOfTheGameAndTheSimulatorAreRefusedNamingTheFlag) {
  struct Case {
    Program program;
    std::vector<std::string> args;
    std::string message;
  };
  const std::string seedRange = "--seed expects a whole number from 0 to 4294967295";
  // The large numbers would pass if they were cut to fewer bits: 18446744073709551616 is 2^64 and
  // 4294967296 is 2^32, which both wrap to 0, and 4294967297 wraps to level 1.
  const std::vector<Case> cases = {
      {Program::Sim, {"--seed", "abc"}, seedRange + ", not 'abc'"},
      {Program::Sim, {"--seed", "-1"}, seedRange},
      {Program::Sim, {"--seed", "18446744073709551616"}, seedRange},
      {Program::Sim, {"--seed", "4294967296"}, seedRange},
      {Program::Sim, {"--seed", " 7"}, seedRange},
      {Program::Sim, {"--seed"}, "--seed needs a value"},
      {Program::Sim, {"--verbose", "play.txt"}, "unknown flag --verbose"},
      {Program::Sim, {"play.txt", "more.txt"}, "unexpected argument 'more.txt'"},
      {Program::Sim, {"--screenshot", ""}, "--screenshot needs a value"},
      {Program::Game, {"--seed", "-1"}, seedRange},
      {Program::Game, {"--seed", "18446744073709551616"}, seedRange},
      {Program::Game, {"--level", "4294967297"}, "--level expects a whole number from 1 to 2147483647"},
      {Program::Game, {"--width", "80"}, "--width expects a whole number from 90"},
      {Program::Game, {"--fullscreen"}, "unknown flag --fullscreen"},
      {Program::Game, {"level.txt"}, "unexpected argument 'level.txt'"},
      {Program::Game, {"--screenshot", ""}, "--screenshot needs a value"},
      {Program::Game, {"--store", ""}, "--store needs a value"},
      {Program::Game, {"--edit", "151"}, "--edit expects a whole number from 1 to 150"},
      {Program::Game, {"--edit", "3", "--level", "4"}, "--edit, --level and --play-code cannot go together"},
      {Program::Game, {"--play-code", "AQ", "--level", "4"}, "--edit, --level and --play-code cannot go together"},
      {Program::Game, {"--play-code"}, "--play-code needs a value"},
  };
  for (const Case& c : cases) {
    std::string got = refusal(c.program, c.args);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: a
    // message may go on after the expected words.
    EXPECT_EQ(got.rfind(c.message, 0), 0u) << (c.program == Program::Game ? "game" : "sim") << " "
                                            << testing::PrintToString(c.args) << " gave: " << got;
  }
  EXPECT_EQ(refusal(Program::Sim, {"--seed", "4294967295", "play.txt"}), "accepted");
  EXPECT_EQ(refusal(Program::Game, {"--seed", "0", "--level", "6"}), "accepted");
  EXPECT_EQ(refusal(Program::Game, {"--edit", "150"}), "accepted");
}

TEST(CommandLine, screenshotHasTheSizeOfWidthAndHeight) {
  bh::GameOptions o;
  testscratch::ScratchFolder scratch;
  std::string path = (scratch / "game-size.png").string();
  std::string error;
  ASSERT_TRUE(bh::parseGameOptions({"--screenshot", path, "--width", "270", "--height", "480"}, &o, &error))
      << error;
  std::unique_ptr<bh::RenderBackend> backend = bh::makeGameBackend(o, &error);
  // The options have parsed by now, so a null backend means this machine cannot make one, and the
  // test is skipped with the reason.
  if (!backend) GTEST_SKIP() << error;
  ASSERT_TRUE(backend->saveScreenshot(path, &error)) << error;
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 270);
  EXPECT_EQ(shot->h, 480);
  SDL_FreeSurface(shot);
}
