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
// Customers walked in name order before a search takes every match instead:
// a fragment held by a tenth of them fills the page within it.
constexpr int JanelaBusca = 1000;
// The first of them looked at before the walk: a fragment fewer than
// AchadosNaSonda of these hold would not fill the page from the window, and
// each customer walked costs the accent-free comparison of the name and the
// streets, which a rare fragment would pay for nothing.
constexpr int SondaBusca = 200;
constexpr int AchadosNaSonda = 10;
} // namespace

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

bool SoDigitos(const QString& Texto) {
    if (Texto.isEmpty())
        return false;
    for (const QChar ch : Texto)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

TParametrosBuscaCliente ParametrosBuscaCliente(const QString& Busca) {
    const QString t = Busca.trimmed();
    TParametrosBuscaCliente p;
    if (t.isEmpty())
        return p;
    if (SoDigitos(t))
        p.Telefone = QLatin1Char('%') + t + QLatin1Char('%');
    else
        p.Texto = QLatin1Char('%') + EscaparLike(ChaveBusca(t)) + QLatin1Char('%');
    return p;
}

QString SqlBuscarClientesV2(const TParametrosBuscaCliente& p) {
    const QString filtro =
        p.Telefone.isEmpty()
            ? QStringLiteral("upper(remove_acento(coalesce(c.razaosocialnome, ''))) like :texto"
                             " or upper(remove_acento(coalesce(c.logradouro, ''))) like :texto"
                             " or upper(remove_acento(coalesce(c.ultimoendereco, ''))) like :texto")
            : QStringLiteral("translate(coalesce(c.telefone, ''), '()-. /', '') like :fone"
                             " or translate(coalesce(c.celular, ''), '()-. /', '') like :fone");
    // The page is the first customers by name holding the fragment. A
    // fragment most of them hold fills it from the first JanelaBusca customers
    // on the name's index (primeiros), walked only when the first SondaBusca
    // of them (sonda) hold it often enough; a rarer one takes every match
    // through the trigram indexes, then the page (casam). Both give the same
    // rows.
    return QStringLiteral(R"SQL(
with sonda as (
  select count(*) as achados
    from (select 1 from (select * from cliente c order by c.razaosocialnome, c.codcliente limit %3) c
           where %1 limit %4) s),
primeiros as (
  select c.* from (select * from cliente c order by c.razaosocialnome, c.codcliente limit %2) c
   where (select achados from sonda) >= %4 and (%1)
   order by c.razaosocialnome, c.codcliente
   limit :limite),
casam as materialized (
  select c.* from cliente c
   where (select count(*) from primeiros) < :limite and (%1)),
pagina as (
  select * from primeiros where (select count(*) from primeiros) >= :limite
  union all
  (select * from casam order by razaosocialnome, codcliente limit :limite)),
achados as (
  select c.codcliente, coalesce(c.razaosocialnome, '') as nome,
         nullif(btrim(coalesce(c.ultimoendereco, '')), '') as ultimo, c.logradouro,
         nullif(btrim(coalesce(c.numeroultimoendereco, '')), '') as numultimo, c.numero,
         nullif(btrim(coalesce(c.bairroultimoendereco, '')), '') as bairroultimo, c.bairro,
         nullif(btrim(coalesce(c.complemento, '')), '') as complemento,
         nullif(btrim(coalesce(c.tempoultimoendereco, '')), '') as tempo,
         nullif(btrim(coalesce(c.pontoreferencia, '')), '') as referencia,
         coalesce(c.telefone, '') as telefone, coalesce(c.celular, '') as celular
    from pagina c)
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
        .arg(SondaBusca)
        .arg(AchadosNaSonda)
        // an entry left before its first item is no order of the customer's
        .arg(domain::venda::SqlEntregaSemItens(QStringLiteral("e")));
}

QVector<TClienteEncontradoV2> BuscarClientesV2(bd::Conexao& c, const QString& Busca) {
    const auto p = ParametrosBuscaCliente(Busca);
    QVector<TClienteEncontradoV2> lista;
    if (p.vazia())
        return lista;
    const auto r = c.executar(SqlBuscarClientesV2(p),
                              {{"texto", p.Texto}, {"fone", p.Telefone}, {"limite", LimiteBuscaClienteV2}});
    lista.reserve(r.linhas());
    for (int i = 0; i < r.linhas(); ++i) {
        TClienteEncontradoV2 e;
        e.CodCliente = r.valor(i, 0).toInt();
        e.Nome = r.valor(i, 1).toString();
        e.Endereco = r.valor(i, 2).toString();
        e.Telefone = r.valor(i, 3).toString();
        e.Celular = r.valor(i, 4).toString();
        e.Pedidos = r.valor(i, 5).toInt();
        e.Historico = e.Pedidos == 0 ? QStringLiteral("sem pedido")
                                     : QStringLiteral("%1 - %2").arg(e.Pedidos).arg(r.valor(i, 6).toString()).left(30);
        e.Apoio = r.valor(i, 7).toString();
        lista.append(e);
    }
    return lista;
}

QString TextoListaClienteVazia(const QString& Busca) {
    return Busca.trimmed().isEmpty() ? QStringLiteral("Digite para procurar") : QStringLiteral("Nenhum cliente encontrado");
}

std::optional<TClienteV2> LerClienteV2(bd::Conexao& c, int CodCliente) {
    const auto r = c.executar(QStringLiteral(
                                  "select codcliente, razaosocialnome, logradouro, numero, complemento, bairro, telefone, "
                                  "celular, cnpjcpf, observacao, nascimento from cliente where codcliente = :c"),
                              {{"c", CodCliente}});
    if (!r.linhas())
        return std::nullopt;
    TClienteV2 k;
    k.CodCliente = r.valor(0, 0).toInt();
    QString* campos[] = {&k.Nome, &k.Logradouro, &k.Numero, &k.Complemento, &k.Bairro,
                         &k.Telefone, &k.Celular, &k.CnpjCpf, &k.Observacao};
    for (int i = 0; i < 9; ++i)
        *campos[i] = r.valor(0, i + 1).toString();
    if (!r.ehNulo(0, 10))
        k.Nascimento = r.valor(0, 10).toDate();
    return k;
}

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

TValidacaoClienteV2 ValidarClienteV2(const TClienteV2& Cliente) {
    if (Cliente.Nome.trimmed().isEmpty())
        return {TCampoClienteV2::ccNome, QStringLiteral("O nome do cliente é obrigatório.")};
    if (Cliente.Telefone.trimmed().isEmpty() && Cliente.Celular.trimmed().isEmpty())
        return {TCampoClienteV2::ccTelefone, QStringLiteral("Informe ao menos um telefone ou celular.")};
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
        const QString recusa = domain::TextoNaoCabe(QString::fromUtf8(c.nome), c.texto->trimmed(), LimiteCampoClienteV2(c.campo));
        if (!recusa.isEmpty())
            return {c.campo, recusa};
    }
    return {};
}

namespace {
QString digitos(const QString& t) {
    QString r;
    for (const QChar ch : t)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            r += ch;
    return r;
}
} // namespace

QVector<TClienteParecido> ClientesParecidos(bd::Conexao& c, const QString& Nome, const QString& Telefone,
                                            const QString& Celular, int CodIgnorar) {
    // Shorter than 8 digits is no telephone of anyone in particular.
    auto fone = [](const QString& t) {
        const QString d = digitos(t);
        return d.size() >= 8 ? QLatin1Char('%') + d : QString();
    };
    const QString f1 = fone(Telefone), f2 = fone(Celular);
    const QString nome = ChaveBusca(Nome.trimmed());
    if (f1.isEmpty() && f2.isEmpty() && nome.isEmpty())
        return {};
    // Each side as the search's indexes hold it: the telephones without
    // their punctuation, the name without accents.
    const auto r = c.executar(
        QStringLiteral(
            "with t as (select translate(coalesce(c.telefone, ''), '()-. /', '') as t1, "
            "translate(coalesce(c.celular, ''), '()-. /', '') as t2, c.* from cliente c "
            " where c.codcliente <> :cod and not coalesce(c.inativo, false) and ("
            "  (:f1 <> '' and (translate(coalesce(c.telefone, ''), '()-. /', '') like :f1"
            "                  or translate(coalesce(c.celular, ''), '()-. /', '') like :f1))"
            "  or (:f2 <> '' and (translate(coalesce(c.telefone, ''), '()-. /', '') like :f2"
            "                     or translate(coalesce(c.celular, ''), '()-. /', '') like :f2))"
            "  or (:nome <> '' and upper(remove_acento(coalesce(c.razaosocialnome, ''))) = :nome)))"
            "select codcliente, coalesce(razaosocialnome, ''), coalesce(telefone, ''), coalesce(celular, ''), "
            "       btrim(coalesce(logradouro, '') || coalesce(', ' || nullif(btrim(numero), ''), '')), "
            "       (:f1 <> '' and (t1 like :f1 or t2 like :f1)) or (:f2 <> '' and (t1 like :f2 or t2 like :f2)) "
            "  from t order by 6 desc, codcliente limit 5"),
        {{"cod", CodIgnorar}, {"f1", f1}, {"f2", f2}, {"nome", nome}});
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

QString BairroParaGravar(const QVector<TBairroCadastrado>& Cadastrados, const QString& Bairro) {
    const QString nome = NormalizarEspacosBairro(Bairro);
    const QString chave = ChaveBairro(nome);
    if (!chave.isEmpty())
        for (const auto& b : Cadastrados)
            if (b.Chave == chave)
                return b.Nome.left(TamanhoBairroCliente);
    return nome;
}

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

bool EhNumeroCelular(const QString& Numero) {
    const QString d = crm::DigitosNacionais(Numero);
    const QString local = d.size() > 9 ? d.mid(2) : d;
    return crm::ClassificarNumeroLocal(local) == crm::TTipoTelefoneCrm::tfCelular;
}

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

int GravarClienteV2(bd::Conexao& c, const TClienteV2& Cliente, const QVector<TBairroCadastrado>& Cadastrados) {
    const auto v = ValidarClienteV2(Cliente);
    if (!v.ok())
        throw ErroBairro(v.Mensagem.toStdString());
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
        if (r.linhasAfetadas() == 0)
            throw ErroBairro("Cliente não encontrado.");
        return Cliente.CodCliente;
    }
    return c.executar(QStringLiteral(
                          "insert into cliente (razaosocialnome, logradouro, numero, complemento, bairro, telefone, "
                          "celular, cnpjcpf, observacao, nascimento) values (:nome, :log, :num, :comp, :bairro, :fone, "
                          ":cel, :doc, :obs, cast(:nasc as date)) returning codcliente"),
                      p)
        .unicoValor()
        .toInt();
}

} // namespace mesalto::entrega
