// Standard input and output as the user meets them. Inside the program all
// text is Windows-1252; on an interactive console it is shown and typed in
// the console's own characters, so text crossing it is converted: on Windows
// through the console's wide-character functions (its code page plays no
// part), elsewhere when the stream is a terminal and the locale is UTF-8.
// Redirected or piped, the bytes pass unchanged both ways.
#pragma once

#include <istream>
#include <string>

// Whether the locale named by the environment is UTF-8: the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty decides; its codeset (after
// the '.', before any '@') is "UTF-8" in any case, with or without the hyphen.
// Null stands for an unset variable.
bool utf8_locale(const char* lc_all, const char* lc_ctype, const char* lang);

// True when standard input is an interactive console whose lines are read
// through read_terminal_line.
bool terminal_input();

// The next line typed on the console, without its line end, converted to
// Windows-1252 (a character it has no byte for becomes '?'). False at the
// end of input.
bool read_terminal_line(std::string& line);

// A line as the Windows console's wide-character read gives it, with its
// CR LF or without a line end, in Windows-1252 without the line end. False
// for a line that starts with Ctrl+Z, the console's end of input.
bool wide_console_line(const std::u16string& typed, std::string& line);

// Standard input as it is when it is no console: its bytes unchanged.
std::istream& standard_input();

// Whether standard output is a terminal that shows UTF-8: on Linux a
// terminal with a UTF-8 locale; never on Windows, whose console takes wide
// characters through write_standard_output.
bool utf8_terminal_output();

// Whether text meant for a person goes to standard output in UTF-8: on Linux
// under a UTF-8 locale, whether a terminal or a pipe; never on Windows, whose
// console takes wide characters through write_standard_output.
bool utf8_text_output();

// Whether standard output is a terminal or, on Windows, a console, whatever
// its characters: where a progress line may be shown.
bool terminal_output();

// Writes Windows-1252 text to standard output, converted when that is an
// interactive console.
void write_standard_output(const std::string& text);

// Writes UTF-8 text (JSON) to standard output: on Windows in the console's
// own characters on an interactive console, else its bytes unchanged.
void write_utf8_output(const std::string& utf8);

// Whether a write to standard output has failed (a closed pipe, a full
// disk): what was to go there is lost, and the run says so at its end.
bool standard_output_failed();

// From now on a write to a closed pipe fails as any other write does,
// instead of ending the process (SIGPIPE ignored); nothing to do on Windows.
void closed_output_fails_writes();
