// The console input model: words typed ahead answer later word prompts, line
// answers are new lines.
#include "console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "terminal.h"

namespace {

// Answers the prompts of a script in order: 'w' for a word, 'l' for a line.
// Returns the answers, with "<end>" where the input ran out.
std::vector<std::string> answers(const std::string& input, const std::string& prompts) {
  std::istringstream in(input);
  // One console_in serves the whole script, because words left over on a line have to last from
  // one call to the next: with "1 45\n2\n" and three word prompts, 45 comes from the rest of the
  // first line. It holds the address of in, so the stream must outlive it.
  console_in con{&in, {}, 0};
  std::vector<std::string> got;
  for (char kind : prompts) {
    std::string answer;
    const bool ok = kind == 'w' ? next_word(con, answer) : next_line(con, answer);
    // Running out does not end the loop: each prompt adds one entry, so "wl" on no input gives
    // "<end>" twice.
    got.push_back(ok ? answer : "<end>");
  }
  return got;
}

using list = std::vector<std::string>;

// In "a line answer is a new line" the first word prompt takes 111 and leaves 5 over. The two line
// prompts pass it by and read IXY and EXAMPLE ILS 25, and the last word prompt then gets the 5.
TEST(console_input, words_and_lines) {
  const struct {
    const char* name;
    std::string input, prompts;
    list want;
  } cases[] = {
      {"one word a line", "1\n45\n", "ww", {"1", "45"}},
      {"typed ahead", "1 45\n2\n", "www", {"1", "45", "2"}},
      {"empty lines and blanks skipped", "\n  \n\t 7  \n", "w", {"7"}},
      {"a line answer is a new line",
       "111 5\nIXY\nEXAMPLE ILS 25\n",
       "wllw",
       {"111", "IXY", "EXAMPLE ILS 25", "5"}},
      {"a line keeps its blanks", "1\n  a b  \n", "wl", {"1", "  a b  "}},
      {"an empty line is an answer", "1\n\nx\n", "wlw", {"1", "", "x"}},
      {"CR LF line ends", "1 2\r\nname\r\n3\r\n", "wlww", {"1", "name", "2", "3"}},
      {"a lone CR belongs to the word", "a\rb c\n", "ww", {"a\rb", "c"}},
      {"other control bytes too", "\v1\x1A \n", "w", {"\v1\x1A"}},
      {"last line without a line end", "1\nlast", "wl", {"1", "last"}},
      {"last word without a line end", "7", "ww", {"7", "<end>"}},
      {"end at a word prompt", "1\n\n  \n", "ww", {"1", "<end>"}},
      {"end at a line prompt", "1\n", "wl", {"1", "<end>"}},
      {"no input", "", "wl", {"<end>", "<end>"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, answers(c.input, c.prompts)) << c.name;
}

TEST(console_input, long_words_are_held_whole) {
  const std::string word(100000, '9');
  // The parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ((list{word, "x"}), answers(word + " x\n", "ww"));
}

// Answers files as Windows editors save them. A byte-order mark says how the
// lines are encoded, and they arrive in Windows-1252; without one the bytes
// pass as they are.
TEST(console_input, byte_order_marks) {
  // Literals are cut where a digit follows an escape: a hex escape takes in every hex digit behind
  // it, and "\0" before "1" would become the octal escape \01.
  const std::string le = "\xFF\xFE", be = "\xFE\xFF";
  const struct {
    const char* name;
    // UTF-16 inputs give their length, since a string made from a bare literal stops at the first
    // zero byte. The bytes 0A 01 are the one unit U+010A, so they must give "?" and not end the
    // line.
    std::string input, prompts;
    list want;
  } cases[] = {
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "1\nM\xC3\x9CNCHEN\n",
       "wl",
       {"1", "M\xDCNCHEN"}},
      {"UTF-8 mark, CR LF",
       "\xEF\xBB\xBF"
       "2 3\r\n\xC3\x9C\r\n",
       "wlw",
       {"2", "\xDC", "3"}},
      {"UTF-8 mark, a character Windows-1252 lacks",
       "\xEF\xBB\xBF"
       "\xC5\x81\n",
       "l",
       {"?"}},
      {"UTF-8 without a mark passes as bytes", "M\xC3\x9C\n", "l", {"M\xC3\x9C"}},
      {"UTF-16 LE", le + std::string("1\0\r\0\n\0M\0\xDC\0\r\0\n\0", 14), "wl", {"1", "M\xDC"}},
      {"UTF-16 BE",
       be + std::string("\0"
                        "1\0\n\0M\0\xDC\0\n",
                        10),
       "wl",
       {"1", "M\xDC"}},
      {"UTF-16, euro and a pair",
       le + std::string("\xAC\x20=\0\x3D\xD8\x00\xDE", 8),
       "l",
       {"\x80=?"}},
      {"UTF-16, a byte 0A inside a unit", le + std::string("\x0A\x01x\0", 4), "l", {"?x"}},
      {"UTF-16, last line without a line end", le + std::string("7\0", 2), "ww", {"7", "<end>"}},
      {"UTF-16, a lone last byte", le + std::string("a\0b", 3), "l", {"a?"}},
      {"UTF-16, only the mark", le, "w", {"<end>"}},
      {"the mark only at the start",
       "1\n\xEF\xBB\xBF"
       "2\n",
       "wl",
       {"1",
        "\xEF\xBB\xBF"
        "2"}},
      {"the start of a mark is bytes",
       "\xEF\xBB"
       "1\n",
       "l",
       {"\xEF\xBB"
        "1"}},
      {"FF alone is a byte",
       "\xFF"
       "1 2\n",
       "ww",
       {"\xFF"
        "1",
        "2"}},
      {"one byte of input", "\xFE", "ww", {"\xFE", "<end>"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, answers(c.input, c.prompts)) << c.name;
}

TEST(console_terminal, wide_console_lines) {
  const struct {
    const char* name;
    std::u16string typed;
    // An empty line is an answer and returns true with "", so the end of input needs a mark of its
    // own.
    std::string want;  // "<end>" for the end of input
  } cases[] = {
      {"CR LF dropped", u"M\u00DCNCHEN\r\n", "M\xDCNCHEN"},
      {"no line end", u"1 2", "1 2"},
      {"an empty line", u"\r\n", ""},
      {"blanks kept", u"  a b \r\n", "  a b "},
      {"beyond Windows-1252", u"\u0141\u20AC\U0001F600\r\n", "?\x80?"},
      {"Ctrl+Z first ends the input", u"\x1A\r\n", "<end>"},
      {"Ctrl+Z first, whatever follows",
       u"\x1A"
       u"abc\r\n",
       "<end>"},
      {"Ctrl+Z later is a character", u"a\x1A\r\n", "a\x1A"},
  };
  for (const auto& c : cases) {
    std::string line;
    EXPECT_EQ(c.want, wide_console_line(c.typed, line) ? line : "<end>") << c.name;
  }
}

// The arguments are looked at in order, and the first that is neither null nor empty decides, even
// when its answer is no: "C" in front of two "C.UTF-8" gives false. The encoding is what stands
// after the dot and before an @, so "de_DE.UTF-8@euro" passes and "de_DE@UTF-8" does not.
TEST(console_terminal, utf8_locale) {
  const struct {
    const char *lc_all, *lc_ctype, *lang;
    bool want;
  } cases[] = {
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "en_US.utf8", true},
      {nullptr, nullptr, "de_DE.UTF-8@euro", true},
      {"", "", "C.utf-8", true},  // empty counts as unset
      {nullptr, "de_DE.UTF-8", "C", true},
      {"C", "C.UTF-8", "C.UTF-8", false},  // the first one set decides
      {"POSIX", nullptr, nullptr, false},
      {nullptr, nullptr, "de_DE", false},
      {nullptr, nullptr, "de_DE.ISO-8859-1", false},
      {nullptr, nullptr, "de_DE.UTF-16", false},
      {nullptr, nullptr, "de_DE@UTF-8", false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    // A null shows as "-" in the message, which tells it from a variable set to nothing.
    EXPECT_EQ(c.want, utf8_locale(c.lc_all, c.lc_ctype, c.lang))
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
