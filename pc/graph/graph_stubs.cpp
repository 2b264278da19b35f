// Placeholders for the text operations not drawn yet.
#include "pc/graph/graph.h"

namespace pc::graph {

void SetTextStyle(int, int, int) {}
void SetTextJustify(int, int) {}
void SetUserCharSize(int, int, int, int) {}
TextSettingsType GetTextSettings() { return {DefaultFont, HorizDir, 1, LeftText, TopText}; }
void OutTextXY(int, int, std::string_view) {}
void OutText(std::string_view) {}
int TextWidth(std::string_view) { return 0; }
int TextHeight(std::string_view) { return 0; }

}  // namespace pc::graph
