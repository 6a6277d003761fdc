/*
 * Holds the smaller operations of the classic windows: percentage changes on an item, number of
 * people, cancelling and closing a table, alternative codes, credit limits, product options and
 * the quick customer registration. Operations on tables and items ask the operator through p, act
 * through the controller m and report back through p. The database helpers take a connection and
 * return plain structs, with no window involved. In the quick registration one list of texts feeds
 * both the length check and the SQL parameters, so what is measured is what is stored.
 */
#include "mesa/classica_utilidades.h"

#include "domain/controllers/cliente.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/controller_mesa.h"
#include "mesa/dialogos_legado.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace mesalto::mesa {

// Puts the authorising employee in front of the reason: "Ana" and "pedido errado" give "(Ana)
// pedido errado". With no name the trimmed reason is returned alone.
QString MotivoComAutorizador(const QString& ANome, const QString& AMotivo) {
    const QString nome = ANome.trimmed(), motivo = AMotivo.trimmed();
    return nome.isEmpty() ? motivo : QLatin1Char('(') + nome + QStringLiteral(") ") + motivo;
}

namespace {

domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }

// s[a..b], 1-based; positions beyond the text yield nothing.
QString trecho(const QString& s, int a, int b) { return a > s.size() ? QString() : s.mid(a - 1, b - a + 1); }

// The exception's class without its namespaces, as the operator reads it.
QString nomeClasse(const std::exception& e) {
    // __cxa_demangle sets st to 0 on success; on failure the raw type name is used instead.
    int st = 0;
    // The demangled text is allocated with malloc, so it has to be released with std::free and not
    // with delete.
    std::unique_ptr<char, void (*)(void*)> n(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &st), std::free);
    const QString nome = QString::fromLatin1(st == 0 && n ? n.get() : typeid(e).name());
    // Keeps what follows the last "::", so "std::out_of_range" becomes "out_of_range". A name
    // without a namespace is returned whole.
    const int i = nome.lastIndexOf(QLatin1String("::"));
    return i < 0 ? nome : nome.mid(i + 2);
}

} // namespace

// Formats by length alone, without checking that the characters are digits, so a number still
// being typed gets as much of the mask as it has reached. PesqClienteEntrega relies on this to
// compare a partial number with the start of the stored telephone.
QString FormatarTelefoneRestaurante(const QString& ATelefone) {
    const QString s = ATelefone.trimmed();
    const int n = s.size();
    const auto ddd = [&] { return QLatin1Char('(') + trecho(s, 1, 2) + QLatin1Char(')'); };
    if (n == 1)
        return QLatin1Char('(') + s;
    if (n == 2)
        return QLatin1Char('(') + s + QLatin1Char(')');
    // Covers an area code followed by up to four characters: "11333" gives "(11)333".
    if (n >= 3 && n <= 6)
        return ddd() + trecho(s, 3, 6);
    // trecho stops at the end of the text, so this serves incomplete numbers too: "1133334" gives
    // "(11)3333-4" and "1133334444" gives "(11)3333-4444".
    if (n >= 7 && n <= 10)
        return ddd() + trecho(s, 3, 6) + QLatin1Char('-') + trecho(s, 7, 10);
    // The third character is the extra leading digit of a longer number, which moves the hyphen
    // one place: "11987654321" gives "(11)98765-4321".
    if (n == 11)
        return ddd() + trecho(s, 3, 3) + trecho(s, 4, 7) + QLatin1Char('-') + trecho(s, 8, 11);
    if (n == 12)
        return QLatin1Char('+') + trecho(s, 1, 1) + QLatin1Char('(') + trecho(s, 2, 3) + QLatin1Char(')') +
               trecho(s, 4, 7) + QLatin1Char('-') + trecho(s, 8, 11);
    if (n == 13)
        return QLatin1Char('+') + trecho(s, 1, 2) + QLatin1Char('(') + trecho(s, 3, 4) + QLatin1Char(')') +
               trecho(s, 5, 8) + QLatin1Char('-') + trecho(s, 9, 12);
    return s;
}

