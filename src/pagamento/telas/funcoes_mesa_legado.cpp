/*
 * Runs three actions of the classic table screens: a percentage on an order line, the number of
 * people, and cancelling the table. Each asks its questions through the functions in
 * TPerguntasMesaLegado, then hands the change to TController_Mesa. A question function that is not
 * set counts as an abandoned or refused question, not as an error. The percentage and the cancel
 * turn exceptions into messages; the number of people lets them reach the caller.
 */
#include "pagamento/telas/funcoes_mesa_legado.h"

#include "mesa/controller_mesa.h"
#include "mesa/dm_restaurante_v2.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace mesalto::pagamento_telas {

namespace {

// Calling an empty std::function would throw, so without a message function the text is dropped.
void mensagem(const TPerguntasMesaLegado& p, const QString& t) {
    if (p.Mensagem)
        p.Mensagem(t);
}

QString nomeClasse(const std::exception& e) {
    int st = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
    // fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> n(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &st), std::free);
    // For "std::runtime_error" the text after the last "::" is kept, giving "runtime_error"; a
    // name without "::" is kept whole.
    QString nome = QString::fromLatin1(st == 0 && n ? n.get() : typeid(e).name());
    // The class without its namespaces.
    return nome.mid(nome.lastIndexOf(QLatin1String("::")) + (nome.contains(QLatin1String("::")) ? 2 : 0));
}

} // namespace

void AjustePercentualItemLegado(mesa::TController_Mesa& AMesa, int ASequencia, bool AAcrescimo,
                                const TPerguntasMesaLegado& APerguntas) {
    QString texto;
    if (!APerguntas.ObterDecimal ||
        !APerguntas.ObterDecimal(QStringLiteral("Digite um valor"),
                                 AAcrescimo ? QString::fromUtf8("Acréscimo %:") : QStringLiteral("Desconto %:"), texto)) {
        mensagem(APerguntas, QString::fromUtf8("Operação Cancelada !"));
        return;
    }
    double pct = 0;
    if (!TryStrToFloat(texto.trimmed(), pct))
        pct = 0;
    // Text that is not a number was turned into 0 above, so it is refused here together with zero
    // and negative values.
    if (!(pct > 0)) {
        mensagem(APerguntas, QString::fromUtf8("Digite um valor Válido."));
        return;
    }
    try {
        auto item = AMesa.CarregarItem(ASequencia);
        if (!item || item->Sequencia <= 0)
            throw std::runtime_error("Item não encontrado.");
        const double p = item->Valorunitario;
        // The unit price is rounded first and the total is built from it, so quantity times the
        // stored price gives the stored total. Three units at 10.00 with a 10% surcharge give
        // 11.00 and 33.00, and a surcharge of 3.00 over the earlier 30.00.
        const double preco = ArredondarABNT(AAcrescimo ? p + p * pct / 100 : p - p * pct / 100, 2);
        const double total = ArredondarABNT(item->Quantidade * preco, 2);
        // Replaces the line's earlier value rather than adding to it.
        if (AAcrescimo)
            item->Acrescimo = ArredondarABNT(total - item->Valortotal, 2);
        else
            item->Desconto = ArredondarABNT(item->Valortotal - total, 2);
        // Assigned after the difference is taken, because that subtraction needs the earlier
        // Valortotal.
        item->Valorunitario = preco;
        item->Totalproduto = total;
        item->Valortotal = total;
        const auto r = AMesa.AlterarValoresItem(*item);
        if (r && r->Acao == QLatin1String(domain::TAcaoMesa::AcaoMensagem))
            mensagem(APerguntas, r->Mensagem);
    } catch (const std::exception& e) {
        mensagem(APerguntas, QString::fromUtf8(e.what()) + QStringLiteral(" Erro ao atualizar o valor. ") + nomeClasse(e));
    }
}

void InformarNumPessoasLegado(mesa::TController_Mesa& AMesa, int ACodPedido, const TPerguntasMesaLegado& APerguntas) {
    if (ACodPedido <= 0 || !APerguntas.ObterInteiro)
        return;
    QString texto;
    if (!APerguntas.ObterInteiro(QStringLiteral("Vianor Restaurante"), QString::fromUtf8("Informe o Número de Pessoas"),
                                 texto))
        return;
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    AMesa.AlterarNumPessoas(ACodPedido, ok ? n : 1);
}

bool CancelarMesaLegado(mesa::TController_Mesa& AMesa, int ACodMesa, int, const TPerguntasMesaLegado& APerguntas) {
    try {
        mesa::TDMRestauranteV2 dm(AMesa.Conexao());
        QString autorizador;
        // The permission comes before the question and the reason, so a user who is refused is
        // asked nothing more.
        if (dm.CancelarMesaComSenha()) {
            const auto l = APerguntas.PedirLiberacaoUsuario
                               ? APerguntas.PedirLiberacaoUsuario(mesa::TCTipoUsuario::TCCancelamentoMesa)
                               : mesa::TDadosLiberacaoUsuario{};
            if (!l.Liberado)
                return false;
            autorizador = l.NomeFuncionario.trimmed();
        }
        if (!APerguntas.Confirmar || !APerguntas.Confirmar(QStringLiteral("Deseja Cancelar Essa Mesa?")))
            return false;
        QString motivo;
        if (!dm.NaoInformarMotivoCancelamentoMesa()) {
            if (APerguntas.Dialogos)
                APerguntas.Dialogos->PedirMotivoCancelamento(motivo);
            // The reason is tested before the authoriser's name is added, since the name would
            // make an empty reason look filled in. When it is mandatory and there is no dialog,
            // the cancel is refused.
            if (dm.MotivoCancelamentoObrigatorio() && motivo.trimmed().isEmpty()) {
                mensagem(APerguntas, QString::fromUtf8("O preenchimento do motivo é obrigatório."));
                return false;
            }
        }
        motivo = motivo.trimmed();
        // Keeps who allowed the cancel inside the reason text, as in "(GERENTE) cliente desistiu".
        if (!autorizador.isEmpty())
            motivo = QStringLiteral("(%1) %2").arg(autorizador, motivo);
        if (AMesa.CancelarMesa(ACodMesa, motivo, false)) {
            mensagem(APerguntas, QStringLiteral("Mesa Cancelada Com Sucesso!"));
            return true;
        }
        mensagem(APerguntas, QStringLiteral("Ocorreu um erro ao Cancelar a Mesa"));
    } catch (const std::exception& e) {
        mensagem(APerguntas, QStringLiteral("Ocorreu um erro ao Cancelar a Mesa : ") + QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace mesalto::pagamento_telas
