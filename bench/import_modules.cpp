// The importer's whole-run steps over many stations, timed alone: grouping
// the duplicates, naming against a record, reading and writing the record's
// bytes, and finding what each box switches off. The stations are the
// OurAirports extract's, repeated on a grid of shifted copies (every copy
// a new station, and one row in eight given twice, as a second data set
// would) until there are about as many as the world holds.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/duplicates.h"
#include "import/input_source.h"
#include "import/names.h"
#include "import/record.h"
#include "import/side_effects.h"

namespace {

// The steady clock never steps back, so a change of the system's time during a run can't distort a
// figure.
double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: import_modules NAVAIDS.CSV STATIONS\n");
    return 2;
  }
  std::ifstream f(argv[1], std::ios::binary);
  std::stringstream text;
  text << f.rdbuf();
  input_rows in;
  std::string message;
  std::vector<station> read;
  const std::string whole = text.str();
  text_source source(whole);
  if (!read_rows(source, 0, in, message, [&read](station&& s) { read.push_back(std::move(s)); }))
    return 2;
  const std::size_t want = std::stoul(argv[2]);
  std::vector<station> rows;
  // The extract is gone through once for each copy until the list holds the wanted number; rows
  // passed over by the reader never enter it.
  for (int copy = 0; rows.size() < want; ++copy)
    for (const station& s : read) {
      if (s.kind == row_kind::passed_over || rows.size() >= want) continue;
      station c = s;
      // Dividing by 4 draws the stations together, and each copy then takes its own place on the
      // grid: seven steps of 0.9 degrees north, then one of 1.7 east. Copy 8 lies 0.9 north (8 % 7
      // = 1) and 1.7 east (8 / 7 = 1).
      c.latitude = std::to_string(std::stod(s.latitude) / 4 + (copy % 7) * 0.9);
      c.longitude = std::to_string(std::stod(s.longitude) / 4 + (copy / 7) * 1.7);
      rows.push_back(c);
      // The repeat follows its original directly: the row at index 7 comes again at index 8, that
      // at 15 again at 16. The second test keeps the repeat from taking the list past the wanted
      // number.
      if (rows.size() % 8 == 0 && rows.size() < want) rows.push_back(c);
    }
  std::vector<mapped_station> mapped(rows.size());
  // mapped, and facts below, keep the order of rows, so one index means the same station in all
  // three. This mapping is in none of the times.
  for (std::size_t i = 0; i < rows.size(); ++i) map_station(rows[i], {}, mapped[i]);

  auto t = std::chrono::steady_clock::now();
  std::vector<station_facts> facts;
  for (const mapped_station& m : mapped) facts.push_back(facts_of(m));
  const duplicate_groups g = group_duplicates(facts);
  const double t_duplicates = seconds_since(t);

  t = std::chrono::steady_clock::now();
  std::vector<naming> run;
  // The row each entry of run came from: run leaves out duplicates, so its positions fall behind
  // those of rows.
  std::vector<std::size_t> of_run;
  for (std::size_t i = 0; i < mapped.size(); ++i)
    if (g.first[i] == i) {
      run.push_back({facts[i].who, name_parts_of(mapped[i]), ""});
      of_run.push_back(i);
    }
  // Named against an empty record here; the second naming below gets the record that these names
  // fill.
  const std::vector<named> first_names = assign_names(run, {});
  import_record record;
  for (std::size_t k = 0; k < run.size(); ++k) {
    record_line r;
    const station& s = rows[of_run[k]];
    r.file = first_names[k].name;
    r.type = s.kind == row_kind::vor ? "VOR" : "NDB";
    r.ident = s.ident, r.name = s.name, r.latitude = s.latitude, r.longitude = s.longitude;
    // A station with fewer than eight answers gets an empty frequency instead of a read beyond the
    // end.
    r.frequency = mapped[of_run[k]].answers.size() > 7 ? mapped[of_run[k]].answers[7] : "";
    record.put(r);
  }
  const double t_names = seconds_since(t);

  t = std::chrono::steady_clock::now();
  const std::string bytes = record.bytes();
  import_record back;
  if (!parse_record(bytes, "record", back, message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  const double t_record = seconds_since(t);

  t = std::chrono::steady_clock::now();
  const std::vector<named> again = assign_names(run, back);
  const double t_again = seconds_since(t);
  // The names must survive the way through the record's bytes; one that differs ends the run with
  // status 1. The time is taken before this check.
  for (std::size_t k = 0; k < run.size(); ++k)
    if (again[k].name != first_names[k].name) return 1;

  t = std::chrono::steady_clock::now();
  std::vector<navaid_entry> written;
  std::vector<station_identity> others;
  for (std::size_t i = 0; i < mapped.size(); ++i) {
    if (g.first[i] != i) continue;
    // Even rows without a refusal become files, odd or refused ones the stations around them. An
    // even row that only the dialogue refuses lands in neither list.
    if (i % 2 == 0 && mapped[i].refused.empty()) {
      std::vector<std::string> a = mapped[i].answers;
      a.push_back("x");
      if (dialogue_refusal(a).empty()) written.push_back(entry_from_answers(a));
    } else {
      others.push_back(facts[i].who);
    }
  }
  // Timed apart, so that making the entries does not count as part of the search.
  const double t_entries = seconds_since(t);
  t = std::chrono::steady_clock::now();
  const std::vector<side_effect> effects = side_effects(written, others);
  const double t_effects = seconds_since(t);

  std::printf("%zu stations, %zu duplicates, %zu record lines (%zu bytes)\n", rows.size(),
              g.duplicates.size(), back.lines().size(), bytes.size());
  std::printf(
      "duplicates %.3f s; names %.3f s; record bytes and parse %.3f s; names again %.3f s\n",
      t_duplicates, t_names, t_record, t_again);
  std::printf("side effects of %zu files among %zu stations: %.3f s (%zu found)\n", written.size(),
              others.size(), t_effects, effects.size());
  std::printf("(entries for the boxes made by the dialogue: %.3f s)\n", t_entries);
  return 0;
}
