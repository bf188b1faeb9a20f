#pragma once
// Builders for the level panels and the HUD buttons: groups, pictures, lettering with a
// shadow, and pressable buttons, all placed in their parent's box (reference pixels
// from its centre, y up).
#include <functional>
#include <string>

#include "art/paint/PanelArt.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace bh {
class Engine;
class GameObject;
class StarChallenge;
class UiButton;
class UiElement;
class UiImage;
class UiText;
}  // namespace bh

namespace bh::content {

struct StarAnims;

/// A panel's root: a dimming backdrop over the whole view that takes the presses on it,
/// inactive until the game shows it.
UiImage* panelRoot(Engine& e, const char* name);
/// An element that only groups and places its children.
UiElement* uiGroup(Engine& e, const char* name, GameObject* parent, Vec2 offset, Vec2 size);
/// A picture drawn from img (drawn at twice the reference size for sharp edges).
UiImage* picture(Engine& e, const char* name, GameObject* parent, const Image& img, Vec2 offset, Vec2 size);

struct Lettering {
  float size = 32;
  Color color{1, 1, 1, 1};
  /// Shadow below the letters, in reference pixels; none at 0.
  float shadow = 3;
};
/// A text with a dark shadow that follows whatever it shows.
UiText* label(Engine& e, const char* name, GameObject* parent, const std::string& text, Vec2 offset,
              const Lettering& look = {});

/// A glossy pill button with a label (none when text is empty), named after the method
/// it runs.
UiButton* pillButton(Engine& e, const char* name, GameObject* parent, ButtonColour colour,
                     const std::string& text, Vec2 offset, Vec2 size);
/// How far above a pill button's middle its face's middle is: the face stands on a lip.
float pillFaceLift(Vec2 size);
/// A round icon button of px reference pixels, named after the method it runs.
UiButton* roundButton(Engine& e, const char* name, GameObject* parent, PanelIcon icon, ButtonColour colour,
                      Vec2 offset, float px);
/// The sprite of a round icon button for a switch showing on or off.
Sprite switchSprite(Engine& e, PanelIcon icon, ButtonColour colour, float px, bool on);
/// The animator of a closing panel: it pops in when shown, and "Gone" shrinks it away
/// and ends by calling finishGoneView (both quick fades with reduced motion).
void addPanelAnimator(GameObject* panel);
/// Makes a notice hide itself: 2.5 s after it shows it fades away, and 2 s later it is
/// switched off (see PopView).
void makeSelfHiding(GameObject* notice);
/// Makes the object (with its UiImage) a star marker that plays the star clips.
StarChallenge* addStarChallenge(GameObject* o, const StarAnims& clips);
/// Runs fn on every click of the button.
void onClick(UiButton* button, std::function<void()> fn);
/// Runs the component's tap method on every click of the button, while the component lives.
template <class T>
UiButton* bindTap(UiButton* button, T& component, void (T::*tap)()) {
  onClick(button, [target = Ref<T>(&component), tap] {
    if (target) (target.get()->*tap)();
  });
  return button;
}

}  // namespace bh::content
