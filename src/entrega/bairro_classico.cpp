/*
 * Holds the data behind the neighbourhood list and its edit form. m_pesquisa is the ordered list,
 * m_tab a single row chosen by code. BairroNovo or BairroAlterar puts m_tab into insert or edit
 * state; BairroGravar or BairroCancelar then ends it.
 */
#include "entrega/bairro_classico.h"

#include "entrega/bairro_regras.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/dialogos.h"
#include "shell/log.h"

namespace mesalto::entrega {

namespace {

// Fields absent from the data set are skipped. The labels go through fromUtf8 because "Código" and
// "Descrição" carry accents.
void rotular(dados::ConjuntoDados& ds) {
    const std::pair<const char*, const char*> rotulos[] = {{"codbairro", "Código"}, {"nome", "Descrição"}, {"taxa", "Taxa"}};
    for (const auto& [campo, rotulo] : rotulos)
        if (auto* f = ds.FindField(QString::fromLatin1(campo)))
            f->SetDisplayLabel(QString::fromUtf8(rotulo));
}

bool editando(const dados::ConjuntoDados& ds) {
    return ds.State() == dados::EstadoConjunto::Edicao || ds.State() == dados::EstadoConjunto::Insercao;
}

} // namespace

TDMBairro::TDMBairro(bd::Conexao& c)
    : m_c(c), m_tab(std::make_unique<cadastro::ConsultaCadastro>(c)), m_pesquisa(std::make_unique<dados::Consulta>(c)) {
    m_tab->SetSQL(QStringLiteral("select codbairro, nome, taxa from bairro where codbairro = :codbairro"));
    m_pesquisa->SetSQL(QStringLiteral("select codbairro, nome, taxa from bairro order by lower(nome), codbairro"));
    auto* q = m_pesquisa.get();
    // Labels are set again each time the list enters browsing state, so reopening it keeps them.
    // The query is also the connection's context, so the captured pointer is not used after the
    // query is gone.
    QObject::connect(q, &dados::ConjuntoDados::estadoMudou, q, [q](dados::EstadoConjunto e) {
        if (e == dados::EstadoConjunto::Navegacao)
            rotular(*q);
    });
}

cadastro::DeclaracaoCadastro TDMBairro::Declaracao() {
    return {QStringLiteral("Bairro"), QStringLiteral("bairro"), QStringLiteral("codbairro"), {}};
}

void TDMBairro::BairroNovo() {
    m_tab->Close();
    // Code 0 is meant to match no row: the query opens only to provide the fields, and Append then
    // starts the new record.
    m_tab->ParamByName(QStringLiteral("codbairro"), 0);
    m_tab->Open();
    rotular(*m_tab);
    m_tab->Append();
}

bool TDMBairro::BairroAlterar(const dados::ConjuntoDados& lista) {
    if (!lista.Active() || lista.IsEmpty()) {
        shell::ExibirMensagem(QStringLiteral("Não Existe Informação A Ser Alterada!"), shell::TTipoAlerta::TAPressioneESC);
        return false;
    }
    // Only the code is taken from the list; the row itself is read again, as the list may be older
    // than the table. That is how a neighbourhood deleted meanwhile is noticed below.
    const QVariant cod = lista.FieldByName(QStringLiteral("codbairro")).Value();
    m_tab->Close();
    m_tab->ParamByName(QStringLiteral("codbairro"), cod);
    m_tab->Open();
    rotular(*m_tab);
    if (m_tab->IsEmpty()) {
        shell::ExibirMensagem(QStringLiteral("O bairro não existe mais."), shell::TTipoAlerta::TAPressioneESC);
        return false;
    }
    m_tab->Edit();
    return true;
}

// Checks the required fields, tidies the name, then verifies and writes in one transaction.
// Returns true only after a confirmed write; on false the form is not closed and the list is not
// refreshed.
bool TDMBairro::BairroGravar(bool fechar, const std::vector<cadastro::ControleCadastro>& controles,
                             dados::ConjuntoDados* lista, const std::function<void()>& aoFechar,
                             const std::function<void()>& focarNome) {
    if (!cadastro::VerificaCamposObrigatorios(m_tab.get(), controles))
        return false;
    auto& nome = m_tab->FieldByName(QStringLiteral("nome"));
    auto& taxa = m_tab->FieldByName(QStringLiteral("taxa"));
    const int cod = m_tab->FieldByName(QStringLiteral("codbairro")).AsInteger();
    // The name is assigned only while the record is being edited, and only if tidying changed it,
    // so an already tidy name is not touched.
    if (editando(*m_tab)) {
        const QString normalizado = NormalizarEspacosBairro(nome.AsString());
        if (normalizado != nome.AsString())
            nome.SetAsString(normalizado);
    }
    const Currency valor = Currency::deDouble(taxa.AsFloat());
    bool gravou = false;
    try {
        bd::Transacao t(m_c);
        // The key check and the write see the same registered neighbourhoods.
        ConferirBairroTravado(m_c, cod, nome.AsString(), valor);
        // A false result leaves without confirmar(), so nothing is committed, and the method
        // returns false with no message of its own.
        gravou = cadastro::Gravar(nullptr, Declaracao(), *m_tab, false);
        if (gravou)
            t.confirmar();
    } catch (const ErroBairro& e) {
        // A broken neighbourhood rule is something the operator can correct, so it is shown and
        // focus returns to the name. Other errors go to the log call below.
        shell::ExibirMensagem(erros::TextoErroOperador(e), shell::TTipoAlerta::TAPressioneESC);
        if (focarNome)
            focarNome();
        return false;
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("Bairro"), QStringLiteral("bairro"), QStringLiteral("Gravar"),
                             e, 1);
        return false;
    }
    if (!gravou)
        return false;
    // The success message belongs to the closing path and comes after aoFechar; a save that keeps
    // the form open reports only through the return value.
    if (fechar) {
        if (aoFechar)
            aoFechar();
        shell::ExibirMensagem(QStringLiteral("Operação realizada com sucesso!"));
    }
    if (lista && lista->Active()) {
        // Refreshing may move the cursor, so the list is positioned by code afterwards. A list
        // that is null or closed is left alone.
        lista->Refresh();
        lista->Locate(QStringLiteral("codbairro"), cod);
    }
    return true;
}

void TDMBairro::BairroCancelar() { cadastro::Cancelar(Declaracao(), *m_tab); }

bool TDMBairro::SenhaParaAlterar() {
    // A null setting reads as false. Sorting the one column downwards puts true first, so with
    // several rows a single true is enough; with no rows the answer is false.
    const auto r = m_c.executar(QStringLiteral("select coalesce(senhaadmalterarcadastrobairro, false) from configuracao2 "
                                               "order by 1 desc limit 1"));
    return r.linhas() > 0 && r.valor(0, 0).toBool();
}

} // namespace mesalto::entrega
