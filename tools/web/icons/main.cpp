// Draws the page's icons and its loading screen's logo with the game's own art:
// bubblehatch-web-icons OUT_DIR writes icon-192.png, icon-512.png, icon-maskable-512.png,
// apple-touch-icon.png and logo.png.
#include <filesystem>
#include <iostream>
#include <string>

#include "art/paint/BallArt.h"
#include "art/paint/TitleArt.h"
#include "platform/render/Image.h"

namespace {

using bh::Image;
using bh::Vec2;

bh::Fill sky(float side) {
  return bh::Fill::linear({0, 0}, {0, side}, {{0, bh::hexColor(0x2d1f73)}, {0.55f, bh::hexColor(0x5b4fc9)},
                                              {1, bh::hexColor(0x7cc6ff)}});
}

// The hatching dragon in its ball on the title's sky. content is the share of the side the
// ball fills: a maskable icon keeps it inside the middle circle every launcher shows.
Image icon(int side, float content, bool rounded) {
  Image img(side, side);
  float s = static_cast<float>(side);
  img.fillRoundedRect({0, 0}, {s, s}, rounded ? s * 0.18f : 0, sky(s));
  int ball = static_cast<int>(s * content);
  img.draw(bh::content::drawDragonBall(ball), (side - ball) / 2, (side - ball) / 2);
  return img;
}

bool save(const Image& img, const std::filesystem::path& dir, const std::string& name) {
  std::string error;
  if (img.savePng((dir / name).string(), &error)) return true;
  std::cerr << "web icons: " << error << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bubblehatch-web-icons OUT_DIR\n";
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  bool ok = save(icon(192, 0.8f, true), dir, "icon-192.png") && save(icon(512, 0.8f, true), dir, "icon-512.png") &&
            save(icon(512, 0.62f, false), dir, "icon-maskable-512.png") &&
            save(icon(180, 0.78f, false), dir, "apple-touch-icon.png") &&
            save(bh::content::drawTitleLogo(420), dir, "logo.png");
  return ok ? 0 : 1;
}
