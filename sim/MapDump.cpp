/*
 * Reads the level map out of the running engine and writes it as JSON. Both writers start from the
 * map controller service: without it one writes null and the other adds nothing. From the
 * controller they reach the segments, the level nodes held by those segments, and the panels.
 * Absent texts, stars and UI elements are written as empty text, false or zero, so an incomplete
 * scene can still be dumped.
 */
#include "sim/MapDump.h"

#include <array>

#include "level/StarChallenge.h"
#include "map/Avatar.h"
#include "map/Challenger.h"
#include "map/CloudWelcome.h"
#include "map/ConfirmLevel.h"
#include "map/MapController.h"
#include "map/ScrollAbleMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "sim/Json.h"

namespace bh::sim {

namespace {

// Gives 0 for a component whose object has no UiElement, which reads the same as a real height of
// 0.
float heightOf(const Component& c) {
  const UiElement* e = c.gameObject()->getComponent<UiElement>();
  return e ? e->anchoredPosition().y : 0.0f;
}

// Counts what the player sees, not what the node stores: with starCount 3 and the stars' parent
// object hidden, the dump has "stars" 3 and "starsShown" 0.
int starsShown(const Challenger& node) {
  if (!node.starParentObject || !node.starParentObject->activeInHierarchy()) return 0;
  int lit = 0;
  for (const Ref<StarChallenge>& star : node.starList)
    if (star && star->isOn) ++lit;
  return lit;
}

void writeNode(JsonWriter& j, const Challenger& node) {
  j.beginObject()
      .key("level").value(node.level)
      .key("on").value(node.showsUnlocked())
      .key("stars").value(node.starCount)
      .key("starsShown").value(starsShown(node))
      .endObject();
}

// An empty slot is written as false, not skipped, so a position in the array stays the star's
// position in the list.
void writeStars(JsonWriter& j, const std::vector<Ref<StarChallenge>>& stars) {
  j.key("stars").beginArray();
  for (const Ref<StarChallenge>& star : stars) j.value(star && star->isOn);
  j.endArray();
}

std::string shown(const Ref<UiText>& t) { return t ? t->text : std::string(); }

}  // namespace

void writeMap(JsonWriter& j, Engine& engine) {
  j.key("map");
  const MapController* map = engine.services().maybe<MapController>();
  if (!map) {
    j.null();
    return;
  }
  const std::array<const ScrollAbleMap*, 4> segments{map->map1.get(), map->map2.get(), map->map3.get(),
                                                     map->map4.get()};
  j.beginObject()
      .key("indexMap").value(map->indexMap)
      .key("contentY").value(map->contentView ? map->contentView->anchoredPosition().y : 0.0f);
  j.key("segments").beginArray();
  // Names come from the slot, not from a running count: if the second segment is absent, the
  // others are still map1, map3 and map4.
  for (size_t i = 0; i < segments.size(); ++i) {
    if (!segments[i]) continue;
    j.beginObject()
        .key("name").value("map" + std::to_string(i + 1))
        .key("y").value(heightOf(*segments[i]))
        .key("startLevel").value(segments[i]->startLevel)
        .endObject();
  }
  j.endArray();
  Vec2 avatar = map->avatarPosition();
  j.key("lastLockLevel").value(MapController::lastLockLevel())
      .key("UNLOCK_NEW_LV").value(MapController::UNLOCK_NEW_LV())
      .key("scrollEnabled").value(map->takesInput())
      .key("avatar").beginArray().value(avatar.x).value(avatar.y).endArray();
  j.key("nodes").beginArray();
  for (const ScrollAbleMap* s : segments) {
    if (!s) continue;
    // The list may be shorter or longer than kNodesUsed, so both bounds are needed; empty entries
    // within them are skipped.
    for (size_t i = 0; i < s->challengeList.size() && i < ScrollAbleMap::kNodesUsed; ++i)
      if (const Challenger* node = s->challengeList[i].get()) writeNode(j, *node);
  }
  j.endArray().endObject();
}

// Writes bare array elements, so the caller must have opened the array and must close it.
void writeMapPanels(JsonWriter& j, Engine& engine) {
  const MapController* map = engine.services().maybe<MapController>();
  if (!map) return;
  if (map->confirmPanel && map->confirmPanel->activeInHierarchy())
    if (const ConfirmLevel* dialog = map->confirmPanel->getComponentInChildren<ConfirmLevel>()) {
      j.beginObject().key("name").value("ConfirmLevel");
      j.key("texts").beginObject()
          .key("textLv").value(shown(dialog->textLv))
          .key("textHint").value(shown(dialog->textHint))
          .endObject();
      writeStars(j, dialog->starList);
      j.endObject();
    }
  // The cloud has no texts to report but still gets an empty "texts" object, so a reader can look
  // there for either panel.
  if (map->cloudPanel && map->cloudPanel->showing())
    j.beginObject().key("name").value("CloudWelcome").key("texts").beginObject().endObject().endObject();
}

}  // namespace bh::sim
