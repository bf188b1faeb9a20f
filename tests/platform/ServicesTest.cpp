/*
 * Checks the registry that holds one instance of a component type per engine. A Manager claims its
 * place while it awakes and records the answer, so a test can read the outcome as soon as
 * addManager returns. Removing an object takes effect in the next engine frame, which is why tests
 * run one before they look for what is gone. The free functions service and maybeService ask the
 * current engine, whereas engine.services() asks a given one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"

using namespace bh;

namespace {

// A single instance as the game's managers and controllers register themselves.
struct Manager : Component {
  bool registered = false;
  void awake() override { registered = engine().services().claim(this); }
};

struct Other : Component {};

Manager* addManager(Engine& engine, const std::string& name) {
  return engine.createObject(name)->addComponent<Manager>();
}

// Counts lines, not occurrences: a line with the word in it twice adds one.
int linesNaming(const Engine& engine, const std::string& word) {
  int n = 0;
  for (const std::string& line : engine.logLines())
    if (line.find(word) != std::string::npos) ++n;
  return n;
}

}  // namespace

TEST(Services, theFirstInstanceStaysAndALaterCopyRemovesItsOwnObject) {
  Engine engine = makeEngine();
  Manager* first = addManager(engine, "first");
  // A Ref, since the copy is destroyed during the frame below: the Ref then tests false, where a
  // raw pointer would dangle.
  Ref<Manager> copy = addManager(engine, "copy");
  EXPECT_TRUE(first->registered);
  EXPECT_FALSE(copy->registered);
  EXPECT_EQ(engine.services().get<Manager>(), first);
  engine.frame(1.0f / 60);
  EXPECT_FALSE(copy) << "the copy's object is gone";
  EXPECT_EQ(maybeService<Manager>(), first);
}

TEST(Services, anInstanceGoesWithItsObjectAndTheNextOneTakesItsPlace) {
  Engine engine = makeEngine();
  Manager* first = addManager(engine, "first");
  engine.destroy(first->gameObject());
  engine.frame(1.0f / 60);
  EXPECT_EQ(engine.services().maybe<Manager>(), nullptr);
  Manager* next = addManager(engine, "next");
  EXPECT_TRUE(next->registered);
  EXPECT_EQ(service<Manager>(), next);
}

TEST(Services, maybeAsksWithoutComplaint) {
  Engine engine = makeEngine();
  addManager(engine, "manager");
  EXPECT_EQ(maybeService<Other>(), nullptr);
  EXPECT_EQ(linesNaming(engine, "Other"), 0);
}

TEST(Services, aMissingOneIsAProgrammersErrorNamedInTheLog) {
  Engine engine = makeEngine();
  // In a debug build the statement runs in a child process and must die with this message. With
  // NDEBUG it runs right here, both calls return null, and the count below applies.
  EXPECT_DEBUG_DEATH(
      {
        // The suite keeps log lines for failing tests; the dying child writes its own.
        setLogSink({});
        EXPECT_EQ(service<Other>(), nullptr);
        EXPECT_EQ(service<Other>(), nullptr);
      },
      "services: no .*Other in this run");
#ifdef NDEBUG
  EXPECT_EQ(linesNaming(engine, "Other"), 1) << "once, however often it is asked";
#endif
}

TEST(Services, enginesKeepTheirOwnInstances) {
  Engine older = makeEngine();
  Manager* olderManager = addManager(older, "manager");
  // Held by pointer so that the newer engine can be destroyed while the older one lives on.
  auto newer = newEngine();
  Manager* newerManager = addManager(*newer, "manager");
  EXPECT_TRUE(newerManager->registered) << "the older engine's manager is no rival";
  EXPECT_EQ(older.services().get<Manager>(), olderManager);
  EXPECT_EQ(service<Manager>(), newerManager) << "the newest engine is current";

  newer.reset();
  EXPECT_EQ(&engine(), &older) << "the older engine is current again";
  EXPECT_EQ(service<Manager>(), olderManager);
}
