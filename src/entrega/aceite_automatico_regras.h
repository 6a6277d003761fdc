#pragma once
// Rules of the automatic acceptance settings: one switch per active store,
// written into both its import and its accept flag.

#include <QHash>
#include <QString>
#include <QVector>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::entrega {

struct TLojaAceite {
    int CodLoja = 0;
    QString Plataforma; // as stored
    QString Descricao;  // trimmed, "(sem descrição)" when blank
    qint32 Cor = 0;     // the platform's colour; CorPlataformaPadrao when it has none
    bool ImportarAutomatico = false;
};

// The active stores, by platform.
QVector<TLojaAceite> LojasAceiteAutomatico(bd::Conexao& c);

QString TextoIntroAceite(int QtdLojas);
// "2 de 3 ligadas"; empty without stores.
QString TextoContadorAceite(const QHash<int, bool>& Marcados);
QString TextoEfeitoAceite(bool Ligado);

// Writes each store in list order, both flags from its switch (false when
// absent). Stops at the first failure: the stores written before keep their
// new values, and the message says so. Empty on success.
QString GravarAceiteAutomatico(bd::Conexao& c, const QVector<TLojaAceite>& Lojas, const QHash<int, bool>& Marcados);

} // namespace mesalto::entrega
