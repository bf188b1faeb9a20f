#pragma once
// The look every panel of the game shares: cards, ribbons, buttons, backdrops. Sizes are
// pixels of the image; draw at twice the reference size for a sharp panel on large
// screens. Each picture is drawn once per process and size.
#include <cstdint>

#include "platform/render/Image.h"

namespace bh::content {

/// Colour families of the buttons.
enum class ButtonColour : uint8_t { Green, Orange, Blue, Red, Purple, Yellow, Grey };

/// What a round button shows.
enum class PanelIcon : uint8_t { Close, Settings, Shop, Home, Replay, Next, Play, Music, Effects, Tick };

/// A framed card, w × h: a soft drop shadow under a gold frame with a bevel, and a
/// violet body with an inner shadow beneath the frame and a faint gloss.
Image drawPanelCard(int w, int h);
/// A lighter card for an item inside a panel (an offer, a counter), w × h.
Image drawInnerCard(int w, int h);
/// A dark recessed slot for a number (the wallet, a count), w × h.
Image drawInset(int w, int h);
/// A red ribbon for a panel's title, w × h, with folded tails below both ends; the
/// title goes on the middle band, centred a little above the image's middle.
Image drawRibbon(int w, int h);
/// Vertical offset of the ribbon band's middle from the image's middle, in pixels of an
/// image h high (positive up).
float ribbonBandLift(int h);
/// A glossy pill button, w × h, standing on its darker lip; pressed, it sits down on it.
/// Its label is laid over by the caller.
Image drawPillButton(ButtonColour colour, int w, int h, bool pressed = false);
/// A round glossy button with a white outlined icon, px × px; off adds a red slash (a
/// switched-off sound).
Image drawRoundButton(PanelIcon icon, ButtonColour colour, int px, bool pressed = false, bool off = false);
/// A switch button, px × px. On, the round button in its colour with its icon; off,
/// plainly off: grey, a tick left out, any other icon struck through (a muted sound).
Image drawSwitch(PanelIcon icon, ButtonColour colour, int px, bool on);
/// The dimming backdrop behind a panel (a few pixels; stretch it over the view). It is
/// itself translucent, so an image colour alpha of 1 still shows the level dimly.
Image drawBackdrop();
/// Soft light rays from the centre, px × px: behind a prize or a picture.
Image drawRays(int px);

}  // namespace bh::content
