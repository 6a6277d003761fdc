/*
 * Gathers the delivery orders that can leave together, keeps which are marked and sends the marked
 * ones one after another. Abrir copies the accepted rows of QDespachaveis into FItens, and the
 * marks and the dispatch then work on that list, while the dataset stays open as its filtered
 * view. Rows and items are matched by codentrega. The row filter calls back into this object, so
 * it must come off the dataset before the object goes, which the destructor does through Fechar.
 * The summary texts and badge colours are free functions without state.
 */
#include "entrega/despachar_varios_v2.h"

#include "entrega/controller_entrega.h"
#include "plataforma/erros/erro_operador.h"

namespace mesalto::entrega {

namespace {
const QString kDono = QStringLiteral("despachar_varios");
// Singular only for exactly 1, so 0 takes the plural form. Both texts must be UTF-8.
QString Contado(int n, const char* um, const char* varios) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? um : varios));
}
} // namespace

TResumoDespachoTextos TextosResumoDespacho(int s, int f) {
    TResumoDespachoTextos t;
    t.Titulo = QStringLiteral("Resultado do despacho");
    // With 2 sent and 1 failed the intro reads "2 entregas saíram e 1 ficou para trás.", followed
    // by the note on the failed ones.
    if (f == 0)
        t.Intro = QStringLiteral("Tudo certo: ") + Contado(s, "entrega despachada.", "entregas despachadas.");
    else if (s > 0)
        t.Intro = Contado(s, "entrega saiu", "entregas saíram") + QStringLiteral(" e ") +
                  Contado(f, "ficou para trás.", "ficaram para trás.") +
                  QStringLiteral(" As que falharam continuam onde estavam.");
    else
        t.Intro = QStringLiteral("Nenhuma entrega saiu. As marcadas continuam onde estavam — nada foi perdido.");
    t.RotuloFalhas = Contado(f, "não aceita pela plataforma", "não aceitas pela plataforma");
    t.RotuloSucessos = Contado(s, "despachada", "despachadas");
    return t;
}

// Adds up the UTF-16 codes of the trimmed name and takes the remainder by 6, so a name keeps its
// colour between runs and different names may share one. Only a-z is folded to upper case.
// "Centro" and "CENTRO" both add up to 459, which gives index 3.
int IndiceCorBairro(const QString& ABairro) {
    const QString b = ABairro.trimmed();
    if (b.isEmpty())
        return -1;
    unsigned soma = 0;
    for (QChar ch : b) {
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 32);
        soma += ch.unicode();
    }
    return int(soma % 6);
}

// Red goes in the low byte: index 0 (0, 105, 92) becomes 0x005C6900. Any index outside 0-5, the -1
// of an empty name included, gets a value whose top byte is set, so it never equals a badge
// colour.
qint32 CorBairro(int i) {
    static const int rgb[6][3] = {{0, 105, 92}, {94, 53, 177}, {40, 53, 147}, {85, 139, 47}, {109, 76, 65}, {0, 131, 143}};
    if (i < 0 || i > 5)
        return 0x20000000;
    return rgb[i][0] | (rgb[i][1] << 8) | (rgb[i][2] << 16);
}

TRegrasDespacharVariosV2::TRegrasDespacharVariosV2(TDMDeliveryRestV2& ADM, TcDeliveryRestV2& AServico)
    : FDM(ADM), FServico(AServico) {}

TRegrasDespacharVariosV2::~TRegrasDespacharVariosV2() { Fechar(); }

// Rebuilds the items from scratch, which drops earlier marks; the text in FFiltro is kept.
void TRegrasDespacharVariosV2::Abrir() {
    FItens.clear();
    FDM.AbrirDespachaveis();
    auto& q = FDM.QDespachaveis;
    for (q.First(); !q.Eof(); q.Next()) {
        const int e = q.FieldByName(QStringLiteral("codentrega")).AsInteger();
        const QString origem = q.FieldByName(QStringLiteral("origem")).AsString().trimmed().toUpper();
        const QString plat = q.FieldByName(QStringLiteral("plataforma")).AsString().trimmed().toUpper();
        if (e <= 0 || (origem != QLatin1String("DELIVERY") && origem != QLatin1String("ENTREGA")))
            continue;
        // VIANOR orders are taken without asking for platform support; the others need it.
        if (plat != QLatin1String("VIANOR") && !TcDeliveryRestV2::SuportaDespachoPlataforma(plat))
            continue;
        TItemDespachavel it;
        it.CodEntrega = e;
        it.CodPedido = q.FieldByName(QStringLiteral("cod")).AsInteger();
        it.Plataforma = plat;
        it.Descricao = (QStringLiteral("ENTREGA ") + q.FieldByName(QStringLiteral("numero")).AsString() +
                        QStringLiteral("  ·  ") + q.FieldByName(QStringLiteral("cliente")).AsString())
                           .trimmed();
        FItens << it;
    }
    // Installed once FItens is complete, because Passa hides rows that have no item. The walk
    // above left the cursor at the end, hence the First that follows.
    q.DefinirFiltro(kDono, [this](const dados::Registro& r) { return Passa(r); });
    q.First();
}

