#include "entrega_telas/pendencias_vinculo_v2.h"

#include "controles/cards/botao.h"
#include "controles/cards/resumo.h"
#include "controles/cards/toolbar.h"
#include "entrega/dm_delivery_rest_v2.h"
#include "entrega_telas/comum_telas.h"
#include "mesa_telas/funcoes_rest_v2.h"

#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

TFPendenciasVinculoRestV2::TFPendenciasVinculoRestV2(const integracao::TPendencias* APendencias,
                                                     const QString& AMensagem, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Corrija antes de importar"), QStringLiteral("#A32D2D"), APai) {
    setWindowTitle(QStringLiteral("Pendências de vínculo"));
    resize(560, 460);
    auto* intro = entrega_telas::Rotulo(
        QStringLiteral("Este pedido não pode ser importado enquanto os vínculos abaixo não forem resolvidos no "
                       "detalhe do pedido."),
        14, false, QStringLiteral("#1B1F24"), Corpo());
    intro->setObjectName(QStringLiteral("lblIntro"));
    intro->setWordWrap(true);
    LayoutCorpo()->addWidget(intro);
    FResumo = new controles::TResumoC(Corpo());
    FResumo->setObjectName(QStringLiteral("rsmPendencias"));
    FResumo->setTextoVazio(QStringLiteral("Nenhuma pendência."));
    FResumo->setQuebrarLinha(true);
    LayoutCorpo()->addWidget(FResumo, 1);
    BotaoCancelar()->setTexto(QStringLiteral("Fechar"));
    BotaoCancelar()->Glifo()->setIcone(controles::icX);
    BotaoConfirmar()->setTexto(QStringLiteral("Abrir o detalhe para corrigir agora"));
    BotaoConfirmar()->Glifo()->setIcone(controles::icLupa);
    BotaoConfirmar()->OnClick = [this] { accept(); };

    FResumo->Comecar();
    FResumo->Limpar();
    if (APendencias && APendencias->Count() > 0) {
        for (int i = 0; i < APendencias->Count(); ++i) {
            if (APendencias->Tipo(i) == integracao::lpTitulo) {
                if (i > 0)
                    FResumo->Separador();
                FResumo->Titulo(APendencias->Texto(i));
            } else {
                FResumo->Pendente(APendencias->Texto(i));
            }
        }
    } else {
        for (const QString& l : AMensagem.split(QStringLiteral("\r\n")))
            if (!l.trimmed().isEmpty())
                FResumo->Neutro(l.trimmed());
    }
    FResumo->Terminar();
}

bool TFPendenciasVinculoRestV2::Mostrar(const integracao::TPendencias* APendencias, const QString& AMensagem) {
    TFPendenciasVinculoRestV2 f(APendencias, AMensagem);
    return mesa_telas::ExibirModalV2(&f) == QDialog::Accepted;
}

integracao::TPendencias PendenciasDosTextos(const QStringList& ALinhas) {
    static const QRegularExpression titulo(QStringLiteral("^\\d+ .*sem v[ií]nculo"));
    integracao::TPendencias p;
    for (const QString& l : ALinhas)
        p.Add(titulo.match(l).hasMatch() ? integracao::lpTitulo : integracao::lpItem, l);
    return p;
}

TFPesquisaProdutoDelivery::TFPesquisaProdutoDelivery(entrega::TDMDeliveryRestV2& ADM, QWidget* APai)
    : cadastro::TFPesquisaPadrao(APai) {
    setObjectName(QStringLiteral("FPesquisaProdutoDelivery"));
    setWindowTitle(QStringLiteral("Pesquisa de Produto"));
    resize(760, 443);
    CampoCodigo = QStringLiteral("codproduto");
    Modulo = QStringLiteral("Produto");
    ADM.AbrirPesquisaProduto();
    SetPesquisa(&ADM.QPesquisaProduto);
    for (QToolButton* b : {BtnAlterar, BtnNovo, BtnImprimir})
        if (b)
            b->hide();
}

int TFPesquisaProdutoDelivery::Escolher(bd::Conexao& c, QWidget* AOwner) {
    auto& dm = entrega::ObterDMDeliveryRestV2(c);
    TFPesquisaProdutoDelivery f(dm, AOwner);
    f.exec();
    return f.codigo > 0 ? f.codigo : 0;
}

} // namespace mesalto::entrega_telas
