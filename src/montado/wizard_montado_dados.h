#pragma once
// Reads what one built-to-order product offers, for the sale wizard. Writes
// nothing and keeps no state. Only this program's own schema is read: the
// unified database is never in use here, so its flag is accepted and ignored.

#include "montado/wizard_montado_tipos.h"
#include "plataforma/bd/conexao.h"

#include <QIODevice>
#include <QStringList>
#include <functional>

namespace mesalto::montado {

class TWizardMontadoDados {
public:
    TWizardMontadoDados() = delete;

    // The most bytes of one photo the wizard asks for.
    static constexpr qint64 TetoFotoWizard = 4194304;

    // False when the product does not exist (the catalogue then empty).
    // Database errors reach the caller.
    static bool CarregarCatalogo(bd::Conexao& Conexao, int CodProduto, int EmpresaId, bool BancoUnificado,
                                 TWizardCatalogo& Catalogo);
    // The group's products, once: nothing when already loaded.
    static void CarregarItensDoGrupo(bd::Conexao& Conexao, int EmpresaId, bool BancoUnificado, TWizardGrupo& Grupo);
    // The product's registered observations, trimmed, blanks skipped.
    static QStringList CarregarObservacoes(bd::Conexao* Conexao, int CodProduto);

    using TratarFoto = std::function<void(const QString& Chave, QIODevice& Fluxo)>;
    // Hands each photo of the comma-separated codes (at least one byte, at
    // most Teto) to the callback. A code that is not a whole number is left
    // out. False, never an exception, when loading failed.
    static bool CarregarFotos(bd::Conexao* Conexao, const QString& Codigos, qint64 Teto, const TratarFoto& Callback);
};

} // namespace mesalto::montado
