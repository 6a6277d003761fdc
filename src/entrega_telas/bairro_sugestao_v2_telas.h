#pragma once
// "Bairros dos clientes": the neighbourhoods customers have that are not
// registered yet, one row per key; registers the marked ones with one fee
// and corrects a misspelt neighbourhood in every customer.

#include "entrega/bairro_regras.h"
#include "mesa_telas/dialogos_v2.h"
#include "plataforma/dados/conjunto.h"

#include <functional>

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::controles {
class TDBGridCv2;
class TEditC;
}

namespace mesalto::entrega_telas {

class TFSugestaoBairroRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    explicit TFSugestaoBairroRestV2(bd::Conexao& AConexao, QWidget* APai = nullptr);
    // How many neighbourhoods were registered.
    static int Executar(bd::Conexao& AConexao);

    int QtdCadastrada() const { return FQtdCadastrada; }
    dados::ConjuntoDados& Sugestoes() { return FTabela; }
    controles::TDBGridCv2* Grade() const { return FGrade; }
    controles::TEditC* Busca() const { return FBusca; }
    controles::TEditC* Taxa() const { return FTaxa; }
    QString UltimoAvisoDado() const { return FUltimoAviso; }
    void Carregar();
    void Cadastrar();
    void CorrigirGrafia();

    std::function<bool(const QString& ATitulo, const QString& ARotulo, QString& ATexto, int AMaximo)> PerguntarTexto;
    std::function<bool(const QString& ATitulo, const QString& APergunta, const QString& ADetalhe)> Confirmar;
    std::function<void(const QString&, const QString&, const QString&)> Informar;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AtualizarBotaoCadastrar();
    void aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom);
    bd::Conexao& FConexao;
    QVector<entrega::TSugestaoBairro> FLinhas;
    QHash<QString, QString> FNomes;
    QString FBusca_, FUltimoAviso;
    int FQtdCadastrada = 0;
    dados::ConjuntoDados FTabela;
    controles::TDBGridCv2* FGrade;
    controles::TEditC *FBusca, *FTaxa;
};

} // namespace mesalto::entrega_telas
