/*
 * Feeds the automatic acceptance screen: lists the active stores, words its texts and stores the
 * switches. The screen's state travels as a hash from store code to switch, which both the counter
 * text and the saving read.
 */
#include "entrega/aceite_automatico_regras.h"

#include "entrega/cores_plataforma.h"
#include "integracao/loja.h"
#include "plataforma/erros/erro_operador.h"

namespace mesalto::entrega {

QVector<TLojaAceite> LojasAceiteAutomatico(bd::Conexao& c) {
    QVector<TLojaAceite> r;
    const auto lojas = integracao::TController_IntegracaoDeliveryLoja(c).ListarAtivas();
    for (const auto& l : lojas) {
        TLojaAceite a;
        a.CodLoja = l->CodIntegracaoDeliveryLoja;
        a.Plataforma = l->Plataforma;
        // A description made only of spaces counts as blank, so the screen still has a caption to
        // show.
        a.Descricao = l->Descricao.trimmed().isEmpty() ? QStringLiteral("(sem descrição)") : l->Descricao.trimmed();
        a.Cor = CorPlataforma(l->Plataforma);
        // The switch starts from the import flag alone; the accept flag is not looked at here,
        // though saving writes both.
        a.ImportarAutomatico = l->ImportarAutomatico;
        r << a;
    }
    return r;
}

QString TextoIntroAceite(int QtdLojas) {
    return QtdLojas > 0 ? QStringLiteral("Marque as integrações que devem aceitar e importar os pedidos sozinhas, sem "
                                         "esperar o operador.")
                        : QStringLiteral("Nenhuma integração ativa cadastrada.");
}

QString TextoContadorAceite(const QHash<int, bool>& Marcados) {
    // Without this, a screen with no stores would read "0 de 0 ligadas".
    if (Marcados.isEmpty())
        return {};
    int ligadas = 0;
    // Switches {1: on, 2: off, 3: on} give 2 out of a size of 3, hence "2 de 3 ligadas".
    for (bool v : Marcados)
        ligadas += v ? 1 : 0;
    return QStringLiteral("%1 de %2 ligadas").arg(ligadas).arg(Marcados.size());
}

QString TextoEfeitoAceite(bool Ligado) {
    return Ligado ? QStringLiteral("Aceita e importa sozinho.") : QStringLiteral("Pedido aguarda aceite manual pelo operador.");
}

QString GravarAceiteAutomatico(bd::Conexao& c, const QVector<TLojaAceite>& Lojas, const QHash<int, bool>& Marcados) {
    // Store by store, as the screen promises: a failure reports which part may be written.
    for (const auto& l : Lojas) {
        // A store missing from the hash is switched off, not skipped, so the caller must pass the
        // state of every listed store.
        const bool ligado = Marcados.value(l.CodLoja, false);
        try {
            integracao::TController_IntegracaoDeliveryLoja(c).AtualizarImportarAutomatico(l.CodLoja, ligado, ligado);
        } catch (const std::exception& e) {
            // Returns at once, leaving the later stores untouched. No transaction spans the loop,
            // which is why the operator is told to reopen the screen and check.
            return QStringLiteral("Falha ao salvar o aceite automático: ") +
                   erros::RegistrarErroOperador(e, QStringLiteral("GravarAceiteAutomatico")) +
                   QStringLiteral("\nReabra a tela e confira quais integrações foram gravadas.");
        }
    }
    return {};
}

} // namespace mesalto::entrega
