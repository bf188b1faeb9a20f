/*
 * Opens the settings panel in a level, on the title and on the map, and checks that its two
 * switches agree with the sound service, the pictures shown and the stored values. Each test works
 * on one simulator, so the store, the service and the panel keep their state from one run call to
 * the next. A tap changes the service at once, while the stored values are checked after the panel
 * has been left. The self-hiding panel is tested here too, on an object built by hand.
 */
#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "panels/PanelRun.h"
#include "panels/PopView.h"
#include "panels/SettingView.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

using namespace testpanels;

namespace {

struct SettingFixture : PanelRun {
  // Turns both switches back on, so one case's silence is not left for the next. The loop over the
  // ways out also calls it by hand, between cases.
  void TearDown() override {
    sound().isBackGroundSoundEnable = true;
    sound().isEffectSoundEnable = true;
  }
  bh::SoundManager& sound() { return *bh::service<bh::SoundManager>(); }
  bh::SettingView& view() { return *gc().settingView->getComponent<bh::SettingView>(); }
  // The button and its image sit on the same object, and pictures are told apart by their texture.
  int shownSprite(const bh::Ref<bh::UiButton>& b) { return b->gameObject()->getComponent<bh::UiImage>()->sprite.texture; }
  Value openSettings() { return run("tap tapSettingBt\nwait 0.4\ndump\n").last(); }
};

}  // namespace

TEST_F(SettingFixture, musicSwitchShowsItsStateStopsAndRestartsTheLoop) {
  playLevel(2);
  Value d = openSettings();
  EXPECT_EQ(d["currentGameState"].i(), bh::GAME_SETTING_SHOP);
  ASSERT_TRUE(panel(d, "SettingView"));
  EXPECT_EQ(shownSprite(view().imgBgSound), view().bgOnSp.texture);
  d = run("tap tapMusic\ndump\n").last();
  EXPECT_FALSE(d["sound"]["isBackGroundSoundEnable"].b);
  EXPECT_EQ(shownSprite(view().imgBgSound), view().bgOffSp.texture);
  EXPECT_FALSE(sound().audioBackground->isPlaying());
  d = run("tap tapMusic\ndump\n").last();
  EXPECT_TRUE(d["sound"]["isBackGroundSoundEnable"].b);
  EXPECT_TRUE(played(d, "audioBackground")) << "the loop starts again";
  EXPECT_EQ(shownSprite(view().imgBgSound), view().bgOnSp.texture);
}

TEST_F(SettingFixture, openingWithMusicOffShowsTheOffPicture) {
  playLevel(2);
  // Set on the service before the panel opens, so the picture must come from the current state and
  // not from a tap. The effect switch stays on, which shows that the two are drawn independently.
  sound().isBackGroundSoundEnable = false;
  openSettings();
  EXPECT_EQ(shownSprite(view().imgBgSound), view().bgOffSp.texture);
  EXPECT_EQ(shownSprite(view().imgEffect), view().effectOnSp.texture);
}

TEST_F(SettingFixture, theEffectClickIsHeardOnlyWhenEffectsComeOn) {
  playLevel(2);
  openSettings();
  Value d = run("tap tapEffect\ndump\n").last();
  EXPECT_FALSE(d["sound"]["isEffectSoundEnable"].b);
  // The switch changes before the click is played: turning effects off silences its own click, and
  // turning them on lets it sound.
  EXPECT_FALSE(played(d, "audioClick"));
  EXPECT_EQ(shownSprite(view().imgEffect), view().effectOffSp.texture);
  d = run("tap tapEffect\ndump\n").last();
  EXPECT_TRUE(played(d, "audioClick"));
}

// Every way out stores the switches, so a change made before replay or home survives a
// restart.
TEST_F(SettingFixture, everyWayOutStoresTheSwitches) {
  struct Case {
    const char* button;
    int scene;
  };
  // The number is the scene the button leads to: 2 is the level, 1 the map.
  for (const Case& c : {Case{"tapCancel", 2}, Case{"tapReplay", 2}, Case{"tapHome", 1}}) {
    SCOPED_TRACE(c.button);
    // Both values start at 1, so a 0 read later can only have been written on the way out.
    engine().store().setInt(bh::GameController::KEY_SAVE_MUSIC, 1);
    engine().store().setInt(bh::GameController::KEY_SAVE_EFFECT, 1);
    bh::MapController::UNLOCK_NEW_LV() = true;
    playLevel(2);
    openSettings();
    // The wait lets the closing animation end, since cancel does not hide the panel at once.
    Value d = run("tap tapMusic\ntap tapEffect\ntap " + std::string(c.button) + "\nwait 0.4\ndump\n").last();
    EXPECT_EQ(d["store"]["MUSIC"].i(), 0);
    EXPECT_EQ(d["store"]["EFFECT"].i(), 0);
    if (c.scene == 1) {
      EXPECT_FALSE(bh::MapController::UNLOCK_NEW_LV()) << "home never plays the unlock";
    }
    TearDown();
  }
}

