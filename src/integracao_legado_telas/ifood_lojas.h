#pragma once
// The store chooser ("Lojas do Ifood"): which of the token's stores this
// integration reads. Confirmar (F9) writes the ticks, asking first when none
// is ticked among several; Cancelar (F10, Esc) writes nothing.

#include "integracao_legado/painel_ifood.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace mesalto::bd { class Conexao; }

namespace mesalto::integracao {

class TFIfoodLojas : public QDialog {
    Q_OBJECT
public:
    explicit TFIfoodLojas(bd::Conexao& c, QWidget* parent = nullptr);

    QListWidget* Lista() const { return m_lista; }
    QLabel* Subtitulo() const { return m_subtitulo; }
    QPushButton* Botao(const QString& nome) const;
    // Merchant ids in the order of the lines.
    const QStringList& Merchants() const { return FMerchants; }

    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Carregar();

    bd::Conexao& m_c;
    QLabel* m_subtitulo;
    QListWidget* m_lista;
    QStringList FMerchants;
};

// Shows the chooser modally; true when confirmed.
bool EscolherLojasIfood(bd::Conexao& c, QWidget* parent = nullptr);

} // namespace mesalto::integracao
