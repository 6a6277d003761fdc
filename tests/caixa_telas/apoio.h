/*
 * Layers till data over the account fixture: after the base SetUp has filled the database, SetUp
 * changes and adds employees, sellers and the movement so that tests meet both accepted and
 * refused operators. The free functions turn UTF-8 literals into QString and render a widget to a
 * snapshot under a fixed font.
 */
#pragma once
// The till of the payment tests (an open supervised movement on till 1) with
// the employees the supervision screen offers, and the snapshot helper.

#include "suporte/retrato_verificado.h"
#include "pagamento/conta/fixture.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

namespace mesalto::pagamento::caixa_telas::teste {

using teste_conta::R;
inline QString U(const char* s) { return QString::fromUtf8(s); }

// <build>/snapshots/caixa_telas/<nome>.png, DejaVu Sans at device ratio 1.
inline QImage Retratar(QWidget* w, const QString& nome) {
    // The font is set before adjustSize because the size hint follows the font metrics; in the
    // other order the widget would keep the size of the previous font.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    QApplication::setFont(f);
    w->adjustSize();
    return ::mesalto::teste::RetratarNasDuasTelas(w, QStringLiteral("caixa_telas"), nome);
}

class CaixaTelasTeste : public teste_conta::ContaTeste {
protected:
    void SetUp() override {
        ContaTeste::SetUp();
        conn().executar(QStringLiteral(
            "update funcionario set tipousuario = 'Geral', usuario = 'caixa', senha = 'segredo' "
            "where codfuncionario = 1"));
        conn().executar(QStringLiteral(
            "insert into funcionario (codfuncionario, nome, usuario, senha, tipousuario, inativo) values "
            "(2, 'BRUNA', 'bruna', 'x', 'PDV', false), (3, 'CELSO', 'celso', 'x', 'Geral', true), "
            "(4, 'DIRCEU', 'dirceu', 'x', 'Gerente', false), (5, 'ELISA GERENTE', 'elisa', 'x', 'Geral', false)"));
        conn().executar(QStringLiteral("update vendedor set codfuncionario = 1 where codvendedor = 1"));
        conn().executar(QStringLiteral("update vendedor set codfuncionario = 2, inativo = true where codvendedor = 2"));
        conn().executar(QStringLiteral("insert into vendedor (codvendedor, nome, codfuncionario) values "
                                       "(3, 'CELSO', 3), (5, 'ELISA', 5)"));
        conn().executar(QStringLiteral("update movimentoacumulado set supervisor = true where codmovimentoacumulado = 10"));
        conn().executar(QStringLiteral("update caixa set numerocaixa = '01' where codcaixa = 1"));
    }
    // A column name cannot be bound, so coluna goes into the SQL text as it is; only the value is
    // a parameter.
    void config2(const QString& coluna, const QVariant& v) {
        conn().executar(QStringLiteral("update configuracao2 set ") + coluna + QStringLiteral(" = :v"),
                        {{QStringLiteral("v"), v}});
    }
    shell::TDialogosGravados dialogos;
    // Declared after dialogos, whose address it takes: members are destroyed in reverse order, so
    // the scope ends before the recorder it points to.
    shell::EscopoDialogos escopo{&dialogos};
};

} // namespace mesalto::pagamento::caixa_telas::teste
