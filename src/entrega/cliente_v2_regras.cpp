/*
 * Finds, checks and saves customers. A typed search becomes a LIKE pattern, the pattern decides
 * which column of busca_cliente is filtered, and the rows come back as a page with address and
 * order history. On entry, a customer is read, checked field by field, compared by telephone and
 * name with those registered, and written with the registered spelling of its neighbourhood.
 * Search and comparison read the same folded texts, where the character 0x1f parts one text from
 * the next, so typed text loses that character first. Nothing is kept between calls.
 */
#include "entrega/cliente_v2_regras.h"

#include "crm/telefone.h"
#include "domain/controllers/cliente.h"
#include "domain/venda/recebimento_pedido.h"
#include "entrega/bairro_regras.h"

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/texto_busca.h"
#include "shell/dialogos.h"

namespace mesalto::entrega {

namespace {
// The first customers by name looked at before anything else: a fragment
// held by one in ten of them fills the page from there.
constexpr int JanelaBusca = 1000;
// The pages of the table a sample reads (SYSTEM sampling, a repeatable
// choice of pages, about 80 customers each) to tell how many customers hold
// the fragment.
constexpr int PaginasDaAmostra = 30;
// Up to this many holders, every match is taken from the trigram index and
// the page sorted from them; beyond it the name order is walked further,
// where a fragment that common soon fills the page.
constexpr int LimiteRaros = 15000;
} // namespace

// Works in one pass over the input, so a backslash added here is never escaped again: "50%_a"
// gives "50\%\_a". It must run before the caller adds its own % around the text, or those would
// turn into plain characters too.
QString EscaparLike(const QString& Texto) {
    QString r;
    r.reserve(Texto.size());
    for (const QChar ch : Texto) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += ch;
    }
    return r;
}

