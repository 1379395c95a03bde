// The files of a batch of stations, written the careful way: each staged
// beside its target, all flushed together, then renamed into place (the
// scenery file before its log, as korvelix puts them), the record written
// with their lines, and the folder flushed. A station whose files cannot be staged stops the
// writing: what is written stays whole, nothing later is tried.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "import/person_text.h"
#include "import/planned.h"
#include "import/progress.h"
#include "import/record.h"

class writer {
 public:
  // progress takes what goes to standard output, err the failures; paths:
  // the input files, for the failures' sources; record: what the folder's
  // record holds, written at record_path with each batch.
  // Both are shown to a person as person shows texts.
  writer(progress_line& progress, const person_text& person, std::ostream& err,
         const std::vector<std::string>& paths, counts& c, import_record& record,
         const std::string& record_path);

  // Takes the station into the batch, writing the batch once it is full.
  void add(planned&& p);

  // Writes the stations of the batch and reports them.
  void flush();

  // The stations written whole, for the report of a run that failed.
  const std::vector<std::string>& written() const { return written_; }

  // Whether a failure stopped the writing.
  bool stopped() const { return stopped_; }

 private:
  bool stage(planned& p);
  void put_in_place(std::vector<planned*>& ready);
  void record_placed(const std::vector<planned*>& placed);
  void report_batch();
  void report_failed(const planned& p);

  progress_line& progress_;
  const person_text& person_;
  std::ostream& err_;
  const std::vector<std::string>& paths_;
  counts& c_;
  import_record& record_;
  std::string record_path_;
  bool stopped_ = false;
  std::vector<planned> batch_;
  std::vector<std::string> written_;
};
