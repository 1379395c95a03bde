#include "import/writer.h"

#include "dialogue/dialogue.h"
#include "durable_file.h"
#include "encodings/derive.h"
#include "file_io.h"
#include "import/reports.h"
#include "scenery/writers.h"

namespace {

// Files staged before they are flushed together and put in place.
constexpr std::size_t batch_size = 256;

void fail(planned& p, const char* reason) {
  p.state = outcome::failed;
  p.m.refused = reason;
}

}  // namespace

writer::writer(progress_line& progress, const person_text& person, std::ostream& err,
               const std::vector<std::string>& paths, counts& c, import_record& record,
               const std::string& record_path)
    : progress_(progress),
      person_(person),
      err_(err),
      paths_(paths),
      c_(c),
      record_(record),
      record_path_(record_path) {
  batch_.reserve(batch_size);
}

void writer::add(planned&& p) {
  if (stopped_) {
    fail(p, "not tried after the failure above");
    report_failed(p);
    return;
  }
  batch_.push_back(std::move(p));
  if (batch_.size() == batch_size) flush();
}

// Stages the station's log and scenery file beside their targets; false,
// with the station failed, when it is not staged.
bool writer::stage(planned& p) {
  if (stopped_) {
    fail(p, "not tried after the failure above");
    return false;
  }
  if (!may_replace(p.bgl_path) || !may_replace(p.log_path)) {
    fail(p, "an existing file of that name may not be replaced");
    return false;
  }
  fs_values f;
  derive_fs_values(p.m.entry, f);
  if (!stage_file(p.log_path, log_text(p.m.entry), false)) {
    fail(p, "the log cannot be written");
    stopped_ = true;
    return false;
  }
  if (!stage_file(p.bgl_path, scenery_file_bytes(p.m.entry, f), false)) {
    clear_temp(p.log_path);
    fail(p, "the scenery file cannot be written");
    stopped_ = true;
    return false;
  }
  return true;
}

// The staged files of ready, flushed together and renamed into place, then
// their folder flushed.
void writer::put_in_place(std::vector<planned*>& ready) {
  std::vector<std::string> staged;
  for (const planned* p : ready) {
    staged.push_back(p->log_path);
    staged.push_back(p->bgl_path);
  }
  if (!ready.empty() && !flush_files(staged)) {
    // Nothing of this batch is put in place: every file stays as it was.
    for (planned* p : ready) {
      clear_temp(p->log_path);
      clear_temp(p->bgl_path);
      fail(*p, "the files cannot be flushed to the disk");
    }
    stopped_ = true;
    ready.clear();
  }
  std::vector<planned*> placed;  // a new scenery file at least
  for (planned* p : ready) {
    const bool bgl_placed = place_file(p->bgl_path);
    if (bgl_placed) placed.push_back(p);
    if (!bgl_placed || !place_file(p->log_path)) {
      clear_temp(p->log_path);
      clear_temp(p->bgl_path);
      // Each file is its old or its whole new self; the report says which.
      fail(*p, bgl_placed ? "the scenery file is new, but its log cannot be put in place"
                          : "the files cannot be put in place");
    }
  }
  record_placed(placed);
  if (!ready.empty() && !flush_folder(ready.back()->bgl_path)) {
    // The renames might not survive a power loss: none is reported written.
    for (planned* p : ready)
      if (p->state != outcome::failed)
        fail(*p, "the files are in place, but the folder cannot be flushed to the disk");
    stopped_ = true;
  }
}

// The record with the lines of the stations placed, put in place before the
// folder is flushed: a power loss then keeps no file of the run without its
// line once the run has reported it.
void writer::record_placed(const std::vector<planned*>& placed) {
  if (placed.empty()) return;
  for (const planned* p : placed) record_.put(p->recorded);
  if (may_replace(record_path_) && stage_file(record_path_, record_.bytes()) &&
      place_file(record_path_))
    return;
  clear_temp(record_path_);
  for (planned* p : placed)
    if (p->state != outcome::failed)
      fail(*p, "the files are in place, but the record korvelix-import.csv cannot be written");
  stopped_ = true;
}

void writer::flush() {
  std::vector<planned*> ready;
  for (planned& p : batch_) {
    if (!stage(p)) continue;
    ready.push_back(&p);
    ++c_.done;
    if (c_.done % 8 == 0) progress_.show();
  }
  put_in_place(ready);
  report_batch();
  batch_.clear();
}

void writer::report_batch() {
  std::string text;
  for (planned& p : batch_) {
    if (p.state == outcome::failed) {
      report_failed(p);
      continue;
    }
    ++c_.written;
    written_.push_back(p.m.base);
    text += magvar_source(p, person_);
    if (p.state == outcome::replaced) {
      ++c_.replaced;
      const std::string base = person_.name(p.m.base);
      text += "replaced " + base + ".bgl and " + base + ".log\n";
    }
  }
  // What the batch failed to write no longer counts as written.
  c_.done = c_.written;
  progress_.print(text);
}

void writer::report_failed(const planned& p) {
  ++c_.failed;
  progress_.report(err_, person_.name(paths_[p.row.file]) + ":" + std::to_string(p.row.line) +
                             ": " + person_.name(p.m.base) + " not written: " + p.m.refused + "\n");
}
