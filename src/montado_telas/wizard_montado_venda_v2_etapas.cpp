// The wizard's step on screen: the rail, the header and hints, the cards of an
// option step, the note step, the item on the right; and moving between steps.
#include "montado_telas/wizard_montado_venda_v2.h"
#include "montado_telas/wizard_montado_venda_v2_p.h"

#include "cardapio_telas/galeria_imagens.h"
#include "controles/cards/foto_card.h"
#include "controles/cards/teclado_alfa.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/quantidade.h"
#include "mesa_telas/dialogos_v2.h"
#include "montado/wizard_montado_dados.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace mesalto::montado {

using namespace interno;

// Redraws the dialog from m_sessao instead of patching it, so code that changes the session calls
// this afterwards. The rail, the cards and the item lines are thrown away and built again, which
// means a pointer to one of them must not be kept across a call. It does not settle which card has
// the focus; callers that need that run FocarCartao next.
void TFWizardMontadoVendaV2::AtualizarTela() {
    // While this is true the stepper's OnMudou returns at once, so values set by code are not
    // taken for the user's. It is a plain flag and not a counter: the early returns of
    // MontarConteudo still come back here, where it is cleared.
    m_montando = true;
    // Rail: an icon tile, the title and the state of each step.
    limpar(m_rail);
    const auto& passos = m_sessao.Passos();
    for (int i = 0; i < passos.size(); ++i) {
        const auto estado = m_sessao.EstadoDoPasso(i);
        // These are the colours of a step that is neither current nor done. The branches below
        // replace only what differs, so a done step keeps the white background and changes its
        // tile, icon and texts.
        QString fundo = QStringLiteral("#FFFFFF"), tile = QStringLiteral("#F3F6FA"),
                icone = QStringLiteral("#C3CBD6"), corTit = QStringLiteral("#8A94A3"),
                corEst = QStringLiteral("#AFB6C0");
        if (estado == TEstadoPassoWizard::Atual) {
            fundo = QStringLiteral("#1F3552");
            tile = QStringLiteral("#33496B");
            icone = corTit = QStringLiteral("#FFFFFF");
            corEst = QStringLiteral("#A9BCD4");
        } else if (estado == TEstadoPassoWizard::Feito) {
            tile = QStringLiteral("#E3F0E8");
            icone = corEst = QStringLiteral("#2E7D4F");
            corTit = QStringLiteral("#1B1F24");
        }
        // The check icon is the starting value because tpConferir sets none of its own.
        QString nomeIcone = QStringLiteral("icCheck");
        switch (passos[i].Tipo) {
        case tpTamanho:
        case tpSabores:
            nomeIcone = QStringLiteral("icPizza");
            break;
        case tpGrupo:
            nomeIcone = QStringLiteral("icCubo");
            break;
        case tpOpcoes:
            nomeIcone = QStringLiteral("icAjustes");
            break;
        case tpObservacao:
            nomeIcone = QStringLiteral("icObservacao");
            break;
        case tpConferir:
            break;
        }
        auto* c = new QFrame;
        c->setObjectName(QStringLiteral("passo"));
        // The selector names the frame's object. A bare rule would also reach the labels inside
        // it, and a plain QFrame selector would too, since QLabel derives from QFrame.
        c->setStyleSheet(
            QStringLiteral("QFrame#passo{background:%1;border-radius:8px;}").arg(fundo));
        auto* l = new QHBoxLayout(c);
        l->setContentsMargins(E(6), E(5), E(6), E(5));
        l->setSpacing(E(6));
        auto* t = new QLabel;
        t->setFixedSize(E(28), E(28));
        t->setAlignment(Qt::AlignCenter);
        t->setStyleSheet(QStringLiteral("background:%1;border-radius:6px;").arg(tile));
        t->setPixmap(pixIcone(nomeIcone, icone, E(16)));
        auto* texto = rotulo(QStringLiteral("background:transparent;"));
        texto->setTextFormat(Qt::RichText);
        // Title and state are escaped because the label reads them as HTML. All four values go
        // into a single arg call, so a title that happens to contain "%3" stays as text; chained
        // calls would fill it with the next value.
        texto->setText(QStringLiteral("<span style='color:%1;font-weight:bold'>%2</span><br>"
                                      "<span style='color:%3'>%4</span>")
                           .arg(corTit, passos[i].Titulo.toHtmlEscaped(), corEst,
                                m_sessao.TextoEstadoDoPasso(i).toHtmlEscaped()));
        l->addWidget(t, 0, Qt::AlignTop);
        l->addWidget(texto, 1);
        c->setCursor(Qt::PointingHandCursor);
        // eventFilter finds the clicked step by this property, climbing from the icon or the text
        // to the frame, and hands the index to IrPara.
        c->setProperty("passo", i);
        m_rail->addWidget(c);
    }
    m_contagem->setText(m_sessao.ContagemPassos());
    // Header.
    const QString det = m_sessao.DetalheCabecalho();
    // The detail text goes into the last arg call, so a percent sign and digit inside it cannot be
    // mistaken for a place still to be filled.
    m_cab->setText(
        m_sessao.TituloCabecalho().toHtmlEscaped() +
        (det.isEmpty()
             ? QString()
             : QStringLiteral(" <span style='font-size:%1px;font-weight:normal;color:#8A94A3'>"
                              "%2</span>")
                   .arg(E(12))
                   .arg(det.toHtmlEscaped())));
    m_selo->setText(m_sessao.TextoSelo());
    m_selo->setStyleSheet(
        QStringLiteral("color:white;background:%1;border-radius:%2px;padding:2px 8px;")
            .arg(m_sessao.CorSelo())
            .arg(E(9)));
    m_ajuda->setText(m_sessao.Ajuda());
    // This has to run while m_montando is set, since it creates the steppers and may rewrite the
    // memo.
    MontarConteudo();
    // Hints.
    QString h = QStringLiteral("<b>TECLADO</b>");
    for (const auto& a : m_sessao.Atalhos())
        h += QStringLiteral(
                 "<br><span style='background:#EEF1F5;color:#1B1F24'>&nbsp;%1&nbsp;</span> %2")
                 .arg(a.Tecla.toHtmlEscaped(), a.Rotulo.toHtmlEscaped());
    m_atalhos->setText(h);
    m_montando = false;
    AtualizarItem();
}

