// Pinning TZ to the zone file must not move any date-time: the same local
// time for every instant and the same instant for every local time, as the
// C library (mktime, localtime_r) and QDateTime give with the zone named the
// usual way, across DST changes (Brazil's until 2019, Berlin's, Lord Howe's
// half hour) and at midnights and year ends.
#include "plataforma/nucleo/fuso_horario.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

using namespace mesalto;

namespace {

// TZ as it was, given back at the end of each test.
class TzGuardado {
public:
    TzGuardado() {
        if (const char* v = std::getenv("TZ"))
            m_valor = v;
    }
    ~TzGuardado() {
        if (m_valor)
            ::setenv("TZ", m_valor->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_valor;
};

void DefinirTz(const char* v) {
    if (v)
        ::setenv("TZ", v, 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

struct Local {
    int a, m, d, h, mi, s;
};

// What a zone gives: each UTC instant's local fields, each local time's instant.
struct Leitura {
    std::vector<std::string> locais;     // localtime_r, per instant
    std::vector<std::string> locaisQt;   // QDateTime, per instant
    std::vector<long long> instantes;    // mktime, per local time
    std::vector<long long> instantesQt;  // QDateTime, per local time
};

std::string Texto(const std::tm& t) {
    char b[96]; // room for any int in every field
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d dst=%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, t.tm_isdst > 0);
    return b;
}

Leitura Ler(const std::vector<long long>& utc, const std::vector<Local>& locais) {
    Leitura r;
    for (long long u : utc) {
        const std::time_t t = std::time_t(u);
        std::tm tm{};
        ::localtime_r(&t, &tm);
        r.locais.push_back(Texto(tm));
        r.locaisQt.push_back(QDateTime::fromSecsSinceEpoch(u).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
    }
    for (const Local& l : locais) {
        std::tm tm{};
        tm.tm_year = l.a - 1900;
        tm.tm_mon = l.m - 1;
        tm.tm_mday = l.d;
        tm.tm_hour = l.h;
        tm.tm_min = l.mi;
        tm.tm_sec = l.s;
        tm.tm_isdst = -1;
        r.instantes.push_back(static_cast<long long>(std::mktime(&tm)));
        r.instantesQt.push_back(QDateTime(QDate(l.a, l.m, l.d), QTime(l.h, l.mi, l.s)).toSecsSinceEpoch());
    }
    return r;
}

// Instants every 15 minutes for six hours around each change, and the ends
// of days and years.
std::vector<long long> Instantes() {
    std::vector<long long> r;
    auto utc = [](int a, int m, int d, int h, int mi) {
        return QDateTime(QDate(a, m, d), QTime(h, mi), Qt::UTC).toSecsSinceEpoch();
    };
    for (long long centro : {utc(2018, 11, 4, 3, 0), utc(2019, 2, 17, 2, 0), utc(2025, 3, 30, 1, 0),
                             utc(2025, 10, 26, 1, 0), utc(2025, 10, 4, 15, 30), utc(2025, 4, 5, 15, 0)})
        for (long long k = -12; k <= 12; ++k)
            r.push_back(centro + k * 900);
    for (int a : {1999, 2000, 2024, 2025, 2037})
        for (long long k = -2; k <= 2; ++k) {
            r.push_back(utc(a, 12, 31, 23, 59) + 59 + k);
            r.push_back(utc(a, 2, 28, 23, 59) + 59 + k);
        }
    return r;
}

std::vector<Local> Locais() {
    return {
        {2024, 12, 31, 23, 59, 59}, {2025, 1, 1, 0, 0, 0},  {2025, 1, 1, 0, 0, 1},    {2024, 2, 29, 12, 0, 0},
        {2024, 3, 1, 0, 0, 0},      {2025, 6, 15, 0, 0, 0}, {2025, 6, 14, 23, 59, 59}, {2018, 11, 3, 23, 59, 59},
        {2018, 11, 4, 1, 0, 0},     {2019, 2, 16, 22, 59, 59}, {2019, 2, 17, 0, 0, 0}, {2025, 3, 30, 1, 59, 59},
        {2025, 3, 30, 3, 0, 0},     {2025, 10, 26, 1, 59, 59}, {2025, 10, 26, 3, 0, 0}, {2037, 12, 31, 23, 59, 59},
        {2000, 1, 1, 0, 0, 0},      {1999, 12, 31, 23, 59, 59},
    };
}

TEST(FusoHorario, ArquivoFixadoDaOsMesmosHorariosQueOFusoPeloNome) {
    const TzGuardado guardado;
    int zonas = 0;
    for (const char* nome : {"America/Sao_Paulo", "Europe/Berlin", "Australia/Lord_Howe", "UTC"}) {
        const std::string arquivo = std::string("/usr/share/zoneinfo/") + nome;
        if (!QFile::exists(QString::fromStdString(arquivo)))
            continue;
        ++zonas;
        DefinirTz(nome);
        const Leitura esperada = Ler(Instantes(), Locais());
        DefinirTz(nullptr);
        ASSERT_TRUE(FixarFusoHorarioDoSistema(arquivo.c_str())) << nome;
        ASSERT_EQ(std::string(std::getenv("TZ")), ":" + arquivo);
        const Leitura lida = Ler(Instantes(), Locais());
        EXPECT_EQ(lida.locais, esperada.locais) << nome;
        EXPECT_EQ(lida.locaisQt, esperada.locaisQt) << nome;
        EXPECT_EQ(lida.instantes, esperada.instantes) << nome;
        EXPECT_EQ(lida.instantesQt, esperada.instantesQt) << nome;
        // the pinned zone is that zone: its own DST, not UTC
        if (std::string(nome) == "Europe/Berlin") {
            EXPECT_EQ(QDateTime(QDate(2025, 7, 1), QTime(12, 0)).offsetFromUtc(), 7200);
            EXPECT_EQ(QDateTime(QDate(2025, 1, 1), QTime(12, 0)).offsetFromUtc(), 3600);
        }
    }
    EXPECT_GT(zonas, 0) << "no zone files to compare";
}

TEST(FusoHorario, SemArquivoOuComTzDadoNadaMuda) {
    const TzGuardado guardado;
    DefinirTz(nullptr);
    EXPECT_FALSE(FixarFusoHorarioDoSistema("/nao/existe/zona"));
    EXPECT_EQ(std::getenv("TZ"), nullptr);
    DefinirTz("America/Sao_Paulo");
    EXPECT_FALSE(FixarFusoHorarioDoSistema());
    EXPECT_STREQ(std::getenv("TZ"), "America/Sao_Paulo");
    DefinirTz(""); // empty: UTC, as given
    EXPECT_FALSE(FixarFusoHorarioDoSistema());
    EXPECT_STREQ(std::getenv("TZ"), "");
}

} // namespace
