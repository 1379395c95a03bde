/*
 * Holds the dialogue as a table of questions and runs a prepared list of answers through it
 * without a console. Each row says when its question applies, how an answer is stored and checked,
 * and what to report when it is refused. The rows share one dialogue_state, and later rows read
 * what earlier ones stored there, so their order matters. answer_questions walks the table once,
 * stops at the first refusal and then handles the confirmation and the file name, which are not in
 * the table.
 */
#include "dialogue/questions.h"

#include <cstring>

#include "dialogue/dialogue.h"
#include "dialogue/numbers.h"
#include "dialogue/prompts.h"
#include "format.h"
#include "text.h"

namespace {

using std::string;

// Blank-filled and cut to exactly n characters.
template <std::size_t size>
void fixed_text(const string& line, char (&text)[size], std::size_t n) {
  // The array needs room for n + 1 characters, as the closing zero goes to text[n]. With n = 5,
  // "AB" becomes "AB" and three blanks.
  for (std::size_t i = 0; i < n; ++i) text[i] = i < line.size() ? line[i] : ' ';
  text[n] = '\0';
}

bool in_range(const string& w, int lowest, int highest) {
  const std::int16_t v = to_int16(w);
  return v >= lowest && v <= highest;
}

// A degrees answer of "-0" (a minus sign before a zero): south or west, the
// only way to enter a position less than one degree from the equator or the
// prime meridian.
bool minus_zero(const string& w) {
  // The digit test keeps out words such as "-x", which to_int16 also reads as 0.
  return to_int16(w) == 0 && w.size() > 1 && w[0] == '-' && is_digit(w[1]);
}

bool always(const dialogue_state&) { return true; }
bool vor_ils(const dialogue_state& s) { return s.entry.navtyp != ndb; }
bool is_ndb(const dialogue_state& s) { return s.entry.navtyp == ndb; }
// Meaningful only once the de-activation question has been answered, so the rows that use it stand
// after that one.
bool creates(const dialogue_state& s) { return !s.entry.eliminate; }
bool creates_vor_ils(const dialogue_state& s) { return creates(s) && vor_ils(s); }
bool creates_ils(const dialogue_state& s) { return creates(s) && s.entry.navtyp == ils; }

// For questions whose take accepts every answer.
string no_refusal(const string&, const dialogue_state&) { return {}; }

// Degrees of latitude or longitude.
template <bool longitude>
bool take_degrees(const string& w, dialogue_state& s) {
  // The value and the hemisphere flag are stored before the range check, so a refused answer
  // leaves them set; a new answer overwrites both. "-0" stores 0 degrees with the flag set, and
  // the flag is all that tells it from "0".
  const std::int16_t g = to_int16(w);
  if (longitude) {
    s.entry.g0glon = g;
    s.west = g < 0 || minus_zero(w);
    return g >= lowest_longitude && g <= highest_longitude;
  }
  s.entry.g0glat = g;
  s.south = g < 0 || minus_zero(w);
  return g >= -highest_latitude && g <= highest_latitude;
}

template <bool longitude>
string degrees_refusal(const string& w, const dialogue_state&) {
  return string(longitude ? "longitude" : "latitude") + " degrees " + w + " out of range";
}

// Minutes or seconds: 0 to the highest after the degrees as typed, then
// with the sign of the hemisphere.
template <bool longitude, std::int16_t navaid_entry::*field>
bool take_part(const string& w, dialogue_state& s) {
  // Needs the degrees of the same coordinate first, for both the sign and the limit. The check
  // looks at v as typed, so after "-0" degrees an answer "30" is stored as -30, while a typed
  // "-30" is refused.
  const std::int16_t v = to_int16(w);
  const std::int16_t g = longitude ? s.entry.g0glon : s.entry.g0glat;
  const bool negative = longitude ? s.west : s.south;
  s.entry.*field = negative ? static_cast<std::int16_t>(-v) : v;
  return v >= 0 && v <= highest_minutes_and_seconds(g);
}

template <bool longitude>
string part_refusal(const string& w, const dialogue_state&) {
  // A refused word within 0 to 59 can only have failed the limit that depends on the degrees.
  if (!in_range(w, 0, 59))
    return string(longitude ? "longitude" : "latitude") + " minutes or seconds " + w +
           " not 0 to 59";
  return "longitude -180 with minutes or seconds";
}

// A real whose leading number the check accepts; whole: the word is all
// number.
bool real_of(const string& w, double& value, bool& whole) {
  // A word without a number gives value 0, end 0 and true. whole is then false, as long as the
  // word is not empty: "2,5" has end 1 of 3.
  std::size_t end = 0;
  const bool ok = to_real(w, value, end);
  whole = ok && end == w.size();
  return ok;
}

// whole is ignored here, so text behind the number is dropped: "110.5x" counts as 110.5.
bool take_mhz(const string& w, dialogue_state& s) {
  bool whole = false;
  return real_of(w, s.entry.freq, whole) && accepts_mhz(s.entry.freq);
}

// Whole kilohertz only: a typed fraction is dropped.
bool take_khz(const string& w, dialogue_state& s) {
  s.entry.freq = to_int16(w);
  return accepts_khz(s.entry.freq);
}

// Any answer that does not begin with y or Y means no, so nothing is refused.
bool take_deactivation(const string& w, dialogue_state& s) {
  s.entry.eliminate = w[0] == 'y' || w[0] == 'Y';
  return true;
}

bool take_range(const string& w, dialogue_state& s) {
  s.entry.range = to_int16(w);
  return accepts_range(s.entry.range);
}

// The whole word must be the number: "2,5" is no MagVar.
bool take_magvar(const string& w, dialogue_state& s) {
  bool whole = false;
  return real_of(w, s.entry.magvar, whole) && whole;
}

// Takes any word; one without leading digits stores 0.
template <std::int16_t navaid_entry::*field>
bool take_int(const string& w, dialogue_state& s) {
  s.entry.*field = to_int16(w);
  return true;
}

bool take_localizer(const string& w, dialogue_state& s) {
  s.entry.locg = to_int16(w);
  return s.entry.locg >= 0 && s.entry.locg < vk;
}

bool take_glideslope(const string& w, dialogue_state& s) {
  bool whole = false;
  return real_of(w, s.entry.glangle, whole) && accepts_glideslope(s.entry.glangle);
}

bool take_id(const string& line, dialogue_state& s) {
  fixed_text(line, s.entry.fsid, id_length);
  return true;
}

bool take_name(const string& line, dialogue_state& s) {
  fixed_text(line, s.entry.fsname, name_length);
  return true;
}

// The type comes first because the conditions read it, degrees come before their minutes and
// seconds, and the de-activation answer comes before the rows that depend on creates. The two
// frequency rows exclude each other, so one run asks just one of them.
const std::vector<question> questions = {
    {prompt::navtype, answer_form::word, always,
     [](const string& w, dialogue_state& s) {
       s.entry.navtyp = to_int16(w);
       return s.entry.navtyp >= vor && s.entry.navtyp <= ndb;
     },
     [](const string& w, const dialogue_state&) { return "type \"" + w + "\" is none of 1, 2, 3"; },
     "type", "\n"},
    {prompt::latitude_degrees, answer_form::word, always, take_degrees<false>,
     degrees_refusal<false>, "latitude", ""},
    {prompt::latitude_minutes, answer_form::word, always, take_part<false, &navaid_entry::g0mlat>,
     part_refusal<false>, "latitude", ""},
    {prompt::latitude_seconds, answer_form::word, always, take_part<false, &navaid_entry::g0slat>,
     part_refusal<false>, "latitude", "\n"},
    {prompt::longitude_degrees, answer_form::word, always, take_degrees<true>,
     degrees_refusal<true>, "longitude", ""},
    {prompt::longitude_minutes, answer_form::word, always, take_part<true, &navaid_entry::g0mlon>,
     part_refusal<true>, "longitude", ""},
    {prompt::longitude_seconds, answer_form::word, always, take_part<true, &navaid_entry::g0slon>,
     part_refusal<true>, "longitude", "\n"},
    {prompt::frequency_mhz, answer_form::word, vor_ils, take_mhz,
     [](const string& w, const dialogue_state&) {
       return "frequency " + w + " MHz: VORs and ILSs take 108 to 117.95 MHz";
     },
     "frequency", "\n"},
    {prompt::frequency_khz, answer_form::word, is_ndb, take_khz,
     [](const string& w, const dialogue_state&) {
       return "frequency " + w + " kHz: NDBs take 200 to 999 kHz";
     },
     "frequency", "\n"},
    {prompt::deactivate, answer_form::word, always, take_deactivation, no_refusal,
     "de-activation answer", "\n"},
    {prompt::range, answer_form::word, creates, take_range,
     [](const string& w, const dialogue_state&) { return "range " + w + " nm: 1 to 255 nm"; },
     "range", ""},
    {prompt::magvar, answer_form::word, creates_vor_ils, take_magvar,
     [](const string& w, const dialogue_state&) { return "MagVar \"" + w + "\" is no number"; },
     "MagVar", ""},
    {prompt::altitude, answer_form::word, creates, take_int<&navaid_entry::alt>, no_refusal,
     "altitude", ""},
    {prompt::localizer, answer_form::word, creates_ils, take_localizer,
     [](const string& w, const dialogue_state&) {
       return "localizer direction " + w + ": 0 to 359 degrees";
     },
     "localizer direction", ""},
    {prompt::glideslope, answer_form::word, creates_ils, take_glideslope,
     [](const string& w, const dialogue_state&) {
       return "glideslope angle " + w + ": above 0 up to 30 degrees";
     },
     "glideslope angle", ""},
    {prompt::id, answer_form::line, creates, take_id, no_refusal, "ident or name", ""},
    {prompt::name, answer_form::line, creates, take_name, no_refusal, "ident or name", "\n"},
    {prompt::code, answer_form::word, creates_vor_ils, take_int<&navaid_entry::code>, no_refusal,
     "code", "\n"},
};

// Prepared answers may hold blanks or line ends, which a word typed at the console cannot.
bool word_like(const string& w) { return !w.empty() && w.find_first_of(" \t\r\n") == string::npos; }

// The next answer at a prompt that takes a word (or, with line, a line).
bool next_answer(const std::vector<string>& a, std::size_t& i, const char* what, bool line,
                 string& answer, string& why) {
  if (i >= a.size()) {
    why = string("no ") + what;
    return false;
  }
  // i moves on even when the answer is then refused as not being one word.
  answer = a[i++];
  if (!line && !word_like(answer)) {
    why = string(what) + " \"" + answer + "\" is not one word";
    return false;
  }
  return true;
}

}  // namespace

