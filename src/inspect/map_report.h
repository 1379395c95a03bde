// The map of what the scenery files do: each NavAid at its place, each
// exclusion box, the files that switch off another NavAid of theirs and the
// damaged ones marked; as an SVG file or as GeoJSON.
#pragma once

#include <string>
#include <vector>

#include "inspect/report.h"
#include "map/map_items.h"

// One item a file: its NavAid, or a de-activation at the centre of its box.
// A file whose box holds the NavAid of another file of its section (VOR and
// ILS together, or NDB) is a side effect; a file that is not valid is damaged.
std::vector<map_item> map_items_of(const std::vector<file_report>& files);

// The title: inputs (the folder or the files named), how they were chosen,
// the counts of the items and today's date (UTC).
map_title map_title_of(const std::string& inputs, const std::string& selection,
                       const std::vector<map_item>& items);
