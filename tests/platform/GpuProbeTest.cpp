/*
 * Checks that rasterisesOnCpu tells software rasterisers from real GPUs by the renderer's name
 * alone, without needing a graphics context; kNoGpuDevice counts as drawing on the CPU, while an
 * empty name does not.
 */
#include <gtest/gtest.h>

#include "platform/render/GpuProbe.h"

namespace bh {
namespace {

TEST(GpuProbe, tellsRasterisersOnTheCpuFromGpus) {
  struct Case {
    std::string renderer;
    bool onCpu;
  };
  for (const Case& c : std::vector<Case>{{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                                         {"softpipe", true},
                                         {"Google SwiftShader", true},
                                         {kNoGpuDevice, true},
                                         {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                                         {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
                                         {"", false}})
    EXPECT_EQ(rasterisesOnCpu(c.renderer), c.onCpu) << c.renderer;
}

}  // namespace
}  // namespace bh
