#include "mesa_telas/cards_mesa_v2.h"

#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/texto.h"
#include "mesa/mesa_na_tela_v2.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/formatador.h"

#include <QFontMetrics>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>

namespace mesalto::mesa_telas {

namespace {

QString texto(dados::ConjuntoDados& q, const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); }

// A colour column of the board: a VCL integer, NULL or "default" for none.
QColor cor(dados::ConjuntoDados& q, const char* c, const QColor& padrao) {
    auto& f = q.FieldByName(QLatin1String(c));
    if (f.IsNull())
        return padrao;
    const auto v = controles::TColor(f.AsInteger());
    if (v == controles::clNone || v == controles::clDefault)
        return padrao;
    return controles::ParaQColor(v);
}

QFont fonte(const QPainter& p, int px, bool negrito) {
    QFont f = p.font();
    f.setPixelSize(px);
    f.setBold(negrito);
    return f;
}

void pill(QPainter& p, const QRect& r, const QString& t, const QColor& c, bool solido) {
    p.setPen(Qt::NoPen);
    QColor fundo = c;
    if (!solido)
        fundo.setAlpha(40);
    p.setBrush(fundo);
    p.drawRoundedRect(r, r.height() / 2.0, r.height() / 2.0);
    p.setPen(solido ? QColor(Qt::white) : c);
    p.drawText(r, Qt::AlignCenter, t);
}

void reticencias(QPainter& p, const QRect& r, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const int cy = r.center().y();
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPoint(r.center().x() + i * 6, cy), 2, 2);
}

QString elidido(const QPainter& p, const QString& t, int largura) {
    return p.fontMetrics().elidedText(t, Qt::ElideRight, std::max(0, largura));
}

QFont fonte(QFont f, int px, bool negrito) {
    f.setPixelSize(px);
    f.setBold(negrito);
    return f;
}

// A table card's text column and its lines, from the card's top.
constexpr int kRecuoTexto = 14, kFolgaTexto = 26;
constexpr int kTopoGarcom = 54;
// The bottom line: the badge's top this far above the card's bottom; a total
// too long to sit beside the badge takes a line of this height above it.
constexpr int kAlturaBase = 26, kLinhaTotalAcima = 24;

// Where the bottom line puts the state badge and the total of a card.
struct TLinhaDeBaixoV2 {
    int LarguraBadge = 0;
    QRect Total;
    QFont FonteTotal;
    bool TotalAcima = false;
};

TLinhaDeBaixoV2 linhaDeBaixo(const QFont& base, const QRect& r, const QString& status, const QString& total) {
    TLinhaDeBaixoV2 l;
    const int x = r.left() + kRecuoTexto, w = r.width() - kFolgaTexto;
    const int y = r.bottom() - kAlturaBase;
    l.LarguraBadge = QFontMetrics(fonte(base, 11, true)).horizontalAdvance(status) + 16;
    // Beside the badge, smaller if need be; a total too long for that takes
    // the free line above it, so it always reads whole.
    l.Total = QRect(x + l.LarguraBadge + 4, y - 2, w - l.LarguraBadge - 4, 24);
    l.FonteTotal = FonteQueCabe(fonte(base, 14, true), total, l.Total.width(), 11);
    if (QFontMetrics(l.FonteTotal).horizontalAdvance(total) > l.Total.width()) {
        l.TotalAcima = true;
        l.Total = QRect(x, y - kLinhaTotalAcima, w, 22);
        l.FonteTotal = FonteQueCabe(fonte(base, 14, true), total, l.Total.width(), 9);
    }
    return l;
}

// The waiter's lines: under the customer's, down to the bottom line (or to
// the total that went above it).
QRect areaDoGarcom(const QRect& r, bool totalAcima) {
    const int x = r.left() + kRecuoTexto, w = r.width() - kFolgaTexto;
    const int fim = r.bottom() - kAlturaBase - (totalAcima ? kLinhaTotalAcima : 0);
    return QRect(x, r.top() + kTopoGarcom, w, std::max(0, fim - r.top() - kTopoGarcom));
}

} // namespace

