#pragma once
#include <memory>

#include "audio/ComplimentType.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace bh {

/// The one place that plays sound: one source per sound, under the player's effects and
/// music switches, for the whole run.
class SoundManager : public Component {
 public:
  // Clips, set by content before the object wakes.
  std::shared_ptr<const AudioClip> clipRotateMap, clipFire, clipStopBall, clipBallBroken,
      clipSwapItem, clipHitBorder, clipBoing, clipStar, clipFireWork, clipClapHand,
      clipLightningSound, clipBackground, clipBombEplode, clipClick, clipGotDragon,
      clipDragonWing, clipFreeBabyDragon, clipWarning, clipMap, clipClearFog, clipGreat,
      clipPerfect, clipNice, clipGameOver, clipSpecialFire, clipWin, clipBuyItem;

  /// Driven from outside too: the level turns the music down and up, the round board
  /// fades the rotation out.
  AudioSource* audioRotate = nullptr;
  AudioSource* audioBackground = nullptr;

  bool isEffectSoundEnable = true;
  bool isBackGroundSoundEnable = true;

  void awake() override;
  /// The sources created with their clips and volumes, flags cleared; the switches are
  /// the run's, read from the store by whoever builds the manager.
  void initAll();

  // Effects: each does nothing while isEffectSoundEnable is false.
  void playFireSound();
  void playSpecialFire();
  void playStopBallSound();
  void playHitBorderSound();
  void playSwapSound();
  /// At most one start per 0.05 s.
  void playBallBrokenSound();
  void playBombSound();
  void playLightningSound();
  /// At most one start per 0.1 s.
  void playBoingSound();
  /// At most one start per 0.3 s.
  void playFreeDragonSound();
  /// At most one start per 0.1 s.
  void playGotDragonSound();
  void playDragonWing();
  void playStarSound();
  void playSoundCompliment(COMPLIMENT_TYPE type);
  void playWarningSound();
  void playGameOver();
  void playWinSound();
  void playClapHand();
  void playFireWork();
  void playBuyItemSound();
  void playClickSound();
  /// The click now and the swap sound 0.2 s later.
  void playClickAndHidePanel();
  void playFog();
  /// Loops the wheel at volume 0.6, whatever a fade left it at.
  void playRotateSound();

  // Music: each does nothing while isBackGroundSoundEnable is false.
  void playBgSound();
  void playMapBg();

  // Stops, whatever the switches say.
  void stopBgSound();
  void stopMapBg();
  void stopPlayRotate();

 private:
  AudioSource* addSource(const char* name, const std::shared_ptr<const AudioClip>& clip,
                         float volume);
  void playEffect(AudioSource* source);
  void playLimited(AudioSource* source, bool& flag, float seconds);
  Sequence releaseAfter(bool& flag, float seconds);
  Sequence hideSound();

  AudioSource *audioFire = nullptr, *audioStopBall = nullptr, *audioBallBroken = nullptr,
              *audioSwapItem = nullptr, *audioHitBorder = nullptr, *audioBoing = nullptr,
              *audioStar = nullptr, *audioFireWork = nullptr, *audioClapHand = nullptr,
              *audioLightning = nullptr, *audioBoom = nullptr, *audioClick = nullptr,
              *audioGotDragon = nullptr, *audioDragonWing = nullptr,
              *audioFreeBabyDragon = nullptr, *audioWarning = nullptr, *audioMap = nullptr,
              *audioClearFog = nullptr, *audioGreat = nullptr, *audioPerfect = nullptr,
              *audioNice = nullptr, *audioGameOver = nullptr, *audioSpecialFire = nullptr,
              *audioWin = nullptr, *audioBuyItem = nullptr;

  bool isPlayingPopSound = false;
  bool isGotDragon = false;
  bool isFreeDragon = false;
  bool isPlayingBoing = false;
};

}  // namespace bh
