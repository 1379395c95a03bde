#include <cstring>

#include "config/folder_lock.h"
#include "console.h"
#include "dialogue/dialogue.h"
#include "dialogue/numbers.h"
#include "dialogue/prompts.h"
#include "format.h"

namespace {

// Blank-filled and cut to exactly n characters.
template <std::size_t size>
void fixed_text(const std::string& line, char (&text)[size], std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) text[i] = i < line.size() ? line[i] : ' ';
  text[n] = '\0';
}

// One coordinate's three prompts and the degrees it accepts.
struct position_prompts {
  const char* degrees;
  const char* minutes;
  const char* seconds;
  std::int16_t lowest, highest;
};

const position_prompts latitude_prompts = {prompt::latitude_degrees, prompt::latitude_minutes,
                                           prompt::latitude_seconds, -highest_latitude,
                                           highest_latitude};
const position_prompts longitude_prompts = {prompt::longitude_degrees, prompt::longitude_minutes,
                                            prompt::longitude_seconds, lowest_longitude,
                                            highest_longitude};

// Minutes and seconds: 0 to highest as typed, then with the sign of the
// hemisphere.
std::int16_t part_answer(const char* prompt, bool negative, std::int16_t highest) {
  std::int16_t v;
  do {
    v = to_int16(word_answer(prompt));
  } while (!(v >= 0 && v <= highest));
  return negative ? static_cast<std::int16_t>(-v) : v;
}

// Degrees, then minutes and seconds that take the sign of the hemisphere.
// A typed "-0" is south or west too: it is the only way to enter a position
// less than one degree from the equator or the prime meridian.
void position_answer(const position_prompts& p, std::int16_t& g, std::int16_t& m, std::int16_t& s) {
  std::string word;
  do {
    word = word_answer(p.degrees);
    g = to_int16(word);
  } while (!(g >= p.lowest && g <= p.highest));
  const bool minus_zero =
      g == 0 && word.size() > 1 && word[0] == '-' && word[1] >= '0' && word[1] <= '9';
  const bool negative = g < 0 || minus_zero;
  m = part_answer(p.minutes, negative, highest_minutes_and_seconds(g));
  s = part_answer(p.seconds, negative, highest_minutes_and_seconds(g));
}

// A real that the check accepts; end is the length of its leading number.
template <class Accept>
double real_answer(const char* prompt, Accept accept) {
  for (;;) {
    const std::string word = word_answer(prompt);
    double value;
    std::size_t end;
    if (to_real(word, value, end) && accept(value, end == word.size())) return value;
  }
}

}  // namespace

void ask_entries(navaid_entry& e) {
  console_out() << "Enter the parameters of the NavAid: \n\n";
  do {
    e.navtyp = to_int16(word_answer(prompt::navtype));
  } while (!(e.navtyp >= vor && e.navtyp <= ndb));
  const bool vor_ils = e.navtyp != ndb;
  console_out() << "\n";

  position_answer(latitude_prompts, e.g0glat, e.g0mlat, e.g0slat);
  console_out() << "\n";
  position_answer(longitude_prompts, e.g0glon, e.g0mlon, e.g0slon);
  console_out() << "\n";

  if (vor_ils) {
    e.freq = real_answer(prompt::frequency_mhz, [](double f, bool) { return accepts_mhz(f); });
  } else {
    do {
      // Whole kilohertz only: a typed fraction is dropped.
      e.freq = to_int16(word_answer(prompt::frequency_khz));
    } while (!accepts_khz(e.freq));
  }
  console_out() << "\n";

  const char answer = word_answer(prompt::deactivate)[0];
  e.eliminate = answer == 'y' || answer == 'Y';
  console_out() << "\n";
  if (e.eliminate) return;

  do {
    e.range = to_int16(word_answer(prompt::range));
  } while (!accepts_range(e.range));
  // The whole word must be the number: "2,5" is no MagVar.
  if (vor_ils) e.magvar = real_answer(prompt::magvar, [](double, bool whole) { return whole; });
  e.alt = to_int16(word_answer(prompt::altitude));
  if (e.navtyp == ils) {
    do {
      e.locg = to_int16(word_answer(prompt::localizer));
    } while (!(e.locg >= 0 && e.locg < vk));
    e.glangle =
        real_answer(prompt::glideslope, [](double a, bool) { return accepts_glideslope(a); });
  }
  fixed_text(line_answer(prompt::id), e.fsid, id_length);
  fixed_text(line_answer(prompt::name), e.fsname, name_length);
  console_out() << "\n";
  if (vor_ils) {
    e.code = to_int16(word_answer(prompt::code));
    console_out() << "\n";
  }
}

void get_data(navaid_entry& e) {
  ask_entries(e);
  const std::string base = confirm_entries(e);
  // From here on the run writes to the folder: one run at a time. What was
  // shown is on the screen while another run keeps this one waiting.
  flush_console();
  lock_folder();
  const std::string bgl = base + ".bgl";
  std::memcpy(e.fname, bgl.c_str(), bgl.size() + 1);
}
