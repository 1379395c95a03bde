# Makes a text of the Windows archive from its source in the repository:
#   cmake -DIN=README.md -DOUT=README.txt [-DSECTION=title] [-DTITLE=text] -P text-file.cmake
# With SECTION, only the part of IN under the heading "## SECTION" is taken, up
# to the next heading of that level, with TITLE and the section's name as its
# headline and its "###" headings underlined. The lines from "<!-- Linux -->"
# to "<!-- /Linux -->" are for Linux readers of the README and stay out of the
# Windows texts. Backquotes (Markdown's code marks) are dropped. Characters leave UTF-8 for Windows-1252, the character
# set of the simulator's users (Notepad shows it on every Windows), and every
# line ends in CR LF.
if(NOT IN OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DIN=FILE -DOUT=FILE [-DSECTION=title] -P text-file.cmake")
endif()
file(READ "${IN}" text)
string(REPLACE "\r" "" text "${text}")

if(SECTION)
  string(FIND "${text}" "\n## ${SECTION}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${IN} has no section \"## ${SECTION}\"")
  endif()
  string(LENGTH "\n## ${SECTION}\n" heading)
  math(EXPR start "${start} + ${heading}")
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "\n## " end)
  if(NOT end EQUAL -1)
    string(SUBSTRING "${text}" 0 ${end} text)
  endif()
  set(headline "${SECTION}")
  if(TITLE)
    set(headline "${TITLE} - ${SECTION}")
  endif()
  string(LENGTH "${headline}" width)
  string(REPEAT "=" ${width} rule)
  string(STRIP "${text}" text)
  set(text "${headline}\n${rule}\n\n${text}\n")
  # "### Heading" becomes the heading underlined.
  string(REGEX MATCHALL "\n### [^\n]*" headings "${text}")
  foreach(h IN LISTS headings)
    string(SUBSTRING "${h}" 5 -1 name)
    string(LENGTH "${name}" width)
    string(REPEAT "-" ${width} rule)
    string(REPLACE "${h}" "\n${name}\n${rule}" text "${text}")
  endforeach()
endif()

# The Linux lines: marker to marker, both markers' lines included.
set(linux_start "<!-- Linux -->\n")
set(linux_end "<!-- /Linux -->\n")
string(LENGTH "${linux_end}" linux_end_length)
string(FIND "${text}" "${linux_start}" start)
while(NOT start EQUAL -1)
  string(SUBSTRING "${text}" ${start} -1 rest)
  string(FIND "${rest}" "${linux_end}" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "${IN}: \"<!-- Linux -->\" without \"<!-- /Linux -->\" after it")
  endif()
  math(EXPR end "${end} + ${linux_end_length}")
  string(SUBSTRING "${rest}" ${end} -1 rest)
  string(SUBSTRING "${text}" 0 ${start} text)
  string(APPEND text "${rest}")
  string(FIND "${text}" "${linux_start}" start)
endwhile()

string(REPLACE "`" "" text "${text}")

# UTF-8 to Windows-1252 for the characters these texts use; any other
# would show wrongly there, so it stops the build.
set(known "°=176" "Ü=220" "ü=252" "Ä=196" "ä=228" "Ö=214" "ö=246" "é=233" "×=215" "Ã=195"
          "œ=156")
set(rest "${text}")
foreach(pair IN LISTS known)
  string(REGEX REPLACE "=.*" "" utf8 "${pair}")
  string(REPLACE "${utf8}" "" rest "${rest}")
endforeach()
string(ASCII 128 high_first)
string(ASCII 255 high_last)
string(REGEX MATCH "[^\n]*[${high_first}-${high_last}][^\n]*" line "${rest}")
if(line)
  message(FATAL_ERROR "${IN}: a character that Windows-1252 lacks, in the line\n  ${line}")
endif()
foreach(pair IN LISTS known)
  string(REGEX REPLACE "=.*" "" utf8 "${pair}")
  string(REGEX REPLACE ".*=" "" code "${pair}")
  string(ASCII ${code} byte)
  string(REPLACE "${utf8}" "${byte}" text "${text}")
endforeach()

string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
