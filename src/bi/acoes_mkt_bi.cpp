/*
 * Builds the marketing suggestions from customer, product, coupon and restaurant rows, together
 * with the cards and two summary tables that go with them. The Ler functions turn one query row
 * into a struct, and each Sugerir function reduces a vector of them to totals and extremes before
 * writing its texts. Actions go through AcrescentarAcaoMkt, which takes channel, icon, colour and
 * default timing from Catalogo by the action's number. The profile and neighbourhood tables are
 * rebuilt on each call, and their rows are appended by position, so layout and append must change
 * together.
 */
#include "bi/acoes_mkt_bi.h"

#include "plataforma/nucleo/formatador.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
// A missing column reads as 0. Flags compared with 1 further down therefore become false when the
// query lacks them.
double F(const dados::ConjuntoDados& q, const char* campo) {
    const dados::Campo* c = q.FindField(U(campo));
    return c ? c->AsFloat() : 0;
}
QString S(const dados::ConjuntoDados& q, const char* campo) {
    const dados::Campo* c = q.FindField(U(campo));
    return c ? c->AsString().trimmed() : QString();
}
// A missing or null date becomes an invalid QDate, which formats as empty text.
QDate D(const dados::ConjuntoDados& q, const char* campo) {
    const dados::Campo* c = q.FindField(U(campo));
    return c && !c->IsNull() ? c->AsDate() : QDate();
}
QString C(double n, const char* singular, const char* plural) { return FormatarContagem(n, U(singular), U(plural)); }
QString Curto(double x) { return FormatarReaisComSinal(x); }
QString Pct1(double x) { return FormatarPercentual(x, 1); }
QString Curta(const QString& nome) { return NomeCapitalizado(nome, 2); }
QString DiaMes(const QDate& d) { return d.toString(QStringLiteral("dd/MM")); }
constexpr int Verde = 5209390, Escuro = 2367259;

// The position in this table is the ordem that the Sugerir functions pass, for example 3 for
// "risco" and 12 for "bairros". Moving or inserting an entry gives the actions after it the wrong
// channel, icon and colour unless those numbers change too. The last value is the default timing,
// used when the caller gives none.
const TAcaoMktCatalogo Catalogo[NumAcoesMkt] = {
    {"data", "CALENDÁRIO", 8096000, "relogio", 1},
    {"rest_dias", "CALENDÁRIO", 8096000, "talheres", 1},
    {"aniversario", "MENSAGEM", 5209390, "cubo", 1},
    {"risco", "MENSAGEM", 5209390, "alerta", 1},
    {"rest_sumiram", "MENSAGEM", 5209390, "cliente", 1},
    {"novos", "MENSAGEM", 5209390, "pessoa", 1},
    {"vip", "FIDELIDADE", 10439789, "escudocheck", 2},
    {"rest_fieis", "FIDELIDADE", 10439789, "estrela", 2},
    {"encarte", "ENCARTE", 2960803, "cardapio", 1},
    {"ticket", "CAIXA", 12416770, "sacola", 2},
    {"identificar", "CAIXA", 12416770, "recibo", 2},
    {"contato", "CADASTRO", 8285533, "telefone", 2},
    {"bairros", "PANFLETO", 5970114, "impressora", 2},
    {"rest_bairros", "PANFLETO", 5970114, "avancar", 2},
};

// Perfil is the key compared with the text of the query; the other members are only for display.
struct TPerfilFixo {
    const char *Perfil, *Nome, *Icone;
    int Cor;
    const char* Detalhe;
};
// The keys must equal the "perfil" values exactly, accents and case included, or those customers
// are not counted. The order here is the order of the rows in the profile table and of the
// counters in SugerirMktPelosClientes.
const TPerfilFixo Perfis[5] = {
    {"Fiel", "Fiéis", "check", 5209390, "6 visitas ou mais em 90 dias"},
    {"Ocasional", "Ocasionais", "pessoa", 12416770, "compram de vez em quando"},
    {"Novo", "Novos", "adicionar", 8096000, "primeira compra em 30 dias"},
    {"Em risco", "Em risco", "alerta", 23480, "passaram do ritmo de compra"},
    {"Afastado", "Afastados", "relogio", 2960803, "mais de 60 dias sem comprar"},
};
} // namespace

// A number out of range gets the nearest entry, so -1 returns the first one, instead of reading
// outside the array.
const TAcaoMktCatalogo& AcaoMktDoCatalogo(int ordem) { return Catalogo[std::clamp(ordem, 0, NumAcoesMkt - 1)]; }

// Closing and clearing first lets the same dataset be rebuilt on every refresh without piling up
// fields. The order of the fields is the order of the values SugerirMktPelosClientes appends.
void CriarTabelaPerfisMkt(dados::ConjuntoDados& vt) {
    using dados::TipoCampo;
    vt.Close();
    vt.LimparCampos();
    for (const char* n : {"perfil", "nome", "icone"})
        vt.AdicionarCampo(U(n), TipoCampo::Texto, 20);
    vt.AdicionarCampo(QStringLiteral("cor"), TipoCampo::Inteiro32);
    vt.AdicionarCampo(QStringLiteral("detalhe"), TipoCampo::Texto, 60);
    vt.AdicionarCampo(QStringLiteral("clientes"), TipoCampo::Inteiro32);
    vt.AdicionarCampo(QStringLiteral("barra"), TipoCampo::Flutuante);
    vt.AdicionarCampo(QStringLiteral("participacao"), TipoCampo::Flutuante);
    vt.Open();
}

