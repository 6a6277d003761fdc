#pragma once
// Cached reader of the two settings rows by column name, with the caller's
// default. Each table is read once ("select * from ...", the first row the
// database returns) and answered from memory until Recarregar.
//
// Campo looks in configuracao first: a column that exists there is always
// taken from there, even when NULL; configuracao2 answers only when
// configuracao cannot be read, is empty or lacks the column. Column names
// ignore case. The connection is the one given to UsarConexao, else the
// program's connection data module's (DefinirConexaoPadrao); without either
// every read gives its default. Used from the user-interface thread only.

#include "plataforma/bd/conexao.h"

#include <QVariant>
#include <functional>
#include <optional>

namespace mesalto::domain {

class TcConfiguracaoRestV2 {
public:
    // The process-wide reader.
    static TcConfiguracaoRestV2& ConfiguracaoRestV2();

    // Another connection drops both cached rows; the same one keeps them.
    void UsarConexao(bd::Conexao* AConexao);
    // Where reads go when UsarConexao gave none: the program wires its
    // connection data module here at start; nullptr from it means none yet.
    static void DefinirConexaoPadrao(std::function<bd::Conexao*()> f);
    // The next read of each table fetches it again.
    void Recarregar();

    // The value of the column (QVariant() for NULL), or nullopt when absent.
    std::optional<QVariant> Campo(const QString& ANome);
    bool Ligada(const QString& ANome, bool APadrao);
    // configuracao2 only.
    bool Ligada2(const QString& ANome, bool APadrao);
    // The default also for text blank after trimming; other text untrimmed.
    QString Texto(const QString& ANome, const QString& APadrao);
    int Numero(const QString& ANome, int APadrao);
    double Valor(const QString& ANome, double APadrao);
    // "mesa" when tipomesa is on (default on), else "comanda".
    QString TipoMesa();

    // Number of reads of the tables so far (tests check the cache with it).
    int Leituras() const { return m_leituras; }

private:
    const bd::Resultado* Consulta(bool AConfig2);
    std::optional<QVariant> CampoDe(bool AConfig2, const QString& ANome);

    bd::Conexao* m_conexao = nullptr;
    std::optional<bd::Resultado> m_config, m_config2;
    int m_leituras = 0;
};

} // namespace mesalto::domain
