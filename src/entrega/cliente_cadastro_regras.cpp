/*
 * Turns the registration switches into the set of marked fields and into the check made before
 * saving, and answers the questions about a customer that need the database.
 * LerConfigCadastroCliente comes first, as its result feeds CamposMarcadosCliente and
 * ValidarCamposCliente. The Servidor flag chooses between the two sets of rules and must be the
 * same in all calls for one form. Nothing is remembered between calls; the connection and its
 * transaction belong to the caller.
 */
#include "entrega/cliente_cadastro_regras.h"

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/documentos.h"

#include <QRegularExpression>

namespace mesalto::entrega {

namespace {
// Text made only of spaces counts as empty.
bool branco(const QString& s) { return s.trimmed().isEmpty(); }

// Eight digits, with or without the dash after the fifth.
bool CepCompleto(const QString& Cep) {
    // Spaces around the text are ignored: "12345678" and "12345-678" pass, "1234-5678" does not.
    static const QRegularExpression re(QStringLiteral("^\\d{5}-?\\d{3}$"));
    return re.match(Cep.trimmed()).hasMatch();
}

// The backslash must be doubled first; done last, it would also double those just added, and "%"
// would become a wildcard again. "5_%" turns into "5\_\%".
QString escaparLike(QString s) {
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return s;
}
} // namespace

TConfigCadastroCliente LerConfigCadastroCliente(bd::Conexao& c, bool Servidor) {
    TConfigCadastroCliente cfg;
    // Each value is a subquery with its own coalesce, so there is one row to read even when a
    // table is empty. Both tables are named for either connection, so both must exist there.
    const auto r = c.executar(QStringLiteral(
        "select coalesce((select pdvdatanascimentoclienteobrigatoria from configuracao order by codconfiguracao limit 1), false), "
        "coalesce((select pdvtelefoneclienteobrigatorio from configuracao order by codconfiguracao limit 1), false), "
        "coalesce((select pdvexibecodfichacliente from configuracao order by codconfiguracao limit 1), false), "
        "coalesce((select pdv_cadastrocliente_campos_facultativo from configuracao2 limit 1), false), "
        "coalesce((select pdvexibecodfichacliente from configuracao2 limit 1), false)"));
    cfg.NascimentoObrigatorio = r.valor(0, 0).toBool();
    cfg.TelefoneObrigatorio = r.valor(0, 1).toBool();
    if (Servidor) {
        cfg.ExibeCodFicha = r.valor(0, 2).toBool();
    } else {
        cfg.CamposFacultativos = r.valor(0, 3).toBool();
        cfg.ExibeCodFicha = r.valor(0, 4).toBool();
    }
    return cfg;
}

const QStringList& UFsCadastroCliente() {
    // The blank first entry lets a form show no state.
    static const QStringList ufs = {
        QString(), "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "EX", "GO", "MA", "MG", "MS", "MT",
        "PA",      "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return ufs;
}

QSet<QString> CamposMarcadosCliente(const TConfigCadastroCliente& Cfg, bool Servidor) {
    QSet<QString> m{QStringLiteral("razaosocialnome"), QStringLiteral("codcidade"), QStringLiteral("codcliente"),
                    QStringLiteral("codigoficha")};
    // The server case returns before CamposFacultativos is looked at; there, birth date and phone
    // are marked only by their switches.
    if (Servidor) {
        if (Cfg.NascimentoObrigatorio)
            m << QStringLiteral("nascimento");
        if (Cfg.TelefoneObrigatorio)
            m << QStringLiteral("telefone");
        return m;
    }
    if (Cfg.CamposFacultativos)
        return m;
    for (const char* c : {"nascimento", "telefone", "cnpjcpf", "inscricaoestadualrg", "logradouro", "numero", "bairro", "cep"})
        m << QString::fromLatin1(c);
    return m;
}

QString ValidarCamposCliente(const TConfigCadastroCliente& Cfg, bool Servidor, const TCamposObrigatoriosCliente& c) {
    // The optional mode is settled first, with its own message naming the single field it needs.
    if (!Servidor && Cfg.CamposFacultativos)
        return branco(c.Nome) ? QStringLiteral("Cadastro Incompleto, Informe o Campo Razão Social / Nome") : QString();
    // One failure is enough, and all share one message. With everything else filled in, a Cep of
    // "1234-567" still refuses the record, as does a city code of 0.
    const bool falta = branco(c.Nome) || branco(c.Logradouro) || branco(c.Numero) || branco(c.Bairro) ||
                       c.CodCidade <= 0 || !CepCompleto(c.Cep) ||
                       (Cfg.NascimentoObrigatorio && !c.Nascimento.isValid()) ||
                       (Cfg.TelefoneObrigatorio && branco(c.Telefone));
    return falta ? QString::fromUtf8(MensagemCadastroIncompleto) : QString();
}

int ClienteComDocumento(bd::Conexao& c, int CodCliente, const QString& Documento, bool Servidor) {
    // Customers without a document must not count as duplicates of one another.
    if (branco(Documento))
        return 0;
    const QString formatado = FormatarCPFCNPJ(Documento);
    bd::Resultado r;
    // The customer's own row is excluded, so saving an unchanged document finds no conflict. The
    // escape character in the like clause must be the one escaparLike inserts. With several
    // matches the lowest code is returned.
    if (Servidor)
        r = c.executar(QStringLiteral("select codcliente from cliente where codcliente <> :c "
                                      "and (cnpjcpf = :f or cnpjcpf = :l) order by codcliente limit 1"),
                       {{"c", CodCliente}, {"f", formatado}, {"l", LimparDocumento(Documento)}});
    else
        r = c.executar(QStringLiteral("select codcliente from cliente where codcliente <> :c "
                                      "and upper(cnpjcpf) like upper(:f) || '%' escape '\\' order by codcliente limit 1"),
                       {{"c", CodCliente}, {"f", escaparLike(formatado)}});
    return r.linhas() > 0 ? r.valor(0, 0).toInt() : 0;
}

int ProximoCodigoFicha(bd::Conexao& c) {
    // The maximum over no rows is null, which coalesce turns into 0. With 41 as the highest code
    // the result is 42; gaps below it are not reused.
    return c.executar(QStringLiteral("select coalesce(max(codigoficha), 0) + 1 from cliente")).unicoValor().toInt();
}

QString CepComTraco(const QString& Cep) {
    if (!CepCompleto(Cep))
        return Cep;
    // The check above guarantees eight digits, so the split gives five and three. A text that
    // already has its dash comes out in the same form.
    const QString d = SomenteNumeros(Cep);
    return d.left(5) + QLatin1Char('-') + d.mid(5);
}

// The row lock lasts until the caller's transaction ends, so the check and the later write must
// share that transaction. A new customer has no row yet and would be refused here.
void TravarClienteCadastro(bd::Conexao& c, int CodCliente) {
    const auto r = c.executar(QStringLiteral("select 1 from cliente where codcliente = :c for update"), {{"c", CodCliente}});
    if (r.linhas() == 0)
        throw ErroCadastroCliente(MensagemClienteNaoEncontrado);
}

} // namespace mesalto::entrega
