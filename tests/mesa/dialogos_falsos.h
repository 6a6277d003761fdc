/*
 * Constructing the object passes it to DefinirDialogosV2 and destroying it passes null, so its
 * lifetime has to span the code under test. A question writes its log line first and then takes an
 * answer through proxima; on a refusal the output parameters keep the caller's values. The waiting
 * panel is plain state, which later notices copy into their own log lines.
 */
#pragma once
// Recording stand-in for the V2 dialogs: every question is logged as one
// line and answered from the queue the test filled (refused when empty).

#include "mesa/acoes_v2.h"

#include <QStringList>
#include <deque>

namespace mesalto::mesa::teste_v2 {

class DialogosFalsos : public IDialogosV2 {
public:
    DialogosFalsos() { DefinirDialogosV2(this); }
    ~DialogosFalsos() override { DefinirDialogosV2(nullptr); }

    bool Confirmar(const QString& t, const QString& m, const QString& s, const QString& d, bool destr,
                   const QString& n) override {
        // One arg call takes all six texts, so a percent marker inside a message is not replaced
        // by a later argument.
        log << QStringLiteral("confirmar|%1|%2|%3|%4|%5|%6").arg(t, m, s, d, destr ? "destrutivo" : "", n);
        return proxima();
    }
    void Informar(const QString& t, const QString& m, const QString& d, const QString& ok) override {
        log << QStringLiteral("informar|%1|%2|%3|%4|aguarde=%5").arg(t, m, d, ok).arg(visivel);
    }
    void InformarFeito(const QString& t, const QString& m, const QString& d, const QString& ok) override {
        log << QStringLiteral("feito|%1|%2|%3|%4|aguarde=%5").arg(t, m, d, ok).arg(visivel);
    }
    bool Autorizar(TCTipoUsuario tipo, int& cod, QString& nome) override {
        log << QStringLiteral("autorizar|%1").arg(int(tipo));
        if (!proxima())
            return false;
        cod = 1;
        nome = QStringLiteral("CHEFE");
        return true;
    }
    bool InformarData(const QString& t, const QString& p, QDate& d) override {
        log << QStringLiteral("data|%1|%2").arg(t, p);
        if (!proxima())
            return false;
        d = QDate(2026, 12, 24);
        return true;
    }
    bool Pesar(const QString& desc, double& peso) override {
        log << QStringLiteral("pesar|") + desc;
        if (!proxima())
            return false;
        peso = 1.234;
        return true;
    }
    bool DigitarPeso(const QString& desc, double& peso) override {
        log << QStringLiteral("digitar peso|") + desc;
        if (!proxima())
            return false;
        // By default this differs from the 1.234 of Pesar, so a test can tell which of the two
        // gave the weight.
        peso = pesoDigitado;
        return true;
    }
    void MostrarAguarde(const QString& t, const QString& a) override {
        log << QStringLiteral("aguarde|%1|%2").arg(t, a);
        visivel = true;
        texto = t;
        ajuda = a;
    }
    void EsconderAguarde() override {
        // Hiding twice after one MostrarAguarde logs a single "esconder".
        if (visivel)
            log << QStringLiteral("esconder");
        visivel = false;
    }
    bool AguardeVisivel() const override { return visivel; }
    QString TextoAguarde() const override { return visivel ? texto : QString(); }
    QString AjudaAguarde() const override { return visivel ? ajuda : QString(); }

    // Uses up the answers in order: with true and false queued, the first question is accepted,
    // the second refused, and so is every later one.
    bool proxima() {
        if (respostas.empty())
            return false;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    }

    std::deque<bool> respostas;
    QStringList log;
    bool visivel = false;
    double pesoDigitado = 0.45;
    // Both stay filled after hiding; the getters return empty text while visivel is false.
    QString texto, ajuda;
};

} // namespace mesalto::mesa::teste_v2
