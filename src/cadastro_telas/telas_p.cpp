#include "cadastro_telas/telas_p.h"

#include "cadastro_telas/grade_cadastro.h"

#include "cadastro/historico.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"

#include <QComboBox>

namespace mesalto::cadastro::interno {

void TirarFoco(QWidget* janela)
{
    if (QWidget* f = janela->focusWidget())
        f->clearFocus();
    janela->setFocus();
}

void PreencherOrdenacoes(QComboBox* combo, dados::Consulta* ordenacoes, int chave)
{
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    if (ordenacoes && ordenacoes->Active()) {
        for (ordenacoes->First(); !ordenacoes->Eof(); ordenacoes->Next())
            combo->addItem(ordenacoes->FieldByName(QStringLiteral("nomeordenacao")).AsString(),
                           ordenacoes->FieldByName(QStringLiteral("codordenacao")).AsInteger());
    }
    combo->setCurrentIndex(chave > 0 ? combo->findData(chave) : -1);
}

void AplicarOrdenacaoEscolhida(QComboBox* combo, dados::Consulta& ordenacoes, dados::Consulta& lista,
                               TGradeCadastro& grade, int& ultimaOrdenacao)
{
    const int chave = combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
    if (chave <= 0 || !ordenacoes.Locate(QStringLiteral("codordenacao"), chave))
        return;
    const bool inicio = ordenacoes.FieldByName(QStringLiteral("posicionainiciolista")).AsBoolean();
    AplicarOrdenacao(lista.conexao(), chave, inicio, grade, ultimaOrdenacao);
}

void CarregarLayout(const QWidget* janela, dados::Consulta* lista, TGradeCadastro* grade, int& ultimaOrdenacao)
{
    if (lista)
        CarregaConfiguracaoFormulario(lista->conexao(), FuncionarioLogado().Codigo, janela->objectName(), {grade},
                                      ultimaOrdenacao);
}

void SalvarLayout(const QWidget* janela, dados::Consulta* lista, TGradeCadastro* grade, int ultimaOrdenacao)
{
    if (lista)
        SalvaConfiguracaoFormulario(lista->conexao(), FuncionarioLogado().Codigo, janela->objectName(), {grade},
                                    ultimaOrdenacao);
}

} // namespace mesalto::cadastro::interno
