/*
 * Replaces the classic routines' dialogs and the scale with objects that answer at once, so the
 * tests run without a window or a device. A test sets the answers before the call and reads
 * afterwards what was recorded. Yes/no answers and typed texts are queues used up in order, while
 * the password, the permission and the weight stay as set until changed.
 */
#pragma once
// Recording answers for the classic routines' questions.

#include "mesa/classica_funcoes.h"
#include "mesa/dialogos_legado.h"

#include <QStringList>
#include <optional>

namespace mesalto::mesa::teste_classica {

class PerguntasClassicasFalsas : public IPerguntasClassicas {
public:
    void Mensagem(const QString& t) override { mensagens << t; }
    // With an empty queue the answer is no, so a test that forgets to queue a yes sees a refusal.
    // The caller's second argument is ignored.
    bool SimNao(const QString& t, bool) override {
        perguntas << t;
        return sim.isEmpty() ? false : sim.takeFirst();
    }
    bool ObterCampo(const QString& titulo, const QString& rotulo, TTipoCampoClassico, QString& texto) override {
        campos << titulo + QLatin1Char('|') + rotulo;
        // An empty queue or a queued nullopt means the user cancelled, and texto is left
        // untouched. A queued empty string is different: it is a confirmed, blank field.
        if (respostas.isEmpty() || !respostas.first()) {
            if (!respostas.isEmpty())
                respostas.removeFirst();
            return false;
        }
        texto = *respostas.takeFirst();
        return true;
    }
    TDadosLiberacaoUsuario PedirLiberacaoUsuario(TCTipoUsuario) override {
        ++liberacoes;
        return liberacao;
    }
    bool SenhaAdministrador(TCTipoUsuario) override {
        ++senhas;
        return admin;
    }
    int MostrarDlgMelhorado(const QString&, TTipoDlgMelhorado tipo, const QString& titulo,
                            const QStringList& opcoes) override {
        // Keeps only the last box shown; earlier ones are overwritten.
        dlgTipo = tipo;
        dlgTitulo = titulo;
        dlgOpcoes = opcoes;
        return botao;
    }
    int EscolherCodAlternativo(const QString& cod, const QVector<TProdutoAlternativo>& l) override {
        // Records the code and how many products share it, as in "555:2".
        alternativos << cod + QStringLiteral(":%1").arg(l.size());
        return escolhaAlternativo;
    }

    QStringList mensagens, perguntas, campos, alternativos;
    QList<bool> sim;
    QList<std::optional<QString>> respostas;
    TDadosLiberacaoUsuario liberacao;
    bool admin = true;
    int liberacoes = 0, senhas = 0;
    int botao = 0;
    TTipoDlgMelhorado dlgTipo{};
    QString dlgTitulo;
    QStringList dlgOpcoes;
    int escolhaAlternativo = 0;
};

class DialogosLegadoFalsos : public IDialogosLegadoRest {
public:
    void ConsultarClienteRest() override {}
    // The dialog is confirmed even with a blank reason, which leaves the refusal to the caller.
    bool PedirMotivoCancelamento(QString& m) override {
        m = motivo;
        return true;
    }
    QString EscolherOpcoesProduto(int) override { return {}; }
    bool EscolherOpcoesDoItem(const domain::TProduto&, domain::TProdutoPedido&) override { return false; }
    int LocalizarClienteRest() override { return 0; }
    int CadastrarClienteRapido(int c) override { return c; }
    int CadastrarClienteRapidoComDados(const QString&, const QString&) override { return 0; }
    bool EscolherMotivoCancelamento(const QStringList&, QString&, QString&) override { return false; }
    QString motivo;
};

class BalancaFalsa : public IBalancaClassica {
public:
    bool LigarSeIntegrada() override {
        // Counts attempts, including those answered with no.
        ++ligacoes;
        return integrada;
    }
    double LePeso(int) override { return peso; }
    bool integrada = true;
    double peso = 0;
    int ligacoes = 0;
};

} // namespace mesalto::mesa::teste_classica
