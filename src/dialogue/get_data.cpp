/*
 * Asks the questions for one NavAid on the console, repeats those with a limited range until the
 * answer fits, and hands the collected entry on to the summary and the log. The type is asked
 * first because it decides which later questions appear and in which unit the frequency is given.
 * Answers come through the shared console(), either as words, which may be typed ahead, or as
 * whole new lines. Input that ends early stops the process from inside the answer helpers, so the
 * code after them can rely on having an answer.
 */
#include <cstring>
#include <iostream>

#include "dialogue/console.h"
#include "dialogue/dialogue.h"
#include "dialogue/numbers.h"

namespace {

// Writes the prompt and takes the next word, however far ahead it was typed.
std::string word_answer(const char* prompt) {
  std::cout << prompt;
  std::string word;
  if (!next_word(console(), word)) end_of_input();
  return word;
}

std::string line_answer(const char* prompt) {
  std::cout << prompt;
  std::string line;
  if (!next_line(console(), line)) end_of_input();
  return line;
}

// Blank-filled and cut to exactly n characters.
template <std::size_t size>
void fixed_text(const std::string& line, char (&text)[size], std::size_t n) {
  // The array needs room for n + 1 characters. With n = 5, "AB" becomes "AB" and three blanks, and
  // "ABCDEFG" becomes "ABCDE".
  for (std::size_t i = 0; i < n; ++i) text[i] = i < line.size() ? line[i] : ' ';
  text[n] = '\0';
}

// Degrees, then minutes and seconds that take the sign of the hemisphere.
// A typed "-0" is south or west too: it is the only way to enter a position
// less than one degree from the equator or the prime meridian.
void position_answer(const char* degrees_prompt, int lowest, int highest, std::int16_t& g,
                     std::int16_t& m, std::int16_t& s, const char* minutes_prompt,
                     const char* seconds_prompt) {
  std::string word;
  do {
    word = word_answer(degrees_prompt);
    g = to_int16(word);
  } while (!(g >= lowest && g <= highest));
  // The number 0 has no sign, so the typed word itself is looked at. "-0", then 30 and 15, gives g
  // = 0, m = -30, s = -15.
  const bool minus_zero =
      g == 0 && word.size() > 1 && word[0] == '-' && word[1] >= '0' && word[1] <= '9';
  const bool negative = g < 0 || minus_zero;
  // Minutes come first, then seconds; each is typed as 0 to 59 and gets its sign only after the
  // check.
  for (std::int16_t* part : {&m, &s}) {
    std::int16_t v;
    do {
      v = to_int16(word_answer(part == &m ? minutes_prompt : seconds_prompt));
    } while (!(v >= 0 && v < 60));
    *part = negative ? static_cast<std::int16_t>(-v) : v;
  }
}

}  // namespace

