#pragma once

namespace bh {

/// The compliment shown (and heard) after a big clear or drop.
enum COMPLIMENT_TYPE { COMPLIMENT_GREAT = 0, COMPLIMENT_NICE = 1, COMPLIMENT_PERFECT = 2 };

}  // namespace bh
