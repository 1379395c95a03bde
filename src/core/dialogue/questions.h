// The questions of the dialogue, one row each in the order a run asks them:
// the prompt, how the answer is read, the check that refuses it, the field
// of the entry it fills and when it is asked. korvelix asks them on the
// console, re-asking a refused answer; korvelix-import answers them from a
// station's answers, once each. Both take every check from these rows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "navaid.h"

// A word of the current line, or a whole line of its own (ID, name).
enum class answer_form { word, line };

// What the answers so far have set: the entry, and whether a degrees answer
// of "-0" put the position south or west, so that the minutes and seconds
// after it take the minus sign.
struct dialogue_state {
  navaid_entry entry;
  bool south = false;
  bool west = false;
};

struct question {
  const char* prompt;
  answer_form form;
  // Whether a run with these answers so far asks this question.
  bool (*asked)(const dialogue_state& s);
  // Reads the answer into its field of s.entry; false when the check
  // refuses it, and the question is then asked again.
  bool (*take)(const std::string& answer, dialogue_state& s);
  // Why the check refuses answer, as korvelix-import reports it.
  std::string (*refusal)(const std::string& answer, const dialogue_state& s);
  // The answer's name for korvelix-import's reports.
  const char* what;
  // Console text written once the answer is taken: the empty line after a
  // group of questions.
  const char* after;
};

// Every question of the dialogue, in the order a run asks them.
const std::vector<question>& dialogue_questions();

// Whether the confirmation answer confirms the entries: anything but a word
// that begins with N or n.
bool confirms(const std::string& answer);

// The questions, the confirmation and the file name answered from answers,
// each at its own prompt once, the last answer being the file name. Fills e
// (fname: the file name + ".bgl") and returns why the dialogue would not
// take the answers as given, or empty when it would.
std::string answer_questions(const std::vector<std::string>& answers, navaid_entry& e);
