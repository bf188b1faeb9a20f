// The level editor through the simulator: painting, saving and reading back, the
// refusal of a level the loader would not build, undo and redo, a try and a check.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <tuple>

#include <algorithm>
#include <chrono>
#include <thread>

#include "board/LevelCode.h"
#include "board/LevelFileParser.h"
#include "board/LevelFileWriter.h"
#include "editor/CheckSummary.h"
#include "helpers/SimRun.h"
#include "platform/app/ChildProcess.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace fs = std::filesystem;

namespace {

using Cell = std::tuple<int, int, int>;

// Flattens the editor part of a dump into (row, col, code) tuples in the order the dump lists
// them, so two drafts compare with ==. The screen position of a cell is left out; the tests that
// need it read x and y from the dump itself.
std::vector<Cell> cellsOf(const testjson::Value& dump) {
  std::vector<Cell> cells;
  for (const testjson::Value& c : dump["editor"]["cells"].a) cells.emplace_back(c["row"].i(), c["col"].i(), c["code"].i());
  return cells;
}

// Gives each test its own assets folder in the temp directory, with an empty Levels folder inside.
// The simulator gets that folder through options(), and the tests put files there or read them
// back with writeLevel and readLevel, so the files on disk are what one run hands to the next.
class LevelEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test programs that run at the same time out of each
    // other's folders.
    root_ = fs::temp_directory_path() /
            ("bh-editor-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed skips TearDown, and process ids come round again, so a folder of this
    // name may still hold old levels.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Levels");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The default checker path names no program. A test that taps tapCheck without passing a path
  // therefore gets a failed check at once, and two tests below count on that.
  bh::sim::SimOptions options(std::string checker = "/nonexistent/bubblehatch-check") const {
    bh::sim::SimOptions o;
    o.assets = root_.string();
    o.checker = std::move(checker);
    return o;
  }
  // Builds a fresh simulator for each script, so the draft, the undo history and the check result
  // end with the call and only files carry over. A test that needs them across two scripts makes
  // its own Simulator and calls testsim::run on it.
  testsim::Run run(const std::string& script) {
    bh::sim::Simulator sim(options());
    return testsim::run(sim, script);
  }
  fs::path levelFile(int level) const { return root_ / "Levels" / (std::to_string(level) + ".txt"); }
  // The temporary stream closes at the end of the statement, so the whole text is on disk before a
  // simulator opens the file. Binary mode keeps the line ends as given.
  void writeLevel(int level, const std::string& text) const { std::ofstream(levelFile(level), std::ios::binary) << text; }
  std::string readLevel(int level) const {
    // A level file that became a link could point at a device that never ends.
    EXPECT_FALSE(fs::is_symlink(levelFile(level)));
    // EXPECT_FALSE records the failure but goes on, so this second test is what keeps the read
    // below from following the link.
    if (fs::is_symlink(levelFile(level))) return "(a link)";
    std::ifstream in(levelFile(level), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path root_;
};

// A classic level with one cell of every code, and a round one around its dad dragon.
const char* const kClassicPaint =
    "paint 0 0 1\npaint 0 1 2\npaint 0 2 3\npaint 0 3 4\npaint 0 4 5\npaint 0 10 6\n"
    "paint 1 3 7\npaint 2 5 9\npaint 4 0 8\npaint 4 10 1\n";
// The tap on tapMode has to come first: a new level starts as a classic one, and the cells after
// it are meant for the round board.
const char* const kRoundPaint =
    "tap tapMode\npaint 7 5 8\npaint 6 5 1\npaint 6 6 2\npaint 8 4 7\npaint 9 5 9\npaint 0 0 6\n";

}  // namespace

// Takes three dumps per level: the untouched new level, the draft just after Save, and the same
// level opened again from the file. The last two must agree, and the game must then load that file
// with the same mode, shots and balls.
TEST_F(LevelEditorTest, paintsSavesAndReopensTheSameCellsModeAndLimit) {
  for (const char* paint : {kClassicPaint, kRoundPaint}) {
    SCOPED_TRACE(paint);
    // Both passes use level 12 in the same folder. Without this the second pass would open the
    // file of the first, and its first dump would not say "New level".
    fs::remove(levelFile(12));
    std::string script = std::string("edit 12\ndump\n") + paint +
                         "tap tapLimitDown\ntap tapLimitDown\ntap tapLimitUp\ntap tapSave\ndump\nedit 12\ndump\n";
    // The second "edit 12" in the script drops the draft and reads the file, which is why the
    // reopened level has nothing to undo.
    testsim::Run r = run(script);
    ASSERT_TRUE(r.ok) << r.errors;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(r.dumps[0]["editor"]["message"].s, "New level: Levels/12.txt is written on Save");
    const testjson::Value& saved = r.dumps[1]["editor"];
    const testjson::Value& reopened = r.dumps[2]["editor"];
    EXPECT_EQ(saved["message"].s, "Saved Levels/12.txt");
    EXPECT_EQ(reopened["message"].s, "Opened Levels/12.txt");
    EXPECT_EQ(cellsOf(r.dumps[2]), cellsOf(r.dumps[1]));
    EXPECT_EQ(reopened["gameMode"].i(), saved["gameMode"].i());
    // A new level's 20 shots, two down and one up.
    EXPECT_EQ(reopened["limit"].i(), 19);
    EXPECT_FALSE(reopened["canUndo"].b);

    // The game itself plays what was saved.
    testsim::Run played = run("level 12\nuntil ready\ndump\n");
    ASSERT_TRUE(played.ok) << played.errors;
    EXPECT_EQ(played.last()["loadFailure"].s, "");
    EXPECT_EQ(played.last()["gameMode"].i(), saved["gameMode"].i());
    EXPECT_EQ(played.last()["fireTurnLeft"].i(), saved["limit"].i());
    // One ball per painted cell: 10 for the classic level and 6 for the round one.
    EXPECT_EQ(played.last()["ballCount"].i(), static_cast<int>(cellsOf(r.dumps[1]).size()));
  }
}

// Calls the writer and the parser directly, without the simulator, to pin the exact text between
// them.
TEST_F(LevelEditorTest, savedTextReadsBackAsTheSameLevel) {
  bh::LevelFile level;
  level.mode = bh::GAME_ROUND;
  level.limit = 7;
  // The table in memory has its full 60 rows of 11 columns. The writer stops after the last row in
  // use, here row 3, so four grid lines come out, and the parser has to fill the table up to 60
  // rows again for the comparison at the end to hold.
  level.table.assign(60, std::vector<int>(11, 0));
  level.table[0] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
  level.table[3][5] = 8;  // rows 1 and 2 stay empty and keep their places
  std::string text = bh::LevelFileWriter().write(level);
  EXPECT_EQ(text, "MODE 1\nLIMIT 7\n1 0 0 0 0 0 0 0 0 0 9\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n"
                  "0 0 0 0 0 8 0 0 0 0 0\n");
  bh::LevelFile read = bh::LevelFileParser().parse(text);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.mode, level.mode);
  EXPECT_EQ(read.limit, level.limit);
  EXPECT_EQ(read.table, level.table);
}

// Each case opens a good file, turns the draft into something unplayable and taps Save. The reason
// must show both in the message and in the problem field, and the file must keep its old bytes.
TEST_F(LevelEditorTest, refusesToSaveWhatTheLoaderWouldNotBuildAndLeavesTheFileAsItWas) {
  struct Case {
    const char* paint;
    const char* reason;
  };
  const Case cases[] = {
      {"paint 0 0 1\n", "no dragon to free"},
      {"paint 0 0 7\npaint 0 1 9\n", "no colour ball for the gun"},
      // Where a round board rests, its table row 29 (line 32 of the file) lies under the
      // bottom border.
      {"tap tapMode\npaint 7 5 8\npaint 6 5 1\npaint 29 5 1\n", "line 32: this row starts below the bottom border"},
  };
  const std::string before = "MODE 0\nLIMIT 5\n1 7\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    writeLevel(3, before);
    // Painting code 0 empties a cell. The two clears remove the 1 and the 7 that the file put in
    // row 0, so the draft holds just the cells of the case.
    testsim::Run r = run(std::string("edit 3\npaint 0 0 0\npaint 0 1 0\n") + c.paint + "tap tapSave\ndump\n");
    ASSERT_TRUE(r.ok) << r.errors;
    EXPECT_EQ(r.last()["editor"]["message"].s, std::string("Not saved: ") + c.reason);
    EXPECT_EQ(r.last()["editor"]["problem"].s, c.reason);
    EXPECT_EQ(readLevel(3), before);
    // Counts the entries in Levels: 3.txt alone gives 1, and a scratch file left by the refused
    // save would make it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "Levels"), fs::directory_iterator()), 1);
  }
  // A new level that cannot be played is never written at all.
  testsim::Run fresh = run("edit 4\npaint 0 0 2\ntap tapSave\ndump\n");
  ASSERT_TRUE(fresh.ok) << fresh.errors;
  EXPECT_EQ(fresh.last()["editor"]["message"].s, "Not saved: no dragon to free");
  EXPECT_FALSE(fs::exists(levelFile(4)));
}

