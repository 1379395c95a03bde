/*
 * Turns the bytes of a scenery file into commented hex text and reads such text back. For a
 * 266-byte file annotated_bgl writes the header, then one of three forms of the middle section,
 * then the exclusion section; other sizes become plain rows. The section functions share one
 * annotator, which appends to a single text, so the order of calls is the order of the output.
 * They must cover each byte once and in file order, or from_hex would not give the same bytes
 * back.
 */
#include "support/bgl_annotate.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

#include "case_path.h"

namespace {

class annotator {
 public:
  // Keeps a reference, not a copy, so bytes must outlive the annotator.
  explicit annotator(const std::string& bytes) : b_(bytes) {}

  // Bytes at..at+width on one line, led by their hex pairs.
  void line(std::size_t at, std::size_t width, const std::string& field) {
    std::string hex;
    for (std::size_t i = at; i < at + width && i < b_.size(); ++i) {
      if (!hex.empty()) hex += ' ';
      hex += pair(static_cast<unsigned char>(b_[i]));
    }
    char where[32];
    std::snprintf(where, sizeof where, "# %3zu 0x%03zX", at, at);
    // Sixteen pairs and their spaces take 47 characters, so rows up to that length line up at
    // column 48. Taking the larger size matters: a 24-byte name needs 71 characters, and a plain
    // resize to 48 would cut off its last bytes.
    hex.resize(hex.size() < 48 ? 48 : hex.size(), ' ');
    out_ += hex + " " + where + (field.empty() ? "" : "  " + field) + "\n";
  }

  // Bytes from..to (exclusive) in rows of 16, the field named on the first.
  void rows(std::size_t from, std::size_t to, const std::string& field) {
    // The last row may be short: offsets 26 to 78 are 52 bytes, three rows of 16 and one of 4.
    for (std::size_t at = from; at < to; at += 16)
      line(at, to - at < 16 ? to - at : 16, at == from ? field : "");
  }

  // The readers from here on do not check the offset as line does, so callers must stay within the
  // bytes. The cast keeps values from 0x80 up positive.
  unsigned u8(std::size_t at) const { return static_cast<unsigned char>(b_[at]); }
  std::uint16_t u16(std::size_t at) const {
    // The low byte comes first: 7B 3F reads as 0x3F7B.
    return static_cast<std::uint16_t>(u8(at) | (u8(at + 1) << 8));
  }
  std::uint32_t u32(std::size_t at) const {
    return static_cast<std::uint32_t>(u16(at)) | (static_cast<std::uint32_t>(u16(at + 2)) << 16);
  }
  // The two's complement values, defined for every bit pattern.
  long s16(std::size_t at) const {
    // 0xFEEF is 65263, and 65263 - 65536 gives -273.
    return u16(at) < 0x8000u ? long{u16(at)} : long{u16(at)} - 65536;
  }
  long long s32(std::size_t at) const {
    return u32(at) < 0x80000000u ? static_cast<long long>(u32(at))
                                 : static_cast<long long>(u32(at)) - 4294967296LL;
  }

  // "5783419 (0x00583F7B)"
  std::string int32_at(std::size_t at) const {
    char s[48];
    std::snprintf(s, sizeof s, "%lld (0x%08lX)", s32(at), static_cast<unsigned long>(u32(at)));
    return s;
  }
  // "-273 (0xFEEF)"
  std::string int16_at(std::size_t at) const {
    char s[32];
    std::snprintf(s, sizeof s, "%ld (0x%04X)", s16(at), static_cast<unsigned>(u16(at)));
    return s;
  }
  std::string hex16_at(std::size_t at) const {
    char s[16];
    std::snprintf(s, sizeof s, "0x%04X", static_cast<unsigned>(u16(at)));
    return s;
  }
  std::string hex8_at(std::size_t at) const {
    char s[8];
    std::snprintf(s, sizeof s, "0x%02X", u8(at));
    return s;
  }
  std::string text_at(std::size_t at, std::size_t width) const {
    std::string t = "\"";
    for (std::size_t i = at; i < at + width; ++i)
      t += u8(i) >= 0x20 && u8(i) < 0x7F ? std::string(1, b_[i]) : "\\x" + hex8_at(i).substr(2);
    return t + "\"";
  }
  bool zero(std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i < to; ++i)
      if (b_[i] != '\0') return false;
    return true;
  }

  std::string& out() { return out_; }

