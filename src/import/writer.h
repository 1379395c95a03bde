// The files of a batch of stations, written the careful way: each staged
// beside its target, all flushed together, then renamed into place (the
// scenery file before its log, as korvelix puts them) and the folder
// flushed. A station whose files cannot be staged stops the writing: what
// is written stays whole, nothing later is tried.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "import/planned.h"
#include "import/progress.h"

class writer {
 public:
  // progress takes what goes to standard output, err the failures; paths:
  // the input files, for the failures' sources.
  writer(progress_line& progress, std::ostream& err, const std::vector<std::string>& paths,
         counts& c);

  // Takes the station into the batch, writing the batch once it is full.
  void add(planned&& p);

  // Writes the stations of the batch and reports them.
  void flush();

  // The stations written whole, for the report of a run that failed.
  const std::vector<std::string>& written() const { return written_; }

 private:
  bool stage(planned& p);
  void put_in_place(std::vector<planned*>& ready);
  void report_batch();
  void report_failed(const planned& p);

  progress_line& progress_;
  std::ostream& err_;
  const std::vector<std::string>& paths_;
  counts& c_;
  bool stopped_ = false;
  std::vector<planned> batch_;
  std::vector<std::string> written_;
};
