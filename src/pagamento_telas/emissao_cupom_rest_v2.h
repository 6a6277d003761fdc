#pragma once
// "Cupom fiscal" while the receipt is issued: three steps with live progress,
// then the outcome in plain words. Binds TRegrasEmissaoCupomRestV2. The sale
// and its NFC-e are made on a worker (the generator opens its own
// connection); progress and the end come back as queued calls, so the window
// keeps painting while the authority takes its time, and it refuses to close
// meanwhile.

#include "mesa_telas/dialogos_v2.h"
#include "pagamento_telas/regras_emissao_cupom_rest_v2.h"

#include <QPointer>
#include <array>
#include <memory>

class QLabel;
class QThread;
class QTimer;

namespace mesalto::controles {
class TProgressoC;
}

namespace mesalto::pagamento_telas {

class TMarcaCupomV2;

class TFEmissaoCupomRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    explicit TFEmissaoCupomRestV2(bd::Conexao& AConexao, QWidget* APai = nullptr);
    ~TFEmissaoCupomRestV2() override;

    void Preparar(TOrigemCupomV2 AOrigem, int ACodigo, int ACodCaixa, const QString& APill, double AValor,
                  const TEscolhaCupomV2& AEscolha);
    static TResultadoCupomV2 Executar(bd::Conexao& AConexao, TOrigemCupomV2 AOrigem, int ACodigo, int ACodCaixa,
                                      const QString& APill, double AValor, const TEscolhaCupomV2& AEscolha);

    // Starts an emission on the worker (also "Tentar de novo" / "Emitir em contingência").
    void Emitir();
    // The print button, F8 and the automatic print.
    void Imprimir();

    TRegrasEmissaoCupomRestV2* Regras() const { return FRegras.get(); }
    bool Emitindo() const { return FRegras && FRegras->Emitindo(); }
    QLabel* TituloCabecalho() const { return FTitulo; }
    QLabel* Subtitulo() const { return FSubtitulo; }
    QLabel* CaixaMensagem() const { return FMensagem; }
    QLabel* Nota() const { return FNota; }
    QLabel* Dica() const { return FDica; }
    controles::TProgressoC* Barra() const { return FBarra; }
    QWidget* PainelPasso(int APasso) const { return FPassos[APasso - 1].Painel; }
    QLabel* TituloPasso(int APasso) const { return FPassos[APasso - 1].Titulo; }
    QLabel* DetalhePasso(int APasso) const { return FPassos[APasso - 1].Detalhe; }
    QLabel* TempoPasso(int APasso) const { return FPassos[APasso - 1].Tempo; }
    TMarcaCupomV2* MarcaPasso(int APasso) const { return FPassos[APasso - 1].Marca; }
    // The footer: print or close on the left, OK or retry on the right.
    controles::TBotaoFocoC* BotaoEsquerdo() const { return BotaoCancelar(); }
    controles::TBotaoFocoC* BotaoDireito() const { return BotaoConfirmar(); }

public slots:
    void reject() override;

signals:
    // After each outcome is shown (tests wait on it).
    void Concluida();

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Pintar();
    void Terminar(const QString& AMotivo);

    struct Passo {
        QWidget* Painel = nullptr;
        TMarcaCupomV2* Marca = nullptr;
        QLabel *Titulo = nullptr, *Detalhe = nullptr, *Tempo = nullptr;
    };

    bd::Conexao& FConexao;
    std::unique_ptr<TRegrasEmissaoCupomRestV2> FRegras;
    bool FPrimeiraPintura = true;
    QThread* FTrabalho = nullptr;
    TMarcaCupomV2* FIcone;
    QLabel *FTitulo, *FSubtitulo, *FMensagem, *FNota, *FDica;
    std::array<Passo, 3> FPassos;
    QWidget *FListaPassos, *FPainelProgresso;
    controles::TProgressoC* FBarra;
};

// The emission screen behind AbridorEmissaoCupomV2, on the connection given.
void InstalarEmissaoCupomV2(std::function<bd::Conexao*()> AConexao);

} // namespace mesalto::pagamento_telas
