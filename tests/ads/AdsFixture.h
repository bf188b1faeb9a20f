#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/AdsContent.h"
#include "helpers/ScratchFolder.h"
#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace bh::test {

/// Ad settings with recognisable ids and a 1.5 s fill.
inline const char* kTestAdSettings =
    "interstitial_unit = unit-interstitial\n"
    "banner_unit = unit-banner\n"
    "rewarded_unit = unit-rewarded\n"
    "publisher_account = account-1\n"
    "second_game_id = game-1\n"
    "fill_delay_seconds = 1.5\n";

/// An engine with null devices over a private asset folder that holds (or lacks) the ad
/// settings; frames are stepped at 1/60 s.
struct AdsFixture : ::testing::Test {
  testscratch::ScratchFolder scratch{"bh-ads"};
  std::filesystem::path assets = scratch.path();
  std::unique_ptr<Engine> engine;

  ~AdsFixture() override { engine.reset(); }

  /// Starts the engine; settings null means no settings file.
  void startEngine(const char* settings = kTestAdSettings) {
    if (settings) std::ofstream(assets / "ads.cfg") << settings;
    EngineConfig config;
    config.assetRoot = assets.string();
    engine = newEngine(std::move(config));
  }
  /// Starts the engine and builds the managers as the first scene does.
  void startWithManagers(const char* settings = kTestAdSettings) {
    startEngine(settings);
    content::buildAdManagers(*engine);
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
  }
  void seconds(float s) { engine->runFor(s); }

  int objectsNamed(const std::string& name) const {
    int n = 0;
    for (auto& o : engine->objects())
      if (o->name == name && !o->destroying()) ++n;
    return n;
  }
  bool cardShown() const { return objectsNamed("AdCard") > 0; }
  bool bannerShown() const { return objectsNamed("AdBanner") > 0; }

  /// Presses and releases the primary touch on a screen point (logical pixels).
  void touch(Vec2 screen) {
    engine->input().press(screen);
    frames();
    engine->input().release(screen);
    frames();
  }
  /// Centre of a named UI image on screen; with a parent's name, the one under it.
  Vec2 centreOf(const std::string& name, const std::string& parent = {}) const {
    GameObject* o = parent.empty() ? engine->find(name) : nullptr;
    for (auto& c : engine->objects())
      if (!o && c->name == name && !c->destroying() && c->transform.parent() && c->transform.parent()->name == parent)
        o = c.get();
    EXPECT_NE(o, nullptr) << name;
    auto* img = o ? o->getComponent<UiImage>() : nullptr;
    return img ? uiPoint(engine->screenSize(), img->anchor, img->offset) : Vec2{};
  }

  /// The text of a named UI text, or "" when there is none.
  std::string textOf(const std::string& name) const {
    GameObject* o = engine->find(name);
    auto* text = o ? o->getComponent<UiText>() : nullptr;
    return text ? text->text : "";
  }

  int logLinesStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : engine->logLines())
      if (line.rfind(prefix, 0) == 0) ++n;
    return n;
  }
};

}  // namespace bh::test
