/*
 * Translates between an art key, such as "colour2@64", and a request line, such as "colour 2 -
 * 64", and draws what a request asks for. Both directions read one table, in which each family has
 * a name, a key shape and a draw call. piecesOf cuts a shape into pieces; artRequestFor matches a
 * key against them with splitKey, while drawArtRequest joins a request's parts into a key with
 * keyOf. Both rely on takes to say what a piece accepts, so the two directions agree. Drawing
 * leaves its picture in the shared ArtCache, where the key is looked up afterwards.
 */
#include "art/ArtCatalogue.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <span>
#include <vector>

#include "art/anim/AnimArt.h"
#include "art/anim/LevelAnimations.h"
#include "art/anim/MascotAnimations.h"
#include "art/paint/AdArt.h"
#include "art/paint/ArtCache.h"
#include "art/paint/BagArt.h"
#include "art/paint/BallArt.h"
#include "art/paint/DragonArt.h"
#include "art/paint/EditorArt.h"
#include "art/paint/EffectArt.h"
#include "art/paint/HudArt.h"
#include "art/paint/IntroArt.h"
#include "art/paint/MapArt.h"
#include "art/paint/PanelArt.h"
#include "art/paint/SceneArt.h"
#include "art/paint/ShooterArt.h"
#include "art/paint/TitleArt.h"
#include "art/paint/WinArt.h"
#include "platform/core/SettingsText.h"

namespace bh::content {

namespace {

// A key's shape: text as it stands, and in braces the parts that vary. {#} is a size in
// pixels, {a-b} a whole number from a to b, {f} a float as std::to_string writes it, {?x}
// an x that may be left out, {x|y} one of the words (its place in the list), {=n} the same
// text as the n-th part again.
struct Piece {
  enum Kind { Text, Int, Float, Flag, Choice, Same } kind = Text;
  // The fixed text of a Text piece, or the optional text of a Flag.
  std::string text;
  // The inclusive range of an Int. A Same piece keeps in lo the index of the part it repeats.
  int lo = 0, hi = 0;
  std::vector<std::string> words;

