#pragma once
#include "platform/ads/AdNetwork.h"

namespace bh {
class Engine;
}

namespace bh::content {

/// Both ad managers' objects, their networks set up from the ad settings under the asset
/// root. The first call makes the managers; in a later scene the copies remove
/// themselves and the first ones stay in charge. Without usable settings ads stay off.
void buildAdManagers(Engine& engine);

/// The house ad both networks serve: the other app of the store links, whose call to
/// action opens its store page (with no store links, it has no page to open).
AdCreative houseCreative(Engine& engine);

}  // namespace bh::content
