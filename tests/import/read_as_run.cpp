#include "read_as_run.h"

#include "import/input_source.h"
#include "import/names.h"

run_reading read_as_run(const std::string& text, std::size_t file, const run_values& v,
                        const std::string& path) {
  run_reading r;
  name_counts names;
  text_source source(text);
  r.readable = read_rows(source, file, r.in, r.message, [&](station&& s) {
    if (s.kind != row_kind::passed_over) {
      mapped_station m;
      map_station(s, v, m);
      count_name(m, names);
    }
    r.rows.push_back(std::move(s));
  });
  if (!r.readable) return r;
  r.mapped.resize(r.rows.size());
  name_claims claims;
  std::vector<std::string> paths(file + 1);
  paths[file] = path;
  for (std::size_t k = 0; k < r.rows.size(); ++k) {
    if (r.rows[k].kind == row_kind::passed_over) continue;
    mapped_station& m = r.mapped[k];
    map_station(r.rows[k], v, m);
    claim_name(m, station_name(m, names), claims, paths);
  }
  return r;
}
