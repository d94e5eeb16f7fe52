#include "Platform/Runtime/SteadyDeadline.h"

#include <cmath>
#include <cstdint>

namespace platform::detail {

std::optional<std::chrono::steady_clock::time_point> steadyDeadline(double monotonicSeconds) {
  using namespace std::chrono;
  // Rounded up, so that the wait never ends a nanosecond before the deadline it stands for.
  const double nanoseconds = std::ceil(monotonicSeconds * 1e9);
  // Written so that NaN fails it too; 2^63 is the first value an int64_t cannot hold.
  if (!(nanoseconds < 0x1p63)) return std::nullopt;
  if (nanoseconds <= 0) return steady_clock::time_point();
  return steady_clock::time_point(
      duration_cast<steady_clock::duration>(std::chrono::nanoseconds(static_cast<int64_t>(nanoseconds))));
}

}  // namespace platform::detail
