// What the terminal can do, asked rather than assumed: the kitty keyboard
// protocol (CSI ? u answered by CSI ? flags u), sixel graphics (a 4 among
// the primary device attributes), the kitty graphics protocol (a query
// image answered OK), and the size of a cell and of the text area in
// pixels (CSI 16 t, CSI 14 t), and the largest sixel picture (XTSMGRAPHICS:
// xterm cuts larger ones). The device attributes are asked last: every
// terminal answers them, and answers come in order, so once they are in,
// whatever was not answered is not there. A terminal that answers nothing
// within the wait has none of it.
#pragma once
#include <string>
#include <string_view>

namespace pc::display {

struct TerminalFeatures {
  bool kitty_keyboard = false;
  bool sixel = false;
  bool kitty_graphics = false;
  int cell_width = 0;  // pixels of one cell; 0: not said
  int cell_height = 0;
  int area_width = 0;  // pixels of the text area; 0: not said
  int area_height = 0;
  int sixel_max_width = 0;  // pixels of the largest sixel picture; 0: not said
  int sixel_max_height = 0;
  bool operator==(const TerminalFeatures&) const = default;
};

// The queries, sent together.
std::string_view FeatureQueries();

// The answers as they arrive, in pieces of any size.
class TerminalAnswers {
 public:
  // True once the device attributes are in: nothing more will answer.
  bool Add(std::string_view bytes);
  const TerminalFeatures& Features() const { return features_; }
  // The bytes that answered nothing (keys typed meanwhile), and a sequence
  // still cut short.
  std::string TakeOtherBytes();

 private:
  void take_answers();
  // The length of the answer at the start of `pending_`: 0 when it is none,
  // -1 when it may be one still cut short.
  int answer_length();

  std::string pending_;
  std::string other_;
  TerminalFeatures features_;
  bool complete_ = false;
};

// Sends the queries on `out_fd` and reads the answers from `in_fd` (a
// terminal in raw mode) for at most `wait_ms`. `typed` gets the bytes that
// were no answer.
TerminalFeatures QueryTerminalFeatures(int in_fd, int out_fd, int wait_ms, std::string& typed);

}  // namespace pc::display