  // Same does not count: an earlier part already settles its text, so a request does not give it
  // again.
  bool varies() const { return kind != Text && kind != Same; }
};

// Upper limit for {#}. Whole numbers up to here are exact as floats, so passing them through Args
// loses nothing.
constexpr int kMaxPixels = 4096;

// The order of the tests matters. "{?-plain}" contains a dash, so the option test has to come
// before the range, which is what remains when nothing else fits.
std::vector<Piece> piecesOf(std::string_view shape) {
  std::vector<Piece> pieces;
  while (!shape.empty()) {
    size_t open = shape.find('{');
    // Without another brace, find gives npos: substr then takes all the rest, and the min below
    // keeps remove_prefix within the text.
    if (open != 0) {
      Piece text;
      text.text = shape.substr(0, open);
      pieces.push_back(std::move(text));
      shape.remove_prefix(std::min(open, shape.size()));
      continue;
    }
    size_t close = shape.find('}');
    // A brace left open is a mistake in the table, not in a request, so it is asserted and not
    // reported.
    assert(close != std::string_view::npos);
    std::string_view body = shape.substr(1, close - 1);
    shape.remove_prefix(close + 1);
    Piece p;
    if (body == "#") {
      p.kind = Piece::Int;
      p.lo = 1;
      p.hi = kMaxPixels;
    } else if (body == "f") {
      p.kind = Piece::Float;
    } else if (body[0] == '?') {
      p.kind = Piece::Flag;
      p.text = body.substr(1);
    } else if (body[0] == '=') {
      p.kind = Piece::Same;
      // One digit, counted from 0 over the varying parts only. In "panelCard{#}x{#}" the second
      // size would be part 1, as the "x" between them is not counted.
      p.lo = body[1] - '0';
    } else if (body.find('|') != std::string_view::npos) {
      p.kind = Piece::Choice;
      // The loop runs while at is no greater than the size, so the last word is taken too. For
      // "l|r", at goes 0, 2, 4: "l" ends at the bar, "r" at the end of the text, and 4 stops the
      // loop.
      for (size_t at = 0; at <= body.size();) {
        size_t bar = std::min(body.find('|', at), body.size());
        p.words.emplace_back(body.substr(at, bar - at));
        at = bar + 1;
      }
    } else {
      // For "0-16" the dash is at 1, so lo reads "0" and hi reads "16".
      size_t dash = body.find('-');
      p.kind = Piece::Int;
      std::from_chars(body.data(), body.data() + dash, p.lo);
      std::from_chars(body.data() + dash + 1, body.data() + body.size(), p.hi);
    }
    pieces.push_back(std::move(p));
  }
  return pieces;
}

bool isInt(std::string_view s, const Piece& p) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text has to be the number, in range and without leading zeros. Under {0-16}, "16"
  // passes, while "17", "07" and "1x" fail. Refusing "07" leaves one spelling for each number, so
  // a key and its request map back to each other.
  return ec == std::errc() && end == s.data() + s.size() && (s.size() == 1 || s[0] != '0') && v >= p.lo && v <= p.hi;
}

// Only the text std::to_string writes for its own float, so the key comes out the same.
bool isFloat(std::string_view s) {
  // strtof needs a terminated string, which a view into a longer key is not.
  std::string text(s);
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // std::to_string writes six decimals, so "0.500000" passes and "0.5" does not.
  return !text.empty() && end == text.c_str() + text.size() && std::to_string(v) == text;
}

// How a varying part's text is written in a request: a left-out option as "-".
constexpr std::string_view kLeftOut = "-";

// The lengths at the start of s that piece p can take, with the part's request text.
std::vector<std::pair<size_t, std::string>> takes(const Piece& p, std::string_view s,
                                                  std::span<const std::string> parts) {
  // Stays empty when the piece cannot start here. The order of the entries is the order in which
  // splitKey tries them.
  std::vector<std::pair<size_t, std::string>> out;
  switch (p.kind) {
    case Piece::Text:
      if (s.starts_with(p.text)) out.emplace_back(p.text.size(), "");
      break;
    case Piece::Same:
      // Only parts found so far can be repeated; an index past them offers nothing.
      if (p.lo < static_cast<int>(parts.size()) && s.starts_with(parts[p.lo])) out.emplace_back(parts[p.lo].size(), "");
      break;
    case Piece::Int:
      // Each valid run of digits is offered, shortest first, since the number's end cannot be
      // known yet. "16" under {0-16} offers "1" and then "16".
      for (size_t n = 1; n <= s.size() && std::isdigit(static_cast<unsigned char>(s[n - 1])); ++n)
        if (isInt(s.substr(0, n), p)) out.emplace_back(n, std::string(s.substr(0, n)));
      break;
    case Piece::Float: {
      // The first point belongs to this float, and six decimals follow it, so its length is point
      // + 7. In "0.500000t1.000000" the point is at 1 and the float is the first 8 characters. A
      // text cut short fails isFloat.
      size_t point = s.find('.');
      if (point != std::string_view::npos && isFloat(s.substr(0, point + 7)))
        out.emplace_back(point + 7, std::string(s.substr(0, point + 7)));
      break;
    }
    case Piece::Flag:
      // Being there is tried before being left out, and leaving it out is offered in both cases,
      // taking no characters.
      if (!p.text.empty() && s.starts_with(p.text)) out.emplace_back(p.text.size(), p.text);
      out.emplace_back(0, std::string(kLeftOut));
      break;
    case Piece::Choice:
      for (const std::string& w : p.words)
        if (s.starts_with(w)) out.emplace_back(w.size(), w);
      break;
  }
  return out;
}

// Splits key along the pieces into the varying parts' texts; false when it does not fit.
bool splitKey(std::span<const Piece> pieces, std::string_view key, std::vector<std::string>& parts) {
  // The key has to run out together with the pieces; otherwise a longer key would match a shorter
  // shape.
  if (pieces.empty()) return key.empty();
  // Tries each length in turn and backs out when the rest does not fit. For "panelPill200x803p"
  // the height 8 leaves "03p", where colour 0 leaves "3p" unmatched; height 80 then gives colour 3
  // and the pressed "p".
  for (auto& [length, text] : takes(pieces[0], key, parts)) {
    if (pieces[0].varies()) parts.push_back(text);
    if (splitKey(pieces.subspan(1), key.substr(length), parts)) return true;
    // Undoes the push, so that the next try, and any {=n} in it, sees only the parts before this
    // piece. A failed split leaves parts as it found them.
    if (pieces[0].varies()) parts.pop_back();
  }
  return false;
}

/// The varying parts' values, in order: numbers as they are, an option as 1 when there,
/// a choice as its place in the list.
class Args {
 public:
  explicit Args(std::vector<float> values) : values_(std::move(values)) {}
  // k counts varying parts only, as {=n} does. at() throws when a draw call asks for more values
  // than its shape has.
  int i(size_t k) const { return static_cast<int>(values_.at(k)); }
  float f(size_t k) const { return values_.at(k); }
  // Also reads a choice between two words: in {l|r}, "l" is 0 and so false, "r" is 1 and so true.
  bool b(size_t k) const { return values_.at(k) != 0; }