TTipoDlgMelhorado TipoDlgMelhorado(const QString& ATipo) {
    // Compared in upper case, so "Aviso" and "AVISO" are the same kind. A text that matches none
    // of the kinds falls back to Informacao.
    const QString t = ATipo.toUpper();
    if (t == QStringLiteral("CONFIRMAÇÃO"))
        return TTipoDlgMelhorado::Confirmacao;
    if (t == QStringLiteral("AVISO"))
        return TTipoDlgMelhorado::Aviso;
    if (t == QStringLiteral("ERRO"))
        return TTipoDlgMelhorado::Erro;
    return TTipoDlgMelhorado::Informacao;
}

int DlgMelhorado(IPerguntasClassicas& APerguntas, const QString& AMensagem, const QString& ATipo,
                 const QString& ATitulo, int AQtdOpcoes, const QStringList& AOpcoes) {
    // Checked before the dialog is shown; a count outside 1 to 10 is a caller's mistake and throws
    // instead of asking the operator.
    if (AQtdOpcoes < 1 || AQtdOpcoes > 10)
        throw erros::ErroOperadorComo<std::invalid_argument>("DlgMelhorado: quantidade de opções inválida ({qtdopcoes}), use de 1 a 10.", {{"qtdopcoes", AQtdOpcoes}});
    // The dialog receives exactly AQtdOpcoes captions: missing ones are filled with empty strings
    // and surplus ones are dropped.
    QStringList opcoes;
    for (int i = 0; i < AQtdOpcoes; ++i)
        opcoes << (i < AOpcoes.size() ? AOpcoes.at(i) : QString());
    const int r = APerguntas.MostrarDlgMelhorado(AMensagem, TipoDlgMelhorado(ATipo), ATitulo, opcoes);
    // Closing from the title bar is Cancel, as the standard box answers it.
    return r >= 1 && r <= AQtdOpcoes ? r : 4;
}

void TUtilidadesClassicas::AcrescimoPercentualItem(int ASequencia) { percentual(ASequencia, false); }
void TUtilidadesClassicas::DescontoPercentualItem(int ASequencia) { percentual(ASequencia, true); }

void TUtilidadesClassicas::percentual(int ASequencia, bool ADesconto) {
    QString texto;
    if (!p.ObterCampo(QStringLiteral("Digite um valor"),
                      ADesconto ? QStringLiteral("Desconto %:") : QStringLiteral("Acréscimo %:"),
                      TTipoCampoClassico::tcDouble, texto)) {
        p.Mensagem(QStringLiteral("Operação Cancelada !"));
        return;
    }
    // Text that is not a number becomes 0 and is then refused by the check below, just like a
    // typed zero.
    const double pct = StrToFloatDef(texto.trimmed(), 0);
    // Above 100 % a discount would make the price negative.
    if (!(pct > 0) || (ADesconto && pct > 100)) {
        p.Mensagem(QStringLiteral("Digite um valor Válido."));
        return;
    }
    try {
        auto item = m.CarregarItem(ASequencia);
        if (!item || item->Sequencia == 0) {
            p.Mensagem(QStringLiteral("Item não encontrado. Erro ao atualizar o valor. "));
            return;
        }
        // The values as loaded must be captured before the assignments below overwrite them; they
        // go to AlterarValoresItem beside the changed item.
        TItemVisto visto{item->Quantidade, item->Valorunitario, item->Desconto, item->Acrescimo, item->Valortotal};
        const double preco = item->Valorunitario;
        const double delta = preco * pct / 100.0;
        // The unit price is rounded first and the total is built from the rounded price, so the
        // stored total agrees with quantity times the price shown. For 3 units at 9.99 with 10%
        // off, 8.991 becomes 8.99 and the total is 26.97.
        const double novo = ArredondarABNT(ADesconto ? preco - delta : preco + delta, 2);
        const double total = ArredondarABNT(item->Quantidade * novo, 2);
        // Uses the old Valortotal, so this has to run before the total is replaced further down.
        if (ADesconto)
            item->Desconto = ArredondarABNT(item->Valortotal - total, 2);
        else
            item->Acrescimo = ArredondarABNT(total - item->Valortotal, 2);
        item->Valorunitario = novo;
        item->Totalproduto = total;
        item->Valortotal = total;
        auto r = m.AlterarValoresItem(*item, &visto);
        if (r && r->Acao == QLatin1String(domain::TAcaoMesa::AcaoMensagem))
            p.Mensagem(r->Mensagem);
    } catch (const std::exception& e) {
        // The operator sees the registered error text followed by the exception's class name. The
        // try also covers loading the item, so a failed read ends here too.
        p.Mensagem(erros::RegistrarErroOperador(e, QStringLiteral("TUtilidadesClassicas.percentual")) +
                   QStringLiteral(" Erro ao atualizar o valor. ") + nomeClasse(e));
    }
}

