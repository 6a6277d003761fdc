/*
 * Turns one order into the rows and texts of its detail view. CarregarPedido reads a marketplace
 * order, parses its stored JSON with the store's adapter and looks up a local product or payment
 * form for each line; CarregarEntregaInterna fills the same lists from the delivery controller.
 * Both start with limpar, and FEntregaInterna then tells the other methods which kind is loaded.
 * Titulo, TextoPlataforma, CorPlataforma and Rodape compute their answers from that state when
 * called, and Rodape decides from the line statuses whether the order can be imported.
 */
#include "entrega/detalhe_pedido_v2.h"

#include "entrega/controller_entrega.h"
#include "entrega/cores_plataforma.h"
#include "entrega/regras_quadro_v2.h"
#include "integracao/adapters.h"
#include "integracao/vinculos.h"

#include <QJsonDocument>
#include <QLocale>

namespace mesalto::entrega {

// Three decimals are always written first, so the zeros cut off below stand after the comma and
// those of the whole part are never reached: 1.5 goes from "1,500" to "1,5x" and 2 from "2,000" to
// "2x". Zero or less gives an empty text.
QString FormatarQuantidadeDetalhe(double AQuantidade) {
    if (AQuantidade <= 0)
        return {};
    QString s = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(AQuantidade, 'f', 3);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s + QLatin1Char('x');
}

// Keeps only ASCII letters, digits, hyphen and underscore, so no path separator from the number
// reaches the file name: "AB/12 3" gives "pedido-AB123.json".
QString NomeArquivoJsonPedido(const QString& ANumero) {
    QString n;
    for (QChar ch : ANumero)
        if ((ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
            (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('-') || ch == QLatin1Char('_'))
            n += ch;
    return QStringLiteral("pedido-") + n + QStringLiteral(".json");
}

namespace {

// The stored JSON indented by 2, or as stored when it does not parse.
QString JsonFormatado(const QString& AJson) {
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(AJson.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || d.isNull())
        return AJson;
    // Qt indents by 4, so halving the leading spaces gives 2 per level. Line breaks inside JSON
    // strings are escaped, so a line never starts in the middle of a value.
    QStringList linhas = QString::fromUtf8(d.toJson(QJsonDocument::Indented)).split(QLatin1Char('\n'));
    for (QString& l : linhas) {
        int n = 0;
        while (n < l.size() && l[n] == QLatin1Char(' '))
            ++n;
        l = QString(n / 2, QLatin1Char(' ')) + l.mid(n);
    }
    // The output of toJson ends in a line break, which split turns into an empty last entry.
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas.join(QLatin1Char('\n'));
}

QString Contado(int n, const char* um, const char* varios) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? um : varios));
}

} // namespace

TRegrasDetalhePedidoV2::TRegrasDetalhePedidoV2(TDMDeliveryRestV2& ADM) : FDM(ADM) {}
TRegrasDetalhePedidoV2::~TRegrasDetalhePedidoV2() = default;

// Leaves FCodPedido alone; both loaders set it themselves right after this call.
void TRegrasDetalhePedidoV2::limpar() {
    FCodLoja = FCodEntrega = 0;
    FPlataforma.clear();
    FCanal.clear();
    FNumero.clear();
    FCliente.clear();
    FJson.clear();
    FSomaFormas.clear();
    FEncontrado = FEntregaInterna = FImportado = false;
    FPedido.reset();
    FLoja.reset();
    FItens.clear();
    FChips.clear();
    FPagamentos.clear();
    FHistorico.clear();
}

void TRegrasDetalhePedidoV2::CarregarPedido(int ACodPedido) {
    limpar();
    FCodPedido = ACodPedido;
    FDM.CarregarDetalhe(ACodPedido);
    auto& q = FDM.QPedidoDetalhe;
    // With no row FEncontrado stays false, and Titulo then says that the order was not found.
    if (q.IsEmpty())
        return;
    FEncontrado = true;
    FPlataforma = q.FieldByName(QStringLiteral("plataforma")).AsString().trimmed().toUpper();
    FCanal = q.FieldByName(QStringLiteral("canal")).AsString().trimmed();
    FCodLoja = q.FieldByName(QStringLiteral("codloja")).AsInteger();
    FNumero = q.FieldByName(QStringLiteral("numero")).AsString().trimmed();
    FCliente = q.FieldByName(QStringLiteral("cliente")).AsString().trimmed();
    FCodEntrega = q.FieldByName(QStringLiteral("codentrega")).AsInteger();
    FImportado = FCodEntrega > 0;
    const QString json = q.FieldByName(QStringLiteral("json_pedido")).AsString();
    // The indented copy is for display; the adapter below parses the text as stored.
    FJson = JsonFormatado(json);
    if (FCodLoja > 0) {
        FLoja = integracao::TController_IntegracaoDeliveryLoja(FDM.Conexao()).Get(FCodLoja);
        // A store object without a positive code counts as no store, so later code needs to test
        // only FLoja.
        if (FLoja && FLoja->CodIntegracaoDeliveryLoja <= 0)
            FLoja.reset();
    }
    if (FLoja) {
        // Without a store or an adapter FPedido stays null: items and payments remain empty, while
        // the history is still loaded.
        if (const auto adapter = integracao::CriarAdapterPedidos(FLoja.get(), &FDM.Conexao())) {
            try {
                FPedido = adapter->ParsePedido(json);
            } catch (const std::exception&) {
                // an order that does not parse shows its JSON and history only
                FPedido.reset();
            }
        }
    }
    // Items and payments read FLoja and FPedido, so they come after both are settled.
    CarregarItens();
    CarregarPagamentos();
    carregarHistorico();
}