TEST_F(LevelEditorTest, aMalformedFileOpensWithWhatItReadAndSaysWhere) {
  writeLevel(9, "MODE 1\nLIMIT 12\n1 7\n1 x\n");
  testsim::Run r = run("edit 9\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const testjson::Value& editor = r.last()["editor"];
  EXPECT_EQ(editor["message"].s, "Levels/9.txt line 4: cell 2 does not begin with a digit; its grid was not read");
  EXPECT_EQ(editor["gameMode"].i(), 1);
  EXPECT_EQ(editor["limit"].i(), 12);
  EXPECT_TRUE(cellsOf(r.last()).empty());
}

// The numbers sit one past the end of each range: levels end at 150, rows at 59 and codes at 9. A
// refused command fails the script and names its line.
TEST_F(LevelEditorTest, editAndPaintRefuseWhatIsNoLevelOrNoCell) {
  const std::pair<const char*, const char*> cases[] = {
      {"edit 151\n", "line 1: edit: expects a level number from 1 to 150"},
      {"paint 0 0 1\n", "line 1: paint: the level editor is not open"},
      {"edit 2\npaint 60 0 1\n", "line 2: paint: expects ROW COL CODE"},
      {"edit 2\npaint 0 0 10\n", "line 2: paint: expects ROW COL CODE"},
  };
  for (const auto& [script, message] : cases) {
    testsim::Run r = run(script);
    EXPECT_FALSE(r.ok) << script;
    // Looks for the message inside the errors instead of comparing the whole text, so other words
    // around it do no harm.
    EXPECT_NE(r.errors.find(message), std::string::npos) << script << " gave: " << r.errors;
  }
}

TEST_F(LevelEditorTest, undoAndRedoTakeBackAPaintAndAWholeDrag) {
  // Both scripts run on this one simulator, so the second goes on with the draft and the undo
  // history the first left behind.
  bh::sim::Simulator sim(options());
  testsim::Run painted = testsim::run(sim, "edit 5\npaint 0 0 1\ndump\ntap tapUndo\ndump\ntap tapRedo\ndump\n");
  ASSERT_TRUE(painted.ok) << painted.errors;
  EXPECT_EQ(cellsOf(painted.dumps[0]), (std::vector<Cell>{{0, 0, 1}}));
  EXPECT_TRUE(cellsOf(painted.dumps[1]).empty());
  EXPECT_TRUE(painted.dumps[1]["editor"]["canRedo"].b);
  EXPECT_EQ(cellsOf(painted.dumps[2]), (std::vector<Cell>{{0, 0, 1}}));
  EXPECT_FALSE(painted.dumps[2]["editor"]["canRedo"].b);

  // A drag along row 0 with the dragon chosen paints the cells it crosses, as one edit.
  const testjson::Value& first = painted.dumps[2]["editor"]["cells"][0];
  // The step is the distance between neighbouring columns. From the x of column 0, adding 0.98,
  // 1.96 and 2.94 puts the pointer on columns 1, 2 and 3, while y stays on row 0.
  double x = first["x"].d(), y = first["y"].d(), step = 0.98;
  std::ostringstream drag;
  drag << "tap paintDragon\npress " << x + step << " " << y << "\nmove " << x + 2 * step << " " << y << "\nmove "
       << x + 3 * step << " " << y << "\nrelease\ndump\ntap tapUndo\ndump\ntap tapUndo\ndump\n";
  testsim::Run dragged = testsim::run(sim, drag.str());
  ASSERT_TRUE(dragged.ok) << dragged.errors;
  EXPECT_EQ(cellsOf(dragged.dumps[0]), (std::vector<Cell>{{0, 0, 1}, {0, 1, 7}, {0, 2, 7}, {0, 3, 7}}));
  // One tap on undo takes back all three cells of the drag. The next one takes back the paint that
  // was redone in the first script, and then the history is empty, since opening a level is no
  // edit.
  EXPECT_EQ(cellsOf(dragged.dumps[1]), (std::vector<Cell>{{0, 0, 1}}));
  EXPECT_TRUE(cellsOf(dragged.dumps[2]).empty());
  EXPECT_FALSE(dragged.dumps[2]["editor"]["canUndo"].b);
}

TEST_F(LevelEditorTest, aDragWithTheSecondaryButtonClearsWhatItCrossesAsOneEdit) {
  bh::sim::Simulator sim(options());
  testsim::Run painted = testsim::run(sim, "edit 5\npaint 0 0 1\npaint 0 1 2\npaint 0 2 7\npaint 0 3 9\ndump\n");
  ASSERT_TRUE(painted.ok) << painted.errors;
  // Four different codes, so the undo at the end has to bring back each cell's own code and not
  // just fill the cells again.
  const std::vector<Cell> before{{0, 0, 1}, {0, 1, 2}, {0, 2, 7}, {0, 3, 9}};
  ASSERT_EQ(cellsOf(painted.last()), before);

  // The palette holds a colour, yet the secondary button only clears.
  const testjson::Value& first = painted.last()["editor"]["cells"][0];
  double x = first["x"].d(), y = first["y"].d(), step = 0.98;
  std::ostringstream drag;
  // Choosing red first makes the test tell the buttons apart: if the secondary button painted,
  // columns 1 to 3 would hold a colour in the dump instead of being empty.
  drag << "tap paintRed\npress " << x + step << " " << y << " secondary\nmove " << x + 2 * step << " " << y
       << "\nmove " << x + 3 * step << " " << y << "\nrelease\ndump\ntap tapUndo\ndump\n";
  testsim::Run dragged = testsim::run(sim, drag.str());
  ASSERT_TRUE(dragged.ok) << dragged.errors;
  EXPECT_EQ(cellsOf(dragged.dumps[0]), (std::vector<Cell>{{0, 0, 1}}));
  EXPECT_EQ(cellsOf(dragged.dumps[1]), before);
}

// The first tap on tapPlay meets an empty draft and is refused with a reason. After the paint the
// second tap starts the level, and leaving it through the settings must bring back level 6 with
// its 10 cells still unsaved.
TEST_F(LevelEditorTest, playTriesTheUnsavedLevelAndComesBackToTheEditor) {
  testsim::Run r = run(std::string("edit 6\ntap tapPlay\ndump\n") + kClassicPaint +
                       "tap tapPlay\nuntil ready\ndump\ntap tapSettingBt\nframes 30\ntap tapHome\nframes 30\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  ASSERT_EQ(r.dumps.size(), 3u);
  EXPECT_EQ(r.dumps[0]["editor"]["message"].s, "Cannot play: no dragon to free");
  const testjson::Value& level = r.dumps[1];
  EXPECT_EQ(level["scene"].i(), 2);
  EXPECT_EQ(level["loadFailure"].s, "");
  EXPECT_EQ(level["ballCount"].i(), 10);
  EXPECT_EQ(level["fireTurnLeft"].i(), 20);
  EXPECT_EQ(r.dumps[2]["editor"]["level"].i(), 6);
  EXPECT_EQ(cellsOf(r.dumps[2]).size(), 10u);
  // The try read the draft from elsewhere: the level file is not written.
  EXPECT_FALSE(fs::exists(levelFile(6)));
}

TEST_F(LevelEditorTest, checkRunsTheLevelCheckerInTheBackgroundAndReadsItsResult) {
  const std::string checker = BUBBLEHATCH_CHECKER;
  // The checker is a program of its own that may not have been built, so the test is skipped in
  // that case instead of failing.
  if (!fs::exists(checker)) GTEST_SKIP() << "the level checker is not built: " << checker;
  bh::sim::Simulator sim(options(checker));
  // The first dump comes right after the tap and must already find the check running, which shows
  // that the tap does not wait for the games. The script then waits for the result before the
  // second dump.
  testsim::Run r = testsim::run(sim, std::string("edit 7\n") + kClassicPaint + "tap tapCheck\ndump\nuntil checked 300\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ(r.dumps[0]["editor"]["check"]["state"].s, "running");
  const testjson::Value& check = r.dumps[1]["editor"]["check"];
  // Stops here if the check did not finish, since the numbers below would mean nothing, and prints
  // the check's own message as the cause.
  ASSERT_EQ(check["state"].s, "done") << check["message"].s;
  EXPECT_EQ(check["games"].i(), 5);
  EXPECT_EQ(check["progress"].d(), 1.0);
  EXPECT_EQ(check["stars"].size(), 5u);
  EXPECT_EQ(check["failure"].s, "");
  // The rate is the wins over the 5 games, so 4 wins would give 0.8.
  EXPECT_DOUBLE_EQ(check["winRate"].d(), check["wins"].i() / 5.0);
  EXPECT_GT(check["medianShots"].i(), 0);
  EXPECT_EQ(check["suggestedLimit"].i(), check["medianShots"].i() + 2);
  // The check plays the draft, not the file.
  EXPECT_FALSE(fs::exists(levelFile(7)));

  // Has to run on the same simulator, because the suggestion belongs to the finished check and was
  // not written to a file.
  testsim::Run used = testsim::run(sim, "tap tapUseSuggestion\ndump\n");
  ASSERT_TRUE(used.ok) << used.errors;
  EXPECT_EQ(used.last()["editor"]["limit"].i(), check["suggestedLimit"].i());
}

// A checker that cannot be started is no script error: the run stays ok, and the fault shows as
// the failed state of the check with a message that names the path and the build target.
TEST_F(LevelEditorTest, aMissingCheckerSaysWhatToBuild) {
  testsim::Run r = run(std::string("edit 8\n") + kClassicPaint + "tap tapCheck\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const testjson::Value& check = r.last()["editor"]["check"];
  EXPECT_EQ(check["state"].s, "failed");
  EXPECT_EQ(check["message"].s,
            "no level checker at /nonexistent/bubblehatch-check: build it with make build-release (the target "
            "bubblehatch-check)");
}

// The editor reads a level file as the game's loader does: a file the loader refuses
// opens as a new level that says why, never hangs on a pipe or fills memory from a
// device, and the game names the same fault.
TEST_F(LevelEditorTest, aFileTheGameWouldNotReadOpensAsANewLevelThatSaysWhy) {
  // One thing that stands where a level file should be. "make" puts it at the given path, and
  // "why" is the part of the message that the editor and the game share; the editor adds what Save
  // will do.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* why;
    bool needsAccessChecks = false;
  };
  // The cases keep bare pointers into this string, so it is declared before them and lives as long
  // as they do.
  const std::string notRegular = "is not a regular file (a pipe or a device?)";
  // The text of the binary case is built with its length, 13, because a string made from the bare
  // literal would end at the NUL and lose the very byte the case is about.
  const Case cases[] = {
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, notRegular.c_str()},
      {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       notRegular.c_str()},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder, not a file"},
      {"a binary file",
       [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string("LIMIT 5\n1 7\0\n", 13); },
       "holds a NUL byte, so it is binary, not text"},
      {"a file past the size cap",
       [](const fs::path& f) {
         std::ofstream(f) << "LIMIT 5\n1 7\n";
         // Grows the file to 2 << 20 = 2097152 bytes, twice the cap. The added bytes are zeros,
         // yet the expected reason is the length, so the size must be judged before the content.
         fs::resize_file(f, 2 << 20);
       },
       "is longer than 1048576 bytes, far more than any text file here"},
      {"an unreadable file",
       [](const fs::path& f) {
         // The text is written first, since the file could not be opened for writing once its
         // permissions are gone.
         std::ofstream(f) << "LIMIT 5\n1 7\n";
         fs::permissions(f, fs::perms::none);
       },
       "cannot be read: Permission denied", true},
  };
  for (const Case& c : cases) {
    // Whoever may read every file sees no unreadable one.
    if (c.needsAccessChecks && ::geteuid() == 0) continue;
    SCOPED_TRACE(c.what);
    // Takes away whatever the case before left, a folder as well as a pipe or a file. A link is
    // removed itself, not the device it leads to.
    fs::remove_all(levelFile(3));
    c.make(levelFile(3));
    testsim::Run edited = run("edit 3\ndump\n");
    ASSERT_TRUE(edited.ok) << edited.errors;
    EXPECT_EQ(edited.last()["editor"]["message"].s,
              std::string("Levels/3.txt ") + c.why + "; Save writes a new level in its place");
    EXPECT_TRUE(cellsOf(edited.last()).empty());
    // Waits a set time and not for a ready board, as this level is expected not to load.
    testsim::Run played = run("level 3\nwait 1\ndump\n");
    ASSERT_TRUE(played.ok) << played.errors;
    EXPECT_EQ(played.last()["loadFailure"].s, std::string("Levels/3.txt ") + c.why);
  }
  fs::remove_all(levelFile(3));
  testsim::Run missing = run("level 3\nwait 1\ndump\n");
  EXPECT_EQ(missing.last()["loadFailure"].s, "there is no level file Levels/3.txt");
}

TEST_F(LevelEditorTest, openingClearsTheScratchFileOfASaveCutShort) {
  const std::string level = "MODE 0\nLIMIT 5\n1 7\n";
  writeLevel(3, level);
  // Save writes to a scratch file of this name beside the level. The half-written text here stands
  // for a save that was broken off: opening must delete it and read the level file itself, not the
  // scratch.
  fs::path scratch = levelFile(3).string() + ".saving";
  std::ofstream(scratch) << "MODE 0\nLIM";
  testsim::Run r = run("edit 3\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ(r.last()["editor"]["message"].s, "Opened Levels/3.txt");
  EXPECT_FALSE(fs::exists(scratch));
  EXPECT_EQ(readLevel(3), level);
}

// A full disk, made by leading the save's scratch file to a device that takes no byte.
TEST_F(LevelEditorTest, aSaveThatCannotBeWrittenKeepsTheOldFileLeavesNoScratchAndSaysSo) {
  const std::string before = "MODE 0\nLIMIT 5\n1 7\n";
  writeLevel(3, before);
  bh::sim::Simulator sim(options());
  // The extra paint makes the draft differ from the file, so a save that did go through would show
  // in the comparison below.
  ASSERT_TRUE(testsim::run(sim, "edit 3\npaint 0 2 1\n").ok);
  fs::path scratch = levelFile(3).string() + ".saving";
  // The link has to be made after the level is opened, because opening clears a leftover scratch
  // file and would remove it. Each write to /dev/full fails with "No space left on device".
  fs::create_symlink("/dev/full", scratch);
  testsim::Run r = testsim::run(sim, "tap tapSave\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ(r.last()["editor"]["message"].s,
            "Not saved: cannot write " + levelFile(3).string() + ": No space left on device");
  // readLevel also fails on a link, so this shows as well that the scratch link was not moved into
  // the level's place.
  EXPECT_EQ(readLevel(3), before);
  // symlink_status looks at the link itself, so a link left behind is found whatever it points to.
  EXPECT_FALSE(fs::exists(fs::symlink_status(scratch))) << "no scratch file is left";
}

TEST_F(LevelEditorTest, aNewEditForgetsTheRedoAndTheLastCheck) {
  // The classic cells make the draft fit for a check, which then fails for want of a checker. The
  // paint and undo before it leave something to redo, so the first dump holds both things the next
  // paint must clear.
  testsim::Run r = run(std::string("edit 5\n") + kClassicPaint +
                       "paint 1 1 2\ntap tapUndo\ntap tapCheck\ndump\npaint 2 2 3\ndump\ntap tapRedo\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_TRUE(r.dumps[0]["editor"]["canRedo"].b);
  EXPECT_EQ(r.dumps[0]["editor"]["check"]["state"].s, "failed");
  EXPECT_FALSE(r.dumps[1]["editor"]["canRedo"].b);
  EXPECT_EQ(r.dumps[1]["editor"]["check"]["state"].s, "idle") << "the check spoke of the draft before";
  EXPECT_EQ(r.dumps[1]["editor"]["check"]["message"].s, "");
  // Had the redo survived, the 2 at row 1, column 1 would be back in the last dump.
  EXPECT_EQ(cellsOf(r.dumps[2]), cellsOf(r.dumps[1])) << "nothing is redone";
}

// Each script taps once more than it takes to reach the end: 2 goes to 1 and stays there for two
// more taps, 998 goes to 999 and stays for one.
TEST_F(LevelEditorTest, theLimitButtonsStopAtOneAndAt999) {
  const std::tuple<const char*, const char*, int> cases[] = {
      {"LIMIT 2\n1 7\n", "tap tapLimitDown\ntap tapLimitDown\ntap tapLimitDown\n", 1},
      {"LIMIT 998\n1 7\n", "tap tapLimitUp\ntap tapLimitUp\n", 999},
  };
  for (const auto& [file, taps, limit] : cases) {
    writeLevel(3, file);
    testsim::Run r = run(std::string("edit 3\n") + taps + "dump\n");
    ASSERT_TRUE(r.ok) << r.errors;
    EXPECT_EQ(r.last()["editor"]["limit"].i(), limit) << file;
  }
}

// A round board places the table's first 30 rows. A file may hold more: the editor keeps
// them as they are, but paints none of them and gives them no place on the board.
TEST_F(LevelEditorTest, aRoundLevelPaintsAndPlacesOnlyTheRowsItsBoardHolds) {
  std::string file = "MODE 1\nLIMIT 9\n";
  // Writes rows 0 to 30, one more than the board holds: the dragon's 8 in row 7 at column 5, a 2
  // at the start of row 30, and a single 0 elsewhere. Cells missing from a short row count as
  // empty.
  for (int row = 0; row < 31; ++row) file += row == 7 ? "0 0 0 0 0 8\n" : row == 30 ? "2\n" : "0\n";
  writeLevel(3, file);
  // Row 29 is the last one that takes paint. The two paints on row 30 change nothing, neither
  // adding the 3 nor clearing the 2, but unlike row 60 they are no script error, so the run stays
  // ok.
  testsim::Run r = run("edit 3\npaint 29 5 1\npaint 30 5 3\npaint 30 0 0\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ(cellsOf(r.last()), (std::vector<Cell>{{7, 5, 8}, {29, 5, 1}, {30, 0, 2}}));
  const testjson::Value& cells = r.last()["editor"]["cells"];
  EXPECT_EQ(cells[1]["x"].type, testjson::Value::Type::Number);
  EXPECT_EQ(cells[2]["x"].type, testjson::Value::Type::Null) << "row 30 is on no board";
}

// The ad banner stands at the bottom of the screen; the check's result and the message
// stand above it.
TEST_F(LevelEditorTest, theCheckAndTheMessageStandClearOfTheAdBanner) {
  // The test's own folder holds only Levels, so the banner's settings are copied from the game's
  // assets before the simulator starts.
  fs::copy_file(fs::path(testsim::gameAssets()) / "ads.cfg", root_ / "ads.cfg");
  bh::sim::Simulator sim(options());
  // The check fails for want of a checker and the save succeeds, so both texts have something to
  // say when the frame is drawn.
  ASSERT_TRUE(testsim::run(sim, std::string("edit 3\n") + kClassicPaint + "tap tapCheck\ntap tapSave\nwait 2\n").ok);
  const bh::DrawList& drawn = sim.engine().renderer().lastDrawList();
  // Finds the items the named object put into the last frame by matching each item's source with
  // the ids of the object's components. The pointers lead into the draw list, so no further frame
  // may run while they are used.
  auto drawnBy = [&](const char* name) {
    std::vector<const bh::DrawItem*> items;
    bh::GameObject* o = sim.engine().find(name);
    EXPECT_NE(o, nullptr) << name;
    // EXPECT_NE does not leave the lambda, so a missing object must return here before its
    // components are read.
    if (!o) return items;
    for (const auto& c : o->components())
      for (const bh::DrawItem& item : drawn.items)
        if (item.source == c->id()) items.push_back(&item);
    return items;
  };
  std::vector<const bh::DrawItem*> banner = drawnBy("AdBannerPanel");
  ASSERT_EQ(banner.size(), 1u) << "the banner shows";
  // The position is where the pivot sits and y grows upwards, so the top is the part of the height
  // above the pivot: at y = -9 with height 2 and pivot 0.5 it is -9 + 2 * 0.5 = -8.
  float bannerTop = banner[0]->position.y + banner[0]->size.y * (1 - banner[0]->pivot.y);
  for (const char* text : {"TxtCheck", "TxtMessage"}) {
    std::vector<const bh::DrawItem*> lines = drawnBy(text);
    EXPECT_FALSE(lines.empty()) << text;
    for (const bh::DrawItem* line : lines)
      EXPECT_GT(line->position.y - line->extent * 0.6f, bannerTop) << text << ": " << drawn.text(*line);
  }
}

namespace {

// The game on the desktop, offscreen: its exit status and its error lines.
struct GameRun {
  // Stays -1 when the game could not be started, so a test that expects 0 or 1 fails and prints
  // the start error kept in errors.
  int status = -1;
  std::vector<std::string> errors;
};
// Starts the game as a child process and blocks until it ends, gathering its lines on the way.
GameRun runGame(const std::vector<std::string>& args) {
  bh::ChildProcess game;
  std::string error;
  GameRun run;
  if (!game.start(BUBBLEHATCH_GAME, args, &error)) {
    run.errors.push_back(error);
    return run;
  }
  while (!game.finished(&run.status)) {
    game.takeLines(&run.errors);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Lines may arrive between the last take in the loop and the end of the process, so they are
  // taken once more.
  game.takeLines(&run.errors);
  return run;
}

bool saysAny(const std::vector<std::string>& lines, const std::string& words) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(words) != std::string::npos; });
}

}  // namespace

TEST_F(LevelEditorTest, shareGivesALinkOfTheFileSaveWritesWhichTheGamePlaysWithoutTouchingProgress) {
  // The draft is shared before it is saved, so the code in the link comes from the draft. The save
  // comes last and writes the file the decoded code is compared with.
  testsim::Run r = run(std::string("edit 12\ntap tapShare\ndump\n") + kClassicPaint + "tap tapShare\ndump\ntap tapSave\n");
  ASSERT_TRUE(r.ok) << r.errors;
  // rfind with position 0 matches only at the very start, so this tests for a prefix.
  EXPECT_EQ(r.dumps[0]["editor"]["message"].s.rfind("Cannot share: ", 0), 0u) << r.dumps[0]["editor"]["message"].s;
  const std::string prefix = "Share this link: https://play.example.com/bubblehatch/index.html#level=";
  std::string message = r.dumps[1]["editor"]["message"].s;
  ASSERT_EQ(message.rfind(prefix, 0), 0u) << message;
  std::string code = message.substr(prefix.size()), error;
  EXPECT_EQ(bh::LevelCode::decode(code, &error), readLevel(12)) << error;

  fs::path store = root_ / "progress.db";
  fs::path shot = root_ / "shared.png";
  GameRun played = runGame({"--play-code", code, "--store", store.string(), "--screenshot", shot.string(), "--frames", "30"});
  EXPECT_EQ(played.status, 0) << testing::PrintToString(played.errors);
  EXPECT_FALSE(saysAny(played.errors, "no board was built")) << testing::PrintToString(played.errors);
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_FALSE(fs::exists(store)) << "a shared level never opens the player's progress";

  std::string tampered = code;
  // Swaps the last character for one that is sure to differ: an A becomes B, and anything else
  // becomes A.
  tampered.back() = tampered.back() == 'A' ? 'B' : 'A';
  GameRun refused = runGame({"--play-code", tampered, "--store", store.string(), "--screenshot", shot.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(saysAny(refused.errors, "code cannot be played: its checksum does not match"))
      << testing::PrintToString(refused.errors);
}

// Feeds the summary one line per game as the checker prints them. addLine tells whether a line was
// taken as a result, and a line it turns down must leave the counts alone.
TEST(CheckSummary, readsTheCheckersLinesALossCountingAllItsShots) {
  bh::CheckSummary s;
  EXPECT_TRUE(s.addLine(R"({"level":7,"seed":1,"won":true,"stars":3,"shotsUsed":6,"score":900,"limit":20,"gameMode":0,"seconds":1.2})"));
  EXPECT_TRUE(s.addLine(R"({"level":7,"seed":2,"won":false,"stars":0,"shotsUsed":20,"score":300,"limit":20,"gameMode":0,"seconds":1.5})"));
  EXPECT_TRUE(s.addLine(R"({"level":7,"seed":3,"won":true,"stars":2,"shotsUsed":9,"score":700,"limit":20,"gameMode":0,"seconds":1.1})"));
  EXPECT_FALSE(s.addLine("1 of 1 levels pass; 3 games in 2.0 s on 3 processes"));
  // The value of "won" is neither true nor false, so the line is refused and the count below stays
  // at 3.
  EXPECT_FALSE(s.addLine(R"({"level":7,"seed":4,"won":maybe,"stars":2,"shotsUsed":9,"limit":20})"));
  EXPECT_EQ(s.games(), 3);
  EXPECT_EQ(s.wins(), 2);
  EXPECT_EQ(s.stars(), (std::vector<int32_t>{3, 0, 2}));
  EXPECT_EQ(s.medianStars(), 2);
  // The lost game counts with its full 20 shots: 6, 9 and 20 have the middle value 9, and the
  // suggested limit is two more, 11.
  EXPECT_EQ(s.medianShots(), 9);
  EXPECT_EQ(s.suggestedLimit(), 11);
  EXPECT_EQ(s.failure(), "");
  // A line that carries a failure is still accepted, and its text comes back with the escaped
  // quotes turned into plain ones.
  EXPECT_TRUE(s.addLine(R"({"level":7,"seed":5,"won":false,"stars":0,"shotsUsed":0,"score":0,"limit":0,"gameMode":0,"seconds":0.1,"failure":"Levels/7.txt line 3: \"x\" is no cell"})"));
  EXPECT_EQ(s.failure(), R"(Levels/7.txt line 3: "x" is no cell)");
}