void TUtilidadesClassicas::InformarNumPessoas(int ACodPedido) {
    if (ACodPedido <= 0)
        return;
    QString texto;
    if (!p.ObterCampo(QStringLiteral("Vianor Restaurante"), QStringLiteral("Informe o Número de Pessoas"),
                      TTipoCampoClassico::tcInteger, texto))
        return;
    // Text that does not convert to an integer, including an empty one or a number too large for
    // int, counts as 1 person. Closing the prompt has already returned above and changes nothing.
    bool ok = false;
    int n = texto.trimmed().toInt(&ok);
    if (!ok)
        n = 1;
    m.AlterarNumPessoas(ACodPedido, n);
}

// The checks run from the cheapest refusal to the final action: payments, authorisation,
// confirmation, reason. Nothing is changed until CancelarMesa, so leaving at any earlier step
// keeps the table as it was.
bool TUtilidadesClassicas::CancelarMesaLegado(int ACodMesa, int ACodPedido) {
    if (m.PedidoComPagamentos(ACodPedido)) {
        p.Mensagem(TextoCancelarComPagamentos(m.TipoMesa()));
        return false;
    }
    // Stays empty when the setting asks for no authorisation, and the reason is then stored
    // without a name in front.
    QString autorizador;
    if (cfg().Ligada(QStringLiteral("restcancelarmesacomsenha"), false)) {
        const auto l = p.PedirLiberacaoUsuario(TCTipoUsuario::TCCancelamentoMesa);
        if (!l.Liberado)
            return false;
        autorizador = l.NomeFuncionario.trimmed();
    }
    if (!p.SimNao(QStringLiteral("Deseja Cancelar Essa Mesa?")))
        return false;
    QString motivo;
    if (!cfg().Ligada2(QStringLiteral("naoinformarmotivocancelamentomesa"), false)) {
        // d is optional; without it the reason stays empty, which the check below refuses when a
        // reason is mandatory.
        if (d)
            d->PedirMotivoCancelamento(motivo);
        motivo = motivo.trimmed();
        if (cfg().Ligada(QStringLiteral("motivocancelamentoobrigatorio"), false) && motivo.isEmpty()) {
            p.Mensagem(QStringLiteral("O preenchimento do motivo é obrigatório."));
            return false;
        }
    }
    // The name is added only after the mandatory check. Added earlier, it would make an empty
    // reason look filled in.
    motivo = MotivoComAutorizador(autorizador, motivo);
    try {
        // A false result and an exception both end in the final return false, but only the
        // exception is registered and adds its text to the message.
        if (m.CancelarMesa(ACodMesa, motivo, false)) {
            p.Mensagem(QStringLiteral("Mesa Cancelada Com Sucesso!"));
            return true;
        }
        p.Mensagem(QStringLiteral("Ocorreu um erro ao Cancelar a Mesa"));
    } catch (const std::exception& e) {
        p.Mensagem(QStringLiteral("Ocorreu um erro ao Cancelar a Mesa : ") +
                   erros::RegistrarErroOperador(e, QStringLiteral("TUtilidadesClassicas.CancelarMesaLegado")));
    }
    return false;
}