// Same rebuild as the profile table; SugerirMktPelosBairros appends its values in this field
// order.
void CriarTabelaBairrosMkt(dados::ConjuntoDados& vt) {
    using dados::TipoCampo;
    vt.Close();
    vt.LimparCampos();
    vt.AdicionarCampo(QStringLiteral("bairro"), TipoCampo::Texto, 60);
    vt.AdicionarCampo(QStringLiteral("bairro_chip"), TipoCampo::Texto, 30);
    vt.AdicionarCampo(QStringLiteral("clientes"), TipoCampo::Inteiro32);
    vt.AdicionarCampo(QStringLiteral("visitas"), TipoCampo::Inteiro32);
    for (const char* n : {"valor", "barra", "participacao"})
        vt.AdicionarCampo(U(n), TipoCampo::Flutuante);
    vt.Open();
}

// Adds one action row, joining the caller's texts with the fixed part from the catalogue. The
// values go in by position, and ver comes before impacto there although it comes after it in the
// parameters, so check both orders when adding a column.
void AcrescentarAcaoMkt(dados::ConjuntoDados& vt, int ordem, const QString& titulo, const QString& porque,
                        const QString& impacto, const QString& legenda, const QString& ver, int corImpacto,
                        const QString& quando, int corQuando) {
    const TAcaoMktCatalogo& a = AcaoMktDoCatalogo(ordem);
    // An empty quando selects the catalogue's timing for both text and colour; a corQuando passed
    // along with it is ignored.
    const QString q = quando.isEmpty() ? TextoQuando(a.Quando) : quando;
    const int cq = quando.isEmpty() ? CorQuando(a.Quando) : corQuando;
    // Long texts are cut here, for example titles at 120 characters and reasons at 400, so put
    // what matters most at the start.
    vt.AppendRecord({ordem, U(a.Acao), U(a.Canal), a.Cor, U(a.Icone), q, cq, titulo.left(120), porque.left(400),
                     ver.left(60), impacto.left(30), corImpacto, legenda.left(80)});
}

// ---------------------------------------------------------------- readers

TDataMkt LerDataMkt(const dados::ConjuntoDados& q) { return {S(q, "grupo"), F(q, "variacao"), F(q, "diferenca")}; }

// Filled member by member, so the order here is free, unlike the readers that return a braced
// list.
TClienteMkt LerClienteMkt(const dados::ConjuntoDados& q) {
    TClienteMkt c;
    c.Nome = S(q, "nome");
    c.Celular = S(q, "celular");
    c.Perfil = S(q, "perfil");
    c.Bairro = S(q, "bairro");
    c.Visitas90 = F(q, "visitas_90");
    c.VisitasAno = F(q, "visitas_ano");
    c.Valor90 = F(q, "valor_90");
    c.ValorMes = F(q, "valor_mes");
    c.Ritmo = F(q, "ritmo");
    c.DiasSem = F(q, "dias_sem");
    c.DiasAniv = F(q, "dias_aniv");
    c.ProximoAniv = D(q, "proximo_aniv");
    // Only the exact value 1 sets a flag; 0 and a missing column both mean no.
    c.Aniv = F(q, "aniv") == 1;
    c.Vip = F(q, "vip") == 1;
    c.SemCelular = F(q, "sem_celular") == 1;
    return c;
}

// The braces follow the member order of TProdutoMkt, and four neighbouring doubles would swap
// without a compile error.
TProdutoMkt LerProdutoMkt(const dados::ConjuntoDados& q) {
    return {S(q, "descricao"), F(q, "pct"), F(q, "margem"), F(q, "cupons_total"), F(q, "cupons_encarte"),
            F(q, "encarte") == 1};
}

// Carries two kinds of values: the period totals, which SugerirMktPeloTicket reads from the first
// row, and the figures of one value band.
TFaixaMkt LerFaixaMkt(const dados::ConjuntoDados& q) {
    TFaixaMkt f;
    f.Cupons30 = F(q, "cupons_30");
    f.Valor30 = F(q, "valor_30");
    f.CuponsCliente30 = F(q, "cupons_cliente_30");
    f.ValorCliente30 = F(q, "valor_cliente_30");
    f.CuponsAnt = F(q, "cupons_ant");
    f.ValorAnt = F(q, "valor_ant");
    f.Alvo = F(q, "alvo");
    f.Cupons = F(q, "cupons");
    f.Ticket = F(q, "ticket");
    f.Pct = F(q, "pct");
    f.De = F(q, "de");
    f.Perto = F(q, "perto") == 1;
    return f;
}

TRestDiaMkt LerRestDiaMkt(const dados::ConjuntoDados& q) {
    return {int(F(q, "ordem")), F(q, "valor_dia"), F(q, "media_dia"), F(q, "variacao"), F(q, "fraco") == 1};
}

// The braces follow the member order of TRestClienteMkt; the last two are independent flags.
TRestClienteMkt LerRestClienteMkt(const dados::ConjuntoDados& q) {
    return {S(q, "nome"), S(q, "celular"), F(q, "pedidos_30"), F(q, "valor_30"), F(q, "valor_mes"), F(q, "sumiu") == 1,
            F(q, "fiel") == 1};
}

