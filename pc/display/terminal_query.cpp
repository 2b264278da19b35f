/*
 * Asks the terminal all its questions in one batch and sorts what comes back into features and
 * other bytes. QueryTerminalFeatures writes the batch, then feeds each read to TerminalAnswers,
 * which collects bytes in `pending_`, takes known answers off the front into `features_` and moves
 * the rest to `other_`. Reading ends at the device attributes, at the deadline, or when the input
 * ends or fails. What was learnt by then is returned, and the unclaimed bytes go back to the
 * caller.
 */
#include "pc/display/terminal_query.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

namespace pc::display {
namespace {

// A one-pixel query image (kitty graphics: a=q only checks it), the
// keyboard protocol's flags, the cell and text area sizes, then the device
// attributes.
constexpr char Queries[] =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b[?u"
    "\x1b[16t"
    "\x1b[14t"
    "\x1b[?2;1;0S"
    "\x1b[c";

// The longest answer waited for; longer is no answer of ours.
constexpr size_t MaxAnswer = 512;

// An empty field counts as 0, so there is at least one number: "6;16;8" gives 6, 16 and 8, and ""
// gives 0.
std::vector<int> numbers_of(std::string_view parameters) {
  std::vector<int> numbers(1, 0);
  for (char c : parameters) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9' && numbers.back() < 100000) {
      // The limit keeps the value inside an int: it can reach 999999, and further digits are
      // dropped.
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

}  // namespace

// The terminating zero is not part of what is sent.
std::string_view FeatureQueries() { return {Queries, sizeof Queries - 1}; }

bool TerminalAnswers::Add(std::string_view bytes) {
  pending_.append(bytes);
  take_answers();
  return complete_;
}

std::string TerminalAnswers::TakeOtherBytes() {
  std::string taken = std::move(other_);
  // Bytes in `other_` arrived before those still pending, so this order keeps the typing in
  // sequence.
  taken += pending_;
  other_.clear();
  pending_.clear();
  return taken;
}

void TerminalAnswers::take_answers() {
  while (!pending_.empty()) {
    const int length = answer_length();
    if (length < 0) return;  // wait for the rest
    if (length == 0) {
      // Not an answer: a key typed meanwhile. A whole escape sequence stays
      // together.
      size_t n = 1;
      // An escape and the byte after it go together, but of two escapes only the first goes, since
      // the second may begin an answer.
      if (pending_[0] == '\x1b' && pending_.size() > 1 && pending_[1] != '\x1b') {
        n = 2;
        if (pending_[1] == '[') {
          while (n < pending_.size() && pending_[n] >= 0x20 && pending_[n] <= 0x3F) ++n;
          // Takes the final byte too, so the up arrow, ESC [ A, moves as three bytes. The bound
          // matters for an overlong sequence whose final byte has not come.
          n = std::min(pending_.size(), n + 1);
        }
      }
      other_.append(pending_, 0, n);
      pending_.erase(0, n);
      continue;
    }
    pending_.erase(0, static_cast<size_t>(length));
  }
}

int TerminalAnswers::answer_length() {
  const std::string_view p = pending_;
  // Needs a `pending_` that is not empty, which the loop in take_answers() ensures.
  if (p[0] != '\x1b') return 0;
  // A lone escape may be the Escape key or the start of an answer; if nothing follows,
  // TakeOtherBytes() hands it back.
  if (p.size() < 2) return -1;
  if (p[1] == '[') {
    size_t j = 2;
    while (j < p.size() && p[j] >= 0x20 && p[j] <= 0x3F) ++j;
    if (j >= p.size()) return p.size() < MaxAnswer ? -1 : 0;
    const char final = p[j];
    const std::string_view parameters = p.substr(2, j - 2);
    const int length = static_cast<int>(j + 1);
    const bool private_marker = !parameters.empty() && parameters[0] == '?';
    if (private_marker && final == 'u') {
      // The reply itself shows the protocol is there, even with flags of 0.
      features_.kitty_keyboard = true;
      return length;
    }
    if (private_marker && final == 'c') {
      const std::vector<int> attributes = numbers_of(parameters.substr(1));
      // The first number is the terminal's class, not a feature: in ?62;4c only the 4 is looked
      // at.
      for (size_t i = 1; i < attributes.size(); ++i)
        if (attributes[i] == 4) features_.sixel = true;
      complete_ = true;
      return length;
    }
    if (private_marker && final == 'S') {
      // ? 2 (geometry) ; 0 (success) ; width ; height
      const std::vector<int> n = numbers_of(parameters.substr(1));
      // A refusal leaves the sizes at 0, but is still consumed so that it does not pass for
      // typing.
      if (n.size() == 4 && n[0] == 2 && n[1] == 0 && n[2] > 0 && n[3] > 0) {
        features_.sixel_max_width = n[2];
        features_.sixel_max_height = n[3];
      }
      return length;
    }
    if (!private_marker && final == 't') {
      const std::vector<int> n = numbers_of(parameters);
      // Report 6 is the cell and 4 the text area, height first: 6;16;8 means cells 8 wide and 16
      // high.
      if (n.size() == 3 && n[1] > 0 && n[2] > 0 && (n[0] == 6 || n[0] == 4)) {
        (n[0] == 6 ? features_.cell_height : features_.area_height) = n[1];
        (n[0] == 6 ? features_.cell_width : features_.area_width) = n[2];
        return length;
      }
    }
    return 0;
  }
  if (p[1] == '_') {
    const size_t end = p.find("\x1b\\", 2);
    if (end == std::string_view::npos) return p.size() < MaxAnswer ? -1 : 0;
    const std::string_view body = p.substr(2, end - 2);
    if (body.empty() || body[0] != 'G') return 0;
    const size_t semicolon = body.find(';');
    // Only OK for image 31 sets the feature; an error reply is consumed without setting it.
    if (semicolon != std::string_view::npos && body.substr(semicolon + 1) == "OK" &&
        body.substr(1, semicolon - 1).find("i=31") != std::string_view::npos) {
      features_.kitty_graphics = true;
    }
    return static_cast<int>(end + 2);
  }
  return 0;
}

TerminalFeatures QueryTerminalFeatures(int in_fd, int out_fd, int wait_ms, std::string& typed) {
  const std::string_view queries = FeatureQueries();
  size_t sent = 0;
  // A write may take only part of the batch. If it fails, no feature is reported and `typed` stays
  // as it was.
  while (sent < queries.size()) {
    const ssize_t n = write(out_fd, queries.data() + sent, queries.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};
    sent += static_cast<size_t>(n);
  }
  TerminalAnswers answers;
  // Fixed once, so keys typed meanwhile cannot stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd in{in_fd, POLLIN, 0};
    const int ready = poll(&in, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    const ssize_t n = read(in_fd, buffer, sizeof buffer);
    // Trying again goes back through the deadline check, so this cannot loop past it.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    if (answers.Add(std::string_view(buffer, static_cast<size_t>(n)))) break;
  }
  typed += answers.TakeOtherBytes();
  return answers.Features();
}

}  // namespace pc::display
