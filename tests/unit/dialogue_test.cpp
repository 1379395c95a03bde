// The dialogue's questions asked two ways: by korvelix's interactive loop,
// which asks a refused answer again, and by the batch loop that
// korvelix-import answers from a station, which refuses it. Both must take
// the same answers into the same entry and refuse the same ones.
#include "dialogue/dialogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "console.h"
#include "dialogue/prompts.h"
#include "dialogue/questions.h"
#include "encodings/derive.h"
#include "interactive.h"
#include "support/console_capture.h"

namespace {

using answers = std::vector<std::string>;

// Every field of the entry, reals in hexadecimal so that no digit is lost.
std::string fields(const navaid_entry& e) {
  // std::hexfloat changes the reals alone; whole numbers still print in decimal. Zero and minus
  // zero come out as different text, so comparing two of these strings is stricter than comparing
  // the reals with ==. The brackets make trailing blanks in the ID and the names visible.
  std::ostringstream out;
  out << std::hexfloat << "navtyp=" << e.navtyp << " freq=" << e.freq << " range=" << e.range
      << " magvar=" << e.magvar << " alt=" << e.alt << " fsid=[" << e.fsid << "] fsname=["
      << e.fsname << "] code=" << e.code << " lat=" << e.g0glat << "," << e.g0mlat << ","
      << e.g0slat << " lon=" << e.g0glon << "," << e.g0mlon << "," << e.g0slon << " locg=" << e.locg
      << " fname=[" << e.fname << "] glangle=" << e.glangle << " eliminate=" << e.eliminate;
  return out.str();
}

// The answers typed one a line, as the batch loop's answers are listed.
std::string typed(const answers& a) {
  std::string text;
  // An empty answer still gives a line of its own, so in the "empty ID" case the answers after it
  // keep their places. An empty list gives empty text: input that has ended before the first
  // question.
  for (const std::string& answer : a) text += answer + "\n";
  return text;
}

struct interactive_run {
  // Null when the dialogue ran to its end with the entry confirmed; otherwise a text such as
  // refused_by_user or input_ended.
  const char* end = nullptr;  // what get_data ended with
  navaid_entry entry;
  std::string console;
  bool all_taken = false;  // no answer left over
};

interactive_run run_dialogue(const answers& a) {
  interactive_run r;
  // The capture must exist before get_data runs, since the dialogue reads the typed answers
  // through it, and its text must be fetched before it goes out of scope.
  console_capture con(typed(a));
  r.end = get_data(r.entry);
  std::string rest;
  // Tries to read one line more than the dialogue did. This has to follow get_data: done earlier,
  // it would take away the first answer.
  r.all_taken = !next_line(console(), rest);
  r.console = con.text();
  return r;
}

// An ILS as a user answers it; at(i, x) puts x in place of answer i.
const answers ils = {"2", "50", "2",    "30",  "-8",  "34", "12",  "110.1",
                     "n", "27", "-1.5", "111", "249", "3",  "IXY", "EXAMPLE ILS 25",
                     "5", "y",  "exils"};
// Positions match those in ils up to the range at index 9, then part: the ID is answer 11 here and
// 14 there, the confirmation 13 against 17, the file name 14 against 18. An index given to at()
// therefore fits one list and not the other.
const answers ndb = {"3", "-33", "56", "40",  "151",    "10", "5",    "283",
                     "n", "25",  "12", "NDB", "AN NDB", "y",  "exndb"};
// The "y" at index 8 de-activates the NavAid, so the list goes straight on to the confirmation and
// the file name, with no range, ID or name.
const answers vor_off = {"1", "-0", "0", "30", "-0", "0", "30", "115.3", "y", "y", "off"};

// The list comes in by value, so the shared constant stays as it is and calls can be nested to
// change several answers. The index is not checked and must lie below the list's size.
answers at(answers a, std::size_t i, const std::string& x) {
  a[i] = x;
  return a;
}

// Cases come in pairs on either side of a limit. For the frequency the limit lies in the channel,
// not in the typed number: 117.97 is 9.97 MHz above 108, times 20 gives 199.4, channel 199, taken;
// 117.98 gives 199.6, rounded to 200, refused. Longitude -180 passes its own question and is
// refused at the seconds, once they carry it beyond 180.
TEST(dialogue, the_interactive_and_the_batch_loop_take_and_refuse_alike) {
  const struct {
    const char* name;
    answers a;
    const char* reasked;  // the prompt asked again, nullptr when every answer is taken
  } cases[] = {
      {"ils", ils, nullptr},
      {"localizer 359", at(ils, 12, "359"), nullptr},
      {"localizer 0", at(ils, 12, "0"), nullptr},
      {"localizer 360", at(ils, 12, "360"), prompt::localizer},
      {"localizer -1", at(ils, 12, "-1"), prompt::localizer},
      {"108 MHz", at(ils, 7, "108"), nullptr},
      {"107.99 MHz", at(ils, 7, "107.99"), prompt::frequency_mhz},
      {"117.97 MHz, channel 199", at(ils, 7, "117.97"), nullptr},
      {"117.98 MHz, channel 200", at(ils, 7, "117.98"), prompt::frequency_mhz},
      {"110,5 MHz read to the comma", at(ils, 7, "110,5"), nullptr},
      {"glideslope 30", at(ils, 13, "30"), nullptr},
      {"glideslope 0", at(ils, 13, "0"), prompt::glideslope},
      {"glideslope 30.01", at(ils, 13, "30.01"), prompt::glideslope},
      {"MagVar 1e1", at(ils, 10, "1e1"), nullptr},
      {"MagVar 2,5", at(ils, 10, "2,5"), prompt::magvar},
      {"MagVar -", at(ils, 10, "-"), prompt::magvar},
      {"range 255", at(ils, 9, "255"), nullptr},
      {"range 256", at(ils, 9, "256"), prompt::range},
      {"range 0", at(ils, 9, "0"), prompt::range},
      {"latitude 89", at(ils, 1, "89"), nullptr},
      {"latitude 90", at(ils, 1, "90"), prompt::latitude_degrees},
      {"latitude -90", at(ils, 1, "-90"), prompt::latitude_degrees},
      {"minutes 59", at(ils, 2, "59"), nullptr},
      {"minutes 60", at(ils, 2, "60"), prompt::latitude_minutes},
      {"minutes -5", at(ils, 5, "-5"), prompt::longitude_minutes},
      {"longitude 179", at(ils, 4, "179"), nullptr},
      {"longitude 180", at(ils, 4, "180"), prompt::longitude_degrees},
      {"longitude -180 0 0", at(at(at(ils, 4, "-180"), 5, "0"), 6, "0"), nullptr},
      {"longitude -180 0 1", at(at(at(ils, 4, "-180"), 5, "0"), 6, "1"), prompt::longitude_seconds},
      {"type 4", at(ils, 0, "4"), prompt::navtype},
      {"type x", at(ils, 0, "x"), prompt::navtype},
      {"ndb", ndb, nullptr},
      {"200 kHz", at(ndb, 7, "200"), nullptr},
      {"999 kHz", at(ndb, 7, "999"), nullptr},
      {"350.5 kHz", at(ndb, 7, "350.5"), nullptr},
      {"199 kHz", at(ndb, 7, "199"), prompt::frequency_khz},
      {"1000 kHz", at(ndb, 7, "1000"), prompt::frequency_khz},
      {"long ID and name cut", at(at(ndb, 11, "ABCDEFG"), 12, std::string(30, 'n')), nullptr},
      {"empty ID", at(ndb, 11, ""), nullptr},
      {"-0 degrees, de-activation", vor_off, nullptr},
      {"-00 degrees", at(vor_off, 1, "-00"), nullptr},
      {"+0 degrees", at(vor_off, 4, "+0"), nullptr},
      {"file name NUL", at(ndb, 14, "NUL"), prompt::file_name},
      {"file name of 36 characters", at(ndb, 14, std::string(36, 'f')), prompt::file_name},
      {"confirmation Yes", at(ndb, 13, "Yes"), nullptr},
      {"confirmation x", at(ndb, 13, "x"), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    navaid_entry batch;
    const std::string refusal = answer_questions(c.a, batch);
    const interactive_run run = run_dialogue(c.a);
    // Typed answers are not echoed into the captured text, so a prompt asked again stands directly
    // behind itself. The null test must come first, because a std::string cannot be built from a
    // null pointer.
    const bool reasked = c.reasked != nullptr &&
                         run.console.find(std::string(c.reasked) + c.reasked) != std::string::npos;
    if (c.reasked == nullptr) {
      EXPECT_EQ("", refusal);
      EXPECT_EQ(nullptr, run.end);
      // A line left over would mean that the interactive loop asked fewer questions than the batch
      // loop took answers for.
      EXPECT_TRUE(run.all_taken);
      EXPECT_EQ(fields(run.entry), fields(batch));
    } else {
      // Neither the end nor the entry is compared here: after a refusal the interactive loop takes
      // the next listed answer as the new try, so the remaining answers are shifted by one
      // question.
      EXPECT_NE("", refusal);
      EXPECT_TRUE(reasked) << run.console;
    }
  }
}

TEST(dialogue, a_refused_confirmation_ends_both_loops) {
  navaid_entry batch;
  EXPECT_EQ("the summary is not confirmed", answer_questions(at(ndb, 13, "no"), batch));
  const interactive_run run = run_dialogue(at(ndb, 13, "no"));
  EXPECT_STREQ(refused_by_user, run.end);
}

TEST(dialogue, answers_that_run_out_end_both_loops) {
  for (std::size_t n = 0; n < ils.size(); ++n) {
    SCOPED_TRACE(n);
    // Copies the first n answers, from none at all up to all but the file name. A loop that kept
    // asking after the input had ended would never return from this test.
    const answers fewer(ils.begin(), ils.begin() + static_cast<std::ptrdiff_t>(n));
    navaid_entry batch;
    EXPECT_NE("", answer_questions(fewer, batch));
    EXPECT_STREQ(input_ended, run_dialogue(fewer).end);
  }
}

// Less than one degree south and west, entered as -0: the summary and the
// log name the hemisphere as the scenery file places the NavAid.
TEST(dialogue, minus_zero_degrees_are_south_and_west_in_summary_log_and_file) {
  const answers a = {"3", "-0", "0", "30", "-0", "0", "30", "300", "y", "y", "t"};
  const interactive_run run = run_dialogue(a);
  // Stops the test here on failure, since the texts and values below mean nothing for an entry
  // that was not completed.
  ASSERT_EQ(nullptr, run.end);
  const std::string summary = summary_text(run.entry);
  // The byte B0 is the degree sign in a single-byte character set; the comma after it also ends
  // the hexadecimal escape. The log below has the same position with CR LF line ends.
  EXPECT_NE(std::string::npos, summary.find("\nS 0\xB0, 0', 30\" ,\nW 0\xB0, 0', 30\" .\n"))
      << summary;
  const std::string log = log_text(run.entry);
  EXPECT_NE(std::string::npos,
            log.find(" at position S 0\xB0, 0', 30\" ,\r\n   W 0\xB0, 0', 30\" .\r\n"))
      << log;
  fs_values f;
  derive_fs_values(run.entry, f);
  // Thirty seconds are 30/3600 of a degree, about 0.00833; the minus must survive although the
  // whole degrees are zero.
  EXPECT_DOUBLE_EQ(-30.0 / 3600.0, f.glat);
  EXPECT_DOUBLE_EQ(-30.0 / 3600.0, f.glon);
}

}  // namespace