TRestBairroMkt LerRestBairroMkt(const dados::ConjuntoDados& q) {
    return {S(q, "bairro"), F(q, "pedidos"), F(q, "participacao")};
}

// ---------------------------------------------------------------- rules

QString SugerirMktPelaData(const QDate& d2, const TDataComemorativa& atual, const TDataComemorativa& anterior,
                           const QVector<TDataMkt>& grupos, dados::ConjuntoDados& vt) {
    // The year comes from the previous occurrence of the date, the one the sales were measured in,
    // not from d2.
    const int ano = anterior.Dia.year();
    const QString coluna = U("Semana %1 (R$)").arg(ano);
    double soma = 0;
    QStringList textos;
    for (const TDataMkt& g : grupos) {
        // The impact adds up all the groups, while the sentence names only the first four
        // received.
        soma += g.Diferenca;
        if (textos.size() < 4)
            textos << Minusculo(g.Grupo) + U(" +") + PercentualInteiro(g.Variacao);
    }
    // The caption is still returned, since the grid column needs it even when nothing is
    // suggested.
    if (grupos.isEmpty())
        return coluna;
    // Whole days from d2 to the coming date: 0 reads "É hoje", 1 "Amanhã" and 12 "Faltam 12 dias".
    const qint64 dias = d2.daysTo(atual.Dia);
    const QString quando = dias == 0 ? U("É hoje") : dias == 1 ? U("Amanhã") : U("Faltam %1 dias").arg(dias);
    // Up to 14 days takes the colour of level 0, 15 to 30 that of level 1, and more than 30 that
    // of level 2.
    const int cor = dias <= 14 ? CorQuando(0) : dias > 30 ? CorQuando(2) : CorQuando(1);
    // In the reason, the list of groups is inserted by the last arg call, so percent signs inside
    // it are not searched for markers. The timing is passed explicitly because it depends on the
    // date and not on the catalogue.
    AcrescentarAcaoMkt(vt, 0, U("Preparar a campanha %1 (%2)").arg(atual.Nome, DiaMes(atual.Dia)),
                       U("Na semana %1 de %2, venderam acima da média das 8 semanas antes: %3.")
                           .arg(atual.Nome)
                           .arg(ano)
                           .arg(JuntarNomes(textos)),
                       U("+ ") + Curto(soma), U("a mais na semana de %1").arg(ano), U("Grupos que subiram na semana de %1").arg(ano),
                       Verde, quando, cor);
    return coluna;
}