bool TUtilidadesClassicas::FecharMesaLegado(int ACodMesa, int ACodPedido) {
    try {
        auto r = m.Fechar(ACodMesa, ACodPedido);
        // Only AcaoLancamentoFinalizado counts as closed. Another action shows the message that
        // came with it, and a null answer shows the standard text for no response.
        if (!r || r->Acao != QLatin1String(domain::TAcaoMesa::AcaoLancamentoFinalizado)) {
            p.Mensagem(r ? r->Mensagem : QString::fromUtf8(domain::TAcaoMesa::MensagemSemResposta));
            return false;
        }
        p.Mensagem(QStringLiteral("Mesa fechada com sucesso !"));
        return true;
    } catch (const std::exception& e) {
        p.Mensagem(QStringLiteral("Ocorreu um erro ao Fechar a Mesa : ") +
                   erros::RegistrarErroOperador(e, QStringLiteral("TUtilidadesClassicas.FecharMesaLegado")));
        return false;
    }
}

QVector<TProdutoAlternativo> ProdutosCodAlternativo(bd::Conexao& AConexao, const QString& ACodigo) {
    // The coalesce on tipo keeps products whose type is NULL, since a comparison with NULL would
    // drop them. A NULL in inativo or exibirtablet does leave the product out.
    const auto r = AConexao.executar(QStringLiteral("select p.codproduto, p.descricao, coalesce(p.preco, 0) "
                                                    "from produto p where p.codalternativoa = :c "
                                                    "and p.inativo = false and coalesce(p.tipo, '') <> 'Acréscimo' "
                                                    "and p.exibirtablet is true order by p.descricao"),
                                     {{QStringLiteral("c"), ACodigo}});
    QVector<TProdutoAlternativo> l;
    for (int i = 0; i < r.linhas(); ++i)
        l.push_back({r.valor(i, 0).toInt(), r.valor(i, 1).toString(), r.valor(i, 2).toDouble()});
    return l;
}

int TUtilidadesClassicas::SelecionarCodAlternativo(const QString& ACodigo) {
    const auto l = ProdutosCodAlternativo(m.Conexao(), ACodigo);
    // 0 means no product carries the code. The operator is asked only when several products share
    // it.
    if (l.isEmpty())
        return 0;
    if (l.size() == 1)
        return l.first().CodProduto;
    return p.EscolherCodAlternativo(ACodigo, l);
}

QVector<TClienteLimite> ConsultarLimiteClientes(bd::Conexao& AConexao) {
    // Available credit is the limit less the sum of receivables with nothing received yet: a limit
    // of 500 with 120 open leaves 380. The greatest() keeps a negative sum from raising the credit
    // above the limit, and customers without receivables keep the whole limit. Summing in the
    // subquery before the join gives one row per customer.
    const auto r = AConexao.executar(QStringLiteral(
        "select c.codigoficha, c.codcliente, c.razaosocialnome, c.cnpjcpf, c.telefone, "
        "coalesce(c.inativo, false) as establoqueado, c.observacao, coalesce(c.limite, 0) as limite, "
        "coalesce(c.limite, 0) - greatest(coalesce(cr.aberto, 0), 0) as disponivel "
        "from cliente c left join (select codcliente, sum(valor) as aberto from contasareceber "
        "where valorrecebido = 0.00 group by codcliente) cr on cr.codcliente = c.codcliente "
        "order by c.razaosocialnome, c.codcliente"));
    QVector<TClienteLimite> l;
    l.reserve(r.linhas());
    for (int i = 0; i < r.linhas(); ++i) {
        TClienteLimite c;
        c.CodigoFicha = r.valor(i, 0).toInt();
        c.CodCliente = r.valor(i, 1).toInt();
        c.RazaoSocialNome = r.valor(i, 2).toString();
        c.CnpjCpf = r.valor(i, 3).toString();
        c.Telefone = r.valor(i, 4).toString();
        c.Bloqueado = r.valor(i, 5).toBool();
        c.Observacao = r.valor(i, 6).toString();
        c.Limite = r.valor(i, 7).toDouble();
        c.Disponivel = r.valor(i, 8).toDouble();
        l.push_back(std::move(c));
    }
    return l;
}