 private:
  static std::string pair(unsigned v) {
    char s[4];
    std::snprintf(s, sizeof s, "%02X", v);
    return s;
  }

  const std::string& b_;
  std::string out_;
};

std::string number(long long v) { return std::to_string(v); }

void header(annotator& a) {
  a.line(0, 2, "header: leading word " + number(a.s16(0)));
  a.line(2, 4, "north bound glatplusfs32 = glat1m(glat + 2) = " + a.int32_at(2));
  a.line(6, 4, "south bound glatminusfs32 = glat1m(glat - 2) = " + a.int32_at(6));
  a.line(10, 4, "east bound glonplusfs32 = glon32(glon + 2) = " + a.int32_at(10));
  a.line(14, 4, "west bound glonminusfs32 = glon32(glon - 2) = " + a.int32_at(14));
  // Both offsets are read ahead of their own lines; 0 stands for a section that is not there.
  const long long vor = a.s32(18), ndb = a.s32(78);
  a.line(18, 4, "offset of the VOR/ILS section (" + (vor == 0 ? "0: none" : number(vor)) + ")");
  const bool no_channel = a.s16(22) == -1;
  a.line(22, 2, "lowest channel = " + number(a.s16(22)) + (no_channel ? " (NDB)" : ""));
  a.line(24, 2, "highest channel = " + number(a.s16(24)));
  a.rows(26, 78, "zero, offsets 26-77");
  a.line(78, 4, "offset of the NDB section (" + (ndb == 0 ? "0: none" : number(ndb)) + ")");
  a.rows(82, 114, "zero, offsets 82-113");
  a.line(114, 4, "offset of the exclusion section, " + number(a.s32(114)));
  a.rows(118, 176, "zero, offsets 118-175");
}

void band(annotator& a, std::size_t at) {
  a.line(at, 2, "band south glatminusfs16 = " + a.int16_at(at));
  a.line(at + 2, 2, "band north glatplusfs16 = " + a.int16_at(at + 2));
}

void position(annotator& a, std::size_t at) {
  // The low 16 bits come first, then the high 8: bytes 34 12 56 show as 0x1234 and 0x56.
  a.line(at, 3,
         "latitude 24 bits: glatfs24l " + a.hex16_at(at) + ", glatfs24h " + a.hex8_at(at + 2));
  a.line(at + 3, 3,
         "longitude 24 bits: glonfs24l " + a.hex16_at(at + 3) + ", glonfs24h " + a.hex8_at(at + 5));
}

std::string range(annotator& a, std::size_t at) {
  // The formula is only quoted; the number shown is the stored byte. A range of 40 would be stored
  // as 36.
  return "fsrange = trunc(range * 1852 / 2048) = " + number(a.u8(at));
}

void vor_ils(annotator& a) {
  // The type byte decides how the later fields are read. Any type but 5 takes the VOR branches,
  // though only 4 is labelled so.
  const bool ils = a.u8(191) == 5;
  a.line(176, 1, "VOR/ILS section: lead-in " + number(a.u8(176)));
  a.line(177, 4, "lead-in: offset of the band record, " + number(a.s32(177)));
  a.line(181, 1, "latitude band record kind " + a.hex8_at(181));
  band(a, 182);
  a.line(186, 2, "offset of the entry, " + number(a.s16(186)));
  a.line(188, 3, "zero");
  a.line(191, 1,
         "entry: type " + number(a.u8(191)) +
             (ils              ? " (ILS)"
              : a.u8(191) == 4 ? " (VOR)"
                               : ""));
  a.line(192, 1, range(a, 192));
  a.line(193, 2, "fsmagvar = trunc(magvar / 360 * 65536) = " + a.int16_at(193));
  a.line(195, 1, "low byte of code " + number(a.u8(195)));
  position(a, 196);
  a.line(202, 2, "altitude " + number(a.s16(202)) + " m");
  a.line(204, 2,
         ils ? "locnfs16 = glon16(localizer) = " + a.int16_at(204)
             : "localizer field " + number(a.s16(204)) + " (VOR)");
  a.line(206, 5, "fsid " + a.text_at(206, 5));
  a.line(211, 24, "fsname " + a.text_at(211, 24));
  // Both branches cover the same ten bytes (3 + 3 + 2 + 2 for an ILS), so the end byte is at 245
  // either way.
  if (ils) {
    a.line(235, 3, "glideslope latitude 24 bits");
    a.line(238, 3, "glideslope longitude 24 bits");
    a.line(241, 2, "glideslope altitude " + number(a.s16(241)) + " m");
    // An angle of 3 degrees gives 6859, or 0x1ACB.
    a.line(243, 2,
           "glideslope value: low 16 bits of trunc(sin(3.141592/180*angle) * 131072) = " +
               number(a.u16(243)) + " (" + a.hex16_at(243) + ")");
  } else {
    a.line(235, 10, "ten zero bytes (VOR)");
  }
  a.line(245, 1, "end of the section");
}

