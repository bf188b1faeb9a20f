/*
 * Writes what the level scene's panels, toasts and win chest show, together with the sound
 * switches and comfort options, as JSON. The panel and chest writers begin at the game controller
 * service and follow its references, while toasts are searched for in the engine. Level panels are
 * bare array elements, so the caller opens and closes that array. The other functions write their
 * own key and need an open object around them.
 */
#include "sim/PanelDump.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "level/GameController.h"
#include "level/StarChallenge.h"
#include "panels/Chest.h"
#include "panels/GameOver.h"
#include "panels/SettingView.h"
#include "panels/Shopview.h"
#include "panels/Toast.h"
#include "panels/WinView.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/ui/UiText.h"
#include "run/ComfortOptions.h"
#include "sim/Json.h"

namespace bh::sim {

namespace {

// The text is held by reference to the panel's own member, so a Field must not outlive the panel.
// Here they live only for the one writePanel call.
struct Field {
  const char* name;
  const Ref<UiText>& text;
};

// A null stars pointer leaves the "stars" key out, while an empty list would give an empty array.
// A text reference that is not set becomes an empty string, so the field names stay the same.
void writePanel(JsonWriter& j, const char* name, const std::vector<Field>& texts,
                const std::vector<const StarChallenge*>* stars = nullptr) {
  j.beginObject().key("name").value(name).key("texts").beginObject();
  for (const Field& f : texts) j.key(f.name).value(f.text ? f.text->text : std::string());
  j.endObject();
  if (stars) {
    j.key("stars").beginArray();
    for (const StarChallenge* s : *stars) j.value(s && s->isOn);
    j.endArray();
  }
  j.endObject();
}

// A panel counts as open only if its parents are active too.
bool open(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

// Each channel is clamped to 0..1, scaled to 255 and rounded, so 0.5 gives 127.5, then 128, then
// "80". The clamp keeps each channel at two digits, and the 8 bytes just hold the '#', six digits
// and the closing zero. Alpha is not written.
std::string hex(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
  char out[8];
  std::snprintf(out, sizeof out, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return out;
}

}  // namespace

// The controller opens one panel at a time; the scene draws them in the order built.
void writeLevelPanels(JsonWriter& j, Engine& engine) {
  const GameController* gc = maybeService<GameController>();
  if (!gc) return;
  // An open panel whose view component is not found adds no element.
  if (open(gc->shopView))
    if (const Shopview* shop = gc->shopView->getComponentInChildren<Shopview>())
      writePanel(j, "Shopview",
                 {{"textSumCoin", shop->textSumCoin}, {"txtSumBomb", shop->txtSumBomb},
                  {"txtSumLightning", shop->txtSumLightning}, {"txtSumFire", shop->txtSumFire}});
  if (open(gc->settingView)) writePanel(j, "SettingView", {});
  if (open(gc->winPanel))
    if (const WinView* win = gc->winPanel->getComponent<WinView>()) {
      // Null entries are passed on, and writePanel writes them as unlit, so the stars keep their
      // places.
      std::vector<const StarChallenge*> stars;
      for (const Ref<StarChallenge>& s : win->starList) stars.push_back(s.get());
      writePanel(j, "WinView", {{"lvTxt", win->lvTxt}, {"coinBonusTxt", win->coinBonusTxt}}, &stars);
    }
  if (open(gc->gameOverPanel)) writePanel(j, "GameOver", {});
}

void writeToasts(JsonWriter& j, Engine& engine) {
  j.key("toasts").beginArray();
  for (const Toast* toast : engine.findObjectsOfType<Toast>()) {
    const UiText* text = toast->gameObject()->getComponent<UiText>();
    // Only a text on the toast's own object counts; a toast without one is left out.
    if (!text) continue;
    j.beginObject().key("text").value(text->text).key("color").value(hex(text->color)).endObject();
  }
  j.endArray();
}

// Does not ask whether the win panel is open: a chest in a closed panel is still written, with
// "active" false. A break anywhere in the chain from controller to panel to view to chest gives
// null.
void writeChest(JsonWriter& j, Engine& engine) {
  const GameController* gc = maybeService<GameController>();
  const WinView* win = gc && gc->winPanel ? gc->winPanel->getComponent<WinView>() : nullptr;
  const Chest* chest = win ? win->chest.get() : nullptr;
  j.key("chest");
  if (!chest) {
    j.null();
    return;
  }
  j.beginObject()
      .key("active").value(chest->gameObject()->activeInHierarchy())
      .key("typeReward").value(static_cast<int>(chest->typeReward))
      .key("tickShown").value(open(chest->btTap))
      .endObject();
}

void writeSoundSwitches(JsonWriter& j) {
  const SoundManager* s = maybeService<SoundManager>();
  j.key("sound");
  if (!s) {
    j.null();
    return;
  }
  j.beginObject()
      .key("isBackGroundSoundEnable").value(s->isBackGroundSoundEnable)
      .key("isEffectSoundEnable").value(s->isEffectSoundEnable)
      .endObject();
}

// Needs no service or scene, so this member is an object in every dump.
void writeComfortOptions(JsonWriter& j) {
  j.key("options").beginObject()
      .key("leftHanded").value(ComfortOptions::current(Comfort::LeftHanded))
      .key("reducedMotion").value(ComfortOptions::current(Comfort::ReducedMotion))
      .key("ballSymbols").value(ComfortOptions::current(Comfort::BallSymbols))
      .key("highContrast").value(ComfortOptions::current(Comfort::HighContrast))
      .key("fullAimPath").value(ComfortOptions::current(Comfort::FullAimPath))
      .endObject();
}

}  // namespace bh::sim
