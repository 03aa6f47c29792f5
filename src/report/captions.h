// The unit caption pieces of the result tables' headings (TABLE L, the
// pile-top tables and the along-pile tables), as views of UCAPS: report
// force (caption_force3, caption_force4), analysis length (caption_length2), radians, and the
// joiners of compound captions (caption_dash, caption_slash, caption_power, caption_two).
#pragma once
#include "textout/unitcap.h"

#include <string_view>

inline std::string_view caption_length2() {
  return caption_text(UCAPS.ULEN2);
}
inline std::string_view caption_radian() {
  return caption_text(UCAPS.URAD);
}
inline std::string_view caption_force3() {
  return caption_text(UCAPS.UOFRC3);
}
inline std::string_view caption_force4() {
  return caption_text(UCAPS.UOFRC4);
}
inline std::string_view caption_dash() {
  return caption_text(UCAPS.UDASH);
}
inline std::string_view caption_slash() {
  return caption_text(UCAPS.USLASH);
}
inline std::string_view caption_power() {
  return caption_text(UCAPS.UPOW);
}
inline std::string_view caption_two() {
  return caption_text(UCAPS.UTWO);
}
