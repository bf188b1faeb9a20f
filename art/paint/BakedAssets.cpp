/*
 * Stores the game's art and sounds in one file and reads them back, so start-up need not make
 * them. BakedPack::write puts a text index first and the bytes after it; open reads the index,
 * works out where each entry's bytes lie and checks the file's length. Pixels are stored plain and
 * read when asked for, clips as folded prediction misses, made by steps() and undone by
 * addSteps(). useBakedAssets hands both to the game only if the pack opens and its clips make a
 * bank; otherwise it logs why and returns false.
 */
#include "art/paint/BakedAssets.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "art/paint/ArtCache.h"
#include "art/sound/SoundBank.h"

namespace bh::content {

namespace fs = std::filesystem;

namespace {

// The file's first line, compared whole. A change to the layout needs a new text here, or open
// would read old files by the new rules.
constexpr std::string_view kFormat = "bubblehatch baked assets 3";
// Larger sides or clips than any the game makes mean a damaged index.
constexpr int kMaxSide = 1 << 14;
// Within these limits a picture takes at most 2^30 bytes and a clip 2^27, so a damaged number
// cannot ask for an absurd buffer later.
constexpr int kMaxSamples = 1 << 26;

// FNV-1a, 64 bits: the same hash the images use for their content.
class Fnv {
 public:
  void add(const void* data, size_t bytes) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < bytes; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  // The extra byte is the zero that ends the text, which keeps "ab", "c" apart from "a", "bc". The
  // view must therefore end at a zero, as one made from a whole std::string does.
  void add(std::string_view s) { add(s.data(), s.size() + 1); }
  void add(uint32_t v) { add(&v, sizeof v); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

size_t pixelBytes(int width, int height) { return static_cast<size_t>(width) * height * 4; }
size_t sampleBytes(int count) { return static_cast<size_t>(count) * sizeof(int16_t); }

bool fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

std::string hex(uint64_t v) {
  char digits[17];
  // 64 bits need at most 16 hex digits, so the room suffices; to_chars writes no closing zero,
  // hence the end pointer.
  auto end = std::to_chars(digits, digits + 16, v, 16).ptr;
  return std::string(digits, end);
}

bool readHex(const std::string& s, uint64_t* out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out, 16);
  return ec == std::errc() && end == s.data() + s.size();
}

// Reads "word count" and checks the word.
bool readCount(std::istream& in, std::string_view word, size_t* count) {
  std::string w;
  return in >> w >> *count && w == word;
}

// The rest of the line after one space: a key or a name, spaces and all.
bool readName(std::istream& in, std::string* name) { return in.get() == ' ' && std::getline(in, *name) && !name->empty(); }

// The index is read back by line, so a line break in a name would split its entry, and readName
// refuses an empty one.
bool fitsOnALine(const std::string& name) { return !name.empty() && name.find('\n') == std::string::npos; }

// A clip is kept as each sample's miss from the curve through the three before it (a
// third-order guess), folded so that small misses either way are small numbers, all the
// low bytes and then all the high bytes: the game's smooth waves then compress well when a
// server sends the page's download, and undoing it costs next to nothing. The guess and
// the miss wrap at 16 bits, which undoes exactly.
uint16_t guess(uint16_t a, uint16_t b, uint16_t c) { return static_cast<uint16_t>(3 * a - 3 * b + c); }
// 0, −1, 1, −2, 2 become 0, 1, 2, 3, 4: the lowest bit tells the side. The extreme −32768 becomes
// 65535, still within 16 bits.
uint16_t fold(uint16_t miss) {
  auto m = static_cast<int16_t>(miss);
  return static_cast<uint16_t>(m < 0 ? -2 * m - 1 : 2 * m);
}
uint16_t unfold(uint16_t f) { return static_cast<uint16_t>(f & 1 ? -((f + 1) >> 1) : f >> 1); }

std::vector<uint8_t> steps(const std::vector<int16_t>& samples) {
  size_t n = samples.size();
  std::vector<uint8_t> out(sampleBytes(static_cast<int>(n)));
  uint16_t a = 0, b = 0, c = 0;
  for (size_t i = 0; i < n; ++i) {
    auto s = static_cast<uint16_t>(samples[i]);
    // Here a is the newest sample. For 10, 20, 30, 40 the guesses are 0, 30, 30, 40, the misses
    // 10, −10, 0, 0 and the folded values 20, 19, 0, 0.
    uint16_t f = fold(static_cast<uint16_t>(s - guess(a, b, c)));
    out[i] = static_cast<uint8_t>(f);
    out[n + i] = static_cast<uint8_t>(f >> 8);
    c = b, b = a, a = s;
  }
  return out;
}

// The caller sizes samples beforehand: their count tells where the high bytes start, and stored
// must hold twice as many bytes. Guesses come from samples already restored, so they match those
// made in steps().
void addSteps(const std::vector<uint8_t>& stored, std::vector<int16_t>* samples) {
  size_t n = samples->size();
  uint16_t a = 0, b = 0, c = 0;
  for (size_t i = 0; i < n; ++i) {
    auto s = static_cast<uint16_t>(guess(a, b, c) + unfold(static_cast<uint16_t>(stored[i] | stored[n + i] << 8)));
    (*samples)[i] = static_cast<int16_t>(s);
    c = b, b = a, a = s;
  }
}

}  // namespace

// Sizes go in along with the bytes, so a 2 × 8 picture and a 4 × 4 one with equal pixels differ.
// Clips are hashed as plain samples, not in their stored form.
uint64_t bakedHash(const BakedContent& content) {
  Fnv f;
  for (const auto& [key, image] : content.art) {
    f.add(key);
    f.add(static_cast<uint32_t>(image.width()));
    f.add(static_cast<uint32_t>(image.height()));
    f.add(image.pixels(), pixelBytes(image.width(), image.height()));
  }
  for (const auto& clip : content.sounds) {
    f.add(clip->name);
    f.add(static_cast<uint32_t>(clip->sampleRate));
    f.add(static_cast<uint32_t>(clip->samples.size()));
    f.add(clip->samples.data(), sampleBytes(static_cast<int>(clip->samples.size())));
  }
  return f.value();
}

bool BakedPack::write(const std::string& dir, std::string_view stamp, const BakedContent& content, std::string* error) {
  for (const auto& [key, image] : content.art)
    if (!fitsOnALine(key)) return fail(error, "bake: an art key is empty or holds a line break");
  for (const auto& clip : content.sounds)
    if (!fitsOnALine(clip->name)) return fail(error, "bake: a clip's name is empty or holds a line break");
  std::error_code ec;
  fs::create_directories(dir, ec);
  fs::path path = fs::path(dir) / kFileName, part = path;
  part += ".part";
  // Written aside and moved into place, so a bake cut short never passes for a whole one.
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  if (!out) return fail(error, "bake: cannot write " + part.string());
  out << kFormat << "\nstamp " << stamp << "\nhash " << hex(bakedHash(content)) << "\nart " << content.art.size() << "\n";
  for (const auto& [key, image] : content.art) out << image.width() << ' ' << image.height() << ' ' << key << '\n';
  out << "sounds " << content.sounds.size() << "\n";
  for (const auto& clip : content.sounds) out << clip->sampleRate << ' ' << clip->samples.size() << ' ' << clip->name << '\n';
  out << "data\n";
  auto bytes = [&out](const void* data, size_t size) {
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  };
  // The index holds no offsets: open adds up the sizes, so the bytes must follow in the order of
  // the lines above.
  for (const auto& [key, image] : content.art) bytes(image.pixels(), pixelBytes(image.width(), image.height()));
  for (const auto& clip : content.sounds) {
    std::vector<uint8_t> stored = steps(clip->samples);
    bytes(stored.data(), stored.size());
  }
  // Closing flushes the last bytes, so the check after it catches a failure in any write so far,
  // before the part file is moved.
  out.close();
  if (!out) return fail(error, "bake: cannot write " + part.string());
  fs::rename(part, path, ec);
  if (ec) return fail(error, "bake: cannot move " + part.string() + " to " + path.string() + ": " + ec.message());
  return true;
}

std::unique_ptr<BakedPack> BakedPack::open(const std::string& dir, std::string_view stamp, std::string* error) {
  std::unique_ptr<BakedPack> pack(new BakedPack);
  pack->path_ = (fs::path(dir) / kFileName).string();
  const std::string& path = pack->path_;
  std::ifstream& in = pack->in_;
  in.open(path, std::ios::binary);
  auto refuse = [&](const std::string& why) {
    fail(error, path + " " + why);
    return nullptr;
  };
  if (!in) return refuse("is missing");
  std::string line, word, bakedStamp, hashHex;
  if (!std::getline(in, line) || line != kFormat) return refuse("is not a bake this game reads");
  if (!(in >> word >> bakedStamp) || word != "stamp") return refuse("has no stamp");
  if (bakedStamp != stamp) return refuse("was baked from other art and sound code");
  if (!(in >> word >> hashHex) || word != "hash" || !readHex(hashHex, &pack->hash_)) return refuse("has no hash");

  // Offsets count from the start of the data at first, since where that lies is known only once
  // the whole index is read.
  std::streamoff offset = 0;
  size_t count = 0;
  if (!readCount(in, "art", &count)) return refuse("has a damaged index");
  for (size_t i = 0; i < count; ++i) {
    Entry e;
    std::string key;
    if (!(in >> e.a >> e.b) || e.a < 0 || e.b < 0 || e.a > kMaxSide || e.b > kMaxSide || !readName(in, &key))
      return refuse("has a damaged index");
    e.offset = offset;
    offset += static_cast<std::streamoff>(pixelBytes(e.a, e.b));
    pack->art_[key] = e;
  }
  if (!readCount(in, "sounds", &count)) return refuse("has a damaged index");
  for (size_t i = 0; i < count; ++i) {
    Entry e;
    std::string name;
    if (!(in >> e.a >> e.b) || e.a <= 0 || e.b < 0 || e.b > kMaxSamples || !readName(in, &name))
      return refuse("has a damaged index");
    e.offset = offset;
    offset += static_cast<std::streamoff>(sampleBytes(e.b));
    pack->sounds_.emplace_back(name, e);
  }
  // Just one character is taken after the word: skipping white space would eat data bytes that
  // happen to look like it.
  if (!(in >> word) || word != "data" || in.get() != '\n') return refuse("has a damaged index");
  std::streamoff data = in.tellg();
  for (auto& [key, e] : pack->art_) e.offset += data;
  for (auto& [name, e] : pack->sounds_) e.offset += data;
  in.seekg(0, std::ios::end);
  if (!in || in.tellg() != data + offset) return refuse("is cut short or overlong");
  return pack;
}

bool BakedPack::readBytes(const Entry& e, size_t bytes, void* into) {
  // A failed read leaves error flags set, which would make later reads fail too. Entries share
  // this one stream and its position, so reads must not overlap; ArtCache holds its lock while it
  // calls art().
  in_.clear();
  in_.seekg(e.offset);
  in_.read(static_cast<char*>(into), static_cast<std::streamsize>(bytes));
  return static_cast<bool>(in_);
}

// An unknown key and a failed read both give nullopt, upon which cachedArt draws the picture.
std::optional<Image> BakedPack::art(const std::string& key) {
  auto it = art_.find(key);
  if (it == art_.end()) return std::nullopt;
  const Entry& e = it->second;
  std::vector<uint8_t> rgba(pixelBytes(e.a, e.b));
  if (!readBytes(e, rgba.size(), rgba.data())) return std::nullopt;
  return Image(e.a, e.b, std::move(rgba));
}

std::vector<std::string> BakedPack::artKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, e] : art_) keys.push_back(key);
  return keys;
}

