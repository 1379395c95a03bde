// The layout korvelix writes: a 176-byte header, the NavAid section at 176
// (VOR/ILS, NDB or the de-activation filler) and the exclusion section at
// 246, 266 bytes in all. Every field is checked where it stands; a field the
// file does not reach is not read.
#include <algorithm>
#include <cstdio>
#include <string>

#include "format.h"
#include "inspect/bytes_view.h"
#include "inspect/consistency.h"
#include "inspect/report.h"
#include "inspect/units.h"
#include "text.h"

namespace {

constexpr long file_size = scenery_file_size;

// Reads one file's bytes into r. The order of calls matters: header() sets the kind and the
// channels that section() uses, and exclusion() compares its own record with the kind that
// section() may have had to guess.
struct decoder {
  // Holds a reference to the bytes, not a copy, so the string must outlive the decoder.
  bytes_view v;
  file_report& r;

  void add(long offset, std::string text) { r.problems.push_back({offset, std::move(text)}); }

  // Bytes from..to-1 that must be zero; each run of others is one problem.
  void zeros(long from, long to, const std::string& what) {
    // Clamped to the file's end: bytes that are missing are reported once, by length(), and not
    // again as filler.
    to = std::min(to, v.size());
    for (long i = from; i < to; ++i) {
      if (v.u8(i) == 0) continue;
      long end = i;
      while (end + 1 < to && v.u8(end + 1) != 0) ++end;
      if (end == i)
        add(i, what + format(": byte %ld is 0x%02lX, not 0", i, static_cast<long>(v.u8(i))));
      else
        add(i, what + format(": bytes %ld to %ld are not 0", i, end));
      // The loop goes on behind the run: with bytes 30, 31 and 33 set, the problems are "bytes 30
      // to 31" and "byte 33".
      i = end;
    }
  }

  void byte_is(long offset, unsigned want, const char* what) {
    if (v.has(offset, 1) && v.u8(offset) != want)
      add(offset,
          std::string(what) + format(" is 0x%02lX, not 0x%02lX", static_cast<long>(v.u8(offset)),
                                     static_cast<long>(want)));
  }

  void word_is(long offset, int want, const char* what) {
    if (v.has(offset, 2) && v.s16(offset) != want)
      add(offset, std::string(what) + format(" is %ld, not %ld", v.s16(offset), want));
  }

  // A short file is reported at its first missing offset, so 200 bytes give a problem at 200.
  // Decoding goes on either way, with the fields that are there.
  void length() {
    r.length = v.size();
    if (v.size() == 0)
      add(0, "the file is empty: a NavAid update file has 266 bytes");
    else if (v.size() < file_size)
      add(v.size(),
          format("the file ends at offset %ld: a NavAid update file has 266 bytes", v.size()));
    else if (v.size() > file_size)
      add(file_size, format("%ld bytes follow the end of the exclusion section at offset 266",
                            v.size() - file_size));
  }

  void header() {
    word_is(0, 1, "the leading word");
    if (v.has(2, 16)) r.header_box = box32{v.s32(2), v.s32(6), v.s32(10), v.s32(14)};
    if (v.has(22, 4)) {
      r.channel_low = v.s16(22);
      r.channel_high = v.s16(24);
    }
    const bool both = v.has(78, 4);
    long vor = 0, ndb = 0;
    if (v.has(18, 4)) {
      vor = v.s32(18);
      if (vor != 0 && vor != 176)
        add(18, format("the offset of the VOR/ILS section is %ld, not 176 or 0 (none)", vor));
    }
    // Bytes 78 to 81 being there implies that 18 to 21 are too, so both offsets have been read.
    // The kind is settled only when one is 176 and the other 0; any other pair leaves it to
    // guessed_kind().
    if (both) {
      ndb = v.s32(78);
      if (ndb != 0 && ndb != 176)
        add(78, format("the offset of the NDB section is %ld, not 176 or 0 (none)", ndb));
      if (vor == 176 && ndb == 0) r.kind = section_kind::vor_ils;
      if (vor == 0 && ndb == 176) r.kind = section_kind::ndb;
      if (vor == 176 && ndb == 176)
        add(78,
            "the NDB section is at 176 as well as the VOR/ILS section (offset 18): a file "
            "holds one");
      if (vor == 0 && ndb == 0)
        add(18,
            "neither the VOR/ILS section (offset 18) nor the NDB section (offset 78) is at 176");
    }
    if (v.has(114, 4) && v.s32(114) != 246)
      add(114, format("the offset of the exclusion section is %ld, not 246", v.s32(114)));
    // The three ranges step around the section offsets at 78 and 114, which were checked above.
    zeros(26, 78, "header filler");
    zeros(82, 114, "header filler");
    zeros(118, 176, "header filler");
  }

