/*
 * Turns a command tail into words and these into host arguments or one shell script;
 * host_argument_of must run before shell_quote, so that the quotes enclose the final path or UTF-8
 * text.
 */
#include "pc/dos/dos_exec_words.h"

#include "pc/dos/dos_state.h"

namespace pc::detail {

std::vector<std::string> split_command_words(std::string_view tail) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (char c : tail) {
    if (c == '\r' || c == '\n' || c == '\0') break;  // DOS tails end at CR
    if (c == '"') {
      quoted = !quoted;
      // A quote alone starts a word, so "" yields an empty word.
      in_word = true;
      continue;
    }
    if (!quoted && (c == ' ' || c == '\t')) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
      continue;
    }
    word += c;
    in_word = true;
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

std::string host_argument_of(const std::string& word) {
  if (!word.empty() && !has_wildcards(word)) {
    ResolvedPath r;
    if (resolve_existing(word, r) == 0 && !r.is_device) return r.host_path;
  }
  return cp437_to_utf8(word);
}

std::string shell_quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  out += '\'';
  return out;
}

std::string shell_command_of(const std::vector<std::string>& words) {
  std::string script;
  for (const std::string& w : words) {
    // Even an empty word adds '', so script is empty only before the first word.
    if (!script.empty()) script += ' ';
    script += shell_quote(host_argument_of(w));
  }
  return script;
}

}  // namespace pc::detail
