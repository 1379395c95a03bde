/*
 * Leads the user through the questions, the summary with its confirmation and the file name. Each
 * stage hands the end of input up to its caller, and get_data returns it as the text that ends the
 * run. The file name is stored only after the entries are confirmed.
 */
#include "interactive.h"

#include <cstring>

#include "console.h"
#include "dialogue/dialogue.h"
#include "dialogue/prompts.h"
#include "dialogue/questions.h"

bool ask_entries(navaid_entry& e) {
  console_out() << "Enter the parameters of the NavAid: \n\n";
  dialogue_state s{e};
  for (const question& q : dialogue_questions()) {
    // This is tested when the question's turn comes, so answers already taken can rule it out.
    if (!q.asked(s)) continue;
    std::string answer;
    do {
      const bool got = q.form == answer_form::word ? word_answer(q.prompt, answer)
                                                   : line_answer(q.prompt, answer);
      // Leaving at the end of input keeps a refused answer from being asked for again forever.
      if (!got) return false;
    } while (!q.take(answer, s));
    console_out() << q.after;
  }
  e = s.entry;
  return true;
}

const char* confirm_entries(const navaid_entry& e, std::string& base) {
  std::ostream& out = console_out();
  out << summary_text(e);
  std::string answer;
  if (!word_answer(prompt::confirmation, answer)) return input_ended;
  out << "\n" << summary_stars << "\n\n";
  if (!confirms(answer)) return refused_by_user;

  out << "\n";
  do {
    if (!line_answer(prompt::file_name, base)) return input_ended;
  } while (!usable_base_name(base));
  out << "\n";
  return nullptr;
}

const char* get_data(navaid_entry& e) {
  if (!ask_entries(e)) return input_ended;
  std::string base;
  if (const char* end = confirm_entries(e, base)) return end;
  const std::string bgl = base + ".bgl";
  // The added 1 copies the terminating null. e.fname needs room for the base name and five more
  // bytes, a limit that usable_base_name has to keep.
  std::memcpy(e.fname, bgl.c_str(), bgl.size() + 1);
  return nullptr;
}
