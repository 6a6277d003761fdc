/*
 * Serves the report and print requests of the register windows, either by building a user report
 * over the list's query or by printing the grid from its dataset. Both paths put their questions
 * to the operator through replaceable hooks, build a relatorio::Relatorio and hand it to Saida.
 * Standard exceptions on either path are registered and shown as a message.
 * InstalarServicosRelatorio owns the current instance and registers it with cadastro, which
 * reaches it by pointer.
 */
#include "relatorio_usuario/servicos.h"

#include "plataforma/dados/campo.h"
#include "plataforma/erros/erro_operador.h"
#include "relatorio_usuario/dialogos.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QInputDialog>

#include <algorithm>

namespace mesalto::relatorio_usuario {

TServicosRelatorio::TServicosRelatorio(bd::Conexao& c, QWidget* janela) : m_c(c), m_pai(janela)
{
    // The default hooks capture `this`, so a copy of the object would carry hooks still tied to
    // the original. They call pai() when run, not now, so the dialog's parent is the window active
    // at that moment.
    EscolherRelatorio = [this](const std::vector<DadosRelatorio>& lista) {
        QStringList nomes;
        for (const DadosRelatorio& r : lista)
            nomes << r.nomerelatorio;
        bool ok = false;
        const QString nome = QInputDialog::getItem(pai(), QStringLiteral("Relatórios"), QStringLiteral("Relatório:"),
                                                   nomes, 0, false, &ok);
        // getItem returns the text and not its index, so the choice is mapped back through
        // `nomes`, built in the same order as `lista`. A cancelled dialog gives 0, on which
        // ChamaListaRelatorio stops without a message.
        const qsizetype i = nomes.indexOf(nome);
        return ok && i >= 0 ? lista[size_t(i)].codrelatorio : 0;
    };
    PedirFiltros = [this](std::vector<FiltroPedido>& f) { return PedirFiltrosRelatorio(f, pai()); };
    EscolherOrientacao = [this] {
        TFSelecionaOrientacao d(pai());
        return d.exec() == QDialog::Accepted ? d.orientacao : -1;
    };
    Saida = [this](const relatorio::Relatorio& r) { r.visualizar(pai()); };
}

void TServicosRelatorio::Instalar(TServicosRelatorio* s) { cadastro::DefinirRelatoriosLista(s); }

QWidget* TServicosRelatorio::pai() const { return m_pai ? m_pai : QApplication::activeWindow(); }

TServicosRelatorio& InstalarServicosRelatorio(bd::Conexao& c)
{
    // The static pointer keeps the services alive after the call. A later call destroys the
    // earlier instance, so references returned before it stop being valid. The connection is held
    // by reference and has to outlive the services.
    static std::unique_ptr<TServicosRelatorio> instalados;
    instalados = std::make_unique<TServicosRelatorio>(c);
    TServicosRelatorio::Instalar(instalados.get());
    return *instalados;
}

void TServicosRelatorio::erro(const QString& mensagem) const
{
    shell::Dialogos().ExibirMensagem(mensagem, shell::TTipoAlerta::TAPressioneESC, {}, {});
}

void TServicosRelatorio::ChamaListaRelatorio(const QString& modulo, const cadastro::GradeImpressao& grade)
{
    try {
        // The cast gives null both when there is no dataset and when the dataset is not a query;
        // neither has SQL that a report could run again.
        auto* consulta = dynamic_cast<dados::Consulta*>(grade.Dados);
        if (!consulta) {
            erro(QStringLiteral("Esta lista não permite relatórios."));
            return;
        }
        // The list's query exactly as it ran: same SQL, same parameter values.
        ConsultaLista q{consulta->SQL(), {}};
        for (const QString& p : consulta->ParamNames())
            q.parametros.emplace_back(p, consulta->ParamValue(p));
        if (AbrirListaRelatorio) {
            AbrirListaRelatorio(modulo, q, grade);
            return;
        }
        TDMRelatorio dm(m_c);
        const std::vector<DadosRelatorio> lista = dm.ListaRelatorio(modulo);
        if (lista.empty()) {
            erro(QStringLiteral("Nenhum relatório cadastrado para esta lista."));
            return;
        }
        const int cod = EscolherRelatorio(lista);
        if (cod <= 0)
            return;
        // RazaoSocial is tested first because calling an empty std::function throws. An empty
        // result from MontarRelatorio ends the request with nothing sent to Saida.
        auto montado = MontarRelatorio(dm, cod, q, PedirFiltros, RazaoSocial ? RazaoSocial() : QString());
        if (montado)
            Saida(montado->relatorio);
    } catch (const std::exception& e) {
        erro(erros::RegistrarErroOperador(e, QStringLiteral("TServicosRelatorio.ChamaListaRelatorio")));
    }
}

void TServicosRelatorio::ImprimirGrade(const QString& modulo, const cadastro::GradeImpressao& grade,
                                       const QString& pesquisa, const QString& filtros)
{
    try {
        if (!grade.Dados)
            return;
        // closing the question any other way prints portrait
        const int orientacao = EscolherOrientacao() == 1 ? 1 : 0;
        std::vector<ColunaImpressao> colunas;
        // Colunas, Titulos and Larguras are paired by index, and the last two may be shorter: with
        // four columns and two titles, columns 2 and 3 take the field's DisplayLabel. A name
        // without a field in the dataset is skipped without shifting the pairing of those after
        // it.
        for (qsizetype i = 0; i < grade.Colunas.size(); ++i) {
            const QString& nome = grade.Colunas[i];
            const dados::Campo* f = grade.Dados->FindField(nome);
            if (!f)
                continue;
            ColunaImpressao c;
            c.campo = nome;
            c.titulo = i < grade.Titulos.size() && !grade.Titulos[i].isEmpty() ? grade.Titulos[i] : f->DisplayLabel();
            c.moeda = f->IsCurrency();
            c.mascara = MascaraDoCampo(*f);
            // A missing, zero or negative width leaves the default of ColunaImpressao.
            if (size_t(i) < grade.Larguras.size() && grade.Larguras[size_t(i)] > 0)
                c.largura = grade.Larguras[size_t(i)];
            colunas.push_back(c);
        }
        // A font size of 0 or below means none was given, and 8 is used.
        const relatorio::Relatorio r = MontarGrade(*grade.Dados, colunas, modulo, pesquisa, filtros, orientacao == 1,
                                                   RazaoSocial ? RazaoSocial() : QString(),
                                                   grade.TamanhoFonte > 0 ? grade.TamanhoFonte : 8, grade.FamiliaFonte);
        Saida(r);
    } catch (const std::exception& e) {
        erro(erros::RegistrarErroOperador(e, QStringLiteral("TServicosRelatorio.ImprimirGrade")));
    }
}

} // namespace mesalto::relatorio_usuario
