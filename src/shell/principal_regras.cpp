/*
 * Turns plain values such as a table's status, a key code or a stored setting into captions,
 * colours, commands and refusal texts. The functions keep no state between calls and take
 * everything they need as arguments, the current time included, so equal input gives equal
 * answers. Some results feed others: the base title goes into LegendaPrincipal, and the state from
 * EstadoPainelMesa picks the look in AparenciaPainel. An empty refusal or an empty optional means
 * there is nothing to refuse, paint or ask for.
 */
#include "shell/principal_regras.h"


namespace mesalto::shell {

QString TituloBasePrincipal(const QString& legendaAtual, const QString& versaoMaior) {
    return legendaAtual + QStringLiteral(" Versão: ") + versaoMaior;
}

// An open till query alone shows the number but still says FECHADO; ABERTO and the opener's name
// also need OperadorAberto. Till 12 without an operator reads "Caixa: 12 (FECHADO)", and with the
// query closed the number is blank.
QString LegendaPrincipal(const QString& tituloBase, const QString& usuario, const TCaixaLegenda& caixa,
                         const QString& servidor) {
    QString numero, estado = QStringLiteral("FECHADO"), abridor;
    if (caixa.Aberto) {
        numero = caixa.Numero;
        if (caixa.OperadorAberto) {
            estado = QStringLiteral("ABERTO");
            abridor = caixa.Abridor;
        }
    }
    QString s = tituloBase + QStringLiteral("  |  Usuário: ") + usuario + QStringLiteral("  |  Caixa: ") + numero +
                QStringLiteral(" (") + estado + QLatin1Char(')');
    if (!abridor.isEmpty())
        s += QStringLiteral("  |  Abertura: ") + abridor;
    return s + QStringLiteral("  |  Servidor: ") + servidor;
}

TTextosTipoMesa TextosTipoMesa(bool tipoMesa) {
    // The values are filled in by position, so they must follow the field order of
    // TTextosTipoMesa.
    if (tipoMesa)
        return {QStringLiteral("Mesa"), QStringLiteral("Nº. Mesa:"), QStringLiteral(" Mesas "), true};
    return {QStringLiteral("Comanda"), QStringLiteral("Nº. Comanda:"), QStringLiteral(" Comandas "), false};
}

// The order of the tests sets the precedence: a requested bill hides the long-wait highlight, and
// a status other than LIVRE or ABERTA is Outro whatever the other arguments say.
TEstadoPainelMesa EstadoPainelMesa(const QString& status, bool fecharMesa, const QDateTime& dataUltimoItem,
                                   const QDateTime& agora, int minutosDestaque) {
    if (status == QLatin1String("LIVRE"))
        return TEstadoPainelMesa::Livre;
    if (status != QLatin1String("ABERTA"))
        return TEstadoPainelMesa::Outro;
    if (fecharMesa)
        return TEstadoPainelMesa::ContaPedida;
    // Without a valid last-item time there is nothing to measure, and the table stays Aberta.
    if (minutosDestaque > 0 && dataUltimoItem.isValid()) {
        // The division drops the seconds: with a setting of 10, a wait of 10 min 59 s gives 10 and
        // is not highlighted, while 11 min gives 11 and is. Because of qAbs, a last item stamped
        // later than `agora` counts by its distance too.
        const qint64 minutos = qAbs(dataUltimoItem.secsTo(agora)) / 60;  // whole minutes
        if (minutos > minutosDestaque)
            return TEstadoPainelMesa::AbertaSemPedir;
    }
    return TEstadoPainelMesa::Aberta;
}

std::optional<TAparenciaPainel> AparenciaPainel(TEstadoPainelMesa estado) {
    switch (estado) {
    case TEstadoPainelMesa::Livre:
        return TAparenciaPainel{QColor(0, 128, 0), QColor(0, 128, 0), TImagemPainel::Livre};
    case TEstadoPainelMesa::ContaPedida:
        return TAparenciaPainel{QColor(73, 133, 206), QColor(255, 109, 47), TImagemPainel::PediuConta};
    case TEstadoPainelMesa::Aberta:
        return TAparenciaPainel{QColor(255, 0, 0), QColor(255, 0, 0), TImagemPainel::Aberta};
    case TEstadoPainelMesa::AbertaSemPedir:
        return TAparenciaPainel{QColor(0, 0, 255), QColor(0, 0, 255), TImagemPainel::SemPedir};
    // Named instead of using a default, so compilers that check enum switches can warn when a new
    // state has no look yet.
    case TEstadoPainelMesa::Outro:
        break;
    }
    return std::nullopt;
}

std::optional<QColor> CorFundoItem(const QString& situacao, int codProdutoPedido, const QString& impressao) {
    // Tested first, so a cancelled item is red whether or not it was released to production.
    if (situacao == QLatin1String("Cancelado"))
        return QColor(255, 0, 0);
    // "Válido" has a letter outside ASCII; a QLatin1String over UTF-8 source would read it as two
    // characters and never match, hence QStringLiteral.
    if (situacao == QStringLiteral("Válido") && codProdutoPedido > 0 && impressao.isEmpty())
        return QColor(255, 0, 128);
    return std::nullopt;
}

// A visible lookup list holds the refresh back even when the focus is elsewhere.
bool PodeAtualizarQuadro(const TFocoPrincipal& f) {
    return f.JanelaAtiva && !f.BuscaComFoco && !f.ListaComFoco && !f.GradeComFoco && !f.ListaVisivel;
}

namespace {
struct CorNomeada {
    const char* Nome;
    QRgb Bgr;  // as stored: $00BBGGRR
};
// The order matters to NomeDaCor, which returns the first match: 0xC0C0C0 gives clSilver and
// 0x808080 gives clGray, so clLtGray and clDkGray can be read but are never written.
const CorNomeada kCores[] = {
    {"clBlack", 0x000000},     {"clMaroon", 0x000080}, {"clGreen", 0x008000},      {"clOlive", 0x008080},
    {"clNavy", 0x800000},      {"clPurple", 0x800080}, {"clTeal", 0x808000},       {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},    {"clRed", 0x0000FF},    {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},      {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},    {"clMedGray", 0xA4A0A0},
    {"clLtGray", 0xC0C0C0},    {"clDkGray", 0x808080},
};
// Red is the lowest byte: 0xF0CAA6 becomes red A6, green CA, blue F0. Anything above the low 24
// bits is ignored, so callers check the range first.
QColor deBgr(quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }
} // namespace

QColor CorDoNome(const QString& nome, const QColor& padrao) {
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return padrao;
    for (const auto& c : kCores)
        if (n.compare(QLatin1String(c.Nome), Qt::CaseInsensitive) == 0)
            return deBgr(c.Bgr);
    bool ok = false;
    // A leading "$" selects base 16, otherwise base 10: "$000000FF" and "255" both mean pure red.
    // A lone "$" leaves an empty string, which fails to parse and ends in `padrao`.
    const qlonglong v = n.startsWith(QLatin1Char('$')) ? n.mid(1).toLongLong(&ok, 16) : n.toLongLong(&ok, 10);
    // System colours (negative, or with the high byte set) are not a fixed colour.
    if (!ok || v < 0 || v > 0xFFFFFF)
        return padrao;
    return deBgr(quint32(v));
}

QString NomeDaCor(const QColor& cor) {
    // Rebuilds the stored byte order, the reverse of deBgr, and leaves alpha out. Red 18, green
    // 52, blue 86 gives 0x563412, written as "$00563412", which CorDoNome reads back as the same
    // colour.
    const quint32 bgr = quint32(cor.red()) | (quint32(cor.green()) << 8) | (quint32(cor.blue()) << 16);
    for (const auto& c : kCores)
        if (c.Bgr == bgr)
            return QLatin1String(c.Nome);
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

QString LegendaBotao(const QString& configurada, const QString& padrao) {
    // Only the test is trimmed; a caption with spaces around it is returned just as it was
    // configured.
    return configurada.trimmed().isEmpty() ? padrao : configurada;
}

TComandoPrincipal ComandoDaTecla(int tecla, Qt::KeyboardModifiers modificadores, bool gradeItensComFoco) {
    const bool ctrl = modificadores.testFlag(Qt::ControlModifier);
    // Ctrl is settled here and never falls through to the plain keys, so Ctrl+F2 does nothing.
    // Other modifiers are not looked at: Shift+F2 still gives AbrirMesa.
    if (ctrl) {
        switch (tecla) {
        case Qt::Key_A: return TComandoPrincipal::AtualizarQuadro;
        case Qt::Key_M: return TComandoPrincipal::MenuGeral;
        case Qt::Key_G: return TComandoPrincipal::AlertaMesaAberta;
        default: return TComandoPrincipal::Nenhum;
        }
    }
    switch (tecla) {
    case Qt::Key_F1: return TComandoPrincipal::PesquisaPreco;
    case Qt::Key_F2: return TComandoPrincipal::AbrirMesa;
    case Qt::Key_F3: return TComandoPrincipal::SelecionarMesa;
    case Qt::Key_F4: return TComandoPrincipal::TransferirGeral;
    case Qt::Key_F5: return TComandoPrincipal::JuntarMesas;
    case Qt::Key_F6: return TComandoPrincipal::TransferirProduto;
    case Qt::Key_F7: return TComandoPrincipal::EnviarProducao;
    case Qt::Key_F8: return TComandoPrincipal::Conta;
    case Qt::Key_F9: return TComandoPrincipal::LancarProduto;
    case Qt::Key_F10: return TComandoPrincipal::Atendimento;
    case Qt::Key_F11: return TComandoPrincipal::CancelarItem;
    case Qt::Key_F12: return TComandoPrincipal::Configuracao;
    case Qt::Key_Escape: return TComandoPrincipal::Sair;
    case Qt::Key_Delete: return gradeItensComFoco ? TComandoPrincipal::CancelarItem : TComandoPrincipal::Nenhum;
    default: return TComandoPrincipal::Nenhum;
    }
}

bool CaractereVaiParaBusca(QChar c) {
    const ushort u = c.unicode();
    // The range shuts out the space and control characters below it and accented letters such as
    // "ç" above it.
    if (u < '!' || u > '~')
        return false;
    return u != ',' && u != '.' && u != '?' && u != '\\';
}

std::optional<TCTipoUsuario> PermissaoRelatorio(TEntradaRelatorio entrada, bool senhaRelatorio) {
    std::optional<TCTipoUsuario> tipo;
    switch (entrada) {
    case TEntradaRelatorio::AjusteFormaPagamento:
        // Returns before the senhaRelatorio test at the end, which is what makes this entry ask
        // even with the setting off.
        return TCTipoUsuario::TCRel_AjusteFormaPagamento;
    case TEntradaRelatorio::Fechamento:
    case TEntradaRelatorio::PagamentoDetalhado:
        tipo = TCTipoUsuario::TCRel_Fechamento;
        break;
    case TEntradaRelatorio::Entregas:
    case TEntradaRelatorio::RankingEntregas:
        tipo = TCTipoUsuario::TCRel_Entrega;
        break;
    case TEntradaRelatorio::CurvaABC:
        tipo = TCTipoUsuario::TCRel_CurvaAbc;
        break;
    case TEntradaRelatorio::Mensalista:
        tipo = TCTipoUsuario::TCRel_Mensalista;
        break;
    case TEntradaRelatorio::LucratividadeGeral:
    case TEntradaRelatorio::PorTipoMovimento:
    case TEntradaRelatorio::MesaPorVendedor:
        tipo = TCTipoUsuario::TCRel_Produtos;
        break;
    case TEntradaRelatorio::FechamentoPOS:
    case TEntradaRelatorio::ConsultarTicket:
    case TEntradaRelatorio::TicketGeral:
        // Leaves without a permission whatever the setting says, so these entries open directly.
        return std::nullopt;
    }
    return senhaRelatorio ? tipo : std::nullopt;
}

// The free-table test comes first, so that message wins even if `fecharMesa` is set.
// `permitirLancarComConta` lifts only the bill lock; it does not let items onto a free table.
QString RecusaLancamento(const QString& status, bool fecharMesa, bool permitirLancarComConta,
                         const QString& tipoMesa) {
    if (status == QLatin1String("LIVRE"))
        return QStringLiteral("Mesa não esta aberta.");
    if (fecharMesa && !permitirLancarComConta)
        return tipoMesa + QStringLiteral(" está bloqueada para lançamento. Por favor, libere-a para continuar.");
    return {};
}

// The status is tested before the count, so a free table with no items is reported as free and not
// as lacking products. `tipoMesa` goes into the text as given: "Comanda" yields "Comanda está
// Livre!".
QString RecusaTransferirItem(const QString& status, int itensValidos, const QString& tipoMesa) {
    if (status == QLatin1String("LIVRE"))
        return tipoMesa + QStringLiteral(" está Livre!");
    if (itensValidos <= 0)
        return QStringLiteral("Esta ") + tipoMesa + QStringLiteral(" não possui produtos para serem transferidos!");
    return {};
}

// Follows the same order of tests as RecusaTransferirItem; only the wording of the second refusal
// differs, so a change to one condition probably concerns both.
QString RecusaCancelarItem(const QString& status, int itensValidos, const QString& tipoMesa) {
    if (status == QLatin1String("LIVRE"))
        return tipoMesa + QStringLiteral(" está Livre!");
    if (itensValidos <= 0)
        return QStringLiteral("Esta ") + tipoMesa + QStringLiteral(" não possui produtos para serem cancelados!");
    return {};
}

} // namespace mesalto::shell
