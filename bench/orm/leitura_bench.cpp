// Reading 10,000 rows of a wide entity (190 columns, like the sale item)
// through the data access object, against the same rows read by a plain
// libpq loop into a struct.

#include "orm/dao.h"
#include "orm/pool_query.h"
#include "suporte/banco_teste.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>
#include <vector>

using namespace mesalto;
using namespace mesalto::orm;

namespace {

// One list of columns that the entity macro below expands. The types repeat every 19 columns: four
// int, six double, five QString, two bool and two QDateTime, ten times over, which makes 190. For
// column n take n % 19: column 100 leaves 5, so it is a double. The same names and order appear in
// the struct, the create table, the insert and the libpq loop, so a change here has to be made in
// all of them.
#define TITEMLARGO_PROPRIEDADES(P) \
    P(int, C000, Campo("c000", "", "i"), PKPg) \
    P(int, C001, Campo("c001", "", "i")) \
    P(int, C002, Campo("c002", "", "i")) \
    P(int, C003, Campo("c003", "", "i")) \
    P(double, C004, Campo("c004", "", "i")) \
    P(double, C005, Campo("c005", "", "i")) \
    P(double, C006, Campo("c006", "", "i")) \
    P(double, C007, Campo("c007", "", "i")) \
    P(double, C008, Campo("c008", "", "i")) \
    P(double, C009, Campo("c009", "", "i")) \
    P(QString, C010, Campo("c010", "", "i")) \
    P(QString, C011, Campo("c011", "", "i")) \
    P(QString, C012, Campo("c012", "", "i")) \
    P(QString, C013, Campo("c013", "", "i")) \
    P(QString, C014, Campo("c014", "", "i")) \
    P(bool, C015, Campo("c015", "", "i")) \
    P(bool, C016, Campo("c016", "", "i")) \
    P(QDateTime, C017, Campo("c017", "", "i")) \
    P(QDateTime, C018, Campo("c018", "", "i")) \
    P(int, C019, Campo("c019", "", "i")) \
    P(int, C020, Campo("c020", "", "i")) \
    P(int, C021, Campo("c021", "", "i")) \
    P(int, C022, Campo("c022", "", "i")) \
    P(double, C023, Campo("c023", "", "i")) \
    P(double, C024, Campo("c024", "", "i")) \
    P(double, C025, Campo("c025", "", "i")) \
    P(double, C026, Campo("c026", "", "i")) \
    P(double, C027, Campo("c027", "", "i")) \
    P(double, C028, Campo("c028", "", "i")) \
    P(QString, C029, Campo("c029", "", "i")) \
    P(QString, C030, Campo("c030", "", "i")) \
    P(QString, C031, Campo("c031", "", "i")) \
    P(QString, C032, Campo("c032", "", "i")) \
    P(QString, C033, Campo("c033", "", "i")) \
    P(bool, C034, Campo("c034", "", "i")) \
    P(bool, C035, Campo("c035", "", "i")) \
    P(QDateTime, C036, Campo("c036", "", "i")) \
    P(QDateTime, C037, Campo("c037", "", "i")) \
    P(int, C038, Campo("c038", "", "i")) \
    P(int, C039, Campo("c039", "", "i")) \
    P(int, C040, Campo("c040", "", "i")) \
    P(int, C041, Campo("c041", "", "i")) \
    P(double, C042, Campo("c042", "", "i")) \
    P(double, C043, Campo("c043", "", "i")) \
    P(double, C044, Campo("c044", "", "i")) \
    P(double, C045, Campo("c045", "", "i")) \
    P(double, C046, Campo("c046", "", "i")) \
    P(double, C047, Campo("c047", "", "i")) \
    P(QString, C048, Campo("c048", "", "i")) \
    P(QString, C049, Campo("c049", "", "i")) \
    P(QString, C050, Campo("c050", "", "i")) \
    P(QString, C051, Campo("c051", "", "i")) \
    P(QString, C052, Campo("c052", "", "i")) \
    P(bool, C053, Campo("c053", "", "i")) \
    P(bool, C054, Campo("c054", "", "i")) \
    P(QDateTime, C055, Campo("c055", "", "i")) \
    P(QDateTime, C056, Campo("c056", "", "i")) \
    P(int, C057, Campo("c057", "", "i")) \
    P(int, C058, Campo("c058", "", "i")) \
    P(int, C059, Campo("c059", "", "i")) \
    P(int, C060, Campo("c060", "", "i")) \
    P(double, C061, Campo("c061", "", "i")) \
    P(double, C062, Campo("c062", "", "i")) \
    P(double, C063, Campo("c063", "", "i")) \
    P(double, C064, Campo("c064", "", "i")) \
    P(double, C065, Campo("c065", "", "i")) \
    P(double, C066, Campo("c066", "", "i")) \
    P(QString, C067, Campo("c067", "", "i")) \
    P(QString, C068, Campo("c068", "", "i")) \
    P(QString, C069, Campo("c069", "", "i")) \
    P(QString, C070, Campo("c070", "", "i")) \
    P(QString, C071, Campo("c071", "", "i")) \
    P(bool, C072, Campo("c072", "", "i")) \
    P(bool, C073, Campo("c073", "", "i")) \
    P(QDateTime, C074, Campo("c074", "", "i")) \
    P(QDateTime, C075, Campo("c075", "", "i")) \
    P(int, C076, Campo("c076", "", "i")) \
    P(int, C077, Campo("c077", "", "i")) \
    P(int, C078, Campo("c078", "", "i")) \
    P(int, C079, Campo("c079", "", "i")) \
    P(double, C080, Campo("c080", "", "i")) \
    P(double, C081, Campo("c081", "", "i")) \
    P(double, C082, Campo("c082", "", "i")) \
    P(double, C083, Campo("c083", "", "i")) \
    P(double, C084, Campo("c084", "", "i")) \
    P(double, C085, Campo("c085", "", "i")) \
    P(QString, C086, Campo("c086", "", "i")) \
    P(QString, C087, Campo("c087", "", "i")) \
    P(QString, C088, Campo("c088", "", "i")) \
    P(QString, C089, Campo("c089", "", "i")) \
    P(QString, C090, Campo("c090", "", "i")) \
    P(bool, C091, Campo("c091", "", "i")) \
    P(bool, C092, Campo("c092", "", "i")) \
    P(QDateTime, C093, Campo("c093", "", "i")) \
    P(QDateTime, C094, Campo("c094", "", "i")) \
    P(int, C095, Campo("c095", "", "i")) \
    P(int, C096, Campo("c096", "", "i")) \
    P(int, C097, Campo("c097", "", "i")) \
    P(int, C098, Campo("c098", "", "i")) \
    P(double, C099, Campo("c099", "", "i")) \
    P(double, C100, Campo("c100", "", "i")) \
    P(double, C101, Campo("c101", "", "i")) \
    P(double, C102, Campo("c102", "", "i")) \
    P(double, C103, Campo("c103", "", "i")) \
    P(double, C104, Campo("c104", "", "i")) \
    P(QString, C105, Campo("c105", "", "i")) \
    P(QString, C106, Campo("c106", "", "i")) \
    P(QString, C107, Campo("c107", "", "i")) \
    P(QString, C108, Campo("c108", "", "i")) \
    P(QString, C109, Campo("c109", "", "i")) \
    P(bool, C110, Campo("c110", "", "i")) \
    P(bool, C111, Campo("c111", "", "i")) \
    P(QDateTime, C112, Campo("c112", "", "i")) \
    P(QDateTime, C113, Campo("c113", "", "i")) \
    P(int, C114, Campo("c114", "", "i")) \
    P(int, C115, Campo("c115", "", "i")) \
    P(int, C116, Campo("c116", "", "i")) \
    P(int, C117, Campo("c117", "", "i")) \
    P(double, C118, Campo("c118", "", "i")) \
    P(double, C119, Campo("c119", "", "i")) \
    P(double, C120, Campo("c120", "", "i")) \
    P(double, C121, Campo("c121", "", "i")) \
    P(double, C122, Campo("c122", "", "i")) \
    P(double, C123, Campo("c123", "", "i")) \
    P(QString, C124, Campo("c124", "", "i")) \
    P(QString, C125, Campo("c125", "", "i")) \
    P(QString, C126, Campo("c126", "", "i")) \
    P(QString, C127, Campo("c127", "", "i")) \
    P(QString, C128, Campo("c128", "", "i")) \
    P(bool, C129, Campo("c129", "", "i")) \
    P(bool, C130, Campo("c130", "", "i")) \
    P(QDateTime, C131, Campo("c131", "", "i")) \
    P(QDateTime, C132, Campo("c132", "", "i")) \
    P(int, C133, Campo("c133", "", "i")) \
    P(int, C134, Campo("c134", "", "i")) \
    P(int, C135, Campo("c135", "", "i")) \
    P(int, C136, Campo("c136", "", "i")) \
    P(double, C137, Campo("c137", "", "i")) \
    P(double, C138, Campo("c138", "", "i")) \
    P(double, C139, Campo("c139", "", "i")) \
    P(double, C140, Campo("c140", "", "i")) \
    P(double, C141, Campo("c141", "", "i")) \
    P(double, C142, Campo("c142", "", "i")) \
    P(QString, C143, Campo("c143", "", "i")) \
    P(QString, C144, Campo("c144", "", "i")) \
    P(QString, C145, Campo("c145", "", "i")) \
    P(QString, C146, Campo("c146", "", "i")) \
    P(QString, C147, Campo("c147", "", "i")) \
    P(bool, C148, Campo("c148", "", "i")) \
    P(bool, C149, Campo("c149", "", "i")) \
    P(QDateTime, C150, Campo("c150", "", "i")) \
    P(QDateTime, C151, Campo("c151", "", "i")) \
    P(int, C152, Campo("c152", "", "i")) \
    P(int, C153, Campo("c153", "", "i")) \
    P(int, C154, Campo("c154", "", "i")) \
    P(int, C155, Campo("c155", "", "i")) \
    P(double, C156, Campo("c156", "", "i")) \
    P(double, C157, Campo("c157", "", "i")) \
    P(double, C158, Campo("c158", "", "i")) \
    P(double, C159, Campo("c159", "", "i")) \
    P(double, C160, Campo("c160", "", "i")) \
    P(double, C161, Campo("c161", "", "i")) \
    P(QString, C162, Campo("c162", "", "i")) \
    P(QString, C163, Campo("c163", "", "i")) \
    P(QString, C164, Campo("c164", "", "i")) \
    P(QString, C165, Campo("c165", "", "i")) \
    P(QString, C166, Campo("c166", "", "i")) \
    P(bool, C167, Campo("c167", "", "i")) \
    P(bool, C168, Campo("c168", "", "i")) \
    P(QDateTime, C169, Campo("c169", "", "i")) \
    P(QDateTime, C170, Campo("c170", "", "i")) \
    P(int, C171, Campo("c171", "", "i")) \
    P(int, C172, Campo("c172", "", "i")) \
    P(int, C173, Campo("c173", "", "i")) \
    P(int, C174, Campo("c174", "", "i")) \
    P(double, C175, Campo("c175", "", "i")) \
    P(double, C176, Campo("c176", "", "i")) \
    P(double, C177, Campo("c177", "", "i")) \
    P(double, C178, Campo("c178", "", "i")) \
    P(double, C179, Campo("c179", "", "i")) \
    P(double, C180, Campo("c180", "", "i")) \
    P(QString, C181, Campo("c181", "", "i")) \
    P(QString, C182, Campo("c182", "", "i")) \
    P(QString, C183, Campo("c183", "", "i")) \
    P(QString, C184, Campo("c184", "", "i")) \
    P(QString, C185, Campo("c185", "", "i")) \
    P(bool, C186, Campo("c186", "", "i")) \
    P(bool, C187, Campo("c187", "", "i")) \
    P(QDateTime, C188, Campo("c188", "", "i")) \
    P(QDateTime, C189, Campo("c189", "", "i"))

// The entity read through the data access object. It has no code of its own: its properties come
// wholly from the list above.
class TItemLargo : public TqvEntidade {
    // Passes the name of the list, not its expansion, so the macro can apply the list with a P of
    // its own. The table name must match the create table in banco().
    QV_ENTIDADE(TItemLargo, TITEMLARGO_PROPRIEDADES, Tabela("item_largo", "", "i"))
};

// Plain target for the libpq loop, with no mapping behind it. Its fields have the types of the
// entity's properties, so both benchmarks build the same kinds of values. The numbers have no
// initial value, so the loop must assign each of them.
struct ItemLargo {
    // Primary key, filled with i + 0, so it runs from 1 to 10000. The other integer columns hold i
    // plus their own number: row 1 has 2, 3 and 4 in the next three.
    int c000;
    int c001;
    int c002;
    int c003;
    // Stored as numeric(14,4) and read as double. The seed is i * 1.25 plus the column number, so
    // row 1 has 5.25 here and row 2 has 6.5.
    double c004;
    double c005;
    double c006;
    double c007;
    double c008;
    double c009;
    // Text naming its row and column, such as texto 1 col 10. A value that ended up in the wrong
    // field can be recognised by its number.
    QString c010;
    QString c011;
    QString c012;
    QString c013;
    QString c014;
    // True for even rows and false for odd ones, the same in all 20 bool columns.
    bool c015;
    bool c016;
    // Start time plus i minutes, the same in all 20 timestamp columns of a row; row 1 is one
    // minute past ten.
    QDateTime c017;
    QDateTime c018;
    // Second round of the 19-column pattern. A field's offset in its round decides its type: 19
    // leaves 0 and is an int, 23 leaves 4 and is a double.
    int c019;
    int c020;
    int c021;
    int c022;
    double c023;
    double c024;
    double c025;
    double c026;
    double c027;
    double c028;
    QString c029;
    QString c030;
    QString c031;
    QString c032;
    QString c033;
    bool c034;
    bool c035;
    QDateTime c036;
    QDateTime c037;
    // Third round. Row 1 holds 39 here, as 1 + 38.
    int c038;
    int c039;
    int c040;
    int c041;
    double c042;
    double c043;
    double c044;
    double c045;
    double c046;
    double c047;
    QString c048;
    QString c049;
    QString c050;
    QString c051;
    QString c052;
    bool c053;
    bool c054;
    QDateTime c055;
    QDateTime c056;
    // Fourth round, columns 57 to 75, with the types in the same order as before.
    int c057;
    int c058;
    int c059;
    int c060;
    double c061;
    double c062;
    double c063;
    double c064;
    double c065;
    double c066;
    QString c067;
    QString c068;
    QString c069;
    QString c070;
    QString c071;
    bool c072;
    bool c073;
    QDateTime c074;
    QDateTime c075;
    // Fifth round, ending at column 94; half of the 190 columns lie up to there.
    int c076;
    int c077;
    int c078;
    int c079;
    double c080;
    double c081;
    double c082;
    double c083;
    double c084;
    double c085;
    QString c086;
    QString c087;
    QString c088;
    QString c089;
    QString c090;
    bool c091;
    bool c092;
    QDateTime c093;
    QDateTime c094;
    // Sixth round. From column 100 on the numbers have three digits by themselves, while the
    // earlier names are padded with zeros to the same width.
    int c095;
    int c096;
    int c097;
    int c098;
    double c099;
    double c100;
    double c101;
    double c102;
    double c103;
    double c104;
    QString c105;
    QString c106;
    QString c107;
    QString c108;
    QString c109;
    bool c110;
    bool c111;
    QDateTime c112;
    QDateTime c113;
    // Seventh round. The last row holds 10114 here, well inside an int.
    int c114;
    int c115;
    int c116;
    int c117;
    double c118;
    double c119;
    double c120;
    double c121;
    double c122;
    double c123;
    QString c124;
    QString c125;
    QString c126;
    QString c127;
    QString c128;
    bool c129;
    bool c130;
    QDateTime c131;
    QDateTime c132;
    // Eighth round, columns 133 to 151.
    int c133;
    int c134;
    int c135;
    int c136;
    double c137;
    double c138;
    double c139;
    double c140;
    double c141;
    double c142;
    QString c143;
    QString c144;
    QString c145;
    QString c146;
    QString c147;
    bool c148;
    bool c149;
    QDateTime c150;
    QDateTime c151;
    // Ninth round, columns 152 to 170.
    int c152;
    int c153;
    int c154;
    int c155;
    double c156;
    double c157;
    double c158;
    double c159;
    double c160;
    double c161;
    QString c162;
    QString c163;
    QString c164;
    QString c165;
    QString c166;
    bool c167;
    bool c168;
    QDateTime c169;
    QDateTime c170;
    // Tenth and last round. Over the whole struct there are 40 int, 60 double, 50 QString, 20 bool
    // and 20 QDateTime fields.
    int c171;
    int c172;
    int c173;
    int c174;
    double c175;
    double c176;
    double c177;
    double c178;
    double c179;
    double c180;
    // The longest seeded texts have 19 characters, such as texto 10000 col 181, far below the 60
    // the column allows.
    QString c181;
    QString c182;
    QString c183;
    QString c184;
    QString c185;
    bool c186;
    bool c187;
    QDateTime c188;
    // Last column of the row. Both benchmarks touch it in their last row, so they finish on the
    // same value.
    QDateTime c189;
};

// Reads a timestamp from fixed positions in the text, without a format parser, to keep the
// baseline cheap. It needs the ISO form with at least 19 characters: year first, two-digit parts,
// one separator between them. Anything after the seconds, such as fractions, is ignored, and
// nothing checks that the characters are digits.
QDateTime dataHora(const char* s) {
    // Turns k digits starting at position i into a number. For the hour in 10:01:00 it starts at
    // 11: the first digit gives 1, the second 1 * 10 + 0 = 10.
    auto n = [s](int i, int k) {
        int v = 0;
        for (int j = 0; j < k; ++j)
            v = v * 10 + (s[i + j] - '0');
        return v;
    };
    // The gaps in the positions (4, 7, 10, 13 and 16) are the separators, which are skipped. With
    // no time zone given, the result is in local time.
    return QDateTime(QDate(n(0, 4), n(5, 2), n(8, 2)), QTime(n(11, 2), n(14, 2), n(17, 2)));
}

// One database for the whole run.
teste::BancoTeste& banco() {
    // The lambda runs on the first call alone, so the table is created and filled once and both
    // benchmarks read the same rows. The pointer is static and the database is released when the
    // program ends.
    static std::unique_ptr<teste::BancoTeste> b = [] {
        auto novo = std::make_unique<teste::BancoTeste>();
        // Column types follow the property list: int, numeric(14,4) for double, varchar(60) for
        // QString, boolean, and timestamp for QDateTime. No index besides the primary key is made,
        // which is enough as the whole table is read.
        novo->conexao().executar(QStringLiteral("create table item_largo (c000 int primary key, c001 int, c002 int, c003 int, c004 numeric(14,4), c005 numeric(14,4), c006 numeric(14,4), c007 numeric(14,4), c008 numeric(14,4), c009 numeric(14,4), c010 varchar(60), c011 varchar(60), c012 varchar(60), c013 varchar(60), c014 varchar(60), c015 boolean, c016 boolean, c017 timestamp, c018 timestamp, c019 int, c020 int, c021 int, c022 int, c023 numeric(14,4), c024 numeric(14,4), c025 numeric(14,4), c026 numeric(14,4), c027 numeric(14,4), c028 numeric(14,4), c029 varchar(60), c030 varchar(60), c031 varchar(60), c032 varchar(60), c033 varchar(60), c034 boolean, c035 boolean, c036 timestamp, c037 timestamp, c038 int, c039 int, c040 int, c041 int, c042 numeric(14,4), c043 numeric(14,4), c044 numeric(14,4), c045 numeric(14,4), c046 numeric(14,4), c047 numeric(14,4), c048 varchar(60), c049 varchar(60), c050 varchar(60), c051 varchar(60), c052 varchar(60), c053 boolean, c054 boolean, c055 timestamp, c056 timestamp, c057 int, c058 int, c059 int, c060 int, c061 numeric(14,4), c062 numeric(14,4), c063 numeric(14,4), c064 numeric(14,4), c065 numeric(14,4), c066 numeric(14,4), c067 varchar(60), c068 varchar(60), c069 varchar(60), c070 varchar(60), c071 varchar(60), c072 boolean, c073 boolean, c074 timestamp, c075 timestamp, c076 int, c077 int, c078 int, c079 int, c080 numeric(14,4), c081 numeric(14,4), c082 numeric(14,4), c083 numeric(14,4), c084 numeric(14,4), c085 numeric(14,4), c086 varchar(60), c087 varchar(60), c088 varchar(60), c089 varchar(60), c090 varchar(60), c091 boolean, c092 boolean, c093 timestamp, c094 timestamp, c095 int, c096 int, c097 int, c098 int, c099 numeric(14,4), c100 numeric(14,4), c101 numeric(14,4), c102 numeric(14,4), c103 numeric(14,4), c104 numeric(14,4), c105 varchar(60), c106 varchar(60), c107 varchar(60), c108 varchar(60), c109 varchar(60), c110 boolean, c111 boolean, c112 timestamp, c113 timestamp, c114 int, c115 int, c116 int, c117 int, c118 numeric(14,4), c119 numeric(14,4), c120 numeric(14,4), c121 numeric(14,4), c122 numeric(14,4), c123 numeric(14,4), c124 varchar(60), c125 varchar(60), c126 varchar(60), c127 varchar(60), c128 varchar(60), c129 boolean, c130 boolean, c131 timestamp, c132 timestamp, c133 int, c134 int, c135 int, c136 int, c137 numeric(14,4), c138 numeric(14,4), c139 numeric(14,4), c140 numeric(14,4), c141 numeric(14,4), c142 numeric(14,4), c143 varchar(60), c144 varchar(60), c145 varchar(60), c146 varchar(60), c147 varchar(60), c148 boolean, c149 boolean, c150 timestamp, c151 timestamp, c152 int, c153 int, c154 int, c155 int, c156 numeric(14,4), c157 numeric(14,4), c158 numeric(14,4), c159 numeric(14,4), c160 numeric(14,4), c161 numeric(14,4), c162 varchar(60), c163 varchar(60), c164 varchar(60), c165 varchar(60), c166 varchar(60), c167 boolean, c168 boolean, c169 timestamp, c170 timestamp, c171 int, c172 int, c173 int, c174 int, c175 numeric(14,4), c176 numeric(14,4), c177 numeric(14,4), c178 numeric(14,4), c179 numeric(14,4), c180 numeric(14,4), c181 varchar(60), c182 varchar(60), c183 varchar(60), c184 varchar(60), c185 varchar(60), c186 boolean, c187 boolean, c188 timestamp, c189 timestamp)"));
        // There is no column list, so values go in by position and the 190 expressions must keep
        // the order of the create table. Each expression depends on i alone, so every run has the
        // same data. None yields null, and the libpq loop counts on that: it converts the text
        // without asking PQgetisnull.
        novo->conexao().executar(QStringLiteral("insert into item_largo select i + 0, i + 1, i + 2, i + 3, (i * 1.25 + 4), (i * 1.25 + 5), (i * 1.25 + 6), (i * 1.25 + 7), (i * 1.25 + 8), (i * 1.25 + 9), 'texto ' || i || ' col 10', 'texto ' || i || ' col 11', 'texto ' || i || ' col 12', 'texto ' || i || ' col 13', 'texto ' || i || ' col 14', (i % 2 = 0), (i % 2 = 0), timestamp '2024-03-05 10:00:00' + i * interval '1 minute', timestamp '2024-03-05 10:00:00' + i * interval '1 minute', i + 19, i + 20, i + 21, i + 22, (i * 1.25 + 23), (i * 1.25 + 24), (i * 1.25 + 25), (i * 1.25 + 26), (i * 1.25 + 27), (i * 1.25 + 28), 'texto ' || i || ' col 29', 'texto ' || i || ' col 30', 'texto ' || i || ' col 31', 'texto ' || i || ' col 32', 'texto ' || i || ' col 33', (i % 2 = 0), (i % 2 = 0), timestamp '2024-03-05 10:00:00' + i * interval '1 minute', timestamp '2024-03-05 10:00:00' + i * interval '1 minute', i + 38, i + 39, i + 40, i + 41, (i * 1.25 + 42), (i * 1.25 + 43), (i * 1.25 + 44), (i * 1.25 + 45), (i * 1.25 + 46), (i * 1.25 + 47), 'texto ' || i || ' col 48', 'texto ' || i || ' col 49', 'texto ' || i || ' col 50', 'texto ' || i || ' col 51', 'texto ' || i || ' col 52', (i % 2 = 0), (i % 2 = 0), timestamp '2024-03-05 10:00:00' + i * interval '1 minute', timestamp '2024-03-05 10:00:00' + i * interval '1 minute', i + 57, i + 58, i + 59, i + 60, (i * 1.25 + 61), (i * 1.25 + 62), (i * 1.25 + 63), (i * 1.25 + 64), (i * 1.25 + 65), (i * 1.25 + 66), 'texto ' || i || ' col 67', 'texto ' || i || ' col 68', 'texto ' || i || ' col 69', 'texto ' || i || ' col 70', 'texto ' || i || ' col 71', (i % 2 = 0), (i % 2 = 0), timestamp '2024-03-05 10:00:00' + i * interval '1 minute', timestamp '2024-03-05 10:00:00' + i * interval '1 minute', i + 76, i + 77, i + 78, i + 79, (i * 1.25 + 80), (i * 1.25 + 81), (i * 1.25 + 82), (i * 1.25 + 83), (i * 1.25 + 84), (i * 1.25 + 85), 'texto ' || i || ' col 86', 'texto ' || i || ' col 87', 'texto ' || i || ' col 88', 'texto ' || i || ' col 89', 'texto ' || i || ' col 90', (i % 2 = 0), (i % 2 = 0), timestamp '2024-03-05 10:00:00' + i * interval '1 minute', timestamp '2024-03-05 10:00:00' + i * interval '1 minute', i + 95, i + 96, i + 97, i + 98, (i * 1.25 + 99), (i * 1.25 + 100), (i * 1.25 + 101), (i * 1.25 + 102), (i * 1.25 + 103), (i * 1.25 + 104), 'texto ' || i || ' col 105', 'texto ' || i || ' col 106', 'texto ' || i || ' col 107', 'texto ' || i || ' col 108', 'texto ' || i || ' col 109', (i % 2 = 0), (i % 2 = 0), timestamp '2024-03-05 10:00:00' + i * interval '1 minute', timestamp '2024-03-05 10:00:00' + i * interval '1 minute', i + 114, i + 115, i + 116, i + 117, (i * 1.25 + 118), (i * 1.25 + 119), (i * 1.25 + 120), (i * 1.25 + 121), (i * 1.25 + 122), (i * 1.25 + 123), 'texto ' || i || ' col 124', 'texto ' || i || ' col 125', 'texto ' || i || ' col 126', 'texto ' || i || ' col 127', 'texto ' || i || ' col 128', (i % 2 = 0), (i % 2 = 0), timestamp '2024-03-05 10:00:00' + i * interval '1 minute', timestamp '2024-03-05 10:00:00' + i * interval '1 minute', i + 133, i + 134, i + 135, i + 136, (i * 1.25 + 137), (i * 1.25 + 138), (i * 1.25 + 139), (i * 1.25 + 140), (i * 1.25 + 141), (i * 1.25 + 142), 'texto ' || i || ' col 143', 'texto ' || i || ' col 144', 'texto ' || i || ' col 145', 'texto ' || i || ' col 146', 'texto ' || i || ' col 147', (i % 2 = 0), (i % 2 = 0), timestamp '2024-03-05 10:00:00' + i * interval '1 minute', timestamp '2024-03-05 10:00:00' + i * interval '1 minute', i + 152, i + 153, i + 154, i + 155, (i * 1.25 + 156), (i * 1.25 + 157), (i * 1.25 + 158), (i * 1.25 + 159), (i * 1.25 + 160), (i * 1.25 + 161), 'texto ' || i || ' col 162', 'texto ' || i || ' col 163', 'texto ' || i || ' col 164', 'texto ' || i || ' col 165', 'texto ' || i || ' col 166', (i % 2 = 0), (i % 2 = 0), timestamp '2024-03-05 10:00:00' + i * interval '1 minute', timestamp '2024-03-05 10:00:00' + i * interval '1 minute', i + 171, i + 172, i + 173, i + 174, (i * 1.25 + 175), (i * 1.25 + 176), (i * 1.25 + 177), (i * 1.25 + 178), (i * 1.25 + 179), (i * 1.25 + 180), 'texto ' || i || ' col 181', 'texto ' || i || ' col 182', 'texto ' || i || ' col 183', 'texto ' || i || ' col 184', 'texto ' || i || ' col 185', (i % 2 = 0), (i % 2 = 0), timestamp '2024-03-05 10:00:00' + i * interval '1 minute', timestamp '2024-03-05 10:00:00' + i * interval '1 minute' from generate_series(1, 10000) i"));
        return novo;
    }();
    return *b;
}

// The measured side: builds a data access object, reads the whole table and turns it into
// entities. The object is created in each iteration, so its construction and the release of 10,000
// entities belong to the time, as the vector does in the libpq version.
void BM_DaoLeEntidadesLargas(benchmark::State& state) {
    bd::Conexao& c = banco().conexao();
    for (auto _ : state) {
        TqvDAO<TItemLargo> dao(c);
        // Called with no condition, so it should bring the whole table; the size check below
        // confirms the count.
        dao.Find();
        // A short or doubled read would make the rate wrong, so another count marks the run as an
        // error instead of reporting it.
        if (dao.Itens().size() != 10000)
            state.SkipWithError("linhas erradas");
        // Uses a value from the last entity, so the compiler can't treat the reading as having no
        // effect.
        benchmark::DoNotOptimize(dao.Itens().back()->C189);
    }
    // Lets the report show rows per second: iterations times 10,000 rows. The other benchmark uses
    // the same unit, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DaoLeEntidadesLargas)->Unit(benchmark::kMillisecond);

// The baseline: the same rows through libpq into a plain struct, with conversions written out by
// column number. What the data access object costs above this is its own overhead.
void BM_LibpqLacoSimples(benchmark::State& state) {
    bd::Conexao& c = banco().conexao();
    QString sql;
    // Takes the select from the entity's own SQL builder, so the server gets a query over the same
    // mapping. The loop reads by number, so it depends on the columns coming in the order of the
    // property list.
    TqvSQL<TItemLargo>(true).Select(sql);
    // Converted once, before the loop, and kept in a variable: constData points into this array,
    // which has to live as long as the queries use it.
    const QByteArray texto = sql.toUtf8();
    // The connection is borrowed from c, which still owns it, so nothing here closes it.
    auto* pg = static_cast<PGconn*>(c.nativo());
    for (auto _ : state) {
        // No parameters, hence the zero and the null arrays. The final 0 asks for results as text,
        // which is why each field below is parsed from characters; binary results would break
        // those conversions.
        PGresult* res = PQexecParams(pg, texto.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        const int n = PQntuples(res);
        // Declared inside the loop, so growing and freeing the rows is timed in each iteration.
        std::vector<ItemLargo> itens;
        // Room for all the rows is taken at once; otherwise the vector would move structs of 190
        // fields each time it grew.
        itens.reserve(size_t(n));
        for (int l = 0; l < n; ++l) {
            // A new struct for each row, so nothing carries over from the row before.
            ItemLargo r;
        // The field number, the column index and the property number are the same throughout this
        // block, so c000 is column 0 and c189 column 189. A column put in the middle shifts each
        // index after it.
        r.c000 = std::atoi(PQgetvalue(res, l, 0));
        r.c001 = std::atoi(PQgetvalue(res, l, 1));
        r.c002 = std::atoi(PQgetvalue(res, l, 2));
        r.c003 = std::atoi(PQgetvalue(res, l, 3));
        // numeric(14,4) arrives with four decimals, such as 5.2500 in row 1. strtod expects a
        // decimal point, as the server sends it; under a C locale with a decimal comma it would
        // stop at the 5.
        r.c004 = std::strtod(PQgetvalue(res, l, 4), nullptr);
        r.c005 = std::strtod(PQgetvalue(res, l, 5), nullptr);
        r.c006 = std::strtod(PQgetvalue(res, l, 6), nullptr);
        r.c007 = std::strtod(PQgetvalue(res, l, 7), nullptr);
        r.c008 = std::strtod(PQgetvalue(res, l, 8), nullptr);
        r.c009 = std::strtod(PQgetvalue(res, l, 9), nullptr);
        // The length comes from libpq, so fromUtf8 doesn't have to look for the end of the text.
        // It makes its own copy, so the string outlives the result.
        r.c010 = QString::fromUtf8(PQgetvalue(res, l, 10), PQgetlength(res, l, 10));
        r.c011 = QString::fromUtf8(PQgetvalue(res, l, 11), PQgetlength(res, l, 11));
        r.c012 = QString::fromUtf8(PQgetvalue(res, l, 12), PQgetlength(res, l, 12));
        r.c013 = QString::fromUtf8(PQgetvalue(res, l, 13), PQgetlength(res, l, 13));
        r.c014 = QString::fromUtf8(PQgetvalue(res, l, 14), PQgetlength(res, l, 14));
        // The text form of a boolean is one letter, t or f, so the first character decides.
        r.c015 = PQgetvalue(res, l, 15)[0] == 't';
        r.c016 = PQgetvalue(res, l, 16)[0] == 't';
        // The text has the fixed layout dataHora expects under the ISO date style.
        r.c017 = dataHora(PQgetvalue(res, l, 17));
        r.c018 = dataHora(PQgetvalue(res, l, 18));
        // Start of the second round of types. atoi is enough for these values: seeded numbers are
        // small and none is null or empty.
        r.c019 = std::atoi(PQgetvalue(res, l, 19));
        r.c020 = std::atoi(PQgetvalue(res, l, 20));
        r.c021 = std::atoi(PQgetvalue(res, l, 21));
        r.c022 = std::atoi(PQgetvalue(res, l, 22));
        r.c023 = std::strtod(PQgetvalue(res, l, 23), nullptr);
        r.c024 = std::strtod(PQgetvalue(res, l, 24), nullptr);
        r.c025 = std::strtod(PQgetvalue(res, l, 25), nullptr);
        r.c026 = std::strtod(PQgetvalue(res, l, 26), nullptr);
        r.c027 = std::strtod(PQgetvalue(res, l, 27), nullptr);
        r.c028 = std::strtod(PQgetvalue(res, l, 28), nullptr);
        r.c029 = QString::fromUtf8(PQgetvalue(res, l, 29), PQgetlength(res, l, 29));
        r.c030 = QString::fromUtf8(PQgetvalue(res, l, 30), PQgetlength(res, l, 30));
        r.c031 = QString::fromUtf8(PQgetvalue(res, l, 31), PQgetlength(res, l, 31));
        r.c032 = QString::fromUtf8(PQgetvalue(res, l, 32), PQgetlength(res, l, 32));
        r.c033 = QString::fromUtf8(PQgetvalue(res, l, 33), PQgetlength(res, l, 33));
        r.c034 = PQgetvalue(res, l, 34)[0] == 't';
        r.c035 = PQgetvalue(res, l, 35)[0] == 't';
        r.c036 = dataHora(PQgetvalue(res, l, 36));
        r.c037 = dataHora(PQgetvalue(res, l, 37));
        // Third round; in row 1 the text is 39, being 1 + 38.
        r.c038 = std::atoi(PQgetvalue(res, l, 38));
        r.c039 = std::atoi(PQgetvalue(res, l, 39));
        r.c040 = std::atoi(PQgetvalue(res, l, 40));
        r.c041 = std::atoi(PQgetvalue(res, l, 41));
        r.c042 = std::strtod(PQgetvalue(res, l, 42), nullptr);
        r.c043 = std::strtod(PQgetvalue(res, l, 43), nullptr);
        r.c044 = std::strtod(PQgetvalue(res, l, 44), nullptr);
        r.c045 = std::strtod(PQgetvalue(res, l, 45), nullptr);
        r.c046 = std::strtod(PQgetvalue(res, l, 46), nullptr);
        r.c047 = std::strtod(PQgetvalue(res, l, 47), nullptr);
        r.c048 = QString::fromUtf8(PQgetvalue(res, l, 48), PQgetlength(res, l, 48));
        r.c049 = QString::fromUtf8(PQgetvalue(res, l, 49), PQgetlength(res, l, 49));
        r.c050 = QString::fromUtf8(PQgetvalue(res, l, 50), PQgetlength(res, l, 50));
        r.c051 = QString::fromUtf8(PQgetvalue(res, l, 51), PQgetlength(res, l, 51));
        r.c052 = QString::fromUtf8(PQgetvalue(res, l, 52), PQgetlength(res, l, 52));
        r.c053 = PQgetvalue(res, l, 53)[0] == 't';
        r.c054 = PQgetvalue(res, l, 54)[0] == 't';
        r.c055 = dataHora(PQgetvalue(res, l, 55));
        r.c056 = dataHora(PQgetvalue(res, l, 56));
        // Fourth round. No column is looked up by name in this loop, which keeps PQfnumber out of
        // the timing.
        r.c057 = std::atoi(PQgetvalue(res, l, 57));
        r.c058 = std::atoi(PQgetvalue(res, l, 58));
        r.c059 = std::atoi(PQgetvalue(res, l, 59));
        r.c060 = std::atoi(PQgetvalue(res, l, 60));
        r.c061 = std::strtod(PQgetvalue(res, l, 61), nullptr);
        r.c062 = std::strtod(PQgetvalue(res, l, 62), nullptr);
        r.c063 = std::strtod(PQgetvalue(res, l, 63), nullptr);
        r.c064 = std::strtod(PQgetvalue(res, l, 64), nullptr);
        r.c065 = std::strtod(PQgetvalue(res, l, 65), nullptr);
        r.c066 = std::strtod(PQgetvalue(res, l, 66), nullptr);
        r.c067 = QString::fromUtf8(PQgetvalue(res, l, 67), PQgetlength(res, l, 67));
        r.c068 = QString::fromUtf8(PQgetvalue(res, l, 68), PQgetlength(res, l, 68));
        r.c069 = QString::fromUtf8(PQgetvalue(res, l, 69), PQgetlength(res, l, 69));
        r.c070 = QString::fromUtf8(PQgetvalue(res, l, 70), PQgetlength(res, l, 70));
        r.c071 = QString::fromUtf8(PQgetvalue(res, l, 71), PQgetlength(res, l, 71));
        r.c072 = PQgetvalue(res, l, 72)[0] == 't';
        r.c073 = PQgetvalue(res, l, 73)[0] == 't';
        r.c074 = dataHora(PQgetvalue(res, l, 74));
        r.c075 = dataHora(PQgetvalue(res, l, 75));
        // Fifth round, columns 76 to 94.
        r.c076 = std::atoi(PQgetvalue(res, l, 76));
        r.c077 = std::atoi(PQgetvalue(res, l, 77));
        r.c078 = std::atoi(PQgetvalue(res, l, 78));
        r.c079 = std::atoi(PQgetvalue(res, l, 79));
        r.c080 = std::strtod(PQgetvalue(res, l, 80), nullptr);
        r.c081 = std::strtod(PQgetvalue(res, l, 81), nullptr);
        r.c082 = std::strtod(PQgetvalue(res, l, 82), nullptr);
        r.c083 = std::strtod(PQgetvalue(res, l, 83), nullptr);
        r.c084 = std::strtod(PQgetvalue(res, l, 84), nullptr);
        r.c085 = std::strtod(PQgetvalue(res, l, 85), nullptr);
        r.c086 = QString::fromUtf8(PQgetvalue(res, l, 86), PQgetlength(res, l, 86));
        r.c087 = QString::fromUtf8(PQgetvalue(res, l, 87), PQgetlength(res, l, 87));
        r.c088 = QString::fromUtf8(PQgetvalue(res, l, 88), PQgetlength(res, l, 88));
        r.c089 = QString::fromUtf8(PQgetvalue(res, l, 89), PQgetlength(res, l, 89));
        r.c090 = QString::fromUtf8(PQgetvalue(res, l, 90), PQgetlength(res, l, 90));
        r.c091 = PQgetvalue(res, l, 91)[0] == 't';
        r.c092 = PQgetvalue(res, l, 92)[0] == 't';
        r.c093 = dataHora(PQgetvalue(res, l, 93));
        r.c094 = dataHora(PQgetvalue(res, l, 94));
        // Sixth round. In row 4 the first double of the round, column 99, is 4 * 1.25 + 99 = 104.
        r.c095 = std::atoi(PQgetvalue(res, l, 95));
        r.c096 = std::atoi(PQgetvalue(res, l, 96));
        r.c097 = std::atoi(PQgetvalue(res, l, 97));
        r.c098 = std::atoi(PQgetvalue(res, l, 98));
        r.c099 = std::strtod(PQgetvalue(res, l, 99), nullptr);
        r.c100 = std::strtod(PQgetvalue(res, l, 100), nullptr);
        r.c101 = std::strtod(PQgetvalue(res, l, 101), nullptr);
        r.c102 = std::strtod(PQgetvalue(res, l, 102), nullptr);
        r.c103 = std::strtod(PQgetvalue(res, l, 103), nullptr);
        r.c104 = std::strtod(PQgetvalue(res, l, 104), nullptr);
        r.c105 = QString::fromUtf8(PQgetvalue(res, l, 105), PQgetlength(res, l, 105));
        r.c106 = QString::fromUtf8(PQgetvalue(res, l, 106), PQgetlength(res, l, 106));
        r.c107 = QString::fromUtf8(PQgetvalue(res, l, 107), PQgetlength(res, l, 107));
        r.c108 = QString::fromUtf8(PQgetvalue(res, l, 108), PQgetlength(res, l, 108));
        r.c109 = QString::fromUtf8(PQgetvalue(res, l, 109), PQgetlength(res, l, 109));
        r.c110 = PQgetvalue(res, l, 110)[0] == 't';
        r.c111 = PQgetvalue(res, l, 111)[0] == 't';
        r.c112 = dataHora(PQgetvalue(res, l, 112));
        r.c113 = dataHora(PQgetvalue(res, l, 113));
        // Seventh round, columns 114 to 132.
        r.c114 = std::atoi(PQgetvalue(res, l, 114));
        r.c115 = std::atoi(PQgetvalue(res, l, 115));
        r.c116 = std::atoi(PQgetvalue(res, l, 116));
        r.c117 = std::atoi(PQgetvalue(res, l, 117));
        r.c118 = std::strtod(PQgetvalue(res, l, 118), nullptr);
        r.c119 = std::strtod(PQgetvalue(res, l, 119), nullptr);
        r.c120 = std::strtod(PQgetvalue(res, l, 120), nullptr);
        r.c121 = std::strtod(PQgetvalue(res, l, 121), nullptr);
        r.c122 = std::strtod(PQgetvalue(res, l, 122), nullptr);
        r.c123 = std::strtod(PQgetvalue(res, l, 123), nullptr);
        r.c124 = QString::fromUtf8(PQgetvalue(res, l, 124), PQgetlength(res, l, 124));
        r.c125 = QString::fromUtf8(PQgetvalue(res, l, 125), PQgetlength(res, l, 125));
        r.c126 = QString::fromUtf8(PQgetvalue(res, l, 126), PQgetlength(res, l, 126));
        r.c127 = QString::fromUtf8(PQgetvalue(res, l, 127), PQgetlength(res, l, 127));
        r.c128 = QString::fromUtf8(PQgetvalue(res, l, 128), PQgetlength(res, l, 128));
        r.c129 = PQgetvalue(res, l, 129)[0] == 't';
        r.c130 = PQgetvalue(res, l, 130)[0] == 't';
        r.c131 = dataHora(PQgetvalue(res, l, 131));
        r.c132 = dataHora(PQgetvalue(res, l, 132));
        // Eighth round, columns 133 to 151.
        r.c133 = std::atoi(PQgetvalue(res, l, 133));
        r.c134 = std::atoi(PQgetvalue(res, l, 134));
        r.c135 = std::atoi(PQgetvalue(res, l, 135));
        r.c136 = std::atoi(PQgetvalue(res, l, 136));
        r.c137 = std::strtod(PQgetvalue(res, l, 137), nullptr);
        r.c138 = std::strtod(PQgetvalue(res, l, 138), nullptr);
        r.c139 = std::strtod(PQgetvalue(res, l, 139), nullptr);
        r.c140 = std::strtod(PQgetvalue(res, l, 140), nullptr);
        r.c141 = std::strtod(PQgetvalue(res, l, 141), nullptr);
        r.c142 = std::strtod(PQgetvalue(res, l, 142), nullptr);
        r.c143 = QString::fromUtf8(PQgetvalue(res, l, 143), PQgetlength(res, l, 143));
        r.c144 = QString::fromUtf8(PQgetvalue(res, l, 144), PQgetlength(res, l, 144));
        r.c145 = QString::fromUtf8(PQgetvalue(res, l, 145), PQgetlength(res, l, 145));
        r.c146 = QString::fromUtf8(PQgetvalue(res, l, 146), PQgetlength(res, l, 146));
        r.c147 = QString::fromUtf8(PQgetvalue(res, l, 147), PQgetlength(res, l, 147));
        r.c148 = PQgetvalue(res, l, 148)[0] == 't';
        r.c149 = PQgetvalue(res, l, 149)[0] == 't';
        r.c150 = dataHora(PQgetvalue(res, l, 150));
        r.c151 = dataHora(PQgetvalue(res, l, 151));
        // Ninth round, columns 152 to 170.
        r.c152 = std::atoi(PQgetvalue(res, l, 152));
        r.c153 = std::atoi(PQgetvalue(res, l, 153));
        r.c154 = std::atoi(PQgetvalue(res, l, 154));
        r.c155 = std::atoi(PQgetvalue(res, l, 155));
        r.c156 = std::strtod(PQgetvalue(res, l, 156), nullptr);
        r.c157 = std::strtod(PQgetvalue(res, l, 157), nullptr);
        r.c158 = std::strtod(PQgetvalue(res, l, 158), nullptr);
        r.c159 = std::strtod(PQgetvalue(res, l, 159), nullptr);
        r.c160 = std::strtod(PQgetvalue(res, l, 160), nullptr);
        r.c161 = std::strtod(PQgetvalue(res, l, 161), nullptr);
        r.c162 = QString::fromUtf8(PQgetvalue(res, l, 162), PQgetlength(res, l, 162));
        r.c163 = QString::fromUtf8(PQgetvalue(res, l, 163), PQgetlength(res, l, 163));
        r.c164 = QString::fromUtf8(PQgetvalue(res, l, 164), PQgetlength(res, l, 164));
        r.c165 = QString::fromUtf8(PQgetvalue(res, l, 165), PQgetlength(res, l, 165));
        r.c166 = QString::fromUtf8(PQgetvalue(res, l, 166), PQgetlength(res, l, 166));
        r.c167 = PQgetvalue(res, l, 167)[0] == 't';
        r.c168 = PQgetvalue(res, l, 168)[0] == 't';
        r.c169 = dataHora(PQgetvalue(res, l, 169));
        r.c170 = dataHora(PQgetvalue(res, l, 170));
        // Last round. By its end a row has had 190 conversions, so one iteration makes 1.9 million
        // of them, 500,000 being strings.
        r.c171 = std::atoi(PQgetvalue(res, l, 171));
        r.c172 = std::atoi(PQgetvalue(res, l, 172));
        r.c173 = std::atoi(PQgetvalue(res, l, 173));
        r.c174 = std::atoi(PQgetvalue(res, l, 174));
        r.c175 = std::strtod(PQgetvalue(res, l, 175), nullptr);
        r.c176 = std::strtod(PQgetvalue(res, l, 176), nullptr);
        r.c177 = std::strtod(PQgetvalue(res, l, 177), nullptr);
        r.c178 = std::strtod(PQgetvalue(res, l, 178), nullptr);
        r.c179 = std::strtod(PQgetvalue(res, l, 179), nullptr);
        r.c180 = std::strtod(PQgetvalue(res, l, 180), nullptr);
        r.c181 = QString::fromUtf8(PQgetvalue(res, l, 181), PQgetlength(res, l, 181));
        r.c182 = QString::fromUtf8(PQgetvalue(res, l, 182), PQgetlength(res, l, 182));
        r.c183 = QString::fromUtf8(PQgetvalue(res, l, 183), PQgetlength(res, l, 183));
        r.c184 = QString::fromUtf8(PQgetvalue(res, l, 184), PQgetlength(res, l, 184));
        r.c185 = QString::fromUtf8(PQgetvalue(res, l, 185), PQgetlength(res, l, 185));
        r.c186 = PQgetvalue(res, l, 186)[0] == 't';
        r.c187 = PQgetvalue(res, l, 187)[0] == 't';
        // Last row, i = 10000: 10,000 minutes are 6 days, 22 hours and 40 minutes after the start
        // time.
        r.c188 = dataHora(PQgetvalue(res, l, 188));
        r.c189 = dataHora(PQgetvalue(res, l, 189));
            // Moves the row into the vector, handing over its strings and dates instead of copying
            // them. r isn't read again after this.
            itens.push_back(std::move(r));
        }
        // Frees the result of this iteration. It may come only after the loop, because PQgetvalue
        // returns pointers into res; by now each value has been converted or copied.
        PQclear(res);
        // Same row count as the other benchmark demands, so the two always compare equal work.
        if (itens.size() != 10000)
            state.SkipWithError("linhas erradas");
        // Keeps the filled rows from being optimised away, using the same last column as the other
        // benchmark.
        benchmark::DoNotOptimize(itens.back().c189);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_LibpqLacoSimples)->Unit(benchmark::kMillisecond);

} // namespace

// Written out instead of BENCHMARK_MAIN, because the Qt application object has to exist first, the
// table has to be ready before the timings, and the pool has to let go of the connection at the
// end.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Takes the benchmark flags out of argc and argv, and has to come before the run so that
    // filters and output options apply.
    benchmark::Initialize(&argc, argv);
    // Creates and fills the table now; otherwise the first benchmark to run would do it inside its
    // own call.
    banco();
    benchmark::RunSpecifiedBenchmarks();
    // Releases what the query pool holds for this connection while the connection still exists:
    // the static database is destroyed only after main returns.
    TqvPoolQuery::LiberarConexao(&banco().conexao());
    benchmark::Shutdown();
    return 0;
}