void TRegrasDetalhePedidoV2::CarregarItens() {
    // The lines of an own delivery come from CarregarEntregaInterna and there is no FPedido to
    // rebuild them from, so the return has to come before the lists are cleared.
    if (FEntregaInterna)
        return;
    FItens.clear();
    FChips.clear();
    if (!FPedido)
        return;
    // The product code carried by the order wins if that product exists; otherwise the link stored
    // for this store and external id is used. 0 means no link.
    auto local = [this](int cod, const QString& id) {
        if (cod > 0 && FDM.ProdutoExiste(cod))
            return cod;
        return FLoja ? integracao::CodProdutoVinculado(FDM.Conexao(), FLoja->CodIntegracaoDeliveryLoja, id) : 0;
    };
    int n = 0;
    for (const auto& it : FPedido->Itens) {
        TItemDetalheV2 l;
        l.Item = QString::number(++n);
        l.Qtd = FormatarQuantidadeDetalhe(it->Quantidade);
        l.Descricao = it->Descricao;
        l.Valor = FormatarReais(it->ValorTotal);
        l.IdExterno = it->IdExterno;
        QString nome;
        bool inativo = false;
        double preco = 0;
        const int cod = local(it->CodProduto, it->IdExterno);
        // An inactive product is still linked and gets CONFERIR, which only warns. Without a
        // product the status is SEM, which blocks the import in Rodape, and the platform's own
        // code is shown.
        if (cod > 0 && FDM.ProdutoInfo(cod, nome, inativo, preco)) {
            l.Codigo = QString::number(cod);
            l.NomeVinculo = inativo ? nome + QStringLiteral("  (INATIVO)") : nome;
            l.Status = inativo ? QStringLiteral("CONFERIR") : QStringLiteral("OK");
        } else {
            l.Codigo = it->CodigoExterno.trimmed();
            l.Status = QStringLiteral("SEM");
        }
        FItens << l;
        for (const auto& sub : it->Itens) {
            TChipDetalheV2 c;
            // Ties the chip to its parent through the item number, which counts from 1 in the
            // order of the list.
            c.ItemPai = l.Item;
            c.IdExterno = sub->IdExterno;
            c.Descricao = sub->Descricao;
            // The trim removes the space left in front when the quantity is empty: "2x Bacon", or
            // just "Bacon".
            const QString base = (FormatarQuantidadeDetalhe(sub->Quantidade) + QLatin1Char(' ') + sub->Descricao).trimmed();
            QString snome;
            bool sinativo = false;
            const int scod = local(sub->CodProduto, sub->IdExterno);
            if (scod > 0 && FDM.ProdutoInfo(scod, snome, sinativo, preco)) {
                c.Chip = base + QStringLiteral("  ·  Cód. ") + QString::number(scod) + QLatin1Char(' ') + snome;
                c.CorTema = QStringLiteral("Sucesso");
                if (sinativo) {
                    c.Chip += QStringLiteral(" (INATIVO)");
                    c.CorTema = QStringLiteral("Alerta");
                }
            } else {
                // The missing link shows only in the chip's text and colour; Rodape counts items
                // and payments, not chips.
                c.Chip = base + QStringLiteral("  sem vínculo");
                c.CorTema = QStringLiteral("Alerta");
            }
            FChips << c;
        }
    }
}