 private:
  std::vector<float> values_;
};

// Expects a text that takes has accepted for this piece. keyOf checks that first, so the 0 after
// the word search is not reached from there.
float valueOf(const Piece& p, const std::string& text) {
  switch (p.kind) {
    case Piece::Flag: return text == kLeftOut ? 0.0f : 1.0f;
    case Piece::Choice:
      for (size_t w = 0; w < p.words.size(); ++w)
        if (p.words[w] == text) return static_cast<float>(w);
      return 0;
    default: return std::strtof(text.c_str(), nullptr);
  }
}

struct Family {
  // The request's first word. It has to be unique, because the first match is used, and it need
  // not start the key: bgReach makes keys that start with "bg".
  const char* name;
  // Has to follow the key the draw call makes, piece by piece. When the two differ, drawArtRequest
  // fails after drawing.
  const char* shape;
  // A plain function pointer, so the lambdas in the table cannot capture anything; what they need
  // comes through Args.
  Image (*draw)(const Args&);
};

// Each family's shape is the key its draw call makes; a family with nothing that varies
// is named by its key.
const Family kFamilies[] = {
    {"colour", "colour{0-4}{?-plain}@{#}", [](const Args& a) { return drawColourBall(a.i(0), a.i(2), {.symbols = !a.b(1)}); }},
    {"dragon", "dragon@{#}", [](const Args& a) { return drawDragonBall(a.i(0)); }},
    {"dad", "dad@{#}", [](const Args& a) { return drawDadDragon(a.i(0)); }},
    {"blocker", "blocker@{#}", [](const Args& a) { return drawBlocker(a.i(0)); }},
    {"LightningBall", "LightningBall", [](const Args&) { return drawLightningBall(); }},
    {"BoomBall", "BoomBall", [](const Args&) { return drawBombBall(); }},
    {"FireBall", "FireBall", [](const Args&) { return drawFireBall(); }},
    {"bag", "bag", [](const Args&) { return drawBag(); }},
    {"bagCountBadge", "bagCountBadge", [](const Args&) { return drawCountBadge(); }},
    {"sadDragon", "sadDragon", [](const Args&) { return drawSadDragon(); }},
    {"editor.empty", "editor.empty{#}", [](const Args& a) { return drawEmptyCell(a.i(0)); }},
    {"editor.random", "editor.random{#}", [](const Args& a) { return drawRandomBall(a.i(0)); }},
    {"editor.rubber", "editor.rubber{#}", [](const Args& a) { return drawRubber(a.i(0)); }},
    {"editor.ring", "editor.ring{#}", [](const Args& a) { return drawPaletteRing(a.i(0)); }},
    {"editor.panel", "editor.panel{#}x{#}", [](const Args& a) { return drawEditorPanel(a.i(0), a.i(1)); }},
    {"effect.shard", "effect.shard@{#}", [](const Args& a) { return drawShard(a.i(0)); }},
    {"effect.spark", "effect.spark@{#}", [](const Args& a) { return drawSpark(a.i(0)); }},
    {"effect.glow", "effect.glow@{#}", [](const Args& a) { return drawGlow(a.i(0)); }},
    {"board.bolt", "board.bolt{0-2}", [](const Args& a) { return drawLightningBolt(a.i(0)); }},
    {"hudSliderTrack", "hudSliderTrack", [](const Args&) { return drawSliderTrack(); }},
    {"hudSliderFill", "hudSliderFill", [](const Args&) { return drawSliderFill(); }},
    {"hudGoalCard", "hudGoalCard", [](const Args&) { return drawGoalCard(); }},
    {"hudNoMovePanel", "hudNoMovePanel", [](const Args&) { return drawNoMovePanel(); }},
    {"introHand", "introHand", [](const Args&) { return drawIntroHand(); }},
    {"introOverlay", "introOverlay", [](const Args&) { return drawIntroOverlay(); }},
    {"introGlowDot", "introGlowDot", [](const Args&) { return drawIntroGlowDot(); }},
    {"introTapRing", "introTapRing", [](const Args&) { return drawIntroTapRing(); }},
    {"introTick", "introTick", [](const Args&) { return drawIntroTick(); }},
    {"map.segment", "map.segment{0-3}", [](const Args& a) { return drawMapSegment(a.i(0)); }},
    {"map.ground", "map.ground", [](const Args&) { return drawMapGround(); }},
    {"map.grass", "map.grass", [](const Args&) { return drawMapGrass(); }},
    {"map.side", "map.side{0-3}{l|r}", [](const Args& a) { return drawMapSide(a.i(0), a.b(1)); }},
    {"map.groundSide", "map.groundSide{l|r}", [](const Args& a) { return drawMapGroundSide(a.b(0)); }},
    {"map.node", "map.node{0-2}", [](const Args& a) { return drawMapNode(static_cast<NodeLook>(a.i(0))); }},
    {"map.cloud", "map.cloud{#}", [](const Args& a) { return drawCloudCover(a.i(0)); }},
    {"map.center", "map.center{#}", [](const Args& a) { return drawCenterButton(a.i(0)); }},
    {"map.rate", "map.rate{#}", [](const Args& a) { return static_cast<Image (*)(int)>(drawRateButton)(a.i(0)); }},
    {"panelCard", "panelCard{#}x{#}", [](const Args& a) { return drawPanelCard(a.i(0), a.i(1)); }},
    {"panelInner", "panelInner{#}x{#}", [](const Args& a) { return drawInnerCard(a.i(0), a.i(1)); }},
    {"panelInset", "panelInset{#}x{#}", [](const Args& a) { return drawInset(a.i(0), a.i(1)); }},
    {"panelRibbon", "panelRibbon{#}x{#}", [](const Args& a) { return drawRibbon(a.i(0), a.i(1)); }},
    {"panelPill", "panelPill{#}x{#}{0-5}{?p}",
     [](const Args& a) { return drawPillButton(static_cast<ButtonColour>(a.i(2)), a.i(0), a.i(1), a.b(3)); }},
    {"panelRound", "panelRound{#}x{=0}{0-9}c{0-5}{?p}{?o}",
     [](const Args& a) {
       // {=0} adds no value, so the icon is value 1 and the colour value 2. "panelRound 96 3 2 -
       // o" makes the key "panelRound96x963c2o" and draws icon 3 in colour 2 at 96 pixels, with
       // the first flag false and the second true.
       return drawRoundButton(static_cast<PanelIcon>(a.i(1)), static_cast<ButtonColour>(a.i(2)), a.i(0), a.b(3), a.b(4));
     }},
    {"panelSwitchOff", "panelSwitchOff{#}x{=0}{0-9}",
     [](const Args& a) { return drawSwitch(static_cast<PanelIcon>(a.i(1)), ButtonColour::Grey, a.i(0), false); }},
    {"panelBackdrop", "panelBackdrop", [](const Args&) { return drawBackdrop(); }},
    {"mascot", "mascot{0-16}", [](const Args& a) { return drawMascotFigure(a.i(0)); }},
    {"panelRays", "panelRays{#}x{=0}", [](const Args& a) { return drawRays(a.i(0)); }},
    {"bg", "bg{0-2}", [](const Args& a) { return drawBackground(a.i(0)); }},
    {"bgReach", "bg{0-2}w{f}t{f}", [](const Args& a) { return drawBackground(a.i(0), {.sides = a.f(1), .top = a.f(2)}); }},
    {"wall", "wall", [](const Args&) { return drawWallStrip(); }},
    {"top", "top", [](const Args&) { return drawTopBorder(); }},
    {"chain", "chain", [](const Args&) { return drawBorderChain(); }},
    {"hud", "hud", [](const Args&) { return drawHudBand(); }},
    {"badge", "badge", [](const Args&) { return drawShotsBadge(); }},
    {"coin", "coin", [](const Args&) { return drawCoinIcon(); }},
    {"target", "target", [](const Args&) { return drawTargetIcon(); }},
    {"aimDot", "aimDot{0-7}", [](const Args& a) { return drawAimDot(a.i(0)); }},
    {"gunBody", "gunBody", [](const Args&) { return drawGunBody(); }},
    {"gunSeat", "gunSeat", [](const Args&) { return drawGunSeat(); }},
    {"fireGlow", "fireGlow", [](const Args&) { return drawFireGlow(); }},
    {"titleSky", "titleSky{f}x{f}w{f}t{f}b{f}",
     [](const Args& a) { return drawTitleSky(a.f(0), a.f(1), {.sides = a.f(2), .top = a.f(3), .bottom = a.f(4)}); }},
    {"titleLogo", "titleLogo{#}", [](const Args& a) { return drawTitleLogo(a.i(0)); }},
    {"playButton", "playButton{#}{?p}", [](const Args& a) { return drawPlayButton(a.i(0), a.b(1)); }},
    {"rateButton", "rateButton{#}{?p}", [](const Args& a) { return static_cast<Image (*)(int, bool)>(drawRateButton)(a.i(0), a.b(1)); }},
    {"moreGamesButton", "moreGamesButton{#}{?p}", [](const Args& a) { return drawMoreGamesButton(a.i(0), a.b(1)); }},
    {"storeShelf", "storeShelf{#}", [](const Args& a) { return drawStoreShelf(a.i(0)); }},
    {"twinkleStar", "twinkleStar{#}", [](const Args& a) { return drawTwinkleStar(a.i(0)); }},
    {"winDragon", "winDragon", [](const Args&) { return drawHappyDragon(); }},
    {"chestClosed", "chestClosed", [](const Args&) { return drawClosedChest(); }},
    {"chestOpen", "chestOpenchest{Fire|Bomb|Lightning}",
     [](const Args& a) { return drawOpenChest(static_cast<ChestReward>(a.i(0))); }},
    {"fireworkSpark", "fireworkSpark", [](const Args&) { return drawFireworkSpark(); }},
    {"anim.star", "anim.star{0-2}.{#}.0", [](const Args& a) { return drawStar(static_cast<StarLook>(a.i(0)), a.i(1)); }},
    {"anim.icon", "anim.icon{0-1}.{#}.0", [](const Args& a) { return drawDragonIcon(a.b(0), a.i(1)); }},
    {"anim.break", "anim.break{0-1}.{0-2}.0", [](const Args& a) { return drawBreakOut(a.b(0), a.i(1)); }},
    {"anim.fly", "anim.fly{0-1}.{0-1}.{#}", [](const Args& a) { return drawFlyingDragon(a.b(0), a.i(1), a.i(2)); }},
    {"anim.trail", "anim.trail{0-3}.{#}.0", [](const Args& a) { return drawTrailPiece(a.i(0), a.i(1)); }},
    {"anim.burst", "anim.burst{#}.0.0", [](const Args& a) { return drawBurst(a.i(0)); }},
    {"anim.word", "anim.word{0-2}", [](const Args& a) { return drawComplimentWord(a.i(0)); }},
    {"anim.canvas", "anim.canvas{0-2}", [](const Args& a) { return drawComplimentCanvas(a.i(0)); }},
    {"houseAdPicture", "houseAdPicture{#}", [](const Args& a) { return drawHouseAdPicture(a.i(0)); }},
    {"houseAdIcon", "houseAdIcon{#}", [](const Args& a) { return drawHouseAdIcon(a.i(0)); }},
};

const Family* familyNamed(std::string_view name) {
  for (const Family& f : kFamilies)
    if (name == f.name) return &f;
  return nullptr;
}

// The key a request's parts make, with their values; nullopt when a part is not one its
// family takes.
std::optional<std::string> keyOf(std::span<const Piece> pieces, std::span<const std::string> parts,
                                 std::vector<float>& values) {
  // Expects as many parts as there are varying pieces; they are indexed below without a check.
  std::string key;
  size_t next = 0;
  for (const Piece& p : pieces) {
    if (!p.varies()) {
      // For {=n} the earlier part is written again: "panelRays 300" becomes "panelRays300x300".
      key += p.kind == Piece::Text ? p.text : parts[p.lo];
      continue;
    }
    const std::string& part = parts[next++];
    std::vector<std::pair<size_t, std::string>> fits = takes(p, part, parts);
    // takes also reports shorter fits, so one has to equal the whole part. "12x" for a size offers
    // "1" and "12" and is refused.
    if (std::none_of(fits.begin(), fits.end(), [&](const auto& t) { return t.second == part; })) return std::nullopt;
    // A left-out option adds nothing to the key but still gets a value below, so later indexes do
    // not shift. "colour 2 - 64" makes "colour2@64" with the values 2, 0 and 64.
    if (part != kLeftOut) key += part;
    values.push_back(valueOf(p, part));
  }
  return key;
}

size_t varyingCount(std::span<const Piece> pieces) {
  return static_cast<size_t>(std::count_if(pieces.begin(), pieces.end(), [](const Piece& p) { return p.varies(); }));
}

}  // namespace