// Collects everything in a single pass over the customers, then writes three cards, the profile
// table and up to five actions. The groups overlap: one customer may have a birthday, be a VIP and
// lack a mobile number, and then counts in each of them.
TCardsClientesMkt SugerirMktPelosClientes(const QDate& d2, const QVector<TClienteMkt>& clientes,
                                          dados::ConjuntoDados& vt, dados::ConjuntoDados& vtPerfis) {
    // Counter i belongs to Perfis[i].
    int perfis[5] = {};
    int ativos = 0, ativosCel = 0;
    double valorAtivos = 0;
    int anivs = 0, anivsCel = 0;
    // The pointers refer to elements of clientes, so the vector must not change before the texts
    // are written.
    const TClienteMkt *maisPerto = nullptr, *maiorAniv = nullptr;
    int risco = 0, riscoCel = 0;
    double riscoValor = 0, ritmoMin = 0, ritmoMax = 0, semMin = 0, semMax = 0;
    const TClienteMkt* maiorRisco = nullptr;
    int novos = 0, novosCel = 0, voltaram = 0;
    double novosValor = 0;
    int vips = 0, vipsCel = 0;
    double vipValor = 0;
    QStringList vipNomes;
    int semCel = 0, semCelFieis = 0;
    double semCelValor = 0;
    for (const TClienteMkt& c : clientes) {
        // Adding this bool to a counter adds 1 or 0, which is how the "Cel" totals below are kept.
        const bool tem = !c.Celular.trimmed().isEmpty();
        for (int i = 0; i < 5; ++i)
            if (c.Perfil == U(Perfis[i].Perfil))
                ++perfis[i];
        // Active means at least one visit in the 90 days; only these customers enter the base for
        // the mobile share and the VIP share.
        if (c.Visitas90 > 0) {
            ++ativos;
            ativosCel += tem;
            valorAtivos += c.Valor90;
        }
        if (c.Aniv) {
            ++anivs;
            anivsCel += tem;
            // The first birthday customer always sets maisPerto, so it is valid whenever anivs is
            // above 0. maiorAniv needs a positive monthly value and may stay null.
            if (!maisPerto || c.DiasAniv < maisPerto->DiasAniv)
                maisPerto = &c;
            if (c.ValorMes > 0 && (!maiorAniv || c.ValorMes > maiorAniv->ValorMes))
                maiorAniv = &c;
        }
        if (c.Perfil == U("Em risco")) {
            // The first customer at risk seeds the ranges. Starting from 0 would leave both
            // minimums at 0: rhythms of 7, 12 and 9 must read 7 to 12.
            if (risco == 0) {
                ritmoMin = ritmoMax = c.Ritmo;
                semMin = semMax = c.DiasSem;
            }
            ++risco;
            riscoCel += tem;
            riscoValor += c.ValorMes;
            ritmoMin = std::min(ritmoMin, c.Ritmo);
            ritmoMax = std::max(ritmoMax, c.Ritmo);
            semMin = std::min(semMin, c.DiasSem);
            semMax = std::max(semMax, c.DiasSem);
            // The first one is accepted whatever its value, so maiorRisco is set whenever risco is
            // above 0.
            if (!maiorRisco || c.ValorMes > maiorRisco->ValorMes)
                maiorRisco = &c;
        }
        if (c.Perfil == U("Novo")) {
            ++novos;
            novosCel += tem;
            // A new customer with more than one visit in the year has come back after the first
            // purchase.
            voltaram += c.VisitasAno > 1;
            novosValor += c.Valor90;
        }
        if (c.Vip) {
            ++vips;
            vipsCel += tem;
            vipValor += c.Valor90;
            // Takes the first three in the order received; nothing here sorts them.
            if (vipNomes.size() < 3)
                vipNomes << Curta(c.Nome);
        }
        // This relies on the flag from the query and not on the Celular text tested above, so the
        // badge and the percentage of the mobile card come from two different sources.
        if (c.SemCelular) {
            ++semCel;
            semCelValor += c.ValorMes;
            semCelFieis += c.Perfil == U("Fiel");
        }
    }

    TCardsClientesMkt k;
    k.Ativos.Rotulo = U("CLIENTES ATIVOS");
    k.Ativos.Valor = FormatarInteiro(ativos);
    k.Ativos.TemBadge = true;
    k.Ativos.Badge = novos == 0 ? TBadgeBI{U("nenhum novo"), TCorBI::TextoMuted}
                                : TBadgeBI{U("+") + C(novos, "novo", "novos"), TCorBI::Sucesso};
    k.Ativos.Sub = U("em 90 dias");
    k.Aniversario.Rotulo = U("ANIVERSARIANTES");
    k.Aniversario.Valor = FormatarInteiro(anivs);
    k.Aniversario.TemBadge = true;
    k.Aniversario.Badge = {FormatarInteiro(anivsCel) + U(" com celular"), TCorBI::TextoMuted};
    k.Aniversario.Sub = U("até ") + DiaMes(d2.addDays(30));
    k.Celular.Rotulo = U("COM CELULAR");
    // The cast avoids an integer division: 30 of 40 gives 75, not 0. Without active customers a
    // dash replaces the share.
    k.Celular.Valor = ativos == 0 ? U("—") : Pct1(double(ativosCel) / ativos * 100);
    k.Celular.TemBadge = true;
    k.Celular.Badge = {FormatarInteiro(semCel) + U(" sem"), semCel >= 1 ? TCorBI::Alerta : TCorBI::TextoMuted};
    k.Celular.Sub = U("dos clientes ativos");

    // The base is the sum of the five counters and not the number of rows, so the shares add up to
    // 100 even if some customer has another profile.
    int soma = 0;
    for (int n : perfis)
        soma += n;
    CriarTabelaPerfisMkt(vtPerfis);
    for (int i = 0; i < 5; ++i) {
        // 5 customers out of 20 give 25. The same number fills both the bar and the share column,
        // and an empty base gives 0.
        const double parte = soma >= 1 ? double(perfis[i]) / soma * 100 : 0;
        vtPerfis.AppendRecord({U(Perfis[i].Perfil), U(Perfis[i].Nome), U(Perfis[i].Icone), Perfis[i].Cor,
                               U(Perfis[i].Detalhe), perfis[i], parte, parte});
    }
    // Appending leaves the cursor on the last row; this returns it to the first.
    vtPerfis.First();
    k.InfoPerfis = C(soma, "cliente", "clientes") + U(" em 12 meses");

    if (anivs > 0) {
        QString porque = U("O primeiro é %1, em %2").arg(Curta(maisPerto->Nome), DiaMes(maisPerto->ProximoAniv));
        // The comparison uses the shortened names, as they appear in the text, so one sentence
        // does not show the same name twice. When nobody has a monthly value, nothing is said
        // about purchases.
        if (maiorAniv && Curta(maiorAniv->Nome) != Curta(maisPerto->Nome))
            porque += U("; quem mais compra entre eles é %1 (%2), %3 por mês")
                          .arg(Curta(maiorAniv->Nome), DiaMes(maiorAniv->ProximoAniv), Curto(maiorAniv->ValorMes));
        else if (maiorAniv)
            porque += U(", e compra %1 por mês").arg(Curto(maiorAniv->ValorMes));
        porque += U(". ") + PrimeiraMaiuscula(FraseCelulares(anivsCel, anivs)) + U(".");
        // The timing follows the nearest birthday and replaces the catalogue's default.
        const int faixa = FaixaPorQuantidade(maisPerto->DiasAniv);
        AcrescentarAcaoMkt(vt, 2,
                           U("Parabenizar %1 até %2")
                               .arg(C(anivs, "aniversariante", "aniversariantes"), DiaMes(d2.addDays(30))),
                           porque, U("%1 de %2").arg(anivsCel).arg(anivs), U("têm celular para a mensagem"),
                           U("Aniversariantes dos próximos 30 dias"), Escuro, TextoQuando(faixa), CorQuando(faixa));
    }
    // One customer gets a sentence of their own, since a range from a value to itself would read
    // badly. With more, the ranges come first and the one with the highest monthly value is the
    // example.
    if (risco > 0) {
        QString porque =
            risco == 1
                ? U("%1 vinha a cada %2 e está há %3 dias sem comprar")
                      .arg(Curta(maiorRisco->Nome), FormatarDias(maiorRisco->Ritmo), FormatarInteiro(maiorRisco->DiasSem))
                : U("Vinham a cada %1 a %2 e estão há %3 a %4 dias sem comprar; %5 vinha a cada %6 e não volta há %7 dias")
                      .arg(FormatFloat(QStringLiteral("0.#"), ritmoMin), FormatarDias(ritmoMax), FormatarInteiro(semMin),
                           FormatarInteiro(semMax), Curta(maiorRisco->Nome), FormatarDias(maiorRisco->Ritmo),
                           FormatarInteiro(maiorRisco->DiasSem));
        porque += U(". ") + PrimeiraMaiuscula(FraseCelulares(riscoCel, risco)) + U(".");
        AcrescentarAcaoMkt(vt, 3,
                           U("Chamar de volta ") + C(risco, "cliente que passou do ritmo", "clientes que passaram do ritmo"),
                           porque, Curto(riscoValor), U("por mês que eles compravam"),
                           U("Clientes fora do ritmo de compra"), Verde);
    }
    if (novos > 0) {
        // Empty parts are left out. With 5 new customers and 2 back, the text lists 2 and 3; as
        // voltaram cannot exceed novos, at least one part remains.
        QStringList partes;
        if (voltaram > 0)
            partes << C(voltaram, "já voltou", "já voltaram");
        if (novos - voltaram > 0)
            partes << C(novos - voltaram, "comprou uma vez só", "compraram uma vez só");
        const QString porque = (novos == 1 ? U("Fez") : U("Fizeram")) + U(" a primeira compra nos últimos 30 dias: ") +
                               JuntarNomes(partes) + U(". ") + PrimeiraMaiuscula(FraseCelulares(novosCel, novos)) +
                               U(".");
        AcrescentarAcaoMkt(vt, 5,
                           novos == 1 ? U("Dar as boas-vindas ao cliente novo")
                                      : U("Dar as boas-vindas aos %1 clientes novos").arg(novos),
                           porque, Curto(novosValor), U("desde a primeira compra"), U("Clientes da primeira compra"),
                           Verde);
    }
    // The second condition protects the division below: 3000 from VIPs out of 12000 gives 25%.
    if (vips > 0 && valorAtivos > 0) {
        const double parte = vipValor / valorAtivos * 100;
        AcrescentarAcaoMkt(
            vt, 6,
            vips == 1 ? U("Cuidar do cliente que mais compra") : U("Cuidar dos %1 clientes que mais compram").arg(vips),
            U("Compraram %1 nos 90 dias, %2 do que os clientes identificados compraram. %3 %4; %5.")
                .arg(FormatarReaisCurto(vipValor), PercentualInteiro(parte), JuntarNomes(vipNomes),
                     vipNomes.size() == 1 ? U("lidera") : U("lideram"), FraseCelulares(vipsCel, vips)),
            PercentualInteiro(parte), U("da venda dos clientes identificados"),
            U("Os %1 que mais compraram em 90 dias").arg(vips), Escuro);
    }
    // The impact is what these customers buy per month, not a gain that the action promises.
    if (semCel > 0) {
        QString porque = U("Compraram nos últimos 90 dias e não têm celular no cadastro");
        if (semCelFieis > 0)
            porque += U(" (") + C(semCelFieis, "é fiel", "são fiéis") + U(")");
        porque += U(": ficam de fora do aniversário, da chamada de volta e das ofertas por mensagem.");
        AcrescentarAcaoMkt(vt, 11, U("Completar o celular de ") + C(semCel, "cliente ativo", "clientes ativos"), porque,
                           Curto(semCelValor), U("por mês que eles compram"), U("Clientes ativos sem celular"), Escuro);
    }
    return k;
}

