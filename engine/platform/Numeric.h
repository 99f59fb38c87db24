#pragma once

// Number conversions with defined results everywhere.
//
// truncToInt: toward zero, like a cast, but NaN, infinities and values beyond the int range give INT_MIN
// instead of undefined behaviour (the value x86 itself produces for such casts).
//
// formatFloat/formatDouble: the shortest text that reads back to the same bits ("0.1", "1e+10", "-0",
// "nan", "inf"); parseFloat/parseDouble read that text back. Both are locale-independent.

#include <string>
#include <string_view>

namespace hx {

int truncToInt(float v);
int truncToInt(double v);

std::string formatFloat(float v);
std::string formatDouble(double v);

// The whole text must be one number (no spaces, no leading '+'); out-of-range values fail. `out` is
// left alone on failure.
bool parseFloat(std::string_view text, float& out);
bool parseDouble(std::string_view text, double& out);

} // namespace hx
