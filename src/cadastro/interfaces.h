#pragma once
// Services of other windows that the register windows call and that their
// own issues install: the user reports of a list, the print of a search
// grid, the saved orderings of a module and the suggestion form. Nothing is
// installed by default: the calls then do nothing.

#include <QString>
#include <QStringList>
#include <vector>

namespace mesalto::dados {
class ConjuntoDados;
}

namespace mesalto::cadastro {

// What a list or search window hands over of its grid.
struct GradeImpressao {
    dados::ConjuntoDados* Dados = nullptr;
    QStringList Colunas; // visible field names, in order
    // As the grid shows them, by the same index (may be empty): the column
    // titles, widths in pixels, and the grid's font.
    QStringList Titulos{};
    std::vector<int> Larguras{};
    QString FamiliaFonte{};
    int TamanhoFonte = 0;
};

class IRelatoriosLista {
public:
    virtual ~IRelatoriosLista() = default;
    // "Relatório" (F7) of a list window: the user reports of `modulo`.
    virtual void ChamaListaRelatorio(const QString& modulo, const GradeImpressao& grade) = 0;
    // "Imprimir" of a search window: the grid with the search and filter texts.
    virtual void ImprimirGrade(const QString& modulo, const GradeImpressao& grade, const QString& pesquisa,
                               const QString& filtros) = 0;
};

class IOrdenacoesSalvas {
public:
    virtual ~IOrdenacoesSalvas() = default;
    // "Ordenação" popup item: the operator maintains the module's orderings.
    virtual void ChamaListaOrdenacao(const QString& modulo, const GradeImpressao& grade) = 0;
};

class ISugestao {
public:
    virtual ~ISugestao() = default;
    // "Contato": the suggestion form ("Fale Conosco ").
    virtual void AbrirSugestao() = 0;
};

// Installed services (nullptr: none). Not owned.
IRelatoriosLista* RelatoriosLista();
void DefinirRelatoriosLista(IRelatoriosLista* s);
IOrdenacoesSalvas* OrdenacoesSalvas();
void DefinirOrdenacoesSalvas(IOrdenacoesSalvas* s);
ISugestao* Sugestao();
void DefinirSugestao(ISugestao* s);

} // namespace mesalto::cadastro
