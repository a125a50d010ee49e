// The choice of the video area's drawing path from the OpenGL renderer's name
// and the user's setting.

#include "core/playback/video_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tandomo {
namespace {

TEST(VideoDrawingTest, SoftwareRenderersAreKnownByName) {
  struct Case {
    const char* name;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"LLVMPIPE", true},
      {"softpipe", true},
      {"SWR (LLVM 11.0.1, 256 bits)", true},
      {"Gallium 0.4 on SWR", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"virgl (ANGLE)", false},
      {"Mali-G52 SWRX", false},  // "swr" inside a longer word is no software renderer
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareGlRenderer(c.name), c.software) << c.name;
}

TEST(VideoDrawingTest, TheSettingForcesAPathElseTheRendererDecides) {
  struct Case {
    const char* setting;
    const char* renderer;
    VideoDrawing expected;
  };
  const Case cases[] = {
      {"", "llvmpipe (LLVM 15.0.6, 256 bits)", VideoDrawing::Software},
      {"auto", "NVIDIA GeForce GTX 1060/PCIe/SSE2", VideoDrawing::OpenGl},
      {"", "", VideoDrawing::Software},  // no OpenGL at all
      {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", VideoDrawing::OpenGl},
      {"OpenGL", "", VideoDrawing::OpenGl},
      {"software", "NVIDIA GeForce GTX 1060/PCIe/SSE2", VideoDrawing::Software},
      {"SOFTWARE", "", VideoDrawing::Software},
      {"gpu", "llvmpipe", VideoDrawing::Software},  // unknown: decided from the renderer
      {"gpu", "Mesa Intel(R) UHD Graphics 620", VideoDrawing::OpenGl},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseVideoDrawing(ParseVideoDrawingChoice(c.setting), c.renderer), c.expected)
        << c.setting << " / " << c.renderer;
}

TEST(VideoDrawingTest, AGraphicsCardIsKnownByItsDeviceFiles) {
  struct Case {
    std::vector<std::string> devices;
    bool card;
  };
  const Case cases[] = {
      {{"/dev/null", "/dev/tty0", "/dev/fb0"}, false},  // a virtual machine without a GPU
      {{"/dev/null", "/dev/dri/renderD128", "/dev/dri/card0"}, true},
      {{"/dev/dri/card1"}, true},
      {{"/dev/dri/by-path"}, false},               // the folder of links alone
      {{"/dev/renderD128", "/dev/card0"}, false},  // DRM nodes live under /dev/dri only
      {{"/dev/nvidiactl", "/dev/nvidia0"}, true},
      {{"/dev/nvidia-uvm"}, false},  // CUDA's, no display driver
      {{"/dev/dxg"}, true},
      {{}, false},
  };
  for (const Case& c : cases) {
    std::string names;
    for (const std::string& device : c.devices) names += device + " ";
    EXPECT_EQ(HasGpuDevice(c.devices), c.card) << names;
  }
}

}  // namespace
}  // namespace tandomo
