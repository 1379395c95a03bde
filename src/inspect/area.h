// Whether scenery.cfg registers the area "Navigational Updates", and with
// which layer.
#pragma once

#include <optional>
#include <string>

#include "config/text_lines.h"

struct area_state {
  bool cfg_found = false;            // a scenery.cfg (any letter case) that could be read
  std::string cfg_name;              // its name as found
  std::string cfg_error;             // why it could not be read; empty when absent or read
  bool registered = false;           // a line carries the registration mark
  std::string header;                // the header line of the mark's block, "[Area.006]"
  std::optional<int> number;         // from the header
  std::optional<int> layer;          // the block's first layer
  std::optional<int> highest_other;  // the highest layer of every other block
  std::optional<bool> active;        // the block's "Active="
  // Registered with a layer above every other one: first priority.
  bool highest_layer() const {
    return registered && layer && (!highest_other || *layer > *highest_other);
  }
};

// The state of scenery.cfg in the working directory, read line by line with
// korvelix's own reader of scenery.cfg; the mark, the area numbers and the
// layers come from korvelix's own functions, so that both programs always
// agree.
area_state read_area_state();

// The area as the lines of r, opened already, tell it; a read that fails
// leaves cfg_error set.
area_state area_from_lines(text_reader& r);
