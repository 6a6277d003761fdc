/*
 * Connects the customer-relationship screens to real dialogs, notices and the browser. Modal,
 * wait, question and link calls pass through DialogosCrm(), which answers with a replacement when
 * one was set and with the application's own dialogs otherwise. EnviarTesteCrm joins most of the
 * pieces: it checks the settings, asks for a cell phone, sends under a wait box and reports the
 * result. The current dialogs and the last phone typed are shared by all screens for as long as
 * the program runs.
 */
#include "crm_telas/suporte_crm.h"

#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/digitar_texto_touch.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/cortina.h"
#include "crm/hospedeiro.h"
#include "crm/telefone.h"
#include "mesa_telas/dialogos_v2.h"

#include <QDesktopServices>
#include <QDialog>
#include <QWidget>

namespace mesalto::crm_telas {

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class TDialogosReaisCrm : public IDialogosCrm {
public:
    int Modal(QDialog* d) override { return controles::TCortinaDeAplicacaoC::ModalCoberto(d); }
    void MostrarAguarde(const QString& t, const QString& a) override { mesa_telas::TFAguardeV2::Mostrar(t, a); }
    void EsconderAguarde() override { mesa_telas::TFAguardeV2::Esconder(); }
    void Informar(const QString& t, const QString& m, const QString& d, const QString& ok) override {
        mesa_telas::TFConfirmarV2::Informar(t, m, d, ok);
    }
    bool Confirmar(const QString& t, const QString& m, const QString& s, const QString& d, bool destrutivo,
                   const QString& n) override {
        return mesa_telas::TFConfirmarV2::Executar(t, m, s, d, destrutivo, n);
    }
    bool PedirTexto(const QString& t, const QString& r, QString& v, int max, bool toque) override {
        return controles::PedirTexto(t, r, v, max, toque);
    }
    void AbrirUrl(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

TDialogosReaisCrm g_reais;
// Null means the real dialogs. The pointer is not owned: nothing here deletes it, so whoever sets
// a replacement must keep it alive and set null before destroying it.
IDialogosCrm* g_dialogos = nullptr;
QString g_ultimoCelular;

} // namespace

IDialogosCrm& DialogosCrm() { return g_dialogos ? *g_dialogos : g_reais; }
void DefinirDialogosCrm(IDialogosCrm* d) { g_dialogos = d; }

void TContextoPainelCrm::AbrirNoVozzi(const QString& ticket) {
    // The address is derived from the configured one and then checked by itself, so an empty
    // setting or another scheme ends in the notice instead of in the browser.
    const QUrl url(ConfigVozzi.UrlPainel(ticket));
    // Only an https address leaves for the browser.
    if (ConfigVozzi.Url.trimmed().isEmpty() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        Avisar(Aviso, U("Configure a conexão com o Vozzi primeiro."), controles::TTomAvisoC::taAlerta);
        return;
    }
    DialogosCrm().AbrirUrl(url);
}

// Goes through the whole tree before the first display, so that styles are applied to each widget
// beforehand. It calls itself on direct children only; a recursive search here would visit deeper
// widgets several times.
void CriarJanelas(QWidget* w) {
    if (!w)
        return;
    // Only the window gets a native handle: native children would paint apart.
    if (w->isWindow())
        w->winId();
    w->ensurePolished();
    for (QWidget* f : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        CriarJanelas(f);
}

int MostrarModalCrm(QDialog* d) {
    if (!d)
        return 0;
    // Preparation has to come before Modal, which runs the dialog and returns its result.
    CriarJanelas(d);
    return DialogosCrm().Modal(d);
}

void MostrarAguardeCrm(const QString& texto, const QString& ajuda) { DialogosCrm().MostrarAguarde(texto, ajuda); }
void EsconderAguardeCrm() { DialogosCrm().EsconderAguarde(); }

void InformarFalhaCrm(const QString& titulo, const QString& mensagem, const QString& detalhe) {
    // The wait box goes first, so it does not stay up behind a message that waits for the user.
    // After a failed test it has already been hidden, so EsconderAguarde gets called with nothing
    // showing.
    EsconderAguardeCrm();
    DialogosCrm().Informar(titulo, mensagem, detalhe, QStringLiteral("Entendi"));
}

bool PedirTextoCrm(const QString& titulo, const QString& rotulo, QString& valor, int maximo) {
    return DialogosCrm().PedirTexto(titulo, rotulo, valor, maximo, crm::TecladoNaTelaHospedeiro());
}

void Avisar(controles::TAvisoC* aviso, const QString& texto, controles::TTomAvisoC tom) {
    if (aviso)
        aviso->Mostrar(texto, tom);
}

void AvisarCampo(controles::TAvisoC* aviso, const QString& texto, QWidget* campo) {
    Avisar(aviso, texto, controles::TTomAvisoC::taAlerta);
    // A hidden field, such as one on another page, or a disabled one cannot usefully take the
    // focus; then the notice alone tells the user.
    if (campo && campo->isVisible() && campo->isEnabled())
        campo->setFocus();
}

void MostrarPilulaLigada(controles::TToolbarC* barra, bool ligada) {
    if (!barra)
        return;
    barra->setTextoPill(ligada ? QStringLiteral("LIGADA") : QStringLiteral("DESLIGADA"));
    barra->setCorPill(ligada ? controles::Paleta.Sucesso : controles::Paleta.TextoMuted);
}

bool PedirCelularTeste(controles::TAvisoC* aviso, const QString& ddd, QString& numero) {
    // Cleared at the start, so on a false return the caller holds no number from an earlier test.
    numero.clear();
    QString valor = g_ultimoCelular;
    if (!PedirTextoCrm(QStringLiteral("Enviar um teste"), QStringLiteral("Celular com DDD"), valor, 20))
        return false;
    const crm::TTelefoneClassificado t = crm::NormalizarCelular(valor, ddd);
    if (t.Tipo != crm::TTipoTelefoneCrm::tfCelular) {
        Avisar(aviso, U("Informe um celular com DDD para receber o teste."), controles::TTomAvisoC::taAlerta);
        return false;
    }
    // Remembered as typed, not normalised, so the next question offers the text the user knows.
    // Cancelling or typing something that is not a cell phone keeps the previous one.
    g_ultimoCelular = valor;
    numero = t.Numero;
    return true;
}

void EsquecerCelularTeste() { g_ultimoCelular.clear(); }

void EnviarTesteCrm(controles::TAvisoC* aviso, const QString& ddd, const TMontarMensagemCrm& montar,
                    const std::function<bool()>& antes) {
    // Read anew for each test, so settings saved a moment ago already count.
    const crm::TConfigVozzi cfg = crm::TConfigVozzi::Ler();
    if (!cfg.Completa()) {
        Avisar(aviso, U("Configure a conexão com o Vozzi antes do teste."), controles::TTomAvisoC::taAlerta);
        return;
    }
    // antes is optional and runs before the phone is asked, so a form can refuse its fields first.
    // When it returns false nothing is shown here; the reason has to come from antes itself.
    if (antes && !antes())
        return;
    QString numero;
    if (!PedirCelularTeste(aviso, ddd, numero))
        return;
    MostrarAguardeCrm(U("Enviando o teste…"), QStringLiteral("pelo Vozzi"));
    crm::TRetornoVozzi r;
    try {
        crm::TVozzi vozzi(cfg);
        r = vozzi.Enviar(montar(numero));
    } catch (...) {
        // montar and Enviar may both throw. The wait box is taken down before the exception goes
        // on to the caller, otherwise it would keep covering the screen.
        EsconderAguardeCrm();
        throw;
    }
    EsconderAguardeCrm();
    if (r.Ok)
        Avisar(aviso, U("Teste enviado: confira o WhatsApp do celular."), controles::TTomAvisoC::taSucesso);
    else
        InformarFalhaCrm(QStringLiteral("Enviar um teste"), r.Mensagem, r.Detalhe);
}

} // namespace mesalto::crm_telas
