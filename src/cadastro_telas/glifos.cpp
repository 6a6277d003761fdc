#include "cadastro_telas/glifos_p.h"

#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace mesalto::cadastro::interno {

namespace {

using namespace controles;

TIconeC iconeDoTexto(const QString& texto)
{
    static const QHash<QString, TIconeC> icones = {
        {QStringLiteral("Confirmar"), icCheck},       {QStringLiteral("Cancelar"), icX},
        {QStringLiteral("Sair"), icAvancar},          {QStringLiteral("Suporte"), icAtendimento},
        {QStringLiteral("Primeiro"), icSetaCima},     {QStringLiteral("Anterior"), icSetaEsquerda},
        {QStringLiteral("Próximo"), icSetaDireita},   {QStringLiteral("Último"), icSetaBaixo},
        {QStringLiteral("Novo"), icAdicionar},        {QStringLiteral("Alterar"), icLapis},
        {QStringLiteral("Excluir"), icLixeira},       {QStringLiteral("Pesquisar"), icLupa},
        {QStringLiteral("Histórico"), icRelogio},     {QStringLiteral("Relatório"), icGrafico},
        {QStringLiteral("Contato"), icTelefone},      {QStringLiteral("Imprimir"), icImpressora},
        {QStringLiteral("Restaurar Padrão"), icRestaurar}, {QStringLiteral("Adicionar"), icAdicionar},
        {QStringLiteral("Limpar"), icApagar},         {QStringLiteral("Filtrar"), icLupa},
    };
    return icones.value(texto.trimmed(), icNenhum);
}

QPixmap desenhar(TIconeC icone, TColor cor)
{
    constexpr int Lado = 20;
    constexpr qreal Densidade = 2;
    QPixmap pm(int(Lado * Densidade), int(Lado * Densidade));
    pm.setDevicePixelRatio(Densidade);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    DesenharIconeCentrado(p, icone, QRect(0, 0, Lado, Lado), cor, EscalaDoLado(Lado - 2));
    return pm;
}

} // namespace

QIcon GlifoCadastro(const QString& texto)
{
    const TIconeC icone = iconeDoTexto(texto);
    if (icone == icNenhum)
        return {};
    QIcon r;
    r.addPixmap(desenhar(icone, Paleta.Acento), QIcon::Normal);
    r.addPixmap(desenhar(icone, Paleta.TextoDesabilitado), QIcon::Disabled);
    return r;
}

} // namespace mesalto::cadastro::interno
