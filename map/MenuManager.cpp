/*
 * Drives the title screen with three coroutines. Starting launches two side by side: the
 * background slide, which lasts about a second, and the button glide, which waits a second before
 * it begins. A play tap sets a flag that blocks further play taps, stops the music and starts the
 * third, which fades the buttons and logo first, then zooms or fades the background, and loads the
 * next scene last. Missing services and content objects are skipped, so the remaining steps still
 * run.
 */
#include "map/MenuManager.h"

#include <algorithm>

#include "ads/AdmobManager.h"
#include "audio/SoundManager.h"
#include "level/GameController.h"
#include "map/CloudWelcome.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/store/Store.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "run/ComfortOptions.h"
#include "run/Progress.h"

namespace bh {

namespace {

SoundManager* sound() { return maybeService<SoundManager>(); }
// Progress adds up in double: sixty frames of 1/60 s make a whole second, which in float
// they fall just short of (and a one-second move would take a frame more).
double frameTime() { return engine().time().deltaTime; }
float clamp01(double t) { return static_cast<float>(std::clamp(t, 0.0, 1.0)); }

UiElement* elementOf(const Ref<GameObject>& o) { return o ? o->getComponent<UiElement>() : nullptr; }

Color imageColour(const Ref<GameObject>& o) {
  const UiImage* image = o ? o->getComponent<UiImage>() : nullptr;
  return image ? image->color : Color{};
}

// A button's image is every drawing of its tree (its face and whatever sits on it).
void paintImages(const Ref<GameObject>& o, Color colour) {
  if (!o) return;
  for (UiImage* image : o->getComponentsInChildren<UiImage>()) image->color = colour;
}

}  // namespace

void MenuManager::start() {
  istapPlay = false;
  Application& app = engine().application();
  app.targetFrameRate = 60;
  app.neverSleep = true;
  if (SoundManager* s = sound()) {
    // The stored sound settings are loaded before the music is asked for, so the manager already
    // holds them by then.
    GameController::loadSettingSound(*s, Progress::of(engine()));
    s->playBgSound();
  }
  startSequence(runBGEffect());
  startSequence(butEffect());
}

void MenuManager::tapPlay() {
  // A second tap would otherwise start another exit sequence beside the running one; start clears
  // the flag.
  if (istapPlay) return;
  if (AdmobManager* ads = maybeService<AdmobManager>()) ads->hideBanner();
  istapPlay = true;
  CloudWelcome::isShowed() = false;
  if (SoundManager* s = sound()) {
    s->stopBgSound();
    s->playClickSound();
  }
  startSequence(startTapPlay());
}

void MenuManager::tapRate() {
  if (SoundManager* s = sound()) s->playClickSound();
  openStorePage(engine().application().identifier(), "rate");
}

void MenuManager::tapDownloadMKT() { openStorePage(downloadMKTIdentifier, "second store"); }

void MenuManager::openStorePage(const std::string& identifier, const char* button) {
  // A link needs both parts, so if either is empty the button's name is logged and nothing opens.
  if (storeLinkPrefix.empty() || identifier.empty()) {
    engine().log(std::string("menu: the ") + button + " button has no store link (see store-links.cfg)");
    return;
  }
  engine().application().openURL(storeLinkPrefix + identifier);
}

Sequence MenuManager::runBGEffect() {
  const Vec2 start{0, -5000}, end{0, 0};
  if (UiElement* bg = elementOf(MenuBg)) bg->setAnchoredPosition(start);
  if (SoundManager* s = sound()) s->playSwapSound();
  for (double progress = 0; progress < 1;) {
    progress += frameTime();
    // Progress can pass 1 on the last step, and the clamp then lands the background exactly on its
    // end. At progress 0.25 the height is -5000 + 5000 * 0.25 = -3750.
    if (UiElement* bg = elementOf(MenuBg)) bg->setAnchoredPosition(start + (end - start) * clamp01(progress));
    co_await endOfFrame();
  }
}

Sequence MenuManager::butEffect() {
  co_await waitSeconds(1);
  if (btList.size() < 2 || endBtList.size() < 2) co_return;
  const Vec2 targets[2] = {{0, static_cast<float>(endBtList[0])}, {0, static_cast<float>(endBtList[1])}};
  if (SoundManager* s = sound()) s->playSwapSound();
  // Only the first button's height ends the loop, once it is within a pixel of its target, since
  // the ease shrinks the gap without quite closing it. If that button already starts there or
  // higher, neither button moves.
  for (UiElement* first = elementOf(btList[0]); first && first->anchoredPosition().y < endBtList[0] - 1;
       first = elementOf(btList[0])) {
    // Each frame covers this share of the distance left: at 1/60 s it is about 0.117, so a gap of
    // 100 becomes about 88. The clamp keeps a frame longer than 1/7 s from overshooting.
    float fraction = clamp01(frameTime() * 7);
    for (int i = 0; i < 2; ++i)
      if (UiElement* b = elementOf(btList[i])) {
        Vec2 at = b->anchoredPosition();
        b->setAnchoredPosition(at + (targets[i] - at) * fraction);
      }
    co_await endOfFrame();
  }
}

Sequence MenuManager::startTapPlay() {
  double alpha = 1;
  Color logoColour = imageColour(logoBt);
  Color buttonColour = btList.empty() ? Color{} : imageColour(btList[0]);
  while (alpha > 0) {
    // Alpha falls by 2 a second, so the fade takes half a second, and the floor at 0 ends it
    // exactly.
    alpha = std::max(alpha - 2 * frameTime(), 0.0);
    logoColour.a = buttonColour.a = static_cast<float>(alpha);
    for (size_t i = 0; i < std::min<size_t>(btList.size(), 2); ++i) paintImages(btList[i], buttonColour);
    paintImages(logoBt, logoColour);
    co_await endOfFrame();
  }
  // With reduced motion the background fades out over the zoom's second instead.
  const bool fade = ComfortOptions::current(Comfort::ReducedMotion);
  Vec3 scale = MenuBg ? MenuBg->transform.localScale : Vec3{1, 1, 0};
  const Vec2 from{scale.x, scale.y}, to{20, 20};
  for (double progress = 0; progress < 1;) {
    // Capped so that the last frame shows exactly the end state. From a scale of 1, half way gives
    // 1 + 19 * 0.5 = 10.5.
    progress = std::min(progress + frameTime(), 1.0);
    if (fade) {
      if (UiElement* bg = elementOf(MenuBg)) bg->alpha = static_cast<float>(1 - progress);
    } else if (MenuBg) {
      Vec2 s = from + (to - from) * static_cast<float>(progress);
      MenuBg->transform.localScale = {s.x, s.y, 0};
    }
    co_await endOfFrame();
  }
  engine().loadScene(1);
}

}  // namespace bh