TGrupoOpcoesProduto GrupoOpcoesProduto(bd::Conexao& AConexao, int ACodProduto) {
    const auto r = AConexao.executar(QStringLiteral("select coalesce(qtdopcoes, 0), coalesce(codgrupoopcoes, 0) "
                                                    "from produto where codproduto = :p"),
                                     {{QStringLiteral("p"), ACodProduto}});
    // An unknown product gives the default-built struct instead of an error; NULL columns of a
    // known product read as 0.
    if (!r.linhas())
        return {};
    return {r.valor(0, 0).toInt(), r.valor(0, 1).toInt()};
}

QVector<TOpcaoMarcavel> OpcoesDoGrupo(bd::Conexao& AConexao, int ACodGrupoOpcoes) {
    const auto r = AConexao.executar(QStringLiteral("select codopcoesitens, codgrupoopcoes, descricao from opcoesitens "
                                                    "where codgrupoopcoes = :g order by posicao, descricao"),
                                     {{QStringLiteral("g"), ACodGrupoOpcoes}});
    QVector<TOpcaoMarcavel> l;
    // The last value is Marcado, so each option starts unmarked.
    for (int i = 0; i < r.linhas(); ++i)
        l.push_back({r.valor(i, 0).toInt(), r.valor(i, 1).toInt(), r.valor(i, 2).toString(), false});
    return l;
}

QString TRegrasOpcoesProduto::StrOpcao() const { return FQtd <= 1 ? QStringLiteral("opção") : QStringLiteral("opções"); }

QString TRegrasOpcoesProduto::Titulo() const {
    // Singular and plural follow FQtd through StrOpcao: 1 gives "Selecione 1 opção" and 3 gives
    // "Selecione 3 opções".
    return QStringLiteral("Selecione %1 ").arg(FQtd) + StrOpcao();
}

// Only decides and fills in the text; the caller shows it and acts on the answer. With FQtd at 3,
// two marked options ask whether to continue, three are accepted and four are refused. ATexto is
// empty exactly when the answer is Aceitar.
TRegrasOpcoesProduto::TConfirmacao TRegrasOpcoesProduto::Confirmar(int AMarcados, QString& ATexto) const {
    ATexto.clear();
    if (AMarcados < FQtd) {
        ATexto = QStringLiteral("Selecionada %1 opção de %2\r\nDeseja Continuar?").arg(AMarcados).arg(FQtd);
        return TConfirmacao::PerguntarContinuar;
    }
    if (AMarcados > FQtd) {
        ATexto = QStringLiteral("Selecione apenas %1 ").arg(FQtd) + StrOpcao();
        return TConfirmacao::Recusar;
    }
    return TConfirmacao::Aceitar;
}

// Builds new entities for the marked options only, in the order of the input list. Each is created
// as a unique_ptr and moved into the list, which then owns it.
orm::ListaEntidades<domain::TOpcoesItens> OpcoesMarcadas(const QVector<TOpcaoMarcavel>& AOpcoes) {
    orm::ListaEntidades<domain::TOpcoesItens> l;
    for (const auto& o : AOpcoes) {
        if (!o.Marcado)
            continue;
        auto e = std::make_unique<domain::TOpcoesItens>();
        e->Codopcoesitens = o.CodOpcoesItens;
        e->Codgrupoopcoes = o.CodGrupoOpcoes;
        e->Descricao = o.Descricao;
        l.push_back(std::move(e));
    }
    return l;
}

