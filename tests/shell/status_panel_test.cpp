// The status line's text for the settings.
#include "shell/status_panel.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusPanel, DefaultsFillColumns3To70) {
  const std::string line = StatusPanelText(DefaultConfig());
  EXPECT_EQ(line, "Scrollback: ON  \xF9 iCEColor \xF9 80x25        \xF9 View \xF9 Normal  \xF9 Delay:5");
  EXPECT_EQ(line.size(), 68u);
}

TEST(StatusPanel, EverySetting) {
  struct Case {
    void (*change)(ConfigData&);
    const char* expected_piece;
  };
  const Case cases[] = {
      {[](ConfigData& c) { c.ScrollbackOff = 1; }, "Scrollback: OFF \xF9 "},
      {[](ConfigData& c) { c.ColourMode = 0; }, "Normal   \xF9 "},
      {[](ConfigData& c) { c.ColourMode = 2; }, "Ascii    \xF9 "},
      {[](ConfigData& c) { c.DisplayMode = 0; }, "80x25       "},
      {[](ConfigData& c) { c.DisplayMode = 50; }, "80x50       "},
      {[](ConfigData& c) { c.DisplayMode = 350; }, "640x350 VGA "},
      {[](ConfigData& c) { c.DisplayMode = 400; }, "640x400 VGA "},
      {[](ConfigData& c) { c.DisplayMode = 480; }, "640x480 VGA "},
      {[](ConfigData& c) { c.ReadMode = 1; }, "\xF9 Read \xF9"},
      {[](ConfigData& c) { c.Palette = 1; }, "Purple "},
      {[](ConfigData& c) { c.Palette = 2; }, "Red    "},
      {[](ConfigData& c) { c.Palette = 3; }, "Blue   "},
      {[](ConfigData& c) { c.Palette = 4; }, "Green  "},
      {[](ConfigData& c) { c.Palette = 5; }, "Yellow "},
      {[](ConfigData& c) { c.Palette = 6; }, "Magenta \xF9"},
      {[](ConfigData& c) { c.Palette = 99; }, "Normal  \xF9"},
      {[](ConfigData& c) { c.Delay = 0; }, "Delay:0"},
  };
  for (const Case& c : cases) {
    ConfigData config = DefaultConfig();
    c.change(config);
    EXPECT_NE(StatusPanelText(config).find(c.expected_piece), std::string::npos) << c.expected_piece;
  }
  // An unknown display mode writes nothing in its place.
  ConfigData config = DefaultConfig();
  config.DisplayMode = 123;
  EXPECT_NE(StatusPanelText(config).find("iCEColor \xF9  \xF9 View"), std::string::npos);
}

}  // namespace
