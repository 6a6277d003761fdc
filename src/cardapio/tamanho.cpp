/*
 * Keeps the sizes in memory for lookups and drives the data side of the size register.
 * TLookupTamanhos holds two parallel lists that Recarregar fills, so its other methods see nothing
 * until that has run. TDMTamanho opens one row through m_tab, for a new or an existing size, and
 * TamanhoGravar checks and saves that same row.
 */
#include "cardapio/tamanho.h"

#include "domain/controllers/catalogo.h"
#include "shell/dialogos.h"
#include "shell/mensagens.h"

namespace mesalto::cardapio {

// Names and codes are added in pairs, so index i means the same size in both lists. Both are
// emptied before the query, so a reload replaces the old contents.
void TLookupTamanhos::Recarregar()
{
    FNomes.clear();
    FCods.clear();
    const auto lista = domain::TController_Tamanho(m_c).Listar(false);
    for (const auto& t : lista) {
        FNomes << t->Nome;
        FCods << t->Codtamanho;
    }
}

int TLookupTamanhos::IndiceDe(int ACod) const
{
    return int(FCods.indexOf(ACod));
}

QString TLookupTamanhos::NomeDe(int ACod) const
{
    // 0 is the code Preencher gives to the heading, so it has no size name.
    if (ACod <= 0)
        return {};
    const int i = IndiceDe(ACod);
    return i < 0 || i >= FNomes.size() ? QString() : FNomes.at(i);
}

int TLookupTamanhos::CodDe(int AIndice) const
{
    return AIndice < 0 || AIndice >= FCods.size() ? 0 : FCods.at(AIndice);
}

// Copies what is in memory without reloading. A heading shifts the sizes by one: codes 3 and 5
// come out as 0, 3, 5, so an index chosen there must be looked up in ACods and not passed to
// CodDe.
void TLookupTamanhos::Preencher(QStringList& ANomes, QList<int>& ACods, const QString& ACabecalho) const
{
    ANomes.clear();
    ACods.clear();
    if (!ACabecalho.isEmpty()) {
        ANomes << ACabecalho;
        ACods << 0;
    }
    ANomes << FNomes;
    ACods << FCods;
}

QStringList ModosPrecoMeioMeio()
{
    return {QString(), QStringLiteral("MAIOR"), QStringLiteral("MEDIA")};
}

namespace {

// Labels the fields the data set has and skips the others. Both callers run it after Open.
void rotular(dados::ConjuntoDados& ds)
{
    const std::pair<const char*, const char*> rotulos[] = {
        {"codtamanho", "Código"}, {"nome", "Nome"}, {"max_sabores", "Máx. Sabores"},
        {"modo_preco_meio_meio", "Modo Preço Meio"}, {"posicao", "Posição"}, {"inativo", "Inativo"},
        {"created_at", "Criado em"}, {"updated_at", "Atualizado em"}};
    for (const auto& [campo, rotulo] : rotulos)
        if (auto* f = ds.FindField(QString::fromLatin1(campo)))
            f->SetDisplayLabel(QString::fromUtf8(rotulo));
}

} // namespace

// Only sets the SQL; neither query is opened here. The search query has no filter on inativo, so
// inactive sizes are listed too and can be edited.
TDMTamanho::TDMTamanho(bd::Conexao& c)
    : m_c(c), m_tab(std::make_unique<cadastro::ConsultaCadastro>(c)), m_pesquisa(std::make_unique<dados::Consulta>(c))
{
    m_tab->SetSQL(QStringLiteral("select codtamanho, nome, max_sabores, modo_preco_meio_meio, posicao, inativo, created_at, "
                                 "updated_at from tamanho where codtamanho = :codtamanho"));
    m_pesquisa->SetSQL(QStringLiteral("select codtamanho, nome, max_sabores, modo_preco_meio_meio, posicao, inativo "
                                      "from tamanho order by posicao, nome"));
}

cadastro::DeclaracaoCadastro TDMTamanho::Declaracao()
{
    return {QStringLiteral("Tamanho"), QStringLiteral("tamanho"), QStringLiteral("codtamanho"), {}};
}

void TDMTamanho::TamanhoNovo()
{
    m_tab->Close();
    // Codes in use are above 0, so 0 brings back the columns without a row, ready for Append.
    m_tab->ParamByName(QStringLiteral("codtamanho"), 0);
    m_tab->Open();
    rotular(*m_tab);
    m_tab->Append();
}

bool TDMTamanho::TamanhoAlterar(const dados::ConjuntoDados& lista)
{
    if (!lista.Active() || lista.IsEmpty()) {
        shell::ExibirMensagem(QStringLiteral("Não Existe Informação A Ser Alterada!"), shell::TTipoAlerta::TAPressioneESC);
        return false;
    }
    // The code is taken from the list, and the row is then read again by m_tab, which also selects
    // created_at and updated_at.
    const QVariant cod = lista.FieldByName(QStringLiteral("codtamanho")).Value();
    m_tab->Close();
    m_tab->ParamByName(QStringLiteral("codtamanho"), cod);
    m_tab->Open();
    rotular(*m_tab);
    m_tab->Edit();
    return true;
}

// Campo points at a field owned by m_tab, so call this after TamanhoNovo or TamanhoAlterar and use
// the result while that data set lives.
cadastro::ControleCadastro TDMTamanho::ControleNome(const QString& texto, std::function<void()> focar)
{
    cadastro::ControleCadastro c;
    c.Campo = &m_tab->FieldByName(QStringLiteral("nome"));
    c.Texto = texto;
    c.Obrigatorio = true;
    c.Titulo = QStringLiteral("Nome");
    c.VerificaDuplicado = true;
    c.Focar = std::move(focar);
    return c;
}

bool TDMTamanho::TamanhoGravar(bool fechar, const QString& textoNome, dados::ConjuntoDados* lista,
                               const std::function<void()>& aoFechar, std::function<void()> focarNome)
{
    // The same control serves both checks. The required check comes first, so an empty name is
    // refused before the duplicate lookup, and a failure in either returns false without saving.
    const std::vector<cadastro::ControleCadastro> controles{ControleNome(textoNome, std::move(focarNome))};
    if (!cadastro::VerificaCamposObrigatorios(m_tab.get(), controles))
        return false;
    if (!cadastro::VerificaRegistroExistente(m_c, QStringLiteral("tamanho"), QStringLiteral("codtamanho"), {}, *m_tab,
                                             controles))
        return false;
    return cadastro::Gravar(lista, Declaracao(), *m_tab, fechar, aoFechar);
}

void TDMTamanho::TamanhoCancelar()
{
    shell::ExibirMensagem(QStringLiteral("Operação Cancelada Com Sucesso!"));
}

} // namespace mesalto::cardapio
