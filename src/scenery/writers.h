// The three sections of the scenery file, written in this order by three
// separate opens: header (offsets 0..175), NavAid section (176..245) and
// exclusion section (246..265). A file that cannot be written ends the run
// with exit status 1 before anything registers it.
#pragma once

#include <cstdint>
#include <fstream>

void make_header(const char fname[], const std::int32_t& glatplusfs32,
                 const std::int32_t& glatminusfs32, const std::int32_t& glonplusfs32,
                 const std::int32_t& glonminusfs32, const std::int16_t& navtyp,
                 const std::int16_t& channel, const bool& eliminate);

void make_body(const char fname[], const std::int16_t& code, const std::int16_t& glatminusfs16,
               const std::int16_t& glatplusfs16, const std::int16_t& navtyp,
               const std::int16_t& fsrange, const std::int16_t& fsmagvar,
               const std::int16_t& glatfs24l, const std::int16_t& glatfs24h,
               const std::int16_t& glonfs24l, const std::int16_t& glonfs24h,
               const std::int16_t& alt, const std::int16_t& locnfs16, const double& glangle,
               const std::int16_t& bcdfreq, const char fsid[], const char fsname[],
               const bool& eliminate);

void make_exclusion(const char fname[], const std::int16_t& navtyp, const std::int32_t& nexclfs32,
                    const std::int32_t& sexclfs32, const std::int32_t& eexclfs32,
                    const std::int32_t& wexclfs32);

// Shared by the writers: opens the scenery file, or ends the run.
void open_scenery_file(std::ofstream& out, const char pfad[], std::ios::openmode mode);
// Closes it; a write that failed (a full disk) removes the broken file and
// ends the run.
void close_scenery_file(std::ofstream& out, const char pfad[]);
