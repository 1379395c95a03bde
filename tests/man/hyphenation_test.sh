#!/bin/sh
# The manual pages never break a program's name across two lines, neither by
# hyphenating it nor at the hyphen inside it: rendered for terminals from 40
# to 120 columns wide, no line ends in a piece of a name that the next line
# finishes. Usage: hyphenation_test.sh PAGE.1.in...; skipped without groff.
command -v groff >/dev/null 2>&1 || {
  echo "SKIPPED: groff is not installed (Debian: groff-base)"
  exit 0
}
status=0
for page in "$@"; do
  width=40
  while [ $width -le 120 ]; do
    groff -man -Tascii -P-cbou -rLL=${width}n "$page" 2>/dev/null | awk -v page="$page" -v width=$width '
      # A line that ends in a hyphen, joined with the first word of the next:
      # a name found in the join but not whole on the first line was broken.
      prev != "" {
        first = $1
        joined = tolower(prev first)
        if (joined ~ /korvelix/ && tolower(prev) !~ /korvelix[a-z]*$/ ||
            tolower(prev) ~ /korvelix-$/) {
          printf "%s at %d columns: \"%s\" / \"%s\"\n", page, width, prev, first
          broken = 1
        }
        prev = ""
      }
      /[a-zA-Z]-$/ { n = split($0, words, " "); prev = words[n]; sub(/-$/, "", prev); if (prev ~ /korvelix$/) prev = prev "-" }
      END { exit broken }
    ' || status=1
    width=$((width + 1))
  done
done
[ $status -eq 0 ] && echo "no program name broken across lines"
exit $status