// Draws the picture a request line names and returns its key, or nullopt with the quoted line and
// a reason in error. error may be null.
std::optional<std::string> drawArtRequest(std::string_view line, std::string* error) {
  std::vector<std::string> words = wordsOf(line);
  const Family* family = words.empty() ? nullptr : familyNamed(words[0]);
  auto fail = [&](const std::string& why) {
    if (error) *error = "\"" + std::string(line) + "\": " + why;
    return std::nullopt;
  };
  if (!family) return fail("the art draws no such family");
  std::vector<Piece> pieces = piecesOf(family->shape);
  // A family was found, so there is at least one word and the subtraction cannot wrap. The span
  // points into words, which has to stay unchanged while it is used.
  std::span<const std::string> parts(words.data() + 1, words.size() - 1);
  // Has to come before keyOf, which trusts the count. A left-out option still needs its "-".
  if (parts.size() != varyingCount(pieces))
    return fail(std::to_string(varyingCount(pieces)) + " parts wanted after the name, for the key " + family->shape);
  std::vector<float> values;
  std::optional<std::string> key = keyOf(pieces, parts, values);
  if (!key) return fail(std::string("a part does not fit the key ") + family->shape);
  // The returned image is dropped: the call is made for what it puts into the cache.
  family->draw(Args(std::move(values)));
  // The draw call makes its own key; one that no longer has the shape here is caught now.
  if (!ArtCache::game().find(*key)) return fail("drawn, but kept under another key than " + *key);
  return key;
}

// The reverse of drawArtRequest: the request line that would draw this key, or nullopt when no
// shape fits. Nothing is drawn.
std::optional<std::string> artRequestFor(std::string_view key) {
  for (const Family& f : kFamilies) {
    std::vector<std::string> parts;
    // The first shape to fit the whole key wins. "bg1" fits bg, while "bg1w0.500000t0.000000" has
    // text left over there and goes on to bgReach, giving "bgReach 1 0.500000 0.000000".
    if (!splitKey(piecesOf(f.shape), key, parts)) continue;
    std::string request = f.name;
    for (const std::string& part : parts) request += " " + part;
    return request;
  }
  return std::nullopt;
}

}  // namespace bh::content