void TRegrasDetalhePedidoV2::CarregarPagamentos() {
    if (FEntregaInterna)
        return;
    FPagamentos.clear();
    FSomaFormas.clear();
    if (!FPedido)
        return;
    double soma = 0;
    for (const auto& pg : FPedido->Pagamentos) {
        bool ok = false;
        // The form is sought in three steps: the external code as a number that exists here, then
        // the link stored for the store, then the description. A code such as "PIX" is not a
        // number and goes straight to the second step.
        int forma = pg->CodigoExterno.trimmed().toInt(&ok);
        if (!ok || !FDM.FormaPagamentoExiste(forma)) {
            forma = FLoja ? integracao::CodFormaPagamentoVinculada(FDM.Conexao(), FLoja->CodIntegracaoDeliveryLoja,
                                                                   pg->IdExterno)
                          : 0;
            if (forma <= 0)
                forma = FDM.CodFormaPagamentoIntegracao(pg->Descricao);
        }
        soma += pg->Valor;
        TPagamentoDetalheV2 l;
        l.Forma = pg->Descricao;
        l.Valor = FormatarReais(pg->Valor);
        l.IdExterno = pg->IdExterno;
        QString nome;
        if (forma > 0 && FDM.FormaPagamentoInfo(forma, nome)) {
            l.Codigo = QString::number(forma);
            l.NomeVinculo = nome;
            l.Status = QStringLiteral("OK");
        } else {
            l.Status = QStringLiteral("SEM");
        }
        FPagamentos << l;
    }
    if (FPagamentos.isEmpty())
        return;
    // Cuts the three-character currency prefix, because the texts below write "R$ " themselves.
    const QString s = FormatarReais(soma).mid(3);
    // The small margin makes a difference of exactly one cent count: 50.00 - 49.99 comes out
    // slightly under 0.01 in a double. An order total of zero or less is not compared.
    if (FPedido->ValorTotal > 0 && qAbs(soma - FPedido->ValorTotal) >= 0.01 - 1e-9)
        FSomaFormas = QStringLiteral("Soma das formas R$ %1  —  difere do total do pedido (R$ %2)")
                          .arg(s, FormatarReais(FPedido->ValorTotal).mid(3));
    else
        FSomaFormas = QStringLiteral("Soma das formas: R$ ") + s;
}

// Appends without clearing and relies on the limpar of CarregarPedido. Rows must arrive grouped by
// day, since a title is added whenever the day differs from the previous row's.
void TRegrasDetalhePedidoV2::carregarHistorico() {
    auto& q = FDM.QPedidoLogs;
    QString dia;
    for (q.First(); !q.Eof(); q.Next()) {
        // Taken by position: the first 10 characters are the date, and the 5 from position 11 are
        // the hour and minute.
        const QString dh = q.FieldByName(QStringLiteral("data_hora")).AsString();
        const QString d = dh.left(10);
        if (d != dia) {
            // dia is null only before the first title, so separators stand between days and not
            // above the first.
            if (!dia.isNull())
                FHistorico << THistoricoDetalheV2{THistoricoDetalheV2::hdSeparador, {}};
            FHistorico << THistoricoDetalheV2{THistoricoDetalheV2::hdTitulo, d};
            dia = d;
        }
        const QString evento = q.FieldByName(QStringLiteral("evento")).AsString().toUpper();
        THistoricoDetalheV2::TTipo t = THistoricoDetalheV2::hdMantido;
        // The order of the tests decides: an event holding both IMPORT and ERRO is shown as an
        // error, because failures are looked for first.
        if (evento.contains(QLatin1String("ERRO")) || evento.contains(QLatin1String("FALHA")))
            t = THistoricoDetalheV2::hdRemovido;
        else if (evento.contains(QLatin1String("ALERTA")) || evento.contains(QLatin1String("VALIDA")))
            t = THistoricoDetalheV2::hdPendente;
        else if (evento.contains(QLatin1String("RECEB")) || evento.contains(QLatin1String("IMPORT")) ||
                 evento.contains(QLatin1String("ACEIT")))
            t = THistoricoDetalheV2::hdNovo;
        FHistorico << THistoricoDetalheV2{t, dh.mid(11, 5) + QStringLiteral("  ") + evento + QStringLiteral(" — ") +
                                                 q.FieldByName(QStringLiteral("mensagem")).AsString().trimmed()};
    }
}