std::vector<std::shared_ptr<const AudioClip>> BakedPack::sounds(std::string* error) {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const auto& [name, e] : sounds_) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = e.a;
    std::vector<uint8_t> stored(sampleBytes(e.b));
    // One unreadable clip voids the whole list, so the caller gets no partial set.
    if (!readBytes(e, stored.size(), stored.data())) {
      fail(error, "cannot read the clip " + name + " from " + path_);
      return {};
    }
    clip->samples.resize(static_cast<size_t>(e.b));
    addSteps(stored, &clip->samples);
    clips.push_back(std::move(clip));
  }
  return clips;
}

bool useBakedAssets(const std::string& dir, const std::function<void(const std::string&)>& log) {
  std::string error;
  std::shared_ptr<BakedPack> pack = BakedPack::open(dir, bakedCodeStamp(), &error);
  std::optional<SoundBank> sounds;
  // An error set by a failed read is kept; it is empty here only when the clips were read but
  // bankOf turned them down.
  if (pack && !(sounds = bankOf(pack->sounds(&error))) && error.empty())
    error = (fs::path(dir) / BakedPack::kFileName).string() + " holds other sounds";
  if (!sounds) {
    log("baked assets: " + error + "; the art is drawn and the sounds synthesised at start-up instead (building the game bakes them)");
    return false;
  }
  // Both are switched on only now, so a refused pack leaves sounds and art alike to be made in
  // code.
  useBakedSounds(std::move(*sounds));
  ArtCache::game().useBaked(std::move(pack));
  return true;
}

}  // namespace bh::content
