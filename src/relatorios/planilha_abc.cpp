#include "relatorios/planilha_abc.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace mesalto::relatorios {

namespace {

// Column letters of a 1-based column (A..Z is all the sheet needs).
QByteArray Celula(int coluna, int linha) {
    return QByteArray(1, char('A' + coluna - 1)) + QByteArray::number(linha);
}

} // namespace

void ExportarPlanilhaCurvaABC(const QString& caminho, const std::vector<TLinhaCurvaABC>& linhas) {
    const QString naoSalvo = QString::fromUtf8("Não foi possível salvar o arquivo %1.").arg(caminho);
    // Built aside and then put in place at once: a path that cannot be
    // written keeps whatever file was there.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw ErroRelatorioRest(naoSalvo);
    const QString temporario = pasta.filePath(QStringLiteral("curva.xlsx"));
    const QByteArray arquivo = QFile::encodeName(temporario);
    lxw_workbook* wb = workbook_new(arquivo.constData());
    if (!wb)
        throw ErroRelatorioRest(naoSalvo);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Exportacao");

    lxw_format* cabecalho = workbook_add_format(wb);
    format_set_font_name(cabecalho, "Arial");
    format_set_font_size(cabecalho, 10);
    format_set_bold(cabecalho);
    format_set_font_color(cabecalho, 0x000000);
    format_set_pattern(cabecalho, LXW_PATTERN_SOLID);
    format_set_bg_color(cabecalho, 0x9BDDDD);  // 14540187 as the application stores it, BGR
    format_set_align(cabecalho, LXW_ALIGN_CENTER);
    lxw_format* moeda = workbook_add_format(wb);
    format_set_num_format(moeda, FormatoMoedaPlanilha);
    lxw_format* numero = workbook_add_format(wb);
    format_set_num_format(numero, FormatoNumeroPlanilha);
    lxw_format* rodape = workbook_add_format(wb);
    format_set_font_name(rodape, "Arial");
    format_set_font_size(rodape, 10);
    format_set_bold(rodape);
    format_set_font_color(rodape, 0x000000);

    // Row 1: the captions over A..G, the style over A..J.
    static const char* const titulos[] = {"Cód. Produto", "Descricao", "Qtd.", "Valor", "%", "% Acunulado",
                                          "Classificação"};
    for (int c = 0; c < 10; ++c) {
        if (c < 7)
            worksheet_write_string(ws, 0, lxw_col_t(c), titulos[c], cabecalho);
        else
            worksheet_write_blank(ws, 0, lxw_col_t(c), cabecalho);
    }

    double somaQtd = 0, somaValor = 0;
    lxw_row_t r = 1;
    for (const auto& l : linhas) {
        worksheet_write_number(ws, r, 0, l.CodProduto, nullptr);
        worksheet_write_string(ws, r, 1, l.Descricao.toUtf8().constData(), nullptr);
        worksheet_write_number(ws, r, 2, l.Qtd, nullptr);
        worksheet_write_number(ws, r, 3, l.Valor, moeda);
        worksheet_write_number(ws, r, 4, l.PorcValor, nullptr);
        worksheet_write_number(ws, r, 5, l.Acumulado, nullptr);
        worksheet_write_string(ws, r, 6, l.Classe.toUtf8().constData(), nullptr);
        somaQtd += l.Qtd;
        somaValor += l.Valor;
        ++r;
    }

    // s = the last data row + 3 (1-based), 4 with no row; the sums run from
    // row 2 to s, one below.
    const int s = int(linhas.size()) + 1 + 3;
    for (int c = 0; c < 8; ++c) {
        if (c == 4)
            worksheet_write_string(ws, lxw_row_t(s - 1), 4, "Soma Total Qtd.", rodape);
        else if (c == 5)
            worksheet_write_string(ws, lxw_row_t(s - 1), 5, "Soma Total Valor", rodape);
        else
            worksheet_write_blank(ws, lxw_row_t(s - 1), lxw_col_t(c), rodape);
    }
    const QByteArray somaC = "=SUM(C2:" + Celula(3, s) + ")";
    const QByteArray somaD = "=SUM(D2:" + Celula(4, s) + ")";
    worksheet_write_formula_num(ws, lxw_row_t(s), 4, somaC.constData(), numero, somaQtd);
    worksheet_write_formula_num(ws, lxw_row_t(s), 5, somaD.constData(), moeda, somaValor);

    // Widths as the operators' old sheet ends with: B and C set last.
    const double larguras[] = {15, 10, 15, 15, 18, 15, 15};
    for (int c = 0; c < 7; ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), larguras[c], nullptr);

    QFile gerado(temporario);
    if (workbook_close(wb) != LXW_NO_ERROR || !gerado.open(QIODevice::ReadOnly))
        throw ErroRelatorioRest(naoSalvo);
    QSaveFile destino(caminho);
    if (!destino.open(QIODevice::WriteOnly) || destino.write(gerado.readAll()) < 0 || !destino.commit())
        throw ErroRelatorioRest(naoSalvo);
}

} // namespace mesalto::relatorios
