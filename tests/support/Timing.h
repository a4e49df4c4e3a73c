#pragma once

namespace k417::test {

// Time bounds of the tests hold for the normal build; sanitizers slow everything down.
#ifdef K417_SANITIZED
inline constexpr int kTimingFactor = 10;
#else
inline constexpr int kTimingFactor = 1;
#endif

}  // namespace k417::test
