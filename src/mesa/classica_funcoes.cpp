/*
 * Turns typed text into a product and a quantity, launches it, and runs the classic window's
 * actions on tables, orders and items. A typed code goes from LancarCodigoDigitado to
 * DecidirCodigoDigitado, which chooses between showing a list and launching, and then to
 * LancarProdutoMesa. The questions asked during a launch come back through TPerguntasLegado, which
 * builds a short-lived TFuncoesMesaClassica over the same objects for each answer. The item
 * actions load the row first, let the operator edit it, and only then call the controller.
 */
#include "mesa/classica_funcoes.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/entrada_lancamento.h"
#include "mesa/funcoes_mesa_v2.h"
#include "mesa/lancamento_v2.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"

namespace mesalto::mesa {

namespace {

domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }

// Tests r first, so a null reply reads as "no message" and callers may use r inside the branch.
bool ehMensagem(const std::unique_ptr<domain::TAcaoMesa>& r) {
    return r && r->Acao == QLatin1String(domain::TAcaoMesa::AcaoMensagem);
}

// Gives 0 for empty text, for text with letters and for numbers too large for an int.
int inteiro(const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// Only the first separator splits: "2*3*5" gives "2" and the code "3*5". Without one the whole
// text is the code and the quantity is "0", which InterpretarQuantidadeCodigo takes as not given.
QString SepararQuantidadeCodigo(QChar ASeparador, const QString& ATexto, QString& ACodigo) {
    const int i = ATexto.indexOf(ASeparador);
    if (i < 0) {
        ACodigo = ATexto;
        return QStringLiteral("0");
    }
    ACodigo = ATexto.mid(i + 1);
    return ATexto.left(i);
}

double InterpretarQuantidadeCodigo(const QString& ATexto, QString& ACodigo) {
    QString codigo;
    QString qtd = SepararQuantidadeCodigo(QLatin1Char('*'), ATexto, codigo);
    double v = 0;
    if (!qtd.isEmpty()) {
        for (QChar c : {QLatin1Char('/'), QLatin1Char('*'), QLatin1Char('-'), QLatin1Char('+'), QLatin1Char(' ')})
            qtd.remove(c);
        // Point and comma both end up as the Brazilian decimal comma, so "1.5*10" and "1,5*10"
        // each give 1.5 of code 10.
        qtd.replace(QLatin1Char('.'), QLatin1Char(','));
        bool ok = false;
        v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(qtd, &ok);
        if (!ok || !std::isfinite(v))
            v = 0;
    }
    // A quantity that is missing, unreadable or zero falls through to 1 with the whole text as the
    // code: "789" gives 1 of "789", while "0*789" gives 1 of "0*789".
    if (v > 0) {
        ACodigo = codigo;
        return v;
    }
    ACodigo = ATexto;
    return 1;
}

TReacaoLancamento ReacaoLancamento(quint8 AResultado) {
    TReacaoLancamento r;
    if (AResultado == rlMesaNaoAberta) {
        r.LimparEdit = true;
        r.ReselecionarMesa = true;
    } else if (AResultado == rlProdutoNaoEncontrado) {
        // The text stays, selected, so that the next key typed replaces it.
        r.SelecionarTexto = true;
        r.EsconderLista = true;
    } else {
        // Covers a successful launch as well as the remaining refusals.
        r.LimparEdit = r.EsconderLista = r.ReselecionarMesa = r.FocarEdit = true;
    }
    return r;
}

// ---- TPerguntasLegado

bool TPerguntasLegado::Observacao(int ACodProduto, QString& ATexto) {
    // Cleared before the question so that a "no" cannot leave an earlier text behind. After a
    // "yes" the result is true even if the note comes back empty.
    ATexto.clear();
    if (!p.SimNao(QStringLiteral("Deseja Informar Observações para esse produto?"), true))
        return false;
    TFuncoesMesaClassica f(m, p, d, v2);
    ATexto = f.InformarObservacaoProduto(ACodProduto);
    return true;
}

void TPerguntasLegado::Acrescimos(domain::TProdutoPedido& AItem) {
    if (!p.SimNao(QStringLiteral("Deseja Informar Acréscimo para esse produto?"), true))
        return;
    TFuncoesMesaClassica(m, p, d, v2).InformarAcrescimosItem(AItem);
}

int TPerguntasLegado::Atendente(int ACodAtual) { return TFuncoesMesaClassica(m, p, d, v2).PerguntarAtendente(ACodAtual, false); }

// ---- TFuncoesMesaClassica

void TFuncoesMesaClassica::AlterarNomeClienteMesa(int ACodMesa) {
    auto mesa = m.CarregarMesa(ACodMesa);
    if (!mesa || mesa->Status != QLatin1String("ABERTA")) {
        p.Mensagem(QStringLiteral("Operação Permitida Somente Para Mesa Aberta!"));
        return;
    }
    // The copies start with the current values, are edited by reference and reach the table only
    // through AlterarClienteMesa below.
    QString nome = mesa->Nomecliente, telefone = mesa->TelefoneCliente;
    if (!d || !d->AlterarNomeCliente(*mesa, nome, telefone))
        return;
    auto r = m.AlterarClienteMesa(ACodMesa, nome, telefone);
    p.Mensagem(r ? r->Mensagem : QString::fromUtf8(domain::TAcaoMesa::MensagemSemResposta));
}

void TFuncoesMesaClassica::AlterarPrecoItemLegado(int ASequencia) {
    auto item = m.CarregarItem(ASequencia);
    if (!item || item->Sequencia == 0)
        return;
    if (item->Situacao == QLatin1String("Cancelado")) {
        p.Mensagem(QStringLiteral("Impossível alterar um produto cancelado."));
        return;
    }
    // Copied before the item is handed over for editing, so the controller receives both the new
    // values and those the operator was looking at. Taken later, both would be the same.
    const TItemVisto visto{item->Quantidade, item->Valorunitario, item->Desconto, item->Acrescimo, item->Valortotal};
    if (!d || !d->AlterarPrecoItem(*item))
        return;
    auto r = m.AlterarValoresItem(*item, &visto);
    if (ehMensagem(r))
        p.Mensagem(r->Mensagem);
}

void TFuncoesMesaClassica::AlterarQuantidadeItemLegado(int ASequencia) {
    auto item = m.CarregarItem(ASequencia);
    if (!item || item->Sequencia == 0)
        return;
    if (item->Situacao == QLatin1String("Cancelado")) {
        p.Mensagem(QStringLiteral("Impossível alterar um produto cancelado."));
        return;
    }
    // As in AlterarPrecoItemLegado, the values seen must be copied before the edit.
    const TItemVisto visto{item->Quantidade, item->Valorunitario, item->Desconto, item->Acrescimo, item->Valortotal};
    if (!d || !d->AlterarQuantidadeItem(*item))
        return;
    auto r = m.AlterarQuantidadeItemPedido(*item, &visto);
    if (ehMensagem(r)) {
        p.Mensagem(r->Mensagem);
        return;
    }
    // Asked only once the change went through; a refusal has already returned above.
    if (p.SimNao(QStringLiteral("Deseja Reimprimir Produção?")))
        m.ReimprimirItemPedido(ASequencia);
}

void TFuncoesMesaClassica::TrocarAtendenteMesa(int ACodMesa) {
    auto mesa = m.CarregarMesa(ACodMesa);
    if (!mesa || mesa->Status == QLatin1String("LIVRE") || mesa->Codpedido <= 0) {
        p.Mensagem(m.TipoMesa() + QStringLiteral(" está LIVRE."));
        return;
    }
    const int novo = PerguntarAtendente(mesa->CodVendedor, false);
    // 0 means nobody was chosen, and choosing the same attendant writes nothing.
    if (novo != 0 && novo != mesa->CodVendedor)
        m.AlterarAtendentePedido(mesa->Codpedido, novo);
}

void TFuncoesMesaClassica::InformarReferenciaItem(int ASequencia, const QString& AAtual) {
    QString texto = AAtual;
    if (p.ObterCampo(QStringLiteral("Vianor Restaurante"), QStringLiteral("Referência Item"),
                     TTipoCampoClassico::tcString, texto))
        m.DefinirReferenciaItem(ASequencia, texto);
}

void TFuncoesMesaClassica::LimparReferenciaItem(int ASequencia) { m.DefinirReferenciaItem(ASequencia, QString()); }

void TFuncoesMesaClassica::ExcluirReferenciasPedido(int ACodPedido) {
    if (ACodPedido > 0)
        m.LimparReferenciasPedido(ACodPedido);
}

void TFuncoesMesaClassica::ReimprimirPedido(int ACodPedido) { m.ReimprimirItensPedido(ACodPedido); }
void TFuncoesMesaClassica::ReimprimirItem(int ASequencia) { m.ReimprimirItemPedido(ASequencia); }

void TFuncoesMesaClassica::ListarVendedoresRapido() {
    if (d)
        d->ListarVendedoresRapido();
}

bool TFuncoesMesaClassica::MesaEstaLivre(int ACodMesa) { return dm.StatusMesa(ACodMesa) == QLatin1String("LIVRE"); }
bool TFuncoesMesaClassica::PedidoSemItens(int ACodPedido) { return dm.QtdItensValidos(ACodPedido) < 1; }

// The password comes before any change; if it is refused the table stays as it was.
void TFuncoesMesaClassica::CancelarMesaVazia(int ACodMesa) {
    if (p.SenhaAdministrador(TCTipoUsuario::TCAdministrador))
        m.CancelarMesa(ACodMesa, QString(), false);
}

// The order of the tests matters: the operator check can stop everything, then a free table is
// refused, and only then are the items counted. An operator hook that is not set does not block.
void TFuncoesMesaClassica::FecharContaMesaLegado(int ACodMesa, int ACodPedido) {
    if (GanchoVerificarOperadorAberto && !GanchoVerificarOperadorAberto())
        return;
    if (MesaEstaLivre(ACodMesa)) {
        p.Mensagem(QStringLiteral("Abra um pedido primeiro."));
        return;
    }
    if (!PedidoSemItens(ACodPedido)) {
        // The totals are brought up to date before the payment hook runs, so that it starts from
        // the order's current items.
        m.AtualizarTotaisPedido(ACodPedido);
        if (GanchoAbrirPagamentoLegado)
            GanchoAbrirPagamentoLegado(ACodPedido);
        return;
    }
    // Reached only when the order has no valid item. A "yes" still goes through the administrator
    // password in CancelarMesaVazia.
    if (p.SimNao(QStringLiteral("Mesa com o valor total zerado!\r\nDeseja cancelar esta mesa ?")))
        CancelarMesaVazia(ACodMesa);
}

void TFuncoesMesaClassica::CriarMesas(int AQtd) {
    try {
        dm.CriarMesas(AQtd);
    } catch (const std::exception& e) {
        p.Mensagem(erros::RegistrarErroOperador(e, QStringLiteral("TFuncoesMesaClassica.CriarMesas")));
    }
}

int TFuncoesMesaClassica::QuantidadeMesas() { return dm.QuantidadeMesas(); }

int TFuncoesMesaClassica::PerguntarAtendente(int ACodAtual, bool APodeCancelar) {
    // Without the attendant prompt the current attendant stays.
    if (!v2)
        return ACodAtual;
    return TFuncoesMesaV2(m, *v2).PerguntarAtendenteLegado(ACodAtual, APodeCancelar);
}

QString TFuncoesMesaClassica::InformarObservacaoProduto(int ACodProduto) {
    QString obs;
    // If the note is not confirmed, whatever was written to obs is dropped and the result is
    // empty.
    if (d && d->ObservacaoProduto(ACodProduto, obs))
        return obs;
    return {};
}

void TFuncoesMesaClassica::InformarAcrescimosItem(domain::TProdutoPedido& AItem) {
    orm::ListaEntidades<domain::TAcrescimo> lista;
    double valor = 0;
    if (!d || !d->AcrescimosProduto(AItem.Codproduto, lista, valor))
        return;
    AItem.Acrescimos = std::move(lista);
    // The add-on value goes into the unit price, so it counts once per unit: 2 at 10.00 with 3.00
    // of add-ons become 2 at 13.00. The line total must be computed after this, from the new
    // price.
    AItem.Valorunitario = AItem.Valorunitario + valor;
    AItem.Valortotal = TotalDaLinhaMesaClassica(AItem.Quantidade, AItem.Valorunitario);
    AItem.Totalproduto = AItem.Valortotal;
}

bool TFuncoesMesaClassica::usaCodAlternativo() { return cfg().Ligada(QStringLiteral("exibircodalternativoa"), false); }

QVector<TProdutoLocalizado> TFuncoesMesaClassica::PesquisarProdutoDigitado(const QString& ATexto) {
    // The text is searched both as a number and as text; for "coca" the number is 0.
    return dm.LocalizarProduto(inteiro(ATexto), ATexto, usaCodAlternativo());
}

int TFuncoesMesaClassica::produtoPorCodigoBarra(const QString& ACodigo) {
    // Ignores letter case and skips inactive products, add-ons and products not shown on the
    // tablet. If several products share the bar code the lowest product code wins; 0 means none.
    const auto r = m.Conexao().executar(
        QStringLiteral("select cb.codproduto from codigobarra cb join produto p on p.codproduto = cb.codproduto "
                       "where lower(cb.codigobarra) = lower(:c) and p.inativo = false "
                       "and coalesce(p.tipo, '') <> 'Acréscimo' and p.exibirtablet is true "
                       "order by cb.codproduto limit 1"),
        {{QStringLiteral("c"), ACodigo}});
    return r.linhas() ? r.valor(0, 0).toInt() : 0;
}

// On ENTER an all-digit code is tried as a bar code, then as a scale label, then as an alternative
// code when that setting is on, and last as the product code itself. The first match ends the
// search, so changing the order changes which product a code launches.
TDecisaoCodigo TFuncoesMesaClassica::DecidirCodigoDigitado(const QString& ATexto, const QString& ATecla) {
    TDecisaoCodigo r;
    if (ATexto.trimmed().isEmpty())
        return r;
    QString codigo;
    r.Quantidade = InterpretarQuantidadeCodigo(ATexto, codigo);
    const bool enter = ATecla == QLatin1String("ENTER");
    const auto lista = [&] {
        r.Acao = TDecisaoCodigo::dcMostrarLista;
        r.Lista = PesquisarProdutoDigitado(codigo);
        r.FocarLista = ATecla == QLatin1String("BAIXO");
    };
    // A bar code or label is a whole number however long it is.
    int porBarra = 0;
    // Codes with other characters can match only a bar code or the search. On ENTER, "coca"
    // launches the first product found, or code "0" when nothing is found.
    if (!SoDigitos(codigo)) {
        if (enter)
            porBarra = produtoPorCodigoBarra(codigo);
        if (!porBarra) {
            if (codigo.isEmpty())
                return r;
            lista();
            if (enter) {
                r.Acao = TDecisaoCodigo::dcLancar;
                r.CodProduto = QString::number(r.Lista.isEmpty() ? 0 : r.Lista.first().CodProduto);
            }
            return r;
        }
    }
    // Digits typed without ENTER only refresh the list; the bar code query is left for ENTER.
    if (!enter) {
        lista();
        return r;
    }
    r.Acao = TDecisaoCodigo::dcLancar;
    // Already filled when a code with letters matched above, which saves a second query.
    if (!porBarra)
        porBarra = produtoPorCodigoBarra(codigo);
    if (porBarra) {
        r.CodProduto = QString::number(porBarra);
        return r;
    }
    const TCodigoBalanca etiqueta = DecodificarCodigoBalanca(codigo);
    if (etiqueta.Valido) {
        r.CodProduto = QString::number(etiqueta.CodigoProduto);
        double preco = 0;
        // A label that carries a price needs the product's price to work out the quantity; a
        // product that is not found counts as price 0. Other labels do not need the query.
        if (etiqueta.PorPreco) {
            auto prod = m.DadosProdutoLancamento(etiqueta.CodigoProduto);
            preco = prod ? prod->Preco : 0;
        }
        r.Quantidade = etiqueta.QuantidadePara(preco);
        // Keeps LancarProdutoMesa from replacing the label's quantity with a scale reading. A
        // quantity typed before the label has been overwritten as well.
        r.Pesado = true;
        return r;
    }
    if (usaCodAlternativo() && !ProdutosCodAlternativo(m.Conexao(), codigo).isEmpty()) {
        TUtilidadesClassicas u(m, p);
        r.CodProduto = QString::number(u.SelecionarCodAlternativo(codigo));
        return r;
    }
    r.CodProduto = codigo;
    return r;
}

TDecisaoCodigo TFuncoesMesaClassica::LancarCodigoDigitado(int ACodMesa, const QString& ATexto, const QString& ATecla,
                                                          quint8& AResultado) {
    // Means that no launch was tried; the value is a launch result only when the returned action
    // is dcLancar.
    AResultado = 255;
    TDecisaoCodigo r = DecidirCodigoDigitado(ATexto, ATecla);
    if (r.Acao == TDecisaoCodigo::dcLancar)
        AResultado = LancarProdutoMesa(ACodMesa, r.Quantidade, r.CodProduto, r.Pesado, QString(), false, 0);
    return r;
}

quint8 TFuncoesMesaClassica::LancarProdutoMesa(int ACodMesa, double AQuantidade, const QString& ACodigo, bool APesado,
                                               const QString& AObs, bool ASemPerguntas, int ACodVendedor) {
    const int cod = inteiro(ACodigo);
    double qtd = AQuantidade;
    // The scale is read only for a known code sold by "KG" whose quantity did not come from a
    // label. A reading of zero or less keeps the typed quantity.
    if (!APesado && cod > 0 && b) {
        auto prod = m.DadosProdutoLancamento(cod);
        if (prod && prod->Unidademedida.trimmed().toUpper() == QLatin1String("KG") && b->LigarSeIntegrada()) {
            const double peso = b->LePeso(2000);
            if (peso > 0)
                qtd = peso;
        }
    }
    // Owned here and lent to the launch as a plain pointer, so it has to live until the call
    // returns.
    auto perguntas = CriarPerguntasLegado(ASemPerguntas);
    TLancamentoRest l(m);
    return l.LancarProdutoRest(ACodMesa, qtd, cod, AObs, ACodVendedor, APesado, perguntas.get(), false, {}, {});
}

bool TFuncoesMesaClassica::LancarProdutoPedidoMesa(const domain::TMesa& AMesa, domain::TProdutoPedido& AItem,
                                                   bool AImpressaoAutomatica, bool APermitirValorZerado,
                                                   bool ASemPerguntas, int ACodVendedor) {
    auto perguntas = CriarPerguntasLegado(ASemPerguntas);
    TLancamentoRest l(m);
    // Every result other than rlLancado becomes false, so the caller does not learn the reason.
    return l.GravarItemLancado(AMesa, AItem, AImpressaoAutomatica, APermitirValorZerado, ACodVendedor,
                               perguntas.get(), false) == rlLancado;
}

std::unique_ptr<IPerguntasLancamentoRest> TFuncoesMesaClassica::CriarPerguntasLegado(bool ASemPerguntas) {
    // A null pointer is how the launch is told to ask nothing.
    if (ASemPerguntas)
        return nullptr;
    return std::make_unique<TPerguntasLegado>(m, p, d, v2);
}

} // namespace mesalto::mesa