void TRegrasDespacharVariosV2::Fechar() {
    auto& q = FDM.QDespachaveis;
    // The test lets Fechar run when no filter is installed, as when the destructor follows an
    // explicit Fechar.
    if (q.TemFiltro(kDono))
        q.RemoverFiltro(kDono);
    q.Close();
}

QString TRegrasDespacharVariosV2::Ajuda() const {
    return FItens.isEmpty() ? QStringLiteral("Nenhuma entrega para despachar.")
                            : QStringLiteral("Marque as entregas a despachar (verde: pronta, laranja: em preparo). "
                                             "Filtre por rua ou bairro.");
}

bool TRegrasDespacharVariosV2::Passa(const dados::Registro& r) const {
    const int e = r.valor(QStringLiteral("codentrega")).toInt();
    bool item = false;
    for (const auto& it : FItens)
        if (it.CodEntrega == e) {
            item = true;
            break;
        }
    if (!item)
        return false;
    if (FFiltro.isEmpty())
        return true;
    // The fields are joined with spaces, so a search can run across them: "12 ana" finds number 12
    // of client Ana.
    const QString texto = r.valor(QStringLiteral("numero")).toString() + QLatin1Char(' ') +
                          r.valor(QStringLiteral("cliente")).toString() + QLatin1Char(' ') +
                          r.valor(QStringLiteral("endereco")).toString() + QLatin1Char(' ') +
                          r.valor(QStringLiteral("bairro")).toString();
    return texto.contains(FFiltro, Qt::CaseInsensitive);
}

// Changes what is visible and leaves the marks alone, so a marked order hidden by the filter is
// still dispatched. On a closed dataset the text waits for the next Abrir.
void TRegrasDespacharVariosV2::DefinirFiltro(const QString& ATexto) {
    FFiltro = ATexto.trimmed();
    if (FDM.QDespachaveis.Active())
        FDM.QDespachaveis.Refiltrar();
}

void TRegrasDespacharVariosV2::Marcar(int ACodEntrega, bool AMarcado) {
    for (auto& it : FItens)
        if (it.CodEntrega == ACodEntrega)
            it.Marcado = AMarcado;
}

bool TRegrasDespacharVariosV2::Marcado(int ACodEntrega) const {
    for (const auto& it : FItens)
        if (it.CodEntrega == ACodEntrega)
            return it.Marcado;
    return false;
}

void TRegrasDespacharVariosV2::MarcarTodos() {
    auto& q = FDM.QDespachaveis;
    QList<int> visiveis;
    for (int i = 0; i < q.RecordCount(); ++i)
        visiveis << q.ValorNaLinha(i, q.FieldByName(QStringLiteral("codentrega")).Index()).toInt();
    // One unmarked visible row is enough to mark them all; only when all are marked does the call
    // clear them. With 2 of 3 marked, the first call marks 3 and the next clears 3. Hidden rows
    // keep their marks.
    bool algumDesmarcado = false;
    for (int e : visiveis)
        algumDesmarcado = algumDesmarcado || !Marcado(e);
    for (int e : visiveis)
        Marcar(e, algumDesmarcado);
}

int TRegrasDespacharVariosV2::Marcados() const {
    int n = 0;
    for (const auto& it : FItens)
        n += it.Marcado ? 1 : 0;
    return n;
}

QString TRegrasDespacharVariosV2::TextoContador() const {
    const int n = Marcados();
    if (n == 0)
        return QStringLiteral("Nenhuma marcada");
    if (n == 1)
        return QStringLiteral("1 marcada");
    return QStringLiteral("%1 marcadas").arg(n);
}

// False means only that nothing was marked; true is returned even when each dispatch failed, so
// the outcome has to be read from the two lists.
bool TRegrasDespacharVariosV2::Despachar(int ACodEntregador, QStringList& ASucessos, QStringList& AFalhas) {
    ASucessos.clear();
    AFalhas.clear();
    if (Marcados() == 0)
        return false;
    for (const auto& it : FItens) {
        if (!it.Marcado)
            continue;
        bool ok = false;
        QString motivo;
        try {
            // No marketplace code means an own delivery, which just moves to its next stage here;
            // the rest go through the platform, which may fill motivo.
            if (it.CodPedido <= 0)
                ok = FServico.AvancarEtapaEntregaInterna(it.CodEntrega, QStringLiteral("DESPACHADO"));
            else
                ok = FServico.DespacharPedidoPainel(it.CodPedido, true, motivo);
        } catch (const std::exception& e) {
            // The exception becomes this order's failure text and the loop goes on with the
            // remaining ones.
            motivo = erros::RegistrarErroOperador(e, QStringLiteral("TRegrasDespacharVariosV2.Despachar"));
        }
        if (ok) {
            // The courier goes through the delivery controller, as every other
            // assignment does.
            if (ACodEntregador > 0)
                TController_Entrega(FDM.Conexao()).DefinirEntregador(it.CodEntrega, ACodEntregador);
            ASucessos << it.Descricao;
        } else {
            motivo = motivo.trimmed();
            AFalhas << it.Descricao + QStringLiteral("  —  ") +
                           (motivo.isEmpty() ? QStringLiteral("a plataforma não aceitou o despacho.") : motivo);
        }
    }
    return true;
}

} // namespace mesalto::entrega
