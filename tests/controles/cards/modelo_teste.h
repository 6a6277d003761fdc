#pragma once
// A card template of the list tests: a title element painting its card's
// text, a status pill element visible only on highlighted cards, an
// observation edit filled per card in OnPrepararCard and a "Fechar" button.

#include "controles/cards/card_base.h"
#include "controles/cards/card_contexto.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/texto.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace mesalto::teste {

using namespace mesalto::controles;

// Paints the text of the card it stands for.
struct RotuloDoCard : TControleDeCardC {
    QStringList pintados; // keys seen while painting
    explicit RotuloDoCard(QWidget* pai) : TControleDeCardC(pai) {}
    void PintarCard(QPainter& p) override
    {
        auto* l = static_cast<TListaCardsC*>(ObterContextoDoCard(this).Lista);
        if (!l) return;
        pintados << ChaveCard();
        const TDadosCardC d = l->DadosDe(IndiceCard(), ListaEmPintura == l);
        p.setFont(l->FonteTexto().fonte());
        p.setPen(ParaQColor(d.Habilitado ? Paleta.Texto : Paleta.TextoDesabilitado));
        DesenharTextoCentrado(p, d.Texto, rect());
    }
};

struct PilulaDoCard : TControleDeCardC {
    explicit PilulaDoCard(QWidget* pai) : TControleDeCardC(pai) { setSoNoRealce(true); }
    void PintarCard(QPainter& p) override
    {
        PintarPilulaNaLinha(p, rect(), QStringLiteral("SELECIONADA"), Paleta.Sucesso, ebSolido, acDireita, nullptr);
    }
};

struct ModeloTeste {
    RotuloDoCard* titulo;
    PilulaDoCard* pilula;
    QLineEdit* obs;
    QPushButton* fechar;
    int cliquesFechar = 0;
    QList<int> fechados; // the current card when "Fechar" was clicked

    explicit ModeloTeste(TListaCardsC& l)
    {
        TPainelCardC* m = l.Modelo();
        titulo = new RotuloDoCard(m);
        titulo->setGeometry(12, 6, 150, 22);
        pilula = new PilulaDoCard(m);
        pilula->setGeometry(150, 4, 110, 26);
        obs = new QLineEdit(m);
        obs->setGeometry(12, 34, 150, 24);
        fechar = new QPushButton(QStringLiteral("Fechar"), m);
        fechar->setGeometry(172, 34, 80, 24);
        QObject::connect(fechar, &QPushButton::clicked, [this, &l] {
            ++cliquesFechar;
            fechados << l.IndiceFoco();
        });
        l.OnPrepararCard = [this](TListaCardsC*, int, const TDadosCardC& d) {
            obs->setText(QStringLiteral("Obs %1").arg(d.Texto));
        };
    }
};

} // namespace mesalto::teste
