#include "plataforma/nucleo/fuso_horario.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/stat.h>

namespace mesalto {

bool FixarFusoHorarioDoSistema(const char* arquivo) {
    if (std::getenv("TZ") != nullptr)
        return false;
    struct stat st {};
    if (::stat(arquivo, &st) != 0)
        return false;
    // ":" + path: the zone file itself, as glibc reads it with TZ unset; Qt
    // takes ":/etc/localtime" for the system zone too.
    const std::string valor = std::string(":") + arquivo;
    if (::setenv("TZ", valor.c_str(), 0) != 0)
        return false;
    ::tzset();
    return true;
}

} // namespace mesalto
