#pragma once
// The local zone read once per run. With TZ unset the C library checks the
// system zone file again on every local time conversion (a file status call
// for each date-time a report reads, hundreds of thousands in a year's
// report); naming that same file in TZ makes it read once, with the same
// zone, DST rules included. Called at the start of main, before any thread.

namespace mesalto {

// Sets TZ to ":<arquivo>" when TZ is unset and the file exists; true when
// it set it. Leaves a TZ already given (even empty, which means UTC) alone.
bool FixarFusoHorarioDoSistema(const char* arquivo = "/etc/localtime");

} // namespace mesalto
