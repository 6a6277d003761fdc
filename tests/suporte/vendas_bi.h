#pragma once
// Sale documents for the dashboard's tests: February and March 2025 of NFC-e
// sales with items and till payments, and the cases the dashboard tells
// apart, each with a sale code of its own so a test can name it: cancelled
// and voided statuses, a CFOP that is no sale, an untransmitted NF-e, a
// coupon imported into a transmitted NF-e, a sale paid with a method kept out
// of the dashboard, payments falling back to receivables and to the sale, the
// back-office till "000", products without group or sector; purchases of
// both months, payables and receivables, and a month of cash book.
// Codes from 1 up; amounts are whole cents.

#include "plataforma/bd/conexao.h"

#include <QDate>
#include <QStringList>

namespace mesalto::teste {

struct TVendasBI {
    // Sales that must never count as sales of the period.
    enum : int {
        Cancelada = 9001, Inutilizada = 9002, CfopExcluido = 9003, NfeSemTransmitir = 9004,
        NfeTransmitida = 9005, CupomImportado = 9006, FormaForaDoBi = 9007, SoReceber = 9008,
        SemPagamento = 9009, NotaDebito = 9010
    };
    // Regular March sales: one per day, 1..31, codes 100+day.
    static int VendaDoDia(int dia) { return 100 + dia; }
};

inline void ExecutarBI(bd::Conexao& c, const QString& comandos) {
    for (const QString& s : comandos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            c.executar(s);
}

inline void SemearVendasBI(bd::Conexao& c) {
    ExecutarBI(c, QString::fromUtf8(
        "insert into formapagamento (codformapagamento, descricao, naoinfluenciarbi) values "
        "(1, 'DINHEIRO', false), (2, 'Cartão Débito TEF', false), (3, 'PIX Crédito', false), "
        "(4, 'VALE FUNCIONARIO', true), (5, 'BOLETO A PRAZO', false);"
        "insert into modeloserie (codmodeloserie, modelo, serie) values (1, '65', '1'), (2, '55', '1'), (3, '0', '1');"
        "insert into cfop (codcfop, codigo) values (1, 5102), (2, 5929);"
        "insert into caixa (codcaixa, numerocaixa) values (1, '001'), (2, '000');"
        "insert into funcionario (codfuncionario, nome) values (1, 'MARIA'), (2, null);"
        "insert into setor (codsetor, setor) values (1, 'SALÃO');"
        "insert into grupo (codgrupo, nomegrupo, codsetor) values (1, 'COZINHA', 1), (2, 'BAR', null), "
        "(3, 'SOBREMESAS E DOCES DA CASA ESPECIAIS', 1);"
        "insert into produto (codproduto, descricao, codgrupo, custoreal, custodecompra) values "
        "(1, 'PIZZA', 1, 20, 0), (2, 'SUCO', 2, null, 3), (3, 'AGUA', null, 0, 0), (4, 'PUDIM', 3, 2, 0)"));
    auto venda = [&](int cod, QDate d, const char* hora, int modelo, const char* status, int cfop, QVariant caixa,
                     QVariant operador, double total, double descAcr, double descItens, QVariant forma) {
        c.executar(QStringLiteral(
                       "insert into venda (codvenda, dataemisao, horasaida, codmodeloserie, dfe_status, codcfop, codcaixa, "
                       "codoperador, valortotalnf, descontoacrescimoproduto, descontoitens, acrescimoitens, "
                       "codformapagamento) values (:c, :d, :h, :m, :s, :cf, :cx, :op, :t, :da, :di, 0, :f)"),
                   {{QStringLiteral("c"), cod}, {QStringLiteral("d"), d},
                    {QStringLiteral("h"), hora ? QVariant(QString::fromLatin1(hora)) : QVariant()},
                    {QStringLiteral("m"), modelo}, {QStringLiteral("s"), status ? QVariant(QString::fromUtf8(status)) : QVariant()},
                    {QStringLiteral("cf"), cfop}, {QStringLiteral("cx"), caixa}, {QStringLiteral("op"), operador},
                    {QStringLiteral("t"), total}, {QStringLiteral("da"), descAcr}, {QStringLiteral("di"), descItens},
                    {QStringLiteral("f"), forma}});
    };
    auto item = [&](int venda, int produto, double q, double total, bool cancelado = false) {
        c.executar(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valortotal, descontoitem, "
                                  "acrescimoitem, aliquotaicms, cst, baseicms, valoricms, datahoracancelamento) values "
                                  "(:v, :p, :q, :t, 0, 0, 18, '000', :t, :i, :x)"),
                   {{QStringLiteral("v"), venda}, {QStringLiteral("p"), produto}, {QStringLiteral("q"), q},
                    {QStringLiteral("t"), total}, {QStringLiteral("i"), total * 0.18},
                    {QStringLiteral("x"), cancelado ? QVariant(QDateTime(QDate(2025, 3, 1), QTime(12, 0))) : QVariant()}});
    };
    auto pagar = [&](int venda, int forma, double valor, double troco = 0, bool cancelado = false) {
        c.executar(QStringLiteral("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) "
                                  "values (:v, :f, :p, :t, :x)"),
                   {{QStringLiteral("v"), venda}, {QStringLiteral("f"), forma}, {QStringLiteral("p"), valor},
                    {QStringLiteral("t"), troco}, {QStringLiteral("x"), cancelado}});
    };
    // March: one NFC-e a day on till 001 by MARIA, pizza + 2 juices = 66,00
    // (days 1-3 a discount of 4,00 on the header); the sales fall on
    // Saturdays and other days alike. Hours 11..22.
    for (int dia = 1; dia <= 31; ++dia) {
        const int v = TVendasBI::VendaDoDia(dia);
        const double desconto = dia <= 3 ? -4 : 0;
        const QByteArray hora = QStringLiteral("%1:30:00").arg(11 + dia % 12, 2, 10, QLatin1Char('0')).toLatin1();
        venda(v, QDate(2025, 3, dia), hora.constData(), 1, "Autorizada", 1, 1, 1, 66 + desconto, desconto, 0, 1);
        item(v, 1, 1, 50);
        item(v, 2, 2, 16);
        if (dia == 20)
            item(v, 3, 1, 99, true);   // cancelled item: never counted
        pagar(v, 1, 40 + desconto + 10, 10);   // cash with change
        pagar(v, 2, 26);
        pagar(v, 3, 5, 0, true);               // cancelled payment
    }
    // February: ten sales of 60,00 (water and pudding), till 001, operator without name.
    for (int k = 0; k < 10; ++k) {
        const int v = 200 + k;
        venda(v, QDate(2025, 2, 1 + k * 2), "10:00:00", 1, "Autorizada", 1, 1, 2, 60, 0, 0, 1);
        item(v, 3, 10, 30);
        item(v, 4, 3, 30);
        pagar(v, 3, 60);
    }
    using V = TVendasBI;
    venda(V::Cancelada, QDate(2025, 3, 5), "12:00:00", 1, "Cancelada", 1, 1, 1, 100, 0, 0, 1);
    item(V::Cancelada, 1, 2, 100);
    pagar(V::Cancelada, 1, 100);
    venda(V::Inutilizada, QDate(2025, 3, 6), "12:00:00", 1, "Inutilizada", 1, 1, 1, 100, 0, 0, 1);
    item(V::Inutilizada, 1, 2, 100);
    venda(V::CfopExcluido, QDate(2025, 3, 7), "12:00:00", 1, "Autorizada", 2, 1, 1, 77, 0, 0, 1);
    item(V::CfopExcluido, 1, 1, 77);
    pagar(V::CfopExcluido, 1, 77);
    venda(V::NfeSemTransmitir, QDate(2025, 3, 8), "12:00:00", 2, "Pendente", 1, 1, 1, 200, 0, 0, 1);
    item(V::NfeSemTransmitir, 1, 4, 200);
    pagar(V::NfeSemTransmitir, 1, 200);
    // A coupon of 120,00 that a transmitted NF-e of 120,00 took in.
    venda(V::CupomImportado, QDate(2025, 3, 9), "13:00:00", 1, "Autorizada", 1, 1, 1, 120, 0, 0, 1);
    item(V::CupomImportado, 1, 2, 100);
    item(V::CupomImportado, 2, 1, 20);
    pagar(V::CupomImportado, 1, 120);
    venda(V::NfeTransmitida, QDate(2025, 3, 9), "14:00:00", 2, "Transmitida", 1, 1, 1, 120, 0, 0, 1);
    item(V::NfeTransmitida, 1, 2, 100);
    item(V::NfeTransmitida, 2, 1, 20);
    pagar(V::NfeTransmitida, 1, 120);
    c.executar(QStringLiteral("insert into cupomimportado (codvendaecf, codvendanf, importadocompra) values (:e, :n, false)"),
               {{QStringLiteral("e"), int(V::CupomImportado)}, {QStringLiteral("n"), int(V::NfeTransmitida)}});
    // Paid in part with a method kept out: the whole sale leaves.
    venda(V::FormaForaDoBi, QDate(2025, 3, 10), "15:00:00", 1, "Autorizada", 1, 1, 1, 55, 0, 0, 1);
    item(V::FormaForaDoBi, 1, 1, 55);
    pagar(V::FormaForaDoBi, 1, 30);
    pagar(V::FormaForaDoBi, 4, 25);
    // Billed: no till payment, two instalments; back-office till "000".
    venda(V::SoReceber, QDate(2025, 3, 11), "16:00:00", 3, nullptr, 1, 2, 1, 90, 0, 0, 5);
    item(V::SoReceber, 2, 10, 90);
    c.executar(QStringLiteral("insert into contasareceber (codvenda, codformapagamento, codcliente, valor, valorresto, "
                              "situacao, datavencimento) values (:v, 5, null, 45, 45, '0', '2025-04-11'), "
                              "(:v, 5, null, 45, 45, '0', '2025-05-11')"),
               {{QStringLiteral("v"), int(V::SoReceber)}});
    // Neither till payment nor instalment, no till at all, no exit time.
    venda(V::SemPagamento, QDate(2025, 3, 12), nullptr, 1, "Autorizada", 1, QVariant(), QVariant(), 35, 0, 0, QVariant());
    item(V::SemPagamento, 3, 1, 35);
    // A debit note: model 55 transmitted, out of the sales when the column exists.
    venda(V::NotaDebito, QDate(2025, 3, 13), "17:00:00", 2, "Transmitida", 1, 1, 1, 44, 0, 0, 1);
    item(V::NotaDebito, 3, 1, 44);
    pagar(V::NotaDebito, 1, 44);
    c.executar(QStringLiteral("update venda set tpnfdebito = '01' where codvenda = :v"), {{QStringLiteral("v"), int(V::NotaDebito)}});
}

} // namespace mesalto::teste