// Marks the order as found without looking it up, so the code must belong to an existing delivery.
// It loads no JSON, chips or history.
void TRegrasDetalhePedidoV2::CarregarEntregaInterna(int ACodEntrega, const QString& ANumero) {
    limpar();
    FCodPedido = 0;
    // Must follow limpar, which sets this flag back to false.
    FEntregaInterna = true;
    FEncontrado = true;
    FCodEntrega = ACodEntrega;
    FPlataforma = QStringLiteral("VIANOR");
    FNumero = ANumero.trimmed();
    TController_Entrega ce(FDM.Conexao());
    int n = 0;
    for (const auto& p : ce.ListarProdutos(ACodEntrega, true, true)) {
        TItemDetalheV2 l;
        l.Item = QString::number(++n);
        QString nome;
        bool inativo = false;
        double preco = 0;
        // A product that is missing or has a blank name still gets a line, such as "(produto 57)".
        if (!FDM.ProdutoInfo(p->Codproduto, nome, inativo, preco) || nome.trimmed().isEmpty())
            nome = QStringLiteral("(produto %1)").arg(p->Codproduto);
        l.Descricao = nome.trimmed();
        l.Qtd = FormatarQuantidadeDetalhe(p->Quantidade);
        l.Valor = FormatarReais(p->Valortotal);
        l.Codigo = QString::number(p->Codproduto);
        // Own products need no link, so this column carries the line's remarks, and for payments
        // the change given.
        l.NomeVinculo = p->Observacoes.trimmed();
        l.Status = QStringLiteral("OK");
        FItens << l;
    }
    for (const auto& pg : ce.ListarPagamentosParciais(ACodEntrega, false)) {
        TPagamentoDetalheV2 l;
        l.Forma = pg->Descformapgto.trimmed();
        l.Valor = FormatarReais(pg->Valorpago);
        l.Status = QStringLiteral("OK");
        if (pg->Troco > 0)
            l.NomeVinculo = QStringLiteral("Troco ") + FormatarReais(pg->Troco);
        FPagamentos << l;
    }
}

QString TRegrasDetalhePedidoV2::Titulo() const {
    if (!FEncontrado)
        return QStringLiteral("Pedido não encontrado");
    return (FEntregaInterna ? QStringLiteral("Entrega #") : QStringLiteral("Pedido #")) + FNumero;
}

QString TRegrasDetalhePedidoV2::TextoPlataforma() const {
    if (FEntregaInterna)
        return QStringLiteral("Vianor");
    // With a channel the text names both, channel first, then "via" and the platform.
    if (!FCanal.isEmpty())
        return NomePlataforma(FCanal) + QStringLiteral(" via ") + NomePlataforma(FPlataforma);
    return NomePlataforma(FPlataforma);
}

qint32 TRegrasDetalhePedidoV2::CorPlataforma() const {
    // Byte order is blue, green, red, so the web colour's pairs appear reversed.
    if (FEntregaInterna)
        return 0x00C06515; // #1565C0
    return CorPlataformaOuOrigem(FCanal, FPlataforma);
}

TRodapeDetalheV2 TRegrasDetalhePedidoV2::Rodape() const {
    TRodapeDetalheV2 r;
    if (FEntregaInterna) {
        r.AbaItens = QStringLiteral("Itens");
        r.AbaPagamentos = QStringLiteral("Pagamentos");
        r.Bloqueio = r.Aviso = QStringLiteral(" ");
        return r;
    }
    int semItens = 0, semPag = 0, conferir = 0;
    for (const auto& i : FItens) {
        // Each comparison adds 1 when true.
        semItens += i.Status == QLatin1String("SEM");
        conferir += i.Status == QLatin1String("CONFERIR");
    }
    for (const auto& p : FPagamentos) {
        semPag += p.Status == QLatin1String("SEM");
        conferir += p.Status == QLatin1String("CONFERIR");
    }
    r.AbaItens = semItens > 0 ? QStringLiteral("Itens (%1)").arg(semItens) : QStringLiteral("Itens");
    r.AbaPagamentos = semPag > 0 ? QStringLiteral("Pagamentos (%1)").arg(semPag) : QStringLiteral("Pagamentos");
    // An imported order returns here, before the link counts can enable the import or write a
    // blocking text.
    if (FImportado) {
        r.Bloqueio = QStringLiteral("Pedido já importado — entrega %1").arg(FCodEntrega);
        r.Aviso = QStringLiteral("Os vínculos não podem mais ser alterados por aqui.");
        return r;
    }
    // Only SEM blocks; lines to check do not. With 2 items and 1 payment form unlinked, Bloqueio
    // reads "2 itens sem vínculo · 1 forma de pagamento sem vínculo — travam a importação".
    r.ImportarHabilitado = semItens == 0 && semPag == 0;
    QStringList partes;
    if (semItens > 0)
        partes << Contado(semItens, "item sem vínculo", "itens sem vínculo");
    if (semPag > 0)
        partes << Contado(semPag, "forma de pagamento sem vínculo", "formas de pagamento sem vínculo");
    r.Bloqueio = partes.isEmpty() ? QStringLiteral(" ")
                                  : partes.join(QStringLiteral(" · ")) + QStringLiteral(" — travam a importação");
    // Links to check are announced even while others block the import; the all-linked message
    // needs both counts at zero.
    if (conferir > 0)
        r.Aviso = Contado(conferir, "vínculo a conferir", "vínculos a conferir");
    else if (!partes.isEmpty())
        r.Aviso = QStringLiteral(" ");
    else
        r.Aviso = QStringLiteral("Tudo vinculado — pode importar.");
    return r;
}

} // namespace mesalto::entrega