// Suggests the products flagged for the flyer and returns the caption of the period, with or
// without an action.
QString SugerirMktPelosProdutos(const QVector<TProdutoMkt>& produtos, dados::ConjuntoDados& vt) {
    // Both coupon totals are read from the first row, so the query must carry them there even if
    // that product is not flagged.
    const double total = produtos.isEmpty() ? 0 : produtos[0].CuponsTotal;
    const double encarte = produtos.isEmpty() ? 0 : produtos[0].CuponsEncarte;
    int n = 0;
    QStringList nomes, pcts, margens;
    for (const TProdutoMkt& p : produtos) {
        if (!p.Encarte)
            continue;
        ++n;
        // n counts all the flagged products, but at most three are named. The three lists grow
        // together, so their positions match in the sentence.
        if (nomes.size() < 3) {
            nomes << p.Descricao;
            pcts << PercentualInteiro(p.Pct);
            margens << PercentualInteiro(p.Margem);
        }
    }
    // The share divides the coupons that contain a flyer product by all coupons: 300 of 1200 gives
    // 25%. It is not the sum of the products' own shares, which would count a coupon with two of
    // them twice.
    if (n >= 1 && total > 0)
        AcrescentarAcaoMkt(vt, 8,
                           n == 1 ? U("Pôr no encarte o produto que traz gente")
                                  : U("Pôr no encarte os %1 produtos que trazem gente").arg(n),
                           U("%1 %2 em %3 dos cupons dos 30 dias, com margem de %4: dá para baixar o preço no anúncio "
                             "sem vender no prejuízo.")
                               .arg(JuntarNomes(nomes), nomes.size() == 1 ? U("aparece") : U("aparecem"),
                                    JuntarNomes(pcts), JuntarNomes(margens)),
                           PercentualInteiro(encarte / total * 100),
                           n == 1 ? U("dos cupons levam ele") : U("dos cupons levam um dos %1").arg(n),
                           U("Os produtos que mais aparecem nos cupons"), Escuro);
    // With no coupons the caption is just the period, without a count of zero.
    return total == 0 ? U("30 dias") : U("30 dias · ") + FormatarInteiro(total) + U(" cupons");
}

