/*
 * Fills a SoundBank, either by running every recipe or from clips supplied beforehand. Two tables
 * pair a bank member with the recipe that makes it, and synthesis, bankClips and bankOf all walk
 * them, so a table entry ties the three together. soundBank() chooses the source on its first call
 * and keeps that bank for the rest of the process.
 */
#include "art/sound/SoundBank.h"

#include <chrono>
#include <future>
#include <iterator>
#include <system_error>

#include "art/sound/Recipes.h"

namespace bh {

namespace {

struct Slot {
  SoundBank::Clip SoundBank::*clip;
  SoundBank::Clip (*recipe)();
};

// The music loops, which take most of the work.
const Slot kMusic[] = {{&SoundBank::background, recipes::levelMusic},
                       {&SoundBank::map, recipes::mapMusic}};
// The order here is also the clip order of bankClips, with kMusic after it. Moving an entry makes
// a list stored in the old order fill the wrong members, as bankOf compares only the count.
const Slot kEffects[] = {
    {&SoundBank::rotateMap, recipes::rotateMap},
    {&SoundBank::fire, recipes::fire},
    {&SoundBank::stopBall, recipes::stopBall},
    {&SoundBank::ballBroken, recipes::ballBroken},
    {&SoundBank::swapItem, recipes::swapItem},
    {&SoundBank::hitBorder, recipes::hitBorder},
    {&SoundBank::boing, recipes::boing},
    {&SoundBank::star, recipes::star},
    {&SoundBank::fireWork, recipes::fireWork},
    {&SoundBank::clapHand, recipes::clapHand},
    {&SoundBank::lightning, recipes::lightning},
    {&SoundBank::bombExplode, recipes::bombExplode},
    {&SoundBank::click, recipes::click},
    {&SoundBank::gotDragon, recipes::gotDragon},
    {&SoundBank::dragonWing, recipes::dragonWing},
    {&SoundBank::freeBabyDragon, recipes::freeBabyDragon},
    {&SoundBank::warning, recipes::warning},
    {&SoundBank::clearFog, recipes::clearFog},
    {&SoundBank::great, recipes::great},
    {&SoundBank::perfect, recipes::perfect},
    {&SoundBank::nice, recipes::nice},
    {&SoundBank::gameOver, recipes::gameOver},
    {&SoundBank::specialFire, recipes::specialFire},
    {&SoundBank::win, recipes::win},
    {&SoundBank::buyItem, recipes::buyItem},
};

std::future<SoundBank::Clip> aside(SoundBank::Clip (*recipe)()) {
#ifdef BUBBLEHATCH_NO_THREADS
  return std::async(std::launch::deferred, recipe);
#else
  try {
    return std::async(std::launch::async, recipe);
  } catch (const std::system_error&) {
    // std::async throws when no thread can be started. A deferred recipe runs inside get()
    // instead, on the thread that asks for the result.
    return std::async(std::launch::deferred, recipe);
  }
#endif
}

template <class Each>
void forEachSlot(Each&& each) {
  for (const Slot& s : kEffects) each(s);
  for (const Slot& s : kMusic) each(s);
}

std::optional<SoundBank>& baked() {
  static std::optional<SoundBank> bank;
  return bank;
}

// The music loops are made beside the effects when a thread can be had, in turn otherwise.
SoundBank synthesise() {
  auto begin = std::chrono::steady_clock::now();
  std::vector<std::future<SoundBank::Clip>> music;
  for (const Slot& s : kMusic) music.push_back(aside(s.recipe));
  SoundBank b;
  for (const Slot& s : kEffects) b.*s.clip = s.recipe();
  // By now the effects are done, so get() waits only for what is left of a loop, or makes it here
  // if it was deferred. Futures were pushed in kMusic order, so index i matches both.
  for (size_t i = 0; i < music.size(); ++i) b.*kMusic[i].clip = music[i].get();
  b.synthesisSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return b;
}

}  // namespace

std::vector<SoundBank::Clip> bankClips(const SoundBank& bank) {
  std::vector<SoundBank::Clip> clips;
  forEachSlot([&](const Slot& s) { clips.push_back(bank.*s.clip); });
  return clips;
}

std::optional<SoundBank> bankOf(const std::vector<SoundBank::Clip>& clips) {
  constexpr size_t slots = std::size(kEffects) + std::size(kMusic);
  if (clips.size() != slots) return std::nullopt;
  SoundBank b;
  size_t next = 0;
  forEachSlot([&](const Slot& s) { b.*s.clip = clips[next++]; });
  return b;
}

void useBakedSounds(SoundBank bank) { baked() = std::move(bank); }

const SoundBank& soundBank() {
  // The static is initialised once, even with several threads calling, so clips handed to
  // useBakedSounds after this point are not picked up.
  static const SoundBank bank = baked() ? *std::move(baked()) : synthesise();
  return bank;
}

}  // namespace bh
