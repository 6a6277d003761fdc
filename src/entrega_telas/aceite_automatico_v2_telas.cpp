/*
 * Lets the operator switch automatic acceptance on or off for each store and saves all the choices
 * together. Showing the window loads the stores into FLojas, copies them into cdsLojas for the
 * card list and seeds FMarcados with the current switches. The cards are drawn from one set of
 * model controls, which callbacks fill from FLojas and FMarcados. A click changes FMarcados alone;
 * the database is written only when Salvar hands over both collections.
 */
#include "entrega_telas/aceite_automatico_v2_telas.h"

#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/marcador.h"
#include "controles/grid/rotulo.h"
#include "entrega/cores_plataforma.h"
#include "entrega_telas/comum_telas.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/erros/erro_operador.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

using namespace controles;

// Builds the controls and callbacks with an empty dataset; the stores arrive later, in showEvent.
TFAceiteAutomaticoRestV2::TFAceiteAutomaticoRestV2(bd::Conexao& AConexao, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Aceite automático"), QStringLiteral("#2E7D4F"), APai), FConexao(AConexao) {
    setObjectName(QStringLiteral("FAceiteAutomaticoRestV2"));
    setWindowTitle(QStringLiteral("Aceite automático"));
    resize(560, 520);
    lblIntro = Rotulo(QString(), 13, false, QStringLiteral("#5C6470"), Corpo());
    lblIntro->setObjectName(QStringLiteral("lblIntro"));
    lblIntro->setWordWrap(true);
    LayoutCorpo()->addWidget(lblIntro);

    lstLojas = new TListaCardsC(Corpo());
    lstLojas->setObjectName(QStringLiteral("lstLojas"));
    lstLojas->setLayout(lcLista);
    lstLojas->setAlturaCard(72);
    lstLojas->setMargem(4);
    lstLojas->setEspacoVertical(6);
    lstLojas->setSelecao(msNenhuma);
    lstLojas->setMostrarMarcador(false);
    lstLojas->setMostrarBarraCor(true);
    lstLojas->setTextoVazio(QStringLiteral("Nenhuma integração ativa cadastrada."));
    // The key field is what the check's callbacks receive as text, hence the toInt() calls on it
    // below.
    lstLojas->CampoChave = QStringLiteral("codloja");
    lstLojas->CampoCor = QStringLiteral("cor");
    // The controls placed on this model are created once and serve every card, so they hold no
    // store's state: PrepararCard and OnObterMarca supply it for the card at hand.
    TPainelCardC* m = lstLojas->Modelo();
    chkLigado = new TCheckC(m);
    chkLigado->setObjectName(QStringLiteral("chkLigado"));
    chkLigado->setGeometry(14, 24, 24, 24);
    bdgPlataforma = new TBadgeC(m);
    bdgPlataforma->setObjectName(QStringLiteral("bdgPlataforma"));
    bdgPlataforma->setGeometry(50, 10, 96, 22);
    txtLoja = new TRotuloC(m);
    txtLoja->setObjectName(QStringLiteral("txtLoja"));
    txtLoja->SetFonteRotulo(FonteDaPaleta(9, true));
    txtLoja->setGeometry(154, 10, 330, 22);
    lblEfeito = new TRotuloC(m);
    lblEfeito->setObjectName(QStringLiteral("lblEfeito"));
    lblEfeito->SetFonteRotulo(FonteDaPaleta(10));
    lblEfeito->setGeometry(50, 40, 436, 20);
    LayoutCorpo()->addWidget(lstLojas, 1);

    lblContador = Rotulo(QString(), 13, false, QStringLiteral("#5C6470"), Corpo());
    lblContador->setObjectName(QStringLiteral("lblContador"));
    LayoutCorpo()->addWidget(lblContador);

    // The field order has to match the value order in the AppendRecord call of CarregarLojas.
    cdsLojas.AdicionarCampo(QStringLiteral("codloja"), dados::TipoCampo::Inteiro32);
    cdsLojas.AdicionarCampo(QStringLiteral("plataforma"), dados::TipoCampo::Texto, 40);
    cdsLojas.AdicionarCampo(QStringLiteral("descricao"), dados::TipoCampo::Texto, 120);
    cdsLojas.AdicionarCampo(QStringLiteral("cor"), dados::TipoCampo::Inteiro32);
    cdsLojas.Open();
    lstLojas->setDataSource(&cdsLojas);

    // The mark is read from FMarcados each time, and a store without an entry shows as off.
    chkLigado->OnObterMarca = [this](QObject*, int, const QString& chave, bool& marcado) {
        marcado = FMarcados.value(chave.toInt(), false);
    };
    chkLigado->OnMudou = [this](QObject*, int, const QString& chave, bool marcado) {
        // toInt() yields 0 for a key that is not a number, so 0 means no store and the click is
        // dropped.
        if (chave.toInt() != 0)
            Marcar(chave.toInt(), marcado);
    };
    lstLojas->OnPrepararCard = [this](TListaCardsC*, int i, const TDadosCardC&) { PrepararCard(i); };

    BotaoConfirmar()->setTexto(QStringLiteral("Salvar"));
    BotaoConfirmar()->Glifo()->setIcone(icCheck);
    BotaoConfirmar()->OnClick = [this] { Salvar(); };
}