// Used both when a card is built and when the focus moves, so the number badge can change without
// a rebuild. Both styles have the same border width and padding, which keeps the badge the same
// size.
void TFWizardMontadoVendaV2::PintarTeclaDoCartao(QLabel* Tecla, bool Atual) const {
    Tecla->setStyleSheet(
        Atual ? QStringLiteral("background:#1F3552;border:1px solid #1F3552;color:white;"
                               "border-radius:4px;padding:0 5px;font-weight:bold;")
              : QStringLiteral("background:#F0F3F8;border:1px solid #E1E7EF;color:#5C6470;"
                               "border-radius:4px;padding:0 5px;font-weight:bold;"));
}

// Shows one of four things for the current step: the note panel, nothing, a message for an empty
// list, or the grid of cards. Each path sets the visibility of m_rolagem itself, because the
// previous step may have left it either way.
void TFWizardMontadoVendaV2::MontarConteudo() {
    limpar(m_grade);
    // The frames and badges listed here were just scheduled for deletion by limpar. Both lists
    // must be emptied before any return below, or FocarCartao would walk pointers to the old
    // step's cards.
    m_cartoes.clear();
    m_teclasCartoes.clear();
    const auto tipoLista = m_sessao.ListaAtual();
    const bool obs = tipoLista == TListaWizard::Observacao;
    m_painelObs->setVisible(obs);
    m_barraMeio->setVisible(m_sessao.BarraMeioMeioVisivel());
    if (m_sessao.BarraMeioMeioVisivel()) {
        const QString primario =
            QStringLiteral("QPushButton{background:#1F3552;color:white;font-weight:bold;"
                           "border-radius:8px;}");
        const QString secundario = QStringLiteral("QPushButton{background:#FFFFFF;color:#1F3552;"
                                                  "border:1px solid #C3CBD6;border-radius:8px;}");
        // The two buttons act as a pair: the chosen one is dark with a white icon, the other white
        // with a dark icon. The choice is read from the session on every redraw, so the buttons
        // hold no state of their own.
        const bool meio = m_sessao.Escolhas().MeioMeio;
        m_btMeioMeio->setEnabled(m_sessao.MeioMeioPermitido());
        m_btMeioMeio->setStyleSheet(meio ? primario : secundario);
        m_btInteira->setStyleSheet(meio ? secundario : primario);
        m_btMeioMeio->setIcon(
            QIcon(pixIcone(QStringLiteral("icPizza"),
                           meio ? QStringLiteral("#FFFFFF") : QStringLiteral("#1F3552"), E(16))));
        m_btInteira->setIcon(
            QIcon(pixIcone(QStringLiteral("icPizza"),
                           meio ? QStringLiteral("#1F3552") : QStringLiteral("#FFFFFF"), E(16))));
    }
    if (obs) {
        m_rolagem->hide();
        MontarObservacao();
        return;
    }
    m_rolagem->setVisible(tipoLista != TListaWizard::Nenhuma);
    if (tipoLista == TListaWizard::Nenhuma)
        return;
    const auto cartoes = m_sessao.Cartoes();
    if (cartoes.isEmpty()) {
        auto* vazio = rotulo(QStringLiteral("color:#8A94A3;"));
        vazio->setTextFormat(Qt::RichText);
        vazio->setText(
            QStringLiteral("<b>Nada para escolher neste passo</b><br>Avance para o próximo"));
        vazio->setAlignment(Qt::AlignCenter);
        // rotulo turns word wrap on, and a wrapping label alone in the grid could be squeezed into
        // a narrow column; the minimum width keeps the message readable.
        vazio->setMinimumWidth(E(480));
        m_grade->addWidget(vazio, 0, 0);
        // With no cards there is nothing to focus, and an index left from an earlier list would
        // otherwise be passed to the session with the next key.
        m_foco = -1;
        return;
    }
    const bool linhas = tipoLista == TListaWizard::Linhas;
    const int colunas = linhas ? 1 : kColunas;
    // Heights by kind of list, before E scales them. The last value serves the row cards, which
    // have no photo; the other three must leave room for the photo, the name and the price or
    // stepper.
    const int alturaCartao = tipoLista == TListaWizard::Unica    ? 187
                             : tipoLista == TListaWizard::Varias ? 173
                             : tipoLista == TListaWizard::Quant  ? 189
                                                                 : 72;
    for (int i = 0; i < cartoes.size(); ++i) {
        const auto& c = cartoes[i];
        auto* f = new QFrame;
        f->setObjectName(QStringLiteral("cartao"));
        // kCartao selects on "marcado" and "foco", so both are set before the style sheet is
        // applied. Its focus rule comes after the marked rule: a card that is both gets the focus
        // border but keeps the marked background.
        f->setProperty("marcado", c.Marcado);
        f->setProperty("foco", i == m_foco);
        // The card's position in the session's list. The event filter and FocarCartao read it
        // back, so it must match the order of Cartoes().
        f->setProperty("indice", i);
        f->setStyleSheet(QString::fromLatin1(kCartao));
        f->setEnabled(c.Habilitado);
        f->setFixedSize(linhas ? E(492) : E(160), E(alturaCartao));
        // The badge is created as a child of the card because, on photo cards, it is not put in
        // any layout and floats over the picture.
        auto* tecla = rotulo(QString(), f);
        tecla->setWordWrap(false);
        tecla->setText(QString::number(i + 1));
        tecla->setAlignment(Qt::AlignCenter);
        tecla->setMinimumWidth(E(20));
        PintarTeclaDoCartao(tecla, i == m_foco);
        tecla->setVisible(i < 9); // keys reach only the first nine cards
        // Badges past the ninth are hidden but still added, so that index i means the same card
        // here and in m_cartoes.
        m_teclasCartoes << tecla;
        auto* textoPrincipal =
            rotulo(QStringLiteral("color:#1B1F24;font-weight:bold;background:transparent;"));
        textoPrincipal->setText(c.Texto);
        auto* preco = rotulo(QStringLiteral("color:#2E7D4F;background:transparent;"));
        preco->setWordWrap(false);
        preco->setText(c.Detalhe);
        if (linhas) {
            auto* l = new QHBoxLayout(f);
            l->setContentsMargins(E(12), E(6), E(12), E(6));
            l->setSpacing(E(10));
            l->addWidget(tecla);
            l->addWidget(textoPrincipal, 1);
            auto* k = new QCheckBox;
            k->setChecked(c.Marcado);
            // The box only displays c.Marcado. Letting the mouse through leaves the click to the
            // card, where eventFilter toggles the choice in the session; otherwise the box would
            // also flip by itself.
            k->setAttribute(Qt::WA_TransparentForMouseEvents);
            k->setFocusPolicy(Qt::NoFocus);
            l->addWidget(k);
            // A row card has no place for the price. The label was made without a parent and
            // enters no layout here, so nothing else would delete it.
            preco->deleteLater();
        } else {
            auto* l = new QVBoxLayout(f);
            l->setContentsMargins(E(6), E(6), E(6), E(6));
            l->setSpacing(E(3));
            auto* foto = new controles::TFotoCardC(f);
            foto->setImagens(m_fotos);
            foto->setChave(c.Chave);
            foto->setAjuste(controles::afPreencher);
            foto->setRaioCanto(E(6));
            foto->setFixedSize(E(148), E(tipoLista == TListaWizard::Quant ? 86 : 104));
            l->addWidget(foto);
            auto* linhaNome = new QHBoxLayout;
            linhaNome->setSpacing(E(4));
            // The mark tells the user how many cards can be chosen: a radio button for one, a
            // check box for several. Each radio button sits in its own card, so Qt does not make
            // them exclusive; the session decides which one is marked.
            if (tipoLista == TListaWizard::Unica) {
                auto* r = new QRadioButton;
                r->setChecked(c.Marcado);
                r->setAttribute(Qt::WA_TransparentForMouseEvents);
                r->setFocusPolicy(Qt::NoFocus);
                linhaNome->addWidget(r, 0, Qt::AlignTop);
            } else if (tipoLista == TListaWizard::Varias) {
                auto* k = new QCheckBox;
                k->setChecked(c.Marcado);
                k->setAttribute(Qt::WA_TransparentForMouseEvents);
                k->setFocusPolicy(Qt::NoFocus);
                linhaNome->addWidget(k, 0, Qt::AlignTop);
            }
            linhaNome->addWidget(textoPrincipal, 1);
            l->addLayout(linhaNome);
            if (!c.Apoio.isEmpty()) {
                auto* apoio = rotulo(QStringLiteral("color:#8A94A3;background:transparent;"));
                apoio->setText(c.Apoio);
                l->addWidget(apoio);
            }
            // The stretch takes the spare height, so the price or stepper stays at the bottom of
            // the card whether the name takes one line or two.
            l->addStretch();
            if (tipoLista == TListaWizard::Quant) {
                auto* linhaQtd = new QHBoxLayout;
                linhaQtd->addWidget(preco, 1);
                auto* s = new controles::TQuantidadeC;
                s->SetMinimo(0);
                // The upper end is at least 1, so the stepper's range does not collapse to 0..0
                // when MaximoStepper gives 0. The limit that counts is applied by QuantidadeMudou
                // when the value changes.
                s->SetMaximo(std::max(1, m_sessao.MaximoStepper()));
                s->SetValor(m_sessao.Escolhas().QuantidadeDoItem(c.Vinculo, c.Cod));
                s->setObjectName(QStringLiteral("stepper"));
                s->setFixedSize(E(92), E(30));
                // Copied because c refers to an element of the local list, which is gone by the
                // time the user touches the stepper.
                const int cod = c.Cod;
                // Installed after the range and the value are set, so filling the stepper does not
                // run it. The session has the last word on the quantity: if 3 is asked and it
                // keeps 2, mantido is 2 and the stepper is set back to 2.
                s->OnMudou = [this, s, cod](QObject*, int, const QString&, double v) {
                    if (m_montando || m_ajustandoQuantidade)
                        return;
                    // The group's limit: what the others leave; the stepper shows what was kept.
                    const double mantido = m_sessao.QuantidadeMudou(cod, v);
                    if (mantido != v) {
                        // Setting the value from inside the handler may call the handler again;
                        // the flag makes that inner call return before it reaches the session.
                        m_ajustandoQuantidade = true;
                        s->SetValor(mantido);
                        m_ajustandoQuantidade = false;
                    }
                    // The redraw replaces every card, including the stepper whose handler is
                    // running. Queuing it lets the handler return first, and passing this as
                    // context drops the call if the dialog is destroyed meanwhile.
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            AtualizarTela();
                            FocarCartao(m_foco);
                        },
                        Qt::QueuedConnection);
                };
                linhaQtd->addWidget(s);
                l->addLayout(linhaQtd);
            } else {
                l->addWidget(preco);
            }
            tecla->move(E(10), E(10));
            tecla->raise();
        }
        // Done once the card's layout is complete, so the controls placed inside it are there to
        // receive the factor.
        controles::PropagarFator(f, m_fator);
        // Fills row by row: with three columns, card 4 goes to row 1, column 1.
        m_grade->addWidget(f, i / colunas, i % colunas);
        m_cartoes << f;
    }
    // The new list can be shorter than the old one: a focus of 5 with four cards becomes 0. The
    // cards were already painted with the old index, so the mark appears when the caller runs
    // FocarCartao.
    if (m_foco >= m_cartoes.size())
        m_foco = m_cartoes.isEmpty() ? -1 : 0;
}