// Compares the average ticket with the previous period and with identified customers, fills two
// cards and may add two actions: a gift from a target value, and asking for the customer's
// document at the till.
TCardsTicketMkt SugerirMktPeloTicket(const QVector<TFaixaMkt>& faixas, dados::ConjuntoDados& vt) {
    // The totals sit on the first row; an empty list uses a default-built row instead.
    const TFaixaMkt t = faixas.isEmpty() ? TFaixaMkt{} : faixas[0];
    const TFaixaMkt* perto = nullptr;
    // If several bands are flagged, the first one wins.
    for (const TFaixaMkt& f : faixas)
        if (f.Perto) {
            perto = &f;
            break;
        }
    // A zero divisor gives 0, and the tests below treat a 0 average as missing data.
    auto div = [](double a, double b) { return b != 0 ? a / b : 0; };
    // The average without a customer is found by subtraction: with 1000 reais in 20 coupons, 600
    // of them in 10 identified ones, it is 400 / 10 = 40 against 60, a ratio of 1.5.
    const double ticket = div(t.Valor30, t.Cupons30), parteCliente = div(t.CuponsCliente30, t.Cupons30) * 100,
                 anterior = div(t.ValorAnt, t.CuponsAnt), comCliente = div(t.ValorCliente30, t.CuponsCliente30),
                 semCliente = div(t.Valor30 - t.ValorCliente30, t.Cupons30 - t.CuponsCliente30);
    TCardsTicketMkt k;
    k.Ticket.Rotulo = U("TICKET MÉDIO");
    k.Ticket.Sub = U("vs 30 dias antes");
    k.Ticket.TemBadge = true;
    k.Cupons.Rotulo = U("CUPONS COM CLIENTE");
    k.Cupons.Sub = U("em 30 dias");
    k.Cupons.TemBadge = true;
    if (t.Cupons30 == 0) {
        k.Ticket.Valor = U("—");
        k.Ticket.Badge = {U("—"), TCorBI::TextoMuted};
        k.Cupons.Valor = U("—");
    } else {
        k.Ticket.Valor = FormatarReais(ticket);
        k.Ticket.Badge = TMolduraBI::MostrarVariacao(ticket, anterior, 0);
        k.Cupons.Valor = Pct1(parteCliente);
    }
    // Both averages must be positive, or the ratio would divide by zero or compare against
    // nothing. Identified customers spending the same or less keep the neutral colour.
    k.Cupons.Badge = comCliente > 0 && semCliente > 0
                         ? TBadgeBI{U("ticket ") + FormatarVezes(comCliente / semCliente),
                                    comCliente > semCliente ? TCorBI::Sucesso : TCorBI::TextoMuted}
                         : TBadgeBI{U("—"), TCorBI::TextoMuted};

    // Rounded for the texts only; the estimate below uses the exact target.
    const int alvo = int(std::lround(t.Alvo));
    // The band must have coupons and an average below the target, which keeps the gain positive.
    // For 100 coupons averaging 45 and a target of 50, one in five reaching it gives 100 * 0.2 * 5
    // = 100. In the reason, the first arg call fills markers 1 to 4 and the next two fill 5 and 6.
    if (perto && perto->Cupons > 0 && perto->Ticket < t.Alvo)
        AcrescentarAcaoMkt(vt, 9, U("Brinde nas compras a partir de R$ %1").arg(alvo),
                           U("O cupom médio dos 30 dias foi %1, e %2 (%3) %4 entre R$ %5 e R$ %6 — a um item do valor.")
                               .arg(FormatarReais(ticket), C(perto->Cupons, "cupom", "cupons"), Pct1(perto->Pct),
                                    perto->Cupons == 1 ? U("parou") : U("pararam"))
                               .arg(int(std::lround(perto->De)))
                               .arg(alvo),
                           U("+ ") + Curto(perto->Cupons * 0.2 * (t.Alvo - perto->Ticket)),
                           U("por mês se 1 em 5 deles chegar a R$ %1").arg(alvo),
                           U("Os cupons dos 30 dias por faixa de valor"), Verde);
    // Strictly below half: at exactly 50% nothing is suggested, and neither without coupons.
    if (t.Cupons30 > 0 && parteCliente < 50) {
        QString porque;
        // The comparison of averages is left out when one side has no data; the rest of the reason
        // does not depend on it.
        if (comCliente > 0 && semCliente > 0)
            porque = U("Quem se identifica gasta %1 por cupom; o cupom sem cliente fica em %2 (%3). ")
                         .arg(FormatarReais(comCliente), FormatarReais(semCliente), FormatarVezes(comCliente / semCliente));
        porque += U("Sem o cliente no cupom não há aniversário, ritmo de compra nem como chamar de volta.");
        AcrescentarAcaoMkt(vt, 10, U("Pedir o CPF no caixa: só %1 dos cupons têm cliente").arg(PercentualInteiro(parteCliente)),
                           porque, Pct1(parteCliente), U("dos cupons com o cliente identificado"),
                           U("Os cupons dos 30 dias por faixa de valor"), Escuro);
    }
    return k;
}