void ndb(annotator& a) {
  // There is no five-byte lead-in here, so the band record starts at 176 instead of 181. Type 4
  // means an NDB in this section but a VOR in the other.
  a.line(176, 1, "NDB section: latitude band record kind " + a.hex8_at(176));
  band(a, 177);
  a.line(181, 2, "offset of the entry, " + number(a.s16(181)));
  a.line(183, 3, "zero");
  a.line(186, 1, "entry: type " + number(a.u8(186)) + (a.u8(186) == 4 ? " (NDB)" : ""));
  // In BCD each hex digit is a decimal digit, so 0x0350 reads as 350 kHz.
  a.line(187, 2, "bcdfreq = " + a.hex16_at(187) + " (whole kHz as BCD)");
  a.line(189, 1, "zero");
  position(a, 190);
  a.line(196, 2, "altitude " + number(a.s16(196)) + " m");
  a.line(198, 1, range(a, 198));
  a.line(199, 5, "fsid " + a.text_at(199, 5));
  a.line(204, 24, "fsname " + a.text_at(204, 24));
  a.rows(228, 246, "fill, offsets 228-245");
}

void exclusion(annotator& a) {
  a.line(246, 1, "exclusion record kind " + number(a.u8(246)));
  const long kind = a.s16(247);
  // The value is shown whatever it is; only 2 and 4 get a name.
  a.line(247, 2,
         "kind switched off: " + number(kind) +
             (kind == 2   ? " = VORs and ILSs"
              : kind == 4 ? " = NDBs"
                          : ""));
  a.line(249, 4, "north nexclfs32 = glat1m(glat + 0.002) = " + a.int32_at(249));
  a.line(253, 4, "south sexclfs32 = glat1m(glat - 0.002) = " + a.int32_at(253));
  a.line(257, 4, "east eexclfs32 = glon32(glon + 0.003) = " + a.int32_at(257));
  a.line(261, 4, "west wexclfs32 = glon32(glon - 0.003) = " + a.int32_at(261));
  a.line(265, 1, "end of the section");
}

}  // namespace

std::string annotated_bgl(const std::string& name, const std::string& bytes) {
  annotator a(bytes);
  // The size has to be settled first, since everything after this block reads at fixed offsets up
  // to 265.
  if (bytes.size() != 266) {
    a.out() = "# " + name + ": " + std::to_string(bytes.size()) + " bytes\n";
    a.rows(0, bytes.size(), "");
    return a.out();
  }
  a.out() = "# " + name +
            ": 266 bytes (header 0-175, NavAid section 176-245, exclusion 246-265)\n"
            "# columns: bytes  # file offset (decimal, hex)  field\n";
  header(a);
  // The filler is recognised by its own bytes, a 1 and then 69 zeros, before the header's offset
  // is consulted. What is neither filler nor NDB is read as VOR/ILS.
  if (a.u8(176) == 1 && a.zero(177, 246)) {
    a.line(176, 1, "de-activation filler: byte 1");
    a.rows(177, 246, "filler: zero, offsets 177-245");
  } else if (a.s32(78) == 176) {
    ndb(a);
  } else {
    vor_ils(a);
  }
  exclusion(a);
  return a.out();
}

std::string from_hex(const std::string& text) {
  std::string bytes, digits;
  bool comment = false;
  for (char c : text) {
    if (c == '\n') comment = false;
    if (c == '#') comment = true;
    if (comment || !std::isxdigit(static_cast<unsigned char>(c))) continue;
    // digits survives spaces and line ends, so a pair may be split across them; a single digit
    // left at the end is dropped.
    digits += c;
    if (digits.size() == 2) {
      bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
      digits.clear();
    }
  }
  return bytes;
}

bool is_bgl_name(const std::string& name) {
  // The length test comes first because size() - 4 would wrap round for a shorter name and make
  // substr throw.
  return name.size() >= 4 && same_name_any_case(name.substr(name.size() - 4), ".bgl");
}
