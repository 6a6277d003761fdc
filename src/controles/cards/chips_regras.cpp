#include "controles/cards/chips_regras.h"

#include "controles/foundation/paleta.h"
#include "plataforma/nucleo/formatador.h"

namespace mesalto::controles {

double NumeroDoTextoDoChip(const QString& texto)
{
    // "." becomes the decimal comma, then the text reads as pt_BR: "12.5" and
    // "12,5" are 12.5; anything with two separators does not convert.
    QString t = texto.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (t.count(QLatin1Char(',')) > 1) return 0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

TChipsDadosC ChipsDoTexto(const QString& textos, const QString& cores, const QString& chaves,
                          const QString& separador)
{
    TChipsDadosC r;
    const QStringList partes = textos.split(separador);
    if (partes.size() == 1 && partes[0].trimmed().isEmpty()) return r;
    const QStringList partesCor = cores.isEmpty() ? QStringList() : cores.split(separador);
    const QStringList partesChave = chaves.isEmpty() ? QStringList() : chaves.split(separador);
    for (int i = 0; i < partes.size(); ++i) {
        TChipDadoC d;
        d.Texto = partes[i].trimmed();
        d.Valor = NumeroDoTextoDoChip(d.Texto);
        d.Habilitado = true;
        d.Chave = i < partesChave.size() ? partesChave[i].trimmed() : d.Texto;
        d.Cor = i < partesCor.size() ? TextoParaCor(partesCor[i], clDefault) : clDefault;
        r.push_back(d);
    }
    return r;
}

QString FormatarChip(const TChipDadoC& d, TFormatoChipC formato, int decimais, const QString& prefixo,
                     const QString& sufixo)
{
    switch (formato) {
    case fcInteiro:
        return prefixo + FormatFloat(QStringLiteral("#,##0"), d.Valor) + sufixo;
    case fcDecimal: {
        QString mascara = QStringLiteral("#,##0");
        if (decimais > 0) mascara += QLatin1Char('.') + QString(decimais, QLatin1Char('0'));
        return prefixo + FormatFloat(mascara, d.Valor) + sufixo;
    }
    case fcMoeda:
        return prefixo + FormatarMoeda(d.Valor) + sufixo;
    default:
        return prefixo + d.Texto + sufixo;
    }
}

// ---- cache and offsets --------------------------------------------------------------

const TChipsDadosC* TCacheChipsC::Achar(const QString& chave)
{
    auto it = FMapa.constFind(chave);
    if (it == FMapa.constEnd()) return nullptr;
    const int i = int(FLru.indexOf(chave));
    if (i >= 0) FLru.move(i, FLru.size() - 1);
    return &it.value();
}

void TCacheChipsC::Guardar(const QString& chave, const TChipsDadosC& chips)
{
    FMapa.insert(chave, chips);
    FLru.removeAll(chave);
    FLru.push_back(chave);
    while (FLru.size() > FLimite) {
        const QString velha = FLru.takeFirst();
        FMapa.remove(velha);
        if (AoDespejar) AoDespejar(velha);
    }
}

void TCacheChipsC::Remover(const QString& chave)
{
    FMapa.remove(chave);
    FLru.removeAll(chave);
}

void TCacheChipsC::Limpar()
{
    FMapa.clear();
    FLru.clear();
}

void TOffsetsChipsC::Gravar(const QString& chave, int valor)
{
    if (!FMapa.contains(chave) && FMapa.size() >= FLimite) FMapa.clear();
    FMapa.insert(chave, valor);
}

void TOffsetsChipsC::Escalar(int m, int d)
{
    for (auto it = FMapa.begin(); it != FMapa.end(); ++it) it.value() = MulDiv(it.value(), m, d);
}

// ---- layout -------------------------------------------------------------------------

TLayoutChipsC CalcularLayoutChips(const TEntradaLayoutChipsC& e)
{
    TLayoutChipsC l;
    const QRect& r = e.Faixa;
    const bool vertical = e.Orientacao == coVertical;
    const bool quebrar = e.Quebrar && !vertical;
    const int h = e.Altura, esp = e.Espacamento, n = int(e.Larguras.size());
    const bool adicionarNaFaixa = e.MostraAdicionar && !e.AdicionarFixo;

    int total = 0;
    for (int w : e.Larguras) total += (vertical ? h : w) + esp;
    if (adicionarNaFaixa) total += vertical ? h + e.ExtensaoVazio + esp : e.ExtensaoVazio + e.LarguraAdicionar + esp;
    l.Total = std::max(total - esp, 0);

    const int a = vertical ? r.height() : r.width();
    l.Visiveis = n;
    int s = 0;
    const auto alturaDe = [&](int i) { return e.Alturas.size() == n ? e.Alturas[i] : h; };
    if (quebrar) {
        // A new row only while it fits the band's height (the first always shows).
        int x = 0, y = 0, alturaLinha = 0;
        l.Visiveis = 0;
        for (int i = 0; i < n; ++i) {
            const int w = e.Larguras[i], hc = alturaDe(i);
            if (x > 0 && x + w > r.width()) {
                const int proxima = y + alturaLinha + esp;
                if (proxima + hc > r.height()) break;
                ++l.Linhas;
                y = proxima;
                x = 0;
                alturaLinha = 0;
            }
            x += w + esp;
            alturaLinha = std::max(alturaLinha, hc);
            ++l.Visiveis;
        }
        l.AlturaQuebrada = y + std::max(alturaLinha, h);
    } else if (e.Excedente == ecResumir) {
        if (a < l.Total && n > 0) {
            int reserva = e.LarguraExcedente ? e.LarguraExcedente(n) : 0;
            if (adicionarNaFaixa) reserva += e.LarguraAdicionar + esp;
            int x = 0;
            l.Visiveis = 0;
            for (int w : e.Larguras) {
                const int b = vertical ? h : w;
                if (a - reserva - esp < x + b) break;
                x += b + esp;
                ++l.Visiveis;
            }
        }
    } else {
        s = std::clamp(e.OffsetGuardado, 0, std::max(0, l.Total - a));
        l.Alcance = std::max(0, l.Total - a);
    }
    l.Escondidos = n - l.Visiveis;
    l.Offset = s;

    auto cruzada = [&](int z) {
        const int base = vertical ? r.left() : r.top();
        const int livre = std::max(0, (vertical ? r.width() : r.height()) - z);
        TAlinhamentoChipsC al = e.Alinhamento;
        if (al == apPadrao) al = vertical ? apInicio : apCentro;
        return al == apCentro ? base + livre / 2 : al == apFim ? base + livre : base;
    };

    l.Chips.resize(n);
    l.Remover.resize(n);
    int x = 0, linha = 0, alturaDaLinha = 0;
    for (int i = 0; i < l.Visiveis; ++i) {
        QRect c;
        if (vertical) {
            const int w = std::min(r.width(), e.Larguras[i]);
            c = QRect(cruzada(w), r.top() + x - s, w, h);
            x += h + esp;
        } else {
            const int w = e.Larguras[i];
            if (quebrar && x > 0 && x + w > r.width()) {
                x = 0;
                linha += alturaDaLinha + esp;
                alturaDaLinha = 0;
            }
            const int hc = quebrar ? alturaDe(i) : h;
            alturaDaLinha = std::max(alturaDaLinha, hc);
            const int top = quebrar ? r.top() + linha : cruzada(h);
            c = QRect(r.left() + x - s, top, w, hc);
            x += w + esp;
        }
        l.Chips[i] = c;
        if (e.MostrarRemover) {
            const int esquerda = c.left() + c.width() - e.S10 - e.S8;
            const int topo = c.top() + (c.height() - e.S8) / 2;
            l.Remover[i] = QRect(esquerda, topo, e.S8, e.S8);
        }
    }
    if (l.Escondidos > 0) {
        const int wx = e.LarguraExcedente ? e.LarguraExcedente(l.Escondidos) : h;
        if (vertical) {
            const int w = std::min(r.width(), std::max(e.LarguraMinima, wx));
            l.Excedente = QRect(cruzada(w), r.top() + x, w, h);
            x += h + esp;
        } else {
            const int top = quebrar ? r.top() + linha : cruzada(h);
            l.Excedente = QRect(r.left() + x, top, wx, h);
            x += wx + esp;
        }
    }
    if (e.MostraAdicionar) {
        const int wa = e.LarguraAdicionar;
        if (e.AdicionarFixo)
            l.Adicionar = vertical ? QRect(cruzada(wa), r.bottom() + 1 + esp, wa, h)
                                   : QRect(r.right() + 1 + esp, cruzada(h), wa, h);
        else if (vertical)
            l.Adicionar = QRect(cruzada(wa), r.top() + e.ExtensaoVazio + x - s, wa, h);
        else
            l.Adicionar = QRect(r.left() + e.ExtensaoVazio + x - s, quebrar ? r.top() + linha : cruzada(h), wa, h);
    }
    return l;
}

} // namespace mesalto::controles
