// korvelix's console dialogue: the questions asked until each answer is
// taken, the summary with its confirmation and the file name.
#pragma once

#include <string>

#include "navaid.h"

// Asks the questions into e, each again until its check takes the answer.
// Fields a run does not ask for keep their values. False when the input
// ends before an answer.
bool ask_entries(navaid_entry& e);

// Shows the summary, asks for confirmation and then for the file name, into
// base. nullptr, or the text that ends the run: the refusal or the end of
// the input.
const char* confirm_entries(const navaid_entry& e, std::string& base);

// The whole dialogue: the questions, the summary and confirmation, and the
// file name into e.fname (base name + ".bgl"). nullptr, or the text that
// ends the run.
const char* get_data(navaid_entry& e);

// The run's ends of the dialogue.
inline constexpr char refused_by_user[] = "\nProgram terminated by user !";
inline constexpr char input_ended[] = "\nEnd of input - Program terminated !\n";