int EstadoSemPedir(const QDateTime& AUltimoItem, const QDateTime& AAgora, const TLimitesSemPedirV2& ALimites) {
    if (!AUltimoItem.isValid() || ALimites.Alerta <= 0)
        return 0;
    const qint64 min = AUltimoItem.secsTo(AAgora) / 60;
    if (min >= ALimites.Erro && ALimites.Erro > 0)
        return 2;
    return min >= ALimites.Alerta ? 1 : 0;
}

TTempoSemPedirV2 TempoSemPedir(bool AOcupada, const QDateTime& AUltimoItem, const QDateTime& AAgora,
                               const TLimitesSemPedirV2& ALimites) {
    TTempoSemPedirV2 t;
    if (!AOcupada)
        return t;
    t.Estado = EstadoSemPedir(AUltimoItem, AAgora, ALimites);
    if (t.Estado > 0)
        t.Texto = mesa::TempoDecorridoTexto(AUltimoItem, AAgora);
    return t;
}

QRect RetanguloOpcoesMesa(const QRect& c) { return QRect(c.right() - 30, c.top() + 6, 24, 20); }

QRect RetanguloAbrirMesa(const QRect& c) {
    const int meio = c.center().x();
    return QRect(meio, c.bottom() - 30, c.right() - 6 - meio, 30);
}
QRect RetanguloOpcoesItem(const QRect& c) { return QRect(c.right() - 30, c.top() + 8, 24, 22); }
QRect RetanguloChipsItem(const QRect& c) { return QRect(c.left() + 14, c.top() + 47, c.width() - 28, 30); }

TChipsDoItemV2 DisporChipsItem(const QFont& ABase, const QRect& ACard, const QStringList& AChips, int AMaxLinhas) {
    const QRect area = RetanguloChipsItem(ACard);
    struct Tentativa {
        int px, altura, linhas, folga;
    };
    // One line as the card always had it; two in a smaller type; smaller
    // still. Held to one line: that line in a smaller type.
    static constexpr Tentativa duas[] = {{11, 20, 1, 12}, {10, 14, 2, 10}, {9, 14, 2, 8}};
    static constexpr Tentativa uma[] = {{11, 20, 1, 12}, {10, 16, 1, 10}, {9, 14, 1, 8}};
    TChipsDoItemV2 r;
    for (const Tentativa& t : AMaxLinhas <= 1 ? uma : duas) {
        r = {};
        r.Fonte = fonte(ABase, t.px, false);
        const QFontMetrics fm(r.Fonte);
        int linha = 0, x = area.left();
        const int topo = t.linhas == 1 ? area.top() + 1 : area.top();
        int i = 0;
        for (; i < AChips.size(); ++i) {
            const QString s = QStringLiteral("+ ") + AChips[i];
            const int w = fm.horizontalAdvance(s) + t.folga;
            if (x + w > area.right() + 1 && x > area.left()) {
                ++linha;
                x = area.left();
            }
            if (linha >= t.linhas || w > area.width())
                break;
            r.Textos << s;
            r.Caixas << QRect(x, topo + linha * (t.altura + 2), w, t.altura);
            x += w + 4;
        }
        r.Fim = r.Caixas.isEmpty() ? area.top() : r.Caixas.last().bottom();
        if (i == AChips.size())
            return r;
    }
    // Not all fit even so: the last chips make way for the count of those left out.
    const QFontMetrics fm(r.Fonte);
    while (!r.Caixas.isEmpty()) {
        const int fora = AChips.size() - r.Textos.size() + 1;
        const QString mais = QStringLiteral("+%1").arg(fora);
        const QRect ultimo = r.Caixas.last();
        const int w = fm.horizontalAdvance(mais) + 8;
        if (ultimo.left() + w <= area.right() + 1) {
            r.Textos.last() = mais;
            r.Caixas.last() = QRect(ultimo.left(), ultimo.top(), w, ultimo.height());
            break;
        }
        r.Textos.removeLast();
        r.Caixas.removeLast();
    }
    r.Fim = r.Caixas.isEmpty() ? area.top() : r.Caixas.last().bottom();
    return r;
}

