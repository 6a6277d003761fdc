#include "montado_telas/wizard_montado_venda_v2.h"

#include "mesa_telas/dialogos_v2.h"
#include "montado/wizard_montado_dados.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTextCursor>

namespace mesalto::montado {

namespace {

bool perguntaPadrao() {
    return mesa_telas::TFConfirmarV2::Executar(QStringLiteral("Sair sem lançar?"),
                                               QStringLiteral("O item que você montou até aqui será descartado."),
                                               QStringLiteral("Descartar e sair"), QString(), true,
                                               QStringLiteral("Continuar"));
}

TFWizardMontadoVendaV2::TPerguntarSaida& perguntarSaida() {
    static TFWizardMontadoVendaV2::TPerguntarSaida p = perguntaPadrao;
    return p;
}

QLabel* rotulo(const QString& estilo, QWidget* pai = nullptr) {
    auto* l = new QLabel(pai);
    l->setStyleSheet(estilo);
    l->setWordWrap(true);
    return l;
}

void limpar(QLayout* l) {
    while (auto* item = l->takeAt(0)) {
        // Later: the widget may be the one whose click is being handled.
        if (auto* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        else if (auto* sub = item->layout())
            limpar(sub);
        delete item;
    }
}

const char* const kCartao = "QFrame#cartao{background:#FFFFFF;border:1px solid #D9DEE5;border-radius:6px;}"
                            "QFrame#cartao[marcado=\"true\"]{border:2px solid #1F3552;background:#EEF3F9;}"
                            "QFrame#cartao[foco=\"true\"]{border:2px solid #E0A100;}";

} // namespace

void TFWizardMontadoVendaV2::DefinirPerguntarSaida(TPerguntarSaida APerguntar) {
    perguntarSaida() = APerguntar ? std::move(APerguntar) : TPerguntarSaida(perguntaPadrao);
}

TFWizardMontadoVendaV2::TFWizardMontadoVendaV2(QWidget* APai) : QDialog(APai) {
    setWindowTitle(QStringLiteral("Montar item"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(1024, 700);
    setStyleSheet(QStringLiteral("QDialog{background:#F8F9FB;}"));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto* topo = new QFrame;
    topo->setFixedHeight(40);
    topo->setStyleSheet(QStringLiteral("background:#1F3552;"));
    auto* lt = new QHBoxLayout(topo);
    lt->setContentsMargins(12, 0, 8, 0);
    auto* titulo = rotulo(QStringLiteral("color:white;font-weight:bold;"));
    titulo->setText(QStringLiteral("Montar item"));
    m_pilula = rotulo(QStringLiteral("color:#1F3552;background:#DDE6F0;border-radius:9px;padding:2px 8px;"));
    m_pilula->setWordWrap(false);
    auto* esc = rotulo(QStringLiteral("color:#A9BCD4;"));
    esc->setText(QStringLiteral("Esc fecha"));
    auto* fechar = new QPushButton(QStringLiteral("✕"));
    fechar->setToolTip(QStringLiteral("Fechar sem lançar (Esc)"));
    fechar->setFlat(true);
    fechar->setStyleSheet(QStringLiteral("color:white;"));
    fechar->setFocusPolicy(Qt::NoFocus);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    lt->addWidget(titulo);
    lt->addWidget(m_pilula);
    lt->addStretch();
    lt->addWidget(esc);
    lt->addWidget(fechar);
    raiz->addWidget(topo);

    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(8, 8, 8, 8);
    corpo->setSpacing(8);
    raiz->addLayout(corpo, 1);

    // Left: the rail and the key hints.
    auto* esquerda = new QFrame;
    esquerda->setFixedWidth(172);
    auto* le = new QVBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    auto* passos = rotulo(QStringLiteral("font-weight:bold;color:#1B1F24;"));
    passos->setText(QStringLiteral("Passos"));
    m_contagem = rotulo(QStringLiteral("color:#8A94A3;"));
    le->addWidget(passos);
    le->addWidget(m_contagem);
    m_rail = new QVBoxLayout;
    m_rail->setSpacing(4);
    le->addLayout(m_rail);
    le->addStretch();
    m_atalhos = rotulo(QStringLiteral("color:#5A6372;background:#FFFFFF;border:1px solid #E3E7EC;padding:6px;"));
    m_atalhos->setTextFormat(Qt::RichText);
    le->addWidget(m_atalhos);
    corpo->addWidget(esquerda);

    // Centre: the step.
    auto* centro = new QFrame;
    centro->setFixedWidth(510);
    auto* lc = new QVBoxLayout(centro);
    lc->setContentsMargins(8, 0, 8, 0);
    auto* cab = new QHBoxLayout;
    m_cab = rotulo(QStringLiteral("font-size:16px;font-weight:bold;color:#1B1F24;"));
    m_cab->setTextFormat(Qt::RichText);
    m_selo = rotulo(QString());
    m_selo->setWordWrap(false);
    cab->addWidget(m_cab, 1);
    cab->addWidget(m_selo);
    lc->addLayout(cab);
    m_ajuda = rotulo(QStringLiteral("color:#5A6372;"));
    lc->addWidget(m_ajuda);
    m_lista = new QVBoxLayout;
    m_lista->setSpacing(4);
    lc->addLayout(m_lista);
    m_memo = new QPlainTextEdit;
    m_memo->setPlaceholderText(QStringLiteral("Observação para a cozinha"));
    m_memo->setFixedHeight(110);
    m_memo->hide();
    lc->addWidget(m_memo);
    lc->addStretch();
    corpo->addWidget(centro);
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        // No more than 200 characters, as the note field holds.
        const QString t = m_memo->toPlainText();
        if (t.size() > 200) {
            m_memo->setPlainText(t.left(200));
            return;
        }
        if (m_montando)
            return;
        m_sessao.ObservacaoDigitada(t);
        // The rail's summary and the registered marks follow the typed note.
        AtualizarTela();
    });

    // Right: the item and the buttons.
    auto* direita = new QFrame;
    direita->setFixedWidth(314);
    direita->setStyleSheet(QStringLiteral("QFrame{background:#FFFFFF;}"));
    auto* ld = new QVBoxLayout(direita);
    auto* oItem = rotulo(QStringLiteral("font-weight:bold;color:#1B1F24;"));
    oItem->setText(QStringLiteral("O item"));
    m_produto = rotulo(QStringLiteral("font-size:15px;font-weight:bold;color:#1F3552;"));
    m_info = rotulo(QStringLiteral("color:#5A6372;"));
    ld->addWidget(oItem);
    ld->addWidget(m_produto);
    ld->addWidget(m_info);
    m_linhas = new QVBoxLayout;
    m_linhas->setSpacing(2);
    ld->addLayout(m_linhas);
    ld->addStretch();
    auto* totalTit = rotulo(QStringLiteral("color:#5A6372;"));
    totalTit->setText(QStringLiteral("Total do item"));
    m_total = rotulo(QStringLiteral("font-size:22px;font-weight:bold;color:#1B1F24;"));
    m_total->setText(QStringLiteral("-"));
    m_subTotal = rotulo(QStringLiteral("color:#8A94A3;"));
    ld->addWidget(totalTit);
    ld->addWidget(m_total);
    ld->addWidget(m_subTotal);
    auto* botoes = new QHBoxLayout;
    m_voltar = new QPushButton(QStringLiteral("Voltar"));
    m_avancar = new QPushButton(QStringLiteral("Avançar"));
    m_avancar->setDefault(true);
    m_lancar = new QPushButton(QStringLiteral("Lançar"));
    m_lancar->hide();
    for (auto* b : {m_voltar, m_avancar, m_lancar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(36);
    }
    m_lancar->setStyleSheet(QStringLiteral("QPushButton{background:#2E7D4F;color:white;font-weight:bold;}"
                                           "QPushButton:disabled{background:#B9CCBF;}"));
    botoes->addWidget(m_voltar);
    botoes->addWidget(m_avancar, 1);
    botoes->addWidget(m_lancar, 1);
    ld->addLayout(botoes);
    corpo->addWidget(direita);
    connect(m_voltar, &QPushButton::clicked, this, [this] { IrPara(m_sessao.IdxPasso() - 1); });
    connect(m_avancar, &QPushButton::clicked, this, [this] { IrPara(m_sessao.IdxPasso() + 1); });
    connect(m_lancar, &QPushButton::clicked, this, [this] { Lancar(); });

    m_aviso = rotulo(QStringLiteral("background:#A32D2D;color:white;padding:8px 14px;border-radius:6px;"), this);
    m_aviso->setWordWrap(false);
    m_aviso->hide();

    qApp->installEventFilter(this);
}

TFWizardMontadoVendaV2::~TFWizardMontadoVendaV2() { qApp->removeEventFilter(this); }

void TFWizardMontadoVendaV2::Preparar(bd::Conexao* AConexao, int AEmitenteID, bool ABancoUnificado,
                                      const QString& ARotuloDestino, bool ATouch, const TWizardCatalogo& ACatalogo,
                                      double AQuantidade, const QString& AObservacao) {
    m_conexao = AConexao;
    m_emitente = AEmitenteID;
    m_unificado = ABancoUnificado;
    m_pilula->setText(ARotuloDestino);
    m_pilula->setVisible(!ARotuloDestino.isEmpty());
    m_produto->setText(ACatalogo.Descricao);
    WizardSession::TCarregarGrupo carregar;
    if (AConexao)
        carregar = [this](TWizardGrupo& g) {
            TWizardMontadoDados::CarregarItensDoGrupo(*m_conexao, m_emitente, m_unificado, g);
        };
    const QStringList obs = TWizardMontadoDados::CarregarObservacoes(AConexao, ACatalogo.CodProduto);
    m_sessao.Preparar(ACatalogo, AQuantidade, AObservacao, ARotuloDestino, ATouch, obs, std::move(carregar));
    m_montando = true;
    m_memo->setPlainText(m_sessao.Escolhas().Observacao);
    m_montando = false;
    AtualizarTela();
    FocarCartao(-1);
}

QString TFWizardMontadoVendaV2::TextoAviso() const { return m_aviso->isVisibleTo(this) ? m_aviso->text() : QString(); }
QString TFWizardMontadoVendaV2::TextoBotaoLancar() const { return m_lancar->text(); }
bool TFWizardMontadoVendaV2::LancarVisivel() const { return m_lancar->isVisibleTo(this); }
bool TFWizardMontadoVendaV2::AvancarVisivel() const { return m_avancar->isVisibleTo(this); }

void TFWizardMontadoVendaV2::AtualizarTela() {
    m_montando = true;
    // Rail.
    limpar(m_rail);
    const auto& passos = m_sessao.Passos();
    for (int i = 0; i < passos.size(); ++i) {
        const auto estado = m_sessao.EstadoDoPasso(i);
        QString fundo = QStringLiteral("#FFFFFF"), corTit = QStringLiteral("#8A94A3"), corEst = QStringLiteral("#AFB6C0");
        if (estado == TEstadoPassoWizard::Atual) {
            fundo = QStringLiteral("#1F3552");
            corTit = QStringLiteral("#FFFFFF");
            corEst = QStringLiteral("#A9BCD4");
        } else if (estado == TEstadoPassoWizard::Feito) {
            corTit = QStringLiteral("#1B1F24");
            corEst = QStringLiteral("#2E7D4F");
        }
        auto* c = rotulo(QStringLiteral("background:%1;border-radius:6px;padding:6px;").arg(fundo));
        c->setTextFormat(Qt::RichText);
        c->setText(QStringLiteral("<span style='color:%1;font-weight:bold'>%2</span><br>"
                                  "<span style='color:%3'>%4</span>")
                       .arg(corTit, passos[i].Titulo.toHtmlEscaped(), corEst,
                            m_sessao.TextoEstadoDoPasso(i).toHtmlEscaped()));
        c->setCursor(Qt::PointingHandCursor);
        c->setProperty("passo", i);
        c->installEventFilter(this);
        m_rail->addWidget(c);
    }
    m_contagem->setText(m_sessao.ContagemPassos());
    // Header.
    const QString det = m_sessao.DetalheCabecalho();
    m_cab->setText(m_sessao.TituloCabecalho().toHtmlEscaped()
                   + (det.isEmpty() ? QString()
                                    : QStringLiteral(" <span style='font-size:12px;font-weight:normal;color:#8A94A3'>%1</span>")
                                          .arg(det.toHtmlEscaped())));
    m_selo->setText(m_sessao.TextoSelo());
    m_selo->setStyleSheet(QStringLiteral("color:white;background:%1;border-radius:9px;padding:2px 8px;")
                              .arg(m_sessao.CorSelo()));
    m_ajuda->setText(m_sessao.Ajuda());
    MontarConteudo();
    // Hints.
    QString h = QStringLiteral("<b>TECLADO</b>");
    for (const auto& a : m_sessao.Atalhos())
        h += QStringLiteral("<br><span style='background:#EEF1F5;border:1px solid #C3CBD6'>&nbsp;%1&nbsp;</span> %2")
                 .arg(a.Tecla.toHtmlEscaped(), a.Rotulo.toHtmlEscaped());
    m_atalhos->setText(h);
    m_montando = false;
    AtualizarItem();
}

void TFWizardMontadoVendaV2::MontarConteudo() {
    limpar(m_lista);
    m_cartoes.clear();
    const auto tipoLista = m_sessao.ListaAtual();
    m_memo->setVisible(tipoLista == TListaWizard::Observacao);
    if (tipoLista == TListaWizard::Observacao) {
        const auto& obs = m_sessao.ObsCadastradas();
        for (int i = 0; i < obs.size(); ++i) {
            auto* cb = new QCheckBox(obs[i]);
            cb->setChecked(m_sessao.ObsCadastradaMarcada(i));
            connect(cb, &QCheckBox::clicked, this, [this, i] {
                const QString novo = m_sessao.AlternarObsCadastrada(i, m_memo->toPlainText());
                m_montando = true;
                m_memo->setPlainText(novo);
                m_memo->moveCursor(QTextCursor::End);
                m_montando = false;
                AtualizarTela();
            });
            m_lista->addWidget(cb);
        }
        return;
    }
    if (m_sessao.BarraMeioMeioVisivel()) {
        auto* mm = new QCheckBox(QStringLiteral("Meio a meio"));
        mm->setChecked(m_sessao.Escolhas().MeioMeio);
        mm->setFocusPolicy(Qt::NoFocus);
        connect(mm, &QCheckBox::clicked, this, [this](bool v) {
            m_sessao.DefinirMeioMeio(v);
            AtualizarTela();
        });
        m_lista->addWidget(mm);
    }
    if (tipoLista == TListaWizard::Nenhuma)
        return;
    const auto cartoes = m_sessao.Cartoes();
    for (int i = 0; i < cartoes.size(); ++i) {
        const auto& c = cartoes[i];
        auto* f = new QFrame;
        f->setObjectName(QStringLiteral("cartao"));
        f->setProperty("marcado", c.Marcado);
        f->setProperty("foco", i == m_foco);
        f->setProperty("indice", i);
        f->setStyleSheet(QString::fromLatin1(kCartao));
        f->setEnabled(c.Habilitado);
        f->setMinimumHeight(44);
        auto* l = new QHBoxLayout(f);
        l->setContentsMargins(8, 4, 8, 4);
        auto* tecla = rotulo(QStringLiteral("background:#EEF1F5;border:1px solid #C3CBD6;border-radius:3px;padding:0 4px;"));
        tecla->setWordWrap(false);
        tecla->setText(QString::number(i + 1));
        tecla->setVisible(i < 9); // keys reach only the first nine cards
        l->addWidget(tecla);
        if (tipoLista == TListaWizard::Unica) {
            auto* r = new QRadioButton;
            r->setChecked(c.Marcado);
            r->setAttribute(Qt::WA_TransparentForMouseEvents);
            r->setFocusPolicy(Qt::NoFocus);
            l->addWidget(r);
        } else if (tipoLista == TListaWizard::Varias) {
            auto* k = new QCheckBox;
            k->setChecked(c.Marcado);
            k->setAttribute(Qt::WA_TransparentForMouseEvents);
            k->setFocusPolicy(Qt::NoFocus);
            l->addWidget(k);
        }
        auto* texto = rotulo(QStringLiteral("color:#1B1F24;border:none;background:transparent;"));
        texto->setTextFormat(Qt::RichText);
        texto->setText(QStringLiteral("<b>%1</b>%2").arg(c.Texto.toHtmlEscaped(),
                                                            c.Apoio.isEmpty() ? QString()
                                                                              : QStringLiteral("<br><span style='color:#8A94A3'>%1</span>")
                                                                                    .arg(c.Apoio.toHtmlEscaped())));
        l->addWidget(texto, 1);
        auto* det = rotulo(QStringLiteral("color:#2E7D4F;border:none;background:transparent;"));
        det->setWordWrap(false);
        det->setText(c.Detalhe);
        l->addWidget(det);
        if (tipoLista == TListaWizard::Quant) {
            auto* s = new QSpinBox;
            s->setRange(0, qMax(0, m_sessao.MaximoStepper()));
            s->setValue(int(m_sessao.Escolhas().QuantidadeDoItem(c.Vinculo, c.Cod)));
            s->setFocusPolicy(Qt::ClickFocus);
            s->setObjectName(QStringLiteral("stepper"));
            const int cod = c.Cod;
            connect(s, &QSpinBox::valueChanged, this, [this, s, cod](int v) {
                if (m_montando)
                    return;
                const double kept = m_sessao.QuantidadeMudou(cod, v);
                if (int(kept) != v) {
                    QSignalBlocker b(s);
                    s->setValue(int(kept));
                }
                QMetaObject::invokeMethod(this, [this] { AtualizarTela(); }, Qt::QueuedConnection);
            });
            l->addWidget(s);
        }
        f->installEventFilter(this);
        m_lista->addWidget(f);
        m_cartoes << f;
    }
    if (m_foco >= m_cartoes.size())
        m_foco = m_cartoes.isEmpty() ? -1 : 0;
}

void TFWizardMontadoVendaV2::AtualizarItem() {
    limpar(m_linhas);
    for (const auto& l : m_sessao.Linhas()) {
        auto* r = rotulo(QStringLiteral("color:#1B1F24;"));
        r->setTextFormat(Qt::RichText);
        r->setText(QStringLiteral("<span style='color:%1'>●</span> %2 %3 <span style='color:#5A6372'>%4</span>")
                       .arg(l.CorIcone.isEmpty() ? QStringLiteral("#1F3552") : l.CorIcone, l.Qtd.toHtmlEscaped(),
                            l.Nome.toHtmlEscaped(), l.Preco.toHtmlEscaped()));
        m_linhas->addWidget(r);
    }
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
}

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
        c->setProperty("foco", c->property("indice").toInt() == m_foco);
        c->style()->unpolish(c);
        c->style()->polish(c);
    }
    if (m_sessao.ListaAtual() == TListaWizard::Observacao && isVisible())
        m_memo->setFocus();
}

void TFWizardMontadoVendaV2::IrPara(int Idx) {
    const QString aviso = m_sessao.IrParaPasso(Idx);
    if (!aviso.isEmpty()) {
        m_aviso->setText(aviso);
        m_aviso->adjustSize();
        m_aviso->move((width() - m_aviso->width()) / 2, 48);
        m_aviso->show();
        m_aviso->raise();
        return;
    }
    m_aviso->hide();
    m_foco = -1;
    AtualizarTela();
    FocarCartao(-1);
}

void TFWizardMontadoVendaV2::Lancar() {
    const QString erro = m_sessao.Lancar(m_memo->toPlainText());
    if (!erro.isEmpty()) {
        shell::ExibirMensagem(erro, shell::TTipoAlerta::TAPressioneESC);
        return;
    }
    accept();
}

bool TFWizardMontadoVendaV2::PodeSair() {
    if (m_sessao.Confirmou() || !m_sessao.PerguntarAoSair())
        return true;
    return perguntarSaida()();
}

void TFWizardMontadoVendaV2::reject() {
    if (m_saindo)
        return;
    m_saindo = true;
    const bool sair = PodeSair();
    m_saindo = false;
    if (sair)
        QDialog::reject();
}

void TFWizardMontadoVendaV2::closeEvent(QCloseEvent* e) {
    if (result() == QDialog::Accepted || PodeSair())
        e->accept();
    else
        e->ignore();
}

bool TFWizardMontadoVendaV2::TratarTecla(int Tecla, Qt::KeyboardModifiers Mods) {
    TTeclaWizard t = TTeclaWizard::Outra;
    int numero = 0;
    const bool alt = Mods & Qt::AltModifier;
    if (Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter)
        t = TTeclaWizard::Enter;
    else if (Tecla == Qt::Key_Escape)
        t = TTeclaWizard::Esc;
    else if (Tecla == Qt::Key_Space)
        t = TTeclaWizard::Espaco;
    else if (alt && Tecla == Qt::Key_Left)
        t = TTeclaWizard::AltEsquerda;
    else if (alt && Tecla == Qt::Key_Right)
        t = TTeclaWizard::AltDireita;
    else if (Tecla >= Qt::Key_1 && Tecla <= Qt::Key_9) {
        t = TTeclaWizard::Numero;
        numero = Tecla - Qt::Key_0;
    } else if (Tecla == Qt::Key_Plus)
        t = TTeclaWizard::Mais;
    else if (Tecla == Qt::Key_Minus)
        t = TTeclaWizard::Menos;

    const bool obs = m_sessao.ListaAtual() == TListaWizard::Observacao;
    // Plain arrows walk the cards.
    if (t == TTeclaWizard::Outra && !obs && !m_cartoes.isEmpty()
        && (Tecla == Qt::Key_Up || Tecla == Qt::Key_Down || Tecla == Qt::Key_Left || Tecla == Qt::Key_Right)) {
        const int passo = (Tecla == Qt::Key_Up || Tecla == Qt::Key_Left) ? -1 : 1;
        FocarCartao(qBound(0, m_foco + passo, int(m_cartoes.size()) - 1));
        return true;
    }
    const int idxAntes = m_sessao.IdxPasso();
    const auto r = m_sessao.Tecla(t, numero, m_foco, m_memo->toPlainText());
    if (!r.Consumida)
        return false;
    if (r.Fechar) {
        reject();
        return true;
    }
    if (r.Lancado) {
        accept();
        return true;
    }
    if (!r.Mensagem.isEmpty()) {
        shell::ExibirMensagem(r.Mensagem, shell::TTipoAlerta::TAPressioneESC);
        return true;
    }
    if (!r.Aviso.isEmpty()) {
        m_aviso->setText(r.Aviso);
        m_aviso->adjustSize();
        m_aviso->move((width() - m_aviso->width()) / 2, 48);
        m_aviso->show();
        m_aviso->raise();
        return true;
    }
    const bool mudouPasso = m_sessao.IdxPasso() != idxAntes;
    if (mudouPasso) {
        m_aviso->hide();
        m_foco = -1;
    } else if (r.Foco >= 0) {
        m_foco = r.Foco;
    }
    AtualizarTela();
    FocarCartao(mudouPasso ? -1 : m_foco);
    return true;
}

bool TFWizardMontadoVendaV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (auto* w = qobject_cast<QWidget*>(o); w && isAncestorOf(w)) {
            if (w->property("passo").isValid()) {
                IrPara(w->property("passo").toInt());
                return true;
            }
            if (w->objectName() == QLatin1String("cartao") && m_sessao.ListaAtual() != TListaWizard::Quant) {
                const int i = w->property("indice").toInt();
                QMetaObject::invokeMethod(
                    this,
                    [this, i] {
                        m_sessao.AlternarCard(i);
                        m_foco = i;
                        AtualizarTela();
                        FocarCartao(i);
                    },
                    Qt::QueuedConnection);
                return true;
            }
        }
    }
    if (e->type() == QEvent::KeyPress && isVisible()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && (w == this || isAncestorOf(w))) {
            auto* k = static_cast<QKeyEvent*>(e);
            return TratarTecla(k->key(), k->modifiers());
        }
    }
    return QDialog::eventFilter(o, e);
}