// An empty text is not a number here, and only the ASCII digits count: digits of other scripts,
// which QChar::isDigit would take, give false.
bool SoDigitos(const QString& Texto) {
    if (Texto.isEmpty())
        return false;
    for (const QChar ch : Texto)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// One character that is neither punctuation nor digit empties the whole result, so "Rua 12" is
// searched as text while "12" is searched as a telephone. Punctuation alone, as "--", also comes
// out empty and falls to the text search.
QString TelefoneDaBusca(const QString& Busca) {
    QString d;
    for (const QChar ch : Busca) {
        if (ch.isSpace() || QStringView(u"()-./+").contains(ch))
            continue;
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return {};
        d += ch;
    }
    return d;
}

// Fills at most one of the two patterns, and SqlBuscarClientesV2 relies on that to choose its
// column. A blank search leaves both empty, which vazia() reports.
TParametrosBuscaCliente ParametrosBuscaCliente(const QString& Busca) {
    const QString t = Busca.trimmed();
    TParametrosBuscaCliente p;
    if (t.isEmpty())
        return p;
    // The telephone is tried first. What it returns is digits only, so it goes between the % signs
    // without EscaparLike: "3322-1100" becomes "%33221100%".
    const QString fone = TelefoneDaBusca(t);
    if (!fone.isEmpty())
        p.Telefone = QLatin1Char('%') + fone + QLatin1Char('%');
    else
        // The unit separator stands between the texts of a customer: a
        // fragment never spans two of them.
        p.Texto = QLatin1Char('%') + EscaparLike(ChaveBusca(t).remove(QChar(0x1f))) + QLatin1Char('%');
    return p;
}

// Builds the text only; what the user typed stays in the bound parameters. The sample rate in taxa
// is 30 pages as a percentage of the table: 3000 pages give 1.0, so 150 holders in the sample are
// estimated as 15000 and still go by raros, while 151 go by comuns. A table under 30 pages is read
// whole (100), and greatest(..., 1) avoids dividing by zero when it has no page yet. Once janela
// alone fills the limit, raros and comuns return nothing and pagina takes janela's rows.
QString SqlBuscarClientesV2(const TParametrosBuscaCliente& p) {
    // The same condition goes into janela, amostra, raros and comuns, so each of them must call
    // the table b. It holds no % sign, which matters because the later arg() calls scan the text
    // already inserted for their markers.
    const QString filtro = p.Telefone.isEmpty() ? QStringLiteral("b.texto like :texto") : QStringLiteral("b.fones like :fone");
    // The page is the first customers by name holding the fragment, from the
    // customers' folded texts (busca_cliente). A fragment many of the first
    // names hold fills it from the first JanelaBusca of them (janela). Else a
    // sample of the table tells how many hold it: few, and every match comes
    // from the trigram index, then the page (raros); many, and the name order
    // is walked on until the page is full (comuns). All give the same rows.
    return QStringLiteral(R"SQL(
with janela as (
  select b.codcliente, b.nome
    from (select * from busca_cliente b order by b.nome, b.codcliente limit %2) b
   where %1
   order by b.nome, b.codcliente
   limit :limite),
taxa as (
  select least(100.0, %3 * 100.0 /
                      greatest(pg_relation_size('busca_cliente') / current_setting('block_size')::int, 1)) as p),
amostra as (
  select count(*) * 100.0 / (select p from taxa) as estimados
    from busca_cliente b tablesample system ((select p from taxa)) repeatable (1505)
   where %1),
raros as materialized (
  select b.codcliente, b.nome from busca_cliente b
   where (select count(*) from janela) < :limite and (select estimados from amostra) <= %4 and (%1)),
comuns as (
  select b.codcliente, b.nome from busca_cliente b
   where (select count(*) from janela) < :limite and (select estimados from amostra) > %4 and (%1)
   order by b.nome, b.codcliente
   limit :limite),
pagina as (
  select codcliente from janela where (select count(*) from janela) >= :limite
  union all
  (select codcliente from raros order by nome, codcliente limit :limite)
  union all
  select codcliente from comuns),
achados as (
  select c.codcliente, coalesce(c.razaosocialnome, '') as nome,
         nullif(btrim(coalesce(c.ultimoendereco, '')), '') as ultimo, c.logradouro,
         nullif(btrim(coalesce(c.numeroultimoendereco, '')), '') as numultimo, c.numero,
         nullif(btrim(coalesce(c.bairroultimoendereco, '')), '') as bairroultimo, c.bairro,
         nullif(btrim(coalesce(c.complemento, '')), '') as complemento,
         nullif(btrim(coalesce(c.tempoultimoendereco, '')), '') as tempo,
         nullif(btrim(coalesce(c.pontoreferencia, '')), '') as referencia,
         coalesce(c.telefone, '') as telefone, coalesce(c.celular, '') as celular
    from pagina p join cliente c on c.codcliente = p.codcliente)
select a.codcliente, left(a.nome, 80),
       left(coalesce(a.ultimo, a.logradouro, '') ||
            case when coalesce(a.numultimo, nullif(btrim(coalesce(a.numero, '')), '')) is not null
                 then ', ' || coalesce(a.numultimo, btrim(a.numero)) else '' end, 140),
       left(a.telefone, 20), left(a.celular, 20),
       (select count(*) from entrega e where e.codcliente = a.codcliente and not %5),
       (select to_char(max(e.datahorasolicitacao), 'DD/MM') from entrega e
         where e.codcliente = a.codcliente and not %5),
       left(coalesce(a.bairroultimo, btrim(a.bairro), '') ||
            coalesce(' - ' || a.complemento, '') || coalesce(' - ~' || a.tempo || ' min', '') ||
            coalesce(' - ' || a.referencia, ''), 160)
  from achados a
 order by a.nome, a.codcliente
)SQL")
        .arg(filtro)
        .arg(JanelaBusca)
        .arg(PaginasDaAmostra)
        .arg(LimiteRaros)
        // an entry left before its first item is no order of the customer's
        .arg(domain::venda::SqlEntregaSemItens(QStringLiteral("e")));
}

// A blank search returns before the database is asked; without that stop both patterns would be
// empty. Rows keep the order of the statement, by name and then code.
QVector<TClienteEncontradoV2> BuscarClientesV2(bd::Conexao& c, const QString& Busca) {
    const auto p = ParametrosBuscaCliente(Busca);
    QVector<TClienteEncontradoV2> lista;
    if (p.vazia())
        return lista;
    // All three values are passed, though the statement names just one of texto and fone,
    // according to the pattern that was filled.
    const auto r = c.executar(SqlBuscarClientesV2(p),
                              {{"texto", p.Texto}, {"fone", p.Telefone}, {"limite", LimiteBuscaClienteV2}});
    lista.reserve(r.linhas());
    // Columns are read by position, so a change in the final select list of SqlBuscarClientesV2
    // must be followed here.
    for (int i = 0; i < r.linhas(); ++i) {
        TClienteEncontradoV2 e;
        e.CodCliente = r.valor(i, 0).toInt();
        e.Nome = r.valor(i, 1).toString();
        e.Endereco = r.valor(i, 2).toString();
        e.Telefone = r.valor(i, 3).toString();
        e.Celular = r.valor(i, 4).toString();
        e.Pedidos = r.valor(i, 5).toInt();
        // The date in column 6 is null exactly when the count is zero, since both leave out the
        // same deliveries; hence the fixed text. Three orders, the last on 12 May, read "3 -
        // 12/05".
        e.Historico = e.Pedidos == 0 ? QStringLiteral("sem pedido")
                                     : QStringLiteral("%1 - %2").arg(e.Pedidos).arg(r.valor(i, 6).toString()).left(30);
        e.Apoio = r.valor(i, 7).toString();
        lista.append(e);
    }
    return lista;
}

// Uses the same trimmed test as ParametrosBuscaCliente, so the invitation to type shows just when
// no search was made, and the other sentence when one was made and found nothing.
QString TextoListaClienteVazia(const QString& Busca) {
    return Busca.trimmed().isEmpty() ? QStringLiteral("Digite para procurar") : QStringLiteral("Nenhum cliente encontrado");
}

// Gives nullopt when no row has the code, so the caller can tell a missing customer from one with
// blank fields.
std::optional<TClienteV2> LerClienteV2(bd::Conexao& c, int CodCliente) {
    const auto r = c.executar(QStringLiteral(
                                  "select codcliente, razaosocialnome, logradouro, numero, complemento, bairro, telefone, "
                                  "celular, cnpjcpf, observacao, nascimento from cliente where codcliente = :c"),
                              {{"c", CodCliente}});
    if (!r.linhas())
        return std::nullopt;
    TClienteV2 k;
    k.CodCliente = r.valor(0, 0).toInt();
    // The pointers follow the select list: entry i receives column i + 1, from razaosocialnome at
    // 1 to observacao at 9. A column added in the middle must be added here at the same place, or
    // the texts land in the wrong fields.
    QString* campos[] = {&k.Nome, &k.Logradouro, &k.Numero, &k.Complemento, &k.Bairro,
                         &k.Telefone, &k.Celular, &k.CnpjCpf, &k.Observacao};
    for (int i = 0; i < 9; ++i)
        *campos[i] = r.valor(0, i + 1).toString();
    // A null date leaves Nascimento invalid, and GravarClienteV2 turns an invalid date back into
    // null, so a customer without a birth date goes through reading and saving unchanged.
    if (!r.ehNulo(0, 10))
        k.Nascimento = r.valor(0, 10).toDate();
    return k;
}

// Pairs each field with its column, whose size comes from the customer entity, so ValidarClienteV2
// follows a change made there. The switch has no default: a field added to the enum needs its own
// case, or it ends at the 0 returned for ccNenhum.
int LimiteCampoClienteV2(TCampoClienteV2 Campo) {
    switch (Campo) {
    case TCampoClienteV2::ccNome:
        return domain::TamanhoColunaCliente(QStringLiteral("razaosocialnome"));
    case TCampoClienteV2::ccEndereco:
        return domain::TamanhoColunaCliente(QStringLiteral("logradouro"));
    case TCampoClienteV2::ccNumero:
        return domain::TamanhoColunaCliente(QStringLiteral("numero"));
    case TCampoClienteV2::ccComplemento:
        return domain::TamanhoColunaCliente(QStringLiteral("complemento"));
    case TCampoClienteV2::ccBairro:
        return domain::TamanhoColunaCliente(QStringLiteral("bairro"));
    case TCampoClienteV2::ccTelefone:
        return domain::TamanhoColunaCliente(QStringLiteral("telefone"));
    case TCampoClienteV2::ccCelular:
        return domain::TamanhoColunaCliente(QStringLiteral("celular"));
    case TCampoClienteV2::ccDocumento:
        return domain::TamanhoColunaCliente(QStringLiteral("cnpjcpf"));
    case TCampoClienteV2::ccObservacao:
        return domain::TamanhoColunaCliente(QStringLiteral("observacao"));
    case TCampoClienteV2::ccNenhum:
        break;
    }
    return 0;
}

// Stops at the first refusal, required fields before lengths, and returns the field with the
// sentence so that the form can point at it. An empty result means ccNenhum, which ok() reads as
// accepted.
TValidacaoClienteV2 ValidarClienteV2(const TClienteV2& Cliente) {
    if (Cliente.Nome.trimmed().isEmpty())
        return {TCampoClienteV2::ccNome, QStringLiteral("O nome do cliente é obrigatório.")};
    // Either number will do; when both are blank the refusal is placed on the telephone field.
    if (Cliente.Telefone.trimmed().isEmpty() && Cliente.Celular.trimmed().isEmpty())
        return {TCampoClienteV2::ccTelefone, QStringLiteral("Informe ao menos um telefone ou celular.")};
    // The order of the rows decides which refusal comes first when several texts are too long. The
    // neighbourhood is not among them: it has its own check in ValidarBairroClienteV2.
    const struct {
        TCampoClienteV2 campo;
        const QString* texto;
        const char* nome;
    } campos[] = {{TCampoClienteV2::ccNome, &Cliente.Nome, "O nome"},
                  {TCampoClienteV2::ccEndereco, &Cliente.Logradouro, "O endereço"},
                  {TCampoClienteV2::ccNumero, &Cliente.Numero, "O número"},
                  {TCampoClienteV2::ccComplemento, &Cliente.Complemento, "O complemento"},
                  {TCampoClienteV2::ccTelefone, &Cliente.Telefone, "O telefone"},
                  {TCampoClienteV2::ccCelular, &Cliente.Celular, "O celular"},
                  {TCampoClienteV2::ccDocumento, &Cliente.CnpjCpf, "O CPF / CNPJ"},
                  {TCampoClienteV2::ccObservacao, &Cliente.Observacao, "A observação"}};
    for (const auto& c : campos) {
        // The trimmed text is measured because GravarClienteV2 writes it trimmed; blanks around a
        // name that just fits do not refuse it. The labels are UTF-8 literals with accents, hence
        // fromUtf8.
        const QString recusa = domain::TextoNaoCabe(QString::fromUtf8(c.nome), c.texto->trimmed(), LimiteCampoClienteV2(c.campo));
        if (!recusa.isEmpty())
            return {c.campo, recusa};
    }
    return {};
}

namespace {
// Unlike TelefoneDaBusca, skips whatever is not a digit instead of giving up: "tel. 3322-1100"
// gives "33221100".
QString digitos(const QString& t) {
    QString r;
    for (const QChar ch : t)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            r += ch;
    return r;
}
} // namespace

// A telephone and a name are independent reasons to match, and a reason whose input is empty is
// switched off in the statement. CodIgnorar keeps a customer being edited from being found as its
// own double.
QVector<TClienteParecido> ClientesParecidos(bd::Conexao& c, const QString& Nome, const QString& Telefone,
                                            const QString& Celular, int CodIgnorar) {
    // Shorter than 8 digits is no telephone of anyone in particular.
    auto fone = [](const QString& t) {
        // "3322-1100" has 8 digits and is compared; "322-1100" has 7 and becomes empty, as if not
        // typed.
        const QString d = digitos(t);
        return d.size() >= 8 ? d : QString();
    };
    const QString f1 = fone(Telefone), f2 = fone(Celular);
    // With the separator taken out of the name, the one appended to the pattern below is the only
    // one in it.
    const QString nome = ChaveBusca(Nome.trimmed()).remove(QChar(0x1f));
    // With nothing to compare, no row could meet the condition, so the query is spared.
    if (f1.isEmpty() && f2.isEmpty() && nome.isEmpty())
        return {};
    // Against the customers' folded texts (busca_cliente), through their
    // trigram indexes: a stored telephone ending in the digits typed (fones
    // holds the telephone's digits, a blank, the mobile's), or the same name
    // without accents (texto begins with it, then the unit separator).
    const auto termina = [](const QString& d) {
        // Two patterns, since fones holds two numbers. For "33221100", "%33221100 %" finds it at
        // the end of the telephone, before the blank, and "%33221100" at the end of the mobile.
        // Both find "1133221100", stored with its area code. An empty number gives two empty
        // patterns, which the <> '' tests in the statement turn off.
        return d.isEmpty() ? QStringList{QString(), QString()}
                           : QStringList{QLatin1Char('%') + d + QStringLiteral(" %"), QLatin1Char('%') + d};
    };
    const QStringList t1 = termina(f1), t2 = termina(f2);
    // Column 6 is mesmofone, and true sorts before false in descending order, so telephone matches
    // lead and the lower code decides ties. That order matters to UsarClienteParecido, which
    // offers the first row only. A null inativo counts as active. The name pattern ends in the
    // separator and %, so "Ana" finds Ana but not Ana Paula.
    const auto r = c.executar(
        QStringLiteral(
            "with t as (select c.*, (:f1a <> '' and (b.fones like :f1a or b.fones like :f1b)) "
            "                   or (:f2a <> '' and (b.fones like :f2a or b.fones like :f2b)) as mesmofone "
            "  from busca_cliente b join cliente c on c.codcliente = b.codcliente "
            " where b.codcliente <> :cod and not coalesce(c.inativo, false) and ("
            "  (:f1a <> '' and (b.fones like :f1a or b.fones like :f1b))"
            "  or (:f2a <> '' and (b.fones like :f2a or b.fones like :f2b))"
            "  or (:nome <> '' and b.texto like :nome)))"
            "select codcliente, coalesce(razaosocialnome, ''), coalesce(telefone, ''), coalesce(celular, ''), "
            "       btrim(coalesce(logradouro, '') || coalesce(', ' || nullif(btrim(numero), ''), '')), mesmofone "
            "  from t order by 6 desc, codcliente limit 5"),
        {{"cod", CodIgnorar},
         {"f1a", t1[0]},
         {"f1b", t1[1]},
         {"f2a", t2[0]},
         {"f2b", t2[1]},
         {"nome", nome.isEmpty() ? QString() : EscaparLike(nome) + QChar(0x1f) + QLatin1Char('%')}});
    QVector<TClienteParecido> lista;
    for (int i = 0; i < r.linhas(); ++i) {
        TClienteParecido p;
        p.CodCliente = r.valor(i, 0).toInt();
        p.Nome = r.valor(i, 1).toString();
        p.Telefone = r.valor(i, 2).toString();
        p.Celular = r.valor(i, 3).toString();
        p.Endereco = r.valor(i, 4).toString();
        p.MesmoTelefone = r.valor(i, 5).toBool();
        lista.append(p);
    }
    return lista;
}

// A customer found by both telephone and name is announced by the telephone. The numbers are
// joined by " / " only when both exist, and empty parts take their comma with them: code 42 with a
// mobile alone and no address reads "(código 42, 98765-4321)".
QString TextoClienteParecido(const TClienteParecido& p) {
    QString fones = p.Telefone.trimmed();
    if (!p.Celular.trimmed().isEmpty())
        fones += (fones.isEmpty() ? QString() : QStringLiteral(" / ")) + p.Celular.trimmed();
    return QStringLiteral("Já existe um cliente com este %1: %2 (código %3%4%5).")
        .arg(p.MesmoTelefone ? QStringLiteral("telefone") : QStringLiteral("nome"), p.Nome.trimmed())
        .arg(p.CodCliente)
        .arg(fones.isEmpty() ? QString() : QStringLiteral(", ") + fones,
             p.Endereco.isEmpty() ? QString() : QStringLiteral(", ") + p.Endereco);
}

// Meant for a customer without a code yet: no code is passed to be ignored, so a registered
// customer would be offered itself. A result above 0 tells the caller to use that customer instead
// of inserting.
int UsarClienteParecido(bd::Conexao& c, const QString& Nome, const QString& Telefone, const QString& Celular) {
    const auto parecidos = ClientesParecidos(c, Nome, Telefone, Celular);
    if (parecidos.isEmpty())
        return 0;
    return shell::ExibirMensagem(TextoClienteParecido(parecidos.front()) + QStringLiteral(" Usar este cliente?"),
                                 shell::TTipoAlerta::TAPersonalizado, QStringLiteral("Usar este"),
                                 QStringLiteral("Cadastrar outro"))
               ? parecidos.front().CodCliente
               : 0;
}

// Compares keys, not names, so the spelling typed gives way to the registered one. An empty key
// skips the search, which keeps a blank neighbourhood from matching an entry whose key is empty.
// The first entry with the key wins.
QString BairroParaGravar(const QVector<TBairroCadastrado>& Cadastrados, const QString& Bairro) {
    const QString nome = NormalizarEspacosBairro(Bairro);
    const QString chave = ChaveBairro(nome);
    if (!chave.isEmpty())
        for (const auto& b : Cadastrados)
            if (b.Chave == chave)
                return b.Nome.left(TamanhoBairroCliente);
    return nome;
}

// Passes in two cases without looking: a blank neighbourhood, and an empty list, where there is
// nothing to choose from. The key is built just as in BairroParaGravar, so a name accepted here is
// one that it will find.
TValidacaoClienteV2 ValidarBairroClienteV2(const QVector<TBairroCadastrado>& Cadastrados, const QString& Bairro) {
    const QString chave = ChaveBairro(NormalizarEspacosBairro(Bairro));
    if (chave.isEmpty() || Cadastrados.isEmpty())
        return {};
    for (const auto& b : Cadastrados)
        if (b.Chave == chave)
            return {};
    return {TCampoClienteV2::ccBairro,
            QStringLiteral("O bairro \"%1\" não está cadastrado: escolha um bairro da lista.").arg(Bairro.trimmed())};
}

// More than 9 digits means an area code in front: "11987654321" is classified as "987654321" and
// "1133221100" as "33221100". With 9 or fewer the number is taken as local already.
bool EhNumeroCelular(const QString& Numero) {
    const QString d = crm::DigitosNacionais(Numero);
    const QString local = d.size() > 9 ? d.mid(2) : d;
    return crm::ClassificarNumeroLocal(local) == crm::TTipoTelefoneCrm::tfCelular;
}

// Keeps the order of the registered list. The empty key must return early, because contains() is
// true for an empty text and every neighbourhood would be suggested.
QVector<TBairroCadastrado> SugestoesBairroCliente(const QVector<TBairroCadastrado>& Cadastrados, const QString& Texto) {
    QVector<TBairroCadastrado> r;
    const QString chave = ChaveBairro(Texto);
    if (chave.isEmpty())
        return r;
    for (const auto& b : Cadastrados)
        if (b.Chave.contains(chave))
            r.append(b);
    return r;
}

// CodCliente alone decides between update and insert. Both write the same ten columns, and the
// update leaves the customer's other columns as they are.
int GravarClienteV2(bd::Conexao& c, const TClienteV2& Cliente, const QVector<TBairroCadastrado>& Cadastrados) {
    // Checked again here, whatever the form did before, and ahead of the statement: a refused
    // customer writes nothing and the sentence travels in the exception.
    const auto v = ValidarClienteV2(Cliente);
    if (!v.ok())
        throw ErroBairro(v.Mensagem.toStdString());
    // One set of values serves both statements; c is named only by the update. An invalid date
    // goes as a null value, and the cast in the statements gives that null its type.
    const bd::Parametros p{{"nome", Cliente.Nome.trimmed()},
                           {"log", Cliente.Logradouro.trimmed()},
                           {"num", Cliente.Numero.trimmed()},
                           {"comp", Cliente.Complemento.trimmed()},
                           {"bairro", BairroParaGravar(Cadastrados, Cliente.Bairro)},
                           {"fone", Cliente.Telefone.trimmed()},
                           {"cel", Cliente.Celular.trimmed()},
                           {"doc", Cliente.CnpjCpf.trimmed()},
                           {"obs", Cliente.Observacao.trimmed()},
                           {"nasc", Cliente.Nascimento.isValid() ? QVariant(Cliente.Nascimento) : QVariant()},
                           {"c", Cliente.CodCliente}};
    if (Cliente.CodCliente > 0) {
        const auto r = c.executar(QStringLiteral(
                                      "update cliente set razaosocialnome = :nome, logradouro = :log, numero = :num, "
                                      "complemento = :comp, bairro = :bairro, telefone = :fone, celular = :cel, "
                                      "cnpjcpf = :doc, observacao = :obs, nascimento = cast(:nasc as date) "
                                      "where codcliente = :c"),
                                  p);
        // No row touched means the code no longer exists. Without this test the caller would get
        // the code back as if the data had been saved.
        if (r.linhasAfetadas() == 0)
            throw ErroBairro("Cliente não encontrado.");
        return Cliente.CodCliente;
    }
    // The code is given by the database and returned by the same statement, so no second query has
    // to look for it.
    return c.executar(QStringLiteral(
                          "insert into cliente (razaosocialnome, logradouro, numero, complemento, bairro, telefone, "
                          "celular, cnpjcpf, observacao, nascimento) values (:nome, :log, :num, :comp, :bairro, :fone, "
                          ":cel, :doc, :obs, cast(:nasc as date)) returning codcliente"),
                      p)
        .unicoValor()
        .toInt();
}

} // namespace mesalto::entrega
