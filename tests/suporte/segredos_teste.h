#pragma once
// A workstation of the test's installation for the secrets sealed with the
// installation's key (shell/segredos.h): its own program folder (its
// arquivo.ini holds the key), the persistence framework's hooks installed,
// PrepararSegredos run as the program's start runs it. The first workstation
// of a database makes the key; SemChave / OutraChave move to a workstation
// whose arquivo.ini has no key or another one, as a second terminal would be.
// Needs the test to link shell.

#include "orm/cifrador.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/seguranca/cofre.h"
#include "shell/arquivo_ini.h"
#include "shell/config_ini.h"
#include "shell/programa.h"
#include "shell/segredos.h"
#include "suporte/banco_teste.h"

#include <memory>

namespace mesalto::teste {

class EstacaoComSegredos {
public:
    // naPastaAtual: the first workstation is the program folder the test
    // already set (its other settings stay); else a folder of its own.
    explicit EstacaoComSegredos(bd::Conexao& c, bool naPastaAtual = false)
        : m_c(c), m_pastaAnterior(shell::pastaPrograma()) {
        iniciar(QString(), naPastaAtual);
    }
    ~EstacaoComSegredos() {
        shell::reiniciarSegredos();
        orm::CifrarSegredoOrm = nullptr;
        orm::AbrirSegredoOrm = nullptr;
        shell::definirPastaPrograma(m_pastaAnterior);
    }
    EstacaoComSegredos(const EstacaoComSegredos&) = delete;
    EstacaoComSegredos& operator=(const EstacaoComSegredos&) = delete;

    // The start's outcome on the current workstation.
    const shell::ResultadoSegredos& Resultado() const { return m_resultado; }
    // The installation's key as the first workstation wrote it.
    const QString& Chave() const { return m_chave; }

    // Restarts on a workstation whose arquivo.ini has no key.
    shell::TSituacaoSegredos SemChave() { return iniciar(QStringLiteral("-")).Situacao; }
    // Restarts on a workstation with a key of its own.
    shell::TSituacaoSegredos OutraChave() {
        return iniciar(QString::fromLatin1(seguranca::GerarChaveCofre().toBase64())).Situacao;
    }
    // Restarts on a workstation with the installation's key copied in.
    shell::TSituacaoSegredos ComChave() { return iniciar(m_chave).Situacao; }
    // Restarts on a workstation whose arquivo.ini holds `linha` as the key.
    shell::TSituacaoSegredos ComALinha(const QString& linha) { return iniciar(linha).Situacao; }
    // Restarts the current workstation as it is (its folder, its arquivo.ini).
    shell::TSituacaoSegredos DeNovo() { return iniciar(QString(), true).Situacao; }
    // The program folder of the current workstation.
    QString Pasta() const { return shell::pastaPrograma(); }

private:
    // chave: empty for the first workstation (it makes or finds the key),
    // "-" for none, else the line to write.
    const shell::ResultadoSegredos& iniciar(const QString& chave, bool naPastaAtual = false) {
        if (!naPastaAtual) {
            m_pasta = std::make_unique<PastaTemporaria>();
            shell::definirPastaPrograma(m_pasta->caminho());
        }
        shell::reiniciarSegredos();
        shell::InstalarSegredosOrm();
        if (!chave.isEmpty() && chave != QLatin1String("-"))
            shell::GravarArquivoIni(QStringLiteral("seguranca"), QStringLiteral("chave"), chave);
        m_resultado = shell::PrepararSegredos(m_c);
        if (chave.isEmpty())
            m_chave = shell::LerArquivoIni(QStringLiteral("seguranca"), QStringLiteral("chave"));
        return m_resultado;
    }

    bd::Conexao& m_c;
    QString m_pastaAnterior;
    std::unique_ptr<PastaTemporaria> m_pasta;
    shell::ResultadoSegredos m_resultado;
    QString m_chave;
};

} // namespace mesalto::teste