  // A header too broken to say: the section's first byte, then the
  // exclusion record, tell what it holds.
  section_kind guessed_kind() const {
    // An NDB section opens with the band record itself, while a VOR/ILS section has a lead-in
    // before it, so 0x15 at 176 means NDB.
    if (v.has(176, 1) && v.u8(176) == 0x15) return section_kind::ndb;
    if (v.has(247, 2)) {
      const int k = v.s16(247);
      if (k == 2) return section_kind::vor_ils;
      if (k == 4) return section_kind::ndb;
    }
    // Asked last, because the filler of a de-activation starts with 1 as well, whichever kind of
    // NavAid it switches off.
    if (v.has(176, 1) && v.u8(176) == 1) return section_kind::vor_ils;
    return section_kind::unknown;
  }

  // The caller must have made sure that the field is within the file, as it must for name() and
  // position().
  std::string ident(long offset) const {
    return std::string(without_trailing_blanks(v.text(offset, 5)));
  }

  std::string name(long offset) const {
    return std::string(without_trailing_blanks(v.text(offset, 24)));
  }

  void position(navaid_values& n, long offset) {
    n.position_offset = offset;
    n.lat24 = v.s24(offset);
    n.lon24 = v.s24(offset + 3);
    n.latitude = latitude_from_24(n.lat24);
    n.longitude = longitude_from_24(n.lon24);
  }

  void band(long offset) {
    if (!v.has(offset, 4)) return;
    r.band_south = v.s16(offset);
    r.band_north = v.s16(offset + 2);
  }

  void vor_ils() {
    byte_is(176, 1, "the lead-in of the VOR/ILS section");
    // Counted from the start of the section: 176 + 5 is 181, where the band record stands.
    if (v.has(177, 4) && v.s32(177) != 5)
      add(177, format("the lead-in's offset of the band record is %ld, not 5", v.s32(177)));
    byte_is(181, 0x15, "the record kind of the latitude band");
    band(182);
    // Counted from 176 too: 176 + 15 is 191, the type byte that begins the entry.
    word_is(186, 15, "the band record's offset of the entry");
    zeros(188, 191, "band record filler");
    if (!v.has(191, 1)) return;
    const unsigned type = v.u8(191);
    bool is_ils = type == 5;
    if (type != 4 && type != 5) {
      add(191,
          format("the NavAid type is 0x%02lX, not 4 (VOR) or 5 (ILS)", static_cast<long>(type)));
      // Read on as what the glideslope block says it is.
      for (long i = 235; i < 245 && v.has(i, 1); ++i) is_ils = is_ils || v.u8(i) != 0;
    }
    // A width of 0 asks whether the file reaches offset 235, where the 24 bytes of the name from
    // 211 end. Everything from 192 to 234 can then be read without further checks; a shorter file
    // gets no NavAid at all.
    if (!v.has(235, 0)) return;
    navaid_values n;
    n.type = is_ils ? ils : vor;
    n.channel = r.channel_low.value_or(0);
    // The frequency follows from the channel in the header: channel 0 is lowest_mhz itself.
    n.frequency = lowest_mhz + n.channel / channels_per_mhz;
    n.range_units = static_cast<int>(v.u8(192));
    n.range_nm = range_from_units(n.range_units);
    n.magvar_units = v.s16(193);
    n.magvar = angle_from_16(n.magvar_units);
    n.code = static_cast<int>(v.u8(195));
    position(n, 196);
    n.altitude = v.s16(202);
    n.ident = ident(206);
    n.name = name(211);
    if (is_ils) {
      n.localizer_units = v.u16(204);
      n.localizer = angle_from_u16(n.localizer_units);
      // The glideslope block is read whole or not at all; an ILS cut short inside it is kept,
      // without glideslope values.
      if (v.has(245, 0)) {
        if (v.s24(235) != n.lat24) add(235, "the glideslope's latitude is not the ILS's own");
        if (v.s24(238) != n.lon24) add(238, "the glideslope's longitude is not the ILS's own");
        if (v.s16(241) != n.altitude) add(241, "the glideslope's altitude is not the ILS's own");
        n.glideslope_units = v.u16(243);
        n.glideslope = glideslope_from_value(n.glideslope_units);
      }
    } else {
      if (v.u16(204) != 0)
        add(204, format("the localizer field of a VOR is %ld, not 0", v.u16(204)));
      zeros(235, 245, "the empty glideslope block of a VOR");
    }
    zeros(245, 246, "the end of the VOR/ILS section");
    // Set only once the entry is filled, so check_consistency() sees either no NavAid or one with
    // its position.
    r.navaid = n;
  }

