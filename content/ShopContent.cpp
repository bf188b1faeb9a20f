/*
 * Builds the shop panel: a card with a ribbon, a coin wallet and three offer cells in a row. One
 * offer table drives the cells, and the index into it also picks a cell's column and the name of
 * its buy button. The panel component holds the prices, the cells and the texts for the wallet and
 * the counts, while each cell points back to the panel. Wallet, count and price texts start empty
 * here. The toast is a separate template, not part of the panel's tree.
 */
#include "content/ShopContent.h"

#include <string>

#include "art/paint/Palette.h"
#include "art/paint/SceneArt.h"
#include "board/Ball.h"
#include "content/PanelParts.h"
#include "content/UiParts.h"
#include "feel/BallStyles.h"
#include "level/GameController.h"
#include "panels/CellShop.h"
#include "panels/Shopview.h"
#include "panels/Toast.h"
#include "platform/core/Engine.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace bh::content {

namespace {

// Layout, reference pixels from the middle of the view, y up.
constexpr Vec2 kCardSize{500, 620};
// Inside the card's gold frame.
constexpr float kToastHalfWidth = kCardSize.x * 0.5f - 34;
constexpr Vec2 kRibbonOffset{0, 275};
constexpr Vec2 kRibbonSize{360, 100};
constexpr Vec2 kCloseOffset{214, 270};
constexpr float kCloseSize = 74;
constexpr Vec2 kWalletOffset{0, 165};
constexpr Vec2 kWalletSize{240, 66};
// Three cells inside the frame with a gap between them, in the middle of the room under
// the wallet.
constexpr float kCellX = 144;
constexpr float kCellY = -66;
// Columns are 144 apart and cells 134 wide, which leaves 10 between neighbours. The outer cells
// end at 144 + 67 = 211, just inside the 216 of kToastHalfWidth.
constexpr Vec2 kCellSize{134, 300};
// From a cell's middle.
constexpr Vec2 kBallOffset{0, 80};
constexpr float kBallSize = 96;
constexpr Vec2 kNameOffset{0, 12};
constexpr Vec2 kCountOffset{0, -38};
constexpr Vec2 kCountSize{90, 44};
constexpr Vec2 kBuyOffset{0, -105};
constexpr Vec2 kBuySize{124, 62};

const Color kTitle = paletteColour("text.cream");
const Color kPriceInk = hexColor(0x5a2e00);

// The member pointer names the panel text that shows this offer's count, so one cell builder
// serves every offer without a switch on the type.
struct Offer {
  SPECIALBALL_TYPE type;
  const char* name;
  Ref<UiText> Shopview::*count;
};

// In the shop's offer order.
const Offer kOffers[3] = {{SPECIAL_BOOM, "Bomb", &Shopview::txtSumBomb},
                          {SPECIAL_LIGHTNING, "Lightning", &Shopview::txtSumLightning},
                          {SPECIAL_FIRE, "Fire", &Shopview::txtSumFire}};

// The price button: a coin and the price, first of the cell's texts (the purchase toast
// rises from it).
void buildBuyButton(Engine& e, GameObject* cellObject, CellShop& cell, int index) {
  std::string name = "tapBuy" + std::to_string(index);
  UiButton* buy = pillButton(e, name.c_str(), cellObject, ButtonColour::Yellow, "", kBuyOffset, kBuySize);
  GameObject* b = buy->gameObject();
  // The coin and the price share this lift, so they stay level with each other on the button's
  // face.
  float lift = pillFaceLift(kBuySize);
  cell.textCost = label(e, "textCost", b, "", {14, lift}, {.size = 28, .color = kPriceInk, .shadow = 0});
  picture(e, "Coin", b, drawCoinIcon(), {-30, lift}, {32, 32});
  bindTap(buy, cell, &CellShop::tapBuy);
}

void buildCell(Engine& e, GameObject* panel, Shopview& shop, int index) {
  const Offer& offer = kOffers[index];
  // The middle cell is index 1, so indices 0, 1 and 2 give x = -144, 0 and 144.
  UiImage* card = picture(e, (std::string("Cell") + offer.name).c_str(), panel, drawInnerCard(146, 300),
                          {kCellX * static_cast<float>(index - 1), kCellY}, kCellSize);
  GameObject* c = card->gameObject();
  auto* cell = c->addComponent<CellShop>();
  cell->shopView = &shop;
  buildBuyButton(e, c, *cell, index);
  picture(e, "Ball", c, drawSpecialBall(offer.type), kBallOffset, {kBallSize, kBallSize});
  label(e, "Name", c, offer.name, kNameOffset, {.size = 24, .color = kTitle});
  picture(e, "CountInset", c, drawInset(90, 44), kCountOffset, kCountSize);
  // Member access binds tighter than .*, so offer.count is read first and then applied to shop.
  shop.*offer.count = label(e, offer.name, c, "", kCountOffset, {.size = 28, .color = kTitle});
  // Cells are appended in index order, so entry i of this list, of kOffers and of costList
  // describe the same offer. Reordering one means reordering the others, kShopPrices included.
  shop.cellShopsList.push_back(cell);
}

}  // namespace

void buildShopPanel(Engine& e, GameController& gc) {
  UiImage* backdrop = panelRoot(e, "ShopView");
  GameObject* root = backdrop->gameObject();
  auto* shop = root->addComponent<Shopview>();
  addPanelAnimator(root);
  shop->costList.assign(std::begin(kShopPrices), std::end(kShopPrices));
  shop->toastHalfWidth = kToastHalfWidth;
  picture(e, "Card", root, drawPanelCard(500, 620), {}, kCardSize);
  picture(e, "Ribbon", root, drawRibbon(360, 100), kRibbonOffset, kRibbonSize);
  label(e, "Title", root, "SHOP", kRibbonOffset + Vec2{0, ribbonBandLift(100)}, {.size = 40, .color = kTitle});
  picture(e, "WalletInset", root, drawInset(240, 66), kWalletOffset, kWalletSize);
  picture(e, "WalletCoin", root, drawCoinIcon(), kWalletOffset + Vec2{-82, 0}, {46, 46});
  shop->textSumCoin = label(e, "textSumCoin", root, "", kWalletOffset + Vec2{10, 0}, {.size = 36, .color = paletteColour("text.gold")});
  fitLine(*shop->textSumCoin, kWalletSize.x - 80);
  // The bound must match the number of entries in kOffers, which buildCell indexes unchecked.
  for (int i = 0; i < 3; ++i) buildCell(e, root, *shop, i);
  bindTap(roundButton(e, "tapCancel", root, PanelIcon::Close, ButtonColour::Red, kCloseOffset, kCloseSize), *shop,
          &Shopview::tapCancel);
  // The controller gets the panel's root object, not the Shopview component on it.
  gc.shopView = root;
}

// The text and its colour are not set here, so whoever makes a toast has to fill them in.
ObjectTemplate toastTemplate() {
  return ObjectTemplate("Toast", [](Engine& e) {
    GameObject* o = e.createObject("Toast");
    auto* text = o->addComponent<UiText>();
    text->fontSize = 34;
    text->bold = true;
    // Outlined whatever its colour: it rises over the balls, the cells and the card.
    text->look = kDisplayLook;
    o->addComponent<Toast>();
    return o;
  });
}

}  // namespace bh::content