TTextosCardMesaV2 TextosCardMesa(dados::ConjuntoDados& q, const QDateTime& AAgora, const TLimitesSemPedirV2& ALimites) {
    TTextosCardMesaV2 t;
    t.Numero = texto(q, "nome");
    t.Ocupada = q.FieldByName(QStringLiteral("ocupada")).AsBoolean();
    t.Livre = q.FieldByName(QStringLiteral("livre")).AsBoolean();
    t.Opcoes = texto(q, "status") == QLatin1String("ABERTA");
    const int pessoas = int(q.FieldByName(QStringLiteral("numpessoas")).AsInteger());
    if (t.Ocupada && pessoas > 0)
        t.Pessoas = QString::number(pessoas);
    t.Cliente = texto(q, "clientecard");
    t.Garcom = texto(q, "garcom");
    t.Status = texto(q, "statustexto");
    auto& total = q.FieldByName(QStringLiteral("valortotalnf"));
    if (t.Ocupada)
        t.Total = FormatarMoeda(total.IsNull() ? 0.0 : total.AsFloat());
    const TTempoSemPedirV2 tempo =
        TempoSemPedir(t.Ocupada, q.FieldByName(QStringLiteral("dataultimoitem")).Value().toDateTime(), AAgora, ALimites);
    t.EstadoSemPedir = tempo.Estado;
    t.SemPedir = tempo.Texto;
    return t;
}