QString GetObsOpcoes(const orm::ListaEntidades<domain::TOpcoesItens>* AOpcoes, bool AQuebrarLinha) {
    // A null list and an empty one both give an empty text, so the heading never appears without
    // options.
    if (!AOpcoes || AOpcoes->empty())
        return {};
    if (AQuebrarLinha) {
        // One option per line, trimmed and indented by eight spaces, each line closed with CR LF,
        // including the last.
        QString s = QStringLiteral("OPÇÕES: \r\n");
        for (const auto& o : *AOpcoes)
            s += QString(8, QLatin1Char(' ')) + o->Descricao.trimmed() + QStringLiteral("\r\n");
        return s;
    }
    QStringList d;
    // The one-line form keeps the descriptions untrimmed: "Gelo" and "Limão" give "OPÇÕES: Gelo,
    // Limão".
    for (const auto& o : *AOpcoes)
        d << o->Descricao;
    return QStringLiteral("OPÇÕES: ") + d.join(QStringLiteral(", "));
}

TMotivosPlataforma TMotivosPlataforma::Ler(const QStringList& AMotivos) {
    TMotivosPlataforma m;
    for (const QString& linha : AMotivos) {
        // Splits at the first "=", so later ones stay in the description: "12=Preço=errado" gives
        // code "12" and description "Preço=errado". A line without "=" becomes a code with an
        // empty description, which keeps both lists the same length and matched by index.
        const int i = linha.indexOf(QLatin1Char('='));
        m.Codigos << (i < 0 ? linha : linha.left(i));
        m.Descricoes << (i < 0 ? QString() : linha.mid(i + 1));
    }
    return m;
}

TClienteRapido CarregarClienteRapido(bd::Conexao& AConexao, int ACodCliente) {
    const auto r = AConexao.executar(
        QStringLiteral("select codcliente, razaosocialnome, logradouro, numero, complemento, bairro, telefone, "
                       "nascimento, cnpjcpf, observacao, codcidade from cliente where codcliente = :c"),
        {{QStringLiteral("c"), ACodCliente}});
    TClienteRapido c;
    // A customer that does not exist comes back as a default-built struct, not as an error.
    if (!r.linhas())
        return c;
    // NULL columns are not coalesced in the query: a null QVariant converts to an empty text, an
    // invalid date or 0. GravarClienteRapido writes these back as NULL.
    c.CodCliente = r.valor(0, 0).toInt();
    c.RazaoSocialNome = r.valor(0, 1).toString();
    c.Logradouro = r.valor(0, 2).toString();
    c.Numero = r.valor(0, 3).toString();
    c.Complemento = r.valor(0, 4).toString();
    c.Bairro = r.valor(0, 5).toString();
    c.Telefone = r.valor(0, 6).toString();
    c.Nascimento = r.valor(0, 7).toDate();
    c.CnpjCpf = r.valor(0, 8).toString();
    c.Observacao = r.valor(0, 9).toString();
    c.CodCidade = r.valor(0, 10).toInt();
    return c;
}

// Only prepares the struct with the texts already typed and a suggested city; nothing is stored
// until GravarClienteRapido runs.
TClienteRapido NovoClienteRapido(bd::Conexao& AConexao, const QString& ATelefone, const QString& ANome) {
    TClienteRapido c;
    c.RazaoSocialNome = ANome;
    c.Telefone = ATelefone;
    const auto r = AConexao.executar(QStringLiteral("select codcidade from emitente order by codemitente limit 1"));
    // The city comes from the emitente with the lowest code. Without one it is 0, which is saved
    // as NULL.
    c.CodCidade = r.linhas() ? r.valor(0, 0).toInt() : 0;
    return c;
}

namespace {
// The texts of the quick registration as they are stored (upper case, as its
// fields type them), with their columns and the names a refusal gives them.
struct TTextoClienteRapido {
    // Coluna names the database column, both for looking up its size and for telling the caller
    // which field was refused. Parametro must match a placeholder in the two statements of
    // GravarClienteRapido.
    const char* Coluna;
    const char* Parametro;
    const char* Nome;
    QString Valor;
};
QVector<TTextoClienteRapido> textosClienteRapido(const TClienteRapido& c) {
    // Upper case is applied here, before measuring, because it can lengthen a text: "ß" becomes
    // "SS". A text column added to the registration needs an entry here and its placeholder in
    // both the insert and the update.
    return {{"razaosocialnome", "nome", "O nome", c.RazaoSocialNome.toUpper()},
            {"logradouro", "log", "O endereço", c.Logradouro.toUpper()},
            {"numero", "num", "O número", c.Numero.toUpper()},
            {"complemento", "comp", "O complemento", c.Complemento.toUpper()},
            {"bairro", "bairro", "O bairro", c.Bairro.toUpper()},
            {"telefone", "tel", "O telefone", c.Telefone.toUpper()},
            {"cnpjcpf", "cpf", "O CPF", c.CnpjCpf.toUpper()},
            {"observacao", "obs", "A observação", c.Observacao.toUpper()}};
}
} // namespace