// The card index is used directly on FLojas. That holds because CarregarLojas appends the dataset
// rows in the same order; sorting or filtering cdsLojas alone would put the wrong name on a card.
void TFAceiteAutomaticoRestV2::PrepararCard(int AIndice) {
    if (AIndice < 0 || AIndice >= FLojas.size())
        return;
    const auto& l = FLojas.at(AIndice);
    bdgPlataforma->setTexto(l.Plataforma.trimmed().toUpper());
    txtLoja->SetTexto(l.Descricao);
    // The platform default colour is swapped for the muted tone, and CarregarLojas does the same
    // for the card's colour bar, so badge and bar agree.
    bdgPlataforma->setCor(l.Cor == entrega::CorPlataformaPadrao ? Paleta.TextoMuted : l.Cor);
    const bool ligado = FMarcados.value(l.CodLoja, false);
    lblEfeito->SetTexto(entrega::TextoEfeitoAceite(ligado));
    lblEfeito->SetCorTexto(ligado ? Paleta.Sucesso : Paleta.TextoMuted);
}

// Everything is cleared before the query, so a failed load leaves an empty list and FCarregada
// false, with the error shown in the notice. FCarregada is what tells that state from a successful
// load that found no stores.
void TFAceiteAutomaticoRestV2::CarregarLojas() {
    FLojas.clear();
    FCarregada = false;
    FMarcados.clear();
    try {
        FLojas = entrega::LojasAceiteAutomatico(FConexao);
        FCarregada = true;
    } catch (const std::exception& e) {
        Aviso()->Mostrar(erros::RegistrarErroOperador(e, QStringLiteral("TFAceiteAutomaticoRestV2.CarregarLojas")),
                         TTomAvisoC::taErro);
    }
    cdsLojas.EmptyDataSet();
    for (const auto& l : FLojas) {
        cdsLojas.AppendRecord({l.CodLoja, l.Plataforma, l.Descricao,
                               l.Cor == entrega::CorPlataformaPadrao ? int(Paleta.TextoMuted) : int(l.Cor)});
        FMarcados.insert(l.CodLoja, l.ImportarAutomatico);
    }
    cdsLojas.First();
    lblIntro->setText(entrega::TextoIntroAceite(int(FLojas.size())));
    lstLojas->Recarregar();
    AtualizarContador();
}

// Changes only the pending choice. The reload makes the cards ask for their mark and effect text
// again, and the counter is rebuilt from the same map.
void TFAceiteAutomaticoRestV2::Marcar(int ACodLoja, bool ALigado) {
    if (ACodLoja == 0)
        return;
    FMarcados.insert(ACodLoja, ALigado);
    lstLojas->Recarregar();
    AtualizarContador();
}

void TFAceiteAutomaticoRestV2::AtualizarContador() { lblContador->setText(entrega::TextoContadorAceite(FMarcados)); }

// After a failed load there is nothing valid to write, so the button just closes the window as a
// refusal. An error text from the write keeps the window open with the marks intact for another
// try.
void TFAceiteAutomaticoRestV2::Salvar() {
    if (!FCarregada) {
        reject();
        return;
    }
    const QString erro = entrega::GravarAceiteAutomatico(FConexao, FLojas, FMarcados);
    if (!erro.isEmpty()) {
        Aviso()->Mostrar(erro, TTomAvisoC::taErro);
        return;
    }
    accept();
}

// Loading at each show means that marks left unsaved are replaced by the stored values.
void TFAceiteAutomaticoRestV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    CarregarLojas();
}

bool TFAceiteAutomaticoRestV2::Executar(bd::Conexao& AConexao) {
    TFAceiteAutomaticoRestV2 f(AConexao);
    return mesa_telas::ExibirModalV2(&f) == QDialog::Accepted;
}

} // namespace mesalto::entrega_telas