// Groups the customers by neighbourhood, writes the table ordered by value and suggests where to
// hand out the flyer.
void SugerirMktPelosBairros(const QVector<TClienteMkt>& clientes, dados::ConjuntoDados& vt,
                            dados::ConjuntoDados& vtBairros) {
    struct TBairroMkt {
        QString Nome;
        int Clientes = 0, Visitas = 0;
        double Valor = 0;
    };
    QVector<TBairroMkt> bairros;
    // Maps a name to its index in bairros. An index survives the vector growing, which a pointer
    // would not. The sort below makes the indexes stale, so the map must not be used after it.
    QHash<QString, int> posicao;
    double total = 0;
    for (const TClienteMkt& c : clientes) {
        if (c.Visitas90 <= 0)
            continue;
        // Names are joined only when equal after trimming; a different case or spelling makes a
        // separate neighbourhood.
        const QString nome = c.Bairro.trimmed();
        auto it = posicao.find(nome);
        if (it == posicao.end()) {
            it = posicao.insert(nome, int(bairros.size()));
            bairros.push_back({nome});
        }
        // Taken after the insertion above, since push_back can move the elements and leave an
        // earlier reference dangling.
        TBairroMkt& b = bairros[*it];
        ++b.Clientes;
        b.Visitas += int(std::lround(c.Visitas90));
        b.Valor += c.Valor90;
        total += c.Valor90;
    }
    // equal values keep their first appearance, so the names repeat
    std::stable_sort(bairros.begin(), bairros.end(),
                     [](const TBairroMkt& a, const TBairroMkt& b) { return a.Valor > b.Valor; });
    // The bar is relative to the largest neighbourhood and the share to the total: values of 300
    // and 100 give bars of 100 and 33 but shares of 75 and 25.
    const double maior = bairros.isEmpty() ? 0 : bairros[0].Valor;
    CriarTabelaBairrosMkt(vtBairros);
    for (const TBairroMkt& b : bairros) {
        // Up to 23 characters stay whole; longer names keep the first 22, trimmed, plus the
        // ellipsis.
        const QString chip = b.Nome.size() < 24 ? b.Nome : b.Nome.left(22).trimmed() + U("…");
        vtBairros.AppendRecord({b.Nome.left(60), chip, b.Clientes, b.Visitas, b.Valor,
                                maior > 0 ? b.Valor / maior * 100 : 0.0, total > 0 ? b.Valor / total * 100 : 0.0});
    }
    vtBairros.First();
    // Customers without a neighbourhood remain in the table and in the total, but they are not a
    // place to hand out flyers, so they are neither named nor counted. The percentages in the
    // action still include them in the base.
    int nomeados = 0;
    QStringList nomes;
    double soma3 = 0, primeiro = 0;
    for (const TBairroMkt& b : bairros) {
        if (b.Nome == QLatin1String("SEM BAIRRO"))
            continue;
        ++nomeados;
        // The vector is already sorted, so the first three named are the three with the highest
        // value, and the first one is primeiro.
        if (nomes.size() < 3) {
            if (nomes.isEmpty())
                primeiro = b.Valor;
            nomes << NomeCapitalizado(b.Nome, 0);
            soma3 += b.Valor;
        }
    }
    // With a single named neighbourhood there is no choice to suggest. Two are enough, and then
    // nomes holds just those two.
    if (nomeados >= 2 && total > 0)
        AcrescentarAcaoMkt(vt, 12, U("Distribuir o encarte em ") + JuntarNomes(nomes),
                           U("Entre os clientes identificados dos 90 dias, %1 do valor vem desses bairros (%2 sozinho: "
                             "%3); são %4 ao todo.")
                               .arg(PercentualInteiro(soma3 / total * 100), nomes[0],
                                    PercentualInteiro(primeiro / total * 100), C(nomeados, "bairro", "bairros")),
                           PercentualInteiro(soma3 / total * 100), U("do valor dos clientes identificados"),
                           U("Os bairros de quem comprou em 90 dias"), Escuro);
}

