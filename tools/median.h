// The median the timing tools report: of several runs on a shared, noisy
// machine, the middle one says more than the mean.
#pragma once
#include <algorithm>
#include <vector>

namespace sumwick::tools {

// 0 for no values.
inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace sumwick::tools