  void ndb() {
    byte_is(176, 0x15, "the record kind of the latitude band");
    band(177);
    // The NDB's band record is the start of the section, so 10 leads to the type byte at 186.
    word_is(181, 10, "the band record's offset of the entry");
    zeros(183, 186, "band record filler");
    if (v.has(186, 1) && v.u8(186) != 4)
      add(186, format("the NavAid type is 0x%02lX, not 4 (NDB)", static_cast<long>(v.u8(186))));
    navaid_values n;
    n.type = navaid_type::ndb;
    if (v.has(187, 2)) {
      n.bcd = v.u16(187);
      // One decimal digit in each four bits: 0x0365 gives 3, 6 and 5, hence 365 kHz.
      const unsigned digits[3] = {n.bcd >> 8 & 0xFu, n.bcd >> 4 & 0xFu, n.bcd & 0xFu};
      for (int i = 0; i < 3; ++i)
        if (digits[i] > 9)
          add(187, format("the frequency word 0x%04lX has 0x%lX as BCD digit %ld, not 0 to 9",
                          n.bcd, static_cast<long>(digits[i]), i + 1));
      if (n.bcd >> 12 != 0)
        add(188, format("the frequency word 0x%04lX has more than three BCD digits", n.bcd));
      // Computed even from bad digits, so the report has a value to show: 0x03A5 gives 300 + 100 +
      // 5 = 405. The top four bits do not count.
      n.frequency = digits[0] * 100.0 + digits[1] * 10.0 + digits[2];
    }
    zeros(189, 190, "the byte behind the frequency");
    zeros(228, 246, "the filler behind the NDB entry");
    // The name ends at 228. The filler checks stand before this return so that they still cover
    // whatever part of their bytes a shorter file has.
    if (!v.has(228, 0)) return;
    position(n, 190);
    n.altitude = v.s16(196);
    n.range_units = static_cast<int>(v.u8(198));
    n.range_nm = range_from_units(n.range_units);
    n.ident = ident(199);
    n.name = name(204);
    r.navaid = n;
  }

  // Whether the section is the de-activation filler, damaged or not: its
  // lead-in points at nothing and no band record stands where a VOR's does,
  // or nothing at all follows the first five bytes. A VOR or ILS whose
  // pointer alone is damaged keeps its band record and is read as one.
  bool filler() const {
    const bool band_record = v.has(181, 1) && v.u8(181) == 0x15;
    // The offset at 177 can be read here because section() has already returned when byte 176 is 1
    // and those four bytes are not all there.
    if (v.u8(176) == 1 && v.s32(177) == 0 && !band_record) return true;
    // Without byte 181 the loop below would test nothing and call any short section a filler.
    if (!v.has(182, 0)) return false;
    // Bytes 176 to 180 are left out on purpose: a filler with a damaged lead-in is still
    // recognised, and section() then reports the damage.
    for (long i = 181; i < std::min(v.size(), 246L); ++i)
      if (v.u8(i) != 0) return false;
    return true;
  }

  void section() {
    if (!v.has(176, 1)) return;
    // A guess only fills the gap; a kind that the header settled is never replaced.
    if (r.kind == section_kind::unknown) r.kind = guessed_kind();
    // The filler of a de-activation, damaged or not (see filler()); a
    // lead-in cut short tells neither.
    if (v.u8(176) == 1 && !v.has(177, 4)) return;
    // Tested before the kind, since the header of a de-activation can name a section like any
    // other. No NavAid is set, so its position comes from the exclusion box.
    if (filler()) {
      r.deactivation = true;
      byte_is(176, 1, "the lead-in of the de-activation filler");
      zeros(177, 246, "the de-activation filler");
      return;
    }
    if (r.kind == section_kind::vor_ils) {
      vor_ils();
    } else if (r.kind == section_kind::ndb) {
      ndb();
    } else {
      add(176, format("the NavAid section starts with 0x%02lX: neither a VOR/ILS section, an NDB "
                      "section nor a de-activation",
                      static_cast<long>(v.u8(176))));
    }
  }

  void exclusion() {
    if (!v.has(246, 1)) return;
    // A wrong record kind is reported, but then neither the kind switched off nor the box is taken
    // over; the word at 247 is still checked.
    const bool record = v.u8(246) == 3;
    byte_is(246, 3, "the record kind of the exclusion section");
    if (v.has(247, 2)) {
      const int k = v.s16(247);
      if (k != 2 && k != 4) {
        add(247,
            format("the kind of NavAid switched off is %ld, not 2 (VORs and ILSs) or 4 (NDBs)", k));
      } else {
        if (record) r.switches_off = k;
        // An unknown kind contradicts neither value.
        if ((k == 2 && r.kind == section_kind::ndb) || (k == 4 && r.kind == section_kind::vor_ils))
          add(247, k == 2 ? "the file switches off VORs and ILSs but holds an NDB section"
                          : "the file switches off NDBs but holds a VOR/ILS section");
      }
    }
    if (record && v.has(249, 16))
      r.exclusion = box32{v.s32(249), v.s32(253), v.s32(257), v.s32(261)};
    zeros(265, 266, "the end of the exclusion section");
  }
};

}  // namespace

file_report decode_scenery(const std::string& bytes) {
  file_report r;
  r.readable = true;
  decoder d{bytes_view{bytes}, r};
  d.length();
  d.header();
  d.section();
  d.exclusion();
  // Needs all the fields, so it runs after the last section; a problem it adds is sorted in with
  // the rest.
  check_consistency(r);
  // The sort is stable: problems at one offset keep the order in which they were found.
  std::stable_sort(r.problems.begin(), r.problems.end(),
                   [](const problem& a, const problem& b) { return a.offset < b.offset; });
  return r;
}
