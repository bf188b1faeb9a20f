/*
 * Reads animation clips from settings text into named lists of timed keys. parseClipText hands
 * parseSettingsText a callback that splits a key into clip name and field; readKeys cuts a keys
 * value at its semicolons and KeyReader turns an entry into one or more ClipKeys. A failure
 * returns false up the chain, with callers putting the key number and setting name in front of the
 * reason. The result is collected locally and moved to the caller only when every named clip is
 * complete, so a failed parse leaves out untouched.
 */
#include "art/anim/ClipText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/SettingsText.h"

namespace bh::content {

namespace {

// A word's index here is cast straight to Ease, so the order has to match that enum.
constexpr std::string_view kEases[] = {"linear", "in", "out", "inout", "back", "step"};

// The whole word must be a finite number: "1.5s", "nan" and "1e99" fail. The check for an empty
// word is needed because strtof stops at the terminator there, which would otherwise pass as 0. On
// failure out is left alone.
bool number(const std::string& word, float* out) {
  char* end = nullptr;
  float v = std::strtof(word.c_str(), &end);
  if (word.empty() || *end != '\0' || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

class KeyReader {
 public:
  explicit KeyReader(const std::vector<std::string_view>& poses) : poses_(poses) {}

  // Adds the keys one ";"-separated entry stands for; false with why.
  bool read(std::string_view entry, std::vector<ClipKey>* keys, std::string* why) const {
    std::vector<std::string> w = wordsOf(entry);
    if (w.empty()) return fail(why, "is empty");
    if (w[0] == "shake") return shake(w, keys, why);
    return key(w, keys, why);
  }

 private:
  // Returns false so that a caller can set the reason and leave in one statement.
  static bool fail(std::string* why, std::string text) {
    *why = std::move(text);
    return false;
  }

  bool pose(const std::string& word, int* frame, std::string* why) const {
    // Tested before the list, so a pose that is itself called "rest" could not be reached.
    if (word == "rest") return *frame = -1, true;
    auto it = std::find(poses_.begin(), poses_.end(), word);
    if (it == poses_.end()) return fail(why, "\"" + word + "\" is not a pose");
    *frame = static_cast<int>(it - poses_.begin());
    return true;
  }

  bool key(const std::vector<std::string>& w, std::vector<ClipKey>* keys, std::string* why) const {
    // TIME POSE, then the optional channels in pairs as far as they are given.
    if (w.size() < 2 || w.size() > 8 || w.size() == 3 || w.size() == 5) return fail(why, "is not TIME POSE [SX SY [DX DY [DEGREES [EASE]]]]");
    ClipKey k;
    if (!number(w[0], &k.t)) return fail(why, "\"" + w[0] + "\" is not a time");
    if (!pose(w[1], &k.frame, why)) return false;
    // Listed in the order the text gives them, scale before offset: "0.2 rest 1 0.9 0 4" sets
    // scale (1, 0.9) and offset (0, 4). Channels left out keep ClipKey's defaults.
    float* channels[] = {&k.scale.x, &k.scale.y, &k.offset.x, &k.offset.y, &k.rotation};
    for (size_t i = 2; i < w.size() && i < 7; ++i)
      if (!number(w[i], channels[i - 2])) return fail(why, "\"" + w[i] + "\" is not a number");
    if (w.size() == 8) {
      auto it = std::find(std::begin(kEases), std::end(kEases), w[7]);
      if (it == std::end(kEases)) return fail(why, "\"" + w[7] + "\" is not an ease");
      k.ease = static_cast<Ease>(it - std::begin(kEases));
    }
    keys->push_back(k);
    return true;
  }

  bool shake(const std::vector<std::string>& w, std::vector<ClipKey>* keys, std::string* why) const {
    if (w.size() != 7) return fail(why, "is not shake POSE FROM TO STEP LEAN DEGREES");
    int frame = 0;
    float v[5];
    if (!pose(w[1], &frame, why)) return false;
    for (int i = 0; i < 5; ++i)
      if (!number(w[2 + i], &v[i])) return fail(why, "\"" + w[2 + i] + "\" is not a number");
    auto [from, to, step, lean, degrees] = v;
    if (step <= 0 || to < from) return fail(why, "shakes from after its end or in no steps");
    int i = 0;
    // Sways to either side of lean, then settles on it. From 0 to 0.3 in steps of 0.1 with lean 5
    // and degrees 10 gives 15, -5, 15 and finally 5. The small margin stops rounding in t from
    // adding a sway right on top of the closing key.
    for (float t = from; t < to - 1e-4f; t += step, ++i)
      keys->push_back({.t = t, .rotation = lean + (i % 2 ? -degrees : degrees), .frame = frame});
    keys->push_back({.t = to, .rotation = lean, .frame = frame});
    return true;
  }

  // A reference, so the list of poses must outlive the reader.
  const std::vector<std::string_view>& poses_;
};

bool readKeys(std::string_view value, const KeyReader& reader, std::vector<ClipKey>* keys, std::string* problem) {
  int n = 0;
  // The test is <= so that the empty piece after a trailing semicolon, or an empty value, is still
  // read and reported. n counts entries, not keys, as one shake adds several.
  for (size_t start = 0; start <= value.size(); ++n) {
    size_t end = std::min(value.find(';', start), value.size());
    std::string why;
    if (!reader.read(value.substr(start, end - start), keys, &why)) {
      *problem = "key " + std::to_string(n + 1) + ": " + why;
      return false;
    }
    start = end + 1;
  }
  // Checked over the whole list, so shake keys must fit between their neighbours too. Equal times
  // are allowed.
  for (size_t i = 1; i < keys->size(); ++i)
    if ((*keys)[i].t < (*keys)[i - 1].t) return *problem = "its keys go back in time", false;
  return true;
}

}  // namespace

bool parseClipText(std::string_view text, const std::vector<std::string_view>& poses,
                   const std::vector<std::string_view>& names, std::map<std::string, ClipText>* out,
                   std::string* error) {
  KeyReader reader(poses);
  std::map<std::string, ClipText> clips;
  std::map<std::string, int> lines;  // per clip: 1 seconds, 2 keys
  auto entry = [&](std::string_view key, std::string_view value, std::string* problem) {
    // Splitting at the last dot lets a clip name contain dots itself.
    size_t dot = key.rfind('.');
    std::string name(key.substr(0, dot == std::string_view::npos ? 0 : dot));
    std::string_view field = dot == std::string_view::npos ? key : key.substr(dot + 1);
    if (std::find(names.begin(), names.end(), name) == names.end() || (field != "seconds" && field != "keys"))
      return *problem = "unknown key \"" + std::string(key) + "\"", false;
    ClipText& clip = clips[name];
    if (field == "seconds") {
      lines[name] |= 1;
      if (!number(std::string(value), &clip.seconds) || clip.seconds <= 0)
        return *problem = std::string(key) + " is not a time in seconds", false;
      return true;
    }
    lines[name] |= 2;
    if (!readKeys(value, reader, &clip.keys, problem)) return *problem = std::string(key) + ": " + *problem, false;
    return true;
  };
  if (!parseSettingsText(text, {}, entry, error)) return false;
  for (std::string_view name : names) {
    // A clip with no lines at all reads as 0 here and is reported as missing its seconds.
    int has = lines[std::string(name)];
    if (has != 3) {
      *error = std::string(name) + (has & 1 ? ".keys" : ".seconds") + " is missing";
      return false;
    }
  }
  *out = std::move(clips);
  return true;
}

}  // namespace bh::content