TEST_F(SettingFixture, closeHandsTheLevelBackAfterItsAnimation) {
  playLevel(2);
  openSettings();
  run("tap tapCancel\nframes 1\n");
  // One frame after the tap the panel is still shrinking; only when it has gone may the state
  // return to playing.
  EXPECT_TRUE(gc().settingView->activeSelf());
  Value d = run("wait 0.4\ndump\n").last();
  EXPECT_FALSE(gc().settingView->activeSelf());
  EXPECT_EQ(d["currentGameState"].i(), bh::GAME_PLAYING);
}

// A self-hiding panel plays "Gone" 2.5 s after it shows and hides 2 s later, each time.
TEST_F(SettingFixture, popViewHidesItselfEachTimeItIsShown) {
  playLevel(2);
  bh::GameObject* o = engine().createObject("Notice");
  o->addComponent<bh::UiImage>();
  auto* animator = o->addComponent<bh::UiAnimator>();
  bh::AnimationDef def;
  def.name = "gone";
  def.duration = 0.3f;
  bh::AnimationRef gone = bh::makeAnimation(def);
  // The state name must be "Gone", as that is the one the panel plays; the test recognises it by
  // the animation it holds.
  animator->addState("Gone", gone);
  o->addComponent<bh::PopView>();
  run("dump\n");
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    o->setActive(true);
    // The checks fall on both sides of each deadline: 2.4 and 2.6 seconds around the start of
    // "Gone", then 4.4 and 4.6 around the hiding at 2.5 + 2 = 4.5. The second pass shows that the
    // timers start afresh.
    Value d = run("wait 2.4\ndump\n").last();
    EXPECT_NE(animator->current(), gone);
    EXPECT_FALSE(played(d, "audioClick"));
    d = run("wait 0.2\ndump\n").last();
    EXPECT_EQ(animator->current(), gone);
    EXPECT_TRUE(played(d, "audioClick"));
    run("wait 1.8\n");
    EXPECT_TRUE(o->activeSelf());
    run("wait 0.2\n");
    EXPECT_FALSE(o->activeSelf());
  }
}

// The title and the map have a sound button that opens the same switches: each stops
// or starts that scene's music, and closing stores them as in a level.
TEST_F(SettingFixture, theTitleAndTheMapOpenTheSameSwitchesAndStoreThem) {
  struct Case {
    int scene;
    const char* music;
  } cases[] = {{0, "audioBackground"}, {1, "audioMap"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // The sound manager's object carries several sources, so the scene's music is picked by its
    // source name; if none matches, it counts as not playing.
    auto playing = [&] {
      for (auto& part : sound().gameObject()->components())
        if (auto* source = dynamic_cast<bh::AudioSource*>(part.get()); source && source->sourceName == c.music)
          return source->isPlaying();
      return false;
    };
    engine().store().setInt(bh::GameController::KEY_SAVE_MUSIC, 1);
    run("scene " + std::to_string(c.scene) + "\nwait 3\n");
    // The map opens with the level dialog on top, which has to be closed before the sound button
    // is tapped.
    if (c.scene == 1) run("tap tapCancel\nwait 1\n");
    ASSERT_TRUE(playing());
    run("tap tapSound\nwait 0.5\ntap tapMusic\n");
    bh::GameObject* panel = engine().find("SettingView");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(engine().find("tapHome"), nullptr) << "no home or replay outside a level";
    EXPECT_FALSE(playing());
    run("tap tapCancel\nwait 0.5\n");
    EXPECT_EQ(stored(bh::GameController::KEY_SAVE_MUSIC), 0);
    // Closing stores both switches, including the untouched one. An absent key would read as -1,
    // so 1 means a value is really there.
    EXPECT_EQ(stored(bh::GameController::KEY_SAVE_EFFECT), 1);
    EXPECT_FALSE(panel->activeSelf()) << "closed";

    run("tap tapSound\nwait 0.5\n");
    // The pointer from the first opening is still good, because closing only deactivates the
    // panel. Its picture must now show the stored off state.
    auto* view = panel->getComponent<bh::SettingView>();
    EXPECT_EQ(view->imgBgSound->gameObject()->getComponent<bh::UiImage>()->sprite.texture, view->bgOffSp.texture);
    run("tap tapMusic\ntap tapCancel\nwait 0.5\n");
    EXPECT_TRUE(playing());
    EXPECT_EQ(stored(bh::GameController::KEY_SAVE_MUSIC), 1);
  }
}
