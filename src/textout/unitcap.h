// UCAPS, the unit captions that the report headings print, and UNITCAP,
// which sets them once per run after the control options are read. Fields
// are fixed-length, blank-padded and not terminated; caption_text gives a view.
#pragma once
#include <cstddef>
#include <string_view>

struct UcapsRec {
  char ULEN3[3];   // analysis length: " IN", "  M", "  L"
  char UFRC4[4];   // analysis force: " LBS", "  KN", "   F"
  char ULEN2[2];   // analysis length: "IN", " M", " L"
  char UFRC3[3];   // analysis force: "LBS", " KN", "F/L"
  char USLASH[1];  // "/"
  char UDASH[1];   // "-"
  char UPOW[2];    // "**"
  char UTWO[1];    // "2"
  char UTHREE[3];  // "3  "
  char UFOUR[1];   // "4"
  char URAD[3];    // "RAD"
  char UDEG[3];    // "DEG"
  char USTRESS[5]; // stress: " PSI ", " KPA ", "F/L^2"
  char UBLANK[1];  // " "
  char USTAR[1];   // "*"
  char UDEPTH3[3]; // report depth: " FT", "  M", "  L"
  char UDIM3[3];   // report dimension: " IN", " MM", "  L"
  char UDEPTH2[2]; // report depth: "FT", " M", "  "
  char UDIM2[2];   // report dimension: "IN", "MM", "  "
  char UOFRC4[4];  // report force: " LBS" or "KIPS", "  KN", "   F"
  char UOFRC3[3];  // report force: "LBS" or "KIP", " KN", "F/L"
};

extern UcapsRec UCAPS;

// Sets every caption. code > 0 English, < 0 SI, 0 generic units; kips = 1
// reports English forces in kips.
void UNITCAP(int code, int kips);

template <std::size_t N> constexpr std::string_view caption_text(const char (&field)[N]) {
  return std::string_view(field, N);
}
