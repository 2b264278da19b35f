// The words of a DOS command line and their host form: the pure part of
// program execution, kept apart so it can be tested without running
// anything.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pc::detail {

// Words of a command tail: separated by blanks and tabs; "..." keeps blanks
// inside one word (the quotes go). CP437 text.
std::vector<std::string> split_command_words(std::string_view tail);

// A word as the host program gets it: the host path when the word names an
// existing DOS file or folder, else the word's text in UTF-8.
std::string host_argument_of(const std::string& word);

// Single quotes for /bin/sh: the text is one word and never syntax.
std::string shell_quote(std::string_view text);

// The /bin/sh -c script of a command's words: each word's host form, quoted.
std::string shell_command_of(const std::vector<std::string>& words);

}  // namespace pc::detail