const std::vector<question>& dialogue_questions() { return questions; }

// Only a leading N or n declines; any other answer confirms.
bool confirms(const std::string& answer) { return answer[0] != 'N' && answer[0] != 'n'; }

// Returns an empty string on success, otherwise the reason for stopping. The answers must match
// the questions that apply, plus confirmation and file name: 11 for a de-activation, 17 to create
// a VOR, 19 for an ILS and 15 for an NDB.
std::string answer_questions(const std::vector<std::string>& answers, navaid_entry& e) {
  dialogue_state s{e};
  std::size_t i = 0;
  string answer, why;
  for (const question& q : questions) {
    // A question that does not apply uses up no answer.
    if (!q.asked(s)) continue;
    if (!next_answer(answers, i, q.what, q.form == answer_form::line, answer, why)) return why;
    if (!q.take(answer, s)) return q.refusal(answer, s);
  }
  // e receives the entries before the confirmation, so it holds them even if a later check returns
  // a reason; e.fname is set only after the last check.
  e = s.entry;
  if (!next_answer(answers, i, "confirmation", false, answer, why)) return why;
  if (!confirms(answer)) return "the summary is not confirmed";
  if (i >= answers.size()) return "no file name";
  // Taken without the one-word test, so usable_base_name alone decides on blanks in the name.
  const string& base = answers[i];
  if (!usable_base_name(base))
    return "file name \"" + base +
           "\" is none the dialogue takes (1 to 35 printable characters, no device name)";
  // Surplus answers are refused, since they suggest that the list was meant for other questions.
  if (i + 1 != answers.size()) return "answers left over";
  const string bgl = base + ".bgl";
  // size() + 1 copies the closing zero too. The longest name takes 35 + 4 + 1 = 40 bytes, which
  // fname must hold.
  std::memcpy(e.fname, bgl.c_str(), bgl.size() + 1);
  return {};
}
