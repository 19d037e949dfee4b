#pragma once
// 10^0 to 10^22 as doubles: every one of them is exact, so a whole number below 2^53
// divided by one is the correctly rounded decimal, and a scaling by one adds no error
// of its own.

#include <array>

inline constexpr std::array<double, 23> kExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
