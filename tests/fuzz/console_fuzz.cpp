// Arbitrary bytes as console input: the word and line reader against a plain
// model of the input, and every answer through the three conversions against
// the C library.
//
// Input: two bytes that choose the prompts (bit i of the first 15 says line
// answer for prompt i, 0 a word answer; every 16th prompt is a word answer so
// that the run always reaches the end of the input), then the console input.
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "console.h"
#include "dialogue/numbers.h"
#include "encodings/cp1252.h"
#include "support/support.h"

namespace {

// The input as the console model describes it: LF ends a line, a CR right
// before it belongs to the line end, a last line without LF counts; words are
// the runs of a line between blanks and tabs. After a byte-order mark the
// whole text is decoded first, as UTF-8 or UTF-16, and split into lines in
// that form; each line then converted to Windows-1252.
struct model_console {
  std::deque<std::string> lines;
  std::deque<std::string> pending;

  explicit model_console(const std::string& input) {
    if (input.rfind("\xFF\xFE", 0) == 0 || input.rfind("\xFE\xFF", 0) == 0) {
      const std::u16string text = utf16_from_bytes(input.substr(2), input[0] == '\xFE');
      std::size_t start = 0;
      while (start < text.size()) {
        std::size_t lf = text.find(u'\n', start);
        if (lf == std::u16string::npos) lf = text.size();
        std::u16string line = text.substr(start, lf - start);
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        lines.push_back(utf16_to_cp1252(line));
        start = lf + 1;
      }
      return;
    }
    const bool utf8 = input.rfind("\xEF\xBB\xBF", 0) == 0;
    std::size_t start = utf8 ? 3 : 0;
    while (start < input.size()) {
      std::size_t lf = input.find('\n', start);
      if (lf == std::string::npos) lf = input.size();
      std::string line = input.substr(start, lf - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(utf8 ? utf8_to_cp1252(line) : line);
      start = lf + 1;
    }
  }

  bool word(std::string& w) {
    while (pending.empty()) {
      if (lines.empty()) return false;
      const std::string line = lines.front();
      lines.pop_front();
      std::size_t i = 0;
      while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t s = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > s) pending.push_back(line.substr(s, i - s));
      }
    }
    w = pending.front();
    pending.pop_front();
    return true;
  }

  bool line(std::string& l) {
    if (lines.empty()) return false;
    l = lines.front();
    lines.pop_front();
    return true;
  }
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An optional sign and digits, modulo 2^16 as two's complement. 10^16 is a
// multiple of 2^16, so the last 16 digits decide.
std::int16_t model_int16(const std::string& w) {
  std::size_t i = 0;
  bool negative = false;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) negative = w[i++] == '-';
  const std::size_t first = i;
  while (i < w.size() && is_digit(w[i])) ++i;
  const std::size_t from = i - first > 16 ? i - 16 : first;
  long long v = 0;
  for (std::size_t k = from; k < i; ++k) v = v * 10 + (w[k] - '0');
  if (negative) v = -v;
  long long low = ((v % 65536) + 65536) % 65536;
  if (low >= 32768) low -= 65536;
  return static_cast<std::int16_t>(low);
}

// Length of the leading decimal real: sign, digits with an optional point
// and fraction (at least one digit), an optional exponent with digits.
std::size_t decimal_prefix(const std::string& w) {
  std::size_t i = 0;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < w.size() && is_digit(w[i])) ++i, ++digits;
  if (i < w.size() && w[i] == '.') {
    std::size_t j = i + 1, frac = 0;
    while (j < w.size() && is_digit(w[j])) ++j, ++frac;
    if (digits + frac > 0) i = j;
    digits += frac;
  }
  if (digits == 0) return 0;
  if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < w.size() && (w[j] == '+' || w[j] == '-')) ++j;
    if (j < w.size() && is_digit(w[j])) {
      while (j < w.size() && is_digit(w[j])) ++j;
      i = j;
    }
  }
  return i;
}

void check_format(double v) {
  if (std::isnan(v)) return;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  const std::string got = format_real(v);
  FUZZ_CHECK(got == buf, "format_real(" + hex_float(v) + ") = " + got + ", %.6g gives " + buf);
}

void check_conversions(const std::string& w) {
  const std::int16_t i16 = to_int16(w);
  FUZZ_CHECK(i16 == model_int16(w), escaped(w) + " gives " + std::to_string(i16) + ", want " +
                                        std::to_string(model_int16(w)));

  double value = -99.0;
  std::size_t end = 99;
  const bool ok = to_real(w, value, end);
  const std::size_t n = decimal_prefix(w);
  if (n == 0) {
    FUZZ_CHECK(
        ok && value == 0.0 && !std::signbit(value) && end == 0,
        escaped(w) + " is no number, gives " + hex_float(value) + " end " + std::to_string(end));
  } else {
    const std::string prefix = w.substr(0, n);
    char* stop = nullptr;
    errno = 0;
    const double want = std::strtod(prefix.c_str(), &stop);
    FUZZ_CHECK(stop == prefix.c_str() + n, "strtod stops early in " + escaped(prefix));
    if (std::isinf(want)) {
      FUZZ_CHECK(!ok, escaped(w) + " is beyond a double, gives " + hex_float(value));
    } else {
      FUZZ_CHECK(ok && end == n, escaped(w) + ": ok " + std::to_string(ok) + " end " +
                                     std::to_string(end) + ", want end " + std::to_string(n));
      FUZZ_CHECK(std::memcmp(&value, &want, sizeof value) == 0,
                 escaped(w) + " gives " + hex_float(value) + ", strtod " + hex_float(want));
    }
  }
  if (ok) check_format(value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_ALL, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned kinds = data[0] | (data[1] & 0x7Fu) << 8;
  const std::string input(reinterpret_cast<const char*>(data) + 2, size - 2);

  std::istringstream in(input);
  console_in con{&in, {}, 0};
  model_console model(input);
  for (unsigned i = 0;; ++i) {
    const bool line = (kinds >> (i % 16)) & 1u;
    std::string got, want;
    const bool ok = line ? next_line(con, got) : next_word(con, got);
    const bool want_ok = line ? model.line(want) : model.word(want);
    const std::string what = std::string(line ? "line " : "word ") + std::to_string(i);
    FUZZ_CHECK(ok == want_ok, what + (ok ? " answered " + escaped(got) : " found the end"));
    if (!ok) {
      if (!line) break;
      continue;
    }
    FUZZ_CHECK(got == want, what + ": " + escaped(got) + ", want " + escaped(want));
    FUZZ_CHECK(got.find('\n') == std::string::npos, what + " holds a LF");
    // The model already keeps the CR of a CR LF line end out of a line; a CR
    // typed in front of it is part of the line, as any other byte.
    if (!line)
      FUZZ_CHECK(!got.empty() && got.find_first_of(" \t") == std::string::npos,
                 what + " is empty or holds a blank or tab: " + escaped(got));
    check_conversions(got);
  }

  // Any eight bytes are a double for the notation.
  for (std::size_t k = 2; k + 8 <= size; k += 8) {
    double v;
    std::memcpy(&v, data + k, sizeof v);
    check_format(v);
  }
  return 0;
}
