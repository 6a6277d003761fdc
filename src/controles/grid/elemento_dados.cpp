/*
 * Ties a card element's repainting to a dataset field. Notices from the dataset link and property
 * changes meet in VerificarDados, which compares a stored snapshot and calls DadosDoCardMudaram
 * when something differs. Reads go through DataSetAtivo at the moment of the call, so no field
 * pointer is kept.
 */
#include "controles/grid/elemento_dados.h"

#include "controles/foundation/visitante_dataset.h"
#include "plataforma/dados/conjunto.h"

namespace mesalto::controles {

using mesalto::dados::Campo;

TElementoDadosC::TElementoDadosC(QWidget* parent) : TControleDeCardC(parent)
{
    FFonte.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, clDefault);
}

TElementoDadosC::~TElementoDadosC() = default;

void TElementoDadosC::setDataSource(mesalto::dados::ConjuntoDados* ds)
{
    if (ds == Conjunto()) return;
    DefinirConjunto(ds);
    VerificarDados();
}

void TElementoDadosC::setCampoTexto(const QString& nome)
{
    if (nome == FCampoTexto) return;
    FCampoTexto = nome;
    // Forces the next check to react even when the old and new fields hold the same text.
    FAssinou = false;
    VerificarDados();
}

void TElementoDadosC::setCampoVisivel(const QString& nome)
{
    if (nome == FCampoVisivel) return;
    FCampoVisivel = nome;
    FAssinou = false;
    VerificarDados();
}

Campo* TElementoDadosC::Field() const
{
    return FCampoTexto.isEmpty() ? nullptr : CampoDaFonte(DataSetAtivo(), FCampoTexto, false);
}

bool TElementoDadosC::CampoNulo() const
{
    Campo* c = Field();
    return !c || c->IsNull();
}

QString TElementoDadosC::TextoDoCampoLigado() const { return TextoDe(FCampoTexto); }

QString TElementoDadosC::TextoDe(const QString& nome) const
{
    if (nome.isEmpty()) return {};
    return TextoDoCampo(DataSetAtivo(), nome, false);
}

void TElementoDadosC::AplicarFontePadrao(int tamanho, bool negrito, TColor cor)
{
    // The touched mark is saved and put back around Padrao, so applying a default leaves it as it
    // was.
    const bool tocada = FFonte.Tocada();
    FFonte.Padrao(Paleta.Fonte, tamanho, negrito, false, cor);
    FFonte.setTocada(tocada);
    FonteMudou();
}

void TElementoDadosC::DefinirFonte(const QFont& f)
{
    FFonte.setFonte(f);
    FonteMudou();
}

void TElementoDadosC::FonteMudou() { update(); }

void TElementoDadosC::VerificarDados()
{
    auto* ds = DataSetAtivo();
    QString assinatura = AssinaturaDados();
    // The condition joins the signature behind a separator, so a change of visibility counts even
    // when the text stays the same.
    if (!FCampoVisivel.isEmpty())
        assinatura += QChar(u'\x05') + QString::number(CondicaoDoCampo(ds, FCampoVisivel, false));
    const bool ativo = ds != nullptr;
    const int recno = ds ? ds->RecNo() : -1;
    if (FAssinou && assinatura == FUltimaAssinatura && ativo == FUltimoAtivo && recno == FUltimoRecNo)
        return;
    // The snapshot is stored before the reaction, so a check entered again from DadosDoCardMudaram
    // finds nothing new and returns.
    FAssinou = true;
    FUltimaAssinatura = assinatura;
    FUltimoAtivo = ativo;
    FUltimoRecNo = recno;
    DadosDoCardMudaram();
}

void TElementoDadosC::DadosDoCardMudaram()
{
    update();
    ConteudoMudou();
}

bool TElementoDadosC::EstaVisivel() const
{
    // Without a condition field the element shows.
    return FCampoVisivel.isEmpty() || CondicaoDoCampo(DataSetAtivo(), FCampoVisivel, false);
}

void TElementoDadosC::Escalar(int m, int d)
{
    TControleDeCardC::Escalar(m, d);
    EscalarFonte(&FFonte, m, d);
}

} // namespace mesalto::controles