QFont FonteQueCabe(QFont f, const QString& texto, int largura, int minimoPx) {
    while (f.pixelSize() > minimoPx && QFontMetrics(f).horizontalAdvance(texto) > largura)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

int AlturaCardMesa(const QFont& AFonte, int ALargura, const QString& AGarcom, const QString& AStatus,
                   const QString& ATotal) {
    // Measured on a card of the design height: only the waiter's lines grow it.
    const QRect r(0, 0, ALargura, kAlturaCardMesa);
    const TLinhaDeBaixoV2 baixo = linhaDeBaixo(AFonte, r, AStatus, ATotal);
    const QRect area = areaDoGarcom(r, baixo.TotalAcima);
    const QFont f = fonte(AFonte, 12, false);
    const int precisa = controles::MedirTextoQuebrado(f, AGarcom, area.width(), 0).Altura;
    return kAlturaCardMesa + std::max(0, precisa - area.height());
}

void DesenharCardMesaV2(QPainter& p, const QRect& r, dados::ConjuntoDados& q, const QDateTime& AAgora,
                        const TLimitesSemPedirV2& ALimites, bool AMarcado, bool ASobMouse) {
    const TTextosCardMesaV2 t = TextosCardMesa(q, AAgora, ALimites);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF rf = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
    if (t.Ocupada) {
        // Raised card: a soft shadow under it.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 22));
        p.drawRoundedRect(rf.translated(0, 2), 10, 10);
    }
    const QColor fundo = cor(q, "corfundo", QColor(QStringLiteral("#FFFFFF")));
    QColor borda = cor(q, "corborda", QColor(QStringLiteral("#E2DCD2")));
    if (AMarcado)
        borda = QColor(QStringLiteral("#2C5DA8"));
    p.setBrush(fundo);
    p.setPen(QPen(borda, AMarcado ? 2.5 : (ASobMouse ? 1.5 : 1.0)));
    p.drawRoundedRect(rf, 10, 10);
    // Colour bar on the left edge.
    const QColor faixa = cor(q, "corfaixa", QColor());
    if (faixa.isValid()) {
        QPainterPath corte;
        corte.addRoundedRect(rf, 10, 10);
        p.save();
        p.setClipPath(corte);
        p.fillRect(QRectF(rf.left(), rf.top(), 5, rf.height()), faixa);
        p.restore();
    }
    const QColor estado = cor(q, "corestado", QColor(QStringLiteral("#3A3530")));
    const int x = r.left() + kRecuoTexto, w = r.width() - kFolgaTexto;
    p.setFont(fonte(p, 22, true));
    p.setPen(estado);
    const QRect rNumero(x, r.top() + 6, w - 60, 28);
    p.drawText(rNumero, Qt::AlignLeft | Qt::AlignVCenter, elidido(p, t.Numero, rNumero.width()));
    const int larguraNumero = std::min(rNumero.width(), p.fontMetrics().horizontalAdvance(t.Numero));
    if (!t.Pessoas.isEmpty()) {
        const QRect ri(x + larguraNumero + 8, r.top() + 13, 16, 16);
        controles::DesenharIcone(p, controles::icPessoa, ri, controles::DeQColor(QColor(QStringLiteral("#6B645C"))),
                                 0.7);
        p.setFont(fonte(p, 12, false));
        p.setPen(QColor(QStringLiteral("#6B645C")));
        p.drawText(QRect(ri.right() + 3, r.top() + 10, 40, 22), Qt::AlignLeft | Qt::AlignVCenter, t.Pessoas);
    }
    if (t.Opcoes)
        reticencias(p, RetanguloOpcoesMesa(r), QColor(QStringLiteral("#6B645C")));
    // Elapsed-time pill, only past its alert limit; solid past the error limit.
    const int linhaCliente = r.top() + 36;
    int larguraCliente = w;
    if (t.EstadoSemPedir > 0) {
        p.setFont(fonte(p, 11, true));
        const int lp = p.fontMetrics().horizontalAdvance(t.SemPedir) + 14;
        const QRect rp(r.right() - 12 - lp, linhaCliente + 1, lp, 18);
        pill(p, rp, t.SemPedir, QColor(t.EstadoSemPedir == 2 ? QStringLiteral("#A32D2D") : QStringLiteral("#B06E00")),
             t.EstadoSemPedir == 2);
        larguraCliente = rp.left() - x - 4;
    }
    p.setFont(fonte(p, 12, false));
    p.setPen(QColor(QStringLiteral("#3A3530")));
    p.drawText(QRect(x, linhaCliente, larguraCliente, 20), Qt::AlignLeft | Qt::AlignVCenter,
               elidido(p, t.Cliente, larguraCliente));
    // Bottom line: state badge and total, or the free badge and "abrir".
    const TLinhaDeBaixoV2 baixo = linhaDeBaixo(p.font(), r, t.Status, t.Ocupada ? t.Total : QString());
    // The waiter's name whole, on as many lines as it takes (the board makes
    // its cards tall enough for the longest).
    p.setPen(QColor(QStringLiteral("#6B645C")));
    p.setBrush(Qt::NoBrush); // a solid brush would fill behind each line
    controles::DesenharTextoQuebrado(p, t.Garcom, areaDoGarcom(r, baixo.TotalAcima), controles::alEsquerda,
                                     controles::vaTopo, 0);
    const int base = r.bottom() - kAlturaBase;
    p.setFont(fonte(p, 11, true));
    const QColor chip = cor(q, "corchip", estado);
    const int lb = baixo.LarguraBadge;
    pill(p, QRect(x, base, lb, 20), t.Status, chip, false);
    if (t.Ocupada) {
        p.setFont(baixo.FonteTotal);
        p.setPen(cor(q, "cortotal", QColor(QStringLiteral("#1B1F24"))));
        p.drawText(baixo.Total, Qt::AlignRight | Qt::AlignVCenter, t.Total);
    } else if (t.Livre) {
        p.setFont(fonte(p, 12, true));
        p.setPen(QColor(QStringLiteral("#2E7D4F")));
        p.drawText(QRect(x + lb + 4, base - 2, w - lb - 4, 24), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("+ abrir"));
    }
    p.restore();
}

void DesenharCardItemV2(QPainter& p, const QRect& r, const TTextosCardItemV2& t, dados::ConjuntoDados& q) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF rf = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setBrush(QColor(QStringLiteral("#FFFFFF")));
    p.setPen(QPen(QColor(QStringLiteral("#E2DCD2")), 1.0));
    p.drawRoundedRect(rf, 8, 8);
    const QColor faixa = cor(q, "corfaixa", QColor());
    if (faixa.isValid()) {
        QPainterPath corte;
        corte.addRoundedRect(rf, 8, 8);
        p.save();
        p.setClipPath(corte);
        p.fillRect(QRectF(rf.left(), rf.top(), 5, rf.height()), faixa);
        p.restore();
    }
    const QColor nome = cor(q, "cornome", QColor(QStringLiteral("#1B1F24")));
    const int x = r.left() + 14;
    const int direita = t.Opcoes ? RetanguloOpcoesItem(r).left() - 6 : r.right() - 10;
    QFont f = fonte(p, 14, true);
    f.setStrikeOut(t.Cancelado);
    p.setFont(f);
    p.setPen(nome);
    const int lt = p.fontMetrics().horizontalAdvance(t.Total);
    p.drawText(QRect(direita - lt, r.top() + 8, lt, 20), Qt::AlignRight | Qt::AlignVCenter, t.Total);
    // The seal: the item's number before its name.
    int xNome = x;
    if (!t.Numero.isEmpty()) {
        p.save();
        p.setFont(fonte(p, 11, true));
        const int ls = std::max(22, p.fontMetrics().horizontalAdvance(t.Numero) + 12);
        pill(p, QRect(x, r.top() + 9, ls, 18), t.Numero,
             t.Cancelado ? QColor(QStringLiteral("#A32D2D")) : QColor(QStringLiteral("#33496B")), true);
        p.restore();
        p.setFont(f);
        p.setPen(nome);
        xNome = x + ls + 6;
    }
    p.drawText(QRect(xNome, r.top() + 8, direita - lt - xNome - 8, 20), Qt::AlignLeft | Qt::AlignVCenter,
               elidido(p, t.Descricao, direita - lt - xNome - 8));
    p.setFont(fonte(p, 12, false));
    p.drawText(QRect(x, r.top() + 28, direita - x, 18), Qt::AlignLeft | Qt::AlignVCenter,
               elidido(p, t.Linha2, direita - x));
    if (t.Opcoes)
        reticencias(p, RetanguloOpcoesItem(r), QColor(QStringLiteral("#6B645C")));
    // Add-on chips with "+ " before each, every one of them.
    // Situation badge, tracking line and the cancellation reason.
    const int base = r.bottom() - 24;
    const QFont fonteSituacao = fonte(p, 11, true);
    const int lb = t.Situacao.isEmpty() ? -8 : QFontMetrics(fonteSituacao).horizontalAdvance(t.Situacao) + 16;
    const QString rodape = t.Cancelado ? t.Motivo : (t.Ativo ? t.Linha3 : QString());
    // A narrow card (1024 px) keeps the tracking line whole in a smaller font;
    // longer (a kitchen note), it wraps upwards into the room the chips, or
    // the quantity line, leave free.
    const int larguraRodape = r.right() - x - lb - 18;
    const QFont fonteRodape = FonteQueCabe(fonte(p, 11, false), rodape, larguraRodape, 9);
    const bool rodapeNumaLinha = QFontMetrics(fonteRodape).horizontalAdvance(rodape) <= larguraRodape;
    const QFont fonteNota = fonte(p, 11, false);
    const int alturaNota =
        rodapeNumaLinha ? 0 : controles::MedirTextoQuebrado(fonteNota, rodape, std::max(1, larguraRodape), 0).Altura;
    // Add-on chips with "+ " before each; a kitchen note that needs their
    // second line takes it (the chips left out are counted, "+3"), so a
    // narrower card (a scroll bar beside the list) still shows the note.
    int fimChips = r.top() + 45;
    if (!t.Chips.isEmpty()) {
        TChipsDoItemV2 chips = DisporChipsItem(p.font(), r, t.Chips);
        if (alturaNota > base + 18 - (chips.Fim + 3))
            chips = DisporChipsItem(p.font(), r, t.Chips, 1);
        p.setFont(chips.Fonte);
        for (int i = 0; i < chips.Caixas.size(); ++i)
            pill(p, chips.Caixas[i], chips.Textos[i], QColor(QStringLiteral("#5C6470")), false);
        fimChips = chips.Fim;
    }
    p.setFont(fonteSituacao);
    const QColor sit = cor(q, "corsituacao", QColor(QStringLiteral("#6B645C")));
    if (!t.Situacao.isEmpty())
        pill(p, QRect(x, base, lb, 18), t.Situacao, sit, false);
    p.setPen(QColor(QStringLiteral("#6B645C")));
    if (rodapeNumaLinha) {
        p.setFont(fonteRodape);
        p.drawText(QRect(x + lb + 8, base, larguraRodape, 18), Qt::AlignLeft | Qt::AlignVCenter, rodape);
    } else {
        p.setFont(fonteNota);
        p.setBrush(Qt::NoBrush); // a solid brush would fill behind each line
        // Never less than the badge's line: the note's end shows there at worst.
        const int topo = std::min(t.Chips.isEmpty() ? r.top() + 48 : fimChips + 3, base);
        controles::DesenharTextoQuebrado(p, rodape, QRect(x + lb + 8, topo, larguraRodape, base + 18 - topo),
                                         controles::alEsquerda, controles::vaBase, 0);
    }
    p.restore();
}

} // namespace mesalto::mesa_telas
