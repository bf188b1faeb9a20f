/*
 * Shows one offer's price and passes a buy tap on to the shop with the cell's index.
 */
#include "panels/CellShop.h"

#include <string>

#include "panels/Shopview.h"
#include "platform/ui/UiText.h"

namespace bh {

void CellShop::setCost(int32_t c) {
  cost = c;
  if (textCost) textCost->text = std::to_string(c);
}

void CellShop::tapBuy() {
  if (shopView) shopView->tapBuyButtonAtIndex(index);
}

}  // namespace bh