QString TextoLongoClienteRapido(const TClienteRapido& c, QString* AColuna) {
    // Stops at the first text that does not fit, in list order, so one refusal is reported at a
    // time. AColuna may be null, and it is left untouched when everything fits.
    for (const auto& t : textosClienteRapido(c)) {
        const QString recusa = domain::TextoNaoCabe(QString::fromUtf8(t.Nome), t.Valor,
                                                    domain::TamanhoColunaCliente(QString::fromLatin1(t.Coluna)));
        if (!recusa.isEmpty()) {
            if (AColuna)
                *AColuna = QString::fromLatin1(t.Coluna);
            return recusa;
        }
    }
    return {};
}

QString ValidarClienteRapido(const TClienteRapido& c, QString* AColuna) {
    // The name is the only mandatory field and is checked before the lengths. An empty result
    // means the customer can be saved.
    if (c.RazaoSocialNome.trimmed().isEmpty()) {
        if (AColuna)
            *AColuna = QStringLiteral("razaosocialnome");
        return QStringLiteral("Por favor. preencha ao menos o nome do cliente.");
    }
    return TextoLongoClienteRapido(c, AColuna);
}

QString GravarClienteRapido(bd::Conexao& AConexao, TClienteRapido& c, QString* AColuna) {
    // Validates again on its own, so callers need not have called ValidarClienteRapido. A refusal
    // is returned before anything is written, and an empty result means it was saved.
    const QString recusa = ValidarClienteRapido(c, AColuna);
    if (!recusa.isEmpty())
        return recusa;
    // An invalid date and a city code of 0 are bound as NULL. The casts in the statements give
    // these two parameters a type even when no value is bound.
    bd::Parametros ps{{QStringLiteral("nasc"), c.Nascimento.isValid() ? QVariant(c.Nascimento) : QVariant()},
                      {QStringLiteral("cid"), c.CodCidade > 0 ? QVariant(c.CodCidade) : QVariant()}};
    // Empty texts are stored as NULL, not as empty strings.
    for (const auto& t : textosClienteRapido(c))
        ps.definir(QString::fromLatin1(t.Parametro), t.Valor.isEmpty() ? QVariant() : QVariant(t.Valor));
    if (c.CodCliente > 0) {
        // The parameter c exists only for the update, since the insert has no placeholder for it.
        ps.definir(QStringLiteral("c"), c.CodCliente);
        AConexao.executar(QStringLiteral("update cliente set razaosocialnome = :nome, logradouro = :log, numero = :num, "
                                         "complemento = :comp, bairro = :bairro, telefone = :tel, "
                                         "nascimento = cast(:nasc as date), cnpjcpf = :cpf, observacao = :obs, "
                                         "codcidade = cast(:cid as integer), updated_at = now() where codcliente = :c"),
                          ps);
        return {};
    }
    // The generated code is written back into c, so saving the same struct again updates this
    // customer instead of inserting a second one.
    c.CodCliente = AConexao
                       .executar(QStringLiteral("insert into cliente (razaosocialnome, logradouro, numero, complemento, "
                                                "bairro, telefone, nascimento, cnpjcpf, observacao, codcidade, "
                                                "created_at) values (:nome, :log, :num, :comp, :bairro, :tel, "
                                                "cast(:nasc as date), :cpf, :obs, cast(:cid as integer), now()) "
                                                "returning codcliente"),
                                 ps)
                       .unicoValor()
                       .toInt();
    return {};
}

} // namespace mesalto::mesa