void TFWizardMontadoVendaV2::MontarObservacao() {
    // Runs inside AtualizarTela (change events off). Not while typing: the
    // note is the cleaned text, the memo may end in a comma still being typed.
    if (!m_digitando && m_memo->toPlainText() != m_sessao.Escolhas().Observacao) {
        m_memo->setPlainText(m_sessao.Escolhas().Observacao);
        // setPlainText leaves the cursor at the start; moving it to the end lets the user go on
        // typing after the text.
        m_memo->moveCursor(QTextCursor::End);
    }
    // Counts what is in the memo, not the session's cleaned note, so the number follows the
    // typing; 12 characters show as 12/200.
    m_contador->setText(
        QStringLiteral("%1/%2").arg(m_memo->toPlainText().size()).arg(kMaxObservacao));
    limpar(m_listaObs);
    const auto& obs = m_sessao.ObsCadastradas();
    for (int i = 0; i < obs.size(); ++i) {
        auto* cb = new QCheckBox(obs[i]);
        cb->setMinimumHeight(E(42));
        // Without keyboard focus, a tap on a registered note leaves the cursor in the memo.
        cb->setFocusPolicy(Qt::NoFocus);
        cb->setStyleSheet(QStringLiteral("QCheckBox{color:#2E7D4F;}"));
        cb->setChecked(m_sessao.ObsCadastradaMarcada(i));
        // clicked fires on a user's click and not on setChecked, so rebuilding the list does not
        // start another change. The session receives the memo's present text and returns the whole
        // new note, so words typed by hand go into the same calculation.
        connect(cb, &QCheckBox::clicked, this, [this, i] {
            const QString novo = m_sessao.AlternarObsCadastrada(i, m_memo->toPlainText());
            // Keeps this replacement from being handled as typing. It is switched off before
            // AtualizarTela, which sets and clears the same flag itself.
            m_montando = true;
            m_memo->setPlainText(novo);
            m_memo->moveCursor(QTextCursor::End);
            m_montando = false;
            AtualizarTela();
        });
        m_listaObs->addWidget(cb);
    }
    if (obs.isEmpty()) {
        auto* vazio = rotulo(QStringLiteral("color:#8A94A3;"));
        vazio->setText(QStringLiteral("Este item não tem observações cadastradas"));
        m_listaObs->addWidget(vazio);
    }
    m_badgeCad->setText(QString::number(obs.size()));
    m_badgeCad->setVisible(!obs.isEmpty());
    // With the keyboard the registered notes keep their design height; without
    // it they reach down to where the keyboard would end.
    const bool touch = m_sessao.Touch();
    m_teclado->setVisible(touch);
    if (touch)
        m_cadastradas->setFixedHeight(E(m_alturaCadastradas));
    else {
        // setFixedHeight ties the minimum and the maximum together, so the maximum has to be
        // released explicitly or a height fixed by an earlier touch layout would remain.
        m_cadastradas->setMinimumHeight(E(m_alturaCadastradas));
        m_cadastradas->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

// Refreshes only the item's side of the screen: lines, photo, totals and the buttons. It leaves
// the cards, the memo and the focus alone, so it does not disturb a step in use.
void TFWizardMontadoVendaV2::AtualizarItem() {
    limpar(m_linhas);
    for (const auto& l : m_sessao.Linhas()) {
        auto* linha = new QWidget;
        linha->setFixedHeight(E(26));
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(E(6));
        auto* icone = new QLabel;
        icone->setPixmap(pixIcone(l.Icone, l.CorIcone, E(14)));
        auto* qtd = rotulo(QStringLiteral("color:#5A6372;"));
        qtd->setWordWrap(false);
        qtd->setText(l.Qtd);
        auto* nome = rotulo(QStringLiteral("color:#1B1F24;"));
        nome->setWordWrap(false);
        // Cut by width in pixels, not by number of letters, measured with the dialog's font; the
        // tooltip keeps the full name.
        nome->setText(fontMetrics().elidedText(l.Nome, Qt::ElideRight, E(170)));
        nome->setToolTip(l.Nome);
        auto* preco = rotulo(QStringLiteral("color:#5A6372;"));
        preco->setWordWrap(false);
        preco->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        preco->setText(l.Preco);
        h->addWidget(icone);
        h->addWidget(qtd);
        h->addWidget(nome, 1);
        h->addWidget(preco);
        m_linhas->addWidget(linha);
    }
    if (m_sessao.Linhas().isEmpty()) {
        auto* vazio = rotulo(QStringLiteral("color:#AFB6C0;"));
        vazio->setText(QStringLiteral("nada escolhido ainda"));
        m_linhas->addWidget(vazio);
    }
    const auto& cat = m_sessao.Catalogo();
    const auto& esc = m_sessao.Escolhas();
    // Until a size is chosen the index may be negative, and it must also fit the catalogue. In
    // either failing case the photo falls back to the product's own code.
    const bool comTamanho = esc.IdxTamanho >= 0 && esc.IdxTamanho < cat.Tamanhos.size();
    m_fotoProduto->setChave(
        QString::number(comTamanho ? cat.Tamanhos[esc.IdxTamanho].CodProduto : cat.CodProduto));
    m_sub->setText(m_sessao.SubtituloProduto());
    m_info->setText(m_sessao.TextoInfo());
    m_total->setText(m_sessao.TextoTotal());
    m_subTotal->setText(m_sessao.SubtituloTotal());
    m_voltar->setEnabled(m_sessao.VoltarHabilitado());
    m_avancar->setVisible(m_sessao.AvancarVisivel());
    m_avancar->setEnabled(m_sessao.AvancarHabilitado());
    m_avancar->setToolTip(m_sessao.DicaAvancar());
    m_lancar->setVisible(m_sessao.LancarVisivel());
    m_lancar->setEnabled(m_sessao.LancarHabilitado());
    m_lancar->setToolTip(m_sessao.DicaLancar());
    m_lancar->setText(m_sessao.TextoLancar());
    // A greyed "Lançar" says why where a finger or the keys can read it.
    const bool bloqueado = m_sessao.LancarVisivel() && !m_sessao.LancarHabilitado() && !m_sessao.DicaLancar().isEmpty();
    // The reason is shown only when the button is visible, disabled and has a hint; with an empty
    // hint the label is hidden, so no lone full stop appears.
    m_faltaLancar->setText(bloqueado ? m_sessao.DicaLancar() + QLatin1Char('.') : QString());
    m_faltaLancar->setVisible(bloqueado);
}

// Moves the focus mark without rebuilding the cards. A negative index asks for a default: the
// first marked card, else the first card, else none; with cards 2 and 4 marked, it picks 2. Other
// indexes are used as given, so the caller keeps them in range.
void TFWizardMontadoVendaV2::FocarCartao(int Idx) {
    if (Idx < 0) {
        Idx = -1;
        const auto cartoes = m_sessao.Cartoes();
        for (int i = 0; i < cartoes.size() && Idx < 0; ++i)
            if (cartoes[i].Marcado)
                Idx = i;
        if (Idx < 0 && !cartoes.isEmpty())
            Idx = 0;
    }
    m_foco = Idx;
    for (auto* c : m_cartoes) {
        const int i = c->property("indice").toInt();
        c->setProperty("foco", i == m_foco);
        // Qt does not re-evaluate property selectors when a dynamic property changes. Removing and
        // applying the style again makes the new "foco" value visible.
        c->style()->unpolish(c);
        c->style()->polish(c);
        if (i < m_teclasCartoes.size())
            PintarTeclaDoCartao(m_teclasCartoes[i], i == m_foco);
        if (i == m_foco)
            m_rolagem->ensureWidgetVisible(c, 0, E(6));
    }
    // The note step has no cards, so the keyboard goes to the memo instead, once the dialog is on
    // screen.
    if (m_sessao.ListaAtual() == TListaWizard::Observacao && isVisible())
        m_memo->setFocus();
}

// The session decides whether the move is allowed, including whether the index exists. A text in
// return means it was refused: the step stays and the text is shown.
void TFWizardMontadoVendaV2::IrPara(int Idx) {
    const QString aviso = m_sessao.IrParaPasso(Idx);
    if (!aviso.isEmpty()) {
        MostrarAviso(aviso);
        return;
    }
    OcultarAviso();
    // The old index belonged to another list of cards. The redraw comes before FocarCartao because
    // the latter walks the cards the redraw creates.
    m_foco = -1;
    AtualizarTela();
    FocarCartao(-1);
}

// Hands over the memo's text as it stands, so the last words typed are included. On an error the
// dialog stays open with the choices intact; accept runs only when the returned text is empty.
void TFWizardMontadoVendaV2::Lancar() {
    const QString erro = m_sessao.Lancar(m_memo->toPlainText());
    if (!erro.isEmpty()) {
        shell::ExibirMensagem(erro, shell::TTipoAlerta::TAPressioneESC);
        return;
    }
    accept();
}

} // namespace mesalto::montado
