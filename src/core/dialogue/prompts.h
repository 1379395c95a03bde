// The prompts of the dialogue, in the order a run asks them. The dialogue,
// the terminal tests and the dialogue's fuzz target all take them from here,
// so that a prompt is changed in one place.
#pragma once

namespace prompt {

inline constexpr char navtype[] = "Navtype (VOR = 1, ILS = 2, NDB = 3): ";
inline constexpr char latitude_degrees[] = "Degrees Latitude (N:+, S:-): ";
inline constexpr char latitude_minutes[] = "Minutes Latitude (always positive): ";
inline constexpr char latitude_seconds[] = "Seconds Latitude (always positive): ";
inline constexpr char longitude_degrees[] = "Degrees Longitude (E:+, W:-): ";
inline constexpr char longitude_minutes[] = "Minutes Longitude (always positive): ";
inline constexpr char longitude_seconds[] = "Seconds Longitude (always positive): ";
inline constexpr char frequency_mhz[] = "Frequency (MHz): ";
inline constexpr char frequency_khz[] = "Frequency (kHz): ";
inline constexpr char deactivate[] = "De-activate (existing) NavAid (y/n)? ";
inline constexpr char range[] = "Range (nm): ";
inline constexpr char magvar[] = "MagVar (degree): ";
inline constexpr char altitude[] = "Altitude (m): ";
inline constexpr char localizer[] = "Localizer Direction (Degrees): ";
inline constexpr char glideslope[] = "Glideslope angle (Degrees): ";
inline constexpr char id[] = "ID (max 5 letters): ";
inline constexpr char name[] = "Name of Navaid (max 24 letters): ";
inline constexpr char code[] = "Code: ";
inline constexpr char confirmation[] = "Are the entries correct (Y/N) ? ";
inline constexpr char file_name[] = "Name of Scenery file (without extension): ";

}  // namespace prompt
