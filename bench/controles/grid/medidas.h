#pragma once
// Peak resident memory of the benchmark process, in MiB.
#include <sys/resource.h>

namespace mesalto::bench {

inline double PicoMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

} // namespace mesalto::bench
