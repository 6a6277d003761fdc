/*
 * Loads the customers of the delivery tab, searches them by the typed text and passes the chosen
 * one to the callback that creates the delivery. A failed search leaves its field name in
 * pesquisa, which DadosCadastro later reads to decide whether the text becomes a new customer's
 * name or telephone. The search works on the list the caller passes in, so it sees the customers
 * as they were when loaded.
 */
#include "mesa/classica_menu_entrega.h"

#include "mesa/classica_utilidades.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::mesa {

QVector<TClienteEntregaMenu> ClientesEntrega(bd::Conexao& AConexao) {
    // Values are read below by position, so the select list and the indexes must change together.
    // Ordering also by codcliente keeps customers with equal names in a fixed order.
    const auto r = AConexao.executar(QStringLiteral(
        "select c.codcliente, coalesce(c.razaosocialnome, ''), coalesce(c.logradouro, ''), coalesce(c.numero, ''), "
        "coalesce(c.complemento, ''), coalesce(c.bairro, ''), coalesce(c.telefone, ''), coalesce(c.celular, ''), "
        "coalesce(c.cnpjcpf, ''), coalesce(c.cep, ''), coalesce(c.codcidade, 0), coalesce(c.observacao, '') "
        "from cliente c order by c.razaosocialnome asc, c.codcliente"));
    QVector<TClienteEntregaMenu> l;
    l.reserve(r.linhas());
    for (int i = 0; i < r.linhas(); ++i) {
        TClienteEntregaMenu c;
        c.CodCliente = r.valor(i, 0).toInt();
        c.Nome = r.valor(i, 1).toString();
        c.Endereco = r.valor(i, 2).toString();
        c.Numero = r.valor(i, 3).toString();
        c.Complemento = r.valor(i, 4).toString();
        c.Bairro = r.valor(i, 5).toString();
        c.Telefone = r.valor(i, 6).toString();
        c.Celular = r.valor(i, 7).toString();
        c.CnpjCpf = r.valor(i, 8).toString();
        c.Cep = r.valor(i, 9).toString();
        c.CodCidade = r.valor(i, 10).toInt();
        c.Observacao = r.valor(i, 11).toString();
        l.push_back(c);
    }
    return l;
}

bool TEntregaMenuGeral::PesqClienteEntrega(const QVector<TClienteEntregaMenu>& AClientes, const QString& ATexto,
                                           int& ALinha) {
    // Each character repeats the search of its kind over the whole text: run
    // each kind once and replay the outcome per character.
    int porNome = -2, porTelefone = -2;
    bool achou = false;
    for (const QChar ch : ATexto) {
        const bool digito = ch.isDigit();
        int& r = digito ? porTelefone : porNome;
        // -2 means this kind of search has not run yet. With "Ana 2" the name search runs at "A"
        // and is reused up to the space, then "2" runs the telephone search, and that last outcome
        // is the one returned. An empty text runs nothing and returns false.
        if (r == -2) {
            if (digito) {
                const QString tel = FormatarTelefoneRestaurante(ATexto);
                r = LocalizarPorInicio(AClientes, tel, [](const TClienteEntregaMenu& c) { return c.Telefone; });
            } else {
                r = LocalizarPorInicio(AClientes, ATexto, [](const TClienteEntregaMenu& c) { return c.Nome; });
            }
        }
        achou = r >= 0;
        if (achou)
            ALinha = r;
        else
            pesquisa = digito ? QStringLiteral("telefone") : QStringLiteral("razaosocialnome");
    }
    return achou;
}

bool TEntregaMenuGeral::Nova(IPerguntasClassicas& APerguntas, const TClienteEntregaMenu* ACliente,
                             const std::function<void(int)>& ACriar) {
    // No customer selected and a customer with a blank name get the same refusal.
    if (!ACliente || ACliente->Nome.trimmed().isEmpty()) {
        APerguntas.Mensagem(QStringLiteral("Cliente sem nome cadastrado !!"));
        return false;
    }
    if (ACriar)
        ACriar(ACliente->CodCliente);
    return true;
}

void TEntregaMenuGeral::DadosCadastro(const QString& ATexto, QString& ANome, QString& ATelefone) const {
    // Both outputs are cleared first, so at most one is filled, and both stay empty when no search
    // has failed yet.
    ANome.clear();
    ATelefone.clear();
    if (pesquisa == QLatin1String("razaosocialnome"))
        ANome = ATexto;
    else if (pesquisa == QLatin1String("telefone"))
        ATelefone = ATexto;
}

} // namespace mesalto::mesa
