/*
 * Turns one text into rows, mapped stations and names in memory. The reader's callback keeps every
 * row but adds a naming just for those not passed over, and the later loop skips the same rows, so
 * counting with n keeps names and stations in step. An unreadable text returns before any naming,
 * with mapped left empty.
 */
#include "read_as_run.h"

#include "import/identity.h"
#include "import/input_source.h"
#include "import/names.h"

run_reading read_as_run(const std::string& text, std::size_t file, const run_values& v,
                        const std::string& path) {
  run_reading r;
  std::vector<naming> namings;
  text_source source(text);
  r.readable = read_rows(source, file, r.in, r.message, [&](station&& s) {
    if (s.kind != row_kind::passed_over) {
      mapped_station m;
      map_station(s, v, m);
      // Identity and names are taken here because the push below moves the station away.
      namings.push_back({identity_of(s), name_parts_of(m), s.file_name});
    }
    r.rows.push_back(std::move(s));
  });
  if (!r.readable) return r;
  const std::vector<named> names = assign_names(namings, {});
  r.mapped.resize(r.rows.size());
  std::size_t n = 0;
  // given_before counts names, not rows: with rows passed over, NDB, NDB, name 0 belongs to row 1,
  // and only this list leads back to its line.
  std::vector<std::size_t> named_row;  // the row of each name
  for (std::size_t k = 0; k < r.rows.size(); ++k) {
    if (r.rows[k].kind == row_kind::passed_over) continue;
    mapped_station& m = r.mapped[k];
    map_station(r.rows[k], v, m);
    const named& name = names[n++];
    named_row.push_back(k);
    m.base = name.name;
    if (m.refused.empty() && name.given_before != no_station)
      m.refused = "file name " + name.name + " also made for " + path + ":" +
                  std::to_string(r.rows[named_row[name.given_before]].line);
  }
  return r;
}
