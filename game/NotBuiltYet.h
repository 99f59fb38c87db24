#pragma once

// A seam member says once per game run that its work is not built yet, then does nothing. The
// message's format is the key, so a seam called again with other arguments stays quiet.
[[gnu::format(printf, 1, 2)]] void NotBuiltYet(const char* fmt, ...);
