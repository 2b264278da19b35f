/*
 * Parses the text of a key script into a flat list of steps. ParseKeyScript cuts the source into
 * lines and hands each to a Parser, which picks a handler by the first word; the handler checks
 * its arguments and appends steps stamped with the current line number. Key names and typed
 * characters are resolved to chords here, so an unknown one fails the parse before any step is
 * played. The first bad line ends the parse with a message in the caller's error string.
 */
#include "pc/run/key_script.h"

#include <cctype>
#include <charconv>

#include "pc/keyboard/key_names.h"

namespace pc::detail {
namespace {

// Counting the carriage return as a blank lets trim remove it from scripts with CR LF line ends.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// The words are views into the caller's text, so that text must outlive them.
std::vector<std::string_view> split_words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_blank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !is_blank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// Takes digits only, with no sign or inner blank. The limit of nine digits caps the value at
// 999999999, which fits, so the from_chars result needs no check. On failure `ms` is left
// untouched.
bool parse_ms(std::string_view s, uint64_t& ms) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  std::from_chars(s.data(), s.data() + s.size(), ms);
  return true;
}

// With no slash allowed and no leading dot, a name can be neither a path nor "..".
bool is_plain_file_name(std::string_view name) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') {
      return false;
    }
  }
  return true;
}

// Modifiers come before the key so that they are already down when its make code is sent; releases
// walk the list backwards.
std::vector<PcKey> keys_down(const KeyChord& chord) {
  std::vector<PcKey> keys;
  if (chord.ctrl) keys.push_back(CtrlKey);
  if (chord.alt) keys.push_back(AltKey);
  if (chord.shift) keys.push_back(ShiftKey);
  keys.push_back(chord.key);
  return keys;
}

// Keeps references to the caller's script and error string, so both must outlive the parser.
class Parser {
 public:
  Parser(KeyScript& script, std::string& error) : script_(script), error_(error) {}

  bool parse_line(std::string_view line, int number) {
    line_ = number;
    std::string_view rest = trim(line);
    if (rest.empty() || rest[0] == '#') return true;
    size_t space = 0;
    while (space < rest.size() && !is_blank(rest[space])) ++space;
    std::string_view command = rest.substr(0, space);
    std::string_view args = trim(rest.substr(space));

    if (command == "key") return parse_key(args);
    if (command == "type") return parse_type(args);
    if (command == "press" || command == "release") return parse_hold(command == "press", args);
    if (command == "wait") return parse_wait(args);
    if (command == "until") return parse_until(args);
    if (command == "shot" || command == "text") return parse_capture(command == "shot", args);
    return fail("unknown command \"" + std::string(command) +
                "\" (commands: key type press release wait until shot text)");
  }

 private:
  bool fail(const std::string& message) {
    error_ = "line " + std::to_string(line_) + ": " + message;
    return false;
  }

  void add(StepKind kind, std::vector<PcKey> keys = {}, uint64_t ms = 0, std::string text = {}) {
    script_.steps.push_back(ScriptStep{kind, std::move(keys), ms, std::move(text), line_});
  }

  // A chord of Ctrl and a key becomes four steps: press Ctrl then the key, wait 20 ms, release the
  // key then Ctrl, wait 20 ms. The last wait separates it from the next tap, so two taps of the
  // same key stay distinct.
  void add_tap(const KeyChord& chord) {
    std::vector<PcKey> down = keys_down(chord);
    std::vector<PcKey> up(down.rbegin(), down.rend());
    add(StepKind::Press, down);
    add(StepKind::Wait, {}, TapHoldMs);
    add(StepKind::Release, up);
    add(StepKind::Wait, {}, TapGapMs);
  }

  bool parse_key(std::string_view args) {
    std::vector<std::string_view> names = split_words(args);
    if (names.empty()) return fail("\"key\" needs at least one key name");
    // Taps are added as the names are read, so a bad name leaves the earlier ones in the script;
    // callers must not use the steps after a failure.
    for (std::string_view name : names) {
      std::optional<KeyChord> chord = LookUpKeyName(name);
      if (!chord) return fail("unknown key name \"" + std::string(name) + "\"");
      add_tap(*chord);
    }
    return true;
  }

  bool parse_type(std::string_view text) {
    if (text.empty()) return fail("\"type\" needs the text to type");
    // Goes byte by byte, so a multi-byte UTF-8 character is looked up as separate bytes. A tab
    // inside the text is typed as a space.
    for (char c : text) {
      std::optional<KeyChord> chord = ChordForCharacter(c == '\t' ? ' ' : c);
      if (!chord) return fail("\"type\" cannot type the character \"" + std::string(1, c) + "\"");
      add_tap(*chord);
    }
    return true;
  }

  bool parse_hold(bool press, std::string_view args) {
    std::vector<std::string_view> names = split_words(args);
    if (names.size() != 1) return fail(std::string(press ? "\"press\"" : "\"release\"") + " takes one key name");
    std::optional<KeyChord> chord = LookUpKeyName(names[0]);
    if (!chord) return fail("unknown key name \"" + std::string(names[0]) + "\"");
    std::vector<PcKey> down = keys_down(*chord);
    if (press) {
      add(StepKind::Press, down);
    } else {
      add(StepKind::Release, std::vector<PcKey>(down.rbegin(), down.rend()));
    }
    return true;
  }

  bool parse_wait(std::string_view args) {
    uint64_t ms = 0;
    if (!parse_ms(args, ms)) return fail("\"wait\" takes a number of milliseconds");
    add(StepKind::Wait, {}, ms);
    return true;
  }

  bool parse_until(std::string_view args) {
    if (args.empty()) return fail("\"until\" needs the text to wait for");
    uint64_t ms = DefaultUntilMs;
    size_t last_blank = args.find_last_of(" \t");
    // For "Track 12 10000" the split falls before 10000, leaving the text "Track 12" and a limit
    // of 10000 ms. A lone "500" has no blank before it and is therefore the text to look for, with
    // the default limit.
    if (last_blank != std::string_view::npos && parse_ms(args.substr(last_blank + 1), ms)) {
      args = trim(args.substr(0, last_blank));
    } else {
      ms = DefaultUntilMs;
    }
    add(StepKind::Until, {}, ms, std::string(args));
    return true;
  }

  bool parse_capture(bool shot, std::string_view args) {
    if (!is_plain_file_name(args)) {
      return fail(std::string(shot ? "\"shot\"" : "\"text\"") +
                  " takes a plain file name (letters, digits, - _ .), got \"" + std::string(args) + "\"");
    }
    add(shot ? StepKind::Shot : StepKind::Text, {}, 0, std::string(args));
    return true;
  }

  KeyScript& script_;
  std::string& error_;
  int line_ = 0;
};

}  // namespace

bool ParseKeyScript(std::string_view source, KeyScript& script, std::string& error) {
  script.steps.clear();
  Parser parser(script, error);
  int number = 0;
  while (!source.empty()) {
    size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    // The test for npos matters: npos + 1 wraps to 0, which would hand back the whole last line
    // again and loop forever.
    source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // script, starting from 1.
    if (!parser.parse_line(line, ++number)) return false;
  }
  return true;
}

}  // namespace pc::detail
