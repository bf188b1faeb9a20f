#include "tools/check/GamePool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

#include "art/paint/ArtCache.h"
#include "art/paint/BakedAssets.h"
#include "art/sound/SoundBank.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "sim/Simulator.h"

namespace bh::check {

namespace {

// A child hands its result back through a scratch file, which never blocks it however
// long its script is: a line of numbers, the failure line, then the script.
void writeResult(std::FILE* f, const GameResult& r) {
  // The order here must match readResult. The failure takes one line even when empty, so it must
  // hold no newline or the script would start too early.
  std::fprintf(f, "%d %d %d %d %d %d %.6f\n%s\n", r.gameMode, r.won ? 1 : 0, r.stars, r.shotsUsed, r.score,
               r.limit, r.seconds, r.failure.c_str());
  for (const std::string& line : r.script) std::fprintf(f, "%s\n", line.c_str());
  std::fflush(f);
}

// Accepts a last line that lacks its newline; false means the file ended with nothing read.
bool readLine(std::FILE* f, std::string* line) {
  line->clear();
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c == '\n') return true;
    line->push_back(static_cast<char>(c));
  }
  return !line->empty();
}

std::optional<GameResult> readResult(std::FILE* f, const GameJob& job) {
  // The child's writes moved the file offset that parent and child share, so reading must go back
  // to the start.
  std::rewind(f);
  GameResult r;
  r.job = job;
  int won = 0;
  // Taking the newline here leaves the failure line next, even an empty one. A child that died
  // before writing fails this test.
  if (std::fscanf(f, "%d %d %d %d %d %d %lf", &r.gameMode, &won, &r.stars, &r.shotsUsed, &r.score, &r.limit,
                  &r.seconds) != 7 ||
      std::fgetc(f) != '\n')
    return std::nullopt;
  readLine(f, &r.failure);
  r.won = won == 1;
  for (std::string line; readLine(f, &line);) r.script.push_back(line);
  return r;
}

std::string death(int status) {
  if (WIFSIGNALED(status)) return "the game's process died of signal " + std::to_string(WTERMSIG(status));
  return "the game's process ended with status " + std::to_string(WEXITSTATUS(status)) + " and no result";
}

// The art and sounds are made once per process: made here, every child inherits them.
// The ad card's art is drawn the first time a card shows, after a win: one is shown here.
void warmUp(const std::string& assets) {
  setLogSink([](const std::string&) {});
  {
    sim::SimOptions o;
    o.assets = assets;
    sim::Simulator warm(o);
    std::string error;
    warm.command("level 1", &error);
    for (AdNetwork* network : warm.engine().findObjectsOfType<AdNetwork>()) network->showCard("Ad", {});
  }
  setLogSink({});
}

struct Running {
  size_t index;
  std::FILE* file;
};

}  // namespace

// Kept in memory rather than read on demand: children share the bake file's offset, so
// reads of it from several at once would mix.
bool keepBakedAssets(const std::string& dir, std::string* error) {
  std::unique_ptr<content::BakedPack> pack = content::BakedPack::open(dir, content::bakedCodeStamp(), error);
  if (!pack) return false;
  std::optional<SoundBank> sounds = bankOf(pack->sounds(error));
  if (!sounds) {
    if (error->empty()) *error = dir + "/" + content::BakedPack::kFileName + " holds other sounds";
    return false;
  }
  useBakedSounds(std::move(*sounds));
  for (const std::string& key : pack->artKeys())
    if (std::optional<Image> art = pack->art(key)) {
      // Hashed here once: the copies every game's textures are made from keep it.
      art->contentHash();
      content::ArtCache::game().keep(key, std::move(*art));
    }
  return true;
}

// Expects processes to be at least 1, since otherwise no job could start.
std::vector<GameResult> playGames(const std::vector<GameJob>& jobs, int processes,
                                  const std::function<void(const GameResult&)>& done) {
  if (!jobs.empty()) warmUp(jobs.front().assets);
  std::vector<GameResult> results(jobs.size());
  std::map<pid_t, Running> running;
  size_t next = 0;
  auto collect = [&](pid_t pid, int status) {
    Running child = running.at(pid);
    running.erase(pid);
    std::optional<GameResult> r = readResult(child.file, jobs[child.index]);
    std::fclose(child.file);
    if (!r) {
      r = GameResult{};
      r->job = jobs[child.index];
      r->failure = death(status);
    }
    results[child.index] = *r;
    done(results[child.index]);
  };
  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && static_cast<int>(running.size()) < processes) {
      std::FILE* file = std::tmpfile();
      // Empties the parent's output buffers before the fork, so that the child holds no copy of
      // pending text that could be written twice.
      std::fflush(nullptr);
      pid_t pid = file ? fork() : -1;
      if (pid == 0) {
        // The game's own log lines say nothing about the check.
        setLogSink([](const std::string&) {});
        writeResult(file, playGame(jobs[next]));
        // Leaves without running the exit handlers and static destructors inherited from the
        // parent; writeResult has already flushed the file.
        _exit(0);
      }
      if (pid < 0) {
        if (file) std::fclose(file);
        GameResult r;
        r.job = jobs[next];
        r.failure = std::string("cannot start a process for the game: ") + std::strerror(errno);
        results[next] = r;
        done(r);
      } else {
        running[pid] = {next, file};
      }
      next += 1;
    }
    // When no child could be started there is nothing to wait for; the outer loop tries the next
    // jobs or ends.
    if (running.empty()) continue;
    int status = 0;
    pid_t pid = waitpid(-1, &status, 0);
    if (pid > 0 && running.count(pid)) collect(pid, status);
  }
  return results;
}

}  // namespace bh::check
