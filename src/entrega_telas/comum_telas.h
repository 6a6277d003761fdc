#pragma once
// Small pieces the V2 delivery screens share.

#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/rotulo.h"
#include "mesa/aviso_v2.h"
#include "plataforma/dados/conjunto.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

inline controles::TColor Cor(const char* hex) { return controles::DeQColor(QColor(QLatin1String(hex))); }

inline controles::TTomAvisoC TomC(mesa::TTomAvisoV2 t) {
    switch (t) {
    case mesa::TTomAvisoV2::taSucesso:
        return controles::TTomAvisoC::taSucesso;
    case mesa::TTomAvisoV2::taAlerta:
        return controles::TTomAvisoC::taAlerta;
    case mesa::TTomAvisoV2::taErro:
        return controles::TTomAvisoC::taErro;
    default:
        return controles::TTomAvisoC::taNormal;
    }
}

inline QLabel* Rotulo(const QString& t, int px, bool negrito, const QString& cor, QWidget* pai) {
    auto* l = new QLabel(t, pai);
    l->setTextFormat(Qt::PlainText); // data shows as written
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(negrito);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(cor));
    return l;
}

// A field of row `linha` as text without moving the cursor (card painting);
// empty for NULL or a missing field.
inline QString TextoNaLinha(const dados::ConjuntoDados& ds, int linha, const char* campo) {
    const dados::Campo* f = ds.FindField(QLatin1String(campo));
    if (!f)
        return {};
    const QVariant v = ds.ValorNaLinha(linha, f->Index());
    return v.isNull() ? QString() : v.toString();
}

// A text label of a card template, bound to `campo` of `ds` when given.
inline controles::TRotuloC* RotuloDeCard(QWidget* AModelo, const QString& ANome, const QRect& AArea,
                                         controles::TVarianteRotuloC AVariante, dados::ConjuntoDados* ADados = nullptr,
                                         const char* ACampo = nullptr) {
    auto* l = new controles::TRotuloC(AModelo);
    l->setObjectName(ANome);
    l->setGeometry(AArea);
    l->SetVariante(AVariante);
    l->SetElidir(true);
    if (ADados && ACampo) {
        l->setDataSource(ADados);
        l->setCampoTexto(QLatin1String(ACampo));
    }
    return l;
}

// The palette's colours for a screen's rules (their text colour where they
// take one).
template <class TCores>
TCores CoresDaPaleta() {
    TCores c;
    c.Sucesso = controles::Paleta.Sucesso;
    c.Alerta = controles::Paleta.Alerta;
    c.Erro = controles::Paleta.Erro;
    c.Borda = controles::Paleta.Borda;
    c.TextoMuted = controles::Paleta.TextoMuted;
    if constexpr (requires { c.Texto; })
        c.Texto = controles::Paleta.Texto;
    return c;
}

// The caption above a filter field.
inline controles::TRotuloC* Legenda(const QString& ATexto, QWidget* APai) {
    auto* r = new controles::TRotuloC(APai);
    r->SetTexto(ATexto);
    r->SetVariante(controles::trCampo);
    r->SetCorTexto(controles::Paleta.TextoMuted);
    r->setFixedHeight(16);
    return r;
}

// A frameless V2 window: name, title, size and the warm background; its
// root layout, with the title bar (menu icon, dragged by it, its close
// button and Esc reject) already on top.
inline QVBoxLayout* MolduraJanelaV2(QDialog* AJanela, const QString& ANome, const QString& ATitulo, QSize ATamanho,
                                    int AAlturaTitulo, controles::TToolbarC*& ABarra) {
    AJanela->setObjectName(ANome);
    AJanela->setWindowTitle(ATitulo);
    AJanela->resize(ATamanho);
    AJanela->setStyleSheet(QStringLiteral("QDialog#%1 { background: #F6F3F0; }").arg(ANome));
    auto* raiz = new QVBoxLayout(AJanela);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    ABarra = new controles::TToolbarC(AJanela);
    ABarra->setObjectName(QStringLiteral("tbTitulo"));
    ABarra->setTitulo(ATitulo);
    ABarra->setIconeTitulo(controles::icCardapio);
    ABarra->setArrastaJanela(true);
    ABarra->setBotoesJanela(controles::bjFechar);
    ABarra->setAcaoAutomatica(false);
    ABarra->setFixedHeight(AAlturaTitulo);
    ABarra->OnBotaoJanela = [AJanela](controles::TToolbarC*, controles::TBotaoJanelaC b) {
        if (b == controles::bjFechar)
            AJanela->reject();
    };
    raiz->addWidget(ABarra);
    return raiz;
}

// The filter strip under the title: captions on row 0, fields on row 1.
inline QGridLayout* GradeDeFiltro(QWidget* APainel, int AMargemTopo) {
    APainel->setObjectName(QStringLiteral("pnlFiltro"));
    auto* g = new QGridLayout(APainel);
    g->setContentsMargins(14, AMargemTopo, 14, 6);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(2);
    return g;
}

// The fields of the filter strip.
inline controles::TComboC* ComboDeFiltro(QWidget* APai, const QString& ANome, int ALargura) {
    auto* c = new controles::TComboC(APai);
    c->setObjectName(ANome);
    c->setFixedSize(ALargura, 34);
    return c;
}
inline controles::TEditC* BuscaDeFiltro(QWidget* APai, const QString& ADica, int ALargura) {
    auto* e = new controles::TEditC(APai);
    e->setObjectName(QStringLiteral("edtBusca"));
    e->setTextHint(ADica);
    e->setFixedSize(ALargura, 34);
    return e;
}
// The counter at the right end of the filter strip.
inline controles::TRotuloC* ContadorDeFiltro(QWidget* APai, int ALarguraMinima) {
    auto* r = new controles::TRotuloC(APai);
    r->setObjectName(QStringLiteral("lblContador"));
    r->SetVariante(controles::trAjuda);
    r->SetAlinhamento(Qt::AlignRight);
    r->setMinimumWidth(ALarguraMinima);
    return r;
}

// A one-column card list with the colour bar and no selection.
inline void PrepararListaV2(controles::TListaCardsC* ALista, const QString& ANome, int AAlturaCard,
                            const QString& ACampoChave, const QString& ATextoVazio) {
    ALista->setObjectName(ANome);
    ALista->setPreset(controles::prLista);
    ALista->setLayout(controles::lcLista);
    ALista->setSelecao(controles::msNenhuma);
    ALista->setMostrarMarcador(false);
    ALista->setMostrarBarraCor(true);
    ALista->setAlturaCard(AAlturaCard);
    ALista->setEspacoVertical(6);
    ALista->setMargem(14);
    ALista->CampoChave = ACampoChave;
    ALista->CampoCor = QStringLiteral("cor");
    ALista->setTextoVazio(ATextoVazio);
}

// The white strip of actions at the bottom.
inline QHBoxLayout* PainelDeAcoesV2(QWidget* APai, int AAltura, QWidget** APainel = nullptr) {
    auto* p = new QWidget(APai);
    p->setObjectName(QStringLiteral("pnlAcoes"));
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, Qt::white);
    p->setPalette(pal);
    p->setFixedHeight(AAltura);
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(14, 8, 14, 8);
    if (APainel)
        *APainel = p;
    return l;
}

// The notice of a V2 window, under its title bar.
inline controles::TAvisoC* AvisoDaJanela(QWidget* AJanela) {
    auto* a = new controles::TAvisoC(AJanela);
    a->setHospedeiro(AJanela);
    a->setMargemTopo(42);
    return a;
}

} // namespace mesalto::entrega_telas
