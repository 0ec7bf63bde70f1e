#pragma once

namespace flickvane {

// The system metrics the own components read, under their Windows names and
// numbers. On Linux there is no system to ask, so the values are those of the
// classic Windows theme at 96 dpi (the metrics the caption-button geometry
// was drawn for):
//   SM_CYCAPTION 19, SM_CXBORDER/SM_CYBORDER 1, SM_CXDLGFRAME/SM_CYDLGFRAME 3,
//   SM_CXFRAME/SM_CYFRAME 4, SM_CXEDGE/SM_CYEDGE 2, SM_CXSIZE/SM_CYSIZE 18,
//   SM_CXSMSIZE 12, SM_CYSMSIZE 15, SM_CYSMCAPTION 16, SM_CYMENU 19,
//   SM_CXVSCROLL/SM_CYHSCROLL 16, SM_CXICON/SM_CYICON 32,
//   SM_CXSMICON/SM_CYSMICON 16.
namespace sm {
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXSIZE = 30;
inline constexpr int SM_CYSIZE = 31;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
inline constexpr int SM_CYSMCAPTION = 51;
inline constexpr int SM_CXSMSIZE = 52;
inline constexpr int SM_CYSMSIZE = 53;
}  // namespace sm

// The metric's value, or 0 for a metric the table does not hold (as Windows
// answers an unknown index).
int GetSystemMetrics(int index);

}  // namespace flickvane
