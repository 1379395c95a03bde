// The names in the scenery folder when a run starts, so that the folder is
// not searched once for every new file.
#pragma once

#include <set>
#include <string>

// The names in lower case: a station's files are looked up in another
// letter case (as korvelix does) only where a name of theirs is there.
class scenery_names {
 public:
  scenery_names();

  // The paths korvelix would write the files of base to; existed: whether
  // one of them is there.
  void paths(const std::string& base, std::string& bgl, std::string& log, bool& existed) const;

 private:
  std::string folder_;
  std::set<std::string> present_;
  bool listed_ = false;
};