void get_data(std::int16_t& navtyp, double& freq, std::int16_t& range, double& magvar,
              std::int16_t& alt, char (&fsid)[7], char (&fsname)[26], std::int16_t& code,
              std::int16_t& g0glat, std::int16_t& g0mlat, std::int16_t& g0slat,
              std::int16_t& g0glon, std::int16_t& g0mlon, std::int16_t& g0slon, std::int16_t& locg,
              std::int16_t& locm, std::int16_t& locs, char (&fname)[40], double& glangle,
              char (&el)[2], bool& eliminate) {
  std::cout << "Enter the parameters of the NavAid: \n\n";
  do {
    navtyp = to_int16(word_answer("Navtype (VOR = 1, ILS = 2, NDB = 3): "));
  } while (!(navtyp >= 1 && navtyp <= 3));
  const char* nt = navtyp == 1 ? "VOR" : navtyp == 2 ? "ILS" : "NDB";
  const bool vor_ils = navtyp != 3;
  std::cout << "\n";

  // With at most 89 whole degrees, the farthest latitude is 89 degrees 59' 59", short of the pole.
  position_answer("Degrees Latitude (N:+, S:-): ", -89, 89, g0glat, g0mlat, g0slat,
                  "Minutes Latitude (always positive): ", "Seconds Latitude (always positive): ");
  std::cout << "\n";
  position_answer("Degrees Longitude (E:+, W:-): ", -180, 179, g0glon, g0mlon, g0slon,
                  "Minutes Longitude (always positive): ", "Seconds Longitude (always positive): ");
  std::cout << "\n";

  if (vor_ils) {
    bool check = false;
    do {
      std::size_t end;
      // freq is compared only after to_real has succeeded. 108.0 is accepted, 118.0 is asked
      // again.
      check = to_real(word_answer("Frequency (MHz): "), freq, end) && freq >= 108.0 && freq < 118.0;
    } while (!check);
  } else {
    do {
      // Whole kilohertz only: a typed fraction is dropped.
      freq = to_int16(word_answer("Frequency (kHz): "));
    } while (!(freq >= 200.0 && freq < 1000.0));
  }
  std::cout << "\n";

  const std::string answer = word_answer("De-activate (existing) NavAid (y/n)? ");
  // next_word never returns an empty word, so there is a first character; anything but y or Y
  // means no.
  el[0] = answer[0];
  el[1] = '\0';
  eliminate = el[0] == 'y' || el[0] == 'Y';
  std::cout << "\n";

  // A de-activation skips these questions, and the fields keep the values the caller passed in.
  if (!eliminate) {
    do {
      range = to_int16(word_answer("Range (nm): "));
    } while (!(range > 0 && range < 256));
    if (vor_ils) {
      bool check = false;
      do {
        const std::string word = word_answer("MagVar (degree): ");
        std::size_t end;
        // The number must take up the whole word; one with other characters after it is asked
        // again.
        check = to_real(word, magvar, end) && end == word.size();
      } while (!check);
    }
    alt = to_int16(word_answer("Altitude (m): "));
    if (navtyp == 2) {
      do {
        locg = to_int16(word_answer("Localizer Direction (Degrees): "));
      } while (!(locg >= 0 && locg < 360));
      // The direction is asked in whole degrees only, so its minutes and seconds are zero.
      locm = 0;
      locs = 0;
      bool check = false;
      do {
        std::size_t end;
        check = to_real(word_answer("Glideslope angle (Degrees): "), glangle, end) && glangle > 0;
      } while (!check);
    }
    // Line answers pass over what is left of the last word's line, and that rest waits for the
    // next word prompt. For a VOR, "500 12" typed at the altitude gives 500 there and 12 to the
    // code, after the ID and the name were read from new lines.
    fixed_text(line_answer("ID (max 5 letters): "), fsid, 5);
    fixed_text(line_answer("Name of Navaid (max 24 letters): "), fsname, 24);
    std::cout << "\n";
    if (vor_ils) {
      code = to_int16(word_answer("Code: "));
      std::cout << "\n";
    }
  }

  // The summary and the log read the entries as a whole.
  navaid_entry e;
  e.navtyp = navtyp;
  e.freq = freq;
  e.range = range;
  e.magvar = magvar;
  e.alt = alt;
  std::memcpy(e.fsid, fsid, sizeof fsid);
  std::memcpy(e.fsname, fsname, sizeof fsname);
  e.code = code;
  e.g0glat = g0glat, e.g0mlat = g0mlat, e.g0slat = g0slat;
  e.g0glon = g0glon, e.g0mlon = g0mlon, e.g0slon = g0slon;
  e.locg = locg, e.locm = locm, e.locs = locs;
  e.glangle = glangle;
  e.eliminate = eliminate;

  // Returns only when the entries were confirmed. It overwrites el with the confirmation answer;
  // the de-activation choice lives on in eliminate.
  const std::string base = confirm_entries(e, nt, el);
  const std::string bgl = base + ".bgl";
  // The base name has at most 35 characters, so with ".bgl" and the final NUL it takes at most 40,
  // the size of fname.
  std::memcpy(fname, bgl.c_str(), bgl.size() + 1);
  std::memcpy(e.fname, fname, sizeof fname);
  write_log(e, nt, (base + ".log").c_str());
}