// Holds four independent rules on the restaurant: the weakest weekday, customers who stopped
// ordering, loyal customers and delivery neighbourhoods. Any of the three vectors may be empty,
// which just leaves out its actions.
void SugerirMktPeloRestaurante(const QVector<TRestDiaMkt>& dias, const QVector<TRestClienteMkt>& clientes,
                               const QVector<TRestBairroMkt>& bairros, dados::ConjuntoDados& vt) {
    static const char* const Nomes[] = {"segunda", "terça", "quarta", "quinta", "sexta", "sábado", "domingo"};
    // Days count from 1, Monday, to 7; another number gives an empty name instead of reading
    // outside the array.
    auto nomeDia = [](int ordem) { return ordem >= 1 && ordem <= 7 ? U(Nomes[ordem - 1]) : QString(); };
    // Only flagged days compete, and the lowest variation wins; a tie keeps the first.
    const TRestDiaMkt* fraco = nullptr;
    for (const TRestDiaMkt& d : dias)
        if (d.Fraco && (!fraco || d.Variacao < fraco->Variacao))
            fraco = &d;
    if (fraco) {
        QStringList outros;
        // Compares addresses and not values, so another weak day with the same variation is still
        // listed.
        for (const TRestDiaMkt& d : dias)
            if (d.Fraco && &d != fraco)
                outros << nomeDia(d.Ordem);
        const QString dia = nomeDia(fraco->Ordem);
        // The variation of a weak day is negative, and the sentence already says "abaixo", so the
        // sign is removed.
        QString porque = U("Nas últimas 8 semanas ") + DiaDaSemanaComArtigo(fraco->Ordem) + U(" faturou ") +
                         FormatarReais(fraco->ValorDia) + U(" por dia aberto, ") +
                         PercentualInteiro(std::fabs(fraco->Variacao)) + U(" abaixo da média (") +
                         FormatarReais(fraco->MediaDia) + U(")");
        if (!outros.isEmpty())
            porque += U("; ") + JuntarNomes(outros) + (outros.size() == 1 ? U(" também fica") : U(" também ficam")) +
                      U(" 25% ou mais abaixo");
        porque += U(". Um prato do dia ou um combo nesse dia, avisado aos clientes do delivery, ocupa a cozinha.");
        // The impact is the gap for one open day: an average of 1000 against 700 gives 300.
        AcrescentarAcaoMkt(vt, 1, U("Promoção de ") + dia + U(" no restaurante"), porque,
                           Curto(fraco->MediaDia - fraco->ValorDia), U("por ") + dia + U(" abaixo da média"),
                           U("Os dias da semana, 8 semanas"), Escuro);
    }

    // The two flags are tested separately, so nothing here stops a row from counting in both
    // groups.
    int sumiram = 0, sumiramFone = 0, fieis = 0;
    double sumiramValor = 0, fieisValor = 0;
    const TRestClienteMkt* topo = nullptr;
    for (const TRestClienteMkt& c : clientes) {
        if (c.Sumiu) {
            ++sumiram;
            sumiramFone += !c.Celular.trimmed().isEmpty();
            sumiramValor += c.ValorMes;
        }
        if (c.Fiel) {
            ++fieis;
            fieisValor += c.Valor30;
            // The first loyal customer is always taken, so topo is set whenever fieis is above 0
            // and the text below can use its name.
            if (!topo || c.Pedidos30 > topo->Pedidos30)
                topo = &c;
        }
    }
    if (sumiram > 0)
        AcrescentarAcaoMkt(vt, 4, U("Chamar de volta ") + C(sumiram, "cliente do restaurante", "clientes do restaurante"),
                           U("Pediam 3 vezes ou mais nos 90 dias antes e não pediram nos últimos 30; ") +
                               FraseCelulares(sumiramFone, sumiram) +
                               U(". Uma mensagem com um cupom de volta custa menos que um cliente novo."),
                           Curto(sumiramValor), U("por mês que eles pediam"), U("Os clientes que pararam de pedir"), Verde);
    if (fieis > 0)
        AcrescentarAcaoMkt(vt, 7,
                           U("Fidelidade para ") +
                               C(fieis, "cliente que pede toda semana", "clientes que pedem toda semana"),
                           U("Fizeram 4 pedidos ou mais nos últimos 30 dias; ") + Curta(topo->Nome) + U(" fez ") +
                               FormatarInteiro(topo->Pedidos30) +
                               U(". Um selo a cada 10 pedidos (ou a entrega grátis) segura quem já vem."),
                           Curto(fieisValor), U("por mês desses clientes"), U("Os clientes que mais pedem"), Escuro);

    // The deliveries of all rows are added, including those without a neighbourhood, because the
    // sentence quotes the overall count. Names and shares come only from the first three named
    // rows, in the order received, as nothing is sorted here.
    double entregas = 0, parte = 0;
    QStringList nomes;
    for (const TRestBairroMkt& b : bairros) {
        entregas += b.Pedidos;
        if (nomes.size() < 3 && b.Bairro.compare(U("Sem Bairro"), Qt::CaseInsensitive) != 0) {
            nomes << b.Bairro;
            parte += b.Participacao;
        }
    }
    // Three names are required because the caption says "3 bairros", and fewer than 30 deliveries
    // do not lead to a suggestion.
    if (nomes.size() == 3 && entregas >= 30)
        AcrescentarAcaoMkt(vt, 13, U("Panfleto do delivery em ") + JuntarNomes(nomes),
                           JuntarNomes(nomes) + U(" fazem ") + PercentualInteiro(parte) + U(" das ") +
                               FormatarInteiro(entregas) +
                               U(" entregas dos 90 dias. Panfleto no pedido e anúncio nesses bairros reforçam onde o "
                                 "delivery já pega; os vizinhos deles são o próximo passo."),
                           PercentualInteiro(parte), U("das entregas em 3 bairros"),
                           U("As entregas por bairro, 90 dias"), Escuro);
}

} // namespace mesalto::bi
