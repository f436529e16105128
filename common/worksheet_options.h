// Names of the window controls that hold the worksheet options. The controls
// are the option state: the generate command reads them when it needs a value
// and keeps no copy.
#pragma once
#include <string_view>

namespace sumwick::WorksheetOptions {

inline constexpr std::string_view rangeFrom = "编辑框1";
inline constexpr std::string_view rangeTo = "编辑框2";
inline constexpr std::string_view decimalPlaces = "编辑框3";
inline constexpr std::string_view count18 = "单选框1";
inline constexpr std::string_view count24 = "单选框2";
inline constexpr std::string_view count30 = "单选框3";
inline constexpr std::string_view noDecimals = "单选框4";
inline constexpr std::string_view withDecimals = "单选框5";
// Out-of-sight scratch box the Word detection writes into and reads back.
inline constexpr std::string_view scratchBox = "编辑框19";

}  // namespace sumwick::WorksheetOptions
