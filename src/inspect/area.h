// Whether scenery.cfg registers the area "Navigational Updates", and with
// which layer.
#pragma once

#include <optional>
#include <string>

struct area_state {
  bool cfg_found = false;            // a readable scenery.cfg (any letter case)
  std::string cfg_name;              // its name as found
  bool registered = false;           // a line carries the registration mark
  std::string header;                // the header line of the mark's block, "[Area.006]"
  std::optional<int> number;         // from the header
  std::optional<int> layer;          // the block's "Layer="
  std::optional<int> highest_other;  // the highest Layer= of every other block
  std::optional<bool> active;        // the block's "Active="
  // Registered with a layer above every other one: first priority.
  bool highest_layer() const {
    return registered && layer && (!highest_other || *layer > *highest_other);
  }
};

// Reads the text with korvelix's own reader of scenery.cfg and finds the
// area by korvelix's own registration mark, so that both always agree.
area_state area_from_text(const std::string& cfg);

// The state of scenery.cfg in the working directory.
area_state read_area_state();