TWizardMontadoResultado TFWizardMontadoVendaV2::Executar(const TWizardMontadoParams& Params, TWizardCatalogo& Catalogo,
                                                         TWizardEscolhas& Escolhas) {
    Catalogo = TWizardCatalogo();
    Escolhas.Limpar();
    TWizardMontadoResultado resultado = wrCancelado;
    QString mensagem;
    TWizardCatalogo cat;
    if (!TWizardProdutoMontado::PodeExibir(Params, cat, resultado, mensagem)) {
        if (!mensagem.isEmpty())
            shell::ExibirMensagem(mensagem, shell::TTipoAlerta::TAPressioneESC);
        return resultado;
    }
    TFWizardMontadoVendaV2 f(QApplication::activeWindow());
    f.Preparar(Params.Conexao, Params.EmitenteID, Params.BancoUnificado, Params.RotuloDestino, Params.Touch, cat,
               Params.Quantidade, Params.Observacao);
    f.exec();
    if (!f.m_sessao.Confirmou())
        return wrCancelado;
    Catalogo = f.m_sessao.Catalogo();
    Escolhas = f.m_sessao.Escolhas();
    return wrConfigurado;
}

void TFWizardMontadoVendaV2::Instalar() { TWizardProdutoMontado::DefinirExecutar(&TFWizardMontadoVendaV2::Executar); }

} // namespace mesalto::montado
