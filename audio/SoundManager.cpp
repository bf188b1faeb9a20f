/*
 * Turns game events into sound by giving the owning object an audio source for each clip and
 * starting those sources on request. One-shot effects go through playEffect, which tests the
 * effects switch; sounds that can come in bursts go through playLimited, which also holds a flag
 * until a timed sequence clears it. The looping sounds test their switch only when they start, so
 * they run on until the matching stop call. The sources exist only once awake has run initAll.
 */
#include "audio/SoundManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Services.h"

namespace bh {

void SoundManager::awake() {
  // When the claim is refused, awake ends before initAll, so the source pointers keep their null
  // defaults and the play and stop methods fall through their null tests.
  if (!engine().services().claim(this)) return;
  initAll();
  gameObject()->keepAcrossScenes();
}

// The clip pointers are read here once, so a clip member changed later does not reach its source.
// A second call would add another set of components beside the first.
void SoundManager::initAll() {
  audioRotate = addSource("audioRotate", clipRotateMap, 1);
  audioFire = addSource("audioFire", clipFire, 1);
  audioStopBall = addSource("audioStopBall", clipStopBall, 1);
  audioBallBroken = addSource("audioBallBroken", clipBallBroken, 1);
  audioSwapItem = addSource("audioSwapItem", clipSwapItem, 1);
  audioHitBorder = addSource("audioHitBorder", clipHitBorder, 1);
  audioBoing = addSource("audioBoing", clipBoing, 1);
  audioStar = addSource("audioStar", clipStar, 1);
  audioFireWork = addSource("audioFireWork", clipFireWork, 1);
  audioClapHand = addSource("audioClapHand", clipClapHand, 1);
  audioLightning = addSource("audioLightning", clipLightningSound, 0.7f);
  audioBackground = addSource("audioBackground", clipBackground, 0.4f);
  audioBoom = addSource("audioBoom", clipBombEplode, 1);
  audioClick = addSource("audioClick", clipClick, 1);
  audioGotDragon = addSource("audioGotDragon", clipGotDragon, 1);
  audioDragonWing = addSource("audioDragonWing", clipDragonWing, 0.5f);
  audioFreeBabyDragon = addSource("audioFreeBabyDragon", clipFreeBabyDragon, 1);
  audioWarning = addSource("audioWarning", clipWarning, 1);
  audioMap = addSource("audioMap", clipMap, 1);
  audioClearFog = addSource("audioClearFog", clipClearFog, 0.7f);
  audioGreat = addSource("audioGreat", clipGreat, 0.5f);
  audioPerfect = addSource("audioPerfect", clipPerfect, 0.5f);
  audioNice = addSource("audioNice", clipNice, 0.5f);
  audioGameOver = addSource("audioGameOver", clipGameOver, 1);
  audioSpecialFire = addSource("audioSpecialFire", clipSpecialFire, 1);
  audioWin = addSource("audioWin", clipWin, 1);
  audioBuyItem = addSource("audioBuyItem", clipBuyItem, 1);
  isPlayingPopSound = isGotDragon = isFreeDragon = isPlayingBoing = false;
}

AudioSource* SoundManager::addSource(const char* name, const std::shared_ptr<const AudioClip>& clip,
                                     float volume) {
  auto* s = gameObject()->addComponent<AudioSource>();
  s->sourceName = name;
  s->clip = clip;
  s->volume = volume;
  return s;
}

void SoundManager::playEffect(AudioSource* source) {
  if (isEffectSoundEnable && source) source->play();
}

// Calls that come while the flag is up are dropped, not queued. The window runs from the start of
// the sound, whatever the clip's length.
void SoundManager::playLimited(AudioSource* source, bool& flag, float seconds) {
  if (!isEffectSoundEnable || flag) return;
  // Raised before the null test, so a missing source still takes up its window. Only releaseAfter
  // lowers it again during play.
  flag = true;
  if (source) source->play();
  startSequence(releaseAfter(flag, seconds));
}

// The flag is a member of this component, which owns the sequence and so outlives it.
Sequence SoundManager::releaseAfter(bool& flag, float seconds) {
  co_await waitSeconds(seconds);
  flag = false;
}

Sequence SoundManager::hideSound() {
  // The switch is tested again inside playSwapSound, so effects turned off during the 0.2 s leave
  // the second sound unplayed.
  co_await waitSeconds(0.2f);
  playSwapSound();
}

void SoundManager::playFireSound() { playEffect(audioFire); }
void SoundManager::playSpecialFire() { playEffect(audioSpecialFire); }
void SoundManager::playStopBallSound() { playEffect(audioStopBall); }
void SoundManager::playHitBorderSound() { playEffect(audioHitBorder); }
void SoundManager::playSwapSound() { playEffect(audioSwapItem); }
// With a first pop at 0 s, one at 0.02 s finds the flag up and is silent; once the 0.05 s wait has
// ended, the next pop sounds again.
void SoundManager::playBallBrokenSound() { playLimited(audioBallBroken, isPlayingPopSound, 0.05f); }
void SoundManager::playBombSound() { playEffect(audioBoom); }
void SoundManager::playLightningSound() { playEffect(audioLightning); }
void SoundManager::playBoingSound() { playLimited(audioBoing, isPlayingBoing, 0.1f); }
void SoundManager::playFreeDragonSound() { playLimited(audioFreeBabyDragon, isFreeDragon, 0.3f); }
void SoundManager::playGotDragonSound() { playLimited(audioGotDragon, isGotDragon, 0.1f); }
void SoundManager::playDragonWing() { playEffect(audioDragonWing); }
void SoundManager::playStarSound() { playEffect(audioStar); }
void SoundManager::playWarningSound() { playEffect(audioWarning); }
void SoundManager::playGameOver() { playEffect(audioGameOver); }
void SoundManager::playWinSound() { playEffect(audioWin); }
void SoundManager::playClapHand() { playEffect(audioClapHand); }
void SoundManager::playFireWork() { playEffect(audioFireWork); }
void SoundManager::playBuyItemSound() { playEffect(audioBuyItem); }
void SoundManager::playClickSound() { playEffect(audioClick); }
void SoundManager::playFog() { playEffect(audioClearFog); }

void SoundManager::playSoundCompliment(COMPLIMENT_TYPE type) {
  switch (type) {
    case COMPLIMENT_GREAT: playEffect(audioGreat); break;
    case COMPLIMENT_NICE: playEffect(audioNice); break;
    case COMPLIMENT_PERFECT: playEffect(audioPerfect); break;
  }
}

void SoundManager::playClickAndHidePanel() {
  // Tested here as well as in playEffect, so that no sequence is started for a silent click.
  if (!isEffectSoundEnable) return;
  playEffect(audioClick);
  startSequence(hideSound());
}

void SoundManager::playRotateSound() {
  if (!isEffectSoundEnable || !audioRotate) return;
  // Replaces the volume of 1 given in initAll, so the first turn is as loud as later ones.
  audioRotate->volume = 0.6f;
  audioRotate->loop = true;
  audioRotate->play();
}

// Leaves the volume as it stands, 0.4 from initAll unless changed from outside. It does not stop
// the map music, which has its own source, so the caller must.
void SoundManager::playBgSound() {
  if (!isBackGroundSoundEnable || !audioBackground) return;
  audioBackground->loop = true;
  audioBackground->play();
}

void SoundManager::playMapBg() {
  if (!isBackGroundSoundEnable || !audioMap) return;
  audioMap->loop = true;
  audioMap->play();
}

// No switch is tested, because turning the music off does not by itself end a loop already
// playing; this call still has to reach it.
void SoundManager::stopBgSound() {
  if (audioBackground) audioBackground->stop();
}

void SoundManager::stopMapBg() {
  if (audioMap) audioMap->stop();
}

void SoundManager::stopPlayRotate() {
  if (audioRotate) audioRotate->stop();
}

}  // namespace bh
